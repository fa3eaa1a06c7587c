#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads and presses the app's controls over AT-SPI, as a screen reader does.

  atspi.py press NAME      presses the showing control named NAME
  atspi.py name REGEX      prints the name of the first showing control whose
                           name matches REGEX (whole name)
  atspi.py center NAME     prints the screen position of the middle of the
                           showing control named NAME ("x y"), for a real
                           click
  atspi.py reveal REGEX    like name, scrolling the screen on (its scroll
                           bar's Increase) until such a node shows
Exits 1 when there is no such control (yet).
"""
import re
import sys
import time

import pyatspi


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name.lower() == "hushvale":
            return app
    return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def walk(node):
    yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None and showing(child):
            yield from walk(child)


def find(matches):
    app = application()
    if app is None:
        return None
    for node in walk(app):
        if node.name and matches(node.name):
            return node
    return None


def main(command, argument):
    if command == "press":
        node = find(lambda name: name == argument)
        if node is None:
            return 1
        action = node.queryAction()
        for index in range(action.nActions):
            if action.getName(index).lower() in ("press", "click", "activate"):
                action.doAction(index)
                return 0
        return 1
    if command == "center":
        node = find(lambda name: name == argument)
        if node is None:
            return 1
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(box.x + box.width // 2, box.y + box.height // 2)
        return 0
    if command == "reveal":
        pattern = re.compile(argument)
        for _ in range(40):
            node = find(lambda name: pattern.fullmatch(name) is not None)
            if node is not None:
                print(node.name)
                return 0
            app = application()
            bars = [n for n in walk(app) if n.getRole() == pyatspi.ROLE_SCROLL_BAR] if app else []
            if not bars:
                return 1
            action = bars[0].queryAction()
            names = [action.getName(i).lower() for i in range(action.nActions)]
            if "increase" not in names:
                return 1
            action.doAction(names.index("increase"))
            time.sleep(0.1)
        return 1
    if command == "name":
        pattern = re.compile(argument)
        node = find(lambda name: pattern.fullmatch(name) is not None)
        if node is None:
            return 1
        print(node.name)
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
