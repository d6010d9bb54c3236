/*
 * Builds the sessions window and supplies the session-specific steps of a RecordEditorFrame:
 * enabling, clearing, loading, checking and comparing one record's fields. The two days live
 * twice, as camp day numbers in DayBegin and DayEnd and as the date text on the form, while weeks
 * and display order live only in their text fields. A loaded row, the picker and a typed date each
 * bring number, text and weekday label into step. CompareRecord reads the numbers, so CheckRecord
 * has to run before it for a date still being typed to count. After a save or a delete the
 * season's last day is worked out anew.
 */
#include "calendar/frmSession.h"

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Records.h"
#include "data/RecordCodes.h"
#include "calendar/SessionChanges.h"
#include "calendar/Calendar_gui.h"
#include "calendar/SessionStore.h"
#include "controls/Images.h"
#include "platform/BevelButton.h"
#include "platform/ListBox.h"
#include "util/Util4.h"
#include "util/Util5.h"
#include "util/WindowDoors.h"
#include "platform/FocusCheck.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

void Centred(QLineEdit* field) {
    field->setAlignment(Qt::AlignCenter);
}

// A day is typed as a date or chosen on the picker.
void DateField(QLineEdit* field) {
    field->setAlignment(Qt::AlignCenter);
}

void CentredLabel(QLabel* label) {
    label->setAlignment(Qt::AlignCenter);
}

void CalendarButton(BevelButton* button) {
    button->SetPicture(Images::calendardate());
}

// 1 Sunday to 7 Saturday.
qint64 Weekday(const QDateTime& date) {
    // Qt counts Monday as 1 and Sunday as 7, so the remainder moves Sunday to the front: Sunday 7
    // % 7 + 1 = 1, Monday 1 + 1 = 2, Saturday 6 + 1 = 7.
    return date.date().dayOfWeek() % 7 + 1;
}

}  // namespace

void frmSession::InstallOpener() {
    WindowDoors::SetSessionsOpener([](QObject* owner, std::function<void()> onChange) {
        frmSession* w = ShowWindow();
        // Without an owner SetChangeListener is not called at all, so this call neither sets nor
        // clears a listener.
        if (owner) w->SetChangeListener(owner, std::move(onChange));
    });
}

frmSession* frmSession::ShowWindow() {
    frmSession* w = Instance();
    w->Present();
    return w;
}

frmSession::Probe frmSession::TestProbe() {
    // The values must follow the order of Probe's members, the end before the begin: all are
    // qint64 references, so a swap would compile unnoticed. They refer into the window and are
    // valid only while it lives.
    return Probe{SessionID, DayEnd, DayBegin};
}

