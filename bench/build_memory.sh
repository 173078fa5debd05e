#!/usr/bin/env bash
# `zuvset build` of one large member, ours beside an earlier zuvset, in one
# run: peak memory (maximum resident set) and time (processor seconds, user
# and system, which a busy machine disturbs less than wall time, and wall
# seconds), from /usr/bin/time, for inputs of 20 MB and 200 MB: text coded
# with each method and random bytes with LH5 (coded, found larger than the
# member, and stored); and the bytes of the sets they make. The two run in
# turn, RUNS times; the highest peak and the best times of each are shown.
#   bench/build_memory.sh [BUILD_DIR] [BEFORE] [SIZES_MB] [RUNS]
# BEFORE is the earlier zuvset to compare with: an executable, or a git
# revision whose zuvset is built for the purpose (for example the commit
# before members were streamed); without it only ours is measured.
# SIZES_MB defaults to "20 200", RUNS to 3.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/native}
before=${2:-}
sizes=${3:-20 200}
runs=${4:-3}
zuvset=$build/bin/zuvset
[ -x "$zuvset" ] || { echo "no zuvset in $build/bin" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (package time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work/tmp
mkdir -p "$TMPDIR"

if [ -n "$before" ] && [ ! -x "$before" ]; then
    echo "building zuvset of $before ..." >&2
    mkdir -p "$work/before-src"
    git -C "$root" archive "$before" | tar -x -C "$work/before-src"
    cmake -S "$work/before-src" -B "$work/before-build" -DZUV_TESTS=OFF >"$work/before.log" 2>&1 &&
        cmake --build "$work/before-build" --target zuvset -j "$(nproc)" >>"$work/before.log" 2>&1 ||
        { tail -20 "$work/before.log" >&2; exit 1; }
    before=$work/before-build/bin/zuvset
fi

# Text: this tree's sources over and over; random: as good as incompressible.
make_text() {  # make_text FILE MB
    local bytes=$(($2 * 1000000))
    cat "$root"/src/*/*.cpp "$root"/src/*/*.h >"$work/corpus"
    local copies=$((bytes / $(stat -c %s "$work/corpus") + 1))
    # head stops the loop early: its broken pipe is no failure.
    (set +o pipefail; for _ in $(seq "$copies"); do cat "$work/corpus"; done | head -c "$bytes" >"$1")
}

once() {  # once ZUVSET METHOD FILE -> "peak_kb cpu_seconds wall_seconds set_bytes"
    rm -rf "$work/set"
    local peak user system wall
    read -r peak user system wall < <(/usr/bin/time -f '%M %U %S %e' "$1" build -o "$work/set" --method "$2" "$3" 2>&1 >/dev/null | tail -1)
    echo "$peak $(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }') $wall $(cat "$work/set"/disk.* | wc -c)"
}

# The highest peak and the best time of RUNS runs of each, taken in turn so
# that both meet the same load of the machine.
measure() {  # measure METHOD FILE -> their "peak cpu wall bytes", then ours
    local peak cpu wall bytes
    local -a ours=(- - - -) theirs=(- - - -)
    for _ in $(seq "$runs"); do
        read -r peak cpu wall bytes < <(once "$zuvset" "$1" "$2")
        ours=("$(max "${ours[0]}" "$peak")" "$(min "${ours[1]}" "$cpu")" "$(min "${ours[2]}" "$wall")" "$bytes")
        if [ -n "$before" ]; then
            read -r peak cpu wall bytes < <(once "$before" "$1" "$2")
            theirs=("$(max "${theirs[0]}" "$peak")" "$(min "${theirs[1]}" "$cpu")" "$(min "${theirs[2]}" "$wall")" "$bytes")
        fi
    done
    echo "${theirs[*]} ${ours[*]}"
}
# Of two figures, "-" standing for none yet.
max() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "-" || b > a ? b : a) }'; }
min() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "-" || b < a ? b : a) }'; }

row='%-13s %-6s %9s %6s %6s %11s | %9s %6s %6s %11s\n'
printf "$row" input method "peak KB" "cpu s" "wall s" "set bytes" "peak KB" "cpu s" "wall s" "set bytes"
printf '%-20s %36s | %35s\n' "" "before" "ours"
for mb in $sizes; do
    make_text "$work/text.bin" "$mb"
    head -c $((mb * 1000000)) /dev/urandom >"$work/random.bin"
    for run in "text none" "text rle" "text lzh" "text lh5" "random lh5"; do
        set -- $run
        printf "$row" "$1 ${mb} MB" "$2" $(measure "$2" "$work/$1.bin")
    done
    rm -f "$work/text.bin" "$work/random.bin"
done
