/*
 * Starts reports by name: the name is looked up in a fixed table and bound to a parameters object,
 * which the pickers and staff checks can fill before the report is launched to an output or an
 * item list. The pickers, the item list window and the recorder are functions registered from
 * outside; a missing window is reported and the call returns false, while a missing recorder is
 * simply skipped. NewParams remembers each object's routine name so that a launch can pass it to
 * the recorder before the report runs.
 */
#include "reports/ReportLaunch.h"

#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "util/Openers.h"
#include "reports/Events_MedReports.h"
#include "reports/Events_Report.h"
#include "output/vlp.h"
#include "reports/Reporting.h"
#include "reports/Reporting_Campers.h"
#include "reports/Reporting_Medical.h"
#include "reports/Reporting_Labels.h"
#include "reports/Reporting_Signups.h"
#include "reports/Reporting_Summaries.h"
#include "reports/Reporting_Issues.h"
#include "util/Util4.h"
#include "util/Util5.h"

#include <QHash>
#include <QStringList>

#include <stdexcept>

namespace ReportLaunch {

namespace {

// These four stay empty until their setters run, and each is tested before it is called.
// Registering again replaces the earlier function.
RecordPicker recordPicker;
PersonPicker personPicker;
ItemListOpener itemListOpener;
std::function<void(const LaunchRecord&)> recorder;
// By parameters object, for the launch record. Never destroyed: a viewer still open at exit releases its
// parameters after the other statics of this file are gone.
QHash<const ReportParams*, QString>& routineNames = *new QHash<const ReportParams*, QString>;

using Plain = void (*)(Surface&, ReportParams&, frmErrors*);
// Pairs a name with a plain function pointer, so each routine in the table must have exactly this
// signature. Names should be unique, since the lookup stops at the first match.
struct Landed {
    const char* name;
    Plain routine;
};
// Every report a button can start, by the name the button gives.
const Landed kLanded[] = {
    {"ActiveStaffList", &Reporting::ActiveStaffList},
    {"StaffSkills", &Reporting::StaffSkills},
    {"MinimumSkillLevel", &Reporting::MinimumSkillLevel},
    {"NoTimeOff", &Reporting::NoTimeOff},
    {"NoDept", &Reporting::NoDept},
    {"NoEmail", &Reporting::NoEmail},
    {"NoSkills", &Reporting::NoSkills},
    {"NoBirthdate", &Reporting::NoBirthdate},
    {"NoGender", &Reporting::NoGender},
    {"NoSlackID", &Reporting::NoSlackID},
    {"CounselorBunking", &Reporting::CounselorBunking},
    {"StaffListByTimeOff", &Reporting::StaffListByTimeOff},
    {"DepartmentStaffList", &Reporting::DepartmentStaffList},
    {"TimeOffConflicts", &Reporting::TimeOffConflicts},
    {"BunkSchedules", &Reporting::BunkSchedules},
    {"StaffSchedules", &Reporting::StaffSchedules},
    {"CamperSchedules", &Reporting::CamperSchedules},
    {"CamperSchedByBunk", &Reporting::CamperSchedByBunk},
    {"CamperBunkSchedules", &Reporting::CamperBunkSchedules},
    {"ActivitySchedules", &Reporting::ActivitySchedules},
    {"DeptScheduleTime", &Reporting::DeptScheduleTime},
    {"DeptByStaff", &Reporting::DeptByStaff},
    {"SignupSheets", &Reporting::SignupSheets},
    {"AvailableFacilities", &Reporting::AvailableFacilities},
    {"NoBunkCounselor", &Reporting::NoBunkCounselor},
    {"BunkList", &Reporting::BunkList},
    {"MissingPeople", &Reporting::MissingPeople},
    {"UnusedActLoc", &Reporting::UnusedActLoc},
    {"UnusedAct", &Reporting::UnusedAct},
    {"EventsWithMeds", &Reporting::EventsWithMeds},
    {"MedListCounselors", &Reporting::MedListCounselors},
    {"MedsByBunk", &Reporting::MedsByBunk},
    {"MedsByTime", &Reporting::MedsByTime},
    {"MedListAll", &Reporting::MedListAll},
    {"PrepLabels", &Reporting::PrepLabels},
    {"PrepBunkList", &Reporting::PrepBunkList},
    {"LabelsCampers", &Reporting::LabelsCampers},
    {"Placards", &Reporting::Placards},
    {"CamperSociograms", &Reporting::CamperSociograms},
    {"CamperList", &Reporting::CamperList},
    {"BirthDays", &Reporting::BirthDays},
    {"PermissionsByBunk", &Reporting::PermissionsByBunk},
    {"DuplicateCamperNames", &Reporting::DuplicateCamperNames},
    {"CampersDisappointed", &Reporting::CampersDisappointed},
    {"CamperSchedScores", &Reporting::CamperSchedScores},
    {"ActivityListParents", &Reporting::ActivityListParents},
    {"PrepSignupSheets", &Reporting::PrepSignupSheets},
    {"PrepEventList", &Reporting::PrepEventList},
    {"PrepEventListChoices", &Reporting::PrepEventListChoices},
    {"PrintRequests", &Reporting::PrintRequests},
    {"PrepActivityList", &Reporting::PrepActivityList},
    {"BunkActSum", &Reporting::BunkActSum},
    {"UnitActSum", &Reporting::UnitActSum},
    {"BunkCounselorCoverage", &Reporting::BunkCounselorCoverage},
    {"TimeOffDayNight", &Reporting::TimeOffDayNight},
    {"TimeOffPlans", &Reporting::TimeOffPlans},
    {"StaffDeptMix", &Reporting::StaffDeptMix},
    {"EventList", &Reporting::EventList},
    {"DepartmentActivityList", &Reporting::DepartmentActivityList},
    {"SpecialMealsByTime", &Reporting::SpecialMealsByTime},
    {"DepartmentActivitySummary", &Reporting::DepartmentActivitySummary},
    {"CustomRules", &Reporting::CustomRules},
    {"CamperIssues", &Reporting::CamperIssues},
    {"BunkIssues", &Reporting::BunkIssues},
    {"StaffIssues", &Reporting::StaffIssues},
    {"EventStaffIssues", &Reporting::EventStaffIssues},
    {"OverloadedLocations", &Reporting::OverloadedLocations},
    {"BunkGender", &Reporting::BunkGender},
    {"ReportMedsByPerson", &Events::ReportMedsByPerson},
    {"ReportMedsByTime", &Events::ReportMedsByTime},
    {"ReportEvent", &Events::ReportEvent},
};

// IDs 3, 7 and 12 become "3,7,12", the comma form that ReportKit::IDList splits again; an empty
// list becomes an empty text.
QString JoinIDs(const QList<qint64>& ids) {
    QStringList parts;
    for (qint64 id : ids) parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

// The record holds the shared parameters themselves, so a recorder that keeps it also keeps them
// alive and sees later changes to them. Parameters that did not come from NewParams have no entry
// in routineNames and are recorded with an empty routine name.
void Record(const QString& title, qint64 orientation, bool force, bool itemList, const Params& params) {
    if (recorder) recorder({title, orientation, force, routineNames.value(params.get()), itemList, params});
}

}  // namespace

// True only when the database setting is nonzero and the session lacks the staff privilege. Both
// are read on each call, so a change of either counts from the next report on.
bool StaffConfidential() {
    return Util5::Val(Data::GetDatabaseParam(QStringLiteral("StaffConfidential"), QString())) != 0 &&
           !Data::Session.PrivStaff;
}

// Does not stop the report, unlike AllowStaff: the routine still runs and has to honour ShowStaff
// itself.
void WarnAndHide(ReportParams& params) {
    const bool hidden = StaffConfidential();
    if (hidden)
        Util5::MessageBox(Util5::Icon::Caution,
                          QStringLiteral("Staff information is confidential and will not be included"));
    // Written in both cases, so parameters used a second time do not keep an outdated value.
    params.SetValue(QStringLiteral("ShowStaff"), !hidden);
}

// For reports that make no sense without staff: the message is shown only on refusal, and the
// caller must not launch when this returns false.
bool AllowStaff(const QString& message, qint64 icon) {
    if (!StaffConfidential()) return true;
    Util5::MessageBox(icon, message);
    return false;
}

// Choosing nothing counts the same as cancelling. On false the parameters are untouched, so the
// caller can just drop the launch.
bool PickRecords(ReportParams& params, qint64 recordType, const QString& key) {
    if (!recordPicker) {
        Openers::Missing(QStringLiteral("frmSelect"));
        return false;
    }
    const std::optional<QList<qint64>> ids = recordPicker(recordType);
    if (!ids || ids->isEmpty()) return false;
    params.SetValue(key, JoinIDs(*ids));
    return true;
}

// Only a cancelled picker returns false here. An empty choice is accepted, unlike in PickRecords,
// and stores an empty StaffList.
bool PickPersons(ReportParams& params, qint64 kind) {
    if (!personPicker) {
        Openers::Missing(QStringLiteral("frmStaffSelect"));
        return false;
    }
    const std::optional<QList<qint64>> ids = personPicker(kind);
    if (!ids) return false;
    params.SetValue(QStringLiteral("StaffList"), JoinIDs(*ids));
    return true;
}

void SetRecordPicker(RecordPicker picker) {
    recordPicker = std::move(picker);
}
void SetPersonPicker(PersonPicker picker) {
    personPicker = std::move(picker);
}
void SetItemListOpener(ItemListOpener opener) {
    itemListOpener = std::move(opener);
}

// The comparison is case-sensitive, and an unknown name gives an empty function that must be
// tested before it is called.
ReportRoutine Routine(const QString& name) {
    for (const Landed& l : kLanded)
        if (name == QLatin1String(l.name)) return l.routine;
    return {};
}

// The returned pointer shares the address of the object from MakeParams but has a count of its
// own; its deleter holds the original pointer. The name is stored under that same address, which
// is how Record finds it from params.get().
Params NewParams(const QString& routineName) {
    ReportRoutine routine = Routine(routineName);
    // A button naming a report that does not exist is a fault of the program, never a report to print.
    if (!routine) throw std::logic_error("No report routine is named " + routineName.toStdString());
    Params params = MakeParams(std::move(routine));
    routineNames.insert(params.get(), routineName);
    // The name is only for the launch record; forget it with the object.
    return Params(params.get(), [keep = params](ReportParams* p) mutable {
        // The name goes before the object is released. Once the memory is free, a new parameters
        // object could get the same address, and a later removal would erase that one's name.
        routineNames.remove(p);
        keep.reset();
    });
}

// Recording comes first, so a launch whose output cannot be opened is recorded too. False means
// just that the output did not open; true does not promise that anything was printed.
bool Launch(const QString& title, qint64 orientation, bool force, const Params& params) {
    Record(title, orientation, force, false, params);
    vlp::RunGuard guard;
    Surface g;
    if (!vlp::OpenOutput(g, title, orientation, force, params, true)) return false;
    // The null list tells the routine that there is no item list window for this run, so its
    // results belong on g.
    params->Callback(g, *params, nullptr);
    vlp::CloseOutput();
    vlp::TellIfNothingPrinted();
    return true;
}

// Without itemList this is an ordinary launch, which does its own recording; recording here before
// that branch would enter the launch twice.
bool LaunchIssues(bool itemList, const QString& title, qint64 orientation, bool force, const Params& params) {
    if (!itemList) return Launch(title, orientation, force, params);
    Record(title, orientation, force, true, params);
    if (!itemListOpener) {
        Openers::Missing(QStringLiteral("frmErrors"));
        return false;
    }
    // The guard puts the toolbar's destination back even when the routine fails.
    vlp::RunGuard guard(vlp::Destination::ResultList);
    // The list takes the place of an opened output: OpenOutput is not called, and g reaches the
    // routine just as constructed.
    frmErrors* list = itemListOpener(title, params);
    Surface g;
    params->Callback(g, *params, list);
    vlp::CloseOutput();
    return true;
}

void SetLaunchRecorder(std::function<void(const LaunchRecord&)> r) {
    recorder = std::move(r);
}

// From 17:00 on, the report is meant for the next day: 16:59 keeps today, 17:00 gives tomorrow at
// the same time of day.
QDateTime ReportDate(const QDateTime& now) {
    return now.time().hour() >= 17 ? now.addDays(1) : now;
}

// Text that does not validate as a date gives an empty string, so the caller shows no day.
QString ShowDay(const QString& text) {
    if (!Util5::ValidateDate(text, QString(), true)) return QString();
    const int qtDay = Util5::GetDate(text).date().dayOfWeek();  // Monday 1 .. Sunday 7
    // Turns Qt's Monday-first number into one that starts the week on Sunday: Sunday 7 becomes 1,
    // Monday 1 becomes 2, Saturday 6 becomes 7.
    return Util4::GetDayName(qtDay % 7 + 1, 2);
}

}  // namespace ReportLaunch
