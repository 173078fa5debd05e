# 32-bit Windows programs on a machine whose kernel cannot run 32-bit code.
#
# The shipped install.exe and uninstaller.exe are i686 programs; Wine runs
# them with its 32-bit loader, an i386 Linux program. Where the kernel has
# no IA32 emulation (or has it switched off), that loader cannot start, and
# installing wine32 beside wine64 would even break the 64-bit runs, since
# the `wine` launcher then always starts the 32-bit loader first. There the
# i686 runs go to a small virtual machine instead: a Debian 12 root with
# wine32 and wine64 inside, booted by qemu (software emulation; KVM where
# the host offers it), which sees the work tree at its own path through a
# shared folder. Source this file, then:
#   host_runs_32bit          true when this kernel runs 32-bit x86 programs
#   vm32_setup               builds the machine once (cached), with a Wine
#                            prefix prepared as wine.sh prepares its own
#   vm32_run DIR COMMAND...  boots the machine with DIR shared at its own
#                            path, runs COMMAND there (bash, cwd DIR), prints
#                            its output and returns its exit status (124
#                            when it ran out of time, 125 when the machine
#                            could not run it)
# The machine's disk is never changed by a run (qemu's snapshot mode): every
# run starts from the prepared prefix. Inside, ZUV_VM32=1 is set, the
# prepared prefix's build folder is $ZUV_VM32_BUILD and a display :99 runs.
#
# The image is kept in $ZUV_VM32_CACHE (default ~/.cache/zuv-setup/vm32),
# keyed by a hash of everything that goes into it, like a compiler cache:
# a new machine builds it (about 10 minutes), later runs reuse it.

VM32_CACHE=${ZUV_VM32_CACHE:-${XDG_CACHE_HOME:-${HOME:-/root}/.cache}/zuv-setup/vm32}
VM32_PACKAGES="linux-image-amd64 kmod udev wine wine64 wine32:i386 fonts-wine fonts-liberation xvfb xauth x11-utils imagemagick"
VM32_MODULES="virtio_pci virtio_blk ext4 9pnet_virtio 9p overlay"
VM32_CMDLINE="root=/dev/vda rootfstype=ext4 rw console=ttyS0 quiet loglevel=3 init=/sbin/zuv-vm32-init panic=-1"
VM32_HOST_PACKAGES=(qemu-system-x86 qemu-utils debootstrap e2fsprogs seabios)

# A static i386 program that does nothing but exit(0): whether it starts is
# whether this kernel runs 32-bit code at all.
host_runs_32bit() {
    local probe
    probe=$(mktemp) || return 1
    # ELF header, one loadable segment, then: mov eax,1; xor ebx,ebx; int 0x80
    printf '\177ELF\1\1\1\0\0\0\0\0\0\0\0\0\2\0\3\0\1\0\0\0\124\200\4\010\064\0\0\0\0\0\0\0\0\0\0\0\064\0\040\0\1\0\0\0\0\0\0\0' >"$probe"
    printf '\1\0\0\0\0\0\0\0\0\200\4\010\0\200\4\010\135\0\0\0\135\0\0\0\5\0\0\0\0\020\0\0' >>"$probe"
    printf '\270\1\0\0\0\061\333\315\200' >>"$probe"
    chmod +x "$probe"
    "$probe" 2>/dev/null
    local status=$?
    rm -f "$probe"
    [ "$status" -eq 0 ]
}

# The machine's PID 1: mounts, the shared folders, a display, the command;
# then its status into the control folder and power off.
_vm32_init_script() {
    cat <<'EOF'
#!/bin/bash
export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
say() { echo "zuv-vm32: $*" >/dev/console; }
power_off() {
    sync
    umount -a -t 9p 2>/dev/null
    echo o >/proc/sysrq-trigger
    sleep 30
    exit 1
}
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev 2>/dev/null
mkdir -p /dev/pts /dev/shm
mount -t devpts devpts /dev/pts
mount -t tmpfs tmpfs /dev/shm
mount -t tmpfs tmpfs /run
mount -t tmpfs -o mode=1777 tmpfs /tmp
hostname vm32
ip link set lo up 2>/dev/null || true
modprobe -q 9pnet_virtio
modprobe -q 9p
modprobe -q overlay
mkdir -p /mnt/ctl
mount -t 9p -o trans=virtio,version=9p2000.L,msize=512000,cache=none ctl /mnt/ctl ||
    { say "no control folder"; power_off; }
host=$(cat /mnt/ctl/host-path)
mkdir -p "$host"
mount -t 9p -o trans=virtio,version=9p2000.L,msize=512000,cache=mmap host "$host" ||
    { say "no shared folder"; power_off; }
export HOME=/root USER=root LOGNAME=root LANG=C.UTF-8 TERM=dumb ZUV_VM32=1 ZUV_VM32_BUILD=/var/lib/zuv
. /mnt/ctl/env.sh
export DISPLAY=:99
Xvfb :99 -screen 0 1024x768x24 -nolisten tcp >/mnt/ctl/xvfb.log 2>&1 &
for i in $(seq 1 300); do [ -S /tmp/.X11-unix/X99 ] && break; sleep 0.2; done
cd "$host"
timeout -k 10 "$VM32_INNER_TIMEOUT" bash /mnt/ctl/command.sh </dev/null >/mnt/ctl/stdout 2>/mnt/ctl/stderr
echo $? >/mnt/ctl/status.part && mv /mnt/ctl/status.part /mnt/ctl/status
timeout 20 wineserver -k 2>/dev/null
power_off
EOF
}

