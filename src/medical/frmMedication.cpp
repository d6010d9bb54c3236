#include "medical/frmMedication.h"

#include "app/Data_Cipher.h"
#include "app/Data_Display.h"
#include "app/Data_Doors.h"
#include "app/Data_Records.h"
#include "app/Data_Save.h"
#include "app/Data_Session.h"
#include "app/RecordCodes.h"
#include "controls/Images.h"
#include "importexport/ImportMedications.h"
#include "log/Log.h"
#include "options/Globals_Ini.h"
#include "options/Globals_Login.h"
#include "people/People.h"
#include "people/People_gui.h"
#include "people/frmStaff.h"
#include "platform/BevelButton.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/ListBox.h"
#include "platform/SpellArea.h"
#include "platform/Ui.h"
#include "util/Util5.h"
#include "util/Util5_gui.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTimer>

namespace {

const QString kSaveMedication = QStringLiteral("Do you want to save the updated medication?");

constexpr ControlKind<Controls::RoundRect> kRoundRect{[](QWidget* parent, const QString&) -> Controls::RoundRect* {
    return new Controls::RoundRect(QString(), 16, 1, parent);
}};

// The bottom rule is drawn flat, not sunken.
void PlainLine(QFrame* line) {
    Controls::SeparatorLine(line);
    line->setFrameShadow(QFrame::Plain);
}

void Centred(QLineEdit* e) {
    e->setAlignment(Qt::AlignCenter);
}
void RightLabel(QLabel* l) {
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// A box that holds a medication text: shown without the debug window's echo of every box.
qint64 PrivateBox(qint64 icon, const QString& message, const Util5::ButtonSet& buttons) {
    Ui::MessageBoxRequest request;
    request.icon = icon;
    request.message = message;
    request.caption1 = QLatin1String(buttons.caption1);
    request.caption2 = QLatin1String(buttons.caption2);
    request.caption3 = QLatin1String(buttons.caption3);
    request.defaultButton = buttons.defaultButton;
    return Ui::Current().ShowMessageBox(request);
}

// Characters as the user counts them: an accented letter or an emoji is one.
qint64 Characters(const QString& text) {
    return text.toUcs4().size();
}

}  // namespace

frmMedication::frmMedication(QWidget* parent)
    : Form(parent, {.name = "frmMedication",
                    .title = "Medications",
                    .size = {498, 535},
                    .slot = 46,
                    .layoutVersion = 1,
                    .minimum = {498, 475},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint}) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    using W = frmMedication;
    const auto bevel = [](const QPixmap& picture) { return [picture](BevelButton* b) { b->SetPicture(picture); }; };
    BuildControls({
        {&W::lstMedications,
         Kind::ListBox,
         "lstMedications",
         "",
         {20, 14, 458, 196},
         LTRB,
         [](ListBox* l) {
             l->setColumnCount(6);
             l->setHeaderHidden(true);
             l->setSelectionMode(QAbstractItemView::SingleSelection);
             l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
             l->SetColumnWidths(QStringLiteral("0,*,15%, 100,100,20"));
         }},
        {&W::StaticText8, Kind::Label, "StaticText8", "Start Date:", {20, 220, 76, 20}, LB},
        {&W::txtStartDate, Kind::Field, "txtStartDate", "", {132, 219, 100, 22}, LB, Centred},
        {&W::StaticText81, Kind::Label, "StaticText81", "End Date:", {257, 221, 76, 20}, RB, RightLabel},
        {&W::txtEndDate, Kind::Field, "txtEndDate", "", {345, 220, 100, 22}, RB, Centred},
        {&W::cmdLastDay,
         Kind::Bevel,
         "cmdLastDay",
         "Set to last day of session",
         {449, 220, 29, 22},
         RB,
         bevel(Images::golast())},
        {&W::Label1, Kind::Label, "Label1", "Medication:", {20, 250, 76, 20}, LB},
        {&W::txtMedication, Kind::Field, "txtMedication", "", {100, 250, 187, 22}, LRB},
        {&W::Label2, Kind::Label, "Label2", "Dose:", {326, 251, 40, 20}, RB, RightLabel},
        {&W::txtDose, Kind::Field, "txtDose", "", {378, 250, 100, 22}, RB},
        {&W::chBreakfast, Kind::Check, "chBreakfast", "Breakfast", {20, 284, 98, 20}, LRB},
        {&W::chLunch, Kind::Check, "chLunch", "Lunch", {141, 284, 76, 20}, LRB},
        {&W::chDinner, Kind::Check, "chDinner", "Dinner", {262, 284, 76, 20}, LRB},
        {&W::chBedtime, Kind::Check, "chBedtime", "Bed Time", {383, 284, 92, 20}, LRB},
        {&W::chPRN, Kind::Check, "chPRN", "PRN:", {20, 317, 56, 20}, LB},
        {&W::txtPRNInfo, Kind::Field, "txtPRNInfo", "", {100, 317, 91, 22}, LB},
        {&W::Label3, Kind::Label, "Label3", "Notes:", {20, 349, 44, 20}, LB},
        {&W::txtNotes,
         Kind::Custom<SpellArea>,
         "txtNotes",
         "",
         {100, 349, 378, 53},
         LRB,
         [](QPlainTextEdit* t) { t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn); }},
        {&W::cmdSave, Kind::Button, "cmdSave", "Save", {20, 422, 85, 22}, LB},
        {&W::cmdAdd, Kind::Button, "cmdAdd", "Add", {120, 422, 80, 22}, LB},
        {&W::cmdDelete, Kind::Button, "cmdDelete", "Delete", {215, 422, 80, 22}, LB},
        {&W::RectUpdate, kRoundRect, "RectUpdate", "", {321, 414, 157, 51}, LB},
        {&W::UpdateInfo,
         Kind::Label,
         "UpdateInfo",
         "",
         {327, 423, 145, 34},
         LB,
         [](QLabel* l) {
             l->setAlignment(Qt::AlignCenter);
             l->setWordWrap(true);
         }},
        {&W::rectBottom, Kind::Custom<QFrame>, "rectBottom", "", {20, 477, 455, 1}, LB, PlainLine},
        {&W::cmdSelect, Kind::Button, "cmdSelect", "Select Person", {20, 493, 109, 22}, LB},
        {&W::cmdViewStaff, Kind::Button, "cmdViewStaff", "View or Update Person", {170, 493, 175, 22}, LB},
        {&W::cmdClose, Kind::Button, "cmdClose", "Close", {398, 493, 80, 22}, RB},
        {&W::cmdFirstDay,
         Kind::Bevel,
         "cmdFirstDay",
         "Set to first day of session",
         {100, 220, 29, 22},
         LB,
         bevel(Images::gofirst())},
    });
    RectUpdate->raise();
    UpdateInfo->raise();
    SetDefaultButton(cmdSave);
    SetEscapeHandler(&W::cmdClose_Action);

    connect(lstMedications, &ListBox::Change, this, &W::lstMedications_Change);
    for (QLineEdit* e : {txtMedication, txtDose, txtPRNInfo, txtStartDate, txtEndDate})
        connect(e, &QLineEdit::textChanged, this, &W::Edited);
    connect(txtNotes, &QPlainTextEdit::textChanged, this, &W::Edited);
    for (QCheckBox* c : {chBreakfast, chLunch, chDinner, chBedtime, chPRN})
        connect(c, &QCheckBox::toggled, this, &W::Edited);
    connect(cmdSave, &QPushButton::clicked, this, &W::cmdSave_Action);
    connect(cmdAdd, &QPushButton::clicked, this, &W::cmdAdd_Action);
    connect(cmdDelete, &QPushButton::clicked, this, &W::cmdDelete_Action);
    connect(cmdFirstDay, &BevelButton::Action, this, &W::cmdFirstDay_Action);
    connect(cmdLastDay, &BevelButton::Action, this, &W::cmdLastDay_Action);
    connect(cmdSelect, &QPushButton::clicked, this, &W::cmdSelect_Action);
    connect(cmdViewStaff, &QPushButton::clicked, this, &W::cmdViewStaff_Action);
    connect(cmdClose, &QPushButton::clicked, this, &W::cmdClose_Action);
    EnableForm(false);
    cmdAdd->setEnabled(false);
    cmdViewStaff->setEnabled(false);
    Event_Open();
}

