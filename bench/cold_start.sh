#!/usr/bin/env bash
# Cold start of the program to its home window on screen, against a minimal Qt Widgets
# program that shows one empty window of the same size. Each is started 5 times; the time
# is from launch until its window is mapped (polled with xdotool every 10 ms). Prints
# both medians and their ratio. Needs a build with -DSHILIU_BENCH=ON:
#   cmake -S . -B build -DSHILIU_BENCH=ON && cmake --build build --target shiliu cold_start_baseline_gui
#   bench/cold_start.sh [build-dir]
# Without a display it re-runs itself under xvfb-run.
set -euo pipefail
build=${1:-build}
program=$build/src/shiliu
baseline=$build/bench/cold_start_baseline_gui
runs=5

if [ -z "${DISPLAY:-}" ]; then
  # -noreset: the server must not restart between two runs, when no client is left.
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" "$0" "$@"
fi
for binary in "$program" "$baseline"; do
  [ -x "$binary" ] || { echo "cold_start: $binary is not built" >&2; exit 1; }
done

# Milliseconds from launch until a visible window with the given title exists.
time_to_window() {
  local title=$1; shift
  local start end pid
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1; do
    if ! kill -0 "$pid" 2>/dev/null; then echo "cold_start: $1 ended early" >&2; exit 1; fi
    sleep 0.01
  done
  end=$(date +%s%N)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo $(( (end - start) / 1000000 ))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# One warm-up run each fills the file cache, so every timed run starts the same way.
time_to_window "青蚨博主解析" "$program" >/dev/null
time_to_window "cold-start-baseline" "$baseline" >/dev/null

program_times=() baseline_times=()
for _ in $(seq $runs); do
  program_times+=("$(time_to_window "青蚨博主解析" "$program")")
  baseline_times+=("$(time_to_window "cold-start-baseline" "$baseline")")
done
program_median=$(printf '%s\n' "${program_times[@]}" | median)
baseline_median=$(printf '%s\n' "${baseline_times[@]}" | median)
echo "program  (ms): ${program_times[*]}  median $program_median"
echo "baseline (ms): ${baseline_times[*]}  median $baseline_median"
awk -v p="$program_median" -v b="$baseline_median" 'BEGIN { printf "ratio: %.2f\n", p / b }'
