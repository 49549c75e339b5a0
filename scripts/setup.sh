#!/usr/bin/env bash
# Installs the Debian packages Pluvane needs, as root through apt-get (or
# sudo). With no argument: what building and running the two programs needs.
# With --test: that and the test kit, the readers and tools the tests check
# our files and the window with. Only what is missing is installed.
set -euo pipefail

# Building and running: the compiler, CMake, Qt with its Japanese dialogs,
# fontconfig, libical (which reads the events' iCalendar files), and the
# faces the pictures are drawn in (IPA's Gothic and Mincho; Noto CJK for the
# bold they lack).
run_packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libfontconfig-dev libical-dev
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-noto-cjk
)

# Testing: GoogleTest and Google Benchmark; the readers of our files
# (libemf2svg, libwmf, poppler, librsvg, LibreOffice Draw and Writer over
# UNO, Inkscape, ImageMagick); an X server and the tools that drive the
# window in it; the checks of the installed files and the package; the faces
# other programs fall back on; clang for the fuzz targets and the format check;
# PyEphem, the independent ephemeris the almanac is checked against;
# recurring-ical-events and icalendar, which the events' recurrences are
# checked against; a CUPS scheduler and cups-filters' PDF printer, which the
# print test runs a private queue of; twm, the window manager the scale test
# places the window with.
test_packages=(
  libgtest-dev libbenchmark-dev qt6-qpa-plugins
  emf2svg libwmf-bin poppler-utils librsvg2-bin imagemagick
  libreoffice-draw libreoffice-writer python3-uno inkscape
  xvfb xdotool xclip x11-utils
  desktop-file-utils libxml2-utils groff-base man-db file dpkg-dev appstream lintian
  fonts-dejavu-core fonts-urw-base35
  clang-14 libclang-rt-14-dev clang-format
  python3-ephem python3-recurring-ical-events python3-icalendar
  cups-daemon cups-client cups-filters twm
)

case "${1:-}" in
  "") packages=("${run_packages[@]}") ;;
  --test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: setup.sh [--test]" >&2
    exit 2
    ;;
esac

# The fontconfig rule that has every program draw the Windows Japanese faces
# with the faces Pluvane draws them with (the package installs it too). Only
# a missing rule is installed.
font_rule=35-pluvane-windows-japanese-faces.conf
install_font_rule() {
  local target=/etc/fonts/conf.d/$font_rule
  local source
  source="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/data/$font_rule"
  # A rule from an older checkout is brought up to date.
  cmp -s "$source" "$target" && return 0
  echo "setup: installing the font rule $target"
  local sudo=
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=sudo
    else
      echo "setup: installing $target needs root: run 'install -D -m 644 $source $target' as root, then try again." >&2
      exit 1
    fi
  fi
  $sudo install -D -m 644 "$source" "$target"
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  install_font_rule
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=sudo
  else
    echo "setup: these Debian packages are missing and installing them needs root: ${missing[*]}" >&2
    echo "setup: run 'apt-get install ${missing[*]}' as root, then try again." >&2
    exit 1
  fi
else
  SUDO=
fi

export DEBIAN_FRONTEND=noninteractive
# A fresh system has no package lists yet.
if ! compgen -G "/var/lib/apt/lists/*_Packages*" >/dev/null; then
  $SUDO apt-get update
fi
if ! $SUDO apt-get install -y --no-install-recommends "${missing[@]}"; then
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}" || {
    echo "setup: apt-get could not install: ${missing[*]}" >&2
    exit 1
  }
fi
install_font_rule
