#!/usr/bin/env bash
# `zuvset build` of one large member, ours beside an earlier zuvset, in one
# run: peak memory (maximum resident set, from /usr/bin/time) and wall time
# for inputs of 20 MB and 200 MB, text coded with each method and random
# bytes with LH5 (coded, found larger than the member, and stored), and the
# bytes of the sets they make.
#   bench/build_memory.sh [BUILD_DIR] [BEFORE] [SIZES_MB]
# BEFORE is the earlier zuvset to compare with: an executable, or a git
# revision whose zuvset is built for the purpose (for example the commit
# before members were streamed); without it only ours is measured.
# SIZES_MB defaults to "20 200".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/native}
before=${2:-}
sizes=${3:-20 200}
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

measure() {  # measure ZUVSET METHOD FILE -> "peak_kb seconds set_bytes"
    rm -rf "$work/set"
    local line
    line=$(/usr/bin/time -f '%M %e' "$1" build -o "$work/set" --method "$2" "$3" 2>&1 >/dev/null | tail -1)
    echo "$line $(cat "$work/set"/disk.* | wc -c)"
}

printf '%-12s %-6s %12s %9s %12s | %12s %9s %12s\n' input method "peak KB" seconds "set bytes" "peak KB" seconds "set bytes"
printf '%-12s %-6s %36s | %36s\n' "" "" "before" "ours"
for mb in $sizes; do
    make_text "$work/text.bin" "$mb"
    head -c $((mb * 1000000)) /dev/urandom >"$work/random.bin"
    for run in "text none" "text rle" "text lzh" "text lh5" "random lh5"; do
        set -- $run
        ours=$(measure "$zuvset" "$2" "$work/$1.bin")
        if [ -n "$before" ]; then theirs=$(measure "$before" "$2" "$work/$1.bin"); else theirs="- - -"; fi
        printf '%-12s %-6s %12s %9s %12s | %12s %9s %12s\n' "$1 ${mb} MB" "$2" $theirs $ours
    done
    rm -f "$work/text.bin" "$work/random.bin"
done
