// The places allowed to break one of the rules (platform/Guards.h), one a row: the rule, the place's tag, the file its
// markers stand in and how many stand there, what the exception covers, and why. Read by the compiler (a marker whose
// tag the table does not give for its file does not compile) and by scripts/check-guards (which counts each row's
// markers), so no marker is added or left behind unseen and the table only shrinks as places are mended. Included by
// platform/Guards.h only.
#pragma once

namespace Guards {

inline constexpr Place kPlaces[] = {
    // CloseWithOpenWindow
    {Kind::CloseWithOpenWindow, "Data::InstallDoorHooks.reconnect", "src/app/Data_Connect.cpp", 1, "",
     "a door's reconnect closes a connection that reached another database or was lost again at once: the windows "
     "keep the schedule until its one way out or the next reconnect"},

    // TurnInUnit: an event-loop turn, a box or a modal window while a unit is open (Yield takes no turn there).

    // ChangeOutsideUnit: a change of stored rows sent outside a unit.
    {Kind::ChangeOutsideUnit, "quality-cache", "src/data/Data_Doors.cpp", 1, "evq",
     "the event quality cache holds values computed from stored rows and is dropped outside every unit, so no cache "
     "statement waits on a unit's row lock"},
    {Kind::ChangeOutsideUnit, "new-database", "src/schema/BackupRestore_NewDatabase.cpp", 1, "",
     "a new database is built before anyone uses it, by statements (CREATE TABLE) that end any unit"},
    {Kind::ChangeOutsideUnit, "upgrade", "src/schema/Upgrade.cpp", 1, "",
     "an upgrade alters tables, by statements that end any unit, while everyone is asked to stay out"},
    {Kind::ChangeOutsideUnit, "scratch-table", "src/reports/Reporting_IssuesCampers.cpp", 1, "_tmp*",
     "the camper checks' scratch table is one user's own (named by the user) and is made by statements (CREATE "
     "TABLE) that end any unit"},

    // UnversionedUpdate: an UPDATE of a versioned table that does not raise Seq.
    {Kind::UnversionedUpdate, "new-database", "src/schema/BackupRestore_NewDatabase.cpp", 1, "",
     "the first rows of a new database, which no editor holds yet"},
    {Kind::UnversionedUpdate, "upgrade", "src/schema/Upgrade.cpp", 1, "",
     "an upgrade rewrites rows as a whole while everyone is asked to stay out"},
    {Kind::UnversionedUpdate, "day-of-camp", "src/events/Events_Placement.cpp", 1, "event.DayOfCamp",
     "the day of camp is derived from week and weekday, which the editors hold; no editor holds the derived column"},
    {Kind::UnversionedUpdate, "day-of-camp", "src/events/CampDayRepair.cpp", 1,
     "event.DayOfCamp,timeoffentry.DayOfCamp",
     "the day of camp is derived from week and weekday, which the editors hold; no editor holds the derived column"},
    {Kind::UnversionedUpdate, "day-of-camp", "src/events/EventBatch.cpp", 1, "event.DayOfCamp",
     "the day of camp is derived from week and weekday, which the editors hold; no editor holds the derived column"},
    {Kind::UnversionedUpdate, "new-row", "src/events/Events_Placement.cpp", 1, "",
     "a row made in the same unit, which no editor holds yet, keeps the version a new row has"},
    {Kind::UnversionedUpdate, "new-row", "src/events/Events_Copy.cpp", 1, "",
     "a row made in the same unit, which no editor holds yet, keeps the version a new row has"},
    {Kind::UnversionedUpdate, "new-row", "src/events/EventTypeStore.cpp", 1, "",
     "a row made in the same unit, which no editor holds yet, keeps the version a new row has"},
    {Kind::UnversionedUpdate, "new-row", "src/data/Data_Records.cpp", 2, "",
     "a row made in the same unit, which no editor holds yet, keeps the version a new row has"},
    {Kind::UnversionedUpdate, "new-row", "src/medical/MedicationStore.cpp", 1, "",
     "a row made in the same unit, which no editor holds yet, keeps the version a new row has"},
    {Kind::UnversionedUpdate, "new-row", "src/people/People_Permissions.cpp", 1, "",
     "a row made in the same unit, which no editor holds yet, keeps the version a new row has"},
    {Kind::UnversionedUpdate, "new-row", "src/people/BunkStore.cpp", 1, "",
     "a row made in the same unit, which no editor holds yet, keeps the version a new row has"},
    {Kind::UnversionedUpdate, "password-digest", "src/options/Globals_Login.cpp", 1, "",
     "a typed login stores the same password under the current digest method: nobody's edit changes, and the users "
     "window writes a digest only with a new password"},
    {Kind::UnversionedUpdate, "chain-link", "src/events/Events_Chains.cpp", 2, "",
     "the chain link is written alone, and the event editor writes it only when its user changed it, against the "
     "stored link: no editor writes an old link back"},
    {Kind::UnversionedUpdate, "record-rows", "src/people/TimeOffPlanStore.cpp", 1, "",
     "a time-off plan's entries, held through the version the plan's save raises in the same unit"},

    // The guards' own tests, which plant faults and exceptions.
    {Kind::ChangeOutsideUnit, "test-place", "tests/platform/GuardsTest.cpp", 2, "", "the guards' own test"},
    {Kind::UnversionedUpdate, "other-test-place", "tests/platform/GuardsTest.cpp", 1, "", "the guards' own test"},
    {Kind::UnversionedUpdate, "test-place", "tests/platform/GuardsTest.cpp", 1, "event.Notes", "the guards' own test"},
    {Kind::ChangeOutsideUnit, "test-place", "tests/app/DoorRulesTest.cpp", 1, "", "the doors' rules test"},
    {Kind::UnversionedUpdate, "test-place", "tests/app/DoorRulesTest.cpp", 1, "", "the doors' rules test"},
    {Kind::ChangeOutsideUnit, "door-test", "tests/app/DoorsRelayTest.cpp", 1, "",
     "the doors' tests change their own tables outside units"},
    {Kind::ChangeOutsideUnit, "door-test", "tests/app/DataDoorsTest.cpp", 1, "",
     "the doors' tests change their own tables outside units"},
    {Kind::ChangeOutsideUnit, "scratch-table", "tests/reports/CamperIssueSqlTest.cpp", 1, "_tmp*",
     "the checks fill the user's scratch table outside a unit, as the report does"},
};

}  // namespace Guards