# What goes into the base image, and into the image with its prefix.
_vm32_base_hash() {
    { echo "$VM32_PACKAGES|$VM32_MODULES|$VM32_CMDLINE"; _vm32_init_script; } | sha256sum | cut -c1-16
}
_vm32_hash() {
    { _vm32_base_hash; cat "$ZUV_ROOT/scripts/lib/wine.sh"; } | sha256sum | cut -c1-16
}

_vm32_mirror() {  # the Debian archive this machine's apt sources name
    { grep -hs '^URIs:' /etc/apt/sources.list.d/*.sources | awk '{print $2}'
      grep -hs '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list | awk '{print $2}'; } |
        grep -v -e security -e '/apt$' | head -n1
}

# The root folder: debootstrap, then wine (both halves) and the display
# tools through the root's own apt. Maintainer scripts of i386 packages
# that start an i386 program fail here and are harmless: nothing of what
# they would make is needed.
_vm32_build_root() {  # _vm32_build_root FOLDER LOG
    local root=$1 log=$2 mirror
    mirror=$(_vm32_mirror)
    [ -n "$mirror" ] || mirror=http://deb.debian.org/debian
    debootstrap --variant=minbase --arch=amd64 bookworm "$root" "$mirror" >>"$log" 2>&1 || return 1
    cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb ${mirror%/debian}/debian-security bookworm-security main
EOF
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod +x "$root/usr/sbin/policy-rc.d"
    local mounts=(proc sys dev dev/pts) status=0
    mount -t proc proc "$root/proc" && mount -t sysfs sys "$root/sys" &&
        mount --bind /dev "$root/dev" && mount -t devpts devpts "$root/dev/pts" || status=1
    if [ "$status" -eq 0 ]; then
        # shellcheck disable=SC2086
        { chroot "$root" dpkg --add-architecture i386 &&
          chroot "$root" apt-get update -q &&
          chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $VM32_PACKAGES &&
          sed -i -e 's/^MODULES=.*/MODULES=list/' -e 's/^COMPRESS=.*/COMPRESS=gzip/' \
              "$root/etc/initramfs-tools/initramfs.conf" &&
          printf '%s\n' $VM32_MODULES >"$root/etc/initramfs-tools/modules" &&
          chroot "$root" update-initramfs -u -k all &&
          chroot "$root" apt-get clean; } >>"$log" 2>&1 || status=1
    fi
    local index
    for ((index = ${#mounts[@]} - 1; index >= 0; index--)); do
        umount "$root/${mounts[$index]}" 2>/dev/null || umount -l "$root/${mounts[$index]}" 2>/dev/null
    done
    [ "$status" -eq 0 ] || return 1
    _vm32_init_script >"$root/sbin/zuv-vm32-init"
    chmod 755 "$root/sbin/zuv-vm32-init"
    rm -rf "$root/var/lib/apt/lists/"* "$root/tmp/"*
}

# Removes a root folder, never through a mount left below it.
_vm32_remove_root() {
    local root=$1
    [ -d "$root" ] || return 0
    if awk -v d="$(cd "$root" && pwd -P)/" 'index($2, d) == 1' /proc/mounts | grep -q .; then
        echo "vm32: something is still mounted below $root; not removing it" >&2
        return 1
    fi
    rm -rf --one-file-system "$root"
}

_vm32_accel() {
    if [ -w /dev/kvm ] && { [ -d /sys/module/kvm_intel ] || [ -d /sys/module/kvm_amd ]; }; then
        echo "-enable-kvm -cpu host"
    else
        # qemu's default processor: Wine's start-up programs crash on the
        # emulated features of "-cpu max".
        echo "-accel tcg,thread=multi"
    fi
}

# _vm32_boot IMAGE SNAPSHOT(on|off) CONTROL HOSTDIR SECONDS
_vm32_boot() {
    local image=$1 snapshot=$2 control=$3 host=$4 seconds=$5
    printf '%s\n' "$host" >"$control/host-path"
    echo "export VM32_INNER_TIMEOUT=$((seconds - 60))" >>"$control/env.sh"
    # shellcheck disable=SC2046
    timeout -k 10 "$seconds" qemu-system-x86_64 -nodefaults -no-user-config $(_vm32_accel) \
        -m "${ZUV_VM32_MEMORY:-4096}" -smp "$(nproc)" -display none -no-reboot -nic none \
        -serial "file:$control/console.log" \
        -kernel "$VM32_CACHE/vmlinuz" -initrd "$VM32_CACHE/initrd.img" -append "$VM32_CMDLINE" \
        -drive "file=$image,format=raw,if=virtio,snapshot=$snapshot,cache=unsafe" \
        -virtfs "local,path=$host,mount_tag=host,security_model=none,id=host" \
        -virtfs "local,path=$control,mount_tag=ctl,security_model=none,id=ctl" \
        </dev/null >"$control/qemu.log" 2>&1
}

# The root folder as a disk image, kept on its own (base.img) so that a
# failed prefix step does not cost the downloads again.
_vm32_base_image() {  # _vm32_base_image HASH LOG
    [ -f "$VM32_CACHE/base.img" ] && [ "$(cat "$VM32_CACHE/base.id" 2>/dev/null)" = "$1" ] && return 0
    local root=$VM32_CACHE/root image=$VM32_CACHE/base.img.part megabytes
    rm -f "$VM32_CACHE/base.id"
    _vm32_remove_root "$root" || return 1
    _vm32_build_root "$root" "$2" || { echo "vm32: the root folder failed, see $2" >&2; return 1; }
    cp "$root"/boot/vmlinuz-* "$VM32_CACHE/vmlinuz" && cp "$root"/boot/initrd.img-* "$VM32_CACHE/initrd.img" || return 1
    megabytes=$(($(du -sxm "$root" | cut -f1) + 6144))  # room for the prefix and the suites' copies of it
    rm -f "$image"
    truncate -s "${megabytes}M" "$image"
    mkfs.ext4 -q -F -E root_owner=0:0 -d "$root" "$image" >>"$2" 2>&1 || return 1
    _vm32_remove_root "$root"
    mv "$image" "$VM32_CACHE/base.img"
    echo "$1" >"$VM32_CACHE/base.id"
}

vm32_setup() {
    local hash
    hash=$(_vm32_hash)
    [ -f "$VM32_CACHE/root.img" ] && [ "$(cat "$VM32_CACHE/image.id" 2>/dev/null)" = "$hash" ] && return 0
    [ "$(id -u)" -eq 0 ] || { echo "vm32: building the machine needs root (debootstrap, chroot)" >&2; return 1; }
    ensure_packages "${VM32_HOST_PACKAGES[@]}" || return 1
    mkdir -p "$VM32_CACHE"
    local log=$VM32_CACHE/setup.log started=$SECONDS
    echo "vm32: building a 32-bit Wine machine in $VM32_CACHE (once; about 10 minutes)" >&2
    _vm32_base_image "$(_vm32_base_hash)" "$log" || return 1
    # The prefix, made inside the machine by the same code as everywhere.
    local image=$VM32_CACHE/root.img.part control
    cp --sparse=always "$VM32_CACHE/base.img" "$image" || return 1
    control=$(mktemp -d)
    # $ZUV_VM32_BUILD is the machine's own (its init script sets it).
    {
        printf 'source %q\n' "$ZUV_ROOT/scripts/lib/wine.sh"
        echo 'mkdir -p "$ZUV_VM32_BUILD" && wine_setup "$ZUV_VM32_BUILD"'
        echo 'echo "wine_setup: status $?" >&2'
        echo 'wineserver -k; wineserver -w'
        echo 'test -f "$ZUV_VM32_BUILD/wine/prefix/.zuv-ready"'
    } >"$control/command.sh"
    : >"$control/env.sh"
    _vm32_boot "$image" off "$control" "$ZUV_ROOT" 2400
    if [ "$(cat "$control/status" 2>/dev/null)" != 0 ]; then
        echo "vm32: the Wine prefix could not be made in the machine" >&2
        tail -n 20 "$control/stderr" "$control/console.log" "$control/qemu.log" >&2 2>/dev/null
        rm -rf "$control" "$image"
        return 1
    fi
    rm -rf "$control"
    mv "$image" "$VM32_CACHE/root.img"
    echo "$hash" >"$VM32_CACHE/image.id"
    echo "vm32: ready in $((SECONDS - started)) s" >&2
}

vm32_run() {  # vm32_run DIR COMMAND...
    local host control status
    host=$(cd "$1" && pwd -P) || return 125
    shift
    control=$(mktemp -d)
    printf '%q ' "$@" >"$control/command.sh"
    echo >>"$control/command.sh"
    : >"$control/env.sh"
    local name
    for name in ${ZUV_VM32_PASS:-}; do
        [ -n "${!name+set}" ] && printf 'export %s=%q\n' "$name" "${!name}" >>"$control/env.sh"
    done
    _vm32_boot "$VM32_CACHE/root.img" on "$control" "$host" "${ZUV_VM32_TIMEOUT:-3600}"
    status=$?
    cat "$control/stdout" 2>/dev/null
    cat "$control/stderr" >&2 2>/dev/null
    if [ -f "$control/status" ]; then
        status=$(cat "$control/status")
    elif [ "$status" -ne 124 ]; then
        echo "vm32: the machine did not run the command (qemu status $status)" >&2
        tail -n 20 "$control/console.log" "$control/qemu.log" >&2 2>/dev/null
        status=125
    fi
    rm -rf "$control"
    return "$status"
}
