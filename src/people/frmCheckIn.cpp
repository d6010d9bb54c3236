#include "people/frmCheckIn.h"

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Fit_gui.h"
#include "data/Data_Save.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "controls/Images.h"
#include "controls/RecordEditorFrame_gui.h"
#include "options/Globals_Login.h"
#include "people/CheckInStore.h"
#include "people/People.h"
#include "people/People_gui.h"
#include "platform/BevelButton.h"
#include "platform/ControlStyles.h"
#include "platform/Controls.h"
#include "platform/ListBox.h"
#include "util/SaveQuestion.h"
#include "util/Util5.h"
#include "util/Util5_gui.h"
#include "util/MainWindowDoor.h"
#include "users/StartScreens_gui.h"

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

frmCheckIn* frmCheckIn::ShowWindow() {
    frmCheckIn* w = Instance();
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void frmCheckIn::InstallOpener() {
    StartScreens::SetOpener(StartScreens::CheckIn, [] { ShowWindow(); });
}

frmCheckIn::frmCheckIn(QWidget* parent)
    : Form(parent, {.name = "frmCheckIn",
                    .title = "People out of camp or activities",
                    .size = {484, 430},
                    .slot = 54,
                    .layoutVersion = 2,
                    .minimum = {484, 430},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint}) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    using W = frmCheckIn;
    BuildControls({
        {&W::lstOut,
         Kind::ListBox,
         "lstOut",
         "Name\tDate/Time Out",
         {20, 20, 444, 178},
         LTRB,
         [](ListBox* l) {
             l->SetColumnWidths(QStringLiteral("*,*"));
             l->header()->setSectionsClickable(true);
             l->header()->setSectionResizeMode(QHeaderView::Interactive);
         }},
        {&W::lblName, Kind::Label, "lblName", "Name:", {18, 210, 76, 20}, LB},
        {&W::txtName, Kind::Field, "txtName", "", {145, 210, 317, 22}, LRB, [](QLineEdit* e) { e->setReadOnly(true); }},
        {&W::Label5, Kind::Label, "Label5", "Time Out / By:", {18, 235, 115, 20}, LB},
        {&W::txtOutDate,
         Kind::Field,
         "txtOutDate",
         "",
         {145, 235, 317, 22},
         LRB,
         [](QLineEdit* e) { e->setReadOnly(true); }},
        {&W::Label3,
         Kind::Label,
         "Label3",
         "Notes and Expected Return:",
         {20, 265, 100, 57},
         LT,
         ControlStyles::Wrapped},
        {&W::txtNotes, Kind::TextArea, "txtNotes", "", {145, 265, 317, 50}, LRB, People::OutOfCampNotesArea},
        {&W::chInCamp, Kind::Check, "chInCamp", "In camp but not at <bunk> or activities", {145, 320, 318, 20}, LRB},
        {&W::cmdCheckIn, Kind::Button, "cmdCheckIn", "Check In", {264, 354, 90, 22}, RB},
        {&W::cmdCheckOut, Kind::Button, "cmdCheckOut", "Check Out...", {374, 354, 90, 22}, RB},
        {&W::cmdUpdate, Kind::Button, "cmdUpdate", "Update", {264, 388, 90, 22}, RB},
        {&W::cmdClose, Kind::Button, "cmdClose", "Close", {374, 388, 90, 22}, RB},
        {&W::RectUpdate, RecordEditorFrame::UpdateBox, "RectUpdate", "", {20, 359, 157, 51}, LB},
        {&W::UpdateInfo, Kind::Label, "UpdateInfo", "", {26, 368, 145, 34}, LB, ControlStyles::UpdateInfoStyle},
        {&W::tbMain,
         Kind::Bevel,
         "tbMain",
         "Main Schedule",
         {198, 359, 40, 40},
         LB,
         [](BevelButton* b) { b->SetPicture(Images::schedule1()); }},
    });
    // Escape closes the window the way its Close button does.
    SetEscapeHandler(&W::cmdClose_Action);
    RectUpdate->lower();

    timRefresh = new QTimer(this);
    timRefresh->setObjectName(QStringLiteral("timRefresh"));
    timRefresh->setInterval(kRefreshMs);
    connect(timRefresh, &QTimer::timeout, this, &W::timRefresh_Action);

    lstOut->SetCompareRows(
        [this](int row1, int row2, int column, int& result) { return lstOut_CompareRows(row1, row2, column, result); });
    connect(lstOut->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        sortOrder_ =
            column == sortColumn_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        sortColumn_ = column;
        lstOut->Sort(column, sortOrder_);
    });
    connect(lstOut, &ListBox::Change, this, &W::lstOut_Change);
    connect(txtNotes, &QPlainTextEdit::textChanged, this, &W::txtNotes_TextChange);
    // Only the user's clicks: loading the form sets the box without marking the record.
    connect(chInCamp, &QCheckBox::clicked, this, &W::chInCamp_Action);
    connect(cmdUpdate, &QPushButton::clicked, this, &W::cmdUpdate_Action);
    connect(cmdCheckIn, &QPushButton::clicked, this, &W::cmdCheckIn_Action);
    connect(cmdCheckOut, &QPushButton::clicked, this, &W::cmdCheckOut_Action);
    connect(cmdClose, &QPushButton::clicked, this, &W::cmdClose_Action);
    connect(tbMain, &BevelButton::Action, this, &W::tbMain_Pressed);
    EnableForm(false);
    Event_Open();
}

