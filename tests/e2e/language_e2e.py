#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real app in the desktop's language, read over the accessibility bus
as a screen reader reads it. Runs inside `session.sh --x`.

First, before any window: every message of every translation file is
finished (none unfinished, vanished or empty, every plural form written,
the source's placeholders kept), and every file holds the same messages.

German (LANGUAGE=de, the rest of the locale English), with one saved mix:
the name entry, each of the five tabs, Home's "Your mixes:" row, a player
screen and its mix sheet with its name question, Settings' name sheet and
the composer are read whole; every text shown must be the German translation where the
translation file has one (an English source text still showing is a text
the app forgot to translate), and the texts the screen is known for must be
there in German. Arabic (LANGUAGE=ar): the tab bar runs right to left, Home
on the right.

    language_e2e.py <app> <at-spi-bus-launcher> <translations folder> <output folder>

The expected texts are read from translations/hushvale_<language>.ts, so
the test follows the translations as they change.
"""

import glob
import json
import os
import re
import subprocess
import sys
import time
import traceback
import xml.etree.ElementTree as ElementTree

from atspisession import Atspi, Failure, Session, do_action, fail, has_state, press

APP, BUS_LAUNCHER, TRANSLATIONS, OUT = sys.argv[1:5]
TABS = ["Home", "Study & Foucs", "Sleep Assistant", "Search", "Settings"]
SESSION = Session(APP, BUS_LAUNCHER, OUT)


def step(text):
    print(text, flush=True)


PLACEHOLDER = re.compile(r"%(?:n|[1-9])")
MIX = "Night"


def finished():
    """Every message of every language's file finished, each file holding
    the same messages: a text added to the sources and not translated, or
    translated in one language only, fails here."""
    step("Every translation file finished")
    files = sorted(glob.glob(os.path.join(TRANSLATIONS, "hushvale_*.ts")))
    if not files:
        fail(f"no translation files in {TRANSLATIONS}")
    problems = []
    messages = {}
    for path in files:
        language = os.path.basename(path)[len("hushvale_"):-len(".ts")]
        messages[language] = set()
        for context in ElementTree.parse(path).getroot().iter("context"):
            for message in context.iter("message"):
                source = message.findtext("source")
                where = f"{language}: {context.findtext('name')}: {source!r}"
                messages[language].add((context.findtext("name"), source, message.findtext("comment")))
                translation = message.find("translation")
                if translation is None or translation.get("type"):
                    kind = "missing" if translation is None else translation.get("type")
                    problems.append(f"{where} is {kind}")
                    continue
                forms = [form.text or "" for form in translation.findall("numerusform")]
                if message.get("numerus") == "yes" and not forms:
                    problems.append(f"{where} has no plural forms")
                for text in forms or [translation.text or ""]:
                    if not text.strip():
                        problems.append(f"{where} has an empty translation")
                    elif sorted(PLACEHOLDER.findall(text)) != sorted(PLACEHOLDER.findall(source)):
                        problems.append(f"{where}: {text!r} does not keep the placeholders")
    first = min(messages)
    for language, found in messages.items():
        for context, source, _ in sorted(messages[first] - found, key=str):
            problems.append(f"{language}: {context}: {source!r} is in hushvale_{first}.ts only")
        for context, source, _ in sorted(found - messages[first], key=str):
            problems.append(f"{language}: {context}: {source!r} is not in hushvale_{first}.ts")
    if problems:
        fail("unfinished translations:\n  " + "\n  ".join(problems))
    print(f"   {len(files)} files, {len(messages[first])} messages each, all finished", flush=True)


def saved_mix():
    """One saved mix, so that Home shows its row, through the app's own
    import."""
    path = os.path.join(OUT, "mixes.json")
    with open(path, "w") as file:
        json.dump({"format": "hushvale-mixes", "version": 1,
                   "mixes": [{"name": MIX, "voices": [{"sound": "Rain", "level": 1}, {"sound": "Fire", "level": 0.4}]}]},
                  file)
    result = subprocess.run([APP, "--import-mixes", path], env=SESSION.env, capture_output=True, text=True)
    if result.returncode != 0:
        fail(f"--import-mixes: status {result.returncode}: {result.stderr.strip()}")


def translations(language):
    """English source -> its translations (one per context it is in), for
    every finished message (the numerus ones by their last form, which is
    what a number above one shows in every language here)."""
    found = {}
    root = ElementTree.parse(os.path.join(TRANSLATIONS, f"hushvale_{language}.ts")).getroot()
    for message in root.iter("message"):
        source = message.findtext("source")
        translation = message.find("translation")
        if translation is None or translation.get("type") in ("unfinished", "vanished", "obsolete"):
            continue
        forms = [form.text or "" for form in translation.findall("numerusform")]
        text = forms[-1] if forms else (translation.text or "")
        if text:
            found.setdefault(source, set()).add(text)
    return found


class Reader:
    """The app started (again) in one language, on the session's one
    accessibility bus."""
    def __init__(self, language):
        self.language = language
        self.words = translations(language)
        if not self.words:
            fail(f"no finished translations in hushvale_{language}.ts")
        self.session = SESSION
        SESSION.env.update(LANGUAGE=language, LC_ALL="", LC_MESSAGES="", LANG="C.UTF-8")
        self.untranslated = []
        # Every translation of the language: an English source shown that is
        # not also one of them is a text left untranslated.
        self.translated = set().union(*self.words.values())
        # A first start each time: the name entry shows again.
        preferences = os.path.join(OUT, "config", "hushvale", "preferences.ini")
        if os.path.exists(preferences):
            os.remove(preferences)
        SESSION.launch(f"app-{language}")

    def t(self, source):
        """The source's translation; where its contexts translate it
        differently (a tab's short label, the screen's longer title), the
        shortest, which the other screens' checks accept too."""
        if source not in self.words:
            fail(f"hushvale_{self.language}.ts has no finished translation of {source!r}")
        return min(self.words[source], key=len)

    def any_of(self, source):
        self.t(source)
        return self.words[source]

    def shown(self):
        names = []
        for node in self.session.walk():
            name = node.get_name()
            if name:
                names.append(name)
            try:
                text = node.get_text(0, -1) if node.get_role() in (Atspi.Role.LABEL, Atspi.Role.STATIC) else None
            except Exception:
                text = None
            if text and text != name:
                names.append(text)
        return names

    def check(self, screen, expected_sources):
        """Waits for the screen's known texts in translation, then fails on
        any English source text shown in place of its translation."""
        expected = [self.any_of(source) for source in expected_sources]

        def all_there():
            shown = set(self.shown())
            return all(shown & texts for texts in expected)
        self.session.wait_for(lambda: f"{screen}: one of each of {expected} among {self.shown()}", 10, all_there)
        english = [name for name in self.shown() if name in self.words and name not in self.translated]
        if english:
            self.untranslated.append(f"{screen}: {sorted(set(english))}")
            print(f"   UNTRANSLATED on {screen}: {sorted(set(english))}", flush=True)

    def named(self, role, source, *values):
        """The node whose name is the source's translation with its
        placeholders filled in."""
        names = set()
        for text in self.any_of(source):
            for number, value in enumerate(values, 1):
                text = text.replace(f"%{number}", value)
            names.add(text)
        return self.session.wait_for(f"a {role.value_nick} named one of {names}", 10, lambda: next(
            (node for node in self.session.find_all(role) if node.get_name() in names), None))

    def reveal(self, source):
        """Scrolls the screen on (its scroll bar's Increase, as a screen
        reader would) until the source's translation shows."""
        names = self.any_of(source)

        def there():
            return bool(names & set(self.shown()))
        for _ in range(40):
            if there():
                return
            bars = self.session.find_all(Atspi.Role.SCROLL_BAR)
            if not bars:
                break
            do_action(bars[0], "Increase")
            time.sleep(0.1)
        self.session.wait_for(lambda: f"one of {names} among {self.shown()}", 5, there)

    def node(self, role, source):
        names = self.any_of(source)

        def found():
            return next((node for node in self.session.find_all(role) if node.get_name() in names), None)
        return self.session.wait_for(f"a {role.value_nick} named one of {names}", 10, found)

    def tab(self, source):
        press(self.node(Atspi.Role.PAGE_TAB, source))
        names = self.any_of(source)
        self.session.wait_for(f"the tab {names} selected", 10, lambda: any(
            tab.get_name() in names and (has_state(tab, Atspi.StateType.CHECKED) or has_state(tab, Atspi.StateType.SELECTED))
            for tab in self.session.find_all(Atspi.Role.PAGE_TAB)))


def key(name):
    """A key pressed in the app's window."""
    window = subprocess.run(["xdotool", "search", "--name", "^Hushvale$"], capture_output=True, text=True).stdout.split()
    if not window:
        fail("no window named Hushvale")
    subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], check=True)
    subprocess.run(["xdotool", "key", name], check=True)


