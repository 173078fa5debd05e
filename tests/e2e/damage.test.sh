#!/usr/bin/env bash
# Damaged sets through install.exe under Wine: every kind of damage the
# writer's sets can come to, made by `zuvset build` and bytes changed at
# offsets read from the set itself. Each run must end in "Error Expanding
# Files!!" and end by itself (no wizard: a wizard would wait for the user)
# with exit code 7, the work directory and the segment reader's working
# files gone and the distribution directory's program and script as they
# were.
#
#   damage               what is done to the set                        what install.exe asks first
#   bad signature        the first archive's signature "SPIS" spoiled      -
#   bad checksum         a byte of the last coded member flipped          -
#   wrong key            the set locked with a key install.exe lacks      -
#   truncated member     the last archive's data and its size cut short   -
#   bad segment id       disk.002 does not begin with "SSeg"              -
#   wrong segment number disk.002 says it is segment 3                    the wrong-disk box: Cancel
#   missing segment      disk.002 taken away                              insert disk 2 twice, then its box: Cancel
#   straddling header    an archive header half in disk.001, half in a    insert disk 3 twice, then its box: Cancel
#                        disk.002 cut short after 4 of its bytes
source "$(dirname "$0")/lib.sh"
e2e_start damage

main="ZUV 32Bit Installer"
preparing="Preparing ZUV Setup"
root=$E2E_OUT/sets
mkdir -p "$root/product"

