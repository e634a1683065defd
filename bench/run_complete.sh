#!/usr/bin/env bash
# Whole-run benchmark: generates text pairs (100 KB, 1 MB and 5 MB per file
# by default; any size such as 25m), and runs the program on each pair from
# start to results screen, answers piped and the ads page served from
# 127.0.0.1. Prints the time of each progress line, the wall and processor
# time, the peak memory and the bytes written (wchar) of the run, the
# published bytes (htm_out and wrd_24), and the floor: the time cat takes to
# write the published bytes once into one file in the same folder, measured
# right after the run (best of three).
#
# The size `oneline` is a pair of one-line texts of about 18 and 20 MB (words
# without a single line end), the long-line case; `onelineN` makes them of
# N and N + 2 MB (`oneline40`), to see that memory stays where it is however
# long the line.
#
# Goals, each printed beside its figure (figure <= bound: "ok", else "OVER"):
#   the 25 MB pair within 5.5 times the 5 MB pair (same sitting);
#   the 25 MB pair within 5 times its floor, the 5 MB pair within 3.5 times;
#   bytes written (wchar) within 1.3 times the published bytes;
#   peak memory at most 64 MB, on every input.
#
# Each pair is run BENCH_RUNS times (default 3), each run in a fresh work
# folder; the fastest run is reported, as the floor is the fastest of three.
#
# usage: bench/run_complete.sh [SIZE ...]   (e.g. 1m 5m 25m oneline oneline40)
# TEXTPAIR_PROGRAM=path runs that program instead of building this tree's
# (to measure an earlier build beside this one).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(100k 1m 5m)
program=${TEXTPAIR_PROGRAM:-}
if [ -z "$program" ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --target textpair >/dev/null
  program=build/default/textpair_01_002.exe
fi

port_file=$(mktemp -u)
rc=$(mktemp)  # an empty wgetrc, so that no user setting gets in the way
trap 'kill "${server:-}" 2>/dev/null || true; rm -f "$port_file" "$rc"' EXIT
python3 scripts/ads_server.py samples/oglasi.htm "$port_file" &
server=$!
for _ in $(seq 100); do [ -s "$port_file" ] && break; sleep 0.1; done
[ -s "$port_file" ] || { echo "the ads server did not start" >&2; exit 1; }
proxy="http://127.0.0.1:$(cat "$port_file")/"

# Accept the terms, pass two screens, files 1 and 2, width 100, a search
# site, and a key for the results screen.
answers='111'$'1\n''2'$'\n''100'$'\n''www.example.org'$'\n''x'
declare -A wall_of
goal() {  # NAME FIGURE BOUND UNIT
  awk -v n="$1" -v f="$2" -v b="$3" -v u="$4" 'BEGIN {
    printf "goal %-34s %9.2f%s  bound %9.2f%s  %s\n", n, f, u, b, u, (f <= b) ? "ok" : "OVER" }'
}
make_oneline() {  # DIR MB: two one-line texts of about MB and MB + 2 megabytes
  python3 - "$1" "$2" <<'PY'
import os, random, sys
out, mb = sys.argv[1], int(sys.argv[2])
os.makedirs(out, exist_ok=True)
syl = ["ka", "te", "ri", "mo", "an", "en", "st", "or", "la", "ne", "th", "in", "er", "ou", "pro", "con"]
for name, size, seed in (("left.txt", mb * 1_000_000, 1), ("right.txt", (mb + 2) * 1_000_000, 2)):
    rng = random.Random(seed)
    vocab = ["".join(rng.choice(syl) for _ in range(rng.randint(1, 4))) for _ in range(20000)]
    parts, used = [], 0
    while used < size:
        w = vocab[int(rng.paretovariate(1.1)) % len(vocab)]
        parts.append(w)
        used += len(w) + 1
    with open(os.path.join(out, name), "w", newline="") as f:
        f.write(" ".join(parts))
PY
}
for size in "${sizes[@]}"; do
  texts=bench/out/texts_$size
  work="$root/bench/out/run_$size"
  if [ ! -f "$texts/left.txt" ]; then
    case $size in
      oneline) make_oneline "$texts" 18 ;;
      oneline*) make_oneline "$texts" "${size#oneline}" ;;
      *) python3 bench/gen_texts.py "$size" "$texts" >/dev/null ;;
    esac
  fi
  echo "=== $size per file"
  best=
  for run in $(seq "${BENCH_RUNS:-3}"); do
    rm -rf "$work"
    mkdir -p "$work/compare_in"
    cp "$program" "$work/www.example.org.exe"
    cp "$texts/left.txt" "$texts/right.txt" "$work/compare_in/"
    report=$(
      cd "$work"
      env -u no_proxy -u NO_PROXY http_proxy="$proxy" HTTP_PROXY="$proxy" WGETRC="$rc" SYSTEM_WGETRC="$rc" \
        python3 "$root/bench/time_run.py" "$answers" '^processed|^words in' "$work/www.example.org.exe"
    )
    wall=$(sed -n 's/^wall \([0-9.]*\) s.*/\1/p' <<<"$report")
    echo "run $run: wall $wall s"
    if [ -z "$best" ] || awk -v a="$wall" -v b="$best" 'BEGIN { exit !(a < b) }'; then
      best=$wall
      best_report=$report
    fi
  done
  echo "$best_report"
  wall=$best
  wall_of[$size]=$wall
  published=$(find "$work/htm_out" "$work/wrd_24" -type f -printf '%s\n' | awk '{s += $1} END {print s + 0}')
  written=$(sed -n 's/^written \([0-9.]*\) MB.*/\1/p' <<<"$best_report")
  peak=$(sed -n 's/.*peak memory \([0-9.]*\) MB.*/\1/p' <<<"$best_report")
  floor=
  for _ in 1 2 3; do
    start=$(date +%s.%N)
    cat "$work"/htm_out/* "$work"/wrd_24/* >"$work/floor.out"
    end=$(date +%s.%N)
    rm -f "$work/floor.out"
    floor=$(awk -v a="$start" -v b="$end" -v f="$floor" 'BEGIN {t = b - a; print (f == "" || t < f) ? t : f}')
  done
  awk -v p="$published" -v f="$floor" -v w="$wall" 'BEGIN {
    printf "published %.1f MB; floor (cat writes them once) %.2f s; run = %.1f x floor\n", p / 1e6, f, w / f }'
  x_floor=$(awk -v f="$floor" -v w="$wall" 'BEGIN { print w / f }')
  case $size in
    25m) goal "25m run / its floor" "$x_floor" 5 x ;;
    5m) goal "5m run / its floor" "$x_floor" 3.5 x ;;
  esac
  [ -n "$written" ] && goal "$size written / published" "$(awk -v a="$written" -v p="$published" 'BEGIN { print a * 1e6 / p }')" 1.3 x
  goal "$size peak memory" "$peak" 64 " MB"
done
if [ -n "${wall_of[1m]:-}" ] && [ -n "${wall_of[5m]:-}" ]; then
  awk -v a="${wall_of[1m]}" -v b="${wall_of[5m]}" 'BEGIN { printf "5m pair = %.1f x 1m pair\n", b / a }'
fi
if [ -n "${wall_of[5m]:-}" ] && [ -n "${wall_of[25m]:-}" ]; then
  goal "25m pair / 5m pair" "$(awk -v a="${wall_of[5m]}" -v b="${wall_of[25m]}" 'BEGIN { print b / a }')" 5.5 x
fi
