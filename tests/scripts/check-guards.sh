#!/usr/bin/env bash
# scripts/check-guards on a small tree: markers and their rows agree; a marker without a row, a second marker under a
# row that counts one, a marker in another file than its row's, or a row whose marker is gone, fails.
set -euo pipefail
repo=$1
tmp=$(mktemp -d)
trap 'rm -rf -- "$tmp"' EXIT
mkdir -p "$tmp/scripts" "$tmp/src/data" "$tmp/src/platform" "$tmp/tests"
cp "$repo/scripts/check-guards" "$tmp/scripts/"
marker='    Guards::Excepted allowed(Guards::Kind::ChangeOutsideUnit, "quality-cache");'
list() { printf '    {Kind::ChangeOutsideUnit, "quality-cache", "%s", %s, "evq", "derived rows"},\n' "$1" "$2" \
    >"$tmp/src/platform/Guards_PlaceList.h"; }
passes() { python3 "$tmp/scripts/check-guards" 2>/dev/null; }

printf '%s\n' "$marker" >"$tmp/src/data/A.cpp"
list src/data/A.cpp 1
passes || { echo "FAIL: a listed marker was refused"; exit 1; }

: >"$tmp/src/platform/Guards_PlaceList.h"
if passes; then echo "FAIL: a marker without its row passed"; exit 1; fi

list src/data/A.cpp 1
printf '%s\n%s\n' "$marker" "$marker" >"$tmp/src/data/A.cpp"
if passes; then echo "FAIL: a second marker under a row of one passed"; exit 1; fi

printf '%s\n' "$marker" >"$tmp/src/data/A.cpp"
printf '%s\n' "$marker" >"$tmp/src/data/B.cpp"
if passes; then echo "FAIL: a marker in a file its row does not name passed"; exit 1; fi
rm "$tmp/src/data/B.cpp"

: >"$tmp/src/data/A.cpp"
if passes; then echo "FAIL: a row whose marker is gone passed"; exit 1; fi
echo "check-guards: 5 cases passed"