# Text members, coded and so checksummed, in two archives; the first is
# large enough (more than one 16 KiB segment) to let a header of the second
# straddle a segment boundary.
src=$root/product
seq 1 40000 >"$src/numbers.txt"
printf 'Read me.\r\n' >"$src/readme.txt"
seq 1 3000 | sed 's/^/word /' >"$src/words.txt"
touch -d '2001-01-01 12:00' "$src"/*.txt
cat >"$src/set.manifest" <<'MANIFEST'
archive C:\Sample\*.*
method lh5
file numbers.txt
archive C:\Sample\docs\*.*
method lzh
file readme.txt
file words.txt
MANIFEST
cat >"$src/install.cfg" <<'SCRIPT'
[Setup - Main]
Header=Damaged sets
[Directories]
1=<INSTALLDIR>~
[Files]
1=numbers.txt~<INSTALLDIR>
2=readme.txt~<INSTALLDIR>
3=words.txt~<INSTALLDIR>
SCRIPT

# A set in DIR, with install.exe and its script beside it.
build_set() {  # build_set DIR [zuvset build options...]
    local dir=$1
    shift
    make_dist "$dir" "$src/set.manifest" "$@"
    cp "$src/install.cfg" "$dir/"
}
# Where the IDth archive header ("SArc") lies in FILE, counted from 1.
arc_header_at() {  # arc_header_at FILE N
    grep -obUa 'SArc' "$1" | sed -n "${2}p" | cut -d: -f1
}
poke() {  # poke FILE OFFSET BYTES (printf escapes)
    printf "$3" | dd of="$1" bs=1 seek="$2" conv=notrunc 2>/dev/null
}
le32() {  # le32 FILE OFFSET: the little-endian Int32 there
    od -An -tu4 -j "$2" -N4 "$1" | tr -d ' '
}
poke_le32() {  # poke_le32 FILE OFFSET VALUE
    poke "$1" "$2" "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($3 & 255)) $(($3 >> 8 & 255)) $(($3 >> 16 & 255)) $(($3 >> 24 & 255)))"
}

# --- the damage, one function each: it spoils the set in $1 --------------------------
bad_signature() {
    build_set "$1"
    # The archive's own data follows its 16-byte header.
    poke "$1/disk.001" $(($(arc_header_at "$1/disk.001" 1) + 16)) 'X'
}
bad_checksum() {
    build_set "$1"
    # The set ends with the coded bytes of the last member.
    poke "$1/disk.001" $(($(stat -c %s "$1/disk.001") - 5)) '\xA5'
}
wrong_key() {
    build_set "$1" --key 77
}
truncated_member() {
    build_set "$1"
    # The last archive is 100 bytes shorter than its last member's data: the
    # header's size and the file agree, the member does not.
    local segment=$1/disk.001 header size
    header=$(arc_header_at "$segment" 2)
    size=$(le32 "$segment" $((header + 12)))
    poke_le32 "$segment" $((header + 12)) $((size - 100))
    truncate -s -100 "$segment"
}
bad_segment_id() {
    build_set "$1" --segment-size 20000
    poke "$1/disk.002" 0 'X'
}
wrong_segment_number() {
    build_set "$1" --segment-size 20000
    poke "$1/disk.002" 6 '\x03\x00'
}
missing_segment() {
    build_set "$1" --segment-size 20000
    rm "$1/disk.002"
}
straddling_header() {
    # Where the second archive's header lies in the stream of a set of one
    # segment; then the set cut so that its first 8 bytes end disk.001.
    build_set "$1.whole"
    local stream=$(($(arc_header_at "$1.whole/disk.001" 2) - 8))
    build_set "$1" --segment-size $((stream + 16))
    rm -rf "$1.whole"
    [ "$(tail -c 8 "$1/disk.001" | head -c 4)" = SArc ] || echo "straddling_header: the header does not straddle" >&2
    truncate -s 12 "$1/disk.002"
    rm -f "$1/disk.003"
}

# damage | function | what `zuvset test` says of the set (that the damage is
# the one meant) | the driver's answers before "Error Expanding Files!!"
cases=(
    "bad signature|bad_signature|Can't recognize compressed file header|"
    "bad checksum|bad_checksum|BAD  words.txt: Bad checksum during expansion|"
    "wrong key|wrong_key|BAD  numbers.txt: File locked -- valid key required|"
    "truncated member|truncated_member|BAD  words.txt: Bad checksum during expansion|"
    "bad segment id|bad_segment_id|(TSegArchiver) Stream open failed|"
    "wrong segment number|wrong_segment_number|Incorrect segmented mounted!|answer \"Incorrect segmented mounted!\" Cancel"
    "missing segment|missing_segment|Unable to locate \"disk.002\"|answer \"Please Insert Disk #2 into Floppy Drive.\" OK
answer \"Please Insert Disk #2 into Floppy Drive.\" OK
wait-box \"disk.002\"
answer \"on this segment!\" Cancel"
    "straddling header cut short|straddling_header|Unable to locate \"disk.003\"|answer \"Please Insert Disk #3 into Floppy Drive.\" OK
answer \"Please Insert Disk #3 into Floppy Drive.\" OK
wait-box \"disk.003\"
answer \"on this segment!\" Cancel"
)

for row in "${cases[@]}"; do
    what=${row%%|*}
    rest=${row#*|}
    spoil=${rest%%|*}
    rest=${rest#*|}
    said=${rest%%|*}
    answers=${rest#*|}
    name=${spoil//_/-}
    dir=$root/$name
    "$spoil" "$dir" 2>"$E2E_OUT/$name.spoil.log"
    check "$what: the damage is made" test ! -s "$E2E_OUT/$name.spoil.log"
    "$ZUVSET" test "$dir" </dev/null >"$E2E_OUT/$name.zuvset.log" 2>&1
    check "$what: zuvset's reader finds it ($said)" grep -qF "$said" "$E2E_OUT/$name.zuvset.log"
    sha256sum "$dir/install.exe" "$dir/install.cfg" >"$E2E_OUT/$name.sha"
    start_install "$dir"
    drive "$name" <<STEPS
wait-window "$preparing"
$answers
answer "Error Expanding Files!!" OK
wait-gone "$main"
STEPS
    wait_install 30
    check "$what: install.exe ends by itself, without a wizard, with code 7 (status $INSTALL_STATUS)" test "$INSTALL_STATUS" -eq 7
    check "$what: the work directory is gone" work_dir_gone
    check "$what: no working file of the segment reader is left" no_working_files
    check "$what: the distribution's program and script are as they were" \
        sha256sum --quiet -c "$E2E_OUT/$name.sha"
done

finish