frmMedication::~frmMedication() {
    Globals::RemoveLogoutListener(logoutKey_);
}

void frmMedication::Event_Open() {
    Util5::AdjustControls(this);
    if (!Data::PrivMedical) {
        // Closed once the opener has shown it: a window closing inside its constructor stays behind.
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    // The decoded texts on screen go with the user who may read them; unsaved edits go too.
    logoutKey_ = Globals::AddLogoutListener([this] {
        Modified = false;
        close();
    });
    if (PID != 0) SetFormCaption();
    Modified = false;
}

void frmMedication::Event_Close() {
    Globals::RemoveLogoutListener(logoutKey_);
    logoutKey_ = 0;
    MEK.clear();
}

void frmMedication::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Event_Resizing();
}

void frmMedication::Event_Resizing() {
    if (rectBottom) rectBottom->setGeometry(20, height() - 60, width() - 40, 1);
}

qint64 frmMedication::NameLimit() {
    return MedicationsImport::TextLimit(QStringLiteral("Medication"));
}
qint64 frmMedication::DoseLimit() {
    // PRNInfo has the width of Dose.
    return MedicationsImport::TextLimit(QStringLiteral("Dose"));
}
qint64 frmMedication::NotesLimit() {
    return MedicationsImport::TextLimit(QStringLiteral("Notes"));
}

