// The person editor's shell: the window, its opening, how other windows open a person in it, and the field rules
// its handlers share.
#include "people/frmStaff.h"

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/Lists_gui.h"
#include "data/RecordCodes.h"
#include "controls/UpDownArrows.h"
#include "platform/BevelButton.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "platform/PopupTags.h"
#include "util/Util5.h"
#include "util/Util5_gui.h"
#include "platform/FocusCheck.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <utility>

namespace {

// The person-kind codes that have a button, in the order EnableForm walks them.
constexpr int kStaffTypes[] = {1, 2, 3, 4, 5, 6, 7, 12, 13, 14};

}  // namespace

bool frmStaff::MayOpen() {
    if (Data::Session.PrivStaff) return true;
    // A missing parameter reads as its error text, which begins with no number: the editor is open to all.
    return Util5::Val(Data::GetDatabaseParam(QStringLiteral("StaffConfidential"), QString())) == 0;
}

frmStaff* frmStaff::OpenPerson(qint64 personID) {
    // Tested before the window is made: a user kept out gets no window, no load and nothing shown.
    if (!MayOpen()) return nullptr;
    frmStaff* w = Instance();
    // The editor open on the same person keeps its edits; one open on another asks about them first, and a save
    // that does not store keeps them on show instead of the person asked for.
    const bool shown = w->Modified && w->PID == personID;
    if (personID > 0 && !shown && w->SaveBeforeLeaving()) {
        w->PID = personID;
        w->UpdateForm();
    }
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

frmStaff::frmStaff(QWidget* parent)
    : Form(parent, {.name = "frmStaff",
                    .title = "People",
                    // Wide enough that the skill list shows a long activity name and source whole.
                    .size = {658, 535},
                    .slot = 19,
                    .layoutVersion = 1,
                    .minimum = {658, 535},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint}) {
    setMaximumSize(32000, 32000);
    BuildLayout();
    SetDefaultButton(cmdSelect);
    SetEscapeHandler(&frmStaff::cmdCancel_Action);
    ConnectHandlers();
    Event_Open();
}

void frmStaff::Event_Open() {
    Util5::AdjustControls(this);
    // The access rule is the opener's (MayOpen), before the window exists.
    for (QPushButton* b : {cmdOK, cmdApply, cmdAdd, cmdDelete}) b->setEnabled(Data::Session.PrivUpdate);

    MaxSkillLevel = Util5::ValInteger(Data::GetDatabaseParam(QStringLiteral("MaxSkillLevel"), QString()));

    lblBunk->setText(Data::Days.BunkWord + QStringLiteral(", ") + Data::Days.UnitWord + QStringLiteral(":"));
    radStaffType(1)->setText(Data::Days.BunkWord + QStringLiteral(" Counselor"));
    radStaffType(2)->setText(Data::Days.CAL1Word);
    radStaffType(7)->setText(Data::Days.CAL2Word);
    // A counselor kind the camp gave no word is not offered: a choice without a caption reads as nothing.
    for (const int kind : {2, 7}) radStaffType(kind)->setVisible(!radStaffType(kind)->text().trimmed().isEmpty());
    radStaffType(3)->setText(Data::Days.UnitWord + QStringLiteral(" Leader"));
    radStaffType(12)->setText(Data::Days.CITWord);
    radStaffType(13)->setText(Data::Days.CAWord);
    chXCIT->setText(QStringLiteral("Former ") + Data::Days.CITWord);

    // Filled quietly with nothing chosen: nobody has picked a row yet.
    const std::pair<QComboBox*, RecordCode::Code> choices[] = {
        {cbxBunk, RecordCode::Bunk},        {cbxUnit, RecordCode::Unit},
        {cbxDept1, RecordCode::Department}, {cbxDept2, RecordCode::Department},
        {cbxDept3, RecordCode::Department}, {cbxTimeOffPlan, RecordCode::TimeOffPlan},
    };
    for (const auto& [menu, code] : choices) {
        const QSignalBlocker quiet(menu);
        Lists::UpdateChoice(menu, code, true, 0,
                            code == RecordCode::Department ? QStringLiteral("Description") : QString());
        menu->setCurrentIndex(-1);
    }
    for (QComboBox* menu : {cbxDayOff, cbxNitOff}) {
        const QSignalBlocker quiet(menu);
        Lists::UpdateDayList(menu, true, 0);
        menu->setCurrentIndex(-1);
    }

    // Split at every comma, blanks kept: the index is what a skill stores.
    SkillSources = Data::GetDatabaseParam(QStringLiteral("SkillSources"), QString()).split(QLatin1Char(','));
    {
        const QSignalBlocker quiet(cbxSource);
        cbxSource->clear();
        for (int i = 0; i < SkillSources.size(); ++i) cbxSource->addItem(SkillSources[i], i);
        // A remembered source the list no longer has leaves none chosen rather than another source.
        cbxSource->setCurrentIndex(Data::Session.SkillSourceIndex >= 0 &&
                                           Data::Session.SkillSourceIndex < SkillSources.size()
                                       ? int(Data::Session.SkillSourceIndex)
                                       : -1);
    }
    {
        const QSignalBlocker quiet(cbxAct);
        Lists::UpdateChoice(cbxAct, RecordCode::Activity, false, 0);
        cbxAct->setCurrentIndex(-1);
    }

    cmdUpdateOffEventsCurrent->setText(QStringLiteral("Update Events for ") +
                                       Data::DaysInfo(Data::Days.DayBegin, Data::Days.DayEnd));
    cmdUpdateOffEventsFuture->setText(QStringLiteral("Update Events for ") +
                                      Data::DaysInfo(Data::Days.DayBegin, Data::LastCampDay()));
}

void frmStaff::cmdCancel_Action() {
    close();
}

// ---- Field rules ----

QList<QWidget*> frmStaff::EditSet() const {
    QList<QWidget*> set = {chActive,         chAllowHoles, txtBirthDate, txtExternalID,  cbxBunk,        cbxDept1,
                           cbxDept2,         cbxDept3,     cbxUnit,      cmdFLast,       chContractIn,   cbxTimeOffPlan,
                           chSignupComplete, txtDayChoice, cbxDayOff,    txtDept1Target, txtDept2Target, txtDept3Target,
                           txtEMail,         txtDiet,      txtEndDate,   txtFirstname,   txtLastname,    txtNickname,
                           txtNitChoice,     cbxNitOff,    txtNotes,     txtPName};
    for (int type : kStaffTypes) set << radStaffType(type);
    set << chSpecialOff << txtStartDate << chUpdateIn << chUseNickname << chVeteran << chXCIT << txtYearsOfService
        << cmdGetBarcode;
    return set;
}

void frmStaff::EnableForm(bool enable) {
    for (QWidget* control : EditSet()) control->setEnabled(enable);
}

bool frmStaff::DeptChosen(const QComboBox* menu) {
    return PopupTags::SelectedID(menu) > 0;
}

void frmStaff::CalcDeptTargets() {
    if (Freeze) return;
    const bool d1 = DeptChosen(cbxDept1), d2 = DeptChosen(cbxDept2), d3 = DeptChosen(cbxDept3);
    const char* targets[3] = {nullptr, nullptr, nullptr};
    if (!d1 && !d2 && !d3)
        targets[0] = "0", targets[1] = "0", targets[2] = "0";
    else if (d1 && !d2 && !d3)
        targets[0] = "100", targets[1] = "0", targets[2] = "0";
    else if (d1 && d2 && !d3)
        targets[0] = "50", targets[1] = "50", targets[2] = "0";
    else if (d1 && d2 && d3)
        targets[0] = "50", targets[1] = "25", targets[2] = "25";
    else
        return;  // a later department without an earlier one: the save refuses it, the targets stay
    txtDept1Target->setText(QString::fromLatin1(targets[0]));
    txtDept2Target->setText(QString::fromLatin1(targets[1]));
    txtDept3Target->setText(QString::fromLatin1(targets[2]));
}

qint64 frmStaff::GetGenderValue() const {
    if (segGenderSegments->button(0)->isChecked()) return 1;
    if (segGenderSegments->button(1)->isChecked()) return 2;
    return 0;
}

qint64 frmStaff::ValidateInterest(qint64 interest) {
    return interest > 0 ? 1 : interest < 0 ? -1 : 0;
}

// ---- Handlers ----

void frmStaff::radStaffType_Action(int index) {
    QRadioButton* button = radStaffType(index);
    if (!button || !button->isChecked()) return;
    StaffType = index;
    Modified = true;
}

void frmStaff::segGender_Pressed(qint64) {
    Modified = true;
}

void frmStaff::cbxDept_Change() {
    CalcDeptTargets();
    Modified = true;
}

void frmStaff::ConnectHandlers() {
    using W = frmStaff;
    connect(cmdCancel, &QPushButton::clicked, this, &W::cmdCancel_Action);
    connect(cmdOK, &QPushButton::clicked, this, &W::cmdOK_Action);
    connect(cmdApply, &QPushButton::clicked, this, &W::cmdApply_Action);
    connect(cmdAdd, &QPushButton::clicked, this, &W::cmdAdd_Action);
    connect(cmdDelete, &QPushButton::clicked, this, &W::cmdDelete_Action);

    // The plain handlers: a change, by the user or by the load, marks the person changed.
    for (QLineEdit* field : {txtFirstname, txtLastname, txtNickname, txtPName, txtBirthDate, txtStartDate, txtEndDate,
                             txtEMail, txtDiet, txtID, txtBarcode, txtDayChoice, txtNitChoice, txtExternalID,
                             txtDept1Target, txtDept2Target, txtDept3Target, txtYearsOfService})
        connect(field, &QLineEdit::textChanged, this, &W::MarkModified);
    connect(txtNotes, &QPlainTextEdit::textChanged, this, &W::MarkModified);
    for (QCheckBox* check :
         {chUseNickname, chContractIn, chUpdateIn, chSignupComplete, chVeteran, chXCIT, chAllowHoles, chSpecialOff})
        connect(check, &QCheckBox::toggled, this, &W::MarkModified);
    connect(chActive, &QCheckBox::toggled, this, &W::chActive_Action);
    connect(cbxUnit, &QComboBox::currentIndexChanged, this, &W::MarkModified);
    connect(cbxBunk, &QComboBox::currentIndexChanged, this, &W::cbxBunk_Change);
    connect(cmdFLast, &QPushButton::clicked, this, &W::cmdFLast_Action);
    connect(cmdGetBarcode, &BevelButton::Action, this, &W::cmdGetBarcode_Action);
    connect(cmdSelect, &QPushButton::clicked, this, &W::cmdSelect_Action);
    connect(cmdUpdateOffEventsCurrent, &QPushButton::clicked, this,
            [this] { cmdUpdateOffEvents_Action(Data::Days.DayBegin, Data::Days.DayEnd); });
    connect(cmdUpdateOffEventsFuture, &QPushButton::clicked, this,
            [this] { cmdUpdateOffEvents_Action(Data::Days.DayBegin, Data::LastCampDay()); });
    connect(cmdUpdateOffEventsAll, &QPushButton::clicked, this,
            [this] { cmdUpdateOffEvents_Action(0, Data::LastCampDay()); });
    for (QComboBox* menu : {cbxDept1, cbxDept2, cbxDept3})
        connect(menu, &QComboBox::currentIndexChanged, this, &W::cbxDept_Change);
    // A changed time-off choice locks the rebuild buttons until the record is saved or loaded again.
    for (QComboBox* menu : {cbxDayOff, cbxNitOff, cbxTimeOffPlan})
        connect(menu, &QComboBox::currentIndexChanged, this, [this] {
            Modified = true;
            for (QPushButton* b : {cmdUpdateOffEventsCurrent, cmdUpdateOffEventsFuture, cmdUpdateOffEventsAll})
                b->setEnabled(false);
        });
    radStaffType.Connect(&QRadioButton::toggled, [this](int index) { radStaffType_Action(index); });
    connect(segGenderSegments, &QButtonGroup::idPressed, this, [this](int id) { segGender_Pressed(id); });

    // Focus checks: a number out of range is reported and the focus goes back.
    const std::tuple<QLineEdit*, const char*, qint64> numbers[] = {
        {txtDept1Target, "Department %", 100},     {txtDept2Target, "Department %", 100},
        {txtDept3Target, "Department %", 100},     {txtYearsOfService, "Years of Service", 100},
        {txtExternalID, "ExternalID", 1000000000},
    };
    for (const auto& [field, label, high] : numbers)
        FocusCheck::Install(field, [field, label, high] {
            if (!Data::ValidateInteger(field->text(), QString::fromLatin1(label), 0, high)) field->setFocus();
        });

    connect(cmdUpdateSkill, &QPushButton::clicked, this, &W::cmdUpdateSkill_Action);
    connect(cmdAddSkill, &QPushButton::clicked, this, &W::cmdAddSkill_Action);
    connect(cmdDeleteSkill, &QPushButton::clicked, this, &W::cmdDeleteSkill_Action);
    connect(cmdRestore, &QPushButton::clicked, this, &W::cmdRestore_Action);
    connect(txtQuick, &QLineEdit::returnPressed, this, &W::QuickEntry);
    connect(lstSkills, &ListBox::Change, this, &W::lstSkills_Change);
    connect(cbxSource, &QComboBox::currentIndexChanged, this, &W::cbxSource_Change);
    connect(txtLevel, &QLineEdit::textChanged, this, &W::txtLevel_TextChange);
    FocusCheck::Install(txtLevel, [this] { txtLevel_LostFocus(); });
    connect(udLevel, &UpDownArrows::Up, this, &W::udLevel_Up);
    connect(udLevel, &UpDownArrows::Down, this, &W::udLevel_Down);
}

frmStaff::Probe frmStaff::TestProbe() {
    return Probe{PID,    Modified,         Seq,       Freeze,     StaffType, SkillSources, MaxSkillLevel, SkillID,
                 Skills, SkillsUpdateDate, LastSkill, SkillIndex, LoadedID};
}

frmStaff::~frmStaff() {
    EndEdits(this);
}
