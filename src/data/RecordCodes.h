// Record-type codes and their catalogue: what every code stands for, its table, key, display name and choice
// list. Editors, the change log, allocation, the selection dialogs and the grid tabs all speak in these codes.
#pragma once

#include <QString>
#include <QtGlobal>

#include <span>

namespace RecordCode {

// Plain enumerators, so a code passes wherever a record type is taken as a number.
enum Code : qint64 {
    NoRecord = 0,
    Department = 10001,
    Person = 10002,  // staff and campers alike
    Activity = 10003,
    Location = 10004,
    Bunk = 10005,  // as a choice list, only the bunks in camp during the active day range
    Event = 10006,
    EventType = 10007,
    ActivityLocation = 10011,
    Skill = 10012,
    Camper = 10013,  // a person seen as a camper: the same staff row
    Area = 10014,
    Unit = 10015,
    Period = 10017,
    StaffTicket = 10018,
    BunkTicket = 10019,
    ParamSet = 10020,  // an automatic-scheduling parameter set
    TravelRule = 10022,
    User = 10025,
    EventGroup = 10026,
    CamperTicket = 10028,
    OutOfCamp = 10037,
    MessageNote = 10038,  // marks a message line of the day log
    CamperRequest = 10039,
    GoWith = 10040,
    ActivityCategory = 10041,
    TimeOffPlan = 10042,
    TimeOffEntry = 10043,
    Rule = 10044,
    Medication = 10046,
    MissingPerson = 10047,
    Session = 10048,
    BunkSession = 10049,
    LiveCheck = 10050,
    MedicationPrep = 10051,
    MealPrep = 10052,
    SignupDescription = 10053,
    SignupUnit = 10054,
    SlackMessage = 10055,
    StartNote = 10101,              // marks the program-start line of the day log
    LoginNote = 10103,              // marks a login line of the day log
    FreeActivityLocations = 10107,  // selection list: findable activity-locations free in a grid cell
    AllBunks = 10108,               // bunk again, as a choice list of every bunk
    ActivityLocationView = 10109,   // the view actactloc: activity-locations with their activity
    FindableActivities = 10111,     // selection list: activities with a findable activity-location
    EventTypeSet = 11045,
};

// The column schema files code c under row c - 10000.
inline constexpr qint64 kSchemaRowBase = 10000;
constexpr qint64 SchemaRow(qint64 code) {
    return code - kSchemaRowBase;
}

enum class Kind : quint8 {
    None,      // code 0: no record
    Table,     // a record table of its own: allocated, logged with its images, restored by undo
    EventRow,  // a table keyed by an event's ID: written by its own statements, never allocated
    Alias,     // another code's table or a view over tables, for lookups only
    Role,      // another code's rows seen in a role (a person as a camper); no table of its own
    List,      // a selection list with its own query; no table
    Note,      // marks a line of the day log; no record
};

// A camp word that the display name begins with, read at each call (the camp may rename it).
enum class CampWord : quint8 { None, Bunk, Unit };

struct Entry {
    Code code;
    Kind kind;
    const char* table;       // nullptr: no table of its own
    CampWord word;           // put in front of name
    const char* name;        // display name (after the camp word); nullptr: none
    const char* key;         // key column when the column schema has none for the code; nullptr: the schema's
    const char* listOrder;   // ORDER BY of its choice list; nullptr: no choice list
    const char* listFields;  // select list of its choice list: key, Name, Description, DisplayOrder
};

// Every code in use, in code order.
std::span<const Entry> Catalogue();
// The code's entry, or nullptr for a code outside the catalogue.
const Entry* Find(qint64 code);
// The record table of that exact name (a table or an event-keyed one), or nullptr; a view or second code is never
// the answer.
const Entry* FindTable(const QString& table);
// True for codes whose rows live in a table of their own: the ones the log's undo and redo may write back.
bool IsRecordTable(qint64 code);

}  // namespace RecordCode