// Base classes are built before members, so SessionID does not hold its initial 0 yet when it is
// passed to RecordEditorFrame; its value counts only from the constructor body on. The in-use
// message takes the bunk word as it stands at this moment, so a later change of that word does not
// reach a window already built.
frmSession::frmSession(QWidget* parent)
    : Form(parent, {.name = "frmSession",
                    .title = "Sessions",
                    .size = {478, 272},
                    .slot = 48,
                    .layoutVersion = 2,
                    .minimum = {425, 272},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                             Qt::WindowCloseButtonHint}),
      RecordEditorFrame(this,
                        WithTable({.code = RecordCode::Session,
                                   .nameColumn = "Name",
                                   .inUseMessage = "This Session cannot be deleted because there are " +
                                                   Data::Days.BunkWordPlural + " in it.",
                                   .kindWord = "Session"},
                                  Calendar::SessionStore::Table()),
                        SessionID) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    using W = frmSession;
    // Each rectangle is x, y, width and height at the opening size; the anchors say which edges a
    // control follows. The list alone holds on to all four and so takes up the room when the
    // window grows. The order of the entries is also the focus order.
    BuildControls({
        {&W::lblSelect, Kind::Label, "lblSelect", "Select Session:", {20, 7, 151, 17}, LT},
        {&W::lstSession, Kind::ListBox, "lstSession", "", {20, 25, 157, 88}, LTRB, ListStyle},
        {&W::RectUpdate, UpdateBox, "RectUpdate", "", {20, 126, 157, 51}, LB},
        {&W::UpdateInfo, Kind::Label, "UpdateInfo", "", {26, 136, 145, 34}, LB, UpdateInfoStyle},
        {&W::StaticText2, Kind::Label, "StaticText2", "Name:", {204, 25, 153, 17}, TR},
        {&W::txtName, Kind::Field, "txtName", "", {204, 42, 250, 22}, TR},
        {&W::Label2, Kind::Label, "Label2", "First Day:", {204, 68, 100, 17}, TR},
        {&W::txtBeginDate, Kind::Field, "txtBeginDate", "", {204, 88, 80, 22}, TR, DateField},
        {&W::cmdGetBeginDate, Kind::Bevel, "cmdGetBeginDate", "", {289, 88, 36, 36}, TR, CalendarButton},
        {&W::txtBeginDay, Kind::Label, "txtBeginDay", "", {204, 112, 80, 20}, TR, CentredLabel},
        {&W::Label3, Kind::Label, "Label3", "Last Day:", {337, 68, 100, 17}, TR},
        {&W::txtEndDate, Kind::Field, "txtEndDate", "", {337, 88, 80, 22}, TR, DateField},
        {&W::cmdGetEndDate, Kind::Bevel, "cmdGetEndDate", "", {422, 88, 36, 36}, TR, CalendarButton},
        {&W::txtEndDay, Kind::Label, "txtEndDay", "", {337, 112, 80, 20}, TR, CentredLabel},
        {&W::StaticText71, Kind::Label, "StaticText71", "Weeks:", {204, 146, 142, 20}, TR},
        {&W::txtWeekBegin, Kind::Field, "txtWeekBegin", "", {375, 146, 30, 22}, TR, Centred},
        {&W::Label1, Kind::Label, "Label1", "-", {407, 146, 20, 20}, TR, CentredLabel},
        {&W::txtWeekEnd, Kind::Field, "txtWeekEnd", "", {428, 146, 30, 22}, TR, Centred},
        {&W::lblLevel, Kind::Label, "lblLevel", "Display Order:", {204, 181, 141, 21}, TR},
        {&W::txtDisplayOrder, Kind::Field, "txtDisplayOrder", "", {413, 181, 44, 22}, TR, Centred},
        {&W::cmdOK, Kind::Button, "cmdOK", "OK", {77, 230, 80, 22}, LB},
        {&W::cmdApply, Kind::Button, "cmdApply", "Apply", {194, 230, 80, 22}, LB},
        {&W::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {311, 230, 80, 22}, LB},
        {&W::cmdAdd, Kind::Button, "cmdAdd", "Add", {20, 196, 65, 22}, LB},
        {&W::cmdDelete, Kind::Button, "cmdDelete", "Delete", {112, 196, 65, 22}, LB},
    });
    SetDefaultButton(cmdOK);
    SetEscapeHandler(&W::EscapeKey);

    // textChanged also fires when code sets the text, so LoadRecord and ClearRecordFields turn
    // Modified on through these handlers. A reset of Modified therefore has to come after the
    // fields are filled.
    connect(txtWeekBegin, &QLineEdit::textChanged, this, [this] { txtWeekBegin_TextChange(); });
    connect(txtWeekEnd, &QLineEdit::textChanged, this, [this] { txtWeekEnd_TextChange(); });
    connect(txtDisplayOrder, &QLineEdit::textChanged, this, [this] { txtDisplayOrder_TextChange(); });
    FocusCheck::Install(txtWeekBegin, [this] { txtWeekBegin_LostFocus(); });
    FocusCheck::Install(txtWeekEnd, [this] { txtWeekEnd_LostFocus(); });
    FocusCheck::Install(txtDisplayOrder, [this] { txtDisplayOrder_LostFocus(); });
    FocusCheck::Install(txtBeginDate, [this] { txtBeginDate_LostFocus(); });
    FocusCheck::Install(txtEndDate, [this] { txtEndDate_LostFocus(); });
    // textEdited fires for the user's typing only. Showing a stored day does not mark the record
    // as modified this way, and PickDay, which sets the text by code, has to set Modified itself.
    connect(txtBeginDate, &QLineEdit::textEdited, this, [this] { Modified = true; });
    connect(txtEndDate, &QLineEdit::textEdited, this, [this] { Modified = true; });
    connect(cmdGetBeginDate, &BevelButton::Action, this, &frmSession::cmdGetBeginDate_Pressed);
    connect(cmdGetEndDate, &BevelButton::Action, this, &frmSession::cmdGetEndDate_Pressed);

    // This has to follow BuildControls, since the control pointers are null until then. Event_Open
    // comes last, when the controls are there and the connections made; run from this body, any
    // virtual call it makes already reaches the overrides of this class, which it would not from a
    // base's constructor.
    AttachFrame({lstSession, txtName, UpdateInfo, cmdOK, cmdApply, cmdCancel, cmdAdd, cmdDelete});
    Event_Open();
}

