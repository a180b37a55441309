#!/usr/bin/env bash
# Runs the benches that measure a peer library in the same run and prints one table:
# operation, our time, the peer's time, and the ratio peer time / ours (above 1: we are faster).
#
#   scripts/bench-compare.sh [build folder] [name filter]
#
# The build folder (default: build) is a Release tree; the bench programs of the table are built
# there first (configuring it with the benches on when they are off, as `make run` leaves it). A name
# filter (a regular expression of Python's) keeps only the operations that match it. An argument
# that starts with "-" is refused as an option (a filter may start with "[-]", a folder with "./"),
# and an empty one with the usage.
# Times are wall times: with everything pinned to one core they count the work of every thread an
# operation uses (a Vulkan driver's rasterising threads too) and nothing else. BENCH_CPU picks the
# core the programs run on (default the last of those the script may use, "none" for no pinning);
# BENCH_REPETITIONS (default 3) sets how many runs each figure is the median of (the runs of one
# program's rows interleaved in random order).
set -euo pipefail
# A relative cd would look its folder up in CDPATH, print it and could land in another clone; a
# bash started from here would first run the file BASH_ENV names, whose output it would then print.
unset CDPATH BASH_ENV

usage() {
  echo "usage: $0 [BUILD_DIR [NAME_FILTER]] (a Release tree, default build, and a regular expression on the operation names)" >&2
  exit 2
}
# It takes no option: "--help" would name a build folder, configured and built in the clone. An
# empty argument names nothing: taken for the default, it would configure and build build/.
[ "$#" -le 2 ] || usage
for argument in "$@"; do
  case "$argument" in -* | "") usage ;; esac
done
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
# A relative build folder is taken from the folder the script runs in, as cmake takes it.
[ "${build#/}" != "$build" ] || build="$PWD/$build"
filter=${2:-.}
# The table at the end matches the names by Python's regular expressions: a filter they cannot
# compile (any error: a repeat too large for them raises another than re.error) is refused before
# anything is built or run.
filter_status=0
filter_error=$(python3 -c '
import re, sys
try:
    re.compile(sys.argv[1])
except Exception as error:
    print(error)
    sys.exit(3)
' "$filter" 2>&1) || filter_status=$?
case "$filter_status" in
  0) ;;
  3)
    echo "ERROR: The name filter \"$filter\" is not a regular expression: $filter_error" >&2
    usage
    ;;
  *)
    echo "ERROR: The name filter could not be checked (python3, exit status $filter_status): $filter_error" >&2
    exit 1
    ;;
esac
repetitions=${BENCH_REPETITIONS:-3}
source "$root/scripts/paths.sh"
# The last of the cores this script may use, not the machine's last.
cpu=${BENCH_CPU:-$(usable_cores | tail -n 1)}
set_build_generator
refuse_unbuildable_clone "$root" "$generator"
refuse_unbuildable_build_folder "$build" "$generator"
# Before the build: a TMPDIR that cannot hold the results ends the run at once.
results=$(new_scratch_folder)
trap 'rm -rf "$results"' EXIT
share_compiler_cache "$root" "$build"

