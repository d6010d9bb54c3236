#!/usr/bin/env bash
# Servers set up by local-db at the same moment, as parallel tests and a user's first start do: each set-up
# stands on its own, so every one of them is made, and each made server is whole (its port, password and mode).
#   local-db-parallel-init.sh <source folder>
set -uo pipefail

source_root=$1
work=$(mktemp -d /tmp/vinit.XXXXXX)
trap 'rm -rf -- "$work"' EXIT
count=10

for ((i = 0; i < count; i++)); do
    "$source_root/scripts/local-db" init "$work/s$i" --no-tls --scratch >"$work/out$i" 2>&1 &
done
failures=0
for ((i = 0; i < count; i++)); do
    wait -n || true
done
for ((i = 0; i < count; i++)); do
    dir=$work/s$i
    if [[ ! -f $dir/mode || ! -f $dir/port || ! -f $dir/password || ! -d $dir/data/mysql ]]; then
        echo "FAIL: set-up $i of $count at the same time was not made: $(cat "$work/out$i")" >&2
        failures=$((failures + 1))
    fi
done
[[ $failures == 0 ]] && echo "local-db-parallel-init: all $count set-ups made"
exit $((failures > 0))
