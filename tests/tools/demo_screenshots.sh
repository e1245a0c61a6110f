#!/usr/bin/env bash
# Ten screenshots of the demo installation as a newcomer sees it, on a
# private X server (Xvfb, 1280x800) with a window manager (openbox): the
# desktop, a chart with an indicator and an oscillator, the portfolio, a
# transaction dialog, a report, the market view, screening, alerts, backup
# and help. The program is driven by real keys and clicks (xdotool).
#
#   tests/tools/demo_screenshots.sh [<output folder>] [<build folder>]
#
# Needs a build with the staged installation and the demo data (scripts/build)
# and the X tools of scripts/setup. The demo is copied afresh into a
# temporary folder, so every run starts as a first start.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$(mkdir -p "${1:-screenshots}" && cd "${1:-screenshots}" && pwd)"
build="$(cd "${2:-$root/build}" && pwd)"
for tool in Xvfb openbox xdotool xwd xwdtopnm pnmtopng; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/setup" >&2; exit 2; }
done
[ -x "$build/stage/vd" ] && [ -d "$build/demo_data/Data" ] || { echo "no staged demo in $build: run scripts/build" >&2; exit 2; }

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # The server takes a TERM that comes just before it sleeps only at its next
  # event: a client's connection is one. openbox ends with the server.
  [ -z "${DISPLAY:-}" ] || xdotool getmouselocation >/dev/null 2>&1 || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cp -a "$build/stage" "$work/demo"
cp -a "$build/demo_data/Data/." "$work/demo/Data/"

# The server tells its display number once it takes clients. Servers of
# the tests start one at a time under this lock (two looking for a free
# display together could take the same one): so does this one.
mkfifo "$work/display"
touch /tmp/vd-x-server-start.lock 2>/dev/null
exec 9</tmp/vd-x-server-start.lock
flock 9
Xvfb -displayfd 3 -noreset -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 9>&- >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 20 number <"$work/display" || { echo "the X server did not start" >&2; exit 1; }
exec 9>&-
export DISPLAY=":$number"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.1; done

# Its own runtime folder: the running-instance marker of another session
# must not make this one end at once.
mkdir -m 700 "$work/runtime"
(cd "$work/demo" && XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb \
  VENDREL_REGISTRY="$work/demo/registry.reg" exec ./vd >"$work/vd.log" 2>&1) &
pids+=($!)

shot() { # <name>: the whole screen as <out>/<name>.png
  sleep 2
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$out/$1.png"
  echo "$out/$1.png"
}
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-1.5}"; }
type_text() { xdotool type --delay 80 "$1"; sleep 0.5; }
drag() { # from x y to x y, in steps as a hand moves
  xdotool mousemove "$1" "$2" mousedown 1; sleep 0.3
  xdotool mousemove $(($1 + 10)) $(($2 + 6)); sleep 0.2
  xdotool mousemove $((($1 + $3) / 2)) $((($2 + $4) / 2)); sleep 0.2
  xdotool mousemove "$3" "$4"; sleep 0.3
  xdotool mouseup 1; sleep 2
}

# The first window: the main window and the tip of the day above it.
for _ in $(seq 240); do
  [ "$(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | tr -cd ',' | wc -c)" -ge 1 ] && break
  sleep 0.5
done
sleep 5

# Places on the 1280x800 screen: the view buttons and strips of the top
# toolbar, the symbol box and its menus, the rows of a pop-up menu (20 pixels
# apart from y 38), and the controls of the dialogs as they open.
# The sample module's first-start notice comes up beside the tip of the day;
# its close box first (the window manager draws it), then the desktop with
# the tip, then the tip's Close.
click 760 374 2
shot 01-desktop
click 995 739                          # the tip's Close
click 1071 13; type_text ZQA           # the symbol box
click 1159 13; click 1188 39 3         # quick action > View Price Chart
click 672 448 4                        # replace the chart: Yes
click 397 13 3                         # design mode
click 582 13; click 622 118 3          # layout > Oscillator Chart
click 60 76; type_text ZQA             # the palette's symbol
drag 50 249 600 250                    # Price into the price pane
drag 45 159 600 250; xdotool key Return; sleep 2   # MA, 21 days
drag 45 563 187 533; xdotool key Return; sleep 2   # RSI into the first oscillator slot
click 397 13 4                         # display mode
shot 02-chart-indicator-oscillator
click 97 13 4                          # portfolio view
shot 03-portfolio
click 576 13; click 600 38 3           # transactions > Buy
type_text ZQB; click 581 351; xdotool key ctrl+a; type_text 1000
shot 04-transaction-dialog-buy
click 785 563 2                        # Exit
click 35 13 4; click 844 372 3         # desktop > Portfolio Performance
click 748 434 6                        # report settings: OK
shot 05-report-portfolio-performance
click 221 13 4; click 483 13; click 520 78 3   # market > watch lists > View All
click 672 448 5                        # no filter
shot 06-market-view
click 414 13 3                         # filter designer
click 445 289; click 404 589           # indicator: Price
click 541 289; xdotool key Down Return; sleep 1
click 614 289; type_text 5; click 703 289
shot 07-screening-filter-designer
click 857 556 3                        # Apply
click 1159 13; click 1186 99 4         # quick action > View/Edit Alerts
click 648 439 3                        # Edit
click 498 274; type_text Price; xdotool key Return; sleep 0.7
click 616 274; xdotool key Down Return; sleep 0.7
click 724 274; type_text 3.50; click 835 274 2
shot 08-alerts
click 826 584 2                        # Exit
click 35 13 4; click 826 253 4         # desktop > Backup Wizard
click 511 319 0.5; click 511 343 0.5   # portfolios, watch lists
click 200 600 2                        # a click on the main window: the wizard stays above
shot 09-backup-wizard
click 750 522 2                        # OK
click 345 13 6                         # help desk
shot 10-help-desk
