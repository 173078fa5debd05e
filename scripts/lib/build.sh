# The three builds: native (tests, tools), Windows x86_64 (the build the
# tests run under Wine) and Windows i686 (the shipped 32-bit program,
# compiled only).

build_tree() {  # build_tree DIR [cmake options...]
    local dir=$1 option
    shift
    # CMake keeps the compiler it found first: a tree configured before its
    # toolchain file changed (another compiler, another thread model) is
    # configured afresh; ccache makes the rebuild that follows quick.
    for option in "$@"; do
        case $option in
            -DCMAKE_TOOLCHAIN_FILE=*)
                [ "${option#*=}" -nt "$dir/CMakeCache.txt" ] && rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
                ;;
        esac
    done
    cmake -S "$ZUV_ROOT" -B "$dir" -DZUV_WERROR=ON "$@" >"$dir.configure.log" 2>&1 ||
        { cat "$dir.configure.log" >&2; return 1; }
    cmake --build "$dir" -j "$(nproc)" >"$dir.build.log" 2>&1 ||
        { grep -E 'error|Error' "$dir.build.log" | head -40 >&2; return 1; }
}

build_native() { build_tree "$ZUV_BUILD/native" "$@"; }
build_win64() { build_tree "$ZUV_BUILD/win64" -DCMAKE_TOOLCHAIN_FILE="$ZUV_ROOT/cmake/mingw-x86_64.cmake" "$@"; }
build_win32() { build_tree "$ZUV_BUILD/win32" -DCMAKE_TOOLCHAIN_FILE="$ZUV_ROOT/cmake/mingw-i686.cmake" "$@"; }
