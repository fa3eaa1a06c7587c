#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that includes in src/ follow the layers and close no loop.

Each folder of src/ has a rank; a file may include files of its own folder
or of folders with a lower rank, never higher or equal-ranked neighbours.
platform/ is split into rooms (platform/base, platform/media, ...), each a
folder of its own here; a file belongs to the deepest folder that has a rank,
so the notifier program in platform/notifications/notifier belongs to
platform/notifications.
No chain of includes may lead back to where it started, counting a header
and its source file as one unit (a.cpp including b.h and b.cpp including a.h
is a loop).
Q_MOC_INCLUDE counts as an include: the generated code does include it.
Prints every offence and exits 1 when there is one.
"""
import re
import sys
from pathlib import Path

# Lowest first. Folders on one rank may not include each other.
LAYERS = [
    ["platform/base"],
    ["platform/media", "platform/notifications", "platform/desktop"],
    ["history", "sound"],
    ["common"],
    ["player", "timer"],
    ["browse", "settings"],
    ["app"],
]
RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}


def folder_of(name):
    """The ranked folder a file of src/ belongs to; None for top-level files,
    the first path component for a folder that has no rank."""
    parts = name.split("/")[:-1]
    for depth in range(len(parts), 0, -1):
        candidate = "/".join(parts[:depth])
        if candidate in RANK:
            return candidate
    return parts[0] if parts else None


INCLUDE = re.compile(r'^\s*(?:#\s*include|Q_MOC_INCLUDE\()\s*"([^"]+)"', re.M)


def main(src: Path) -> int:
    files = {p.relative_to(src).as_posix(): p for p in src.rglob("*") if p.suffix in (".h", ".cpp")}
    problems = []
    graph = {}
    for name, path in sorted(files.items()):
        folder = folder_of(name)
        here = name.rsplit("/", 1)[0] if "/" in name else None
        edges = []
        for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
            # "x.h" next to the file, or "folder/x.h" from src/.
            resolved = f"{here}/{target}" if here and f"{here}/{target}" in files else target
            if resolved not in files:
                continue
            edges.append(resolved)
            to = folder_of(resolved)
            if folder is None or to is None or to == folder:
                continue
            if folder not in RANK or to not in RANK:
                problems.append(f"{name}: folder without a layer ({folder} -> {to})")
            elif RANK[to] >= RANK[folder]:
                problems.append(f"{name} includes {resolved}: {folder} may not include {to}")
        unit = name.rsplit(".", 1)[0]
        graph.setdefault(unit, [])
        graph[unit] += [e.rsplit(".", 1)[0] for e in edges if e.rsplit(".", 1)[0] != unit]

    # Loops: depth-first search with colours.
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in graph.get(node, []):
            if state.get(nxt) == 1:
                loop = stack[stack.index(nxt):] + [nxt]
                problems.append("include loop: " + " -> ".join(loop))
            elif nxt not in state:
                visit(nxt)
        stack.pop()
        state[node] = 2

    for node in sorted(graph):
        if node not in state:
            visit(node)

    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "src"))
