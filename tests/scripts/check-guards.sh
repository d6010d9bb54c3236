#!/usr/bin/env bash
# scripts/check-guards on a small tree: a marker and its line agree; a marker without a line, or a line whose marker
# is gone, fails.
set -euo pipefail
repo=$1
tmp=$(mktemp -d)
trap 'rm -rf -- "$tmp"' EXIT
mkdir -p "$tmp/scripts" "$tmp/src/data"
cp "$repo/scripts/check-guards" "$tmp/scripts/"
header='# a comment line'
marker='    Guards::Excepted allowed(Guards::Kind::ChangeOutsideUnit, "quality-cache");'

printf '%s\n' "$marker" >"$tmp/src/data/A.cpp"
printf '%s\nChangeOutsideUnit quality-cache  derived rows outside every unit\n' "$header" >"$tmp/scripts/guard-exceptions"
python3 "$tmp/scripts/check-guards" || { echo "FAIL: a listed marker was refused"; exit 1; }

printf '%s\n' "$header" >"$tmp/scripts/guard-exceptions"
if python3 "$tmp/scripts/check-guards" 2>/dev/null; then echo "FAIL: a marker without its line passed"; exit 1; fi

printf '%s\nChangeOutsideUnit quality-cache  derived rows outside every unit\n' "$header" >"$tmp/scripts/guard-exceptions"
: >"$tmp/src/data/A.cpp"
if python3 "$tmp/scripts/check-guards" 2>/dev/null; then echo "FAIL: a line whose marker is gone passed"; exit 1; fi
echo "check-guards: 3 cases passed"
