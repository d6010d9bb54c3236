// The report chooser's first tab (the bunks): its handlers.
#include "reports/frmReports.h"

#include "data/Data_Calendar.h"
#include "data/RecordCodes.h"
#include "controls/SwitchButton.h"
#include "output/vlp.h"
#include "reports/ReportLaunch.h"
#include "util/Util5.h"

namespace {

// Launches the bunk and unit reports, each handler filling one parameter dictionary and passing it
// on with a title and a page orientation. Reports that start from the active day range get their
// dictionary here, with DayBegin and DayEnd already set; the handle is const, but values can still
// be stored through it. Where records must be picked, the picker writes its list into the same
// dictionary, and a cancel leaves the handler without a launch. Titles are built from the camp's
// own words for bunk and unit.
Params DayRangeParams(const QString& routine) {
    const Params params = ReportLaunch::NewParams(routine);
    params->SetValue(QStringLiteral("DayBegin"), Data::Days.DayBegin);
    params->SetValue(QStringLiteral("DayEnd"), Data::Days.DayEnd);
    return params;
}

}  // namespace

void frmReports::cmdBunkSchedules_Action() {
    const Params params = ReportLaunch::NewParams(QStringLiteral("BunkSchedules"));
    ReportLaunch::WarnAndHide(*params);
    // The picked bunks are stored under BunkList. The days are read only after the picker returns,
    // so they are those active at that moment.
    if (!ReportLaunch::PickRecords(*params, RecordCode::Bunk, QStringLiteral("BunkList"))) return;
    params->SetValue(QStringLiteral("DayBegin"), Data::Days.DayBegin);
    params->SetValue(QStringLiteral("DayEnd"), Data::Days.DayEnd);
    // The title follows the camp's wording: with a BunkWord of "Cabin" it reads "Cabin Schedules".
    ReportLaunch::Launch(Data::Days.BunkWord + QStringLiteral(" Schedules"), vlp::Orientation::Landscape, false,
                         params);
}

// Checks the staff permission before anything else, so a refused user sees the message and no unit
// picker.
void frmReports::cmdCounselorBunking_Action() {
    if (!ReportLaunch::AllowStaff(
            QStringLiteral("Staff information is confidential. You are not authorized to run this report"),
            Util5::Icon::Stop))
        return;
    // No day range: the report does not depend on it, so its viewer offers no Days button.
    const Params params = ReportLaunch::NewParams(QStringLiteral("CounselorBunking"));
    if (!ReportLaunch::PickRecords(*params, RecordCode::Unit, QStringLiteral("UnitList"))) return;
    params->SetValue(QStringLiteral("TimeOffNotes"), swIncludeTimeOffNotes->Value());
    // With the notes switched on the page is landscape, otherwise portrait. The same switch sets
    // TimeOffNotes above, so page and content change together.
    ReportLaunch::Launch(QStringLiteral("Counselors & ") + Data::Days.BunkWordPlural,
                         swIncludeTimeOffNotes->Value() ? vlp::Orientation::Landscape : vlp::Orientation::Portrait,
                         false, params);
}

void frmReports::cmdBunkActSum_Action() {
    const Params params = DayRangeParams(QStringLiteral("BunkActSum"));
    // 0: all activities.
    params->SetValue(QStringLiteral("ActID"), qint64(0));
    ReportLaunch::Launch(Data::Days.BunkWord + QStringLiteral(" Activity Summary"), vlp::Orientation::Landscape, true,
                         params);
}

// Needs no picker: the routine name and the day range are all the input this report is given.
void frmReports::cmdUnitActSum_Action() {
    ReportLaunch::Launch(Data::Days.UnitWord + QStringLiteral(" Activity Summary"), vlp::Orientation::Portrait, false,
                         DayRangeParams(QStringLiteral("UnitActSum")));
}

void frmReports::cmdBunkList_Action() {
    // Here the range is stored before the picker opens, unlike in cmdBunkSchedules_Action, which
    // stores it afterwards.
    const Params params = DayRangeParams(QStringLiteral("BunkList"));
    if (!ReportLaunch::PickRecords(*params, RecordCode::Bunk, QStringLiteral("BunkList"))) return;
    // The same title as the bunk schedules.
    ReportLaunch::Launch(Data::Days.BunkWord + QStringLiteral(" Schedules"), vlp::Orientation::Portrait, false, params);
}

void frmReports::cmdBunkCounselorCoverage_Action() {
    ReportLaunch::Launch(Data::Days.BunkWord + QStringLiteral(" Counselor Coverage Summary"),
                         vlp::Orientation::Portrait, true, DayRangeParams(QStringLiteral("BunkCounselorCoverage")));
}
