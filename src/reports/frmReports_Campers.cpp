// The report chooser's Campers tab: its handlers.
#include "reports/frmReports.h"

#include "data/Data_Calendar.h"
#include "data/RecordCodes.h"
#include "controls/SwitchButton.h"
#include "output/vlp.h"
#include "reports/ReportLaunch.h"
#include "reports/ReportQueries.h"
#include "reports/Reporting_Campers.h"
#include "util/Util5.h"

#include <QLineEdit>

namespace {

// Launches the camper reports, with small helpers for the shapes that recur: pick bunks, pick
// persons, list campers, or run without a picker. Each helper takes or makes a dictionary, fills
// it and launches, and the picking ones return early on a cancel. Some reports get the day range
// as DayBegin and DayEnd for their routine to read, while others get a finished SQL statement with
// the range built in. Handlers with extra input, such as a departure date, add it to the
// dictionary themselves.
constexpr qint64 kCampersOnly = 3;
constexpr qint64 kAnyone = 2;

// Works on a dictionary that already exists, so callers can store the days after their pickers
// have returned. Both ends are set together, since a routine reading the range needs the pair.
void SetDayRange(ReportParams& params) {
    params.SetValue(QStringLiteral("DayBegin"), Data::Days.DayBegin);
    params.SetValue(QStringLiteral("DayEnd"), Data::Days.DayEnd);
}

// Picks the bunks ("BunkList"), stores the day range and runs the report.
void LaunchBunks(Params params, const QString& title, qint64 orientation, bool force) {
    if (!ReportLaunch::PickRecords(*params, RecordCode::Bunk, QStringLiteral("BunkList"))) return;
    SetDayRange(*params);
    ReportLaunch::Launch(title, orientation, force, params);
}

// Picks the campers ("StaffList") of kind, with the day range unless withoutDays.
void LaunchPersons(const QString& routine, qint64 kind, const QString& title, bool withDays) {
    Params params = ReportLaunch::NewParams(routine);
    if (!ReportLaunch::PickPersons(*params, kind)) return;
    if (withDays) SetDayRange(*params);
    ReportLaunch::Launch(title, vlp::Orientation::Landscape, false, params);
}

// The camper lists: the range is fixed into the statement and its text at the press.
void LaunchCamperList(bool incompleteOnly, const QString& title) {
    Params params = ReportLaunch::NewParams(QStringLiteral("CamperList"));
    // No DayBegin or DayEnd is stored beside the statement, so the dictionary offers no separate
    // range that could disagree with the SQL.
    params->SetValue(QStringLiteral("sql"),
                     Reporting::CamperListSql(Data::Days.DayBegin, Data::Days.DayEnd, incompleteOnly));
    // Carries the range in words, taken at the same press as the statement, so that the text and
    // the rows describe the same days.
    params->SetValue(QStringLiteral("DaysInfo"), Data::DaysInfo(0, 0));
    ReportLaunch::Launch(title, vlp::Orientation::Portrait, false, params);
}

void LaunchPlain(const QString& routine, const QString& title, bool withDays) {
    Params params = ReportLaunch::NewParams(routine);
    // Reports called with withDays false get nothing but their routine name, so the active day
    // range does not reach them through the dictionary.
    if (withDays) SetDayRange(*params);
    ReportLaunch::Launch(title, vlp::Orientation::Portrait, false, params);
}

}  // namespace

void frmReports::cmdCamperBunkSchedule_Action() {
    LaunchBunks(ReportLaunch::NewParams(QStringLiteral("CamperBunkSchedules")), QStringLiteral("Camper Schedules"),
                vlp::Orientation::Landscape, false);
}

// Builds the statement from the picked bunks and from calendar dates, which CampDate derives from
// the first and last camp day. Three handlers here use the title "Camper Schedules" but launch
// different routines, so tell them apart by the routine name.
void frmReports::cmdCamperSchedByBunk_Action() {
    Params params = ReportLaunch::NewParams(QStringLiteral("CamperSchedByBunk"));
    // The bunks go into the statement only; the dictionary keeps no list of them.
    ReportParams picked;
    if (!ReportLaunch::PickRecords(picked, RecordCode::Bunk, QStringLiteral("BunkList"))) return;
    // The picker leaves the bunks as one string in the temporary dictionary; SplitIDs turns it
    // into the separate IDs the query builder takes.
    params->SetValue(QStringLiteral("sql"),
                     ReportQueries::CamperSchedByBunk(ReportQueries::SplitIDs(picked.StringValue("BunkList")),
                                                      Data::CampDate(0, Data::Days.DayBegin).date(),
                                                      Data::CampDate(0, Data::Days.DayEnd).date()));
    SetDayRange(*params);
    ReportLaunch::Launch(QStringLiteral("Camper Schedules"), vlp::Orientation::Landscape, false, params);
}

