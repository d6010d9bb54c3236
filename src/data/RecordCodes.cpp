/*
 * Holds a fixed table that ties each record code to its table, display name and choice-list SQL,
 * and answers lookups by code or by table name. Lookups by code use a binary search, so the rows
 * must ascend by code, which a compile-time check enforces. Lookups by table name walk the rows
 * and consider only kinds that own their rows. Every lookup hands out pointers or a view into the
 * same constant array, so nothing is allocated or freed and results may be compared by address.
 */
#include "data/RecordCodes.h"

#include <algorithm>
#include <iterator>

namespace RecordCode {

namespace {

// Marks a row whose name is complete by itself. A row with a camp word has an empty name or one
// that starts with a space, as " Assignment to Event" does, so that the word can go straight in
// front. List order and list fields are set together or both left null. The fields must give four
// columns in the fixed order, because the "(None)" row is joined by position through UNION ALL,
// and the order must name a result column, which is why a table without DisplayOrder selects 0
// under that name.
constexpr CampWord kNoWord = CampWord::None;

// One row per code. Keys come from the column schema except where a code has no schema of its own.
// clang-format off
constexpr Entry kCatalogue[] = {
    // code                 kind            table            word            name                                  key          list order        list fields
    {NoRecord,              Kind::None,     nullptr,         kNoWord,        "(None)",                             nullptr,     nullptr,          nullptr},
    {Department,            Kind::Table,    "dept",          kNoWord,        "Department",                         nullptr,     "`Name`",         "DeptID,`Name`,`Description`,0 AS DisplayOrder"},
    {Person,                Kind::Table,    "staff",         kNoWord,        "Person (Staff or Camper)",           nullptr,     nullptr,          nullptr},
    {Activity,              Kind::Table,    "act",           kNoWord,        "Activity",                           nullptr,     "`Name`",         "`ActID`, CONCAT(Abbrev, ' (', `Name`, ')') AS `Name`,`Description`,0 AS `DisplayOrder`"},
    {Location,              Kind::Table,    "loc",           kNoWord,        "Location",                           nullptr,     "`Name`",         "LocID,`Name`,`Name` AS Description,0 AS DisplayOrder"},
    {Bunk,                  Kind::Table,    "bunk",          CampWord::Bunk, "",                                   nullptr,     "`DisplayOrder`", "BunkID,`Name`,`Description`,DisplayOrder"},
    {Event,                 Kind::Table,    "event",         kNoWord,        "Event",                              nullptr,     nullptr,          nullptr},
    {EventType,             Kind::Table,    "etype",         kNoWord,        "Event Type",                         nullptr,     "`Name`",         "ETypeID,`Name`,`Description`,0 AS DisplayOrder"},
    {ActivityLocation,      Kind::Table,    "actloc",        kNoWord,        "Activity/Location",                  nullptr,     "`Name`",         "ActLocID,`Name`,`Name` AS Description,0 AS DisplayOrder"},
    {Skill,                 Kind::Table,    "skill",         kNoWord,        "Skill",                              nullptr,     nullptr,          nullptr},
    {Camper,                Kind::Role,     nullptr,         kNoWord,        nullptr,                              nullptr,     nullptr,          nullptr},
    {Area,                  Kind::Table,    "area",          kNoWord,        "Area",                               nullptr,     "`Name`",         "AreaID,`Name`,`Name` AS Description,0 AS DisplayOrder"},
    {Unit,                  Kind::Table,    "unit",          CampWord::Unit, "",                                   nullptr,     "`DisplayOrder`", "UnitID,`Name`,`Name` AS Description, DisplayOrder"},
    {Period,                Kind::Table,    "period",        kNoWord,        "Period",                             nullptr,     "`DisplayOrder`", "PeriodID,`Name`,`Name` AS Description,DisplayOrder"},
    {StaffTicket,           Kind::Table,    "stkt",          kNoWord,        "Staff Assignment to Event",          nullptr,     nullptr,          nullptr},
    {BunkTicket,            Kind::Table,    "btkt",          CampWord::Bunk, " Assignment to Event",               nullptr,     nullptr,          nullptr},
    {ParamSet,              Kind::Table,    "param",         kNoWord,        "Automatic Scheduling Parameter Set", nullptr,     "`Name`",         "ParamID,`Name`,`Name` AS Description,0 AS DisplayOrder"},
    {TravelRule,            Kind::Table,    "travel",        kNoWord,        "Travel Rule",                        nullptr,     "`Name`",         "TravelID,`Name`,`Name` AS Description, 0 AS DisplayOrder"},
    {User,                  Kind::Table,    "user",          kNoWord,        "User",                               nullptr,     nullptr,          nullptr},
    {EventGroup,            Kind::Table,    "egroup",        kNoWord,        "Event Group",                        nullptr,     nullptr,          nullptr},
    {CamperTicket,          Kind::Table,    "ctkt",          kNoWord,        "Camper Assignment to Event",         nullptr,     nullptr,          nullptr},
    // Check-outs are logged, so their lines need a readable name; the three event-keyed tables get one too, for
    // whoever logs them later.
    {OutOfCamp,             Kind::Table,    "outofcamp",     kNoWord,        "Out of Camp",                        nullptr,     nullptr,          nullptr},
    {MessageNote,           Kind::Note,     nullptr,         kNoWord,        nullptr,                              nullptr,     nullptr,          nullptr},
    {CamperRequest,         Kind::Table,    "request",       kNoWord,        "Camper Request",                     nullptr,     nullptr,          nullptr},
    {GoWith,                Kind::Table,    "gowith",        kNoWord,        "Camper Request Go With",             nullptr,     nullptr,          nullptr},
    {ActivityCategory,      Kind::Table,    "category",      kNoWord,        "Activity Category",                  nullptr,     "`Name`",         "CategoryID,`Name`,`Name` AS Description, 0 AS DisplayOrder"},
    {TimeOffPlan,           Kind::Table,    "timeoffplan",   kNoWord,        "Time Off Plan",                      nullptr,     "`Name`",         "TimeOffPlanID,`Name`,`Name` AS Description,0 AS DisplayOrder"},
    {TimeOffEntry,          Kind::Table,    "timeoffentry",  kNoWord,        "Time Off Plan Entry",                nullptr,     nullptr,          nullptr},
    {Rule,                  Kind::Table,    "rule",          kNoWord,        "Rule",                               nullptr,     nullptr,          nullptr},
    {Medication,            Kind::Table,    "medication",    kNoWord,        "Medication",                         nullptr,     nullptr,          nullptr},
    {MissingPerson,         Kind::Table,    "missingperson", kNoWord,        "Missing Person",                     nullptr,     nullptr,          nullptr},
    {Session,               Kind::Table,    "session",       kNoWord,        "Session",                            nullptr,     "`DisplayOrder`", "SessionID, `Name`,`Name` AS Description,DisplayOrder"},
    {BunkSession,           Kind::Table,    "bunksession",   kNoWord,        "Session",                            nullptr,     nullptr,          nullptr},
    {LiveCheck,             Kind::EventRow, "livecheck",     kNoWord,        "Live Check",                         nullptr,     nullptr,          nullptr},
    {MedicationPrep,        Kind::EventRow, "medprep",       kNoWord,        "Medication Preparation",             nullptr,     nullptr,          nullptr},
    {MealPrep,              Kind::EventRow, "mealprep",      kNoWord,        "Meal Preparation",                   nullptr,     nullptr,          nullptr},
    {SignupDescription,     Kind::Table,    "signupdesc",    kNoWord,        "Signup Description",                 nullptr,     "`Name`",         "SignupDescID, `Name`,`Name` AS Description,0 AS DisplayOrder"},
    {SignupUnit,            Kind::Table,    "signupunit",    kNoWord,        "Signup Unit",                        nullptr,     nullptr,          nullptr},
    {SlackMessage,          Kind::Table,    "slackmsg",      kNoWord,        "Slack Message",                      nullptr,     nullptr,          nullptr},
    {StartNote,             Kind::Note,     nullptr,         kNoWord,        nullptr,                              nullptr,     nullptr,          nullptr},
    {LoginNote,             Kind::Note,     nullptr,         kNoWord,        nullptr,                              nullptr,     nullptr,          nullptr},
    {FreeActivityLocations, Kind::List,     nullptr,         kNoWord,        nullptr,                              "ActLocID",  nullptr,          nullptr},
    {AllBunks,              Kind::Alias,    "bunk",          CampWord::Bunk, "",                                   "BunkID",    "`DisplayOrder`", "BunkID,`Name`,`Description`,DisplayOrder"},
    {ActivityLocationView,  Kind::Alias,    "actactloc",     kNoWord,        "Activity/Location",                  "ActLocID",  "`Name`",         "ActLocID,`Name`,`Name` AS Description,0 AS DisplayOrder"},
    {FindableActivities,    Kind::List,     nullptr,         kNoWord,        nullptr,                              "ActID",     nullptr,          nullptr},
    {EventTypeSet,          Kind::Table,    "etypeset",      kNoWord,        "Event Type Set",                     nullptr,     nullptr,          nullptr},
};
// clang-format on

constexpr bool InCodeOrder() {
    // Starts at 1 because each row is compared with the one before it. Equal codes fail as well as
    // falling ones: 10007 then 10011 passes, while a second row for 10005 next to the first would
    // not.
    for (std::size_t i = 1; i < std::size(kCatalogue); ++i)
        if (kCatalogue[i - 1].code >= kCatalogue[i].code) return false;
    return true;
}
// A misplaced or repeated row stops the build here instead of making the binary search miss codes
// at run time. A code added to the enum without a row is not caught: the search then simply finds
// nothing for it.
static_assert(InCodeOrder(), "the catalogue is searched by code and must stay in code order, one row per code");

}  // namespace

// The span views the static array itself, so it stays valid for the whole run and costs no copy.
std::span<const Entry> Catalogue() {
    return kCatalogue;
}

// Binary search over the ordered rows. Code 0 has a row, so it gives an entry and not nullptr; a
// caller that needs a real record must look at the kind, and must expect a null table for roles,
// selection lists and notes.
const Entry* Find(qint64 code) {
    const auto* end = std::end(kCatalogue);
    const auto* it =
        std::lower_bound(std::begin(kCatalogue), end, code, [](const Entry& e, qint64 c) { return e.code < c; });
    // The search stops at the first row whose code is not below the one asked for, which need not
    // be equal: 10008 stops at 10011 and gives nullptr. A code above 11045 stops at the end, so
    // that test must come before the pointer is read.
    return it != end && it->code == code ? it : nullptr;
}

// Walks the rows in turn, as they are ordered by code and not by table. The kind is tested first,
// which keeps null table names out of the comparison and settles shared tables: "bunk" gives the
// row of 10005, never the alias 10108, and the view "actactloc" gives nullptr. Letter case counts,
// so "Bunk" is not found.
const Entry* FindTable(const QString& table) {
    for (const Entry& e : kCatalogue)
        if ((e.kind == Kind::Table || e.kind == Kind::EventRow) && table == QLatin1String(e.table)) return &e;
    return nullptr;
}

// Decides by kind, not by whether a table name is present: AllBunks names "bunk" yet gives false,
// since those rows belong to Bunk. Camper is false as well, its rows being reached through Person.
// Code 0 and unknown codes also give false.
bool IsRecordTable(qint64 code) {
    const Entry* e = Find(code);
    return e && (e->kind == Kind::Table || e->kind == Kind::EventRow);
}

}  // namespace RecordCode
