#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the app and renders the screenshots in docs/screenshots/: the name
# entry, the tabs, the player screen playing and its sleep timer, Home with
# its history, the mix sheet and Home with a saved mix, Study & Foucs with its focus statistics (over a week of
# periods recorded for the picture) and its timer counting, the Sleep
# Assistant tab, Search with a query typed, Settings with its focus-timer
# section and its problem-report composer; then the same in German and in
# Arabic (files ending in -de and -ar).
# Under a display (here: a private Xvfb) the scene graph draws with OpenGL;
# without one with its software renderer, which shows the same.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
shots=(build/tools/screenshots/hushvale-shots docs/screenshots)
for language in "" de ar; do
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "${shots[@]}" $language
  else
    "${shots[@]}" $language
  fi
done
