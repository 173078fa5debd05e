#!/usr/bin/env bash
# Instructions per decoded byte of one decode of each corpus file, one of our
# decoders beside liblhasa's, on the same coded bytes, counted by callgrind
# (steady on a busy machine, unlike time). Counted: ExpandStream for ours
# (the expansion stream with its buffers and checksum, and the decoder);
# lha_decoder_new, _read and _free for liblhasa. The benchmarks are
# METHODDecode/ours/FILE and METHODDecode/liblhasa/FILE, with a counter
# expanded_bytes.
#   bench/decode_instructions.sh LH5|LZH [BUILD_DIR]    (native, configured -DZUV_BENCH=ON)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/deps.sh"
ensure_packages valgrind
method=${1:?usage: bench/decode_instructions.sh LH5|LZH [BUILD_DIR]}
build=${2:-$root/build/native}
cmake --build "$build" --target zuv_bench >/dev/null
bench=$build/bench/zuv_bench
log=$(mktemp)
trap 'rm -f "$log"' EXIT

count() {  # count DECODER FILE FUNCTIONS... : prints instructions per byte
    local decoder=$1 file=$2 toggles=() json
    shift 2
    for f in "$@"; do toggles+=("--toggle-collect=$f"); done
    json=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "${toggles[@]}" "$bench" \
        --benchmark_filter="^${method}Decode/$decoder/$file\$" --benchmark_min_time=0 --benchmark_format=json 2>"$log")
    local instructions bytes
    instructions=$(grep -o 'Collected : [0-9]*' "$log" | grep -o '[0-9]*$')
    bytes=$(grep -o '"expanded_bytes": [0-9.e+]*' <<<"$json" | head -1 | grep -o '[0-9.e+]*$')
    awk -v i="$instructions" -v b="$bytes" 'BEGIN { printf "%.2f", i / b }'
}

printf '%-8s %12s %12s %8s\n' file ours liblhasa ratio
for file in text source binary zeros random all; do
    ours=$(count ours "$file" 'zuv::archive::ExpandStream*')
    theirs=$(count liblhasa "$file" 'lha_decoder_new' 'lha_decoder_read' 'lha_decoder_free')
    printf '%-8s %12s %12s %8s\n' "$file" "$ours" "$theirs" "$(awk -v a="$theirs" -v b="$ours" 'BEGIN { printf "%.2f", a / b }')"
done
echo "(instructions per decoded byte; ratio = liblhasa / ours)"
