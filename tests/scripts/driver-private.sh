#!/usr/bin/env bash
# Outside data/ the driver's connection does not compile: a file of another folder, compiled as the build compiles
# it, can neither name the handle through the doors' header nor include the data module's own header. The same
# probe compiles as a file of data/, so the refusals are the rule's and not a broken probe's. A file that declares
# the handle (or the tests' old way to it) again compiles, but does not link: the program's library defines no such
# symbol, while it does define the handle the data module names.
set -euo pipefail
repo=$1
build=$2
tmp=$(mktemp -d)
trap 'rm -rf -- "$tmp"' EXIT

# The compile line of a file outside data/, from the build's own list.
line=$(python3 - "$build/compile_commands.json" "$repo/src/users/UserStore.cpp" <<'PY'
import json, shlex, sys
for entry in json.load(open(sys.argv[1])):
    if entry["file"] == sys.argv[2]:
        args = shlex.split(entry["command"])
        out, skip = [], False
        for a in args:
            if skip:
                skip = False
            elif a in ("-o", "-c"):
                skip = a == "-o"
            elif a != entry["file"]:
                out.append(a)
        print(shlex.join(out))
        break
PY
)
[ -n "$line" ] || { echo "FAIL: no compile line for src/users/UserStore.cpp"; exit 1; }
compile() { (cd "$build" && export LC_ALL=C && eval "$line" -fsyntax-only "$@" 2>&1); }

printf '#include "data/Data_Doors.h"\nbool Reaches() { return Data::db != nullptr; }\n' >"$tmp/ByName.cpp"
printf '#include "data/Data_Connection.h"\nbool Reaches() { return Data::db != nullptr; }\n' >"$tmp/ByHeader.cpp"

if out=$(compile "$tmp/ByName.cpp"); then echo "FAIL: the handle compiled through the doors' header"; exit 1; fi
grep -q "'db' is not a member of 'Data'" <<<"$out" || { echo "FAIL: refused for another reason:"; echo "$out"; exit 1; }
if out=$(compile "$tmp/ByHeader.cpp"); then echo "FAIL: the data module's header compiled outside it"; exit 1; fi
grep -q "Only the data module reaches the driver" <<<"$out" || { echo "FAIL: refused for another reason:"; echo "$out"; exit 1; }
compile -DVELLINOR_DATA_MODULE "$tmp/ByHeader.cpp" >/dev/null || { echo "FAIL: the probe does not compile in data/"; exit 1; }

# Declared again by hand: compiles, and needs symbols the program's library does not define.
printf '#include "data/Data_Doors.h"\nnamespace Data { extern std::unique_ptr<MySQL::Connection> db; '\
'std::unique_ptr<MySQL::Connection>& ConnectionForTests(); }\n'\
'bool Reaches() { return Data::db != nullptr && Data::ConnectionForTests() != nullptr; }\n' >"$tmp/Again.cpp"
(cd "$build" && export LC_ALL=C && eval "$line" -c "$tmp/Again.cpp" -o "$tmp/Again.o") ||
    { echo "FAIL: the re-declaring probe does not compile"; exit 1; }
needed=$(nm -C --undefined-only "$tmp/Again.o")
library=$(ls "$build"/libvellinor_core.* | head -n 1)
defined=$(nm -C --defined-only "$library" 2>/dev/null || true)
for symbol in "Data::db" "Data::ConnectionForTests()"; do
    grep -qF " $symbol" <<<"$needed" || { echo "FAIL: the probe does not need $symbol"; exit 1; }
    if grep -qE " [A-Za-z] ${symbol//[()]/.}\$" <<<"$defined"; then echo "FAIL: the program defines $symbol"; exit 1; fi
done
grep -qE " [A-Za-z] Data::Module::db\$" <<<"$defined" || { echo "FAIL: the library defines no handle at all"; exit 1; }
echo "driver-private: 5 cases passed"
