// The person editor: one person (staff member or camper) on four tabs, with the person's skills in memory.
#pragma once

#include "people/PersonStore.h"
#include "people/SkillRecord.h"
#include "people/frmStaff_Fields.h"
#include "platform/ControlSet.h"
#include "platform/Form.h"
#include "platform/UnsavedEdits.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class BevelButton;
class ListBox;
class PagePanel;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class UpDownArrows;
namespace Controls {
class RoundRect;
}

class frmStaff : public Form<frmStaff, QWidget>, public QuitClose::UnsavedEdits {
public:
    // The one way to show the editor: nullptr when the access rule keeps this user out (nothing is made then).
    // personID > 0 loads that person first.
    static frmStaff* OpenPerson(qint64 personID);
    // Whether the current user may see the editor at all.
    static bool MayOpen();

    explicit frmStaff(QWidget* parent = nullptr);
    ~frmStaff() override;

    void UpdateForm();

    // Before the program ends or the user logs out: edits this user may still save, and their question.
    bool HasUnsavedEdits() const override;
    bool SettleUnsavedEdits() override;

    // The working state for tests, which read and set it as a user's actions would: the private members
    // themselves, valid while the window lives.
    struct Probe {
        qint64& PID;
        bool& Modified;
        qint64& Seq;
        bool& Freeze;
        qint64& StaffType;
        QStringList& SkillSources;
        qint64& MaxSkillLevel;
        qint64& SkillID;
        std::vector<People::SkillRecord>& Skills;
        std::vector<QDateTime>& SkillsUpdateDate;
        qint64& LastSkill;
        qint64& SkillIndex;
        qint64& LoadedID;
    };
    Probe TestProbe();

    // ---- controls ----
    PagePanel* TabPanel1 = nullptr;
    QLineEdit* txtFirstname = nullptr;
    QLineEdit* txtLastname = nullptr;
    QLineEdit* txtNickname = nullptr;
    QCheckBox* chUseNickname = nullptr;
    QPushButton* cmdFLast = nullptr;
    QLineEdit* txtPName = nullptr;
    QWidget* segGender = nullptr;
    QButtonGroup* segGenderSegments = nullptr;  // ids 0 "Male", 1 "Female"
    QLineEdit* txtBirthDate = nullptr;
    QCheckBox* chActive = nullptr;
    QLineEdit* txtStartDate = nullptr;
    QLineEdit* txtEndDate = nullptr;
    QLabel* lblDatesUpdated = nullptr;
    QCheckBox* chContractIn = nullptr;
    QCheckBox* chUpdateIn = nullptr;
    QCheckBox* chSignupComplete = nullptr;
    QLineEdit* txtEMail = nullptr;
    QLineEdit* txtDiet = nullptr;
    QPlainTextEdit* txtNotes = nullptr;
    QLineEdit* txtID = nullptr;
    QLineEdit* txtExternalID = nullptr;
    QLineEdit* txtBarcode = nullptr;
    BevelButton* cmdGetBarcode = nullptr;

    QLabel* lblBunk = nullptr;
    QComboBox* cbxBunk = nullptr;
    QComboBox* cbxUnit = nullptr;
    QComboBox* cbxDept1 = nullptr;
    QLineEdit* txtDept1Target = nullptr;
    QComboBox* cbxDept2 = nullptr;
    QLineEdit* txtDept2Target = nullptr;
    QComboBox* cbxDept3 = nullptr;
    QLineEdit* txtDept3Target = nullptr;
    ControlSet<QRadioButton> radStaffType{QStringLiteral("radStaffType")};
    QCheckBox* chVeteran = nullptr;
    QCheckBox* chXCIT = nullptr;
    QCheckBox* chAllowHoles = nullptr;
    QLineEdit* txtYearsOfService = nullptr;

    QComboBox* cbxTimeOffPlan = nullptr;
    QComboBox* cbxDayOff = nullptr;
    QLineEdit* txtDayChoice = nullptr;
    QComboBox* cbxNitOff = nullptr;
    QLineEdit* txtNitChoice = nullptr;
    QCheckBox* chSpecialOff = nullptr;
    QPushButton* cmdUpdateOffEventsCurrent = nullptr;
    QPushButton* cmdUpdateOffEventsFuture = nullptr;
    QPushButton* cmdUpdateOffEventsAll = nullptr;

