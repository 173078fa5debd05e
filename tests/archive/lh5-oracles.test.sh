#!/usr/bin/env bash
# LH5 against LHA programs we did not write, on a mixed corpus (text, C++
# source, a binary over 1 MB, zeros, incompressible data, small files):
#  - LHa for Java (`lha`) archives each file with -lh5-; our decoder must
#    give back the file bit for bit from the coded bytes of the member;
#  - our encoder's output, in a level-0 LHA archive, must list, pass
#    lhasa's CRC test and extract with lhasa to the file.
# Needs the native build (ZUV_NATIVE, default build/native) with its
# tests/lh5_oracle_tool. Ends with "N passed, M failed".
set -uo pipefail
root=${ZUV_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}
tool=${ZUV_NATIVE:-$root/build/native}/tests/lh5_oracle_tool
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
pass() { passed=$((passed + 1)); echo "ok   $1"; }
fail() { failed=$((failed + 1)); echo "FAIL $1"; }
finish() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    exit $?
}

for needed in "$tool" lha lhasa; do
    if ! command -v "$needed" >/dev/null; then
        fail "missing $needed"
        finish
    fi
done

# --- the corpus ------------------------------------------------------------
corpus=$work/corpus
mkdir -p "$corpus"
cat /usr/share/common-licenses/* >"$corpus/licenses.txt" 2>/dev/null
find "$root/src" -name '*.cpp' -o -name '*.h' | sort | xargs cat >"$corpus/sources.cpp"
for binary in /usr/bin/cmake /usr/bin/x86_64-linux-gnu-g++-12 /usr/lib/x86_64-linux-gnu/libstdc++.so.6; do
    if [ -f "$binary" ] && [ "$(stat -L -c %s "$binary")" -gt 1100000 ]; then
        head -c 3000000 "$binary" >"$corpus/program.bin"
        break
    fi
done
head -c 300000 /dev/zero >"$corpus/zeros.bin"
# Compressed bytes: as good as random, and the same on every run.
head -c 400000 "$corpus/licenses.txt" | gzip -9n >"$corpus/noise.gz"
printf 'x' >"$corpus/one.txt"
head -c 8193 "$corpus/licenses.txt" >"$corpus/chunk-and-one.txt"
# Spaces at the start: a match into the dictionary before the data would
# pass with a decoder that starts it with spaces, and fail with others.
{ printf '%*s' 5000 ''; head -c 5000 "$corpus/sources.cpp"; printf '%*s' 300 ''; } >"$corpus/spaces.txt"

jlha_total=0
ours_total=0
for file in "$corpus"/*; do
    name=$(basename "$file")
    size=$(stat -c %s "$file")

    # LHa for Java codes, our decoder decodes.
    rm -f "$work/jlha.lzh"
    if ! (cd "$corpus" && lha a2o5q "$work/jlha.lzh" "$name" >/dev/null 2>&1); then
        fail "$name: LHa for Java could not archive it"
    else
        "$tool" unpack "$work/jlha.lzh" "$work/decoded" 2>"$work/unpack.err"
        status=$?
        if [ "$status" -eq 3 ]; then
            echo "--   $name: LHa for Java stored it ($(cat "$work/unpack.err"))"
        elif [ "$status" -ne 0 ]; then
            fail "$name: our decoder on LHa for Java's stream: $(cat "$work/unpack.err")"
        elif cmp -s "$work/decoded" "$file"; then
            pass "$name: our decoder on LHa for Java's stream ($size bytes)"
        else
            fail "$name: our decoder on LHa for Java's stream gives other bytes"
        fi
        jlha_packed=$(od -An -tu4 -j7 -N4 "$work/jlha.lzh" | tr -d ' ')
        jlha_total=$((jlha_total + jlha_packed))
    fi

    # Our encoder codes, lhasa tests and extracts.
    rm -rf "$work/ours.lzh" "$work/extracted"
    mkdir -p "$work/extracted"
    if ! "$tool" pack "$file" "$work/ours.lzh"; then
        fail "$name: our encoder"
        continue
    fi
    ours_packed=$(od -An -tu4 -j7 -N4 "$work/ours.lzh" | tr -d ' ')
    ours_total=$((ours_total + ours_packed))
    if ! lhasa l "$work/ours.lzh" 2>&1 | grep -q " $name\$"; then
        fail "$name: lhasa does not list our archive's member"
    elif ! lhasa t "$work/ours.lzh" >"$work/test.log" 2>&1; then
        fail "$name: lhasa's CRC test of our archive: $(tail -1 "$work/test.log")"
    elif ! lhasa "xfw=$work/extracted" "$work/ours.lzh" >"$work/extract.log" 2>&1; then
        fail "$name: lhasa could not extract our archive: $(tail -1 "$work/extract.log")"
    elif cmp -s "$work/extracted/$name" "$file"; then
        pass "$name: lhasa on our encoder's stream ($size bytes, $ours_packed coded)"
    else
        fail "$name: lhasa extracts other bytes from our archive"
    fi
done
echo "--   coded bytes of the corpus: LHa for Java $jlha_total (stored files as stored), ours $ours_total"
finish