// Escape is Cancel. Bound through a method of this class: a member pointer to the frame's handler, called on this
// window, is flagged by the undefined-behaviour sanitizer.
void frmSession::EscapeKey() {
    cmdCancel_Action();
}

// ---- The form ----

void frmSession::EnableRecordFields(bool enabled) {
    // The frame switches the controls it was given in AttachFrame; the ones below are this
    // window's own. The date fields and their picker buttons are not switched here: their handlers
    // do nothing while no session is selected in the list.
    RecordEditorFrame::EnableRecordFields(enabled);
    txtWeekBegin->setEnabled(enabled);
    txtWeekEnd->setEnabled(enabled);
    txtDisplayOrder->setEnabled(enabled);
}

void frmSession::ClearRecordFields() {
    RecordEditorFrame::ClearRecordFields();
    // The numbers are reset along with the texts. If only the fields were emptied, the days of the
    // session shown before would still be in DayBegin and DayEnd for the next comparison.
    DayBegin = DayEnd = -1;
    ShowCampDay(DayBegin, txtBeginDate, txtBeginDay);
    ShowCampDay(DayEnd, txtEndDate, txtEndDay);
    txtWeekBegin->clear();
    txtWeekEnd->clear();
    txtDisplayOrder->clear();
}

void frmSession::LoadRecord(const Data::StoredRow& row) {
    RecordEditorFrame::LoadRecord(row);
    txtWeekBegin->setText(QString::number(row.IntegerValue(QStringLiteral("WeekBegin"))));
    txtWeekEnd->setText(QString::number(row.IntegerValue(QStringLiteral("WeekEnd"))));
    DayBegin = row.IntegerValue(QStringLiteral("DayBegin"));
    DayEnd = row.IntegerValue(QStringLiteral("DayEnd"));
    txtDisplayOrder->setText(QString::number(row.IntegerValue(QStringLiteral("DisplayOrder"))));
    ShowCampDay(DayBegin, txtBeginDate, txtBeginDay);
    ShowCampDay(DayEnd, txtEndDate, txtEndDay);
}

void frmSession::ShowCampDay(qint64 day, QLineEdit* field, QLabel* dayLabel) {
    // Camp days count from 0, so 0 is a real day, the first of week 1, and only -1 stands for
    // none.
    if (day == -1) {
        field->clear();
        dayLabel->clear();
        return;
    }
    const QDateTime date = Data::CampDate(0, day);
    field->setText(Util5::ShortDate(date));
    // Form 2 of GetDayName is the full weekday name; form 1 is the short one, such as "Tue".
    dayLabel->setText(Util4::GetDayName(Weekday(date), 2));
}