frmCheckIn::~frmCheckIn() {
    EndEdits(this);
    Globals::RemoveLogoutListener(logoutKey_);
}

void frmCheckIn::Event_Open() {
    Util5::AdjustControls(this);
    // The window serves whoever is logged in; the next user starts from a fresh one.
    logoutKey_ = Globals::AddLogoutListener([this] { close(); });
    UpdateList();
    Modified = false;
    chInCamp->setText(QStringLiteral("In camp but not at ") + Data::Days.BunkWord + QStringLiteral(" or activities"));
    Data::Display.ShowOutOfCamp = true;
    timRefresh->start();
}

void frmCheckIn::Event_Close() {
    Globals::RemoveLogoutListener(logoutKey_);
    logoutKey_ = 0;
    timRefresh->stop();
}

bool frmCheckIn::event(QEvent* e) {
    const bool result = Form::event(e);
    activation_.Event(e, [this] { Event_Activate(); });
    return result;
}

void frmCheckIn::Event_Activate() {
    timRefresh->setInterval(kRefreshMs);
    UpdateList();
}

bool frmCheckIn::MayWrite() {
    if (Data::Session.CurUser != 0) return true;
    Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Nobody is logged in"),
                      QStringLiteral("Log in to change out-of-camp records."));
    return false;
}

void frmCheckIn::Working() {
    timRefresh->setInterval(kWorkingRefreshMs);
}

// ---- The list ----

void frmCheckIn::UpdateList() {
    lstOut->DeleteAllRows();
    // Who is away is the office's business: nothing is listed before a login.
    if (Data::Session.CurUser == 0) return;
    const std::optional<std::vector<People::AwayPerson>> away = People::CheckInStore::ListAway();
    if (!away) return;
    if (away->empty()) {
        lstOut->AddRow({QStringLiteral("No one is checked out at this time")});
        return;
    }
    for (const People::AwayPerson& a : *away) {
        const int row = lstOut->AddRow({a.displayName, Util5::ShortDateTime(a.outDate)}, a.id);
        lstOut->SetCellTag(row, 0, a.personID);
        lstOut->SetCellTag(row, 1, a.outDate);
    }
    // A refresh (the timer, the window coming to the front after a box) keeps the row of the record on the form.
    if (OID != 0) SelectRecord(OID);
}

bool frmCheckIn::lstOut_CompareRows(int row1, int row2, int column, int& result) {
    if (column != 1) return false;
    const QDateTime a = lstOut->CellTag(row1, 1).toDateTime();
    const QDateTime b = lstOut->CellTag(row2, 1).toDateTime();
    result = a < b ? -1 : (b < a ? 1 : 0);
    return true;
}

void frmCheckIn::lstOut_Change() {
    if (quiet_) return;
    const int row = lstOut->ListIndex();
    if (row < 0) return;
    Working();
    const qint64 id = lstOut->RowTag(row).toLongLong();
    if (id == 0) return;
    if (Modified) {
        // The row being edited, selected again: its edits stay.
        if (id == OID) return;
        // Typed notes are not dropped without a question: Save stores them first (a refused save keeps them and
        // the edited row), Cancel drops them.
        if (Util5::MessageBox(Util5::Icon::Question, QStringLiteral("Do you want to save this record?"), QString(),
                              Util5::ButtonSet::SaveCancel) == Util5::Button::First &&
            !SaveRecord(false)) {
            KeepSelected();
            return;
        }
        // The save refilled the list: the row clicked is found again by its record.
        if (!SelectRecord(id)) return;
        OID = id;
        PID = RecordPerson(id);
        Modified = false;
        UpdateForm();
        KeepSelected();
        return;
    }
    OID = id;
    PID = lstOut->CellTag(row, 0).toLongLong();
    UpdateForm();
}

void frmCheckIn::KeepSelected() {
    SelectRecord(OID);
    // The press that asked is still being handled, on rows the save may have replaced: once it is done, the row of
    // the record on the form is selected again.
    QTimer::singleShot(0, this, [this] { SelectRecord(OID); });
}

bool frmCheckIn::SelectRecord(qint64 id) {
    for (int row = 0; row < lstOut->RowCount(); ++row) {
        if (lstOut->RowTag(row).toLongLong() != id) continue;
        // Selected with the handler held back, so the list still knows which row is selected.
        quiet_ = true;
        lstOut->SetListIndex(row);
        quiet_ = false;
        return true;
    }
    return false;
}

