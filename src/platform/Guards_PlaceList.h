// The places allowed to break one of the rules (platform/Guards.h), one a row: the rule, the place's tag, the file its
// markers stand in and how many stand there, what the exception covers, and why. Read by the compiler (a marker whose
// tag the table does not give for its file does not compile) and by scripts/check-guards (which counts each row's
// markers), so no marker is added or left behind unseen and the table only shrinks as places are mended. Included by
// platform/Guards.h only.
#pragma once

namespace Guards {

// Lists the permitted exceptions, read both when a marker is compiled and when it runs.
// Detail::Listed accepts a marker by tag and file; the Excepted constructor then also needs the
// kind, so one tag may serve several files or rules, each with its own row. Open exceptions are
// kept as pointers to these rows. In the covers field, commas separate patterns, a final star
// matches a prefix and an empty text covers everything. UnversionedUpdate rows must write
// table.Column there, as a bare table name would not match a column; other kinds write table
// names.
inline constexpr Place kPlaces[] = {
    // CloseWithOpenWindow
    {Kind::CloseWithOpenWindow, "Data::InstallDoorHooks.reconnect", "src/app/Data_Connect.cpp", 1, "",
     "a door's reconnect closes a connection that reached another database or was lost again at once: the windows "
     "keep the schedule until its one way out or the next reconnect"},

    // TurnInUnit: an event-loop turn, a box or a modal window while a unit is open (Yield takes no turn there).

    // ChangeOutsideUnit: a change of stored rows sent outside a unit.
    {Kind::ChangeOutsideUnit, "quality-cache", "src/data/Data_QualityCache.cpp", 1, "evq",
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
    {Kind::UnversionedUpdate, "new-row", "src/events/Events_Copy.cpp", 1, "",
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

    // DeleteOutsideDoor: a DELETE or TRUNCATE of a record table outside the deletion's door.
    {Kind::DeleteOutsideDoor, "record-removal", "src/log/RecordRemoval.cpp", 1, "",
     "the deletion's door: the record and the rows that go with it, after its in-use check under the record's lock"},
    {Kind::DeleteOutsideDoor, "record-rows", "src/events/Events_Delete.cpp", 1, "etypeset",
     "an event-type set member, removed from its set list, with its event type and with the activity's location name"},
    {Kind::DeleteOutsideDoor, "record-rows", "src/people/People_Delete.cpp", 1, "skill",
     "a person's skill row, removed by the person's save, the permissions window and the activity's deletion in their "
     "units"},
    {Kind::DeleteOutsideDoor, "record-rows", "src/people/TimeOffPlanStore.cpp", 2, "timeoffentry",
     "a plan's entries: removed by the plan's save, and by the plan's deletion in its unit"},
    {Kind::DeleteOutsideDoor, "record-rows", "src/people/BunkStore.cpp", 2, "bunksession,btkt",
     "a bunk's session rows, written by its save, and the merged bunk's tickets, moved or removed in the merge's unit "
     "under the ticket locks"},
    {Kind::DeleteOutsideDoor, "record-rows", "src/facilities/ActivityStore.cpp", 1, "actloc",
     "the activity's location names, removed in the activity's deletion unit after its in-use check"},
    {Kind::DeleteOutsideDoor, "tickets", "src/events/Events_Tickets.cpp", 2, "btkt,stkt,ctkt",
     "the ticket door: one ticket by its key, or a camper's tickets in sets, under the ticket locks"},
    {Kind::DeleteOutsideDoor, "tickets", "src/events/Events_Staff.cpp", 2, "stkt,signupunit",
     "staff tickets removed in sets under the ticket locks, and a unit's signup of an event"},
    {Kind::DeleteOutsideDoor, "tickets", "src/events/Events_MedPrep.cpp", 1, "medprep,mealprep",
     "the medication and meal preparation marks of an event's chain, a set job of the trip windows"},
    {Kind::DeleteOutsideDoor, "tickets", "src/events/Persons_Requests.cpp", 2, "gowith,request",
     "go-with rows and camper requests of an event, removed in the event's deletion unit"},
    {Kind::DeleteOutsideDoor, "set-job", "src/events/Events_Delete.cpp", 2,
     "event,btkt,ctkt,stkt,signupunit,request,missingperson,medprep,livecheck",
     "the events' deletion cascade for one or many events, their rows logged and removed in sets"},
    {Kind::DeleteOutsideDoor, "set-job", "src/people/People_DeletePerson.cpp", 1, "",
     "the persons' deletion cascade for one or many persons over every table that names a person, its checks made "
     "under the persons' locks"},
    {Kind::DeleteOutsideDoor, "set-job", "src/events/CamperPlacement.cpp", 1, "ctkt",
     "the camper placement job's removal of the tickets it replaces"},
    {Kind::DeleteOutsideDoor, "set-job", "src/events/Events_AutoGroup.cpp", 1, "egroup",
     "Auto-Group's removal of groups left without events"},
    {Kind::DeleteOutsideDoor, "set-job", "src/events/SpecialStore.cpp", 3,
     "btkt,ctkt,egroup,event,gowith,livecheck,mealprep,medication,medprep,missingperson,outofcamp,request,signupunit,"
     "skill,slackmsg,staff,stkt",
     "Special Processing's clearing jobs, each confirmed by the user"},
    {Kind::DeleteOutsideDoor, "repair", "src/validate/Validate.cpp", 4,
     "actloc,btkt,ctkt,egroup,etypeset,event,livecheck,medprep,skill,stkt,timeoffentry,travel",
     "the database repair removes rows that point at nothing"},

    // The guards' own tests, which plant faults and exceptions.
    {Kind::DeleteOutsideDoor, "per-record-reference", "tests/support/DeletePersonPerRecord.h", 2, "",
     "the row-by-row reference the persons' set deletion is compared with and timed against"},
    {Kind::DeleteOutsideDoor, "per-record-reference", "tests/support/AutoGroupPerRecord.h", 1, "egroup",
     "the group-by-group reference Auto-Group's one unit is compared with and timed against"},
    {Kind::ChangeOutsideUnit, "test-place", "tests/platform/GuardsTest.cpp", 2, "", "the guards' own test"},
    {Kind::UnversionedUpdate, "other-test-place", "tests/platform/GuardsTest.cpp", 1, "", "the guards' own test"},
    {Kind::UnversionedUpdate, "test-place", "tests/platform/GuardsTest.cpp", 1, "event.Notes", "the guards' own test"},
    {Kind::DeleteOutsideDoor, "test-place", "tests/app/DeleteDoorTest.cpp", 1, "skill", "the deletion rule's own test"},
    {Kind::ChangeOutsideUnit, "test-place", "tests/app/DoorRulesTest.cpp", 1, "", "the doors' rules test"},
    {Kind::UnversionedUpdate, "test-place", "tests/app/DoorRulesTest.cpp", 1, "", "the doors' rules test"},
    {Kind::UnversionedUpdate, "test-place", "tests/app/DataChangeTest.cpp", 1, "", "the change doors' test"},
    {Kind::DeleteOutsideDoor, "test-place", "tests/app/DataChangeTest.cpp", 1, "btkt", "the change doors' test"},
    {Kind::ChangeOutsideUnit, "door-test", "tests/app/DoorsRelayTest.cpp", 1, "",
     "the doors' tests change their own tables outside units"},
    {Kind::ChangeOutsideUnit, "door-test", "tests/app/DataDoorsTest.cpp", 1, "",
     "the doors' tests change their own tables outside units"},
    {Kind::ChangeOutsideUnit, "scratch-table", "tests/reports/CamperIssueSqlTest.cpp", 1, "_tmp*",
     "the checks fill the user's scratch table outside a unit, as the report does"},
};

}  // namespace Guards
