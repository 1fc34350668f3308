#!/usr/bin/env bash
# Start-up figures of the app as users get it: `kib --script` on a fresh sandbox from the start to
# the first screen, the README's home walk and the longest walk, each run several times; medians
# of the wall time and of the peak resident memory. Then a long use: one process through the
# pages of several walks ten times over, its peak after the second round against the tenth.
# Usage: bench/startup.sh [TREE] (the optimised tree by default).
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${1:-build/release}
runs=${KIB_BENCH_RUNS:-5}
[ -n "${KIB_BENCH_SMOKE:-}" ] && runs=1
kib=$tree/host/kib
# The smoke run only shows the figures come: on the virtual clock its waits take no real time.
clock=()
[ -n "${KIB_BENCH_SMOKE:-}" ] && clock=(--clock virtual)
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
        /usr/bin/time -f '%M' -o "$stats" "$kib" "${clock[@]}" --data "$data" --script "$script" >/dev/null 2>&1 ||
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

# The longest walk (by commands) with its peak.
longest=$(for walk in tests/host/scripts/*.kib; do
    printf '%s %s\n' "$(grep -cv '^[[:space:]]*\(#\|$\)' "$walk")" "$walk"
done | sort -n | tail -n 1 | cut -d' ' -f2)
measure "$(basename "$longest" .kib) walk" "$longest" "peak under 80 MB"

# Memory held over a long use: one process signed in once, then the round's pages ten times;
# the peak after each round.
rounds=10
[ -n "${KIB_BENCH_SMOKE:-}" ] && rounds=2
script=$(mktemp)
data=$(mktemp -d)
{
    cat bench/startup/sign-in.kib
    for _ in $(seq "$rounds"); do cat bench/startup/round.kib; done
    echo quit
} >"$script"
peaks=$("$kib" "${clock[@]}" --data "$data" --script "$script" 2>/dev/null | sed -n 's/^memory peak \([0-9.]*\) MB.*/\1/p') ||
    { echo "startup: long use: kib failed" >&2; rm -rf "$data" "$script"; exit 1; }
rm -rf "$data" "$script"
second=$(sed -n 2p <<<"$peaks")
last=$(sed -n "${rounds}p" <<<"$peaks")
[ -n "$second" ] && [ -n "$last" ] || { echo "startup: long use: rounds missing" >&2; exit 1; }
printf '%-13s peak after round 2 %6.1f MB, after round %d %6.1f MB: ratio %.3f (goal at most 1.1)\n' \
    "long use" "$second" "$rounds" "$last" "$(awk -v a="$last" -v b="$second" 'BEGIN { print a / b }')"
