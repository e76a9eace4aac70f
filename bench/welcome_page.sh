#!/usr/bin/env bash
# Time from launch until the home window's browser has drawn the welcome page: a watcher
# polls one pixel of the browser area (the page's dark background, which nothing else on
# the screen shows). Each program is started 5 times, interleaved, after one warm-up run
# each; prints every run and the medians. Needs a build with -DSHILIU_BENCH=ON:
#   cmake --build build --target shiliu shiliu_browser welcome_page_watch_gui
#   bench/welcome_page.sh [build-dir] [another shiliu to compare ...]
# Without a display it re-runs itself under xvfb-run.
set -euo pipefail
build=${1:-build}
shift || true
programs=("$build/src/shiliu" "$@")
watcher=$build/bench/welcome_page_watch_gui
runs=5
screen_w=1920 screen_h=1080

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 ${screen_w}x${screen_h}x24 -noreset" "$0" "$build" "$@"
fi
for binary in "${programs[@]}" "$watcher"; do
  [ -x "$binary" ] || { echo "welcome_page: $binary is not built" >&2; exit 1; }
done

# The home window (1229x658) opens centred; (400, 450) inside it lies in the browser area,
# away from the welcome text and from the pointer at the screen's centre.
x=$(( (screen_w - 1229) / 2 + 400 )) y=$(( (screen_h - 658) / 2 + 450 ))
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

time_to_welcome() {
  local program=$1 start seen pid watch
  exec {watch}< <("$watcher" "$x" "$y" 18 18 18 20000 2>/dev/null)
  read -r -u "$watch" _  # ready
  start=$(date +%s%N)
  HOME=$home "$program" >/dev/null 2>&1 &
  pid=$!
  if ! read -r -u "$watch" seen; then
    kill "$pid"; wait "$pid" 2>/dev/null || true
    echo "welcome_page: $program drew no welcome page" >&2; exit 1
  fi
  exec {watch}<&-
  kill "$pid"; wait "$pid" 2>/dev/null || true
  sleep 0.3  # the window must be gone before the next run watches the same pixel
  echo $(( (seen - start) / 1000000 ))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for program in "${programs[@]}"; do time_to_welcome "$program" >/dev/null; done
declare -A times
for _ in $(seq $runs); do
  for program in "${programs[@]}"; do times[$program]+="$(time_to_welcome "$program") "; done
done
for program in "${programs[@]}"; do
  echo "$program (ms): ${times[$program]} median $(echo "${times[$program]}" | tr ' ' '\n' | grep . | median)"
done
