# Installs the Debian packages a script needs, when any is missing.
# Non-interactive. wine32 is not among these lists: scripts/test adds it
# only where the kernel runs 32-bit code (scripts/lib/vm32.sh says why).

ensure_packages() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "installing: ${missing[*]}" >&2
    local sudo=
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq &&
        $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
}

# What building needs, and the tests beside it.
BUILD_PACKAGES=(cmake g++ make ccache googletest libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
    g++-mingw-w64-i686 g++-mingw-w64-x86-64)
WINE_PACKAGES=(wine wine64 fonts-wine fonts-liberation xvfb xauth x11-utils imagemagick)
ORACLE_PACKAGES=(lhasa liblhasa-dev jlha-utils)