// ---- The list and the form ----

void frmMedication::SetFormCaption() {
    if (PID != 0) {
        setWindowTitle(QStringLiteral("Medications for ") + People::GetPersonName(PID, true, false));
        MEK = People::GetMEK(PID);
    } else {
        setWindowTitle(QStringLiteral("Medications"));
        MEK.clear();
    }
    cmdViewStaff->setEnabled(PID != 0);
    cmdAdd->setEnabled(PID != 0);
}

void frmMedication::UpdateList(qint64 selectID) {
    if (PID == 0 || !Data::PrivMedical) {
        // No rows of a former person stay behind: nothing may be loaded or saved under an empty key.
        Freeze = true;
        {
            const QSignalBlocker quiet(lstMedications);
            lstMedications->DeleteAllRows();
        }
        lstMedications_Change();
        Modified = false;
        Freeze = false;
        return;
    }
    Freeze = true;
    {
        const QSignalBlocker quiet(lstMedications);
        lstMedications->DeleteAllRows();
    }
    lstMedications_Change();
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM medication WHERE `StaffID`=? ORDER BY MedID"), {PID})) {
        Freeze = false;
        return;
    }
    int remembered = -1;
    {
        const QSignalBlocker quiet(lstMedications);
        if (rs.AtEnd())
            lstMedications->AddRow(
                {QStringLiteral("0"), QStringLiteral("No Medications"), QString(), QString(), QString(), QString()});
        for (; !rs.AtEnd(); rs.MoveNext()) {
            const qint64 id = rs.IntegerValue(QStringLiteral("MedID"));
            const QString notes = Data::ReadMedData(rs.StringValue(QStringLiteral("Notes")), MEK, false);
            const int row = lstMedications->AddRow(
                {QString::number(id), Data::ReadMedData(rs.StringValue(QStringLiteral("Medication")), MEK, true),
                 Data::ReadMedData(rs.StringValue(QStringLiteral("Dose")), MEK, false),
                 Util5::ShortDate(rs.DateTimeValue(QStringLiteral("StartDate"))),
                 Util5::ShortDate(rs.DateTimeValue(QStringLiteral("EndDate"))),
                 notes.isEmpty() ? QString() : QStringLiteral("*")});
            if (id == selectID) remembered = row;
        }
        rs.Close();
    }
    Modified = false;
    if (remembered >= 0) {
        {
            const QSignalBlocker quiet(lstMedications);
            lstMedications->SetListIndex(remembered);
        }
        lstMedications_Change();
    } else {
        MedID = 0;
    }
    Freeze = false;
}

