#!/usr/bin/env bash
# Expanding a whole set against copying its bytes, side by side in one run:
# `zuvset extract` of a set of N segments of 1,440,000 bytes holding stored
# members, and `cp` of the same segment files; best of R runs each, and
# their ratio. Beside them the floor the format sets: every archive is
# copied whole into a temporary file and expanded from there, so its bytes
# are written twice (done here with cat). Then the peak memory of extracting sets of N and 4 N
# segments (it must not grow with the set), and the output speed of
# extracting LH5 members.
#   bench/media_extract.sh [BUILD_DIR] [SEGMENTS] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/native}
segments=${2:-20}
runs=${3:-5}
zuvset=$build/bin/zuvset
[ -x "$zuvset" ] || { echo "no zuvset in $build/bin" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work/tmp
mkdir -p "$TMPDIR"

now() { date +%s%N; }
best() {  # best RUNS COMMAND... : the shortest of RUNS runs, in ms; each run starts from a clean output
    local runs=$1 best_ns= start elapsed
    shift
    for _ in $(seq "$runs"); do
        rm -rf "$work/out"
        start=$(now)
        "$@" >/dev/null
        elapsed=$(($(now) - start))
        if [ -z "$best_ns" ] || [ "$elapsed" -lt "$best_ns" ]; then best_ns=$elapsed; fi
    done
    echo $((best_ns / 1000000))
}

# Members of 3 MB of incompressible bytes, enough for the segments wanted.
make_sources() {  # make_sources DIR SEGMENTS
    mkdir -p "$1"
    local total=$(($2 * 1440000 - 4096)) i=0
    while [ "$total" -gt 0 ]; do
        local size=$((total < 3000000 ? total : 3000000))
        head -c "$size" /dev/urandom >"$1/member$i.bin"
        total=$((total - size))
        i=$((i + 1))
    done
}

make_sources "$work/src" "$segments"
"$zuvset" build -o "$work/set" --method none "$work/src"/*.bin >/dev/null
bytes=$(cat "$work/set"/disk.* | wc -c)
count=$(ls "$work/set" | wc -l)
echo "set: $count segments, $bytes bytes, stored members"

copy_ms=$(best "$runs" cp -r "$work/set" "$work/out")
extract_ms=$(best "$runs" "$zuvset" extract "$work/set" -o "$work/out")
twice_ms=$(best "$runs" sh -c 'mkdir "$1" && cat "$2"/disk.* >"$1.tmp" && cat "$1.tmp" >"$1/all" && rm "$1.tmp"' \
    sh "$work/out" "$work/set")
echo "cp of the segment files:  ${copy_ms} ms"
echo "copied twice (cat):       ${twice_ms} ms"
echo "zuvset extract:           ${extract_ms} ms"
awk -v e="$extract_ms" -v c="$copy_ms" 'BEGIN { printf "ratio extract / cp:       %.2f\n", e / (c > 0 ? c : 1) }'

if [ -x /usr/bin/time ]; then
    rss() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
    make_sources "$work/src4" $((segments * 4))
    "$zuvset" build -o "$work/set4" --method none "$work/src4"/*.bin >/dev/null
    rm -rf "$work/out"
    small=$(rss "$zuvset" extract "$work/set" -o "$work/out")
    rm -rf "$work/out"
    large=$(rss "$zuvset" extract "$work/set4" -o "$work/out")
    echo "peak memory: ${small} KB for $segments segments, ${large} KB for $((segments * 4)) segments"
    rm -rf "$work/src4" "$work/set4"
fi

# LH5: a text corpus (this tree's sources, repeated) coded by zuvset itself.
mkdir -p "$work/text"
for i in $(seq 40); do cat "$root"/src/*/*.cpp "$root"/src/*/*.h >"$work/text/part$i.txt"; done
if "$zuvset" build -o "$work/lh5" --method lh5 "$work/text"/*.txt >/dev/null 2>"$work/lh5.err"; then
    out_bytes=$(cat "$work/text"/*.txt | wc -c)
    lh5_ms=$(best "$runs" "$zuvset" extract "$work/lh5" -o "$work/out")
    awk -v b="$out_bytes" -v ms="$lh5_ms" \
        'BEGIN { printf "LH5 extract: %d bytes out in %d ms, %.1f MB/s of output\n", b, ms, b / 1e6 / (ms > 0 ? ms : 1) * 1000 }'
else
    echo "LH5 extract: not measured ($(cat "$work/lh5.err"))"
fi
