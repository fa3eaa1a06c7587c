#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command in a private session like a user's desktop: its own D-Bus
# session bus (dbus-run-session), a headless PulseAudio whose default output
# is a null sink, and with --x an Xvfb display. Afterwards it stops only what
# it started, by PID, and exits with the command's status.
#
#   tests/e2e/session.sh [--x] [--] command [arguments...]
#
# The command sees DBUS_SESSION_BUS_ADDRESS, a private XDG_RUNTIME_DIR (0700),
# HV_NULL_SINK (record what is played from "$HV_NULL_SINK.monitor"),
# HV_PULSE_PID, and DISPLAY with --x. To stop and restart the sound server,
# source tests/e2e/pulse.sh and use hv_pulse_stop / hv_pulse_start.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${HV_SESSION_BUS:-}" ]; then
  export HV_SESSION_BUS=1
  exec dbus-run-session -- bash "$0" "$@"
fi
unset HV_SESSION_BUS

with_x=0
if [ "${1:-}" = --x ]; then with_x=1; shift; fi
if [ "${1:-}" = -- ]; then shift; fi
if [ $# -eq 0 ]; then
  echo "usage: session.sh [--x] [--] command [arguments...]" >&2
  exit 2
fi

# shellcheck source=pulse.sh
source "$here/pulse.sh"

XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/hv-session.XXXXXX")
chmod 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR
xvfb_pid=

cleanup() {
  hv_pulse_stop
  if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
    kill "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT

hv_pulse_start

if [ "$with_x" = 1 ]; then
  # Xvfb picks a free display number itself and writes it to a pipe once it
  # listens, so two sessions started together never share a display. It
  # never resets when its last client leaves, as a desktop's server in use
  # never does: the accessibility bus's launcher leaving would otherwise
  # reset it under the app that is connecting just then.
  exec {display_fd}<> <(:)
  Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$XDG_RUNTIME_DIR/xvfb.log" 2>&1 &
  xvfb_pid=$!
  display=
  read -r -t 10 -u "$display_fd" display || true
  exec {display_fd}>&-
  if [ -z "$display" ]; then
    echo "session.sh: Xvfb did not start" >&2
    cat "$XDG_RUNTIME_DIR/xvfb.log" >&2
    exit 1
  fi
  export DISPLAY=":$display"
fi

status=0
"$@" || status=$?
exit "$status"