# program | our benchmark's name prefix | the peer's name prefix (the rest of the name is shared)
# [| the peer's program, when another program measures it] [| per-item]. A peer written
# "budget:<milliseconds>" is a fixed time our row must stay within. Pairs marked per-item (the frame
# rows that measure us against ourselves: an event against a frame, a large scene against a small
# one) compare the CPU time per processed item, from a row's items-per-second counter where it
# counts items.
pairs='
bench_containers|QorHashMapInsert|StdUnorderedMapInsert
bench_containers|QorHashMapFind|StdUnorderedMapFind
bench_containers|QorHashMapErase|StdUnorderedMapErase
bench_containers|QorArrayPushBack|StdVectorPushBack
bench_containers|QorArrayIterate|StdVectorIterate
bench_memory|BM_qorMallocFree|BM_libcMallocFree
bench_memory|BM_qorMallocBatch|BM_libcMallocBatch
bench_math|BM_qorMatrix4x4Multiply|BM_glmMatrix4x4Multiply
bench_math|BM_qorVector3Normalize|BM_glmVector3Normalize
bench_string|BM_StringConvertToUnicode16|BM_ReferenceDecodeToUnicode16
bench_string|BM_StringConvertToUnicode32|BM_ReferenceDecodeToUnicode32
bench_core_textFormats|BM_qorXmlParse|BM_pugixmlParse
bench_core_textFormats|BM_qorJsonParse|BM_rapidjsonParse
bench_core_qbf|BM_qbfWrite|BM_msgpackWrite
bench_core_qbf|BM_qbfRead|BM_msgpackRead
bench_core_containersOfObjects|BM_HashMapOfObjects_PushBack|BM_StdUnorderedMap_Emplace
bench_core_containersOfObjects|BM_HashMapOfObjects_Find|BM_StdUnorderedMap_Find
bench_core_containersOfObjects|BM_ListOfObjects_AppendAndIterate|BM_StdVector_AppendAndIterate
bench_lib_cairo_draw|BM_DeviceReplay|BM_DirectCairo
bench_app_frame|BM_SoftwareFrame|BM_RecordedCairoReplay
bench_app_frame|BM_SoftwareFrame|BM_EquivalentSceneDirectCairo
bench_lib_vulkan_draw|BM_VulkanFrame|BM_ReferenceQuads/256|bench_vulkanReferenceQuads
bench_gui_frame|BM_WholeFrame|budget:4
bench_gui_frame|BM_ReplayedMoveAndPress|BM_WholeFrame||per-item
bench_graphics_drawScene|BM_DrawScenePerElement/10000|BM_DrawScenePerElement/1000||per-item
'

# Our program and, when a fourth field names one, the peer's program of each pair.
programs=$(echo "$pairs" | awk -F'|' 'NF { print $1; if ($4 != "") print $4 }' | sort -u)
# A cache made for another folder or generator (a configure typed by hand for Make) is made anew.
forget_other_folders_configure "$build" "$root" "$generator"
if ! grep -q '^QOR_BUILD_BENCH:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
    cmake -G "$generator" -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQOR_BUILD_BENCH=ON >/dev/null
fi
# The frame benches read the generated page, its recordings and the wallpaper: the data target is
# built beside the programs (a fresh tree has none of it yet).
# shellcheck disable=SC2086
cmake --build "$build" -j "$(nproc)" --target $programs pallimex_test_data >&2

pin=()
if [ "$cpu" != none ] && command -v taskset >/dev/null; then
    pin=(taskset -c "$cpu")
fi

# The Vulkan rows draw into a window: a display of our own when none is set.
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
    source "$root/scripts/own-display.sh"
    if start_own_display; then
        trap 'kill "$own_display_pid" 2>/dev/null || true; rm -rf "$results"' EXIT
    else
        echo "Xvfb did not start: the rows that need a display fail" >&2
    fi
fi

