#!/bin/sh
# Runs every mode of the peer scene in a fresh process, RUNS rounds (3 by default), and prints
# each run's lines and then the median mean_ms of every mode over the rounds.
# Usage: bench/peer/run_modes.sh path/to/bench_peer
set -eu
BIN=${1:?usage: run_modes.sh path/to/bench_peer}
RUNS=${RUNS:-3}
OUT=$(mktemp)
trap 'rm -f "$OUT"' EXIT
for round in $(seq 1 "$RUNS"); do
    for mode in full no_nodes no_timers no_queries no_bodies no_spheres empty; do
        "$BIN" --mode "$mode" | tee -a "$OUT"
    done
done
echo "STRESS_SUMMARY median mean_ms over $RUNS round(s):"
for mode in full no_nodes no_timers no_queries no_bodies no_spheres empty; do
    grep "^STRESS_RESULT mode=$mode " "$OUT" | sed 's/.*mean_ms=\([0-9.]*\).*/\1/' | sort -n |
        awk -v mode="$mode" '{v[NR]=$1} END {printf "  %-11s %s\n", mode, v[int((NR+1)/2)]}'
done