def german():
    step("German: LANGUAGE=de")
    saved_mix()
    de = Reader("de")
    session = de.session

    step(" 1. the name entry")
    de.check("the name entry", ["Skip", "Done", "First Name:"])
    press(de.node(Atspi.Role.PUSH_BUTTON, "Skip"))
    session.wait_for("the name entry to close", 10, lambda: session.find(Atspi.Role.PUSH_BUTTON, de.t("Skip")) is None)

    step(" 2. Home")
    de.check("Home", ["Home", "What do you want to hear today?", "Suggestions:", "Rain"] + TABS)

    step(" 3. a player screen: Rain's card, and its mix sheet")
    press(de.node(Atspi.Role.PUSH_BUTTON, "Rain"))
    de.check("the player screen", ["Rain", "Play", "Sleep timer", "Back", "Volume", "Mix"])
    press(de.node(Atspi.Role.PUSH_BUTTON, "Mix"))
    de.check("the mix sheet", ["Mix", "Save mix", "Rain", "Airplane"])
    rain = min(de.any_of("Rain"), key=len)
    de.named(Atspi.Role.SLIDER, "%1 volume", rain)
    press(de.node(Atspi.Role.PUSH_BUTTON, "Save mix"))
    de.check("the mix's name question", ["Mix name", "Save", "Cancel"])
    press(de.node(Atspi.Role.PUSH_BUTTON, "Cancel"))
    session.wait_for("the name question to close", 10, lambda: session.find(Atspi.Role.PUSH_BUTTON, de.t("Save")) is None)
    key("Escape")
    session.wait_for("the mix sheet to close", 10, lambda: session.find(Atspi.Role.PUSH_BUTTON, de.t("Save mix")) is None)
    press(de.node(Atspi.Role.PUSH_BUTTON, "Back"))
    session.wait_for("Home again", 10, lambda: session.find(Atspi.Role.PUSH_BUTTON, de.t("Back")) is None)
    step(" 3b. Home's saved mix, further down")
    de.reveal("Your mixes:")
    de.check("Home's saved mixes", ["Your mixes:"])
    de.named(Atspi.Role.PUSH_BUTTON, "%1, your mix", MIX)

    step(" 4. the other tabs")
    de.tab("Study & Foucs")
    de.check("Study & Foucs", ["Study & Foucs", "Pomodoro Timer", "Sounds that help focus:"])
    de.tab("Sleep Assistant")
    de.check("Sleep Assistant", ["Sleep Assistant", "Sounds that help sleep:"])
    de.tab("Search")
    de.check("Search", ["Search", "Type name of sound"])
    de.tab("Settings")
    de.check("Settings", ["Settings", "Privacy:", "Delete recently listened", "Change your name", "Other:",
                          "Report a problem"])

    step(" 5. Settings' sheets: the name entry and the composer")
    press(de.node(Atspi.Role.PUSH_BUTTON, "Change your name"))
    de.check("the name sheet", ["Skip", "Done", "First Name:"])
    press(de.node(Atspi.Role.PUSH_BUTTON, "Skip"))
    session.wait_for("the name sheet to close", 10, lambda: session.find(Atspi.Role.PUSH_BUTTON, de.t("Skip")) is None)
    press(de.node(Atspi.Role.PUSH_BUTTON, "Report a problem"))
    de.check("the composer", ["Cancel", "Send", "Message"])
    for field in ("To:", "Subject:"):
        label = de.t(field)
        if not any(name.startswith(label) for name in de.shown()):
            fail(f"the composer: no field read as {label!r} (shown: {de.shown()})")
    press(de.node(Atspi.Role.PUSH_BUTTON, "Cancel"))
    session.wait_for("the composer to close", 10, lambda: session.find(Atspi.Role.PUSH_BUTTON, de.t("Cancel")) is None)

    step(" 6. Settings' Sound section, further down")
    de.reveal("Resume last mix at start")
    de.check("Settings' Sound section", ["Sound:", "Resume last mix at start"])
    if de.untranslated:
        fail("English texts shown under LANGUAGE=de:\n  " + "\n  ".join(de.untranslated))


