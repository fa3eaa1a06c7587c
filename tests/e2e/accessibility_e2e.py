#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real app driven only through the accessibility bus, as a screen reader
does, inside `session.sh --x`.

Starts the accessibility bus, then the app with fresh folders, and with
nothing but AT-SPI actions: presses Done on an empty name (the alert
appears), OK (it closes), types a name into the focused field and presses
Done; reads Home's greeting heading; switches tabs and back; opens the first
suggestion; plays (playerctl sees it playing, the button is now "Pause"),
steps the volume down and up (the sound server's volume follows), pauses,
and goes back to Home. Then, started again without preferences, Skip closes
the name entry.

    accessibility_e2e.py <app> <at-spi-bus-launcher> <output folder>

The output folder (emptied first) keeps the app's log.
"""

import os
import shutil
import signal
import subprocess
import sys
import time
import traceback
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# get_action_name is the one Debian 12's libatspi has; its successor is newer.
warnings.filterwarnings("ignore", category=DeprecationWarning)

APP, BUS_LAUNCHER, OUT = sys.argv[1:4]
NAME = "Ada"
TABS = ["Home", "Study & Foucs", "Sleep Assistant", "Search", "Settings"]

started = []  # processes to stop at the end, last first


class Failure(Exception):
    pass


def fail(message):
    raise Failure(message)


def start(args, **kwargs):
    process = subprocess.Popen(args, **kwargs)
    started.append(process)
    return process


def stop_all():
    for process in reversed(started):
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


def wait_for(what, seconds, probe):
    """Polls probe() until it returns something truthy; fails after the
    deadline, or at once when the app has gone."""
    deadline = time.monotonic() + seconds
    while True:
        if app.poll() is not None:
            fail(f"the app exited (status {app.returncode}) while waiting for {what}")
        try:
            result = probe()
        except GLib.Error:
            result = None  # an object went away while we looked at it
        if result:
            return result
        if time.monotonic() > deadline:
            fail(f"after {seconds} s: {what}")
        time.sleep(0.1)


# --- reading the accessible tree -------------------------------------------

def has_state(node, state):
    return node.get_state_set().contains(state)


def showing(node):
    return has_state(node, Atspi.StateType.SHOWING) or has_state(node, Atspi.StateType.VISIBLE)


def walk(node, depth=0):
    """Every showing node under node, depth first, freshly read."""
    if depth > 60:
        return
    node.clear_cache()
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None or not showing(child):
            continue
        yield child
        yield from walk(child, depth + 1)


def find_all(role, name=None):
    return [node for node in walk(window_root())
            if node.get_role() == role and (name is None or node.get_name() == name)]


def find(role, name=None):
    found = find_all(role, name)
    return found[0] if found else None


def describe(node):
    return f"{node.get_role_name()} '{node.get_name()}'"


def dump():
    lines = []

    def visit(node, depth):
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is None:
                continue
            state = "" if showing(child) else " (hidden)"
            lines.append("  " * depth + describe(child) + state)
            if depth < 40:
                visit(child, depth + 1)
    try:
        visit(window_root(), 0)
    except Exception as error:  # the tree is only for the failure report
        lines.append(f"(tree unreadable: {error})")
    return "\n".join(lines)


def actions(node):
    if "Action" not in node.get_interfaces():
        return []
    return [node.get_action_name(i) for i in range(node.get_n_actions())]


def press(node):
    """Runs the node's press action, as a screen reader's activation does."""
    names = actions(node)
    for i, name in enumerate(names):
        if name.lower() == "press":
            if not node.do_action(i):
                fail(f"the press action of {describe(node)} was refused")
            return
    fail(f"{describe(node)} offers no press action, only {names}")


def do_action(node, wanted):
    names = actions(node)
    for i, name in enumerate(names):
        if name.lower() == wanted.lower():
            node.do_action(i)
            return
    fail(f"{describe(node)} offers no {wanted} action, only {names}")


application = None


def find_application():
    global application
    desktop = Atspi.get_desktop(0)
    desktop.clear_cache()
    for i in range(desktop.get_child_count()):
        candidate = desktop.get_child_at_index(i)
        if candidate is not None and candidate.get_process_id() == app.pid:
            # Read everything from the app itself, never from a stale cache.
            candidate.set_cache_mask(Atspi.Cache.NONE)
            application = candidate
            return True
    return False


def window_root():
    application.clear_cache()
    for i in range(application.get_child_count()):
        child = application.get_child_at_index(i)
        if child is not None and child.get_role() in (Atspi.Role.FRAME, Atspi.Role.WINDOW):
            return child
    return application


def status():
    result = subprocess.run(["playerctl", "-p", "hushvale", "status"], capture_output=True, text=True)
    return result.stdout.strip()


def sink_volume():
    """The default sink's volume as a fraction, from the sound server."""
    result = subprocess.run(["pactl", "get-sink-volume", "@DEFAULT_SINK@"], capture_output=True, text=True)
    for word in result.stdout.split():
        if word.endswith("%"):
            return int(word[:-1]) / 100
    fail(f"pactl reads no volume: {result.stdout} {result.stderr}")


def selected_tab():
    tabs = [tab for tab in find_all(Atspi.Role.PAGE_TAB)
            if has_state(tab, Atspi.StateType.CHECKED) or has_state(tab, Atspi.StateType.SELECTED)]
    return tabs[0].get_name() if len(tabs) == 1 else None


def step(text):
    print(text, flush=True)


# --- the run ----------------------------------------------------------------

shutil.rmtree(OUT, ignore_errors=True)
for folder in ("config/hushvale", "data", "cache"):
    os.makedirs(os.path.join(OUT, folder))
env = dict(os.environ,
           HOME=OUT, XDG_CONFIG_HOME=os.path.join(OUT, "config"),
           XDG_DATA_HOME=os.path.join(OUT, "data"), XDG_CACHE_HOME=os.path.join(OUT, "cache"),
           QT_QPA_PLATFORM="xcb",
           # Qt otherwise waits for a screen reader to announce itself.
           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
app = None
began = time.monotonic()
try:
    # The accessibility bus of this session, as a desktop starts it.
    launcher = start([BUS_LAUNCHER, "--launch-immediately"],
                     stdout=subprocess.DEVNULL, stderr=open(os.path.join(OUT, "bus.err"), "w"))
    deadline = time.monotonic() + 15
    # Asked of the bus itself, so that asking never starts a second launcher.
    while "boolean true" not in subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
             "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"], capture_output=True, text=True).stdout:
        if launcher.poll() is not None or time.monotonic() > deadline:
            fail("the accessibility bus did not start")
        time.sleep(0.1)
    Atspi.init()

    step("1. the app starts and shows the name entry on the accessibility bus")
    app = start([APP], env=env, stdout=open(os.path.join(OUT, "app.log"), "w"),
                stderr=open(os.path.join(OUT, "app.err"), "w"))
    wait_for("the app on the accessibility bus", 20, find_application)
    field = wait_for("the name field", 15, lambda: find(Atspi.Role.TEXT, "First Name") or find(Atspi.Role.ENTRY, "First Name"))
    done = wait_for("the Done button", 5, lambda: find(Atspi.Role.PUSH_BUTTON, "Done"))
    if find(Atspi.Role.PUSH_BUTTON, "Skip") is None:
        fail("no Skip button")

    step("2. Done with no name shows the alert; its OK closes it")
    press(done)
    ok = wait_for("the alert's OK button", 5, lambda: find(Atspi.Role.PUSH_BUTTON, "OK"))
    press(ok)
    wait_for("the alert to close", 5, lambda: find(Atspi.Role.PUSH_BUTTON, "OK") is None)

    step("3. a name typed into the field; Done closes the entry")
    do_action(field, "SetFocus")
    wait_for("the field to take the focus", 5, lambda: has_state(field, Atspi.StateType.FOCUSED))
    window = subprocess.run(["xdotool", "search", "--name", "^Hushvale$"], capture_output=True, text=True).stdout.split()
    if not window:
        fail("no window named Hushvale")
    subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], check=True)
    subprocess.run(["xdotool", "type", "--delay", "50", NAME], check=True)
    press(done)
    wait_for("the name entry to close", 10, lambda: find(Atspi.Role.PUSH_BUTTON, "Done") is None)

    step("4. Home's greeting is a heading with its text")
    greeting = f"Hello , {NAME}"
    wait_for(f"a heading '{greeting}' (headings: {[h.get_name() for h in find_all(Atspi.Role.HEADING)]})", 10,
             lambda: find(Atspi.Role.HEADING, greeting))
    texts = [node.get_name() for node in find_all(Atspi.Role.STATIC) + find_all(Atspi.Role.LABEL)]
    if "What do you want to hear today?" not in texts:
        fail(f"Home's subtitle is not read out (texts: {texts})")
    if find(Atspi.Role.HEADING, "Suggestions:") is None:
        fail(f"no heading 'Suggestions:' (headings: {[h.get_name() for h in find_all(Atspi.Role.HEADING)]})")

    step("5. the tabs switch by their press action")
    wait_for("Home selected", 5, lambda: selected_tab() == "Home")
    for label in TABS[1:] + ["Home"]:
        tab = wait_for(f"the tab {label}", 5, lambda: find(Atspi.Role.PAGE_TAB, label))
        press(tab)
        wait_for(f"the tab {label} selected (selected: {selected_tab()})", 5, lambda: selected_tab() == label)
    wait_for("the greeting back on Home", 5, lambda: find(Atspi.Role.HEADING, greeting))

    step("6. the first suggestion card opens the player screen")
    card = wait_for("the suggestion Rain", 5, lambda: find(Atspi.Role.PUSH_BUTTON, "Rain"))
    press(card)
    play = wait_for("the Play button", 10, lambda: find(Atspi.Role.PUSH_BUTTON, "Play"))
    if find(Atspi.Role.HEADING, "Rain") is None:
        fail("the player screen's title is not a heading 'Rain'")
    if status() == "Playing":
        fail("it plays before the Play button was pressed")

    step("7. Play plays: playerctl sees it playing and the button says Pause")
    press(play)
    wait_for(f"playerctl to see it playing (status: {status()})", 10, lambda: status() == "Playing")
    pause = wait_for("the button to be named Pause", 5, lambda: find(Atspi.Role.PUSH_BUTTON, "Pause"))

    step("8. the volume slider steps the sound server's volume")
    slider = wait_for("the Volume slider", 5, lambda: find(Atspi.Role.SLIDER, "Volume"))
    before = sink_volume()
    do_action(slider, "Decrease")
    wait_for(f"the sink's volume to go down from {before}", 5, lambda: sink_volume() < before - 0.05)
    lowered = sink_volume()
    do_action(slider, "Increase")
    wait_for(f"the sink's volume to go up from {lowered}", 5, lambda: sink_volume() > lowered + 0.05)

    step("9. Pause pauses and the button says Play")
    press(pause)
    wait_for(f"playerctl to see it paused (status: {status()})", 10, lambda: status() == "Paused")
    wait_for("the button to be named Play", 5, lambda: find(Atspi.Role.PUSH_BUTTON, "Play"))

    step("10. Back returns to Home")
    press(wait_for("the Back button", 5, lambda: find(Atspi.Role.PUSH_BUTTON, "Back")))
    wait_for("the player screen to close", 10, lambda: find(Atspi.Role.PUSH_BUTTON, "Back") is None)
    wait_for("Home's greeting", 5, lambda: find(Atspi.Role.HEADING, greeting))
    if app.poll() is not None:
        fail("the app is gone")

    step("11. started afresh without preferences, Skip closes the name entry")
    app.terminate()
    app.wait(timeout=10)
    os.remove(os.path.join(OUT, "config/hushvale/preferences.ini"))
    app = start([APP], env=env, stdout=open(os.path.join(OUT, "app-again.log"), "w"),
                stderr=open(os.path.join(OUT, "app-again.err"), "w"))
    wait_for("the app on the accessibility bus", 20, find_application)
    press(wait_for("the Skip button", 15, lambda: find(Atspi.Role.PUSH_BUTTON, "Skip")))
    wait_for("the name entry to close", 10, lambda: find(Atspi.Role.PUSH_BUTTON, "Skip") is None)
    wait_for("Home's plain greeting", 5, lambda: find(Atspi.Role.HEADING, "Home"))
    print(f"PASS in {int((time.monotonic() - began) * 1000)} ms", flush=True)
except Exception as error:
    if not isinstance(error, Failure):
        traceback.print_exc()
    print(f"FAIL: {error}", file=sys.stderr)
    if application is not None and app.poll() is None:
        print("--- what the accessibility bus shows\n" + dump(), file=sys.stderr)
    for name in ("app.log", "app.err", "app-again.log", "app-again.err"):
        path = os.path.join(OUT, name)
        if os.path.exists(path):
            print(f"--- {path}", file=sys.stderr)
            with open(path) as log:
                print(log.read()[-4000:], file=sys.stderr)
    sys.exit(1)
finally:
    stop_all()
