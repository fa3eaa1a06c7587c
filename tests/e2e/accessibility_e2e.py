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
import sys
import time
import traceback

from atspisession import Atspi, Failure, Session, do_action, fail, has_state, playback_status as status, press, sink_volume

APP, BUS_LAUNCHER, OUT = sys.argv[1:4]
NAME = "Ada"
TABS = ["Home", "Study & Foucs", "Sleep Assistant", "Search", "Settings"]

session = Session(APP, BUS_LAUNCHER, OUT)
wait_for = session.wait_for
find = session.find
find_all = session.find_all


def selected_tab():
    tabs = [tab for tab in find_all(Atspi.Role.PAGE_TAB)
            if has_state(tab, Atspi.StateType.CHECKED) or has_state(tab, Atspi.StateType.SELECTED)]
    return tabs[0].get_name() if len(tabs) == 1 else None


def step(text):
    print(text, flush=True)


# --- the run ----------------------------------------------------------------

began = time.monotonic()
try:
    session.start_bus()

    step("1. the app starts and shows the name entry on the accessibility bus")
    session.launch("app")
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
    session.type_text(NAME)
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
    if session.app.poll() is not None:
        fail("the app is gone")

    step("11. started afresh without preferences, Skip closes the name entry")
    session.app.terminate()
    session.app.wait(timeout=10)
    os.remove(os.path.join(OUT, "config/hushvale/preferences.ini"))
    session.launch("app-again")
    press(wait_for("the Skip button", 15, lambda: find(Atspi.Role.PUSH_BUTTON, "Skip")))
    wait_for("the name entry to close", 10, lambda: find(Atspi.Role.PUSH_BUTTON, "Skip") is None)
    wait_for("Home's plain greeting", 5, lambda: find(Atspi.Role.HEADING, "Home"))
    print(f"PASS in {int((time.monotonic() - began) * 1000)} ms", flush=True)
except Exception as error:
    if not isinstance(error, Failure):
        traceback.print_exc()
    session.report(error)
    sys.exit(1)
finally:
    session.stop_all()