def arabic():
    step("Arabic: LANGUAGE=ar")
    ar = Reader("ar")
    session = ar.session
    press(ar.node(Atspi.Role.PUSH_BUTTON, "Skip"))
    session.wait_for("the name entry to close", 10, lambda: session.find(Atspi.Role.PUSH_BUTTON, ar.t("Skip")) is None)

    step(" the tab bar runs right to left")
    names = [ar.t(source) for source in TABS]

    def places():
        tabs = {tab.get_name(): tab for tab in session.find_all(Atspi.Role.PAGE_TAB)}
        if not all(name in tabs for name in names):
            return None
        return [tabs[name].get_extents(Atspi.CoordType.SCREEN).x for name in names]

    xs = session.wait_for(lambda: f"the five tabs {names}", 10, places)
    if xs != sorted(xs, reverse=True) or len(set(xs)) != len(xs):
        fail(f"the tabs in order {TABS} stand at x = {xs}: not right to left")
    print(f"   tabs at x = {xs}", flush=True)


began = time.monotonic()
status = 0
try:
    try:
        finished()
    except Failure as failure:
        print(f"FAILED: {failure}", flush=True)
        status = 1
    SESSION.start_bus()
    for run in (german, arabic):
        try:
            run()
        except Failure as failure:
            print(f"FAILED: {failure}", flush=True)
            status = 1
except Failure as failure:
    print(f"FAILED: {failure}", flush=True)
    status = 1
except Exception:
    traceback.print_exc()
    status = 1
finally:
    SESSION.stop_all()
print(f"language: {'passed' if status == 0 else 'failed'} in {time.monotonic() - began:.1f} s", flush=True)
sys.exit(status)
