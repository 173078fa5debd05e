# The builds: native (tests, tools), Windows x86_64 (the Windows suites and
# the widget gallery), Windows i686 as it ships (install.exe and
# uninstaller.exe), the i686 test build (the same suites, the GUI driver and
# the fixtures, as 32-bit programs) and the shipped i686 programs once more
# with their throw probes (src/sys/throw_probe.h), for the error-path tests.

build_tree() {  # build_tree DIR [cmake options...] [-- build options...]
    local dir=$1 option configure=() build=()
    shift
    while [ $# -gt 0 ] && [ "$1" != -- ]; do configure+=("$1"); shift; done
    [ "${1:-}" = -- ] && shift
    build=("$@")
    # CMake keeps the compiler it found first: a tree configured before its
    # toolchain file changed (another compiler, another thread model) is
    # configured afresh.
    for option in "${configure[@]}"; do
        case $option in
            -DCMAKE_TOOLCHAIN_FILE=*)
                [ "${option#*=}" -nt "$dir/CMakeCache.txt" ] && rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
                ;;
        esac
    done
    # A compiler cache keyed by paths below the tree, so that another clone
    # of it (CI's) finds what this one compiled.
    local launcher=()
    command -v ccache >/dev/null &&
        launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR=$ZUV_ROOT CCACHE_NOHASHDIR=1
    cmake -S "$ZUV_ROOT" -B "$dir" -DZUV_WERROR=ON "${launcher[@]}" "${configure[@]}" >"$dir.configure.log" 2>&1 ||
        { cat "$dir.configure.log" >&2; return 1; }
    cmake --build "$dir" -j "$(nproc)" "${build[@]}" >"$dir.build.log" 2>&1 ||
        { grep -E 'error|Error' "$dir.build.log" | head -40 >&2; return 1; }
}

build_native() { build_tree "$ZUV_BUILD/native" "$@"; }
build_win64() { build_tree "$ZUV_BUILD/win64" -DCMAKE_TOOLCHAIN_FILE="$ZUV_ROOT/cmake/mingw-x86_64.cmake" "$@"; }
build_win32() { build_tree "$ZUV_BUILD/win32" -DCMAKE_TOOLCHAIN_FILE="$ZUV_ROOT/cmake/mingw-i686.cmake" "$@"; }
build_win32_tests() {
    build_tree "$ZUV_BUILD/win32-tests" -DCMAKE_TOOLCHAIN_FILE="$ZUV_ROOT/cmake/mingw-i686-posix.cmake" \
        -DZUV_SHIPPED=OFF "$@"
}
build_win32_probes() {
    build_tree "$ZUV_BUILD/win32-probes" -DCMAKE_TOOLCHAIN_FILE="$ZUV_ROOT/cmake/mingw-i686.cmake" \
        -DZUV_TESTS=OFF -DZUV_THROW_PROBES=ON "$@" -- --target install_program uninstaller
}
