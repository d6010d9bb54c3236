#!/usr/bin/env bash
# scripts/check-deletes on a small tree: each row plants one deletion (and a list) and says whether the check passes.
set -euo pipefail
repo=$1
tmp=$(mktemp -d)
trap 'rm -rf -- "$tmp"' EXIT
mkdir -p "$tmp/scripts" "$tmp/src/data" "$tmp/src/log" "$tmp/src/people"
cp "$repo/scripts/check-deletes" "$tmp/scripts/"
cat >"$tmp/src/data/RecordCodes.cpp" <<'CODES'
    {Person,                Kind::Table,    "staff",         kNoWord,        "Person",  nullptr, nullptr, nullptr},
    {LiveCheck,             Kind::EventRow, "livecheck",     kNoWord,        "Live",    nullptr, nullptr, nullptr},
    {AllBunks,              Kind::Alias,    "bunk",          CampWord::Bunk, "",        "BunkID", nullptr, nullptr},
CODES
door='    return Data::DBExecute(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(table, key), {key});'
listed='people/Set.cpp staff  a set job'

failed=0
# name | expected (pass/fail) | file below src | its text | the exception list's entry
while IFS='|' read -r name expected file text entry; do
    rm -rf "$tmp/src/people" && mkdir -p "$tmp/src/people"
    printf '%s\n' "$door" >"$tmp/src/log/RecordRemoval.cpp"
    [[ -n $file ]] && printf '%s\n' "$text" >"$tmp/src/$file"
    printf '# the list\n%s\n' "$entry" >"$tmp/scripts/delete-exceptions"
    if python3 "$tmp/scripts/check-deletes" 2>/dev/null; then got=pass; else got=fail; fi
    if [[ $got != "$expected" ]]; then
        echo "FAIL: $name: the check said $got"
        failed=1
    fi
done <<ROWS
only the door deletes|pass|||
a record deleted outside the door|fail|people/A.cpp|Data::DBExecute("DELETE FROM staff WHERE StaffID=?", {id});|
a backquoted table, any letter case|fail|people/A.cpp|QStringLiteral("delete from \`Staff\` where x=?")|
a deletion with an alias|fail|people/A.cpp|"DELETE s FROM staff s JOIN unit u ON u.UnitID=s.UnitID"|
an event-keyed record table|fail|people/A.cpp|"DELETE FROM livecheck WHERE EventID=?"|
a table named at run time|fail|people/A.cpp|QStringLiteral("DELETE FROM ") + table + " WHERE x=?"|
a placeholder table|fail|people/A.cpp|QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)")|
a listed set job|pass|people/Set.cpp|"DELETE FROM staff WHERE StaffType>=?"|$listed
a listed place that is gone|fail|||$listed
a listed table, another file|fail|people/B.cpp|"DELETE FROM staff WHERE StaffType>=?"|$listed
a table outside the catalogue|pass|people/A.cpp|"DELETE FROM findtime WHERE LocID=?"|
an alias of the catalogue is no table|pass|people/A.cpp|"DELETE FROM bunk_copy WHERE x=?"|
a comment line|pass|people/A.cpp|// the old form ran DELETE FROM staff WHERE StaffID=? here|
a list line without a reason|fail|people/Set.cpp|"DELETE FROM staff"|people/Set.cpp staff
ROWS
[[ $failed == 0 ]] || exit 1
echo "check-deletes: every planted case caught"