void frmMedication::lstMedications_Change() {
    if (Modified && !Freeze &&
        Util5::MessageBox(Util5::Icon::Question, QStringLiteral("Do you want to save this record?"), QString(),
                          QStringLiteral("Save"), QStringLiteral("Don't Save")) == Util5::Button::First) {
        const int clicked = lstMedications->ListIndex();
        if (SaveRecord()) return;  // the refill shows the saved record again, selected
        // Refused: the clicked record is loaded and the edits dropped.
        const QSignalBlocker quiet(lstMedications);
        lstMedications->SetListIndex(clicked);
    }
    if (lstMedications->ListIndex() < 0) {
        MedID = 0;
        EnableForm(false);
        return;
    }
    UpdateForm();
}

void frmMedication::EnableForm(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtStartDate, txtEndDate, cmdFirstDay, cmdLastDay, txtMedication,
                                                      txtDose, chBreakfast, chLunch, chDinner, chBedtime, chPRN,
                                                      txtPRNInfo, txtNotes, cmdSave, cmdDelete})
        w->setEnabled(enabled);
    if (enabled) return;
    loading_ = true;
    for (QLineEdit* e : {txtStartDate, txtEndDate, txtMedication, txtDose}) e->clear();
    for (QCheckBox* c : {chBreakfast, chLunch, chDinner, chBedtime, chPRN}) c->setChecked(false);
    txtPRNInfo->clear();
    txtNotes->clear();
    UpdateInfo->clear();
    loading_ = false;
}

void frmMedication::UpdateForm() {
    if (!Data::PrivMedical) return;
    const int row = lstMedications->ListIndex();
    MedID = row < 0 ? 0 : lstMedications->Cell(row, 0).toLongLong();
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM medication WHERE `MedID`=?"), {MedID})) return;
    if (!rs.AtEnd()) {
        loading_ = true;
        EnableForm(true);
        txtMedication->setText(Data::ReadMedData(rs.StringValue(QStringLiteral("Medication")), MEK, true));
        txtDose->setText(Data::ReadMedData(rs.StringValue(QStringLiteral("Dose")), MEK, false));
        txtStartDate->setText(Util5::ShortDate(rs.DateTimeValue(QStringLiteral("StartDate"))));
        txtEndDate->setText(Util5::ShortDate(rs.DateTimeValue(QStringLiteral("EndDate"))));
        chBreakfast->setChecked(rs.BooleanValue(QStringLiteral("Breakfast")));
        chLunch->setChecked(rs.BooleanValue(QStringLiteral("Lunch")));
        chDinner->setChecked(rs.BooleanValue(QStringLiteral("Dinner")));
        chBedtime->setChecked(rs.BooleanValue(QStringLiteral("BedTime")));
        chPRN->setChecked(rs.BooleanValue(QStringLiteral("PRN")));
        txtPRNInfo->setText(Data::ReadMedData(rs.StringValue(QStringLiteral("PRNInfo")), MEK, false));
        txtNotes->setPlainText(Data::ReadMedData(rs.StringValue(QStringLiteral("Notes")), MEK, false));
        UpdateInfo->setText(DispUtil::FormatWhoWhen(rs.IntegerValue(QStringLiteral("UpdateBy")),
                                                    rs.DateTimeValue(QStringLiteral("UpdateDate"))));
        Seq = rs.IntegerValue(QStringLiteral("Seq"));
        loading_ = false;
    }
    rs.Close();
    Modified = false;
}

void frmMedication::Edited() {
    if (!loading_) Modified = true;
}

void frmMedication::cmdSelect_Action() {
    if (!Data::PrivMedical) return;
    if (Modified && Util5::MessageBox(Util5::Icon::Question, kSaveMedication, QString(),
                                      Util5::ButtonSet::SaveCancel) == Util5::Button::First)
        SaveRecord();
    PID = 0;
    EnableForm(false);
    Modified = false;
    SelectPerson();
}

void frmMedication::SelectPerson() {
    PID = People::SelectStaff(false, 2, false);
    SetFormCaption();
    UpdateList(0);
}

void frmMedication::cmdViewStaff_Action() {
    if (Data::PrivMedical && PID != 0) frmStaff::OpenPerson(PID);
}

void frmMedication::cmdClose_Action() {
    if (Modified && Util5::MessageBox(Util5::Icon::Question, kSaveMedication, QString(),
                                      Util5::ButtonSet::SaveCancel) == Util5::Button::First)
        SaveRecord();
    Modified = false;
    close();
}

