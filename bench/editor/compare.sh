#!/usr/bin/env bash
# Reads and writes the benchmark documents with our RTF code (bench_rtf) and
# reads them with pandoc and unrtf, in one run, and prints MB/s (10^6 bytes per
# second) and our ratio to each peer.
#   bench/editor/compare.sh [BUILD_DIR]     (default: build)
# Needs python3 for the generators; pandoc and unrtf are measured when present.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
bench="$build/bench/editor/bench_rtf"
shared=${ORVANE_TEST_SHARED:-$here/../shared}
runs=${RUNS:-5}
[[ -x "$bench" ]] || { echo "no $bench: build the bench_rtf target first" >&2; exit 1; }
[[ -f "$shared/rtf-samples/tools/gen_bench.py" ]] || { echo "no generator under $shared/rtf-samples/tools" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tables="$work/tables.rtf"
pictures="$work/pictures.rtf"
python3 "$shared/rtf-samples/tools/gen_bench.py" "$tables" >/dev/null
python3 "$here/bench/editor/gen_pictures.py" "$pictures" >/dev/null

# Median wall time of a command, in seconds (process start included, as a user
# of the command pays it).
median() {
  local times=() start end
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", (b - a) / 1e9 }')")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'
}

ORVANE_BENCH_TABLES="$tables" ORVANE_BENCH_PICTURES="$pictures" QT_QPA_PLATFORM=offscreen \
  "$bench" --benchmark_format=json --benchmark_out="$work/ours.json" --benchmark_out_format=json >/dev/null 2>&1

python3 - "$work/ours.json" "$tables" "$pictures" <<'PY' >"$work/ours.tsv"
import json, os, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
for b in runs:
    name = b["name"].split("/")[0].replace("BM_", "")
    print("%s\t%.2f" % (name, b["bytes_per_second"] / 1e6))
PY

mbps() { # bytes seconds
  awk -v b="$1" -v s="$2" 'BEGIN { if (s > 0) printf "%.2f", b / s / 1e6; else print "inf" }'
}
ours() { awk -F'\t' -v n="$1" '$1 == n { print $2 }' "$work/ours.tsv"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.1fx", a / b; else print "-" }'; }

size_t=$(stat -c %s "$tables")
size_p=$(stat -c %s "$pictures")
printf '%-44s %10s %10s\n' "measure (input: tables $size_t B, pictures $size_p B)" "MB/s" "ours/peer"
printf '%-44s %10s\n' "ours: read tables into the document" "$(ours ReadTables)"
printf '%-44s %10s\n' "ours: parse tables (no document)" "$(ours ParseTables)"
printf '%-44s %10s\n' "ours: insert tables at a cursor" "$(ours InsertTables)"
printf '%-44s %10s\n' "ours: write tables (bytes written)" "$(ours WriteTables)"
printf '%-44s %10s\n' "ours: read pictures into the document" "$(ours ReadPictures)"
printf '%-44s %10s\n' "ours: write pictures (bytes written)" "$(ours WritePictures)"
for f in tables pictures; do
  file="$work/$f.rtf"; size=$(stat -c %s "$file")
  name=$([[ $f == tables ]] && echo ReadTables || echo ReadPictures)
  if command -v unrtf >/dev/null; then
    s=$(median unrtf --nopict --text "$file")
    v=$(mbps "$size" "$s")
    printf '%-44s %10s %10s\n' "unrtf --nopict --text, $f" "$v" "$(ratio "$(ours $name)" "$v")"
  fi
  if command -v pandoc >/dev/null; then
    s=$(median pandoc -f rtf -t plain "$file" -o /dev/null)
    v=$(mbps "$size" "$s")
    printf '%-44s %10s %10s\n' "pandoc -f rtf -t plain, $f" "$v" "$(ratio "$(ours $name)" "$v")"
  fi
done
