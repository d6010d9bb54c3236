// How a report button of the report chooser starts its report: the staff-confidentiality rule, picking the
// records, the report date, and the run itself between opening and closing the output (or into a result list).
//
// The pickers and the result list are windows: the desktop side installs them here (frmReports does so when it
// is made), so the steps themselves stay free of widgets.
#pragma once

#include "output/ReportParams.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace ReportLaunch {

// ---- Staff confidentiality ----

// True when the camp marks staff information confidential (StaffConfidential read as the number it begins with,
// read afresh) and the user lacks the staff privilege.
bool StaffConfidential();
// Warn-and-hide: when confidential, the caution box "Staff information is confidential and will not be
// included"; "ShowStaff" is then False, else True.
void WarnAndHide(ReportParams& params);
// Refuse: when confidential, the box with its message and icon, and False (the handler ends); True otherwise.
bool AllowStaff(const QString& message, qint64 icon);

// ---- Picking ----

// The list dialog in multiple mode for recordType; the picked IDs joined by "," in the order of its rows go under
// key. False (nothing stored, no message) when the user cancelled or picked nothing.
bool PickRecords(ReportParams& params, qint64 recordType, const QString& key);
// The person picker in multiple mode for kind (1 staff, 2 anyone, 3 campers); the IDs go under "StaffList".
bool PickPersons(ReportParams& params, qint64 kind);

// The pickers as the desktop installs them: the picked IDs in row order, none when cancelled.
using RecordPicker = std::function<std::optional<QList<qint64>>(qint64 recordType)>;
using PersonPicker = std::function<std::optional<QList<qint64>>(qint64 kind)>;
// Destination ResultList only: a new result list for the run; the routine gets it.
using ItemListOpener = std::function<frmErrors*(const QString& title, const Params& params)>;
void SetRecordPicker(RecordPicker picker);
void SetPersonPicker(PersonPicker picker);
void SetItemListOpener(ItemListOpener opener);

// ---- Running ----

// The report's routine by its name; an empty routine for a name that no report has.
ReportRoutine Routine(const QString& name);
// A new parameters object whose "Callback" is the named routine. Throws std::logic_error for a name that no
// report has: a button wired to a missing report is a fault of the program.
Params NewParams(const QString& routineName);

// Normal mode: opens the output (title, Portrait or Landscape, force keeps it whatever the toolbar prefers), runs
// the routine with no result list and closes the output. False when the output did not open (nothing ran).
bool Launch(const QString& title, qint64 orientation, bool force, const Params& params);
// A report of the issue tab: with itemList on, its findings go into a new result list, Data::Session.PrintTo held at
// the result list for the run and put back after it however it ends; otherwise as Launch.
bool LaunchIssues(bool itemList, const QString& title, qint64 orientation, bool force, const Params& params);

// What each launch asked for, for tests of the buttons: called before the output opens.
struct LaunchRecord {
    QString title;
    qint64 orientation = 0;
    bool force = false;
    QString routine;
    bool itemList = false;
    Params params;
};
void SetLaunchRecorder(std::function<void(const LaunchRecord&)> recorder);

// ---- Report dates ----

// The day the date fields start from: tomorrow once the clock reads 17:00, else today.
QDateTime ReportDate(const QDateTime& now);
// "Sunday" .. "Saturday" for a date text (today's for an empty text), the empty text for one that is no date.
QString ShowDay(const QString& text);

}  // namespace ReportLaunch
