#!/usr/bin/env bash
# Each command's own work on the main thread: every walk under tests/host/scripts/ run with
# `kib --timings` on a fresh sandbox; per page (the one on top when the command ended) the median,
# the 95th percentile and the worst busy time, then the ten worst commands with their walk and
# line. Goals: every command within 16 ms, each page's 95th percentile within 8 ms.
# Usage: bench/command-timings.sh [TREE] (the optimised tree by default).
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${1:-build/release}
kib=$tree/host/kib
[ -x "$kib" ] || { echo "command-timings: no $kib" >&2; exit 1; }
walks=(tests/host/scripts/*.kib)
[ -n "${KIB_BENCH_SMOKE:-}" ] && walks=(tests/host/scripts/home.kib)
# The smoke run only shows the figures come: on the virtual clock its waits take no real time.
clock=()
[ -n "${KIB_BENCH_SMOKE:-}" ] && clock=(--clock virtual)

all=$(mktemp)
trap 'rm -f "$all"' EXIT
for walk in "${walks[@]}"; do
    data=$(mktemp -d)
    status=0
    # Each timing line as: walk, line, milliseconds, page.
    "$kib" "${clock[@]}" --data "$data" --script "$walk" --timings 2>/dev/null |
        sed -n 's/^\[timing\] line \([0-9]*\): \([0-9.]*\) ms · \(.*\)$/\1\t\2\t\3/p' |
        awk -v walk="$(basename "$walk")" -F'\t' '{ print walk "\t" $1 "\t" $2 "\t" ($3 == "" ? "-" : $3) }' \
            >>"$all" || status=$?
    rm -rf "$data"
    [ "$status" -eq 0 ] || echo "command-timings: $(basename "$walk") ended early (status $status)"
done
[ -s "$all" ] || { echo "command-timings: no timings" >&2; exit 1; }

# nearest-rank percentile of sorted values
printf '%-40s %5s %8s %8s %8s\n' "page" "cmds" "median" "p95" "worst"
sort -t$'\t' -k4,4 -k3,3g "$all" | awk -F'\t' '
    function flush() {
        if (n == 0) return
        median = (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        p = int(0.95 * n + 0.999999); if (p < 1) p = 1
        printf "%-40s %5d %8.2f %8.2f %8.2f\n", page, n, median, v[p], v[n]
    }
    $4 != page { flush(); page = $4; n = 0 }
    { v[++n] = $3 }
    END { flush() }'
echo
echo "ten worst commands (ms, walk:line, page, command):"
# awk, not head, takes the first ten: head leaving early would fail the pipeline (pipefail).
sort -t$'\t' -k3,3gr "$all" | awk 'NR <= 10' | while IFS=$'\t' read -r walk line ms page; do
    printf '%8.2f  %s:%s  %s  %s\n' "$ms" "$walk" "$line" "$page" \
        "$(sed -n "${line}p" "tests/host/scripts/$walk")"
done
awk -F'\t' '{ n++; if ($3 > 16) over++; v[n] = $3 } END {
    printf "\n%d commands in all; %d over 16 ms (goal: none; each page'"'"'s p95 within 8 ms)\n", n, over + 0 }' "$all"
