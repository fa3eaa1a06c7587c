#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every control of every screen, activated as a screen reader activates it:
by its FIRST action over AT-SPI, whose outcome must be what a tap does.
Runs inside `session.sh --x`.

The walk goes through the name entry and its alert, the five tabs, every
card of every tab (each opens the player screen of its sound), the player
screen (Play and Pause as playerctl sees them, the volume slider as the
sound server sees it, the sleep-timer menu and each of its choices, Back),
the Pomodoro timer, the focus statistics and their export, Settings with each row, its alert, the name entry as a
sheet, the problem-report composer, the focus timer's sliders and
switches and "Resume last mix at start" (each as the preferences file sees
it), and last the mix sheet (each sound's switch and slider, "Save mix" and
its question, a saved mix's Play, Rename and Delete) and Home's tile of the
saved mix. On each screen it first checks that
every showing control, heading and slider has a name (sliders a range), and
that the walk knows what each showing control does; then it activates each
one and waits, against a deadline, for the visible outcome: an alert
appears, "Done!" shows, a screen opens or closes, a menu closes, playback
changes, an address reaches the desktop's handler.

A control whose first action does not do what a tap does is noted and then
tapped with the mouse, so that one run lists every such control; the walk
fails at the end when it noted any. A tap that does not bring the outcome
either ends the walk at once.

    accessibility_walk_e2e.py <app> <at-spi-bus-launcher> <output folder>
"""

import os
import re
import subprocess
import sys
import time
import traceback

from atspisession import (Atspi, Failure, Session, actions, describe, do_action, fail, first_action, has_state,
                          playback_status, sink_volume)

APP, BUS_LAUNCHER, OUT = sys.argv[1:4]
NAME = "Ada"
TABS = ["Home", "Study & Foucs", "Sleep Assistant", "Search", "Settings"]
# The title each tab's screen shows (Home's greets by name).
TAB_HEADINGS = {"Study & Foucs": "Study & Foucs", "Sleep Assistant": "Sleep Assistant", "Search": "Search",
                "Settings": "Settings"}
SLEEP_CHOICES = ["15 min", "30 min", "45 min", "60 min", "90 min", "Off"]
# Roles a user operates; labels, headings and panes are read, not operated.
CONTROL_ROLES = {
    Atspi.Role.PUSH_BUTTON, Atspi.Role.TOGGLE_BUTTON, Atspi.Role.PAGE_TAB, Atspi.Role.MENU_ITEM,
    Atspi.Role.CHECK_MENU_ITEM, Atspi.Role.RADIO_MENU_ITEM, Atspi.Role.CHECK_BOX, Atspi.Role.RADIO_BUTTON,
    Atspi.Role.SLIDER, Atspi.Role.SCROLL_BAR, Atspi.Role.SPIN_BUTTON, Atspi.Role.COMBO_BOX, Atspi.Role.LINK,
    Atspi.Role.TEXT, Atspi.Role.ENTRY, Atspi.Role.PASSWORD_TEXT,
}
MENU_ROLES = {Atspi.Role.MENU_ITEM, Atspi.Role.CHECK_MENU_ITEM, Atspi.Role.RADIO_MENU_ITEM}
FIELD_ROLES = {Atspi.Role.TEXT, Atspi.Role.ENTRY}
OUTCOME_SECONDS = 5
HANDOVER_SECONDS = 30

session = Session(APP, BUS_LAUNCHER, OUT)
caught = []  # what the walk found wrong, in order
noted = set()  # the same fault seen again (on the next screen, the next time) is noted once


def step(text):
    print(text, flush=True)


def note(fault, same=None):
    """A fault the walk goes on after: listed once (by `same`, else by its
    text), and the run fails at the end."""
    same = same or fault
    if same in noted:
        return
    noted.add(same)
    caught.append(fault)
    print(f"   CAUGHT: {fault}", flush=True)


# --- reading the screen -------------------------------------------------------

def nodes(role=None, name=None):
    return [node for node in session.walk()
            if (role is None or node.get_role() == role) and (name is None or node.get_name() == name)]


def find(role, name=None):
    for node in session.walk():
        if node.get_role() == role and (name is None or node.get_name() == name):
            return node
    return None


def find_in(roles, name):
    for node in session.walk():
        if node.get_role() in roles and node.get_name() == name:
            return node
    return None


def controls():
    return [node for node in session.walk() if node.get_role() in CONTROL_ROLES]


def button(name):
    return find(Atspi.Role.PUSH_BUTTON, name)


def heading(name):
    return find(Atspi.Role.HEADING, name)


def text_shown(name):
    return find_in({Atspi.Role.LABEL, Atspi.Role.STATIC}, name)


def menu_items():
    return [node for node in session.walk() if node.get_role() in MENU_ROLES]


def selected_tab():
    tabs = [tab for tab in nodes(Atspi.Role.PAGE_TAB)
            if has_state(tab, Atspi.StateType.CHECKED) or has_state(tab, Atspi.StateType.SELECTED)]
    return tabs[0].get_name() if len(tabs) == 1 else None


def tab_screen_up(label):
    """The tab is selected and its own screen is the one shown (with its
    title, named or not), no pushed screen over it or on its way."""
    return selected_tab() == label and button("Back") is None and find(Atspi.Role.HEADING) is not None


def check_title(label):
    titles = [h.get_name() for h in nodes(Atspi.Role.HEADING)]
    if label == "Home":
        if not any(title == "Home" or title.startswith("Hello , ") for title in titles):
            note(f"Home: no greeting heading (headings: {titles})")
    elif TAB_HEADINGS[label] not in titles:
        note(f"{label}: no heading named '{TAB_HEADINGS[label]}' (headings: {titles})")


def check_screen(screen, known):
    """Every showing control has a name (scroll bars aside) and the walk
    knows what it does (known(node) is true); every heading has a name;
    every slider a range (a scroll bar's is checked by scrolling). Returns
    the showing controls."""
    shown = controls()
    for node in shown:
        role = node.get_role()
        if not node.get_name() and role != Atspi.Role.SCROLL_BAR:
            note(f"{screen}: a {node.get_role_name()} without a name (actions {actions(node)})")
        if role == Atspi.Role.SLIDER:
            if "Value" not in node.get_interfaces() or node.get_maximum_value() <= node.get_minimum_value():
                note(f"{screen}: {describe(node)} reports the range {node.get_minimum_value()} to "
                     f"{node.get_maximum_value()}", same=("range", describe(node)))
    unnamed = [h for h in nodes(Atspi.Role.HEADING) if not h.get_name()]
    if unnamed:
        note(f"{screen}: {len(unnamed)} heading(s) without a name")
    unknown = [describe(node) for node in shown if not known(node)]
    if unknown:
        fail(f"{screen}: the walk does not know what these showing controls do: {unknown}")
    return shown


# --- doing --------------------------------------------------------------------

def tap(node):
    """A real click in the middle of the node, where AT-SPI places it."""
    box = node.get_extents(Atspi.CoordType.SCREEN)
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2),
                    "click", "1"], check=True)


def key(name):
    window = subprocess.run(["xdotool", "search", "--name", "^Hushvale$"], capture_output=True, text=True).stdout.split()
    if not window:
        fail("no window named Hushvale")
    subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], check=True)
    subprocess.run(["xdotool", "key", name], check=True)


def activate(node, outcome, what, instead=tap, seconds=OUTCOME_SECONDS):
    """Runs the node's first action and waits for outcome(). When it does
    not come, notes it, then does `instead` (a tap, by default) so the walk
    can go on; that must bring the outcome."""
    label = describe(node)
    try:
        name = first_action(node)
    except Failure as error:
        note(str(error))
        name = None
    if name is not None:
        try:
            return session.wait_for(what, seconds, outcome)
        except Failure:
            note(f"{label}: its first action ({name}; all: {actions(node)}) does not {what}",
                 same=("first action", label, what))
    if instead is None:
        fail(f"{label}: nothing else to try")
    instead(node)
    return session.wait_for(f"{what}, after a tap on {label}", seconds, outcome)


def select_tab(label):
    activate(session.wait_for(f"the tab {label}", 5, lambda: find(Atspi.Role.PAGE_TAB, label)),
             lambda: tab_screen_up(label), "select the tab and show its screen")


def focus_field(node):
    # A field's first action is to take the keyboard focus, as a tap does.
    activate(node, lambda: has_state(node, Atspi.StateType.FOCUSED), "focus the field")


# --- the player screen ----------------------------------------------------------

def player_known(node):
    return node.get_role() == Atspi.Role.PAGE_TAB or (node.get_role(), node.get_name()) in {
        (Atspi.Role.PUSH_BUTTON, "Back"), (Atspi.Role.PUSH_BUTTON, "Sleep timer"), (Atspi.Role.PUSH_BUTTON, "Mix"),
        (Atspi.Role.PUSH_BUTTON, "Play"), (Atspi.Role.PUSH_BUTTON, "Pause"), (Atspi.Role.SLIDER, "Volume")}


def player_up(sound):
    """The player screen of the sound is up, and the screen it came from
    has slid away."""
    return heading(sound) is not None and find(Atspi.Role.SLIDER, "Volume") is not None \
        and all(player_known(node) for node in controls())


def open_sleep_menu():
    activate(session.wait_for("the Sleep timer button", 5, lambda: button("Sleep timer")),
             lambda: len(menu_items()) == len(SLEEP_CHOICES), "open the sleep-timer menu")


def close_menu_by_key():
    key("Escape")
    session.wait_for("Escape to close the menu", 5, lambda: not menu_items())


def walk_sleep_menu():
    """Each choice of the sleep-timer menu closes the menu and sets the
    timer, as the Sleep timer button's description says (and the line under
    the title, which is read out too)."""
    for choice in SLEEP_CHOICES:
        open_sleep_menu()
        shown = check_screen("the sleep-timer menu",
                             lambda node: player_known(node) or node.get_role() in MENU_ROLES)
        offered = sorted(item.get_name() for item in shown if item.get_role() in MENU_ROLES)
        if offered != sorted(SLEEP_CHOICES):
            fail(f"the sleep-timer menu offers {offered}")
        line = f"Stops in {choice}"

        def made():
            sleep_button = button("Sleep timer")
            return sleep_button is not None and sleep_button.get_description() == ("" if choice == "Off" else line)

        def tap_instead(node):
            # The first action did not do it: the choice is tapped, which
            # must set the timer and close the menu as well.
            if menu_items():
                close_menu_by_key()
            if not made():
                open_sleep_menu()
                tap(find_in(MENU_ROLES, choice))
                session.wait_for(f"a tap on '{choice}' to set the sleep timer", OUTCOME_SECONDS, made)
            if menu_items():
                note(f"menu item '{choice}': a tap sets the sleep timer but leaves the menu open")
                close_menu_by_key()

        activate(find_in(MENU_ROLES, choice), lambda: made() and not menu_items(),
                 f"close the menu and set the sleep timer to '{choice}'", instead=tap_instead)
        lines = [node.get_name() for node in nodes(Atspi.Role.STATIC) + nodes(Atspi.Role.LABEL)
                 if node.get_name().startswith("Stops in")]
        if lines != ([] if choice == "Off" else [line]):
            note(f"the player screen: the line under the title is not read out as '{line}' (read: {lines})",
                 same="sleep line")


def walk_player(sound, back_to):
    """Every control of the player screen of `sound`, opened from a card."""
    check_screen(f"the player screen of {sound}", player_known)

    # The sound server's volume was set to half before the app started; the
    # panel reads it when it appears.
    slider = find(Atspi.Role.SLIDER, "Volume")
    session.wait_for("the slider to show the sound server's volume, 0.5", 5,
                     lambda: abs(slider.get_current_value() - 0.5) < 0.02)
    activate(slider, lambda: sink_volume() > 0.55, "raise the sound server's volume",
             instead=lambda node: subprocess.run(["pactl", "set-sink-volume", "@DEFAULT_SINK@", "60%"], check=True))

    if playback_status() == "Playing":
        fail("it plays before Play was pressed")
    activate(button("Play"), lambda: playback_status() == "Playing" and button("Pause") is not None,
             "play (playerctl: Playing) and rename the button Pause")
    activate(button("Pause"), lambda: playback_status() == "Paused" and button("Play") is not None,
             "pause (playerctl: Paused) and rename the button Play")

    walk_sleep_menu()
    leave_player(sound, back_to)


def leave_player(sound, back_to):
    def gone():
        return heading(sound) is None and back_to()
    activate(session.wait_for("the Back button", 5, lambda: button("Back")), gone,
             f"close the player screen of {sound}")


# --- the browsing screens -------------------------------------------------------

def sound_of(card_name):
    return card_name.removesuffix(", recently listened")


def walk_cards(screen, page_up, fixed, full_player_once=True):
    """Each card of the screen opens the player screen of its sound; Back
    returns. `fixed` are the screen's controls that are not cards."""
    seen = set()
    walked_player = not full_player_once
    walk_scroll_bars(screen)
    while True:
        def known(node):
            return node.get_role() in (Atspi.Role.PAGE_TAB, Atspi.Role.PUSH_BUTTON, Atspi.Role.SCROLL_BAR) \
                or (node.get_role(), node.get_name()) in fixed
        shown = check_screen(screen, known)
        cards = [node for node in shown if node.get_role() == Atspi.Role.PUSH_BUTTON
                 and (Atspi.Role.PUSH_BUTTON, node.get_name()) not in fixed and node.get_name() not in seen]
        if not cards:
            return
        card = cards[0]
        name = card.get_name()
        seen.add(name)
        sound = sound_of(name)
        activate(card, lambda: player_up(sound), f"open the player screen of {sound}")
        if not walked_player:
            walked_player = True
            walk_player(sound, page_up)
        else:
            check_screen(f"the player screen of {sound}", player_known)
            leave_player(sound, page_up)


def content_places():
    """Where the screen's controls are, by role and name (the tabs and the
    scroll bars stay put)."""
    return {(node.get_role(), node.get_name()): node.get_extents(Atspi.CoordType.SCREEN).y
            for node in controls() if node.get_role() not in (Atspi.Role.PAGE_TAB, Atspi.Role.SCROLL_BAR)}


def walk_scroll_bars(screen):
    """A scroll bar's first action, Increase, scrolls the content on when
    the bar reports something to scroll, and only then; Decrease brings it
    back. (An action runs before its D-Bus call returns, so what did not
    move has not moved.)"""
    for bar in [node for node in controls() if node.get_role() == Atspi.Role.SCROLL_BAR]:
        label = f"{screen}: {bar.get_role_name()} {bar.get_extents(Atspi.CoordType.SCREEN).width}x" \
                f"{bar.get_extents(Atspi.CoordType.SCREEN).height}"
        reach = bar.get_maximum_value() - bar.get_minimum_value() if "Value" in bar.get_interfaces() else 0
        before = content_places()
        name = first_action(bar)
        after = content_places()
        moved = any(after.get(place, y) < y for place, y in before.items())
        if reach > 0 and not moved:
            note(f"{label}: reports a range of {reach} but its first action ({name}) scrolls nothing")
        elif reach <= 0 and moved:
            note(f"{label}: reports a range of 0 to 0 yet its first action ({name}) scrolls")
        elif moved and bar.get_current_value() <= bar.get_minimum_value():
            note(f"{label}: scrolled, yet reports its place as {bar.get_current_value()}")
        if moved:
            do_action(bar, "Decrease")
            session.wait_for(f"{label}: Decrease to scroll back", OUTCOME_SECONDS,
                             lambda: content_places() == before)


def walk_timer():
    def timer_known(node):
        return node.get_role() == Atspi.Role.PAGE_TAB or node.get_name() in ("Back", "Play", "Pause", "Restart")

    def timer_up():
        # Up, and the screen it came from has slid away.
        return button("Restart") is not None and all(timer_known(node) for node in controls())

    def remaining():
        for node in nodes(Atspi.Role.STATIC) + nodes(Atspi.Role.LABEL):
            if re.fullmatch(r"\d+:\d+", node.get_name()):
                return node.get_name()
        return None

    activate(session.wait_for("the Pomodoro Timer card", 5, lambda: button("Pomodoro Timer")), timer_up,
             "open the timer")
    check_screen("the timer", timer_known)
    full = session.wait_for("the time left", 5, remaining)
    activate(button("Play"), lambda: button("Pause") is not None and remaining() not in (None, full),
             "start counting and rename the button Pause")
    activate(button("Pause"), lambda: button("Play") is not None, "stop counting and rename the button Play")
    activate(button("Restart"), lambda: button("Pause") is not None and remaining() == full,
             "count afresh from the start")
    activate(button("Pause"), lambda: button("Play") is not None, "stop counting and rename the button Play")
    activate(button("Back"), lambda: button("Restart") is None and tab_screen_up("Study & Foucs"),
             "close the timer")


# --- the focus statistics -------------------------------------------------------

EXPORT_BUTTON = "Export periods as CSV"


def walk_statistics():
    """Under the cards: today's line, the chart's seven bars each read as its
    day's sentence, and the export button, whose first action writes the
    CSV to the documents folder and says so."""
    def shown_texts():
        return [node.get_name() for node in nodes(Atspi.Role.STATIC) + nodes(Atspi.Role.LABEL)]

    reveal("the export button", lambda: button(EXPORT_BUTTON))
    bars = [name for name in shown_texts() if re.fullmatch(r"\w+day \d+ \w+: \d+ minutes? of focus, \d+ completed periods?",
                                                            name)]
    if len(bars) != 7:
        note(f"Study & Foucs: the chart's bars are not read as seven days (read: {bars})")
    if not any(name.startswith("Today: ") for name in shown_texts()):
        note("Study & Foucs: today's focus is not read out")
    exported = os.path.join(OUT, "Documents", "hushvale-focus.csv")
    activate(button(EXPORT_BUTTON),
             lambda: os.path.exists(exported) and any(" exported to " in name for name in shown_texts()),
             "write the CSV to the documents folder and say so")
    with open(exported) as csv:
        if not csv.readline().startswith("start_utc,seconds_counted,kind,completed,sound"):
            fail("the exported file does not start with the CSV header")


# --- the name entry -----------------------------------------------------------

NAME_ENTRY = {(Atspi.Role.TEXT, "First Name"), (Atspi.Role.PUSH_BUTTON, "Skip"), (Atspi.Role.PUSH_BUTTON, "Done")}


def name_field():
    return find(Atspi.Role.TEXT, "First Name") or find(Atspi.Role.ENTRY, "First Name")


def walk_name_entry(screen, behind, closed, typed):
    """The name entry's field, Done without a name (its alert and OK), then
    Done with `typed` typed, or Skip when `typed` is None."""
    def known(node):
        return (node.get_role(), node.get_name()) in NAME_ENTRY | {(Atspi.Role.ENTRY, "First Name")} or behind(node)
    check_screen(screen, known)
    field = name_field()
    focus_field(field)
    activate(button("Done"), lambda: button("OK") is not None and text_shown("Please write your name"),
             "show the alert 'Please write your name'")
    check_screen(f"{screen}'s alert", lambda node: known(node) or node.get_name() == "OK")
    activate(button("OK"), lambda: button("OK") is None, "close the alert")
    if typed is None:
        activate(button("Skip"), closed, f"close {screen}")
        return
    focus_field(field)
    session.type_text(typed)
    session.wait_for(f"'{typed}' in the field", 5, lambda: field.get_text(0, -1) == typed
                     if "Text" in field.get_interfaces() else True)
    activate(button("Done"), closed, f"close {screen} with the name")


# --- Settings -------------------------------------------------------------------

SETTINGS_ROWS = ["Delete recently listened", "Change your name", "Report a problem", "Rate the app in AppStore",
                 "The developer's Twitter account"]


# The "Focus timer:" section: each slider with the preference it sets, and
# each switch with its preference and the value it writes when turned on.
FOCUS_SLIDERS = {"Work length": "workMinutes", "Break length": "breakMinutes",
                 "Long break length": "longBreakMinutes", "Long break after": "longBreakEvery"}
FOCUS_SWITCHES = {"Long breaks": ("longBreakEvery", "4"), "Start the next period automatically": ("autoStartNext", "true")}
SWITCH_ROLES = {Atspi.Role.TOGGLE_BUTTON, Atspi.Role.CHECK_BOX, Atspi.Role.PUSH_BUTTON}


RESUME_SWITCH = "Resume last mix at start"


def settings_known(node):
    return (node.get_role() in (Atspi.Role.PAGE_TAB, Atspi.Role.SCROLL_BAR)
            or node.get_name() in SETTINGS_ROWS + list(FOCUS_SLIDERS) + list(FOCUS_SWITCHES) + [RESUME_SWITCH])


def preference(key):
    """The value the preferences file holds for `key`, as written."""
    try:
        with open(os.path.join(OUT, "config", "hushvale", "preferences.ini")) as lines:
            for line in lines:
                if line.startswith(key + "="):
                    return line.strip().split("=", 1)[1]
    except FileNotFoundError:
        pass
    return None


def reveal(what, probe):
    """Scrolls the screen on (its scroll bar's Increase, as a screen reader
    would) until probe() finds what it looks for among the showing nodes."""
    for _ in range(40):
        found = probe()
        if found is not None:
            return found
        bars = [node for node in controls() if node.get_role() == Atspi.Role.SCROLL_BAR]
        if not bars:
            break
        do_action(bars[0], "Increase")
        time.sleep(0.1)
    return session.wait_for(what, 5, probe)


def walk_focus_timer():
    """Each switch turns over and each slider steps up by its first action;
    the preferences file shows the new value and the control reads it."""
    def switch(name):
        return reveal(f"the switch '{name}'", lambda: find_in(SWITCH_ROLES, name))

    def flip(name, on):
        node = switch(name)
        key, value = FOCUS_SWITCHES[name]
        wanted = value if on else ("0" if key == "longBreakEvery" else "false")
        activate(node, lambda: preference(key) == wanted and has_state(node, Atspi.StateType.CHECKED) == on,
                 f"turn {'on' if on else 'off'} '{name}' ({key}={wanted})")

    def step_up(name):
        node = reveal(f"the slider '{name}'", lambda: find(Atspi.Role.SLIDER, name))
        before = round(node.get_current_value())
        key = FOCUS_SLIDERS[name]
        activate(node, lambda: preference(key) == str(before + 1) and round(node.get_current_value()) == before + 1,
                 f"set {key} to {before + 1}", instead=lambda n: n.set_current_value(before + 1))

    check_screen("Settings, the focus timer", settings_known)
    flip("Long breaks", True)
    for name in FOCUS_SLIDERS:
        step_up(name)
    flip("Start the next period automatically", True)
    flip("Start the next period automatically", False)
    flip("Long breaks", False)


def recorded(scheme):
    path = os.path.join(OUT, f"got-{scheme}")
    if not os.path.exists(path):
        return []
    with open(path) as lines:
        return lines.read().split()


def walk_settings():
    settings_up = lambda: tab_screen_up("Settings") and button("Delete recently listened") is not None  # noqa: E731
    check_screen("Settings", settings_known)
    walk_scroll_bars("Settings")

    activate(button("Delete recently listened"), lambda: text_shown("Done!") and button("OK"),
             "show the alert 'Done!'")
    check_screen("Settings' alert", lambda node: settings_known(node) or node.get_name() == "OK")
    activate(button("OK"), lambda: not text_shown("Done!") and button("OK") is None,
             "close the alert 'Done!'")

    for typed in (None, NAME):
        activate(button("Change your name"), lambda: name_field() is not None and button("Skip") is not None,
                 "open the name entry")
        walk_name_entry("the name entry sheet", settings_known, lambda: name_field() is None and settings_up(),
                        typed)

    activate(button("Report a problem"), lambda: button("Send") is not None and button("Cancel") is not None,
             "open the composer")
    composer = {"Cancel", "Send", "Message", "Copy address and text", "Copied"}
    composer_known = lambda node: settings_known(node) or node.get_name() in composer  # noqa: E731
    check_screen("the composer", composer_known)
    walk_scroll_bars("the composer")
    focus_field(find_in(FIELD_ROLES, "Message"))
    # No mail program takes the message here: the composer says so and
    # offers the copy.
    activate(button("Send"), lambda: button("Copy address and text") is not None,
             "try the mail program and offer the copy")
    check_screen("the composer, not sent", composer_known)
    activate(button("Copy address and text"), lambda: button("Copied") is not None, "copy and say Copied")
    activate(button("Cancel"), lambda: button("Send") is None and settings_up(),
             "close the composer")

    for row, scheme in (("Rate the app in AppStore", "appstream"), ("The developer's Twitter account", "https")):
        before = len(recorded(scheme))
        # The handler is a program xdg-open starts: on a busy machine that
        # takes a few seconds.
        activate(button(row), lambda: len(recorded(scheme)) > before, f"hand its address to the {scheme} handler",
                 seconds=HANDOVER_SECONDS)
        if not settings_up():
            fail(f"Settings is not shown after '{row}'")

    walk_focus_timer()

    # "Sound:": the one switch, kept as resumeLastMix.
    resume = reveal(f"the switch '{RESUME_SWITCH}'", lambda: find_in(SWITCH_ROLES, RESUME_SWITCH))
    for on in (True, False):
        wanted = "true" if on else "false"
        activate(resume, lambda: preference("resumeLastMix") == wanted and has_state(resume, Atspi.StateType.CHECKED) == on,
                 f"turn {'on' if on else 'off'} '{RESUME_SWITCH}' (resumeLastMix={wanted})")


# --- the mix sheet --------------------------------------------------------------

MIX_SOUNDS = ["Rain", "Airplane", "Air Conditioner", "Wave on the beach", "Frogs and birds", "Rainforest",
              "Wind in space", "Nightingale", "Thunderstorm and light rain", "Airport", "City Downtown", "Train",
              "Coffee shop", "Fire", "Call center"]
MIX_NAME = "Walk"
QUESTION_FIELDS = {"Mix name", "New name"}


def mix_known(node):
    name = node.get_name()
    return (player_known(node) or node.get_role() == Atspi.Role.SCROLL_BAR
            or name in MIX_SOUNDS or name in {f"{sound} volume" for sound in MIX_SOUNDS}
            or name in {"Save mix", f"Play {MIX_NAME}", f"Rename {MIX_NAME}", f"Delete {MIX_NAME}"})


def question_known(node):
    return mix_known(node) or node.get_name() in QUESTION_FIELDS | {"Save", "Rename", "Delete", "Cancel"}


def mix_switch(sound):
    return reveal(f"the switch '{sound}'", lambda: find_in(SWITCH_ROLES, sound))


def walk_mix_sheet():
    """On Rain's player screen: Mix opens the sheet; each sound's switch
    turns over and its slider steps, reading its percentage; "Save mix" asks
    for a name (none is refused), the saved mix is listed with Play (playerctl
    sees it play), Rename and Delete (each asks, Cancel keeps it); Escape
    closes the sheet, and Home has the mix's tile, which opens Rain's player
    screen playing the mix."""
    home_up = lambda: tab_screen_up("Home")  # noqa: E731
    select_tab("Home")
    card = reveal("the Rain card", lambda: button("Rain"))
    activate(card, lambda: player_up("Rain"), "open the player screen of Rain")
    activate(button("Mix"), lambda: find(Atspi.Role.SLIDER, "Rain volume") is not None, "open the mix sheet")
    check_screen("the mix sheet", mix_known)
    for sound in MIX_SOUNDS:
        toggle = mix_switch(sound)
        on = has_state(toggle, Atspi.StateType.CHECKED)
        if on != (sound == "Rain"):
            note(f"the mix sheet: '{sound}' is {'on' if on else 'off'} as it opens")
        activate(toggle, lambda: has_state(toggle, Atspi.StateType.CHECKED) != on,
                 f"turn '{sound}' {'off' if on else 'on'}")
        slider = reveal(f"the slider '{sound} volume'", lambda: find(Atspi.Role.SLIDER, f"{sound} volume"))
        if slider.get_minimum_value() != 0 or slider.get_maximum_value() != 100:
            note(f"the mix sheet: '{sound} volume' reads {slider.get_minimum_value()} to {slider.get_maximum_value()}, "
                 "not 0 to 100 %")
        before = round(slider.get_current_value())
        if before >= slider.get_maximum_value():
            # At the top a step up moves nothing: one down first, by name.
            do_action(slider, "Decrease")
            session.wait_for(f"'{sound} volume' to step down", 5, lambda: round(slider.get_current_value()) == before - 1)
            before -= 1
        activate(slider, lambda: round(slider.get_current_value()) != before and has_state(toggle, Atspi.StateType.CHECKED),
                 f"move '{sound} volume' by a step, the sound on", instead=lambda node: node.set_current_value(before + 1))
        if sound != "Rain":
            activate(toggle, lambda: not has_state(toggle, Atspi.StateType.CHECKED), f"turn '{sound}' off again")
    activate(mix_switch("Fire"), lambda: has_state(mix_switch("Fire"), Atspi.StateType.CHECKED), "turn 'Fire' on")

    reveal("Save mix", lambda: button("Save mix"))
    activate(button("Save mix"), lambda: find_in(FIELD_ROLES, "Mix name") is not None and button("Cancel") is not None,
             "ask for the mix's name")
    check_screen("the mix name question", question_known)
    activate(button("Save"), lambda: text_shown("A mix needs a name: type one that is not only spaces.") is not None,
             "refuse no name, saying why")
    field = find_in(FIELD_ROLES, "Mix name")
    focus_field(field)
    session.type_text(MIX_NAME)
    activate(button("Save"), lambda: find_in(FIELD_ROLES, "Mix name") is None
             and reveal(f"Play {MIX_NAME}", lambda: button(f"Play {MIX_NAME}")) is not None,
             f"save the mix as '{MIX_NAME}' and list it")
    check_screen("the mix sheet with a saved mix", mix_known)
    activate(button(f"Play {MIX_NAME}"), lambda: playback_status() == "Playing", f"play '{MIX_NAME}' (playerctl: Playing)")
    activate(button(f"Rename {MIX_NAME}"), lambda: find_in(FIELD_ROLES, "New name") is not None, "ask for a new name")
    check_screen("the rename question", question_known)
    activate(button("Cancel"), lambda: find_in(FIELD_ROLES, "New name") is None, "close the rename question")
    activate(button(f"Delete {MIX_NAME}"), lambda: button("Delete") is not None, "ask before deleting")
    check_screen("the delete question", question_known)
    activate(button("Cancel"), lambda: button("Delete") is None and button(f"Delete {MIX_NAME}") is not None,
             "close the delete question, keeping the mix")
    key("Escape")
    session.wait_for("Escape to close the mix sheet", 5, lambda: find(Atspi.Role.SLIDER, "Rain volume") is None
                     and player_up("Rain"))
    leave_player("Rain", home_up)

    tile = reveal(f"the tile of '{MIX_NAME}'", lambda: button(f"{MIX_NAME}, your mix"))
    subprocess.run(["playerctl", "-p", "hushvale", "pause"], check=True)
    session.wait_for("the mix to pause", 5, lambda: playback_status() == "Paused")
    activate(tile, lambda: player_up("Rain") and playback_status() == "Playing",
             f"open Rain's player screen playing '{MIX_NAME}'")
    title = subprocess.run(["playerctl", "-p", "hushvale", "metadata", "title"], capture_output=True, text=True).stdout.strip()
    if title != MIX_NAME:
        note(f"the lock screen's title is '{title}' while '{MIX_NAME}' plays")
    leave_player("Rain", home_up)


# --- the run --------------------------------------------------------------------

def private_desktop():
    """Launcher entries for https and appstream addresses (none for mail)
    in private XDG folders; each writes down the address it was handed."""
    for folder in ("data/applications", "system-data", "system-config"):
        os.makedirs(os.path.join(OUT, folder), exist_ok=True)
    record = os.path.join(OUT, "record")
    with open(record, "w") as script:
        script.write(f"#!/bin/sh\nprintf '%s\\n' \"$2\" >> \"{OUT}/got-$1\"\n")
    os.chmod(record, 0o700)
    for scheme in ("https", "appstream"):
        with open(os.path.join(OUT, "data/applications", f"hv-walk-{scheme}.desktop"), "w") as entry:
            entry.write(f"[Desktop Entry]\nType=Application\nName=Walk {scheme} handler\n"
                        f"Exec={record} {scheme} %u\nMimeType=x-scheme-handler/{scheme};\n")
    session.env.update(XDG_DATA_DIRS=os.path.join(OUT, "system-data"),
                       XDG_CONFIG_DIRS=os.path.join(OUT, "system-config"))
    for name in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
                 "BROWSER", "DEFAULT_BROWSER"):
        session.env.pop(name, None)


