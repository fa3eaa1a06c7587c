#!/usr/bin/env bash
# Builds the app and renders the screenshots in docs/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
build/tools/screenshots/hushvale-shots docs/screenshots
