# SPDX-License-Identifier: GPL-3.0-or-later
"""The real app on the accessibility bus, read and driven as a screen reader
does, for the end-to-end scripts that run inside `session.sh --x`.

    session = Session(app, bus_launcher, output_folder)
    session.start_bus()
    session.launch()                      # fresh folders on the first launch
    button = session.wait_for("Done", 5, lambda: session.find(Atspi.Role.PUSH_BUTTON, "Done"))
    session.press(button)                 # its first action, which must be "Press"

Everything the scripts wait for is polled against a deadline; nothing sleeps
for a fixed time to let the app catch up.
"""

import os
import shutil
import signal
import subprocess
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# get_action_name is the one Debian 12's libatspi has; its successor is newer.
warnings.filterwarnings("ignore", category=DeprecationWarning)


class Failure(Exception):
    pass


def fail(message):
    raise Failure(message)


# --- reading a node -----------------------------------------------------------

def has_state(node, state):
    return node.get_state_set().contains(state)


def showing(node):
    return has_state(node, Atspi.StateType.SHOWING) or has_state(node, Atspi.StateType.VISIBLE)


def describe(node):
    return f"{node.get_role_name()} '{node.get_name()}'"


def actions(node):
    if "Action" not in node.get_interfaces():
        return []
    return [node.get_action_name(i) for i in range(node.get_n_actions())]


def first_action(node):
    """Runs the node's first action, which is what a screen reader's
    activation runs; returns its name."""
    names = actions(node)
    if not names:
        fail(f"{describe(node)} offers no action")
    if not node.do_action(0):
        fail(f"the first action ({names[0]}) of {describe(node)} was refused")
    return names[0]


def press(node):
    """A screen reader's activation, which runs the first action: that must
    be the press."""
    names = actions(node)
    if not names or names[0].lower() != "press":
        fail(f"the first action of {describe(node)} is not Press but {names}")
    first_action(node)


def do_action(node, wanted):
    names = actions(node)
    for i, name in enumerate(names):
        if name.lower() == wanted.lower():
            node.do_action(i)
            return
    fail(f"{describe(node)} offers no {wanted} action, only {names}")


# --- the app ------------------------------------------------------------------

