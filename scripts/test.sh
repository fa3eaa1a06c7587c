#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up, builds Hushvale and runs every test through CTest; then
# builds the Debian package and drives the installed app (scripts/package.sh,
# tests/package/installed_road.sh). Arguments go to CTest, and a run with
# arguments (one test, one label) leaves the package out.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
(cd build && ctest --output-on-failure --timeout 600 "$@")
if [ $# -eq 0 ]; then
  bash scripts/package.sh
  bash tests/package/installed_road.sh build/package/hushvale_*.deb
fi
