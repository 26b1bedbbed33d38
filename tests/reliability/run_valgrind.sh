#!/usr/bin/env bash
# Runs a program under valgrind memcheck for a CTest test: any invalid read
# or write, use of uninitialised memory or definite leak fails it (exit 99),
# except leaks that the suppression file puts inside system libraries.
# Usage: run_valgrind.sh SUPPRESSIONS LOG PROGRAM [ARGS...]
set -euo pipefail
supp=$1 log=$2
shift 2
status=0
valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite \
  --show-leak-kinds=definite --keep-debuginfo=yes --num-callers=40 --track-origins=no \
  --suppressions="$supp" --log-file="$log" "$@" || status=$?
grep -E "ERROR SUMMARY|definitely lost:|Invalid|uninitialised" "$log" | head -20 || true
if [ "$status" -ne 0 ]; then
  echo "valgrind: exit status $status; full report in $log" >&2
  grep -v "^==[0-9]*== *$" "$log" | tail -n 150 >&2
fi
exit "$status"