QString frmSession::ShowDay(const QString& text) {
    // The text is checked before it is converted because GetDate answers with today for a text
    // that is no date, which would give a believable but wrong weekday.
    if (!Util5::ValidateDate(text, QString(), true)) return QString();
    return Util4::GetDayName(Weekday(Util5::GetDate(text)), 2);
}

void frmSession::txtWeekBegin_TextChange() {
    Modified = true;
}

void frmSession::txtWeekEnd_TextChange() {
    Modified = true;
}

void frmSession::txtDisplayOrder_TextChange() {
    Modified = true;
}

void frmSession::CheckWhole(QLineEdit* field, const QString& label, qint64 low, qint64 high) {
    // A closed window, or a field that has the focus back already, has nothing left to check.
    if (!isVisible() || field->hasFocus()) return;
    // A refused value stays in the field for the user to correct; only the focus is moved back.
    if (!Data::ValidateInteger(field->text(), label, low, high)) field->setFocus(Qt::OtherFocusReason);
}

void frmSession::txtWeekBegin_LostFocus() {
    // This bounds each week number on its own. The two together, and the season's own length in
    // Data::Days.MaxWeek, are judged in CheckRecord, so with a season of 8 weeks a 12 passes here
    // and is left to that check.
    CheckWhole(txtWeekBegin, QStringLiteral("Number of weeks"), 1, 52);
}

void frmSession::txtWeekEnd_LostFocus() {
    CheckWhole(txtWeekEnd, QStringLiteral("Number of weeks"), 1, 52);
}

void frmSession::txtDisplayOrder_LostFocus() {
    CheckWhole(txtDisplayOrder, QStringLiteral("Display Order"), 0, 9999);
}

// ---- The days ----

void frmSession::PickDay(QLineEdit* field, QLabel* dayLabel, qint64& day) {
    // Without a selected session there is no record the day could belong to, so the picker does
    // not even open.
    if (lstSession->ListIndex() < 0) return;
    // An empty field starts the picker on today.
    bool selected = false;
    const QDateTime chosen = Calendar::PickDate(Util5::GetDate(field->text()), true, this, &selected);
    // Cancelled: the picker's starting date is no choice, so the day and the form stay as they were.
    if (!selected) return;
    field->setText(Util5::ShortDate(chosen));
    dayLabel->setText(Util4::GetDayName(Weekday(chosen), 2));
    // CampDay turns the date into the number that CampDate(0, day) turns back in ShowCampDay. The
    // parameter is a reference to DayBegin or DayEnd, so this line changes the window's state
    // directly.
    day = Data::CampDay(0, 0, chosen);
    Modified = true;
}

void frmSession::cmdGetBeginDate_Pressed() {
    // Field, label and number have to belong to the same day; a mix-up with the other day's would
    // compile and show one day while storing the other.
    PickDay(txtBeginDate, txtBeginDay, DayBegin);
}

void frmSession::cmdGetEndDate_Pressed() {
    PickDay(txtEndDate, txtEndDay, DayEnd);
}

// A typed date is the day, as a picked one is: otherwise the row keeps -1 and no bunk of the session is ever
// in camp. An empty field is no day; a text that is no date is refused with its message and changes nothing.
bool frmSession::TakeTypedDay(QLineEdit* field, QLabel* dayLabel, const QString& label, qint64& day) {
    // Blanks around the date are ignored, and a field holding only blanks counts as empty and so
    // as no day.
    const QString text = field->text().trimmed();
    if (text.isEmpty()) {
        day = -1;
        dayLabel->clear();
        return true;
    }
    // The refusal comes before any change, so the number and the weekday label keep the last
    // accepted day while the field still shows the refused text.
    if (!Util5::ValidateDate(text, label, false)) return false;
    const QDateTime date = Util5::GetDate(text);
    // Modified is not touched here: the typing has set it already, and merely passing through an
    // unchanged field must not mark the record as changed.
    day = Data::CampDay(0, 0, date);
    dayLabel->setText(Util4::GetDayName(Weekday(date), 2));
    return true;
}

