# SPDX-License-Identifier: GPL-3.0-or-later
# Shell functions the end-to-end scripts share. Source this file.
#   fail MESSAGE...          prints FAIL: MESSAGE, then whatever the script's
#                            own show_logs function prints, and exits 1
#   wait_for SECONDS CMD...  runs CMD every 0.1 s until it succeeds (status 0)
#                            or SECONDS have passed (status 1); while app_pid
#                            names a process, its exit fails the test at once

fail() {
  echo "FAIL: $*" >&2
  if declare -F show_logs >/dev/null; then show_logs >&2 || true; fi
  exit 1
}

wait_for() {
  local tries=$(($1 * 10)); shift
  for _ in $(seq "$tries"); do
    if "$@"; then return 0; fi
    if [ -n "${app_pid:-}" ] && ! kill -0 "$app_pid" 2>/dev/null; then
      local code=0
      wait "$app_pid" 2>/dev/null || code=$?
      app_pid=
      fail "the app exited (status $code) while waiting for: $*"
    fi
    sleep 0.1
  done
  return 1
}
