#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer harnesses of fuzz/ with clang into build-fuzz/ and runs each
# in turn, then prints and writes to build-fuzz/summary.txt the executions, the
# coverage and the findings of each.
#
#   scripts/fuzz.sh [--runs N] [--time S] [--strict] [--no-build] [HARNESS...]
#
#   --runs N    executions per harness (default 10000000)
#   --time S    at most S seconds per harness, whichever comes first (default 3600;
#               0: no limit)
#   --strict    also check the faults already reported and not fixed yet
#   --no-build  run the harnesses as they are built
#   HARNESS     the harnesses to run, by name (numbers, sort, ...); all by default
#
# Seeds come from fuzz/corpus/HARNESS, dictionaries from fuzz/HARNESS.dict. What a
# run adds to the corpus goes to build-fuzz/corpus/HARNESS and the input of a finding
# to build-fuzz/findings/HARNESS/; the log of each run is build-fuzz/logs/HARNESS.log.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=10000000
seconds=3600
strict=0
build=1
selected=()
while (($#)); do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --time) seconds="$2"; shift 2 ;;
    --strict) strict=1; shift ;;
    --no-build) build=0; shift ;;
    -h|--help) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 64 ;;
    *) selected+=("$1"); shift ;;
  esac
done

build_dir=build-fuzz
all=()
for source in fuzz/*.cpp; do all+=("$(basename "$source" .cpp)"); done
((${#selected[@]})) || selected=("${all[@]}")
for h in "${selected[@]}"; do
  [[ " ${all[*]} " == *" $h "* ]] || { echo "fuzz.sh: no harness $h (there are: ${all[*]})" >&2; exit 64; }
done

if ((build)); then
  bash scripts/install-deps.sh
  # clang and libFuzzer are needed here only, not for the normal build.
  fuzzpackages=(clang libclang-rt-14-dev)
  missing=()
  for p in "${fuzzpackages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DTAVELKO_BUILD_TESTS=OFF -DTAVELKO_BUILD_FUZZERS=ON >/dev/null
  targets=()
  for h in "${selected[@]}"; do targets+=("fuzz_$h"); done
  cmake --build "$build_dir" -j"$(nproc)" --target "${targets[@]}"
fi

export TAVELKO_FUZZ_STRICT=$strict
mkdir -p "$build_dir/logs"
summary="$build_dir/summary.txt"
{
  echo "Fuzzing $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git rev-parse --short HEAD 2>/dev/null || echo '?')$( ((strict)) && echo ', strict')"
  echo "runs per harness: $runs, time limit: ${seconds}s"
  printf '%-12s %12s %9s %7s %7s %7s  %s\n' harness executions exec/s cov ft corpus findings
} >"$summary"
cat "$summary"

status=0
for h in "${selected[@]}"; do
  corpus="$build_dir/corpus/$h"
  findings="$build_dir/findings/$h"
  log="$build_dir/logs/$h.log"
  mkdir -p "$corpus" "$findings"
  options=(-runs="$runs" -print_final_stats=1 -timeout=25 -rss_limit_mb=2048 -max_len=8192
           -artifact_prefix="$findings/")
  ((seconds > 0)) && options+=(-max_total_time="$seconds")
  [ -f "fuzz/$h.dict" ] && options+=(-dict="fuzz/$h.dict")
  seeds=()
  [ -d "fuzz/corpus/$h" ] && seeds+=("fuzz/corpus/$h")
  before=$(ls "$findings" | wc -l)
  set +e
  "$build_dir/fuzz/fuzz_$h" "${options[@]}" "$corpus" "${seeds[@]}" >"$log" 2>&1
  code=$?
  set -e

  executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+' "$log" | grep -E 'cov: ' | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  units=$(ls "$corpus" | wc -l)
  found=""
  if ((code != 0)) || (($(ls "$findings" | wc -l) > before)); then
    status=1
    what=$(grep -m1 -E '^\*\*\* INVARIANT BROKEN|^SUMMARY: |ERROR: libFuzzer' "$log" || echo "exit status $code")
    artifact=$(ls -t "$findings" | head -1)
    found="$what${artifact:+ -> $findings/$artifact}"
    detail=$(grep -m1 -A1 '^\*\*\* INVARIANT BROKEN' "$log" | tail -1 || true)
    [ -n "$detail" ] && found="$found
             $detail"
  fi
  line=$(printf '%-12s %12s %9s %7s %7s %7s  %s' "$h" "${executed:-?}" "${speed:-?}" "${cov:-?}" "${ft:-?}" "$units" "${found:-none}")
  echo "$line" | tee -a "$summary"
done
echo "Summary in $summary; logs in $build_dir/logs/."
exit $status
