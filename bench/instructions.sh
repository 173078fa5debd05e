#!/usr/bin/env bash
# Instructions per expanded byte of one benchmark function, counted by
# callgrind over a single iteration of each matching case:
#   bench/instructions.sh ZUV_BENCH FILTER FUNCTION
# e.g. bench/instructions.sh build/bench/bench/zuv_bench 'BM_LZHDecode/' 'zuv::archive::ExpandStream*'
# FUNCTION is a callgrind --toggle-collect pattern: only instructions inside
# it (and what it calls) count. Each case must report a "bytes" counter.
set -euo pipefail
bench=${1:?usage: instructions.sh ZUV_BENCH FILTER FUNCTION}
filter=${2:?}
function=${3:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bench" --benchmark_filter="$filter" --benchmark_list_tests=true >"$work/cases"
total_ir=0 total_bytes=0
while read -r name; do
    valgrind --tool=callgrind --callgrind-out-file="$work/out" --collect-atstart=no \
        --toggle-collect="$function" "$bench" --benchmark_filter="^${name}\$" \
        --benchmark_min_time=0 --benchmark_format=json >"$work/json" 2>/dev/null </dev/null
    ir=$(callgrind_annotate "$work/out" 2>/dev/null | awk '/PROGRAM TOTALS/ && !n { gsub(",", "", $1); print $1; n = 1 }')
    bytes=$(python3 -c 'import json,sys; print(int(json.load(open(sys.argv[1]))["benchmarks"][0]["bytes"]))' "$work/json")
    label=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["benchmarks"][0].get("label",""))' "$work/json")
    printf '%-28s %-8s %12d instructions %10d bytes %8.1f per byte\n' "$name" "$label" "$ir" "$bytes" \
        "$(echo "$ir / $bytes" | bc -l)"
    total_ir=$((total_ir + ir))
    total_bytes=$((total_bytes + bytes))
done <"$work/cases"
printf '%-37s %12d instructions %10d bytes %8.1f per byte\n' "all" "$total_ir" "$total_bytes" \
    "$(echo "$total_ir / $total_bytes" | bc -l)"
