#!/usr/bin/env bash
# A result that says "not stored" cannot be dropped: a call of each door and store step that answers so, its result
# left unread, does not compile as the build compiles a file of the program (the warning an error here, as in CI).
set -euo pipefail
repo=$1
build=$2
tmp=$(mktemp -d)
trap 'rm -rf -- "$tmp"' EXIT

# The compile line of a file of the program, from the build's own list.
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

cat >"$tmp/Dropped.cpp" <<'CPP'
#include "data/Data_Batch.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "events/CellEventStore.h"
#include "events/Events.h"

void Drops(Data::RowSet& rs) {
    QVector<qint64> copies;
    Data::DBSaveRecord(rs);
    Data::DBExecuteAll({});
    Data::DBSelectIn("SELECT 1 WHERE 1 IN (%1)", {1}, [](Data::RowSet&) {});
    Data::AllocItem(1);
    Data::CopyItems(1, {1}, copies);
    Events::CellEventStore::NewEvent(1, 1, 1);
    Events::HideEvent(1, true);
}
CPP
if out=$(cd "$build" && export LC_ALL=C && eval "$line" -fsyntax-only -Werror=unused-result "$tmp/Dropped.cpp" 2>&1); then
    echo "FAIL: the dropped results compiled"
    exit 1
fi
failed=0
for name in Data::DBSaveRecord Data::DBExecuteAll Data::DBSelectIn Data::AllocItem Data::CopyItems \
    Events::CellEventStore::NewEvent Events::HideEvent; do
    grep -q "ignoring return value of .*$name(" <<<"$out" || { echo "FAIL: $name's result may be dropped"; failed=1; }
done
[ "$failed" = 0 ] || { echo "$out"; exit 1; }
echo "nodiscard: 7 results kept"