    ListBox* lstSkills = nullptr;
    Controls::RoundRect* Rectangle2 = nullptr;
    QLabel* UpdateInfoSkill = nullptr;
    QComboBox* cbxAct = nullptr;
    QLineEdit* txtLevel = nullptr;
    UpDownArrows* udLevel = nullptr;
    QGroupBox* grpInterest = nullptr;
    ControlSet<QRadioButton> radInterest{QStringLiteral("radInterest")};
    QCheckBox* chPermission = nullptr;
    QPushButton* cmdAddSkill = nullptr;
    QPushButton* cmdDeleteSkill = nullptr;
    QPushButton* cmdUpdateSkill = nullptr;
    QPushButton* cmdRestore = nullptr;
    QLineEdit* txtQuick = nullptr;
    QComboBox* cbxSource = nullptr;

    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    Controls::RoundRect* RectUpdate = nullptr;
    QLabel* UpdateInfo = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdCancel = nullptr;
    // Labels no code changes.
    QLabel *lblName = nullptr, *lblNickname = nullptr, *lblBirth = nullptr, *lblDates = nullptr, *lblEMail = nullptr,
           *lblDiet = nullptr, *lblNotes = nullptr, *lblID = nullptr, *lblExternalID = nullptr, *lblBarcode = nullptr,
           *lblDept1 = nullptr, *lblPct1 = nullptr, *lblDept2 = nullptr, *lblPct2 = nullptr, *lblDept3 = nullptr,
           *lblPct3 = nullptr, *lblYears = nullptr, *lblPlanNote = nullptr, *lblPlan = nullptr, *lblDayOff = nullptr,
           *lblNitOff = nullptr, *lblSpecialNote = nullptr, *lblApplyNote = nullptr, *lblSkillAct = nullptr,
           *lblLevel = nullptr, *lblQuick = nullptr, *lblSource = nullptr;

    // ---- methods ----
    void EnableForm(bool enable);
    // The 46 controls EnableForm switches, in its order.
    QList<QWidget*> EditSet() const;
    void UpdateSkillList(qint64 row);
    void UpdateSkillForm();
    void SetupSkills();
    static qint64 ValidateInterest(qint64 interest);
    void CalcDeptTargets();
    // Whether a department box names a department: a row chosen, and not "(None)" (tag 0), wherever it sorts.
    static bool DeptChosen(const QComboBox* menu);
    qint64 GetGenderValue() const;

    // Saving: the skill fields' check, one skill entry's write, and the person's row with its changed skills.
    bool CheckSkill();
    bool SaveSkill(qint64 index);
    bool SaveRecord();
    // The interest the three interest buttons show: -1, 0 or +1.
    qint64 InterestValue() const;

    void Event_Open();

    // Handlers that only mark the person changed.
    void MarkModified() { Modified = true; }
    void radStaffType_Action(int index);
    void segGender_Pressed(qint64 index);
    void cbxDept_Change();
    void cmdCancel_Action();
    // The record buttons.
    void cmdOK_Action();
    void cmdApply_Action();
    void cmdAdd_Action();
    void cmdDelete_Action();

    // Field handlers that do more than mark the person changed.
    void cmdFLast_Action();
    void chActive_Action();
    void cbxBunk_Change();
    void cmdUpdateOffEvents_Action(qint64 firstDay, qint64 lastDay);
    void cmdGetBarcode_Action();
    void cmdSelect_Action();
    // Before Select or Add replaces the person on show: "Do you want to save this record?" when it holds changes;
    // False when the answer was Save and the save did not store (it has said why).
    bool SaveBeforeLeaving();

    // The skill buttons: they change the entries in memory; the person's save writes them.
    void cmdUpdateSkill_Action();
    void cmdAddSkill_Action();
    void cmdDeleteSkill_Action();
    void cmdRestore_Action();
    // Makes SkillIndex the entry of the activity, appending an empty one when the person has none.
    void FindSkillEntry(qint64 actID);
    // Marks the entry changed now by this user with the chosen source, reviving a removed one.
    void StampSkill(qint64 index);

    // Enters the quick-entry line into the person's skills (Return in the field).
    void QuickEntry();

    void lstSkills_Change();
    void cbxSource_Change();
    void txtLevel_TextChange();
    void txtLevel_LostFocus();
    void udLevel_Up();
    void udLevel_Down();

private:
    // The fields' reader is the editor's own: it reads the staff type the buttons chose.
    friend People::PersonRecord StaffFields::ReadForm(const frmStaff& w, const People::PersonRecord& loaded);

    void BuildLayout();
    void ConnectHandlers();
    void ClearSkillForm();
    qint64 LevelValue() const;
    bool closedByRule_ = false;
    // The person's row as loaded: what a popup with no row chosen keeps.
    People::PersonRecord loaded_;

    qint64 PID = 0;
    bool Modified = false;
    qint64 Seq = 0;
    bool Freeze = false;
    qint64 StaffType = 0;
    QStringList SkillSources;
    qint64 MaxSkillLevel = 1;
    qint64 SkillID = 0;
    std::vector<People::SkillRecord> Skills;
    // After a save refused for one of the skill rows: that row's version taken, or the row made new when gone.
    void TakeRefusedSkill(const Data::SaveResult& refused);
    std::vector<QDateTime> SkillsUpdateDate;
    qint64 LastSkill = -1;
    qint64 SkillIndex = -1;
    qint64 LoadedID = 0;  // the person whose row the fields hold; 0: none
};
