// The report chooser's Departments tab: its handlers.
#include "reports/frmReports.h"

#include "data/Data_Calendar.h"
#include "data/RecordCodes.h"
#include "controls/SwitchButton.h"
#include "output/vlp.h"
#include "platform/PopupTags.h"
#include "reports/ReportLaunch.h"
#include "util/Util5.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>

#include <optional>

namespace {

// The typed report date: the form the window writes first, then the locale's short and long forms, so a date the
// window wrote always reads back as the same day. No date for an empty text.
std::optional<QDate> ReportDay(const QString& text) {
    // A text of blanks counts as empty too, so the caller reports it as an invalid date and does
    // not fall back to today.
    if (text.trimmed().isEmpty()) return std::nullopt;
    // Tried first, so a text that fits both forms is read the way the window writes its dates.
    if (Util5::ValidateDate(text, QString(), true)) return Util5::GetDate(text).date();
    // Reached only when the first form fails. The text is trimmed because QLocale must match the
    // whole string, and a stray blank at either end would make the date invalid.
    const QDate longForm = QLocale().toDate(text.trimmed(), QLocale::LongFormat);
    if (longForm.isValid()) return longForm;
    return std::nullopt;
}

// The department reports that pick departments and read the active day range.
void LaunchDepartments(Params params, const QString& title, qint64 orientation) {
    // The picker adds DeptList to the caller's dictionary. On a cancel the helper returns without
    // launching, and its callers have nothing left to undo.
    if (!ReportLaunch::PickRecords(*params, RecordCode::Department, QStringLiteral("DeptList"))) return;
    params->SetValue(QStringLiteral("DayBegin"), Data::Days.DayBegin);
    params->SetValue(QStringLiteral("DayEnd"), Data::Days.DayEnd);
    ReportLaunch::Launch(title, orientation, false, params);
}

}  // namespace

// WarnAndHide gets the dictionary before the picker adds departments to it; the helper then adds
// the days and launches.
void frmReports::cmdDeptSchedulesTime_Action() {
    Params params = ReportLaunch::NewParams(QStringLiteral("DeptScheduleTime"));
    ReportLaunch::WarnAndHide(*params);
    LaunchDepartments(params, QStringLiteral("Department Schedules"), vlp::Orientation::Landscape);
}

// The permission is settled before the department picker opens. A refusal simply drops the new
// dictionary.
void frmReports::cmdDeptSchedulesStaff_Action() {
    Params params = ReportLaunch::NewParams(QStringLiteral("DeptByStaff"));
    if (!ReportLaunch::AllowStaff(QStringLiteral("Staff information is confidential, this report cannot run"),
                                  Util5::Icon::Caution))
        return;
    LaunchDepartments(params, QStringLiteral("Department Schedules"), vlp::Orientation::Landscape);
}

// Does its own picking because LaunchDepartments would add DayBegin and DayEnd, which this report
// is not given.
void frmReports::cmdDeptStaffList_Action() {
    Params params = ReportLaunch::NewParams(QStringLiteral("DepartmentStaffList"));
    if (!ReportLaunch::AllowStaff(QStringLiteral("Staff information is confidential"), Util5::Icon::Stop)) return;
    if (!ReportLaunch::PickRecords(*params, RecordCode::Department, QStringLiteral("DeptList"))) return;
    ReportLaunch::Launch(QStringLiteral("Department Staff List"), vlp::Orientation::Portrait, false, params);
}

void frmReports::cmdDeptActivitySummary_Action() {
    LaunchDepartments(ReportLaunch::NewParams(QStringLiteral("DepartmentActivitySummary")),
                      QStringLiteral("Department Activity Summary"), vlp::Orientation::Portrait);
}

// Lists the events of one day, so it stores a single DayOfCamp in place of the active range. The
// date is settled first: with a bad one the user gets the message before any warning or picker.
void frmReports::cmdDeptActivityList_Action() {
    Params params = ReportLaunch::NewParams(QStringLiteral("DepartmentActivityList"));
    const QString text = txtActListDate->text();
    const std::optional<QDate> day = ReportDay(text);
    if (!day) {
        // Shows the text exactly as typed, so the user can see what was not understood.
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Invalid date: ") + text);
        return;
    }
    ReportLaunch::WarnAndHide(*params);
    if (!ReportLaunch::PickRecords(*params, RecordCode::Department, QStringLiteral("DeptList"))) return;
    // CampDay takes a date with a time, so the parsed day is given midnight. The camp day comes
    // from the typed date and not from Data::Days, so changing the active range does not move this
    // report.
    params->SetValue(QStringLiteral("DayOfCamp"), Data::CampDay(0, 0, QDateTime(*day, QTime(0, 0))));
    // In Qt a tag that cannot be read as a number converts to 0, so a missing selection would
    // arrive as a value and not as an error.
    params->SetValue(QStringLiteral("EType"), PopupTags::SelectedTag(cbxEType).toLongLong());
    params->SetValue(QStringLiteral("IncludeCampers"), swIncludeCampersActivityList->Value());
    params->SetValue(QStringLiteral("Chains"), swChainsActivityList->Value());
    params->SetValue(QStringLiteral("PageBreaks"), swPageBreak->Value());
    ReportLaunch::Launch(QStringLiteral("Department Events"), vlp::Orientation::Portrait, false, params);
}
