#!/usr/bin/env bash
# Network benchmark, run by hand (not a test):
#  1. throughput: a 1 GiB file downloaded from a local nginx as one download engine job
#     (bench/net_driver.cpp) and by the curl tool, 5 pairs in one run; reports each time,
#     the ratio ours/curl per pair and its median, and the driver's peak resident memory;
#  2. small requests: 50 WebRequest calls for a 20 KB body in a row, next to one curl
#     process fetching the same 50 URLs.
# nginx runs on 127.0.0.1 with its own configuration in a temporary folder and is stopped
# at the end. Usage: bench/download_bench.sh [build-dir]   (default: build-bench; the
# driver is configured with -DSHILIU_BENCH=ON and built there when missing)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
driver=$build/bench/net_driver
if [ ! -x "$driver" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DSHILIU_BENCH=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target net_driver -j2
fi

work=$(mktemp -d /tmp/shiliu-netbench.XXXXXX)
chmod 755 "$work"
nginx_pid=
cleanup() {
  if [ -n "$nginx_pid" ] && kill -0 "$nginx_pid" 2>/dev/null; then
    kill "$nginx_pid"
    while kill -0 "$nginx_pid" 2>/dev/null; do sleep 0.1; done
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# A free port: nothing answers a connection to it.
port=$((20000 + RANDOM % 40000))
while (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$((20000 + RANDOM % 40000)); done
mkdir -p "$work/www" "$work/tmp"
echo "creating the 1 GiB file..."
head -c 1G /dev/urandom >"$work/www/big.bin"
head -c 20000 /dev/urandom | base64 -w 100 | head -c 20000 >"$work/www/small.txt"
chmod -R a+rX "$work/www"

cat >"$work/nginx.conf" <<CONF
worker_processes 1;
daemon off;
pid $work/nginx.pid;
error_log $work/error.log;
events { worker_connections 256; }
http {
  access_log off;
  sendfile on;
  tcp_nopush on;
  keepalive_requests 10000;
  client_body_temp_path $work/tmp/body;
  proxy_temp_path $work/tmp/proxy;
  fastcgi_temp_path $work/tmp/fastcgi;
  uwsgi_temp_path $work/tmp/uwsgi;
  scgi_temp_path $work/tmp/scgi;
  types { application/octet-stream bin; text/plain txt; }
  server {
    listen 127.0.0.1:$port;
    root $work/www;
  }
}
CONF
nginx -c "$work/nginx.conf" -p "$work" &
nginx_pid=$!
for _ in $(seq 50); do
  curl -s -o /dev/null "http://127.0.0.1:$port/small.txt" && break
  sleep 0.1
done
base=http://127.0.0.1:$port

now() { date +%s.%N; }
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }

echo
echo "== 1 GiB download, 5 pairs =="
printf '%-6s %10s %10s %8s %12s\n' pair ours_s curl_s ratio ours_maxrss
ratios=()
rss_all=()
for pair in 1 2 3 4 5; do
  rm -f "$work/out.bin"
  t0=$(now)
  /usr/bin/time -v -o "$work/time.txt" "$driver" download "$base/big.bin" "$work/out.bin" >/dev/null
  t1=$(now)
  cmp -s "$work/out.bin" "$work/www/big.bin" || { echo "downloaded file differs"; exit 1; }
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
  rm -f "$work/out.bin"
  t2=$(now)
  curl -s -o "$work/out.bin" "$base/big.bin"
  t3=$(now)
  rm -f "$work/out.bin"
  ours=$(calc "$t1 - $t0")
  theirs=$(calc "$t3 - $t2")
  ratio=$(calc "$ours / $theirs")
  ratios+=("$ratio")
  rss_all+=("$rss")
  printf '%-6s %10.3f %10.3f %8.3f %9s KiB\n' "$pair" "$ours" "$theirs" "$ratio" "$rss"
done
median=$(printf '%s\n' "${ratios[@]}" | sort -g | sed -n 3p)
max_rss=$(printf '%s\n' "${rss_all[@]}" | sort -n | tail -1)
printf 'median ratio ours/curl: %.3f (target <= 1.10)\n' "$median"
printf 'peak resident memory of the driver: %s KiB = %.1f MiB (target < 40 MiB)\n' \
  "$max_rss" "$(calc "$max_rss / 1024")"

echo
echo "== 50 requests for a 20 KB body in a row =="
# Each side runs once with 1 URL and once with 50; (T50 - T1) / 49 is the time of one more
# request without process start, the same measure for both. Median of 5 rounds.
curl_urls() { for _ in $(seq "$1"); do printf -- '-o\n/dev/null\n%s\n' "$base/small.txt"; done; }
mapfile -t urls1 < <(curl_urls 1)
mapfile -t urls50 < <(curl_urls 50)
ours_rates=()
curl_rates=()
loop_rates=()
for round in 1 2 3 4 5; do
  t0=$(now); "$driver" requests "$base/small.txt" 1 >/dev/null; t1=$(now)
  ours_line=$("$driver" requests "$base/small.txt" 50); t2=$(now)
  curl -s "${urls1[@]}"; t3=$(now)
  curl -s "${urls50[@]}"; t4=$(now)
  ours_rates+=("$(calc "49 / (($t2 - $t1) - ($t1 - $t0))")")
  curl_rates+=("$(calc "49 / (($t4 - $t3) - ($t3 - $t2))")")
  loop_rates+=("$(echo "$ours_line" | sed -n 's/.*per_second=\([0-9.]*\).*/\1/p')")
done
median_of() { printf '%s\n' "$@" | sort -g | sed -n 3p; }
printf 'ours: %.0f req/s   curl: %.0f req/s   (median of 5; T50-T1 method)\n' \
  "$(median_of "${ours_rates[@]}")" "$(median_of "${curl_rates[@]}")"
printf 'ours measured inside the driver (50 calls only): %.0f req/s\n' \
  "$(median_of "${loop_rates[@]}")"
