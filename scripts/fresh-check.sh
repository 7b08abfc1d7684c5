#!/usr/bin/env bash
# Runs `make test` as root on a fresh minimal Debian 12 (a debootstrap minbase chroot with only
# `make` added), on a copy of the checkout's files: what a new machine or a CI box meets. First
# the player's part of it: the game builds with only the run and build sets installed.
# The bare system is made once and kept as a tarball, and the packages apt fetches are kept
# beside it, so a second run installs everything afresh without downloading it again (remove
# BUILD_DIR/fresh-check/ to start from a new download).
#   fresh-check.sh BUILD_DIR        (root, or sudo; JOBS is handed on)
# Prints the test summary and the time taken; the whole log is BUILD_DIR/fresh-check/test.log.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then exec sudo --preserve-env=JOBS "$0" "$@"; fi
source=$(cd "$(dirname "$0")/.." && pwd)
work=$(mkdir -p "$1/fresh-check" && cd "$1/fresh-check" && pwd)
base=$work/bookworm-minbase.tar
cache=$work/apt-archives
root=$work/root
log=$work/test.log
started=$(date +%s)

# Debian's mirror as apt here knows it (a deb822 URIs line or a one-line deb entry).
mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
         grep -oE '(URIs:|^deb)\s+\S+/debian/?(\s|$)' | awk '{print $2}' | head -n 1 || true)
mirror=${MIRROR:-${mirror:-http://deb.debian.org/debian}}

# Whatever is mounted inside the chroot, deepest first (a run killed outright leaves its mounts).
mounts_inside() { awk -v root="$root/" 'index($2, root) == 1 {print $2}' /proc/mounts | sort -r; }
cleanup() {
  local m
  for m in $(mounts_inside); do umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true; done
  # Only once nothing is mounted inside: never through to the host's /dev or /proc.
  if [ -z "$(mounts_inside)" ]; then
    rm -rf --one-file-system "$root"
  else
    echo "fresh-check: still mounted inside $root: $(mounts_inside)" >&2
    return 1
  fi
}
# The chroot's commands run in a process group of their own: a signal to this script stops them
# at once (a foreground command would first have to finish), and the mounts are then undone.
child=
stop_child() { if [ -n "$child" ]; then kill -TERM -- "-$child" 2>/dev/null || true; wait "$child" 2>/dev/null || true; fi; }
trap cleanup EXIT
trap 'stop_child; exit 130' INT TERM
bind() { mkdir -p "$root$2"; mount "${@:3}" "$1" "$root$2"; }

cleanup || exit 1
if [ ! -f "$base" ]; then
  echo "fresh-check: making the minimal Debian 12 from $mirror (once; kept in $base)"
  rm -rf "$work/base"
  debootstrap --variant=minbase --include=make bookworm "$work/base" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log" >&2; rm -rf --one-file-system "$work/base"; exit 1; }
  rm -f "$work/base/var/cache/apt/archives/"*.deb
  tar -C "$work/base" -cf "$base.part" . && mv "$base.part" "$base"
  rm -rf --one-file-system "$work/base"
fi

mkdir -p "$root" "$cache/partial"
tar -C "$root" -xf "$base"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The checkout's files, as git knows them, without any build folder.
mkdir -p "$root/src"
(cd "$source" && git ls-files -z --cached --others --exclude-standard |
   tar --null -T - --ignore-failed-read -cf - 2>/dev/null) | tar -C "$root/src" -xf -

bind proc /proc -t proc
bind sysfs /sys -t sysfs
bind /dev /dev --bind
bind /dev/pts /dev/pts --bind
bind tmpfs /dev/shm -t tmpfs
bind "$cache" /var/cache/apt/archives --bind
# X servers' abstract sockets are shared with the host: its X socket folder is shared too, so
# the tests' virtual displays see which numbers the host's servers hold and take others.
if [ -d /tmp/.X11-unix ]; then bind /tmp/.X11-unix /tmp/.X11-unix --bind; fi

echo "fresh-check: make build-game, then make test, in a fresh Debian 12 chroot (log: $log)"
echo "  packages of the bare system: $(chroot "$root" dpkg-query -W | wc -l)"
status=0
setsid chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  TERM=dumb JOBS="${JOBS:-$(nproc)}" /bin/sh -c \
  'cd /src && make build-game && build/staccato --version && echo "fresh-check: the game alone built" &&
   echo "fresh-check: packages so far: $(dpkg-query -W | wc -l)" && make test' >"$log" 2>&1 &
child=$!
wait "$child" || status=$?
child=

elapsed=$(($(date +%s) - started))
grep -E '^setup: installing' "$log" | awk '{print "  setup installed " NF - 2 " listed packages"}' || true
grep -E '^fresh-check: (the game alone built|packages so far)' "$log" | sed 's/^fresh-check: /  /' || true
echo "  packages at the end: $(chroot "$root" dpkg-query -W | wc -l)"
grep -E 'tests passed|tests failed out of|^\s+[0-9]+ - .*\((Failed|Timeout|SEGFAULT|Not Run)' "$log" | sed 's/^/  /' || true
if [ $status -ne 0 ]; then
  echo "fresh-check: make test FAILED (exit $status) after $((elapsed / 60)) min $((elapsed % 60)) s; the end of the log:"
  tail -25 "$log" | sed 's/^/  | /'
  exit 1
fi
echo "fresh-check: make test passed on a fresh Debian 12 in $((elapsed / 60)) min $((elapsed % 60)) s"
