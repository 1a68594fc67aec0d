#!/bin/sh
# run_fuzzer.sh HARNESS SEEDS WORK SECONDS — replays the seed corpus, then mutates it for
# SECONDS in WORK/corpus (new inputs stay there, crashes as WORK/crash-*). Fails on any finding.
set -eu
harness=$1 seeds=$2 work=$3 seconds=$4
mkdir -p "$work/corpus"
cd "$work"
rm -f crash-* leak-* timeout-* oom-* slow-unit-*
exec "$harness" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "$seeds"