def main():
    private_desktop()
    subprocess.run(["pactl", "set-sink-volume", "@DEFAULT_SINK@", "50%"], check=True)
    session.start_bus()
    session.launch("app")

    step("1. the name entry and its alert")
    session.wait_for("the name entry", 15, lambda: name_field() is not None and button("Done") is not None)
    walk_name_entry("the name entry", lambda node: False,
                    lambda: name_field() is None and heading("Home") is not None, None)

    step("2. each tab, by its first action")
    session.wait_for("Home selected", 5, lambda: selected_tab() == "Home")
    for label in TABS[1:] + ["Home"]:
        select_tab(label)
        check_title(label)

    step("3. Home: each card, the player screen, the sleep-timer menu")
    walk_cards("Home", lambda: tab_screen_up("Home"), set())
    if heading("Recently listened:") is None:
        fail("what was played is not under 'Recently listened:'")

    step("4. Study & Foucs: the timer, each card, the statistics and their export")
    select_tab("Study & Foucs")
    walk_timer()
    walk_cards("Study & Foucs", lambda: tab_screen_up("Study & Foucs"), {(Atspi.Role.PUSH_BUTTON, "Pomodoro Timer"),
                                                                         (Atspi.Role.PUSH_BUTTON, EXPORT_BUTTON)},
               full_player_once=False)
    walk_statistics()

    step("5. Sleep Assistant: each card")
    select_tab("Sleep Assistant")
    if heading("Sounds that help sleep:") is None:
        note("Sleep Assistant: no heading named 'Sounds that help sleep:'")
    walk_cards("Sleep Assistant", lambda: tab_screen_up("Sleep Assistant"), set(), full_player_once=False)

    step("6. Search: the field and each card")
    select_tab("Search")
    field = session.wait_for("the search field", 5, lambda: find_in(FIELD_ROLES, "Type name of sound"))
    key("Tab")  # the focus leaves the field, so that taking it is seen
    session.wait_for("the focus to leave the field", 5, lambda: not has_state(field, Atspi.StateType.FOCUSED))
    focus_field(field)
    walk_cards("Search", lambda: tab_screen_up("Search"), {(Atspi.Role.TEXT, "Type name of sound"),
                                                          (Atspi.Role.ENTRY, "Type name of sound")},
               full_player_once=False)

    step("7. Settings: each row, its alert, the name entry sheet, the composer, the focus timer's settings")
    select_tab("Settings")
    walk_settings()

    step("8. Home greets by the new name; the deleted history is gone")
    select_tab("Home")
    session.wait_for(f"Home to greet '{NAME}'", OUTCOME_SECONDS, lambda: heading(f"Hello , {NAME}") is not None)
    if heading("Recently listened:") is not None:
        fail("the history is still shown after 'Delete recently listened'")
    if heading("Your mixes:") is not None:
        fail("Home shows 'Your mixes:' with no saved mix")

    step("9. the mix sheet: each sound's switch and slider, saving, the saved mix's buttons; Home's tile")
    walk_mix_sheet()


began = time.monotonic()
try:
    main()
    if caught:
        print(f"FAIL: {len(caught)} control(s) or screen(s) a screen reader cannot use:", flush=True)
        for fault in caught:
            print(f" - {fault}", flush=True)
        sys.exit(1)
    print(f"PASS in {int((time.monotonic() - began) * 1000)} ms", flush=True)
except Exception as error:
    if not isinstance(error, Failure):
        traceback.print_exc()
    for fault in caught:
        print(f" - caught before: {fault}", flush=True)
    session.report(error)
    sys.exit(1)
finally:
    session.stop_all()