// ---- Adding, saving and deleting ----

bool frmMedication::SaveRecord() {
    if (!Modified) return true;
    // The window may outlive the login that opened it.
    if (!Data::PrivMedical || MEK.isEmpty() || MedID == 0) return false;
    const QString name = txtMedication->text();
    const QString dose = txtDose->text();
    const QString prnInfo = txtPRNInfo->text();
    const QString notes = txtNotes->toPlainText();
    const QDateTime start = Util5::GetDate(txtStartDate->text());
    const QDateTime end = Util5::GetDate(txtEndDate->text());
    const bool breakfast = chBreakfast->isChecked();
    const bool lunch = chLunch->isChecked();
    const bool dinner = chDinner->isChecked();
    const bool bedtime = chBedtime->isChecked();
    const bool prn = chPRN->isChecked();

    // The columns hold the enciphered form of the widest text within these bounds.
    QString problems;
    if (Characters(name) > NameLimit())
        problems += QStringLiteral("Medication name exceeds %1 characters\n").arg(NameLimit());
    if (Characters(dose) > DoseLimit())
        problems += QStringLiteral("Dose information exceeds %1 characters\n").arg(DoseLimit());
    if (Characters(prnInfo) > DoseLimit())
        problems += QStringLiteral("PRN information exceeds %1 characters\n").arg(DoseLimit());
    if (Characters(notes) > NotesLimit()) problems += QStringLiteral("Notes exceeds %1 characters\n").arg(NotesLimit());
    if (start.date() == end.date())
        problems += QStringLiteral("Start and End date are the same\n");
    else if (end.date() < start.date())
        problems += QStringLiteral("End date is before the start date\n");
    if (!breakfast && !lunch && !dinner && !bedtime && !prn) problems += QStringLiteral("No time has been selected\n");
    if (!problems.isEmpty()) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Medication record cannot be saved:"), problems);
        return false;
    }

    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM medication WHERE `MedID`=?"), {MedID})) return false;
    // Gone or saved by another user since it was loaded: refused, the typed values stay, still counted as changed.
    if (const auto refused = Data::ReadForSave(rs, Seq)) return Data::ReportSave(*refused);
    const auto plain = [&rs, this](const char* column, bool padded) {
        return Data::ReadMedData(rs.StringValue(QLatin1String(column)), MEK, padded);
    };
    const auto dateChanged = [&rs](const char* column, const QDateTime& value) {
        const QDateTime stored = rs.DateTimeValue(QLatin1String(column));
        return !stored.isValid() || stored != value;
    };
    const auto flag = [&rs](const char* column, bool value) { return rs.BooleanValue(QLatin1String(column)) != value; };
    using Data::ChangeText;
    ChangeText change(QStringLiteral("Medication"));
    change.AddFlagIf(name != plain("Medication", true), QStringLiteral("Medication name"))
        .AddFlagIf(dose != plain("Dose", false), QStringLiteral("Dose"))
        .AddIf(dateChanged("StartDate", start), QStringLiteral("Start Date"), Util5::ShortDate(start))
        .AddIf(dateChanged("EndDate", end), QStringLiteral("End Date"), Util5::ShortDate(end))
        .AddIf(flag("Breakfast", breakfast), QStringLiteral("Breakfast"), ChangeText::TrueFalse(breakfast))
        .AddIf(flag("Lunch", lunch), QStringLiteral("Lunch"), ChangeText::TrueFalse(lunch))
        .AddIf(flag("Dinner", dinner), QStringLiteral("Dinner"), ChangeText::TrueFalse(dinner))
        .AddIf(flag("BedTime", bedtime), QStringLiteral("Bed Time"), ChangeText::TrueFalse(bedtime))
        .AddIf(flag("PRN", prn), QStringLiteral("PRN"), ChangeText::TrueFalse(prn))
        .AddFlagIf(prnInfo != plain("PRNInfo", false), QStringLiteral("PRN Info"))
        .AddFlagIf(notes != plain("Notes", false), QStringLiteral("Notes"));
    rs.Close();
    const QString text = change.Finish();

    const Data::SaveColumns columns{{QStringLiteral("Medication"), Data::SaveMedData(name, MEK, true)},
                                    {QStringLiteral("Dose"), Data::SaveMedData(dose, MEK, false)},
                                    {QStringLiteral("StartDate"), start},
                                    {QStringLiteral("EndDate"), end},
                                    {QStringLiteral("Breakfast"), qint64(Globals::CBoolByte(breakfast))},
                                    {QStringLiteral("Lunch"), qint64(Globals::CBoolByte(lunch))},
                                    {QStringLiteral("Dinner"), qint64(Globals::CBoolByte(dinner))},
                                    {QStringLiteral("BedTime"), qint64(Globals::CBoolByte(bedtime))},
                                    {QStringLiteral("PRN"), qint64(Globals::CBoolByte(prn))},
                                    {QStringLiteral("PRNInfo"), Data::SaveMedData(prnInfo, MEK, false)},
                                    {QStringLiteral("Notes"), Data::SaveMedData(notes, MEK, false)}};
    Log::LogItem(Log::Phase::Before, RecordCode::Medication, Log::Action::Update, MedID, text);
    const Data::SaveResult saved = Data::SaveVersioned(RecordCode::Medication, MedID, Seq, columns);
    // Refused or failed: the edits stay on the form, still modified.
    if (!Data::ReportSave(saved)) return false;
    Seq = saved.seq;
    UpdateInfo->setText(DispUtil::FormatWhoWhen(Data::CurUser, saved.updateDate));
    Log::LogItem(Log::Phase::After, RecordCode::Medication, Log::Action::Update, MedID, text);
    Modified = false;
    UpdateList(MedID);
    return true;
}

