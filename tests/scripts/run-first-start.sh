#!/usr/bin/env bash
# scripts/run on a first start (a fresh HOME), with the real local-db and stand-ins for the package install, the
# build and the two programs: without a terminal and without VELLINOR_ADMIN_PASSWORD it stops before it makes or
# starts anything; a set-up that fails takes the server it made with it; a set-up that works keeps it running.
#   run-first-start.sh <source folder>
set -uo pipefail

source_root=$1
work=$(mktemp -d /tmp/vrun.XXXXXX)
failures=0
cleanup() {
    # Whatever a failed case left running is stopped by its folder, never by name.
    for dir in "$work"/home*/.local/share/Vellinor/server; do
        [[ -d $dir ]] && "$source_root/scripts/local-db" stop "$dir" >/dev/null 2>&1
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A copy of the scripts beside stand-ins: nothing is installed or built, and the set-up's result is the case's.
root=$work/root
mkdir -p "$root/scripts" "$root/build-release" "$work/bin"
cp "$source_root/scripts/run" "$source_root/scripts/local-db" "$root/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$root/scripts/install-deps"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/cmake"
printf '#!/bin/sh\necho "set-up: $STUB_SETUP" >&2\n[ "$STUB_SETUP" = works ]\n' >"$root/build-release/vellinor-setup"
printf '#!/bin/sh\necho "program started"\n' >"$root/build-release/vellinor"
chmod +x "$root/scripts/"* "$root/build-release/"* "$work/bin/cmake"

# Runs scripts/run without a terminal in a fresh HOME; prints the exit code, then what it said.
first_start() {
    local home=$1 password=$2 setup=$3
    mkdir -p "$home"
    env -u XDG_DATA_HOME -u VELLINOR_ADMIN_PASSWORD HOME="$home" PATH="$work/bin:$PATH" STUB_SETUP="$setup" \
        ${password:+VELLINOR_ADMIN_PASSWORD=$password} "$root/scripts/run" </dev/null >"$home.out" 2>&1
    echo $?
}
server_of() { echo "$1/.local/share/Vellinor/server"; }
running() { "$root/scripts/local-db" status "$(server_of "$1")" >/dev/null 2>&1; }

# No terminal, no password: refused with the reason, before any server exists.
home=$work/home1
code=$(first_start "$home" "" works)
[[ $code != 0 ]] || fail "no password: exit code 0"
grep -q "VELLINOR_ADMIN_PASSWORD" "$home.out" || fail "no password: the reason is not named: $(cat "$home.out")"
grep -q "nothing was made" "$home.out" || fail "no password: does not say nothing was made"
grep -q "set-up:" "$home.out" && fail "no password: the set-up ran"
running "$home" && fail "no password: a server is running"
[[ -e $(server_of "$home") ]] && fail "no password: $(server_of "$home") was made"

# A password, but the set-up fails: the server this run made is stopped and removed.
home=$work/home2
code=$(first_start "$home" secret fails)
[[ $code != 0 ]] || fail "failed set-up: exit code 0"
running "$home" && fail "failed set-up: the server it made is still running"
[[ -e $(server_of "$home") ]] && fail "failed set-up: $(server_of "$home") is left behind"

# A password and a set-up that works: the server stays for the program (and for the next run).
home=$work/home3
code=$(first_start "$home" secret works)
[[ $code == 0 ]] || fail "working set-up: exit code $code: $(cat "$home.out")"
grep -q "program started" "$home.out" || fail "working set-up: the program did not start"
running "$home" || fail "working set-up: the server is not running"

[[ $failures == 0 ]] && echo "run-first-start: all cases passed"
exit $((failures > 0))