void frmSession::txtBeginDate_LostFocus() {
    // Closing the window with a bad date in the field raises no message, and neither does leaving
    // the field when no session is selected. The focus test keeps a check from running on a field
    // the user is already back in.
    if (!isVisible() || txtBeginDate->hasFocus() || lstSession->ListIndex() < 0) return;
    if (!TakeTypedDay(txtBeginDate, txtBeginDay, QStringLiteral("First Day"), DayBegin))
        txtBeginDate->setFocus(Qt::OtherFocusReason);
}

void frmSession::txtEndDate_LostFocus() {
    if (!isVisible() || txtEndDate->hasFocus() || lstSession->ListIndex() < 0) return;
    if (!TakeTypedDay(txtEndDate, txtEndDay, QStringLiteral("Last Day"), DayEnd))
        txtEndDate->setFocus(Qt::OtherFocusReason);
}

// ---- Saving and deleting ----

bool frmSession::CheckRecord() {
    // A date typed just before OK or Apply, with the focus still in its field, counts too.
    if (!TakeTypedDay(txtBeginDate, txtBeginDay, QStringLiteral("First Day"), DayBegin)) return false;
    // When this date is refused, the first day has already been taken. That does no harm to a
    // second attempt, which simply reads the same text again.
    if (!TakeTypedDay(txtEndDate, txtEndDay, QStringLiteral("Last Day"), DayEnd)) return false;
    // The weeks are passed as typed, not as numbers, so WeeksValid also has to judge texts that
    // are no numbers.
    if (SessionChanges::WeeksValid(txtWeekBegin->text(), txtWeekEnd->text(), Data::Days.MaxWeek)) return true;
    Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Invalid Weeks"), QString(), Util5::ButtonSet::OK);
    return false;
}

void frmSession::CompareRecord(const Data::StoredRow& stored, QList<Field>& fields) {
    SessionChanges::Stored s;
    s.name = stored.StringValue(QStringLiteral("Name"));
    s.dayBegin = stored.IntegerValue(QStringLiteral("DayBegin"));
    s.dayEnd = stored.IntegerValue(QStringLiteral("DayEnd"));
    s.weekBegin = stored.IntegerValue(QStringLiteral("WeekBegin"));
    s.weekEnd = stored.IntegerValue(QStringLiteral("WeekEnd"));
    s.order = stored.IntegerValue(QStringLiteral("DisplayOrder"));
    // Each day goes over twice, as the camp day number and as the text on the form. The numbers
    // are current only because CheckRecord has taken the typed dates into them.
    SessionChanges::Form f;
    f.name = txtName->text();
    f.dayBegin = DayBegin;
    f.dayEnd = DayEnd;
    f.beginDate = txtBeginDate->text();
    f.endDate = txtEndDate->text();
    f.weekBegin = txtWeekBegin->text();
    f.weekEnd = txtWeekEnd->text();
    f.order = txtDisplayOrder->text();
    // The name is compared here too, without regard to letter case, so the name's entry is replaced.
    fields.clear();
    // The loop runs over a data member of a temporary, and binding to that member keeps the whole
    // result alive until the loop ends. A function call returning a reference in its place would
    // not do so in every language version. The six values below fill a Field by position, so their
    // order matters.
    for (const SessionChanges::Column& c : SessionChanges::Compare(s, f).columns)
        fields.append({c.column, c.label, c.value, c.logged, c.changed, c.relist});
}

void frmSession::SaveEnded(bool relisted) {
    Q_UNUSED(relisted);
    // The season ends on the greatest last day of all sessions, whatever became of this save.
    Data::UpdateMaxDay();
}

// The last day is worked out before the message, so it does not wait for the user's answer. If
// sessions end on days 20 and 48 and the second is deleted, the greatest last day drops from 48 to
// 20.
void frmSession::DeleteEnded(bool removed) {
    // A deleted session's last day no longer holds the season open.
    Data::UpdateMaxDay();
    if (!removed)
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Cannot delete this record because it no longer exists"),
                          QString(), Util5::ButtonSet::OK);
}
