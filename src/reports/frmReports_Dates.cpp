// The report chooser's date fields: the calendar buttons and leaving a field.
#include "reports/frmReports.h"

#include "data/Data_Calendar.h"
#include "reports/ReportLaunch.h"
#include "util/Util4.h"
#include "util/Util5.h"
#include "util/WindowDoors.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {
// Fills the date fields from a calendar picker and reacts when a typed date is left, keeping the
// weekday labels and the event's camp day in step. The calendar buttons share PickDate, which
// guards against the window going away while the picker is open.
constexpr qint64 kFullDayName = 2;
}

QDateTime frmReports::PickDate(QLineEdit* field, QLabel* dayLabel) {
    QPointer<frmReports> self(this);
    const QDateTime picked = WindowDoors::PickDate(Util5::GetDate(field->text()), true, this);
    // The window may have gone while the picker was up (a logout closes it).
    if (!self) return {};
    field->setText(Util5::ShortDate(picked));
    // Qt numbers Monday 1 to Sunday 7, while the name lookup is given Sunday as 1. So Sunday gives
    // 7 % 7 + 1 = 1, Monday 2 and Saturday 7.
    if (dayLabel) dayLabel->setText(Util4::GetDayName(picked.date().dayOfWeek() % 7 + 1, kFullDayName));
    return picked;
}

void frmReports::cmdGetEventDate_Action() {
    QPointer<frmReports> self(this);
    const QDateTime picked = PickDate(txtEventDate, nullptr);
    // The window is tested first because the assignment writes to a member, which must not happen
    // once the window is destroyed.
    if (self && picked.isValid()) eventDayOfCamp_ = Data::CampDay(0, 0, picked);
}

void frmReports::cmdGetActListDate_Action() {
    PickDate(txtActListDate, txtActListDay);
}

void frmReports::cmdGetMedDate_Action() {
    PickDate(txtMedDate, txtMedDay);
}

void frmReports::cmdGetDepartureDate_Action() {
    PickDate(txtDepartureDate, nullptr);
}

void frmReports::txtEventDate_LostFocus() {
    const QString text = txtEventDate->text();
    QPointer<frmReports> self(this);
    const bool valid = Util5::ValidateDate(text, QStringLiteral("Event Date"), false);
    if (!self) return;
    // The check on self above comes before this write, in case the window goes away during
    // validation.
    eventDayOfCamp_ = valid ? Data::CampDay(0, 0, Util5::GetDate(text)) : -1;
}

void frmReports::txtActListDate_LostFocus() {
    txtActListDay->setText(ShowDay(txtActListDate->text()));
}

void frmReports::txtMedDate_LostFocus() {
    txtMedDay->setText(ShowDay(txtMedDate->text()));
}
