#!/usr/bin/env bash
# Merge benchmark, run by hand (not a test): a 10-minute 1080p pair of a video-only and
# an audio-only fragmented MP4 (H.264 about 3 Mbit/s, AAC 128 kbit/s) is merged into one
# MP4 by MergeStreams (bench/merge_driver.cpp) and by `ffmpeg -c copy`, alternately, 5
# pairs in one run. Reports each time (whole process, start-up included for both), the
# ratio ours/ffmpeg per pair and the median ratio.
# The pair is made from a 10-second encoded piece repeated without re-encoding, so making
# it takes seconds, not minutes. Usage: bench/merge_bench.sh [build-dir]   (default:
# build-bench; the driver is configured with -DSHILIU_BENCH=ON and built there when
# missing)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
driver=$build/bench/merge_driver
if [ ! -x "$driver" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DSHILIU_BENCH=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target merge_driver -j2
fi

work=$(mktemp -d /tmp/shiliu-mergebench.XXXXXX)
trap 'rm -rf "$work"' EXIT
ff() { ffmpeg -hide_banner -loglevel error -nostdin -y "$@"; }
fragmented=(-movflags frag_keyframe+empty_moov+default_base_moof -f mp4)

echo "making the 10-minute 1080p pair..."
ff -f lavfi -i testsrc2=size=1920x1080:rate=30:duration=10 -c:v libx264 -preset ultrafast \
  -b:v 3M -g 60 -pix_fmt yuv420p "$work/piece_v.mp4"
ff -f lavfi -i sine=frequency=440:sample_rate=48000:duration=10 -c:a aac -b:a 128k \
  "$work/piece_a.mp4"
ff -stream_loop 59 -i "$work/piece_v.mp4" -c copy "${fragmented[@]}" "$work/video.m4s"
ff -stream_loop 59 -i "$work/piece_a.mp4" -c copy "${fragmented[@]}" "$work/audio.m4s"
ls -l "$work/video.m4s" "$work/audio.m4s" | awk '{printf "  %s %.1f MB\n", $9, $5 / 1e6}'
duration=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$work/video.m4s")
echo "  video duration ${duration}s"

seconds() { date +%s.%N; }
calc() { awk "BEGIN { printf \"%.3f\", $1 }"; }
ratios=()
for run in 1 2 3 4 5; do
  rm -f "$work/ours.mp4" "$work/theirs.mp4"
  start=$(seconds)
  "$driver" "$work/video.m4s" "$work/audio.m4s" "$work/ours.mp4" >/dev/null
  ours=$(calc "$(seconds) - $start")
  start=$(seconds)
  ff -i "$work/video.m4s" -i "$work/audio.m4s" -map 0:v -map 1:a -c copy "$work/theirs.mp4"
  theirs=$(calc "$(seconds) - $start")
  ratio=$(calc "$ours / $theirs")
  ratios+=("$ratio")
  printf "run %d: ours %.3f s, ffmpeg -c copy %.3f s, ratio %.2f\n" "$run" "$ours" "$theirs" "$ratio"
done
median=$(printf "%s\n" "${ratios[@]}" | sort -n | sed -n 3p)
echo "median ratio ours/ffmpeg: $median"
ffprobe -v error -show_entries format=duration:stream=codec_type -of csv=p=0 "$work/ours.mp4" |
  tr '\n' ' ' | sed 's/^/merged file: /'
echo