// Asks twice, first for bunks and then for activities, and stores them under separate keys. A
// cancel in either picker drops the whole dictionary, so a half-filled one is never launched.
void frmReports::cmdPermissionsByBunk_Action() {
    Params params = ReportLaunch::NewParams(QStringLiteral("PermissionsByBunk"));
    if (!ReportLaunch::PickRecords(*params, RecordCode::Bunk, QStringLiteral("BunkList"))) return;
    SetDayRange(*params);
    if (!ReportLaunch::PickRecords(*params, RecordCode::Activity, QStringLiteral("ActList"))) return;
    ReportLaunch::Launch(QStringLiteral("Parents' Permissions"), vlp::Orientation::Portrait, false, params);
}

void frmReports::cmdLabels_Action() {
    LaunchBunks(ReportLaunch::NewParams(QStringLiteral("LabelsCampers")), QStringLiteral("Camper Labels"),
                vlp::Orientation::Portrait, true);
}

// Checks the date before the bunk picker opens, so a bad date does not cost the user a selection.
// The dictionary is then passed on to LaunchBunks, which adds the bunks and the days to the
// DepartDate already in it.
void frmReports::cmdActivityListParents_Action() {
    Params params = ReportLaunch::NewParams(QStringLiteral("ActivityListParents"));
    const QString text = txtDepartureDate->text();
    if (!Util5::ValidateDate(text, QStringLiteral("Departure Date"), false)) return;
    // Reached only with a text that passed ValidateDate, so GetDate parses the same string that
    // was just checked.
    params->SetValue(QStringLiteral("DepartDate"), Util5::GetDate(text));
    LaunchBunks(params, QStringLiteral("Camper Activity List"), vlp::Orientation::Portrait, true);
}

void frmReports::cmdSociogram_Action() {
    Params params = ReportLaunch::NewParams(QStringLiteral("CamperSociograms"));
    if (!ReportLaunch::PickRecords(*params, RecordCode::Bunk, QStringLiteral("BunkList"))) return;
    // Read after the picker returns, so a cancelled pick leaves the switch unread.
    params->SetValue(QStringLiteral("Counselors"), swIncludeCounselors->Value());
    SetDayRange(*params);
    ReportLaunch::Launch(QStringLiteral("Sociograms"), vlp::Orientation::Landscape, false, params);
}

void frmReports::cmdCamperSchedules_Action() {
    LaunchPersons(QStringLiteral("CamperSchedules"), kCampersOnly, QStringLiteral("Camper Schedules"), true);
}

void frmReports::cmdAlphaList_Action() {
    LaunchCamperList(false, QStringLiteral("Camper List"));
}

// Shares the CamperList routine with cmdAlphaList_Action. The flag changes the SQL that
// CamperListSql builds, and the title tells the user which list it is.
void frmReports::cmdIncompleteSignup_Action() {
    LaunchCamperList(true, QStringLiteral("Campers with Incomplete Signup"));
}

void frmReports::cmdSignupSheets_Action() {
    LaunchPersons(QStringLiteral("SignupSheets"), kCampersOnly, QStringLiteral("Signup Sheets"), true);
}

void frmReports::cmdDuplicateNames_Action() {
    LaunchPlain(QStringLiteral("DuplicateCamperNames"), QStringLiteral("Duplicate Camper Names"), false);
}

void frmReports::cmdBirthdays_Action() {
    LaunchPlain(QStringLiteral("BirthDays"), QStringLiteral("Birthdays in Camp"), true);
}

// Uses the other person kind and passes no days, unlike the schedules and signup sheets, which go
// through the same helper.
void frmReports::cmdPlacard_Action() {
    LaunchPersons(QStringLiteral("Placards"), kAnyone, QStringLiteral("Placards"), false);
}

// The active range goes into the statement itself and is not stored as DayBegin and DayEnd, as
// with the camper lists.
void frmReports::cmdDisappointed_Action() {
    Params params = ReportLaunch::NewParams(QStringLiteral("CampersDisappointed"));
    params->SetValue(QStringLiteral("sql"), Reporting::CampersDisappointedSql(Data::Days.DayBegin, Data::Days.DayEnd));
    ReportLaunch::Launch(QStringLiteral("Campers Didn't Get First Choice"), vlp::Orientation::Portrait, false, params);
}

void frmReports::cmdRequestsScores_Action() {
    LaunchPlain(QStringLiteral("CamperSchedScores"), QStringLiteral("Camper Requests Scores"), false);
}
