#!/usr/bin/env bash
# Runs the README's commands on a fresh Debian 12: makes a minimal bookworm root with debootstrap
# (nothing but git in it), copies in this machine's apt sources and settings and its npm registry,
# clones the repository's current commit into it and runs there, as root:
#   bash scripts/play.sh --headless --frames 120   (the player's set-up: installs and builds only that)
#   bash scripts/test.sh                             (the developer's: everything, every test)
# Each in a chroot of its own mount and process namespace, so that /proc, /dev, /dev/shm and /sys are
# mounted for it alone and nothing it started outlives it. Too slow for every CI run: run it by hand.
# Usage: scripts/fresh-root-check.sh [ROOT-FOLDER]   (default /var/tmp/zentavo-fresh-root, made anew)
# ZENTAVO_FRESH_JOBS=N limits the builds and tests inside to N parallel jobs (nproc there says N).
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$PWD"
root="${1:-/var/tmp/zentavo-fresh-root}"
jobs="${ZENTAVO_FRESH_JOBS:-$(nproc)}"
if [ "$(realpath -m "$root")" = / ]; then
  echo "fresh-root-check: the root folder is made anew, so it cannot be /" >&2
  exit 1
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-root-check: debootstrap and chroot need root" >&2
  exit 1
fi
for tool in debootstrap unshare chroot; do
  if ! command -v "$tool" >/dev/null; then
    echo "fresh-root-check: $tool is missing (apt-get install debootstrap util-linux)" >&2
    exit 1
  fi
done
commit=$(git rev-parse HEAD)
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "fresh-root-check: uncommitted changes are not part of the check; it runs $commit" >&2
fi

# The Debian mirror that this machine's apt uses.
mirror=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '/^URIs:/ && $2 ~ /\/debian\/?$/ {print $2; exit}')
if [ -z "$mirror" ]; then
  mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    awk '$1 == "deb" && $0 ~ /bookworm/ {for (i = 2; i <= NF; i++) if ($i ~ /^https?:/) {print $i; exit}}')
fi
mirror="${mirror:-http://deb.debian.org/debian}"

start=$(date +%s)
rm -rf "$root"
echo "== debootstrap bookworm from $mirror into $root"
debootstrap --variant=minbase --include=git bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
  { tail -n 30 "$root.debootstrap.log"; exit 1; }

# apt: the machine's sources (those switched on: *.list and *.sources) and the settings it made itself
# (files of apt.conf.d that no package owns: proxies, a mirror's date checks and the like).
rm -f "$root/etc/apt/sources.list"
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  if [ -f "$file" ]; then cp "$file" "$root$file"; fi
done
for file in /etc/apt/apt.conf.d/*; do
  if ! dpkg -S "$file" >/dev/null 2>&1; then cp "$file" "$root$file"; fi
done
# A package's service is not started while it installs (PostgreSQL's would be, by its init script).
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
# npm: the machine's registry, and the certificate file it trusts when it names one.
registry=$(npm config get registry 2>/dev/null || echo https://registry.npmjs.org/)
cafile=$(npm config get cafile 2>/dev/null || true)
{
  echo "registry=$registry"
  if [ -f "$cafile" ] && [ "$cafile" != null ]; then
    cp "$cafile" "$root/root/npm-registry-ca.crt"
    echo "cafile=/root/npm-registry-ca.crt"
  fi
} >"$root/root/.npmrc"
cp /etc/resolv.conf /etc/hosts "$root/etc/"

git clone --quiet "$repo" "$root/root/zentavo"
git -C "$root/root/zentavo" checkout --quiet "$commit"

# Runs one command in the root: fresh /proc, /sys, /dev/shm and /tmp, the host's devices, a plain
# environment. OMP_NUM_THREADS is what coreutils' nproc reports, and so the parallelism of the scripts.
in_root() { # COMMAND
  unshare --mount --propagation private --pid --fork bash -c '
    set -e
    root=$1
    # The root becomes a mount point, as / is on a machine, so that what runs inside may make mount
    # namespaces of its own (the package test does).
    mount --bind "$root" "$root"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs -o size=4g,mode=1777 shm "$root/dev/shm"
    mount -t proc proc "$root/proc"
    mount -t sysfs sys "$root/sys"
    mount -t tmpfs -o mode=1777 tmp "$root/tmp"
    exec chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      LANG=C.UTF-8 TERM=dumb OMP_NUM_THREADS="$2" /bin/bash -c "cd /root/zentavo && $3"' fresh-root "$root" "$jobs" "$1"
}

status=0
step() { # NAME COMMAND
  local began=$(date +%s) result=0
  echo "== $1: $2"
  in_root "$2" || result=$?
  echo "== $1: exit $result after $(($(date +%s) - began)) s"
  if [ "$result" != 0 ]; then status=1; fi
}
step play "bash scripts/play.sh --headless --frames 120"
step test "bash scripts/test.sh"
echo "== fresh-root-check of $commit: $([ "$status" = 0 ] && echo passed || echo FAILED) in $(($(date +%s) - start)) s"
exit "$status"
