#!/bin/bash
# Compares the Import Text road with pandas.read_csv on the same files, for measuring only (no
# build or test needs pandas).
#
# Usage: bench/compare-text-import-with-pandas.sh [release build folder, default build-release]
#
# Needs the optimised build's bench/TextImportBench (cmake --preset release && cmake --build
# --preset release --target TextImportBench), /usr/bin/python3 with pandas (Debian:
# python3-pandas) and /usr/bin/time.
#
# The benchmark program writes the files its mixed cases import into a fresh temporary folder:
# 100 MB of a data logger's lines (dates, times, readings, missing readings), 100 MB of numbers
# with a fifth of the fields empty, and the numeric file of each one's size. Then, in one run:
#   - time: the benchmark's mixed cases (BM_MixedAgainstNumeric, 3 iterations each) give our
#     import time of each file; pandas.read_csv (header=None, the C parser) reads each file as
#     many times in one Python process, and the mean is taken the same way;
#   - memory: each file is imported once in a process of its own, ours with
#     TextImportBench --import-file=FILE, pandas with read_csv, and /usr/bin/time -v gives each
#     process's maximum resident size. The growth over each program's resident size without a
#     file (ours importing a one-line file, Python importing pandas) is shown beside it.
# Ratios are ours over pandas': below 1 means we are faster or smaller.
set -euo pipefail

build=${1:-build-release}
bench="$build/bench/TextImportBench"
python=/usr/bin/python3
iterations=3
[ -x "$bench" ] || { echo "no $bench: build the release preset's TextImportBench first" >&2; exit 1; }
"$python" -c 'import pandas' 2>/dev/null || { echo "pandas is missing for $python" >&2; exit 1; }

folder=$(mktemp -d "${TMPDIR:-/tmp}/text-import-vs-pandas.XXXXXX")
trap 'rm -rf "$folder"' EXIT
export TMPDIR="$folder"

mapfile -t files < <("$bench" --write-mixed-files)
printf '1,2\n' > "$folder/one-line.txt"

# Our times: the benchmark's own run of the mixed cases on the same files.
"$bench" --benchmark_filter='BM_MixedAgainstNumeric/(logger|a_fifth_of_fields_empty)' \
    --benchmark_format=json > "$folder/ours.json"

# Maximum resident size (KB) of a command run alone.
max_rss_kb() {
    /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ {print $2}'
}
read_csv='import sys, pandas; pandas.read_csv(sys.argv[1], header=None)'

ours_base=$(max_rss_kb "$bench" --import-file="$folder/one-line.txt")
pandas_base=$(max_rss_kb "$python" -c 'import pandas')
{
    for file in "${files[@]}"; do
        echo "$file $(max_rss_kb "$bench" --import-file="$file") $(max_rss_kb "$python" -c "$read_csv" "$file")"
    done
} > "$folder/memory.txt"

"$python" - "$folder/ours.json" "$folder/memory.txt" "$ours_base" "$pandas_base" \
    "$iterations" <<'EOF'
import json, os, sys, time
import pandas

ours_json, memory_txt, ours_base, pandas_base, iterations = sys.argv[1:]
ours_base, pandas_base, iterations = int(ours_base), int(pandas_base), int(iterations)
cases = {"logger": "logger", "a_fifth_of_fields_empty": "a-fifth-of-fields-empty"}

# Our seconds per import of each file, from the benchmark's counters.
ours = {}
for run in json.load(open(ours_json))["benchmarks"]:
    case = run["name"].split("/")[1]
    name = cases[case]
    ours[name + "-mixed"] = run["real_time"] / 1e3  # the mixed import's manual time, in ms
    # The numeric import's rate is counted in the mixed file's bytes.
    size = os.path.getsize(os.path.join(os.environ["TMPDIR"],
                                        f"tabulix-import-bench-{name}-mixed.txt"))
    ours[name + "-numeric"] = size / (run["numeric_MB_per_s"] * 1e6)

memory = {}
for line in open(memory_txt):
    path, our_kb, pandas_kb = line.split()
    memory[path] = (int(our_kb), int(pandas_kb))

print(f"resident size without a file: ours {ours_base / 1024:.0f} MiB, "
      f"Python with pandas {pandas_base / 1024:.0f} MiB")
print(f"{'file':34} {'ours s':>7} {'pandas s':>8} {'time':>6} "
      f"{'ours MiB':>8} {'pandas MiB':>10} {'memory':>6} {'growth':>6}")
for path, (our_kb, pandas_kb) in memory.items():
    name = os.path.basename(path).removeprefix("tabulix-import-bench-").removesuffix(".txt")
    seconds = []
    for _ in range(iterations):
        start = time.perf_counter()
        pandas.read_csv(path, header=None)
        seconds.append(time.perf_counter() - start)
    theirs = sum(seconds) / len(seconds)
    growth = (our_kb - ours_base) / max(pandas_kb - pandas_base, 1)
    print(f"{name:34} {ours[name]:7.3f} {theirs:8.3f} {ours[name] / theirs:6.2f} "
          f"{our_kb / 1024:8.0f} {pandas_kb / 1024:10.0f} {our_kb / pandas_kb:6.2f} {growth:6.2f}")
EOF
