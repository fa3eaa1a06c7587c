#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a user meets it: installed with apt, the installed
# files in place and valid, the installed app driven through one road (the
# name entry, a suggestion played, playerctl reading it, pause) in a private
# session, then purged with nothing of it left outside the user's folders.
#
#   bash tests/package/installed_road.sh build/package/hushvale_<version>_<arch>.deb
#
# Needs root (apt-get); run by scripts/test.sh after scripts/package.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
deb=$(realpath "$1")
out="$root/build/package/road"
rm -rf "$out"
mkdir -p "$out"

fail() { echo "installed road: $*" >&2; exit 1; }
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

if dpkg-query -W -f='${Status}' hushvale 2>/dev/null | grep -q "install ok installed"; then
  fail "hushvale is installed already; remove it first so the road sees only this package"
fi

echo "1. apt installs the package and what it depends on"
$SUDO apt-get install -y -qq "$deb" </dev/null >"$out/apt-install.log" 2>&1 || { cat "$out/apt-install.log" >&2; fail "apt-get install failed"; }
dpkg-query -L hushvale | sort >"$out/files.txt"

echo "2. the installed files are where the desktop looks for them, and valid"
for path in /usr/bin/hushvale /usr/libexec/hushvale/hushvale-notifier \
            /usr/share/applications/org.hushvale.Hushvale.desktop \
            /usr/share/metainfo/org.hushvale.hushvale.metainfo.xml \
            /usr/share/icons/hicolor/scalable/apps/org.hushvale.Hushvale.svg \
            /usr/share/icons/hicolor/symbolic/apps/org.hushvale.Hushvale-symbolic.svg \
            /usr/share/dbus-1/services/org.hushvale.Hushvale.service \
            /usr/share/man/man1/hushvale.1.gz \
            "/usr/share/hushvale/sounds/Rain.mp3" "/usr/share/hushvale/sounds/Rain.json" \
            "/usr/share/hushvale/sounds/Thunderstorm and light rain.mp3" \
            /usr/share/doc/hushvale/copyright; do
  [ -e "$path" ] || fail "$path is not installed"
done
desktop-file-validate /usr/share/applications/org.hushvale.Hushvale.desktop || fail "the launcher entry is not valid"
appstreamcli validate --pedantic --no-net /usr/share/metainfo/org.hushvale.hushvale.metainfo.xml \
  || fail "the AppStream entry is not valid"
grep -qx "Exec=/usr/bin/hushvale" /usr/share/dbus-1/services/org.hushvale.Hushvale.service \
  || fail "the D-Bus service does not start the installed app"
# No path of the machine that built it is left in the programs.
for program in /usr/bin/hushvale /usr/libexec/hushvale/hushvale-notifier; do
  if grep -q "$root" "$program"; then fail "$program names the build folder $root"; fi
done
man -l /usr/share/man/man1/hushvale.1.gz >/dev/null 2>&1 || fail "the manual page does not format"
# The sounds are files of their own, not a second copy inside the program:
# fifteen scenes, and every file each names beside it.
scenes=$(find /usr/share/hushvale/sounds -name '*.json' | wc -l)
[ "$scenes" -eq 15 ] || fail "$scenes scenes in /usr/share/hushvale/sounds, not 15"
missing=$(/usr/bin/python3 -c '
import glob, json, os, sys
for path in glob.glob("/usr/share/hushvale/sounds/*.json"):
    scene = json.load(open(path))
    files = [bed["file"] for bed in scene["beds"]]
    files += [v for event in scene.get("events", []) for v in event["variants"]]
    for name in files:
        if not os.path.isfile(os.path.join(os.path.dirname(path), name)):
            print(path, "names", name)
')
[ -z "$missing" ] || fail "scene files missing: $missing"
program_bytes=$(stat -c %s /usr/bin/hushvale)
sound_bytes=$(du -sb /usr/share/hushvale/sounds | cut -f1)
[ "$program_bytes" -lt "$sound_bytes" ] || fail "the program ($program_bytes bytes) is larger than its sounds ($sound_bytes): are they compiled in as well?"

echo "3. the installed app: name entry, a suggestion played, playerctl reads it, paused"
bash "$root/tests/e2e/session.sh" --x -- \
  /usr/bin/python3 "$root/tests/e2e/accessibility_e2e.py" /usr/bin/hushvale \
  /usr/libexec/at-spi-bus-launcher "$out/app" \
  || fail "the road through the installed app failed (its log is in $out/app)"

echo "4. apt purges the package and nothing of it is left"
$SUDO apt-get purge -y -qq hushvale </dev/null >"$out/apt-purge.log" 2>&1 || { cat "$out/apt-purge.log" >&2; fail "apt-get purge failed"; }
if dpkg-query -W -f='${Status}' hushvale 2>/dev/null | grep -q "installed"; then fail "still installed after the purge"; fi
left=()
while IFS= read -r path; do
  # Folders the system shares with other packages stay; the package's own go.
  if [ -d "$path" ] && [ ! -L "$path" ]; then
    case "$path" in */hushvale) [ -e "$path" ] && left+=("$path") ;; esac
  elif [ -e "$path" ] || [ -L "$path" ]; then
    left+=("$path")
  fi
done <"$out/files.txt"
[ ${#left[@]} -eq 0 ] || fail "left behind after the purge: ${left[*]}"
echo "installed road: passed"
