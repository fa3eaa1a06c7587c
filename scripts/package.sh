#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package into build/package/ and checks it with lintian.
#
#   bash scripts/package.sh
#
# dpkg-buildpackage writes next to the source folder, so it builds a copy of
# the tracked and new files in build/package/src and the package lands in
# build/package/. Lintian errors fail the script; its warnings are listed in
# build/package/lintian.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh

out=build/package
rm -rf "$out"
mkdir -p "$out/src"
# What git knows of, plus new files not ignored; a file deleted but not yet
# committed is skipped.
git ls-files -z --cached --others --exclude-standard \
  | tar --null --files-from=- --ignore-failed-read --warning=no-failed-read -cf - \
  | tar -xf - -C "$out/src"

(cd "$out/src" && DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -b -us -uc)
rm -rf "$out/src"

lintian --info --display-info --fail-on error --suppress-tags-from-file /dev/null "$out"/hushvale_*.changes \
  | tee "$out/lintian.txt"
echo "package: $(ls "$out"/hushvale_*.deb)"