void frmMedication::cmdSave_Action() {
    if (!Data::PrivMedical) return;
    if (Modified) SaveRecord();
}

void frmMedication::cmdAdd_Action() {
    if (!Data::PrivMedical || PID == 0) return;
    if (Modified && Util5::MessageBox(Util5::Icon::Question, kSaveMedication, QString(),
                                      Util5::ButtonSet::SaveCancel) == Util5::Button::First)
        SaveRecord();
    const qint64 id = Data::AllocItem(RecordCode::Medication, QStringLiteral("StaffID"), PID);
    MedID = id;
    if (id <= 0) return;
    Modified = false;
    UpdateList(id);
    Log::LogItem(Log::Phase::After, RecordCode::Medication, Log::Action::Insert, id,
                 QStringLiteral("Added Medication"));
}

void frmMedication::cmdDelete_Action() {
    if (!Data::PrivMedical) return;
    if (MedID == 0) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select a medication"));
        return;
    }
    if (PrivateBox(Util5::Icon::Question,
                   QStringLiteral("Really delete ") + txtMedication->text() + QStringLiteral("?"),
                   Util5::ButtonSet::DeleteCancel) != Util5::Button::First)
        return;
    {
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT MedID FROM medication WHERE `MedID`=?"), {MedID})) return;
        if (rs.AtEnd()) {
            Data::SaveResult gone;
            gone.status = Data::SaveResult::Status::Gone;
            Data::ReportSave(gone);
            return;
        }
        rs.Close();
    }
    Log::LogItem(Log::Phase::Delete, RecordCode::Medication, Log::Action::Delete, MedID,
                 QStringLiteral("Medication Deleted"));
    if (!Data::DBExecute(QStringLiteral("DELETE FROM medication WHERE `MedID`=?"), {MedID})) return;
    Modified = false;
    UpdateList(0);
}

void frmMedication::TakeStayDate(const QString& column, QLineEdit* field) {
    if (!Data::PrivMedical) return;
    Modified = true;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT ") + column + QStringLiteral(" FROM staff WHERE StaffID=?"), {PID}))
        return;
    if (!rs.AtEnd()) {
        const QDateTime date = rs.DateTimeValue(column);
        if (date.isValid()) field->setText(Util5::ShortDate(date));
    }
    rs.Close();
}

void frmMedication::cmdFirstDay_Action() {
    TakeStayDate(QStringLiteral("StartDate"), txtStartDate);
}

void frmMedication::cmdLastDay_Action() {
    TakeStayDate(QStringLiteral("EndDate"), txtEndDate);
}
