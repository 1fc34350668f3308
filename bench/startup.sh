#!/usr/bin/env bash
# Start-up figures of the app as users get it: `kib --script` on a fresh sandbox from the start to
# the first screen, and the README's home walk, each run several times; medians of the wall time
# and of the peak resident memory. Usage: bench/startup.sh [TREE] (the optimised tree by default).
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${1:-build/release}
runs=${KIB_BENCH_RUNS:-5}
[ -n "${KIB_BENCH_SMOKE:-}" ] && runs=1
kib=$tree/host/kib
[ -x "$kib" ] || { echo "startup: no $kib" >&2; exit 1; }

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# measure LABEL SCRIPT GOAL: runs the script on a fresh sandbox $runs times.
measure() {
    local label=$1 script=$2 goal=$3 walls=() peaks=()
    for _ in $(seq "$runs"); do
        local data stats start end
        data=$(mktemp -d)
        stats=$(mktemp)
        start=$EPOCHREALTIME
        /usr/bin/time -f '%M' -o "$stats" "$kib" --data "$data" --script "$script" >/dev/null 2>&1 ||
            { echo "startup: $label: kib failed" >&2; rm -rf "$data" "$stats"; return 1; }
        end=$EPOCHREALTIME
        walls+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", (b - a) * 1000 }')")
        peaks+=("$(awk '{ printf "%.1f", $1 / 1024 }' "$stats")")
        rm -rf "$data" "$stats"
    done
    printf '%-13s wall %7.1f ms  peak %6.1f MB  (median of %d; goal %s)\n' "$label" \
        "$(printf '%s\n' "${walls[@]}" | median)" "$(printf '%s\n' "${peaks[@]}" | median)" \
        "$runs" "$goal"
}

measure "first screen" bench/startup/first-screen.kib "wall within 100 ms"
measure "home walk" tests/host/scripts/home.kib "peak under 50 MB"