qint64 frmCheckIn::RecordPerson(qint64 id) const {
    for (int row = 0; row < lstOut->RowCount(); ++row)
        if (lstOut->RowTag(row).toLongLong() == id) return lstOut->CellTag(row, 0).toLongLong();
    return 0;
}

// ---- The form ----

void frmCheckIn::EnableForm(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtNotes, chInCamp, cmdCheckIn, cmdUpdate})
        w->setEnabled(enabled);
}

void frmCheckIn::UpdateForm() {
    const std::optional<People::OutOfCampRecord> loaded =
        Data::Session.CurUser == 0 || OID == 0 ? std::nullopt : People::CheckInStore::Load(OID);
    if (!loaded) {
        EnableForm(false);
        Modified = false;
        return;
    }
    const People::OutOfCampRecord& r = *loaded;
    loading_ = true;
    EnableForm(true);
    // The person never changes after check-out; the row says who it is.
    PID = r.personID;
    txtName->setText(People::GetPersonName(PID, true, false) + QLatin1Char(' ') +
                     People::GetPersonTypeName(People::GetPersonType(PID)));
    txtOutDate->setText(Util5::ShortDateTime(r.outDate) + QStringLiteral("  ") + DispUtil::GetUserFullname(r.outBy));
    txtNotes->setPlainText(r.notes);
    chInCamp->setChecked(r.inCamp);
    UpdateInfo->setText(DispUtil::FormatWhoWhen(r.updateBy, r.updateDate));
    // A second check-in would rewrite who checked the person in, and when.
    cmdCheckIn->setEnabled(r.inBy == 0);
    Seq = r.seq;
    loading_ = false;
    Modified = false;
}

void frmCheckIn::txtNotes_TextChange() {
    if (loading_) return;
    Modified = true;
    Working();
}

void frmCheckIn::chInCamp_Action() {
    Modified = true;
    Working();
}

bool frmCheckIn::SaveRecord(bool checkIn) {
    if (!MayWrite()) return false;
    if (OID == 0) return false;
    People::OutOfCampRecord edit;
    edit.id = OID;
    edit.personID = PID;
    edit.notes = txtNotes->toPlainText();
    edit.inCamp = chInCamp->isChecked();
    if (!People::CheckInStore::CheckNotes(edit.notes)) return false;
    People::OutOfCampRecord loaded = edit;
    loaded.seq = Seq;
    bool alreadyIn = false;
    const Data::SaveResult saved = People::CheckInStore::Save(edit, loaded, checkIn, alreadyIn);
    if (alreadyIn) {
        Util5::MessageBox(Util5::Icon::Stop,
                          People::GetPersonName(PID, false, false) + QStringLiteral(" is already checked in"));
        cmdCheckIn->setEnabled(false);
        return false;
    }
    // Gone, saved by another user, refused or failed: nothing is reloaded, so the user's edits stay on the form.
    if (!Data::ReportSave(saved, Seq)) return false;
    UpdateInfo->setText(DispUtil::FormatWhoWhen(Data::Session.CurUser, saved.updateDate));
    Modified = false;
    UpdateList();
    UpdateForm();
    timRefresh->setInterval(kRefreshMs);
    return true;
}

// ---- Buttons and timer ----

void frmCheckIn::cmdUpdate_Action() {
    SaveRecord(false);
}

void frmCheckIn::cmdCheckIn_Action() {
    SaveRecord(true);
}

void frmCheckIn::cmdCheckOut_Action() {
    People::OpenCheckOut();
}

void frmCheckIn::cmdClose_Action() {
    if (Modified) {
        if (Util5::MessageBox(Util5::Icon::Question, QStringLiteral("Do you want to save this record?"), QString(),
                              Util5::ButtonSet::SaveCancel) == Util5::Button::First &&
            !SaveRecord(false))
            return;  // the save did not go through: the edits stay on the open window
    }
    Data::Display.ShowOutOfCamp = false;
    close();
}

void frmCheckIn::timRefresh_Action() {
    // The list shows who is away now, edits or not; unsaved edits are the user's, so only the form's reload waits
    // for them.
    UpdateList();
    if (!Modified) UpdateForm();
    timRefresh->setInterval(kRefreshMs);
}

void frmCheckIn::tbMain_Pressed() {
    MainWindowDoor::Show();
}

bool frmCheckIn::HasUnsavedEdits() const {
    return Modified && OID != 0;
}

bool frmCheckIn::SettleUnsavedEdits() {
    return SaveQuestion::Settle(
        QStringLiteral("Do you want to save this record?"), [this] { return SaveRecord(false); },
        [this] {
            // The window may stay open: it shows the record as stored.
            Modified = false;
            UpdateForm();
        });
}
