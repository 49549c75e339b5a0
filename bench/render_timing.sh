#!/usr/bin/env bash
# Prints whole-process timings of pluvane-render (median of several runs):
# one month to EMF, 12 months to one PDF, 12 months to SVG files, and all
# 7212 months from 1900 to 2500 to EMF files, the holiday list from 1948 to
# 2500, an A4 month page to PDF and ten A3 year pages to one PDF; then a
# 1,200-page PDF (100 years of months) in pairs A B A B against the same
# binary with glibc's heap trimming switched off through GLIBC_TUNABLES, so
# a shared, loaded machine slows both halves of a pair alike. Not a test:
# figures only.
set -euo pipefail
render=${1:-build}/src/render/pluvane-render
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

median_ms() { # runs the command N times, prints the median wall time in ms
  local runs=$1; shift
  local times=()
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    times+=($(( (end - start) / 100000 )))
  done
  local sorted=($(printf '%s\n' "${times[@]}" | sort -n))
  local m=${sorted[$(( runs / 2 ))]}
  printf '%d.%d' $(( m / 10 )) $(( m % 10 ))
}

# Runs "$@" plainly (A) and with the environment setting $2 (B), alternating,
# $1 pairs; prints both medians in tenths of a ms and the median of the
# per-pair ratios A/B in thousandths.
paired_ms() {
  local pairs=$1 setting=$2; shift 2
  local as=() bs=() ratios=()
  for _ in $(seq "$pairs"); do
    local t0 t1 t2
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s%N)
    env "$setting" "$@" >/dev/null 2>&1
    t2=$(date +%s%N)
    as+=($(( (t1 - t0) / 100000 )))
    bs+=($(( (t2 - t1) / 100000 )))
    ratios+=($(( (t1 - t0) * 1000 / (t2 - t1) )))
  done
  local mid=$(( pairs / 2 ))
  local a=($(printf '%s\n' "${as[@]}" | sort -n)) b=($(printf '%s\n' "${bs[@]}" | sort -n))
  local r=($(printf '%s\n' "${ratios[@]}" | sort -n))
  echo "${a[mid]} ${b[mid]} ${r[mid]}"
}

export QT_QPA_PLATFORM=offscreen
echo "one month to EMF:            $(median_ms 21 "$render" --quiet -o "$out/one.emf") ms"
echo "12 months to one PDF:        $(median_ms 11 "$render" --quiet --month 1-12 -o "$out/year.pdf") ms"
echo "12 months to SVG files:      $(median_ms 11 "$render" --quiet --month 1-12 -o "$out/cal-%m.svg") ms"
echo "7212 months to EMF files:    $(median_ms 5 "$render" --quiet --year 1900-2500 --month 1-12 -o "$out/%Y-%m.emf") ms"
echo "(files in the last run: $(ls "$out" | wc -l))"
echo "--list-holidays 1948-2500:   $(median_ms 11 "$render" --list-holidays 1948-2500) ms ($("$render" --list-holidays 1948-2500 | wc -l) lines)"
echo "A4 month page to PDF:        $(median_ms 11 "$render" --quiet --page a4 --holidays japan -o "$out/page.pdf") ms"
echo "10 A3 year pages to one PDF: $(median_ms 5 "$render" --quiet --page a3 --layout year --year 2027-2036 --holidays japan -o "$out/decade.pdf") ms"

no_trim=GLIBC_TUNABLES=glibc.malloc.trim_threshold=536870912:glibc.malloc.mmap_threshold=536870912
read -r a b r < <(paired_ms 9 "$no_trim" "$render" --quiet --year 1927-2026 --month 1-12 -o "$out/century.pdf")
printf '1200-page PDF:               %d.%d ms (%d pages/s); trimming off %d.%d ms; ratio %d.%03d (median of 9 pairs)\n' \
  $(( a / 10 )) $(( a % 10 )) $(( 12000000 / a )) $(( b / 10 )) $(( b % 10 )) $(( r / 1000 )) $(( r % 1000 ))
