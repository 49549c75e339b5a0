#!/usr/bin/env bash
# Runs the README's two commands as a new user would: in a fresh minimal
# Debian 12 (mmdebstrap --variant=minbase bookworm), as root, with no LANG and
# no DISPLAY. `bash scripts/run.sh` must install only what building and
# running needs and write this month's picture; `bash scripts/test.sh ARGS`
# must then pass. Needs root (it installs mmdebstrap if missing).
#
# The minimal root is made once and kept as a tarball in
# PLUVANE_FRESH_CACHE (default /var/cache/pluvane-fresh), remade after a
# week; every run unpacks a new copy and removes it afterwards. Downloaded
# packages are shared with this machine's apt cache; nothing is installed
# from it that the fresh root did not ask for.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
cache=${PLUVANE_FRESH_CACHE:-/var/cache/pluvane-fresh}
mirror=${PLUVANE_FRESH_MIRROR:-http://deb.debian.org/debian}
tarball=$cache/bookworm-minbase.tar

if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-debian: making and entering a Debian root needs root" >&2
  exit 1
fi
if ! command -v mmdebstrap >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends mmdebstrap >/dev/null
fi

mkdir -p "$cache"
if [ ! -s "$tarball" ] || [ -n "$(find "$tarball" -mtime +7)" ]; then
  echo "fresh-debian: making a minimal Debian 12 root"
  # Some mirrors serve a fixed snapshot whose Release files have expired.
  mmdebstrap --quiet --variant=minbase \
    --aptopt='Acquire::Check-Valid-Until "false"' --aptopt='Acquire::Check-Date "false"' \
    bookworm "$cache/new.tar" "$mirror" # mmdebstrap knows a tarball by its name
  mv "$cache/new.tar" "$tarball"
fi

root=$(mktemp -d /var/tmp/pluvane-fresh.XXXXXX)
cleanup() {
  if [ -n "${PLUVANE_FRESH_KEEP:-}" ]; then
    echo "fresh-debian: the root is kept in $root"
  else
    rm -rf --one-file-system "$root"
  fi
}
trap cleanup EXIT
tar -xf "$tarball" -C "$root"

# The project as it is here: tracked and new files, not build folders.
mkdir -p "$root/root/pluvane"
(cd "$src" && git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf -) |
  tar -xf - -C "$root/root/pluvane"
# Services that packages would start belong to the machine, not to the root.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

test_args=$(printf ' %q' "$@")
# Inside a mount and process namespace of its own: the mounts go, and every
# process started in the root ends, when the run does.
unshare --mount --pid --fork --propagation private bash -euo pipefail -c '
  root=$1
  test_args=$2
  mount -t proc proc "$root/proc"
  mount --rbind /dev "$root/dev"
  mount --rbind /sys "$root/sys"
  mount -t tmpfs tmpfs "$root/tmp"
  mount -t tmpfs tmpfs "$root/run"
  mkdir -p /var/cache/apt/archives/partial
  mount --bind /var/cache/apt/archives "$root/var/cache/apt/archives"
  chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    bash -euo pipefail -c "
      cd /root/pluvane
      before=\$(dpkg-query -W -f=. | wc -c)
      start=\$(date +%s)
      bash scripts/run.sh
      echo \"fresh-debian: run.sh took \$((\$(date +%s) - start)) s and installed \$((\$(dpkg-query -W -f=. | wc -c) - before)) packages\"
      test -s pluvane-\$(date +%Y-%m).emf
      start=\$(date +%s)
      bash scripts/test.sh $test_args
      echo \"fresh-debian: test.sh took \$((\$(date +%s) - start)) s\"
    "
' fresh-debian "$root" "$test_args"
