// The column schema: every record table's columns, filed into Data::Fields once at start-up.
#include "schema/BackupRestore.h"

#include "data/Data_Schema.h"
#include "data/RecordCodes.h"
#include "platform/Clock.h"

#include <iterator>

namespace BackupRestore {

namespace {

// One column of a record table. key and indexed are the flags InitDBInfoItem takes (1 = set).
struct Column {
    // Names the table the column belongs to, and together with slot it forms the address of the
    // entry in Data::Fields. Rows in kColumns are filled by position, so the order of the fields
    // here is part of the table's format. Moving one of the qint64 fields would still compile and
    // would silently give every row a different meaning. The value is handed to a qint64 parameter
    // without a cast, which works only while Code is an enumeration that converts to an integer
    // implicitly.
    RecordCode::Code code;
    // Counts from 1 within each code and starts again at 1 for the next table, with no gaps in
    // kColumns. Department runs from 1 to 8, for example, and Person then begins at 1 and runs to
    // 43. Since the slot also sets the order in which the columns are created, inserting a column
    // in the middle means renumbering those after it and moves them to other slots, while adding
    // one at the end leaves the existing addresses alone.
    qint64 slot;
    // Unique only within one code: Name and EventID, for instance, occur in many tables, so a name
    // alone does not identify a column. The text is read as Latin-1, which means one byte becomes
    // one character, and a name outside that set would come out garbled. The longest names in the
    // array, such as StaffNameOnStaffSched, have 21 characters and so fit the 32 characters given
    // for FieldName; a new name has to stay within that width as well.
    const char* name;
    // A numeric type code that is passed on unchanged and not interpreted here. The rows use 0, 1,
    // 2, 3, 8, 32 and 33. Code 33 appears only on key columns, but a key need not have it:
    // LiveCheck, MedicationPrep and MealPrep have EventID as their key with code 32. Columns with
    // the same name can differ too, as DayOfCamp has 3 in Event and 32 in TimeOffEntry, so copy
    // the code from a row of the same table and purpose, not by name alone.
    qint64 type;
    // Set only on rows whose type is 0, where it ranges from 10 to 2048; every row with another
    // type has 0 here. It belongs to the single column and not to the name: SignupDescription has
    // 2048 in Activity but 50 in EventType. Text copied between two such columns therefore has to
    // be checked against the smaller size. A new row of type 0 needs a size above 0 to follow the
    // same pattern.
    qint64 size;
    // Each code has exactly one row with this flag, and it is the row at slot 1. No check enforces
    // this, neither at compile time nor when the rows are filed here, so a new table has to follow
    // it by hand. Code that relies on slot 1 being the key would go wrong if a column were placed
    // ahead of it.
    qint64 key;
    // Left at 0 on every key row, so the flag marks only further columns that are to be indexed.
    // It is chosen for each column separately and does not follow from the name: EventID has it in
    // StaffTicket and BunkTicket, but not in MissingPerson. Several columns of one table may have
    // it, as Event shows with ActLocID, DayOfCamp, Week, Day and others.
    qint64 indexed;
    // Held as text for every type, so a numeric column has "0" and not the number 0. The choice
    // between this text and the build date rests on the pointer being null, not on what the text
    // says, so a string literal is passed on exactly as written. Date texts are not normalised
    // either: "2000-1-1" and "2000-01-01" both occur and are filed as they stand. The longest
    // default in the array has 19 characters, within the 32 given for DefaultValue.
    const char* defaultValue;  // BuildDate: the local date on which the schema is built
};

// A marker and not a value: kColumns is built at compile time, when the date of the run cannot be
// known, so the row stores a null pointer and InitDBInfo replaces it as it files the row. A string
// literal is never null, so no written default can be mistaken for the marker. StartDate and
// EndDate of Medication, slots 12 and 13, use it. Any other code that reads defaultValue must test
// for null before it builds a string from it.
constexpr const char* BuildDate = nullptr;

using enum RecordCode::Code;

// Each table's columns in slot order; the table builder creates them in this order.
// clang-format off
constexpr Column kColumns[] = {
    // code, slot, name, type, size, key, indexed, default
    // dept
    {Department,         1, "DeptID",                33,    0, 1, 0, ""},
    {Department,         2, "Name",                   0,   15, 0, 1, "[New]"},
    {Department,         3, "Description",            0,  100, 0, 0, "[New]"},
    {Department,         4, "HeadStaffID",           32,    0, 0, 0, "0"},
    {Department,         5, "AsstHeadStaffID",       32,    0, 0, 0, "0"},
    {Department,         6, "EventRosterSpacing",    32,    0, 0, 0, "0"},
    {Department,         7, "PrintDeptRosters",       8,    0, 0, 0, "0"},
    {Department,         8, "ShowRecurring",          8,    0, 0, 0, "0"},
    // staff
    {Person,             1, "StaffID",               33,    0, 1, 0, ""},
    {Person,             2, "Active",                 8,    0, 0, 1, "1"},
    {Person,             3, "StaffType",             32,    0, 0, 1, "0"},
    {Person,             4, "Dept1ID",               32,    0, 0, 1, "0"},
    {Person,             5, "Dept1Target",           32,    0, 0, 0, "0"},
    {Person,             6, "Dept1Experience",       32,    0, 0, 0, "0"},
    {Person,             7, "Dept2ID",               32,    0, 0, 1, "0"},
    {Person,             8, "Dept2Target",           32,    0, 0, 0, "0"},
    {Person,             9, "Dept2Experience",       32,    0, 0, 0, "0"},
    {Person,            10, "Dept3ID",               32,    0, 0, 1, "0"},
    {Person,            11, "Dept3Target",           32,    0, 0, 0, "0"},
    {Person,            12, "Dept3Experience",       32,    0, 0, 0, "0"},
    {Person,            13, "UnitID",                32,    0, 0, 1, "0"},
    {Person,            14, "BunkID",                32,    0, 0, 1, "0"},
    {Person,            15, "SpecialOff",             8,    0, 0, 0, "0"},
    {Person,            16, "DayOff",                32,    0, 0, 0, "0"},
    {Person,            17, "NitOff",                32,    0, 0, 0, "0"},
    {Person,            18, "DayChoice",              0,   50, 0, 0, ""},
    {Person,            19, "NitChoice",              0,   50, 0, 0, ""},
    {Person,            20, "TimeOffPlanID",         32,    0, 0, 1, "0"},
    {Person,            21, "AllowHoles",             8,    0, 0, 0, "0"},
    {Person,            22, "Gender",                32,    0, 0, 0, "0"},
    {Person,            23, "Firstname",              0,   45, 0, 1, "[First]"},
    {Person,            24, "Lastname",               0,   45, 0, 1, "[Last]"},
    {Person,            25, "Pname",                  0,   20, 0, 0, "[F.Last]"},
    {Person,            26, "UseNickname",            8,    0, 0, 0, "0"},
    {Person,            27, "Nickname",               0,   45, 0, 1, ""},
    {Person,            28, "Veteran",                8,    0, 0, 0, "0"},
    {Person,            29, "XCIT",                   8,    0, 0, 0, "0"},
    {Person,            30, "StartDate",              1,    0, 0, 1, "2000-1-1"},
    {Person,            31, "EndDate",                1,    0, 0, 1, "2000-1-1"},
    {Person,            32, "BirthDate",              1,    0, 0, 0, "1900-1-1"},
    {Person,            33, "UpdateIn",               8,    0, 0, 0, "0"},
    {Person,            34, "ContractIn",             8,    0, 0, 0, "0"},
    {Person,            35, "SignupComplete",         8,    0, 0, 0, "0"},
    {Person,            36, "Barcode",               32,    0, 0, 1, "0"},
    {Person,            37, "ExternalID",            32,    0, 0, 1, "0"},
    {Person,            38, "Notes",                  0,  255, 0, 0, ""},
    {Person,            39, "ToPrint",                8,    0, 0, 0, "0"},
    {Person,            40, "EMail",                  0,  100, 0, 0, ""},
    {Person,            41, "YearsOfService",        32,    0, 0, 0, "0"},
    {Person,            42, "SlackID",                0,   32, 0, 1, ""},
    {Person,            43, "Diet",                   0,  255, 0, 0, ""},
    // act
    {Activity,           1, "ActID",                 33,    0, 1, 0, ""},
    {Activity,           2, "Name",                   0,   20, 0, 1, "[New]"},
    {Activity,           3, "SignupName",             0,   20, 0, 1, "[New]"},
    {Activity,           4, "NameOnSchedules",        0,   20, 0, 1, "[New]"},
    {Activity,           5, "Abbrev",                 0,   10, 0, 0, "[New]"},
    {Activity,           6, "Description",            0,  100, 0, 0, "[New]"},
    {Activity,           7, "SignupDescription",      0, 2048, 0, 0, "[New]"},
    {Activity,           8, "DeptID",                32,    0, 0, 0, "0"},
    {Activity,           9, "CategoryID",            32,    0, 0, 0, "0"},
    {Activity,          10, "MinStaff",              32,    0, 0, 0, "0"},
    {Activity,          11, "StaffRatio",            32,    0, 0, 0, "0"},
    {Activity,          12, "MinSkilledStaff",       32,    0, 0, 0, "0"},
    {Activity,          13, "MinCampers",            32,    0, 0, 0, "0"},
    {Activity,          14, "MaxCampers",            32,    0, 0, 0, "0"},
    {Activity,          15, "TargetCampers",         32,    0, 0, 0, "0"},
    {Activity,          16, "MaxCampersHardLimit",    8,    0, 0, 0, "0"},
    {Activity,          17, "MinCIT",                32,    0, 0, 0, "0"},
    {Activity,          18, "MaxCIT",                32,    0, 0, 0, "0"},
    {Activity,          19, "TargetCIT",             32,    0, 0, 0, "0"},
    {Activity,          20, "MinCA",                 32,    0, 0, 0, "0"},
    {Activity,          21, "MaxCA",                 32,    0, 0, 0, "0"},
    {Activity,          22, "TargetCA",              32,    0, 0, 0, "0"},
    {Activity,          23, "BunkNameOnBunkSched",    8,    0, 0, 0, "1"},
    {Activity,          24, "StaffNameOnBunkSched",   8,    0, 0, 0, "0"},
    {Activity,          25, "BunkNameOnStaffSched",   8,    0, 0, 0, "1"},
    {Activity,          26, "StaffNameOnStaffSched",  8,    0, 0, 0, "0"},
    {Activity,          27, "ETypeNameOnBunkSched",   8,    0, 0, 0, "0"},
    {Activity,          28, "ShowRecurring",          8,    0, 0, 0, "0"},
    {Activity,          29, "SelectWithAll",          8,    0, 0, 0, "1"},
    {Activity,          30, "CountAsSched",           8,    0, 0, 0, "1"},
    {Activity,          31, "SkillReq",              32,    0, 0, 0, "0"},
    {Activity,          32, "SkillAdd",              32,    0, 0, 0, "0"},
    {Activity,          33, "Spare",                 32,    0, 0, 0, "0"},
    {Activity,          34, "MasterCalendar",         8,    0, 0, 0, "0"},
    {Activity,          35, "Off",                    8,    0, 0, 0, "0"},
    {Activity,          36, "MedsNeeded",             8,    0, 0, 0, "0"},
    {Activity,          37, "SpecialMeals",           8,    0, 0, 0, "0"},
    {Activity,          38, "CamperSchedType",        8,    0, 0, 0, "0"},
    {Activity,          39, "GenderStaff",           32,    0, 0, 0, "0"},
    {Activity,          40, "GenderCamper",          32,    0, 0, 0, "0"},
    {Activity,          41, "MinAgeCamper",          32,    0, 0, 0, "0"},
    {Activity,          42, "MinAgeStaff",           32,    0, 0, 0, "0"},
    {Activity,          43, "MaxPerDayStaff",        32,    0, 0, 0, "0"},
    {Activity,          44, "MaxPerDayBunk",         32,    0, 0, 0, "0"},
    {Activity,          45, "ConsecutiveBunk",        8,    0, 0, 0, "0"},
    {Activity,          46, "MaxPerDayCamper",       32,    0, 0, 0, "0"},
    {Activity,          47, "PermissionRequired",     8,    0, 0, 0, "0"},
    {Activity,          48, "PrecedenceCampers",     32,    0, 0, 0, "0"},
    {Activity,          49, "Cost",                   2,    0, 0, 0, "0"},
    {Activity,          50, "MaxBunks",              32,    0, 0, 0, "0"},
    {Activity,          51, "SpecialTimeOff",         8,    0, 0, 0, "0"},
    {Activity,          52, "AltSkillActID",         32,    0, 0, 0, "0"},
    {Activity,          53, "SameGenderStaff",        8,    0, 0, 0, "0"},
    {Activity,          54, "MinGenderMixedCampers", 32,    0, 0, 0, "0"},
    // loc
    {Location,           1, "LocID",                 33,    0, 1, 0, ""},
    {Location,           2, "Name",                   0,  100, 0, 1, "[New]"},
    {Location,           3, "MultipleEvents",         8,    0, 0, 0, "0"},
    {Location,           4, "AreaID",                32,    0, 0, 0, "0"},
    {Location,           5, "MedsNeeded",             8,    0, 0, 0, "0"},
    {Location,           6, "SpecialMeals",           8,    0, 0, 0, "0"},
    {Location,           7, "ToPrint",                8,    0, 0, 0, "0"},
    // bunk
    {Bunk,               1, "BunkID",                33,    0, 1, 0, ""},
    {Bunk,               2, "Name",                   0,   15, 0, 1, "[New]"},
    {Bunk,               3, "Description",            0,   50, 0, 0, "[New]"},
    {Bunk,               4, "ExternalName",           0,   50, 0, 0, "[New]"},
    {Bunk,               5, "UnitID",                32,    0, 0, 1, "0"},
    {Bunk,               6, "ToPrint",                8,    0, 0, 0, "0"},
    {Bunk,               7, "Gender",                32,    0, 0, 0, "0"},
    {Bunk,               8, "Trainee",               32,    0, 0, 0, "0"},
    {Bunk,               9, "DisplayOrder",          32,    0, 0, 1, "0"},
    // event
    {Event,              1, "EventID",               33,    0, 1, 0, ""},
    {Event,              2, "ActID",                 32,    0, 0, 0, "0"},
    {Event,              3, "ActLocID",              32,    0, 0, 1, "0"},
    {Event,              4, "ETypeID",               32,    0, 0, 0, "0"},
    {Event,              5, "DayOfCamp",              3,    0, 0, 1, "-1"},
    {Event,              6, "Week",                  32,    0, 0, 1, "0"},
    {Event,              7, "Day",                   32,    0, 0, 1, "0"},
    {Event,              8, "PeriodID",              32,    0, 0, 1, "0"},
    {Event,              9, "GenderStaff",           32,    0, 0, 0, "0"},
    {Event,             10, "GenderCamper",          32,    0, 0, 0, "0"},
    {Event,             11, "Chained",                8,    0, 0, 0, "0"},
    {Event,             12, "ChainEventID",          32,    0, 0, 1, "0"},
    {Event,             13, "MinStaff",              32,    0, 0, 0, "0"},
    {Event,             14, "MaxStaff",              32,    0, 0, 0, "0"},
    {Event,             15, "TargetStaff",           32,    0, 0, 0, "0"},
    {Event,             16, "MinCampers",            32,    0, 0, 0, "0"},
    {Event,             17, "MaxCampers",            32,    0, 0, 0, "0"},
    {Event,             18, "TargetCampers",         32,    0, 0, 0, "0"},
    {Event,             19, "MinCIT",                32,    0, 0, 0, "0"},
    {Event,             20, "MaxCIT",                32,    0, 0, 0, "0"},
    {Event,             21, "TargetCIT",             32,    0, 0, 0, "0"},
    {Event,             22, "MinCA",                 32,    0, 0, 0, "0"},
    {Event,             23, "MaxCA",                 32,    0, 0, 0, "0"},
    {Event,             24, "TargetCA",              32,    0, 0, 0, "0"},
    {Event,             25, "GroupID",               32,    0, 0, 1, "0"},
    {Event,             26, "Quality",               32,    0, 0, 0, "0"},
    {Event,             27, "MinAgeCamper",          32,    0, 0, 0, "0"},
    {Event,             28, "MinAgeStaff",           32,    0, 0, 0, "0"},
    {Event,             29, "TempEvent",              8,    0, 0, 0, "0"},
    {Event,             30, "HiddenEvent",            8,    0, 0, 0, "0"},
    {Event,             31, "Barcode",               32,    0, 0, 1, "0"},
    {Event,             32, "SignupDescID",          32,    0, 0, 1, "0"},
    {Event,             33, "SecretSignup",           8,    0, 0, 0, "0"},
    {Event,             34, "Cost",                   2,    0, 0, 0, "0"},
    {Event,             35, "Custom",                 0,  150, 0, 0, ""},
    {Event,             36, "Notes",                  0, 2000, 0, 0, ""},
    // etype
    {EventType,          1, "ETypeID",               33,    0, 1, 0, ""},
    {EventType,          2, "Name",                   0,   15, 0, 1, "[New]"},
    {EventType,          3, "NameOnBunkSched",        0,   20, 0, 0, "[New]"},
    {EventType,          4, "Description",            0,   50, 0, 0, "[New]"},
    {EventType,          5, "SchedCampersForGroup",   8,    0, 0, 0, "0"},
    {EventType,          6, "CamperSignup",           8,    0, 0, 0, "0"},
    {EventType,          7, "Overlay",                8,    0, 0, 0, "0"},
    {EventType,          8, "NoStaffRequired",        8,    0, 0, 0, "0"},
    {EventType,          9, "ParentETypeID",         32,    0, 0, 1, "0"},
    {EventType,         10, "SignupStyle",           32,    0, 0, 0, "0"},
    {EventType,         11, "SignupDescription",      0,   50, 0, 0, "[New]"},
    {EventType,         12, "SignupDisplayOrder",    32,    0, 0, 1, "0"},
    {EventType,         13, "MinGenderMixedCampers", 32,    0, 0, 0, "0"},
    // actloc
    {ActivityLocation,   1, "ActLocID",              33,    0, 1, 0, ""},
    {ActivityLocation,   2, "Name",                   0,   20, 0, 0, "[New]"},
    {ActivityLocation,   3, "ActID",                 32,    0, 0, 1, "0"},
    {ActivityLocation,   4, "LocID",                 32,    0, 0, 1, "0"},
    {ActivityLocation,   5, "ScheduleMethod",        32,    0, 0, 0, "0"},
    {ActivityLocation,   6, "ScheduleOrder",         32,    0, 0, 0, "0"},
    {ActivityLocation,   7, "RainyDay",               8,    0, 0, 0, "0"},
    {ActivityLocation,   8, "HotDay",                 8,    0, 0, 0, "0"},
    {ActivityLocation,   9, "LocationQuality",       32,    0, 0, 0, "0"},
    {ActivityLocation,  10, "Findable",               8,    0, 0, 0, "1"},
    // skill
    {Skill,              1, "SkillID",               33,    0, 1, 0, ""},
    {Skill,              2, "StaffID",               32,    0, 0, 1, "0"},
    {Skill,              3, "ActID",                 32,    0, 0, 1, "0"},
    {Skill,              4, "Level",                 32,    0, 0, 1, "0"},
    {Skill,              5, "Interest",               3,    0, 0, 1, "0"},
    {Skill,              6, "Permission",            32,    0, 0, 1, "0"},
    {Skill,              7, "Source",                32,    0, 0, 0, "0"},
    // area
    {Area,               1, "AreaID",                33,    0, 1, 0, ""},
    {Area,               2, "Name",                   0,   45, 0, 1, "[New]"},
    // unit
    {Unit,               1, "UnitID",                33,    0, 1, 0, ""},
    {Unit,               2, "Name",                   0,   45, 0, 1, "[New]"},
    {Unit,               3, "LeaderStaffID",         32,    0, 0, 0, "0"},
    {Unit,               4, "AsstLeaderStaffID",     32,    0, 0, 0, "0"},
    {Unit,               5, "DefaultStaffID",        32,    0, 0, 0, "0"},
    {Unit,               6, "DisplayOrder",          32,    0, 0, 1, "0"},
    // period
    {Period,             1, "PeriodID",              33,    0, 1, 0, ""},
    {Period,             2, "Name",                   0,   45, 0, 1, "[New]"},
    {Period,             3, "PeriodType",            32,    0, 0, 0, "1"},
    {Period,             4, "MedicationTime",        32,    0, 0, 0, "0"},
    {Period,             5, "LinesOnSchedule",       32,    0, 0, 0, "3"},
    {Period,             6, "LinesOnMaster",         32,    0, 0, 0, "3"},
    {Period,             7, "DisplayOrder",          32,    0, 0, 1, "0"},
    {Period,             8, "Header1",                0,   15, 0, 0, ""},
    {Period,             9, "Header2",                0,   15, 0, 0, ""},
    {Period,            10, "Header3",                0,   15, 0, 0, ""},
    {Period,            11, "Header4",                0,   15, 0, 0, ""},
    {Period,            12, "Header5",                0,   15, 0, 0, ""},
    // stkt
    {StaffTicket,        1, "StktID",                33,    0, 1, 0, ""},
    {StaffTicket,        2, "EventID",               32,    0, 0, 1, "0"},
    {StaffTicket,        3, "StaffID",               32,    0, 0, 1, "0"},
    {StaffTicket,        4, "Level",                 32,    0, 0, 0, "0"},
    {StaffTicket,        5, "Flagged",                8,    0, 0, 0, "0"},
    // btkt
    {BunkTicket,         1, "BtktID",                33,    0, 1, 0, ""},
    {BunkTicket,         2, "EventID",               32,    0, 0, 1, "0"},
    {BunkTicket,         3, "BunkID",                32,    0, 0, 1, "0"},
    // param
    {ParamSet,           1, "ParamID",               33,    0, 1, 0, ""},
    {ParamSet,           2, "Name",                   0,   45, 0, 1, "[New]"},
    {ParamSet,           3, "Available",              3,    0, 0, 0, "0"},
    {ParamSet,           4, "NoFree",                 3,    0, 0, 0, "0"},
    {ParamSet,           5, "Bunk",                   3,    0, 0, 0, "0"},
    {ParamSet,           6, "Unit",                   3,    0, 0, 0, "0"},
    {ParamSet,           7, "AdjacentUnit",           3,    0, 0, 0, "0"},
    {ParamSet,           8, "EGroup",                 3,    0, 0, 0, "0"},
    {ParamSet,           9, "BusySecondary",          3,    0, 0, 0, "0"},
    {ParamSet,          10, "Skill",                  2,    0, 0, 0, "0"},
    {ParamSet,          11, "Dept",                   3,    0, 0, 0, "0"},
    {ParamSet,          12, "Veteran",                3,    0, 0, 0, "0"},
    {ParamSet,          13, "XCIT",                   3,    0, 0, 0, "0"},
    {ParamSet,          14, "Interest",               2,    0, 0, 0, "0"},
    // travel
    {TravelRule,         1, "TravelID",              33,    0, 1, 0, ""},
    {TravelRule,         2, "Name",                   0,   45, 0, 1, "[New]"},
    {TravelRule,         3, "PeriodIDs",              0,   50, 0, 0, ""},
    {TravelRule,         4, "AreaIDs",                0,   50, 0, 0, ""},
    {TravelRule,         5, "Enabled",                8,    0, 0, 0, "0"},
    // user
    {User,               1, "UserID",                33,    0, 1, 0, ""},
    {User,               2, "Username",               0,   30, 0, 1, "[New]"},
    {User,               3, "Fullname",               0,   70, 0, 0, "[New]"},
    {User,               4, "PwdMethod",             32,    0, 0, 0, "3"},
    {User,               5, "Pwd",                    0,   45, 0, 0, ""},
    {User,               6, "Enabled",                8,    0, 0, 0, "1"},
    {User,               7, "AdminPriv",              8,    0, 0, 0, "0"},
    {User,               8, "PrintPriv",              8,    0, 0, 0, "1"},
    {User,               9, "UpdatePriv",             8,    0, 0, 0, "1"},
    {User,              10, "StaffPriv",              8,    0, 0, 0, "0"},
    {User,              11, "ActivityPriv",           8,    0, 0, 0, "0"},
    {User,              12, "PermissionPriv",         8,    0, 0, 0, "0"},
    {User,              13, "BankerPriv",             8,    0, 0, 0, "0"},
    {User,              14, "MedicalPriv",            8,    0, 0, 0, "0"},
    {User,              15, "SetWeeksPriv",           8,    0, 0, 0, "0"},
    {User,              16, "MealPrepPriv",           8,    0, 0, 0, "0"},
    {User,              17, "DeptID",                32,    0, 0, 0, "0"},
    {User,              18, "WeekBegin",             32,    0, 0, 0, "0"},
    {User,              19, "WeekEnd",               32,    0, 0, 0, "0"},
    {User,              20, "StartScreen",           32,    0, 0, 0, "0"},
    // egroup
    {EventGroup,         1, "GroupID",               33,    0, 1, 0, ""},
    {EventGroup,         2, "Locked",                 8,    0, 0, 0, "0"},
    // ctkt
    {CamperTicket,       1, "CtktID",                33,    0, 1, 0, ""},
    {CamperTicket,       2, "EventID",               32,    0, 0, 1, "0"},
    {CamperTicket,       3, "CamperStaffID",         32,    0, 0, 1, "0"},
    {CamperTicket,       4, "Hidden",                 8,    0, 0, 0, "0"},
    {CamperTicket,       5, "Choice",                32,    0, 0, 0, "0"},
    {CamperTicket,       6, "NoShow",                 8,    0, 0, 0, "0"},
    {CamperTicket,       7, "AutoSched",             32,    0, 0, 0, "0"},
    // outofcamp
    {OutOfCamp,          1, "ID",                    33,    0, 1, 0, "0"},
    {OutOfCamp,          2, "StaffID",               32,    0, 0, 1, "0"},
    {OutOfCamp,          3, "OutByUserID",           32,    0, 0, 0, "0"},
    {OutOfCamp,          4, "OutDate",                1,    0, 0, 0, "2000-1-1"},
    {OutOfCamp,          5, "InCamp",                 8,    0, 0, 1, "0"},
    {OutOfCamp,          6, "Notes",                  0,  255, 0, 0, ""},
    {OutOfCamp,          7, "InByUserID",            32,    0, 0, 0, "0"},
    {OutOfCamp,          8, "InDate",                 1,    0, 0, 0, "2000-1-1"},
    // request
    {CamperRequest,      1, "RequestID",             33,    0, 1, 0, ""},
    {CamperRequest,      2, "EventID",               32,    0, 0, 1, "0"},
    {CamperRequest,      3, "CamperStaffID",         32,    0, 0, 1, "0"},
    {CamperRequest,      4, "Choice",                32,    0, 0, 0, "0"},
    // gowith
    {GoWith,             1, "GoWithID",              33,    0, 1, 0, ""},
    {GoWith,             2, "EventID",               32,    0, 0, 1, "0"},
    {GoWith,             3, "RequestID",             32,    0, 0, 1, "0"},
    {GoWith,             4, "CamperStaffID",         32,    0, 0, 0, "0"},
    // category
    {ActivityCategory,   1, "CategoryID",            33,    0, 1, 0, ""},
    {ActivityCategory,   2, "Name",                   0,   50, 0, 1, "[New]"},
    // timeoffplan
    {TimeOffPlan,        1, "TimeOffPlanID",         33,    0, 1, 0, "0"},
    {TimeOffPlan,        2, "Name",                   0,   20, 0, 1, "[New]"},
    // timeoffentry
    {TimeOffEntry,       1, "TimeOffEntryID",        33,    0, 1, 0, "0"},
    {TimeOffEntry,       2, "TimeOffPlanID",         32,    0, 0, 1, "0"},
    {TimeOffEntry,       3, "ActLocID",              32,    0, 0, 1, "0"},
    {TimeOffEntry,       4, "DayOfCamp",             32,    0, 0, 1, "0"},
    {TimeOffEntry,       5, "Week",                  32,    0, 0, 1, "0"},
    {TimeOffEntry,       6, "Day",                   32,    0, 0, 1, "0"},
    {TimeOffEntry,       7, "PeriodID",              32,    0, 0, 1, "0"},
    // rule
    {Rule,               1, "RuleID",                33,    0, 1, 0, "0"},
    {Rule,               2, "RuleRecordType",        32,    0, 0, 0, "0"},
    {Rule,               3, "Name",                   0,   20, 0, 1, "[New]"},
    {Rule,               4, "Enabled",                8,    0, 0, 0, "0"},
    {Rule,               5, "Description",            0,  100, 0, 1, "[New Rule]"},
    {Rule,               6, "SQL_Statement",          0, 2048, 0, 1, "SELECT ID, Info ..."},
    // medication
    {Medication,         1, "MedID",                 33,    0, 1, 0, "0"},
    {Medication,         2, "StaffID",               32,    0, 0, 1, "0"},
    {Medication,         3, "ExternalMedID",         32,    0, 0, 1, "0"},
    {Medication,         4, "Medication",             0,  532, 0, 0, ""},
    {Medication,         5, "Dose",                   0,  108, 0, 0, ""},
    {Medication,         6, "Breakfast",              8,    0, 0, 0, "0"},
    {Medication,         7, "Lunch",                  8,    0, 0, 0, "0"},
    {Medication,         8, "Dinner",                 8,    0, 0, 0, "0"},
    {Medication,         9, "BedTime",                8,    0, 0, 0, "0"},
    {Medication,        10, "PRN",                    8,    0, 0, 0, "0"},
    {Medication,        11, "PRNInfo",                0,  108, 0, 0, ""},
    {Medication,        12, "StartDate",              1,    0, 0, 0, BuildDate},
    {Medication,        13, "EndDate",                1,    0, 0, 0, BuildDate},
    {Medication,        14, "Notes",                  0, 1360, 0, 0, ""},
    // missingperson
    {MissingPerson,      1, "MPID",                  33,    0, 1, 0, "0"},
    {MissingPerson,      2, "StaffID",               32,    0, 0, 1, "0"},
    {MissingPerson,      3, "Extra",                  8,    0, 0, 1, "0"},
    {MissingPerson,      4, "EventID",               32,    0, 0, 0, "0"},
    {MissingPerson,      5, "ReportByUserID",        32,    0, 0, 0, "0"},
    {MissingPerson,      6, "ReportDate",             1,    0, 0, 0, "2000-1-1"},
    {MissingPerson,      7, "ReportNotes",            0,  255, 0, 0, ""},
    {MissingPerson,      8, "Resolved",               8,    0, 0, 1, "0"},
    {MissingPerson,      9, "ResolvedByUserID",      32,    0, 0, 0, "0"},
    {MissingPerson,     10, "ResolvedDate",           1,    0, 0, 0, "2000-1-1"},
    {MissingPerson,     11, "ResolvedNotes",          0,  255, 0, 0, ""},
    // session
    {Session,            1, "SessionID",             33,    0, 1, 0, "0"},
    {Session,            2, "Name",                   0,   30, 0, 0, "[New]"},
    {Session,            3, "DisplayOrder",          32,    0, 0, 1, "0"},
    {Session,            4, "WeekBegin",             32,    0, 0, 0, "0"},
    {Session,            5, "WeekEnd",               32,    0, 0, 0, "0"},
    {Session,            6, "DayBegin",               3,    0, 0, 0, "-1"},
    {Session,            7, "DayEnd",                 3,    0, 0, 0, "-1"},
    // bunksession
    {BunkSession,        1, "BSID",                  33,    0, 1, 0, "0"},
    {BunkSession,        2, "BunkID",                32,    0, 0, 1, "0"},
    {BunkSession,        3, "SessionID",             32,    0, 0, 0, "0"},
    // livecheck
    {LiveCheck,          1, "EventID",               32,    0, 1, 0, ""},
    {LiveCheck,          2, "LiveCheckUserID",       32,    0, 0, 1, "0"},
    {LiveCheck,          3, "LiveCheckDate",          1,    0, 0, 0, "2000-1-1"},
    // medprep
    {MedicationPrep,     1, "EventID",               32,    0, 1, 0, ""},
    {MedicationPrep,     2, "MedPrepUserID",         32,    0, 0, 1, "0"},
    {MedicationPrep,     3, "MedPrepDate",            1,    0, 0, 0, "2000-1-1"},
    // mealprep
    {MealPrep,           1, "EventID",               32,    0, 1, 0, ""},
    {MealPrep,           2, "MealPrepUserID",        32,    0, 0, 1, "0"},
    {MealPrep,           3, "MealPrepDate",           1,    0, 0, 0, "2000-1-1"},
    // signupdesc
    {SignupDescription,  1, "SignupDescID",          33,    0, 1, 0, ""},
    {SignupDescription,  2, "Name",                   0,   15, 0, 1, "[New]"},
    {SignupDescription,  3, "Description",            0, 2048, 0, 0, "[New]"},
    // signupunit
    {SignupUnit,         1, "SignupUnitID",          33,    0, 1, 0, ""},
    {SignupUnit,         2, "EventID",               32,    0, 0, 1, "0"},
    {SignupUnit,         3, "UnitID",                32,    0, 0, 1, "0"},
    // slackmsg
    {SlackMessage,       1, "MessageID",             33,    0, 1, 0, ""},
    {SlackMessage,       2, "MsgStatus",             32,    0, 0, 1, "0"},
    {SlackMessage,       3, "SentDate",               1,    0, 0, 1, "2000-01-01"},
    {SlackMessage,       4, "SentByUserID",          32,    0, 0, 1, "0"},
    {SlackMessage,       5, "SentToStaffID",         32,    0, 0, 0, "0"},
    {SlackMessage,       6, "SlackID",                0,   32, 0, 0, ""},
    {SlackMessage,       7, "SlackChannel",           0,   32, 0, 0, ""},
    {SlackMessage,       8, "SlackTimestamp",         0,   32, 0, 1, ""},
    {SlackMessage,       9, "Message",                0,  255, 0, 0, ""},
    {SlackMessage,      10, "Reactions",              0,  255, 0, 0, ""},
    // etypeset
    {EventTypeSet,       1, "ETypeSetID",            33,    0, 1, 0, "0"},
    {EventTypeSet,       2, "ETypeID",               32,    0, 0, 1, "0"},
    {EventTypeSet,       3, "ActLocID",              32,    0, 0, 1, "0"},
};
// clang-format on

static_assert(std::size(kColumns) == 359);

// Slots are numbered from 1 to match the slot column of kColumns, so the reset in InitDBInfo
// starts here and never looks at slot 0. A row added with slot 0 would therefore keep its in-use
// flag through a later reset, unlike its neighbours.
constexpr qint64 kFirstSlot = 1;
// The highest slot in kColumns, reached by Activity with MinGenderMixedCampers; every other table
// ends earlier, the next longest being Person at 43. The number is written by hand and not derived
// from the array. If Activity gains a column at slot 55, this has to become 55 too, or the reset
// would stop at 54 and leave the new slot's flag set. The bound is inclusive, so the loop that
// uses it compares with <= and not <.
constexpr qint64 kLastSlot = 54;
constexpr qint64 kTextWidth = 32;  // FieldName and DefaultValue are fixed 32-character fields

}  // namespace

// Rebuilds the column table in two passes: first it takes every slot out of use, then it files the
// rows of kColumns one by one through InitDBInfoItem. Because of the first pass a repeated call
// does not depend on what an earlier one left in use. Data::Fields is shared and no lock is taken
// here, so lookups belong after the return; between the passes a reader would find no column in
// use. A repeated call on a later day changes the two Medication date defaults, as they take the
// current date.
void InitDBInfo() {
    // Read once, ahead of both loops, so that StartDate and EndDate of Medication get the same day
    // even if midnight passes while the rows are being filed. The format pads month and day to two
    // digits, so the fifth of March ends in 03-05, which makes the text ten characters long
    // whatever the day. The fixed dates in kColumns are mostly written without padding, so the two
    // forms should not be compared as plain text.
    const QString buildDate = Clock::Now().date().toString(QStringLiteral("yyyy-MM-dd"));

    // Only rows that were ever written are stored; the rest read as empty entries through the const
    // accessor without being created, so clearing the in-use flags of the stored entries leaves the
    // same table as clearing every row and slot.
    const Data::FieldTable& stored = Data::Fields;
    // Visits rows 1 to kRows - 1 and, in each, slots 1 to 54; row 0 is left alone. The test has to
    // go through the const reference, because calling Data::Fields directly would pick the
    // non-const accessor and create an entry for every empty slot visited. That accessor is used
    // only once the flag is known to be set, when the entry already exists. Only InUse changes:
    // name, type and the rest keep their old values, so a reader must check InUse before it trusts
    // them.
    for (qint64 row = 1; row < Data::FieldTable::kRows; ++row)
        for (qint64 slot = kFirstSlot; slot <= kLastSlot; ++slot)
            if (stored(row, slot).InUse) Data::Fields(row, slot).InUse = false;

    // Has to come after the reset, which would otherwise mark the freshly filed slots as not in
    // use. Slot 23 of Person goes out as "Firstname", type 0, size 45, key 0, indexed 1 and
    // default "[First]", while slot 12 of Medication has a null default and gets buildDate
    // instead. Nothing here looks for two rows with the same code and slot. The static_assert on
    // 359 rows catches a row added or lost without updating the count, but not a wrong slot number
    // or a duplicate that leaves the total unchanged.
    for (const Column& c : kColumns)
        InitDBInfoItem(c.code, c.slot, QString::fromLatin1(c.name), c.type, c.size, c.key, c.indexed,
                       c.defaultValue ? QString::fromLatin1(c.defaultValue) : buildDate);
}

// Files a single column and is the one path by which InitDBInfo fills the table. Unlike the array
// and its constants it lies outside the unnamed namespace, so other source files can call it too.
// It takes code as a plain qint64, so the compiler accepts any integer and not just a RecordCode
// value. A column filed only by such a direct call is not in kColumns: the next InitDBInfo clears
// its flag if it lies within the reset range, and does not file it again.
void InitDBInfoItem(qint64 code, qint64 slot, const QString& name, qint64 type, qint64 size, qint64 key, qint64 indexed,
                    const QString& defaultValue) {
    // All eight values go on unchanged and in the same order, with no check here of ranges or text
    // lengths, so the caller must supply a valid code and slot and texts that fit. The order needs
    // care when either signature changes: type, size, key and indexed are four integers in a row,
    // and swapping two of them compiles without an error. With Firstname, exchanging size and key
    // would file a size of 0 and a key flag of 45. The function returns nothing, so a caller gets
    // no result to test.
    Data::FileColumn(code, slot, name, type, size, key, indexed, defaultValue);
}

}  // namespace BackupRestore
