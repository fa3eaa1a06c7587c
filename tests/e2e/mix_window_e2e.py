#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A mix made, saved and played again in the real window, driven through the
accessibility bus as a screen reader does, inside `session.sh --x`.

Started with fresh folders: Skip, Rain's card on Home, "Mix" on its player
screen; Fire's switch on, its slider stepped down to 40 %; "Save mix",
"Night" typed into "Mix name", Save. The app is quit and started again:
Home shows the tile of "Night", which opens Rain's player screen playing
the mix. The sound server then plays one running stream into the null
sink, which carries every voice, and playerctl reads the title "Night";
--export-mixes shows it as made.

    mix_window_e2e.py <app> <at-spi-bus-launcher> <output folder>
"""

import json
import os
import subprocess
import sys
import time
import traceback

from atspisession import Atspi, Failure, Session, do_action, fail, has_state, playback_status, press

APP, BUS_LAUNCHER, OUT = sys.argv[1:4]
SWITCH_ROLES = {Atspi.Role.TOGGLE_BUTTON, Atspi.Role.CHECK_BOX, Atspi.Role.PUSH_BUTTON}
FIELD_ROLES = {Atspi.Role.TEXT, Atspi.Role.ENTRY}

session = Session(APP, BUS_LAUNCHER, OUT)
wait_for = session.wait_for
find = session.find


def step(text):
    print(text, flush=True)


def find_in(roles, name):
    for node in session.walk():
        if node.get_role() in roles and node.get_name() == name:
            return node
    return None


def button(name):
    return find(Atspi.Role.PUSH_BUTTON, name)


def scroll_to(what, probe):
    """Scrolls the screen on with its scroll bar until probe() finds it."""
    for _ in range(40):
        found = probe()
        if found is not None:
            return found
        bars = session.find_all(Atspi.Role.SCROLL_BAR)
        if not bars:
            break
        do_action(bars[0], "Increase")
        time.sleep(0.1)
    return wait_for(what, 5, probe)


def streams():
    """The sound server's streams into its sinks: (sink input, corked)."""
    listing = subprocess.run(["pactl", "list", "sink-inputs"], capture_output=True, text=True, check=True).stdout
    found = []
    for block in listing.split("Sink Input #")[1:]:
        corked = any(line.strip() == "Corked: yes" for line in block.splitlines())
        found.append((block.split(None, 1)[0], corked))
    return found


def playing_streams():
    return [number for number, corked in streams() if not corked]


def title():
    return subprocess.run(["playerctl", "-p", "hushvale", "metadata", "title"], capture_output=True, text=True).stdout.strip()


began = time.monotonic()
try:
    session.start_bus()

    step("1. open Rain, then its mix sheet")
    session.launch("app")
    press(wait_for("the Skip button", 15, lambda: button("Skip")))
    wait_for("Home", 10, lambda: find(Atspi.Role.PAGE_TAB, "Home") is not None and button("Skip") is None)
    press(wait_for("Rain's card", 10, lambda: button("Rain")))
    wait_for("Rain's player screen", 10, lambda: find(Atspi.Role.HEADING, "Rain") and button("Mix"))
    press(button("Mix"))
    wait_for("the mix sheet", 10, lambda: find(Atspi.Role.SLIDER, "Rain volume"))

    step("2. Fire on at 40 %")
    fire = scroll_to("Fire's switch", lambda: find_in(SWITCH_ROLES, "Fire"))
    if has_state(fire, Atspi.StateType.CHECKED):
        fail("Fire is on before it was turned on")
    fire.do_action(0)  # a screen reader's activation
    wait_for("Fire on", 5, lambda: has_state(fire, Atspi.StateType.CHECKED))
    level = wait_for("Fire's slider", 5, lambda: find(Atspi.Role.SLIDER, "Fire volume"))
    for _ in range(100):
        value = round(level.get_current_value())
        if value == 40:
            break
        do_action(level, "Decrease" if value > 40 else "Increase")
        wait_for("the slider to take the step", 5, lambda: round(level.get_current_value()) != value)
    if round(level.get_current_value()) != 40 or level.get_maximum_value() != 100:
        fail(f"Fire's slider reads {level.get_current_value()} of {level.get_maximum_value()}")

    step("3. saved as \"Night\"")
    press(scroll_to("Save mix", lambda: button("Save mix")))
    field = wait_for("the Mix name field", 5, lambda: find_in(FIELD_ROLES, "Mix name"))
    field.do_action(0)
    wait_for("the field focused", 5, lambda: has_state(field, Atspi.StateType.FOCUSED))
    session.type_text("Night")
    press(button("Save"))
    wait_for("the mix listed", 10, lambda: find_in(FIELD_ROLES, "Mix name") is None
             and scroll_to("Play Night", lambda: button("Play Night")))

    step("4. quit, and start again")
    session.app.terminate()
    session.app.wait(timeout=10)
    session.launch("app-again")
    wait_for("Home", 15, lambda: find(Atspi.Role.PAGE_TAB, "Home") is not None)
    if playback_status() == "Playing":
        fail("something plays before the mix was chosen")

    step("5. play \"Night\" from Home")
    tile = scroll_to("the tile of Night", lambda: button("Night, your mix"))
    press(tile)
    wait_for("Rain's player screen, playing", 15,
             lambda: find(Atspi.Role.HEADING, "Rain") and button("Pause") and playback_status() == "Playing")

    step("6. the sound server plays the mix's one stream; playerctl reads \"Night\"")
    wait_for(lambda: f"one running stream (the server has {streams()})", 10, lambda: len(playing_streams()) == 1)
    time.sleep(1)
    if len(playing_streams()) != 1:
        fail(f"the streams did not stay: {streams()}")
    if title() != "Night":
        fail(f"playerctl reads the title '{title()}'")
    print(f"   streams {streams()}, title '{title()}'", flush=True)

    step("7. kept as made: Rain at full level, Fire at 40 %")
    exported = os.path.join(OUT, "mixes.json")
    subprocess.run([APP, "--export-mixes", exported], env=session.env, check=True, capture_output=True)
    with open(exported) as file:
        mixes = json.load(file)["mixes"]
    if mixes != [{"name": "Night", "voices": [{"sound": "Rain", "level": 1}, {"sound": "Fire", "level": 0.4}]}]:
        fail(f"the store keeps {mixes}")
    print(f"PASS in {int((time.monotonic() - began) * 1000)} ms", flush=True)
except Exception as error:
    if not isinstance(error, Failure):
        traceback.print_exc()
    session.report(error)
    sys.exit(1)
finally:
    session.stop_all()
