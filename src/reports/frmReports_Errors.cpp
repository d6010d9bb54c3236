// The report chooser's Errors tab: its handlers. The switch above the buttons sends every check either to the
// toolbar's destination or into a new result list whose rows open the records they name.
#include "reports/frmReports.h"

#include "data/Data_Calendar.h"
#include "data/Data_Session.h"
#include "controls/SwitchButton.h"
#include "events/Events_gui.h"
#include "output/vlp.h"
#include "reports/CamperIssueSql.h"
#include "reports/ReportLaunch.h"
#include "reports/ReportQueries.h"
#include "util/Util5.h"

namespace {

// The days of the press; the viewer and the result list may run the check again over other days.
void StoreDays(ReportParams& params) {
    params.SetValue(QStringLiteral("DayBegin"), Data::Days.DayBegin);
    params.SetValue(QStringLiteral("DayEnd"), Data::Days.DayEnd);
}

}  // namespace

void frmReports::cmdEventStaffIssues_Action() {
    Params params = ReportLaunch::NewParams(QStringLiteral("EventStaffIssues"));
    if (!ReportLaunch::AllowStaff(QStringLiteral("Staff information is confidential, you cannot run this report"),
                                  Util5::Icon::Caution))
        return;
    // The range is written into the statement: no days to change later.
    params->SetValue(QStringLiteral("sql"), ReportQueries::EventStaffIssues(Data::Days.DayBegin, Data::Days.DayEnd));
    const bool itemList = swItemList->Value();
    ReportLaunch::LaunchIssues(
        itemList, itemList ? QStringLiteral("Events With Staff issues") : QStringLiteral("Events with Staff issues"),
        vlp::Orientation::Portrait, false, params);
}

void frmReports::cmdOverloadedLoc_Action() {
    Params params = ReportLaunch::NewParams(QStringLiteral("OverloadedLocations"));
    StoreDays(*params);
    params->SetValue(QStringLiteral("NoStaff"), false);
    ReportLaunch::LaunchIssues(swItemList->Value(), QStringLiteral("Overloaded Locations"), vlp::Orientation::Portrait,
                               false, params);
}

void frmReports::cmdOverloadedLocNoStaff_Action() {
    Params params = ReportLaunch::NewParams(QStringLiteral("OverloadedLocations"));
    StoreDays(*params);
    params->SetValue(QStringLiteral("NoStaff"), true);
    ReportLaunch::LaunchIssues(swItemList->Value(), QStringLiteral("Overloaded Locations"), vlp::Orientation::Portrait,
                               false, params);
}

void frmReports::cmdBunkQuality_Action() {
    Params params = ReportLaunch::NewParams(QStringLiteral("BunkIssues"));
    StoreDays(*params);
    ReportLaunch::LaunchIssues(swItemList->Value(), Data::Days.BunkWord + QStringLiteral(" Scheduling Issues"),
                               vlp::Orientation::Portrait, false, params);
}

void frmReports::cmdBunkGender_Action() {
    Params params = ReportLaunch::NewParams(QStringLiteral("BunkGender"));
    StoreDays(*params);
    ReportLaunch::LaunchIssues(swItemList->Value(), Data::Days.BunkWord + QStringLiteral(" Gender Issues"),
                               vlp::Orientation::Portrait, false, params);
}

void frmReports::cmdStaffQuality_Action() {
    Params params = ReportLaunch::NewParams(QStringLiteral("StaffIssues"));
    StoreDays(*params);
    ReportLaunch::LaunchIssues(swItemList->Value(), QStringLiteral("Staff Schedule Issues"), vlp::Orientation::Portrait,
                               false, params);
}

void frmReports::cmdCamperIssues_Action() {
    Params params = ReportLaunch::NewParams(QStringLiteral("CamperIssues"));
    // The range is fixed in the statements; no "DayBegin", so no days to change later.
    const QVariantMap sql =
        CamperIssueSql::Build(Data::Days.DayBegin, Data::Days.DayEnd, Data::CampDate(0, Data::Days.DayBegin).date(),
                              Data::CampDate(0, Data::Days.DayEnd).date(), Data::Session.CurUser);
    for (auto it = sql.cbegin(); it != sql.cend(); ++it) params->SetValue(it.key(), it.value());
    ReportLaunch::LaunchIssues(swItemList->Value(), QStringLiteral("Camper Schedule Issues"),
                               vlp::Orientation::Portrait, false, params);
}

void frmReports::cmdCustomRules_Action() {
    // No "RuleID": every enabled rule runs.
    Params params = ReportLaunch::NewParams(QStringLiteral("CustomRules"));
    StoreDays(*params);
    ReportLaunch::LaunchIssues(swItemList->Value(), QStringLiteral("Custom Rules"), vlp::Orientation::Portrait, false,
                               params);
}

void frmReports::cmdEditRules_Action() {
    Events::ShowCustomRules();
}
