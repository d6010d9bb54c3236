// The column schema: every record table's columns, filed into App::Fields once at start-up.
#include "schema/BackupRestore.h"

#include "app/App.h"
#include "platform/Clock.h"

#include <iterator>

namespace BackupRestore {

namespace {

// One column of a record table. key and indexed are the flags InitDBInfoItem takes (1 = set).
struct Column {
    qint64 code;
    qint64 slot;
    const char* name;
    qint64 type;
    qint64 size;
    qint64 key;
    qint64 indexed;
    const char* defaultValue;  // BuildDate: the local date on which the schema is built
};

constexpr const char* BuildDate = nullptr;

// Each table's columns in slot order; the table builder creates them in this order.
// clang-format off
constexpr Column kColumns[] = {
    // code, slot, name, type, size, key, indexed, default
    // dept (10001)
    {10001,  1, "DeptID",                33,    0, 1, 0, ""},
    {10001,  2, "Name",                   0,   15, 0, 1, "[New]"},
    {10001,  3, "Description",            0,  100, 0, 0, "[New]"},
    {10001,  4, "HeadStaffID",           32,    0, 0, 0, "0"},
    {10001,  5, "AsstHeadStaffID",       32,    0, 0, 0, "0"},
    {10001,  6, "EventRosterSpacing",    32,    0, 0, 0, "0"},
    {10001,  7, "PrintDeptRosters",       8,    0, 0, 0, "0"},
    {10001,  8, "ShowRecurring",          8,    0, 0, 0, "0"},
    // staff (10002)
    {10002,  1, "StaffID",               33,    0, 1, 0, ""},
    {10002,  2, "Active",                 8,    0, 0, 1, "1"},
    {10002,  3, "StaffType",             32,    0, 0, 1, "0"},
    {10002,  4, "Dept1ID",               32,    0, 0, 1, "0"},
    {10002,  5, "Dept1Target",           32,    0, 0, 0, "0"},
    {10002,  6, "Dept1Experience",       32,    0, 0, 0, "0"},
    {10002,  7, "Dept2ID",               32,    0, 0, 1, "0"},
    {10002,  8, "Dept2Target",           32,    0, 0, 0, "0"},
    {10002,  9, "Dept2Experience",       32,    0, 0, 0, "0"},
    {10002, 10, "Dept3ID",               32,    0, 0, 1, "0"},
    {10002, 11, "Dept3Target",           32,    0, 0, 0, "0"},
    {10002, 12, "Dept3Experience",       32,    0, 0, 0, "0"},
    {10002, 13, "UnitID",                32,    0, 0, 1, "0"},
    {10002, 14, "BunkID",                32,    0, 0, 1, "0"},
    {10002, 15, "SpecialOff",             8,    0, 0, 0, "0"},
    {10002, 16, "DayOff",                32,    0, 0, 0, "0"},
    {10002, 17, "NitOff",                32,    0, 0, 0, "0"},
    {10002, 18, "DayChoice",              0,   50, 0, 0, ""},
    {10002, 19, "NitChoice",              0,   50, 0, 0, ""},
    {10002, 20, "TimeOffPlanID",         32,    0, 0, 1, "0"},
    {10002, 21, "AllowHoles",             8,    0, 0, 0, "0"},
    {10002, 22, "Gender",                32,    0, 0, 0, "0"},
    {10002, 23, "Firstname",              0,   45, 0, 1, "[First]"},
    {10002, 24, "Lastname",               0,   45, 0, 1, "[Last]"},
    {10002, 25, "Pname",                  0,   20, 0, 0, "[F.Last]"},
    {10002, 26, "UseNickname",            8,    0, 0, 0, "0"},
    {10002, 27, "Nickname",               0,   45, 0, 1, ""},
    {10002, 28, "Veteran",                8,    0, 0, 0, "0"},
    {10002, 29, "XCIT",                   8,    0, 0, 0, "0"},
    {10002, 30, "StartDate",              1,    0, 0, 1, "2000-1-1"},
    {10002, 31, "EndDate",                1,    0, 0, 1, "2000-1-1"},
    {10002, 32, "BirthDate",              1,    0, 0, 0, BuildDate},
    {10002, 33, "UpdateIn",               8,    0, 0, 0, "0"},
    {10002, 34, "ContractIn",             8,    0, 0, 0, "0"},
    {10002, 35, "SignupComplete",         8,    0, 0, 0, "0"},
    {10002, 36, "Barcode",               32,    0, 0, 1, "0"},
    {10002, 37, "ExternalID",            32,    0, 0, 1, "0"},
    {10002, 38, "Notes",                  0,  255, 0, 0, ""},
    {10002, 39, "ToPrint",                8,    0, 0, 0, "0"},
    {10002, 40, "EMail",                  0,  100, 0, 0, ""},
    {10002, 41, "YearsOfService",        32,    0, 0, 0, "0"},
    {10002, 42, "SlackID",                0,   32, 0, 1, ""},
    {10002, 43, "Diet",                   0,  255, 0, 0, ""},
    // act (10003)
    {10003,  1, "ActID",                 33,    0, 1, 0, ""},
    {10003,  2, "Name",                   0,   20, 0, 1, "[New]"},
    {10003,  3, "SignupName",             0,   20, 0, 1, "[New]"},
    {10003,  4, "NameOnSchedules",        0,   20, 0, 1, "[New]"},
    {10003,  5, "Abbrev",                 0,   10, 0, 0, "[New]"},
    {10003,  6, "Description",            0,  100, 0, 0, "[New]"},
    {10003,  7, "SignupDescription",      0, 2048, 0, 0, "[New]"},
    {10003,  8, "DeptID",                32,    0, 0, 0, "0"},
    {10003,  9, "CategoryID",            32,    0, 0, 0, "0"},
    {10003, 10, "MinStaff",              32,    0, 0, 0, "0"},
    {10003, 11, "StaffRatio",            32,    0, 0, 0, "0"},
    {10003, 12, "MinSkilledStaff",       32,    0, 0, 0, "0"},
    {10003, 13, "MinCampers",            32,    0, 0, 0, "0"},
    {10003, 14, "MaxCampers",            32,    0, 0, 0, "0"},
    {10003, 15, "TargetCampers",         32,    0, 0, 0, "0"},
    {10003, 16, "MaxCampersHardLimit",    8,    0, 0, 0, "0"},
    {10003, 17, "MinCIT",                32,    0, 0, 0, "0"},
    {10003, 18, "MaxCIT",                32,    0, 0, 0, "0"},
    {10003, 19, "TargetCIT",             32,    0, 0, 0, "0"},
    {10003, 20, "MinCA",                 32,    0, 0, 0, "0"},
    {10003, 21, "MaxCA",                 32,    0, 0, 0, "0"},
    {10003, 22, "TargetCA",              32,    0, 0, 0, "0"},
    {10003, 23, "BunkNameOnBunkSched",    8,    0, 0, 0, "1"},
    {10003, 24, "StaffNameOnBunkSched",   8,    0, 0, 0, "0"},
    {10003, 25, "BunkNameOnStaffSched",   8,    0, 0, 0, "1"},
    {10003, 26, "StaffNameOnStaffSched",  8,    0, 0, 0, "0"},
    {10003, 27, "ETypeNameOnBunkSched",   8,    0, 0, 0, "0"},
    {10003, 28, "ShowRecurring",          8,    0, 0, 0, "0"},
    {10003, 29, "SelectWithAll",          8,    0, 0, 0, "1"},
    {10003, 30, "CountAsSched",           8,    0, 0, 0, "1"},
    {10003, 31, "SkillReq",              32,    0, 0, 0, "0"},
    {10003, 32, "SkillAdd",              32,    0, 0, 0, "0"},
    {10003, 33, "Spare",                 32,    0, 0, 0, "0"},
    {10003, 34, "MasterCalendar",         8,    0, 0, 0, "0"},
    {10003, 35, "Off",                    8,    0, 0, 0, "0"},
    {10003, 36, "MedsNeeded",             8,    0, 0, 0, "0"},
    {10003, 37, "SpecialMeals",           8,    0, 0, 0, "0"},
    {10003, 38, "CamperSchedType",        8,    0, 0, 0, "0"},
    {10003, 39, "GenderStaff",           32,    0, 0, 0, "0"},
    {10003, 40, "GenderCamper",          32,    0, 0, 0, "0"},
    {10003, 41, "MinAgeCamper",          32,    0, 0, 0, "0"},
    {10003, 42, "MinAgeStaff",           32,    0, 0, 0, "0"},
    {10003, 43, "MaxPerDayStaff",        32,    0, 0, 0, "0"},
    {10003, 44, "MaxPerDayBunk",         32,    0, 0, 0, "0"},
    {10003, 45, "ConsecutiveBunk",        8,    0, 0, 0, "0"},
    {10003, 46, "MaxPerDayCamper",       32,    0, 0, 0, "0"},
    {10003, 47, "PermissionRequired",     8,    0, 0, 0, "0"},
    {10003, 48, "PrecedenceCampers",     32,    0, 0, 0, "0"},
    {10003, 49, "Cost",                   2,    0, 0, 0, "0"},
    {10003, 50, "MaxBunks",              32,    0, 0, 0, "0"},
    {10003, 51, "SpecialTimeOff",         8,    0, 0, 0, "0"},
    {10003, 52, "AltSkillActID",         32,    0, 0, 0, "0"},
    {10003, 53, "SameGenderStaff",        8,    0, 0, 0, "0"},
    {10003, 54, "MinGenderMixedCampers", 32,    0, 0, 0, "0"},
    // loc (10004)
    {10004,  1, "LocID",                 33,    0, 1, 0, ""},
    {10004,  2, "Name",                   0,  100, 0, 1, "[New]"},
    {10004,  3, "MultipleEvents",         8,    0, 0, 0, "0"},
    {10004,  4, "AreaID",                32,    0, 0, 0, "0"},
    {10004,  5, "MedsNeeded",             8,    0, 0, 0, "0"},
    {10004,  6, "SpecialMeals",           8,    0, 0, 0, "0"},
    {10004,  7, "ToPrint",                8,    0, 0, 0, "0"},
    // bunk (10005)
    {10005,  1, "BunkID",                33,    0, 1, 0, ""},
    {10005,  2, "Name",                   0,   15, 0, 1, "[New]"},
    {10005,  3, "Description",            0,   50, 0, 0, "[New]"},
    {10005,  4, "ExternalName",           0,   50, 0, 0, "[New]"},
    {10005,  5, "UnitID",                32,    0, 0, 1, "0"},
    {10005,  6, "ToPrint",                8,    0, 0, 0, "0"},
    {10005,  7, "Gender",                32,    0, 0, 0, "0"},
    {10005,  8, "Trainee",               32,    0, 0, 0, "0"},
    {10005,  9, "DisplayOrder",          32,    0, 0, 1, "0"},
    // event (10006)
    {10006,  1, "EventID",               33,    0, 1, 0, ""},
    {10006,  2, "ActID",                 32,    0, 0, 0, "0"},
    {10006,  3, "ActLocID",              32,    0, 0, 1, "0"},
    {10006,  4, "ETypeID",               32,    0, 0, 0, "0"},
    {10006,  5, "DayOfCamp",              3,    0, 0, 1, "-1"},
    {10006,  6, "Week",                  32,    0, 0, 1, "0"},
    {10006,  7, "Day",                   32,    0, 0, 1, "0"},
    {10006,  8, "PeriodID",              32,    0, 0, 1, "0"},
    {10006,  9, "GenderStaff",           32,    0, 0, 0, "0"},
    {10006, 10, "GenderCamper",          32,    0, 0, 0, "0"},
    {10006, 11, "Chained",                8,    0, 0, 0, "0"},
    {10006, 12, "ChainEventID",          32,    0, 0, 1, "0"},
    {10006, 13, "MinStaff",              32,    0, 0, 0, "0"},
    {10006, 14, "MaxStaff",              32,    0, 0, 0, "0"},
    {10006, 15, "TargetStaff",           32,    0, 0, 0, "0"},
    {10006, 16, "MinCampers",            32,    0, 0, 0, "0"},
    {10006, 17, "MaxCampers",            32,    0, 0, 0, "0"},
    {10006, 18, "TargetCampers",         32,    0, 0, 0, "0"},
    {10006, 19, "MinCIT",                32,    0, 0, 0, "0"},
    {10006, 20, "MaxCIT",                32,    0, 0, 0, "0"},
    {10006, 21, "TargetCIT",             32,    0, 0, 0, "0"},
    {10006, 22, "MinCA",                 32,    0, 0, 0, "0"},
    {10006, 23, "MaxCA",                 32,    0, 0, 0, "0"},
    {10006, 24, "TargetCA",              32,    0, 0, 0, "0"},
    {10006, 25, "GroupID",               32,    0, 0, 1, "0"},
    {10006, 26, "Quality",               32,    0, 0, 0, "0"},
    {10006, 27, "MinAgeCamper",          32,    0, 0, 0, "0"},
    {10006, 28, "MinAgeStaff",           32,    0, 0, 0, "0"},
    {10006, 29, "TempEvent",              8,    0, 0, 0, "0"},
    {10006, 30, "HiddenEvent",            8,    0, 0, 0, "0"},
    {10006, 31, "Barcode",               32,    0, 0, 1, "0"},
    {10006, 32, "SignupDescID",          32,    0, 0, 1, "0"},
    {10006, 33, "SecretSignup",           8,    0, 0, 0, "0"},
    {10006, 34, "Cost",                   2,    0, 0, 0, "0"},
    {10006, 35, "Custom",                 0,  150, 0, 0, ""},
    {10006, 36, "Notes",                  0, 2000, 0, 0, ""},
    // etype (10007)
    {10007,  1, "ETypeID",               33,    0, 1, 0, ""},
    {10007,  2, "Name",                   0,   15, 0, 1, "[New]"},
    {10007,  3, "NameOnBunkSched",        0,   20, 0, 0, "[New]"},
    {10007,  4, "Description",            0,   50, 0, 0, "[New]"},
    {10007,  5, "SchedCampersForGroup",   8,    0, 0, 0, "0"},
    {10007,  6, "CamperSignup",           8,    0, 0, 0, "0"},
    {10007,  7, "Overlay",                8,    0, 0, 0, "0"},
    {10007,  8, "NoStaffRequired",        8,    0, 0, 0, "0"},
    {10007,  9, "ParentETypeID",         32,    0, 0, 1, "0"},
    {10007, 10, "SignupStyle",           32,    0, 0, 0, "0"},
    {10007, 11, "SignupDescription",      0,   50, 0, 0, "[New]"},
    {10007, 12, "SignupDisplayOrder",    32,    0, 0, 1, "0"},
    {10007, 13, "MinGenderMixedCampers", 32,    0, 0, 0, "0"},
    // actloc (10011)
    {10011,  1, "ActLocID",              33,    0, 1, 0, ""},
    {10011,  2, "Name",                   0,   20, 0, 0, "[New]"},
    {10011,  3, "ActID",                 32,    0, 0, 1, "0"},
    {10011,  4, "LocID",                 32,    0, 0, 1, "0"},
    {10011,  5, "ScheduleMethod",        32,    0, 0, 0, "0"},
    {10011,  6, "ScheduleOrder",         32,    0, 0, 0, "0"},
    {10011,  7, "RainyDay",               8,    0, 0, 0, "0"},
    {10011,  8, "HotDay",                 8,    0, 0, 0, "0"},
    {10011,  9, "LocationQuality",       32,    0, 0, 0, "0"},
    {10011, 10, "Findable",               8,    0, 0, 0, "1"},
    // skill (10012)
    {10012,  1, "SkillID",               33,    0, 1, 0, ""},
    {10012,  2, "StaffID",               32,    0, 0, 1, "0"},
    {10012,  3, "ActID",                 32,    0, 0, 1, "0"},
    {10012,  4, "Level",                 32,    0, 0, 1, "0"},
    {10012,  5, "Interest",               3,    0, 0, 1, "0"},
    {10012,  6, "Permission",            32,    0, 0, 1, "0"},
    {10012,  7, "Source",                32,    0, 0, 0, "0"},
    // area (10014)
    {10014,  1, "AreaID",                33,    0, 1, 0, ""},
    {10014,  2, "Name",                   0,   45, 0, 1, "[New]"},
    // unit (10015)
    {10015,  1, "UnitID",                33,    0, 1, 0, ""},
    {10015,  2, "Name",                   0,   45, 0, 1, "[New]"},
    {10015,  3, "LeaderStaffID",         32,    0, 0, 0, "0"},
    {10015,  4, "AsstLeaderStaffID",     32,    0, 0, 0, "0"},
    {10015,  5, "DefaultStaffID",        32,    0, 0, 0, "0"},
    {10015,  6, "DisplayOrder",          32,    0, 0, 1, "0"},
    // period (10017)
    {10017,  1, "PeriodID",              33,    0, 1, 0, ""},
    {10017,  2, "Name",                   0,   45, 0, 1, "[New]"},
    {10017,  3, "PeriodType",            32,    0, 0, 0, "1"},
    {10017,  4, "MedicationTime",        32,    0, 0, 0, "0"},
    {10017,  5, "LinesOnSchedule",       32,    0, 0, 0, "3"},
    {10017,  6, "LinesOnMaster",         32,    0, 0, 0, "3"},
    {10017,  7, "DisplayOrder",          32,    0, 0, 1, "0"},
    {10017,  8, "Header1",                0,   15, 0, 0, ""},
    {10017,  9, "Header2",                0,   15, 0, 0, ""},
    {10017, 10, "Header3",                0,   15, 0, 0, ""},
    {10017, 11, "Header4",                0,   15, 0, 0, ""},
    {10017, 12, "Header5",                0,   15, 0, 0, ""},
    // stkt (10018)
    {10018,  1, "StktID",                33,    0, 1, 0, ""},
    {10018,  2, "EventID",               32,    0, 0, 1, "0"},
    {10018,  3, "StaffID",               32,    0, 0, 1, "0"},
    {10018,  4, "Level",                 32,    0, 0, 0, "0"},
    {10018,  5, "Flagged",                8,    0, 0, 0, "0"},
    // btkt (10019)
    {10019,  1, "BtktID",                33,    0, 1, 0, ""},
    {10019,  2, "EventID",               32,    0, 0, 1, "0"},
    {10019,  3, "BunkID",                32,    0, 0, 1, "0"},
    // param (10020)
    {10020,  1, "ParamID",               33,    0, 1, 0, ""},
    {10020,  2, "Name",                   0,   45, 0, 1, "[New]"},
    {10020,  3, "Available",              3,    0, 0, 0, "0"},
    {10020,  4, "NoFree",                 3,    0, 0, 0, "0"},
    {10020,  5, "Bunk",                   3,    0, 0, 0, "0"},
    {10020,  6, "Unit",                   3,    0, 0, 0, "0"},
    {10020,  7, "AdjacentUnit",           3,    0, 0, 0, "0"},
    {10020,  8, "EGroup",                 3,    0, 0, 0, "0"},
    {10020,  9, "BusySecondary",          3,    0, 0, 0, "0"},
    {10020, 10, "Skill",                  2,    0, 0, 0, "0"},
    {10020, 11, "Dept",                   3,    0, 0, 0, "0"},
    {10020, 12, "Veteran",                3,    0, 0, 0, "0"},
    {10020, 13, "XCIT",                   3,    0, 0, 0, "0"},
    {10020, 14, "Interest",               2,    0, 0, 0, "0"},
    // travel (10022)
    {10022,  1, "TravelID",              33,    0, 1, 0, ""},
    {10022,  2, "Name",                   0,   45, 0, 1, "[New]"},
    {10022,  3, "PeriodIDs",              0,   50, 0, 0, ""},
    {10022,  4, "AreaIDs",                0,   50, 0, 0, ""},
    {10022,  5, "Enabled",                8,    0, 0, 0, "0"},
    // user (10025)
    {10025,  1, "UserID",                33,    0, 1, 0, ""},
    {10025,  2, "Username",               0,   30, 0, 1, "[New]"},
    {10025,  3, "Fullname",               0,   70, 0, 0, "[New]"},
    {10025,  4, "PwdMethod",             32,    0, 0, 0, "3"},
    {10025,  5, "Pwd",                    0,   45, 0, 0, ""},
    {10025,  6, "Enabled",                8,    0, 0, 0, "1"},
    {10025,  7, "AdminPriv",              8,    0, 0, 0, "0"},
    {10025,  8, "PrintPriv",              8,    0, 0, 0, "1"},
    {10025,  9, "UpdatePriv",             8,    0, 0, 0, "1"},
    {10025, 10, "StaffPriv",              8,    0, 0, 0, "0"},
    {10025, 11, "ActivityPriv",           8,    0, 0, 0, "0"},
    {10025, 12, "PermissionPriv",         8,    0, 0, 0, "0"},
    {10025, 13, "BankerPriv",             8,    0, 0, 0, "0"},
    {10025, 14, "MedicalPriv",            8,    0, 0, 0, "0"},
    {10025, 15, "SetWeeksPriv",           8,    0, 0, 0, "0"},
    {10025, 16, "MealPrepPriv",           8,    0, 0, 0, "0"},
    {10025, 17, "DeptID",                32,    0, 0, 0, "0"},
    {10025, 18, "WeekBegin",             32,    0, 0, 0, "0"},
    {10025, 19, "WeekEnd",               32,    0, 0, 0, "0"},
    {10025, 20, "StartScreen",           32,    0, 0, 0, "0"},
    // egroup (10026)
    {10026,  1, "GroupID",               33,    0, 1, 0, ""},
    {10026,  2, "Locked",                 8,    0, 0, 0, "0"},
    // ctkt (10028)
    {10028,  1, "CtktID",                33,    0, 1, 0, ""},
    {10028,  2, "EventID",               32,    0, 0, 1, "0"},
    {10028,  3, "CamperStaffID",         32,    0, 0, 1, "0"},
    {10028,  4, "Hidden",                 8,    0, 0, 0, "0"},
    {10028,  5, "Choice",                32,    0, 0, 0, "0"},
    {10028,  6, "NoShow",                 8,    0, 0, 0, "0"},
    {10028,  7, "AutoSched",             32,    0, 0, 0, "0"},
    // outofcamp (10037)
    {10037,  1, "ID",                    33,    0, 1, 0, "0"},
    {10037,  2, "StaffID",               32,    0, 0, 1, "0"},
    {10037,  3, "OutByUserID",           32,    0, 0, 0, "0"},
    {10037,  4, "OutDate",                1,    0, 0, 0, "2000-1-1"},
    {10037,  5, "InCamp",                 8,    0, 0, 1, "0"},
    {10037,  6, "Notes",                  0,  255, 0, 0, ""},
    {10037,  7, "InByUserID",            32,    0, 0, 0, "0"},
    {10037,  8, "InDate",                 1,    0, 0, 0, "2000-1-1"},
    // request (10039)
    {10039,  1, "RequestID",             33,    0, 1, 0, ""},
    {10039,  2, "EventID",               32,    0, 0, 1, "0"},
    {10039,  3, "CamperStaffID",         32,    0, 0, 1, "0"},
    {10039,  4, "Choice",                32,    0, 0, 0, "0"},
    // gowith (10040)
    {10040,  1, "GoWithID",              33,    0, 1, 0, ""},
    {10040,  2, "EventID",               32,    0, 0, 1, "0"},
    {10040,  3, "RequestID",             32,    0, 0, 1, "0"},
    {10040,  4, "CamperStaffID",         32,    0, 0, 0, "0"},
    // category (10041)
    {10041,  1, "CategoryID",            33,    0, 1, 0, ""},
    {10041,  2, "Name",                   0,   50, 0, 1, "[New]"},
    // timeoffplan (10042)
    {10042,  1, "TimeOffPlanID",         33,    0, 1, 0, "0"},
    {10042,  2, "Name",                   0,   20, 0, 1, "[New]"},
    // timeoffentry (10043)
    {10043,  1, "TimeOffEntryID",        33,    0, 1, 0, "0"},
    {10043,  2, "TimeOffPlanID",         32,    0, 0, 1, "0"},
    {10043,  3, "ActLocID",              32,    0, 0, 1, "0"},
    {10043,  4, "DayOfCamp",             32,    0, 0, 1, "0"},
    {10043,  5, "Week",                  32,    0, 0, 1, "0"},
    {10043,  6, "Day",                   32,    0, 0, 1, "0"},
    {10043,  7, "PeriodID",              32,    0, 0, 1, "0"},
    // rule (10044)
    {10044,  1, "RuleID",                33,    0, 1, 0, "0"},
    {10044,  2, "RuleRecordType",        32,    0, 0, 0, "0"},
    {10044,  3, "Name",                   0,   20, 0, 1, "[New]"},
    {10044,  4, "Enabled",                8,    0, 0, 0, "0"},
    {10044,  5, "Description",            0,  100, 0, 1, "[New Rule]"},
    {10044,  6, "SQL_Statement",          0, 2048, 0, 1, "SELECT ID, Info ..."},
    // medication (10046)
    {10046,  1, "MedID",                 33,    0, 1, 0, "0"},
    {10046,  2, "StaffID",               32,    0, 0, 1, "0"},
    {10046,  3, "ExternalMedID",         32,    0, 0, 1, "0"},
    {10046,  4, "Medication",             0,  100, 0, 0, ""},
    {10046,  5, "Dose",                   0,   20, 0, 0, ""},
    {10046,  6, "Breakfast",              8,    0, 0, 0, "0"},
    {10046,  7, "Lunch",                  8,    0, 0, 0, "0"},
    {10046,  8, "Dinner",                 8,    0, 0, 0, "0"},
    {10046,  9, "BedTime",                8,    0, 0, 0, "0"},
    {10046, 10, "PRN",                    8,    0, 0, 0, "0"},
    {10046, 11, "PRNInfo",                0,   20, 0, 0, ""},
    {10046, 12, "StartDate",              1,    0, 0, 0, BuildDate},
    {10046, 13, "EndDate",                1,    0, 0, 0, BuildDate},
    {10046, 14, "Notes",                  0,  255, 0, 0, ""},
    // missingperson (10047)
    {10047,  1, "MPID",                  33,    0, 1, 0, "0"},
    {10047,  2, "StaffID",               32,    0, 0, 1, "0"},
    {10047,  3, "Extra",                  8,    0, 0, 1, "0"},
    {10047,  4, "EventID",               32,    0, 0, 0, "0"},
    {10047,  5, "ReportByUserID",        32,    0, 0, 0, "0"},
    {10047,  6, "ReportDate",             1,    0, 0, 0, "2000-1-1"},
    {10047,  7, "ReportNotes",            0,  255, 0, 0, ""},
    {10047,  8, "Resolved",               8,    0, 0, 1, "0"},
    {10047,  9, "ResolvedByUserID",      32,    0, 0, 0, "0"},
    {10047, 10, "ResolvedDate",           1,    0, 0, 0, "2000-1-1"},
    {10047, 11, "ResolvedNotes",          0,  255, 0, 0, ""},
    // session (10048)
    {10048,  1, "SessionID",             33,    0, 1, 0, "0"},
    {10048,  2, "Name",                   0,   30, 0, 0, "[New]"},
    {10048,  3, "DisplayOrder",          32,    0, 0, 1, "0"},
    {10048,  4, "WeekBegin",             32,    0, 0, 0, "0"},
    {10048,  5, "WeekEnd",               32,    0, 0, 0, "0"},
    {10048,  6, "DayBegin",               3,    0, 0, 0, "-1"},
    {10048,  7, "DayEnd",                 3,    0, 0, 0, "-1"},
    // bunksession (10049)
    {10049,  1, "BSID",                  33,    0, 1, 0, "0"},
    {10049,  2, "BunkID",                32,    0, 0, 1, "0"},
    {10049,  3, "SessionID",             32,    0, 0, 0, "0"},
    // livecheck (10050)
    {10050,  1, "EventID",               32,    0, 1, 0, ""},
    {10050,  2, "LiveCheckUserID",       32,    0, 0, 1, "0"},
    {10050,  3, "LiveCheckDate",          1,    0, 0, 0, "2000-1-1"},
    // medprep (10051)
    {10051,  1, "EventID",               32,    0, 1, 0, ""},
    {10051,  2, "MedPrepUserID",         32,    0, 0, 1, "0"},
    {10051,  3, "MedPrepDate",            1,    0, 0, 0, "2000-1-1"},
    // mealprep (10052)
    {10052,  1, "EventID",               32,    0, 1, 0, ""},
    {10052,  2, "MealPrepUserID",        32,    0, 0, 1, "0"},
    {10052,  3, "MealPrepDate",           1,    0, 0, 0, "2000-1-1"},
    // signupdesc (10053)
    {10053,  1, "SignupDescID",          33,    0, 1, 0, ""},
    {10053,  2, "Name",                   0,   15, 0, 1, "[New]"},
    {10053,  3, "Description",            0, 2048, 0, 0, "[New]"},
    // signupunit (10054)
    {10054,  1, "SignupUnitID",          33,    0, 1, 0, ""},
    {10054,  2, "EventID",               32,    0, 0, 1, "0"},
    {10054,  3, "UnitID",                32,    0, 0, 1, "0"},
    // slackmsg (10055)
    {10055,  1, "MessageID",             33,    0, 1, 0, ""},
    {10055,  2, "MsgStatus",             32,    0, 0, 1, "0"},
    {10055,  3, "SentDate",               1,    0, 0, 1, "2000-01-01"},
    {10055,  4, "SentByUserID",          32,    0, 0, 1, "0"},
    {10055,  5, "SentToStaffID",         32,    0, 0, 0, "0"},
    {10055,  6, "SlackID",                0,   32, 0, 0, ""},
    {10055,  7, "SlackChannel",           0,   32, 0, 0, ""},
    {10055,  8, "SlackTimestamp",         0,   32, 0, 1, ""},
    {10055,  9, "Message",                0,  255, 0, 0, ""},
    {10055, 10, "Reactions",              0,  255, 0, 0, ""},
    // etypeset (11045)
    {11045,  1, "ETypeSetID",            33,    0, 1, 0, "0"},
    {11045,  2, "ETypeID",               32,    0, 0, 1, "0"},
    {11045,  3, "ActLocID",              32,    0, 0, 1, "0"},
};
// clang-format on

static_assert(std::size(kColumns) == 359);

constexpr qint64 kFirstSlot = 1;
constexpr qint64 kLastSlot = 54;
constexpr qint64 kTextWidth = 32;  // FieldName and DefaultValue are fixed 32-character fields

}  // namespace

void InitDBInfo() {
    const QString buildDate = Clock::Now().date().toString(QStringLiteral("yyyy-MM-dd"));

    // Only rows that were ever written are stored; the rest read as empty entries through the const
    // accessor without being created, so clearing the in-use flags of the stored entries leaves the
    // same table as clearing every row and slot.
    const App::FieldTable& stored = App::Fields;
    for (qint64 row = 1; row < App::FieldTable::kRows; ++row)
        for (qint64 slot = kFirstSlot; slot <= kLastSlot; ++slot)
            if (stored(row, slot).InUse) App::Fields(row, slot).InUse = false;

    for (const Column& c : kColumns)
        InitDBInfoItem(c.code, c.slot, QString::fromLatin1(c.name), c.type, c.size, c.key, c.indexed,
                       c.defaultValue ? QString::fromLatin1(c.defaultValue) : buildDate);
}

void InitDBInfoItem(qint64 code, qint64 slot, const QString& name, qint64 type, qint64 size, qint64 key, qint64 indexed,
                    const QString& defaultValue) {
    const qint64 row = code - 10000;
    // A filing outside the table would describe no table; it is dropped rather than ending the program.
    if (row < 1 || row >= App::FieldTable::kRows || slot < kFirstSlot || slot > kLastSlot) return;
    FieldInfo& entry = App::Fields(row, slot);
    entry.FieldName = name.left(kTextWidth);
    entry.FieldType = type;
    entry.FieldSize = size;
    entry.IsKey = key == 1;
    entry.IsIndexed = indexed == 1;
    entry.InUse = true;
    entry.DefaultValue = defaultValue.left(kTextWidth);
}

}  // namespace BackupRestore