class Session:
    def __init__(self, app_path, bus_launcher, out):
        self.app_path = app_path
        self.bus_launcher = bus_launcher
        self.out = out
        self.started = []  # processes to stop at the end, last first
        self.app = None
        self.application = None
        self.logs = []
        shutil.rmtree(out, ignore_errors=True)
        for folder in ("config/hushvale", "data", "cache"):
            os.makedirs(os.path.join(out, folder))
        self.env = dict(os.environ,
                        HOME=out, XDG_CONFIG_HOME=os.path.join(out, "config"),
                        XDG_DATA_HOME=os.path.join(out, "data"), XDG_CACHE_HOME=os.path.join(out, "cache"),
                        QT_QPA_PLATFORM="xcb",
                        # Qt otherwise waits for a screen reader to announce itself.
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")

    def start(self, args, **kwargs):
        process = subprocess.Popen(args, **kwargs)
        self.started.append(process)
        return process

    def stop_all(self):
        for process in reversed(self.started):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    def start_bus(self):
        """The accessibility bus of this session, as a desktop starts it."""
        launcher = self.start([self.bus_launcher, "--launch-immediately"],
                              stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.out, "bus.err"), "w"))
        deadline = time.monotonic() + 15
        # Asked of the bus itself, so that asking never starts a second launcher.
        while "boolean true" not in subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                 "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"], capture_output=True, text=True).stdout:
            if launcher.poll() is not None or time.monotonic() > deadline:
                fail("the accessibility bus did not start")
            time.sleep(0.1)
        Atspi.init()
        # An action's reply comes once the app has done it (a card decodes
        # its sound first): on a busy machine that takes longer than
        # libatspi's default wait, which would report no reply.
        Atspi.set_timeout(20000, 20000)

    def launch(self, log_name="app"):
        """Starts the app (stopping the one before, if any) and waits until
        it is on the accessibility bus."""
        if self.app is not None and self.app.poll() is None:
            self.app.terminate()
            self.app.wait(timeout=10)
        self.application = None
        log = os.path.join(self.out, log_name + ".log")
        err = os.path.join(self.out, log_name + ".err")
        self.logs += [log, err]
        self.app = self.start([self.app_path], env=self.env, stdout=open(log, "w"), stderr=open(err, "w"))
        self.wait_for("the app on the accessibility bus", 20, self.find_application)

    def wait_for(self, what, seconds, probe):
        """Polls probe() until it returns something truthy; fails after the
        deadline, or at once when the app has gone."""
        deadline = time.monotonic() + seconds
        while True:
            if self.app is not None and self.app.poll() is not None:
                fail(f"the app exited (status {self.app.returncode}) while waiting for {what}")
            try:
                result = probe()
            except GLib.Error:
                result = None  # an object went away while we looked at it
            if result:
                return result
            if time.monotonic() > deadline:
                fail(f"after {seconds} s: {what() if callable(what) else what}")
            time.sleep(0.05)

    def find_application(self):
        desktop = Atspi.get_desktop(0)
        desktop.clear_cache()
        for i in range(desktop.get_child_count()):
            candidate = desktop.get_child_at_index(i)
            if candidate is not None and candidate.get_process_id() == self.app.pid:
                # Read everything from the app itself, never from a stale cache.
                candidate.set_cache_mask(Atspi.Cache.NONE)
                self.application = candidate
                return True
        return False

    def window_root(self):
        self.application.clear_cache()
        for i in range(self.application.get_child_count()):
            child = self.application.get_child_at_index(i)
            if child is not None and child.get_role() in (Atspi.Role.FRAME, Atspi.Role.WINDOW):
                return child
        return self.application

    def walk(self, node=None, depth=0):
        """Every showing node under node (the window), depth first, freshly read."""
        if node is None:
            node = self.window_root()
        if depth > 60:
            return
        node.clear_cache()
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is None or not showing(child):
                continue
            yield child
            yield from self.walk(child, depth + 1)

    def find_all(self, role, name=None):
        return [node for node in self.walk()
                if node.get_role() == role and (name is None or node.get_name() == name)]

    def find(self, role, name=None):
        for node in self.walk():
            if node.get_role() == role and (name is None or node.get_name() == name):
                return node
        return None

    def dump(self):
        lines = []

        def visit(node, depth):
            for i in range(node.get_child_count()):
                child = node.get_child_at_index(i)
                if child is None:
                    continue
                state = "" if showing(child) else " (hidden)"
                lines.append("  " * depth + describe(child) + f" {actions(child)}" + state)
                if depth < 40:
                    visit(child, depth + 1)
        try:
            visit(self.window_root(), 0)
        except Exception as error:  # the tree is only for the failure report
            lines.append(f"(tree unreadable: {error})")
        return "\n".join(lines)

    def report(self, error):
        """What a failure leaves for the reader: the tree and the app's logs."""
        print(f"FAIL: {error}", flush=True)
        if self.application is not None and self.app is not None and self.app.poll() is None:
            print("--- what the accessibility bus shows\n" + self.dump(), flush=True)
        for path in self.logs:
            if os.path.exists(path):
                print(f"--- {path}", flush=True)
                with open(path) as log:
                    print(log.read()[-4000:], flush=True)

    def type_text(self, text):
        """Types into the focused field of the app's window with the keyboard."""
        window = subprocess.run(["xdotool", "search", "--name", "^Hushvale$"], capture_output=True, text=True).stdout.split()
        if not window:
            fail("no window named Hushvale")
        subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], check=True)
        subprocess.run(["xdotool", "type", "--delay", "50", text], check=True)


# --- what others see ----------------------------------------------------------

def playback_status():
    result = subprocess.run(["playerctl", "-p", "hushvale", "status"], capture_output=True, text=True)
    return result.stdout.strip()


def sink_volume():
    """The default sink's volume as a fraction, from the sound server."""
    result = subprocess.run(["pactl", "get-sink-volume", "@DEFAULT_SINK@"], capture_output=True, text=True)
    for word in result.stdout.split():
        if word.endswith("%"):
            return int(word[:-1]) / 100
    fail(f"pactl reads no volume: {result.stdout} {result.stderr}")