for program in $programs; do
    binary=$build/bench/$program
    if [ ! -x "$binary" ]; then
        echo "skipped $program: not built in $build" >&2
        continue
    fi
    # Our rows and the peers measured here; the names become literal alternatives of the filter.
    names=$(echo "$pairs" | awk -F'|' -v p="$program" '
        $1 == p { printf "%s%s", sep, $2; sep = "|"; if ($4 == "" && $3 !~ /^budget:/) printf "|%s", $3 }
        $4 == p { printf "%s%s", sep, $3; sep = "|" }')
    # The repetitions of a program's rows run interleaved in random order, so that a slow spell of
    # the host falls on ours and the peer's alike instead of on whichever row ran during it.
    "${pin[@]}" "$binary" --benchmark_filter="^($names)[</]|^($names)\$" \
        --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
        --benchmark_report_aggregates_only=true \
        --benchmark_format=json --benchmark_out="$results/$program.json" >/dev/null 2>"$results/$program.log" ||
        { echo "failed: $program (see its log)" >&2; cat "$results/$program.log" >&2; }
done

PAIRS="$pairs" FILTER="$filter" python3 - "$results" <<'EOF'
import glob, json, os, re, sys

pairs = [(line.split('|') + ['', ''])[:5] for line in os.environ['PAIRS'].split() if line]
keep = re.compile(os.environ['FILTER'])

def pretty(seconds):
    for unit, scale in (('s', 1.0), ('ms', 1e-3), ('us', 1e-6)):
        if seconds >= scale:
            return '%.3g %s' % (seconds / scale, unit)
    return '%.3g ns' % (seconds * 1e9)

def rate(entry):
    if 'bytes_per_second' in entry:
        return ' (%.3g MB/s)' % (entry['bytes_per_second'] / 1e6)
    if 'items_per_second' in entry:
        return ' (%.3g M/s)' % (entry['items_per_second'] / 1e6)
    return ''

scales = {'ns': 1e-9, 'us': 1e-6, 'ms': 1e-3, 's': 1.0}
medians = {}
for path in sorted(glob.glob(os.path.join(sys.argv[1], '*.json'))):
    program = os.path.basename(path)[:-5]
    try:
        benchmarks = json.load(open(path))['benchmarks']
    except (ValueError, KeyError):
        # A program that ended early leaves its output unfinished; its failure is named above.
        continue
    medians[program] = {}
    for entry in benchmarks:
        if entry.get('error_occurred'):
            sys.stderr.write('%s %s: %s\n' % (program, entry['name'], entry.get('error_message', 'failed')))
            continue
        if entry.get('aggregate_name', 'median') == 'median':
            medians[program][entry.get('run_name', entry['name'])] = entry
def perItem(entry):
    if 'items_per_second' in entry:
        return 1.0 / entry['items_per_second'], ' per item'
    return entry['cpu_time'] * scales[entry['time_unit']], ''

rows = []
for program, ours, peer, peerProgram, mode in pairs:
    if program not in medians:
        continue
    peerMedians = medians.get(peerProgram or program, {})
    for name, entry in medians[program].items():
        if not (name == ours or name.startswith(ours + '<') or name.startswith(ours + '/')):
            continue
        if not keep.search(name):
            continue
        if peer.startswith('budget:'):
            ourTime = entry['real_time'] * scales[entry['time_unit']]
            peerTime = float(peer[len('budget:'):]) * 1e-3
            rows.append((name, pretty(ourTime), 'budget', pretty(peerTime), peerTime / ourTime))
            continue
        peerEntry = peerMedians.get(peer + name[len(ours):])
        if peerEntry is None:
            continue
        if mode == 'per-item':
            (ourTime, ourUnit), (peerTime, peerUnit) = perItem(entry), perItem(peerEntry)
            rows.append((name, pretty(ourTime) + ourUnit, peer + name[len(ours):], pretty(peerTime) + peerUnit,
                         peerTime / ourTime))
            continue
        ourTime = entry['real_time'] * scales[entry['time_unit']]
        peerTime = peerEntry['real_time'] * scales[peerEntry['time_unit']]
        rows.append((name, pretty(ourTime) + rate(entry), peer + name[len(ours):],
                     pretty(peerTime) + rate(peerEntry), peerTime / ourTime))

widths = [max([len(str(row[i])) for row in rows] + [len(title)])
          for i, title in enumerate(('operation', 'ours', 'peer', 'peer time'))]
line = '| %-*s | %*s | %-*s | %*s | %s |'
print(line % (widths[0], 'operation', widths[1], 'ours', widths[2], 'peer', widths[3], 'peer time', 'ratio'))
print('|-%s-|-%s:|-%s-|-%s:|------:|' % tuple('-' * w for w in widths))
for name, ourText, peerName, peerText, ratio in rows:
    print(line % (widths[0], name, widths[1], ourText, widths[2], peerName, widths[3], peerText, '%.2f' % ratio))
EOF
