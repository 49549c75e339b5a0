#!/usr/bin/env bash
# Prints whole-process wall times of pluvane-render, medians in ms. Figures
# only, not a test. Usage: bench/render_timing.sh [BUILD_DIR] (default build).
#
# Comparisons run in pairs, A B A B, after one untimed run of each, so that a
# shared, loaded machine slows both halves of a pair alike; each prints both
# medians and the median of the per-pair ratios A/B:
# - 12 months to one PDF against pcal piped into Ghostscript's pdfwrite, both
#   through sh -c, with the speed-up (theirs / ours);
# - one month to EMF, WMF, SVG, PDF and PNG, each against `--help` of the same
#   binary, the floor of starting and ending it;
# - a 1,200-page PDF (100 years of months) against the same binary with
#   glibc's heap trimming switched off through GLIBC_TUNABLES;
# - all 7212 months from 1900 to 2500 to EMF files, replacing the files of
#   the run before against writing into a fresh folder.
# Then plain medians: 12 months to SVG files, the holiday list from 1948 to
# 2500, an A4 month page to PDF and ten A3 year pages to one PDF.
#
# Times come from bash's $EPOCHREALTIME, read without a fork: `date +%s%N`
# around each run added a process of its own, 1.5 to 2 ms, to every figure
# (`--help`, medians of 41 runs taken in turn: 13.5 ms so timed, 11.8 ms by
# $EPOCHREALTIME, 10.9 ms by `perf stat`, which leaves out the fork).
set -euo pipefail
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# A copy, so that a rebuild during the run cannot swap the binary.
render=$out/pluvane-render
cp "${1:-build}/src/render/pluvane-render" "$render"
export QT_QPA_PLATFORM=offscreen
year=2027

# Runs "$@" with its output discarded and sets $took to its wall time in µs.
timed() {
  local t0=${EPOCHREALTIME/[^0-9]/}
  "$@" >/dev/null 2>"$out/stderr" || { echo "failed: $*" >&2; cat "$out/stderr" >&2; exit 1; }
  local t1=${EPOCHREALTIME/[^0-9]/}
  took=$((t1 - t0))
}

# The median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# paired N A... :: B...: runs A and B once untimed, then alternately N times
# (running $before_b, if set, untimed before each B); sets $ms_a and $ms_b to
# the medians in ms, $ratio to the median of the per-pair ratios A/B and
# $speedup to that of B/A.
paired() {
  local n=$1 a=() rows=() ta i
  shift
  while [[ $1 != :: ]]; do a+=("$1"); shift; done
  shift
  ${before_b:-:}
  timed "${a[@]}"
  timed "$@"
  for ((i = 0; i < n; i++)); do
    timed "${a[@]}"
    ta=$took
    ${before_b:-:}
    timed "$@"
    rows+=("$ta $took")
  done
  ms_a=$(printf '%s\n' "${rows[@]}" | awk '{ printf "%.1f\n", $1 / 1000 }' | median)
  ms_b=$(printf '%s\n' "${rows[@]}" | awk '{ printf "%.1f\n", $2 / 1000 }' | median)
  ratio=$(printf '%s\n' "${rows[@]}" | awk '{ printf "%.3f\n", $1 / $2 }' | median)
  speedup=$(printf '%s\n' "${rows[@]}" | awk '{ printf "%.2f\n", $2 / $1 }' | median)
}

# median_ms N CMD...: sets $ms to the median of N runs in ms.
median_ms() {
  local n=$1 i rows=()
  shift
  for ((i = 0; i < n; i++)); do timed "$@"; rows+=("$took"); done
  ms=$(printf '%s\n' "${rows[@]}" | awk '{ printf "%.1f\n", $1 / 1000 }' | median)
}

# The page count of a PDF as its page tree states it.
pages_of() { grep -ao '/Count [0-9]*' "$1" | awk '{ print $2 }' | sort -n | tail -1; }

ours=("$render" --quiet --year "$year" --month 1-12 -o "$out/ours.pdf")
missing=$(for tool in pcal gs; do command -v "$tool" >/dev/null || echo "$tool"; done | xargs)
if [[ -n $missing ]]; then
  median_ms 15 "${ours[@]}"
  echo "12 months to one PDF: $ms ms (against pcal | gs: skipped, not installed: $missing)"
else
  # shellcheck disable=SC2016 # sh expands the quoted $0, $1 and $@
  paired 15 sh -c '"$0" "$@"' "${ours[@]}" :: \
    sh -c 'pcal "$0" | gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -sOutputFile="$1" -' "$year" "$out/pcal.pdf"
  if [[ $(pages_of "$out/ours.pdf") != 12 || $(pages_of "$out/pcal.pdf") != 12 ]]; then
    echo "12 months to one PDF against pcal | gs: skipped (the PDFs do not have 12 pages each)"
  else
    echo "12 months to one PDF: $ms_a ms; pcal | gs $ms_b ms; ratio $ratio, speed-up $speedup (15 pairs)"
  fi
fi

for format in emf wmf svg pdf png; do
  paired 21 "$render" --quiet --year "$year" --month 3 -o "$out/one.$format" :: "$render" --help
  echo "one month to ${format^^}: $ms_a ms; --help $ms_b ms; ratio $ratio (21 pairs)"
done

no_trim=GLIBC_TUNABLES=glibc.malloc.trim_threshold=536870912:glibc.malloc.mmap_threshold=536870912
century=("$render" --quiet --year 1927-2026 --month 1-12 -o "$out/century.pdf")
paired 9 env "${century[@]}" :: env "$no_trim" "${century[@]}"
pages_per_s=$(awk -v ms="$ms_a" 'BEGIN { printf "%.0f", 1200000 / ms }')
echo "1200-page PDF: $ms_a ms ($pages_per_s pages/s); trimming off $ms_b ms; ratio $ratio (9 pairs)"

# B writes into a new empty folder each time; A replaces the files it wrote.
fresh_folder() { fresh=$((fresh + 1)) && mkdir "$out/fresh-$fresh" && cd "$out/fresh-$fresh"; }
fresh=0
mkdir "$out/replaced"
before_b=fresh_folder paired 3 "$render" --quiet --year 1900-2500 --month 1-12 -o "$out/replaced/%Y-%m.emf" :: \
  "$render" --quiet --year 1900-2500 --month 1-12 -o "%Y-%m.emf"
cd "$out"
echo "7212 months to EMF files: $ms_a ms replacing them; into a fresh folder $ms_b ms;" \
  "ratio $ratio (3 pairs; $(find replaced -type f | wc -l) files)"

median_ms 11 "$render" --quiet --month 1-12 -o "$out/cal-%m.svg"
echo "12 months to SVG files: $ms ms"
median_ms 11 "$render" --list-holidays 1948-2500
echo "--list-holidays 1948-2500: $ms ms ($("$render" --list-holidays 1948-2500 | wc -l) lines)"
median_ms 11 "$render" --quiet --page a4 --holidays japan -o "$out/page.pdf"
echo "A4 month page to PDF: $ms ms"
median_ms 5 "$render" --quiet --page a3 --layout year --year 2027-2036 --holidays japan -o "$out/decade.pdf"
echo "10 A3 year pages to one PDF: $ms ms"
