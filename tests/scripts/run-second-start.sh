#!/usr/bin/env bash
# scripts/run started again after the user chose another schedule: with the real local-db and the real set-up
# command, stand-ins for the package install, the build and the program. The first start makes the schedule
# database and saves "Local" as the current connection; the user then saves a second connection and chooses it (as
# Supporting Data > Select Schedule does, written into the options file); the second start keeps that choice and
# the options file as they were, and a third start after the user chose "Local" again keeps "Local".
#   run-second-start.sh <source folder> <vellinor-setup program>
set -uo pipefail

source_root=$1
setup_program=$2
work=$(mktemp -d /tmp/vrun2.XXXXXX)
failures=0
cleanup() {
    # What the run started is stopped by its folder, never by name.
    local dir=$work/home/.local/share/Vellinor/server
    [[ -d $dir ]] && "$source_root/scripts/local-db" stop "$dir" >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

root=$work/root
mkdir -p "$root/scripts" "$root/build-release" "$work/bin" "$work/home"
cp "$source_root/scripts/run" "$source_root/scripts/local-db" "$root/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$root/scripts/install-deps"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/cmake"
ln -s "$setup_program" "$root/build-release/vellinor-setup"
printf '#!/bin/sh\necho "program started"\n' >"$root/build-release/vellinor"
chmod +x "$root/scripts/"* "$root/build-release/vellinor" "$work/bin/cmake"

home=$work/home
options=$home/.config/Vellinor/Options.ini

# Runs scripts/run without a terminal; prints the exit code. What it said goes to $home.out.
start() {
    env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u VELLINOR_ADMIN_PASSWORD HOME="$home" PATH="$work/bin:$PATH" \
        VELLINOR_ADMIN_PASSWORD='Camp 2026!' "$root/scripts/run" </dev/null >"$home.out" 2>&1
    echo $?
}
# The value of a key of the options file's [Database] section.
database_value() {
    awk -F'\t' -v key="$1" '/^\[/ { inside = ($0 == "[Database]") } inside && $1 == key { print $2 }' "$options"
}

code=$(start)
[[ $code == 0 ]] || fail "first start: exit code $code: $(cat "$home.out")"
[[ -f $options ]] || { fail "first start: no options file $options"; exit 1; }
[[ $(database_value Connect) == 1 ]] || fail "first start: current connection $(database_value Connect), not 1"

# The user saves a second connection and chooses it. A slot entry without "==" is read as it stands.
other=$(printf 'Other,db.example.org,3306,office,secret,camp' | base64 -w0)
awk -v other="$other" '
    /^\[/ { inside = ($0 == "[Database]") }
    inside && $0 ~ /^Connect\t/ { print "Connect\t2"; next }
    { print }
    inside && $0 ~ /^1\t/ { print "2\t" other }' "$options" >"$options.new" && mv "$options.new" "$options"
chosen=$(cat "$options")

code=$(start)
[[ $code == 0 ]] || fail "second start: exit code $code: $(cat "$home.out")"
grep -q "program started" "$home.out" || fail "second start: the program did not start"
[[ $(database_value Connect) == 2 ]] ||
    fail "second start: the current connection went from 2 to $(database_value Connect): $(cat "$home.out")"
[[ $(cat "$options") == "$chosen" ]] || fail "second start: the options file changed: $(diff <(echo "$chosen") "$options")"

# Chosen again, "Local" stays chosen too.
sed -i 's/^Connect\t2$/Connect\t1/' "$options"
code=$(start)
[[ $code == 0 ]] || fail "third start: exit code $code: $(cat "$home.out")"
[[ $(database_value Connect) == 1 ]] || fail "third start: current connection $(database_value Connect), not 1"

[[ $failures == 0 ]] && echo "run-second-start: all cases passed"
exit $((failures > 0))
