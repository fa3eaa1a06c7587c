# SPDX-License-Identifier: GPL-3.0-or-later
# Shell functions for scripts that look at and click the app's real X window
# (inside `session.sh --x`). Source this file; the caller sets `out` (where
# screenshots go), and find_window sets `window`, `win_x` and `win_y`.
#   find_window               finds the visible window named Hushvale
#   screenshot NAME [REGION]  the window, or a region of it (WxH+X+Y relative
#                             to the window), saved as NAME.png in $out
#   pixels_differing A B      how many pixels two screenshots differ in, small
#                             colour noise forgiven
#   drawn NAME REGION COLOURS whether the region has more colours than that
#                             (a picture has many, an empty window a few)
#   differs BEFORE NAME REGION  whether the region now clearly differs
#   settled NAME REGION       whether the region looks the same twice in a row
#                             (nothing still animating in)
#   click X Y                 a real mouse click at window coordinates

window=
win_x=0 win_y=0
window_w=390
window_h=844

find_window() {
  window=$(xdotool search --onlyvisible --name '^Hushvale$' 2>/dev/null | head -n 1)
  [ -n "$window" ] || return 1
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$window")"
  win_x=$X win_y=$Y
  if [ "$WIDTH" != "$window_w" ] || [ "$HEIGHT" != "$window_h" ]; then
    echo "the window is ${WIDTH}x${HEIGHT}, not the phone size ${window_w}x${window_h} the clicks assume" >&2
    return 1
  fi
}
screenshot() {
  local name=$1 region=${2:-${window_w}x${window_h}+0+0}
  local size=${region%%+*} offset=${region#*+}
  local rx=${offset%%+*} ry=${offset#*+}
  import -window root -crop "${size}+$((win_x + rx))+$((win_y + ry))" +repage "$out/$name.png"
}
pixels_differing() {
  compare -metric AE -fuzz 10% "$out/$1.png" "$out/$2.png" null: 2>&1 || true
}
drawn() {
  screenshot "$1" "$2"
  [ "$(identify -format %k "$out/$1.png")" -gt "$3" ]
}
differs() {
  screenshot "$2" "$3"
  [ "$(pixels_differing "$1" "$2")" -gt 100 ]
}
settled() {
  screenshot "$1.a" "$2"
  sleep 0.2
  screenshot "$1.b" "$2"
  [ "$(pixels_differing "$1.a" "$1.b")" = 0 ] && mv "$out/$1.b.png" "$out/$1.png" && rm -f "$out/$1.a.png"
}
click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
}
