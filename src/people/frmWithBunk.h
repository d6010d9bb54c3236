// "Schedule Counselor with <bunk>": adds a counselor, or each of several persons chosen in the person picker, as
// staff to the events of their bunk on the chosen weekdays and periods, for one event type or all, at the chosen
// staff level.
//
// frmWithBunk.cpp: the window, Init and the rules that tie the choices together; frmWithBunk_Run.cpp: OK and the
// run behind it.
#pragma once

#include "platform/ControlSet.h"
#include "platform/Form.h"
#include "people/WithBunk.h"

#include <QDialog>

#include <array>

class ListBox;
class QCheckBox;
class QComboBox;
class QEvent;
class QItemSelection;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class frmWithBunk : public Form<frmWithBunk> {
public:
    explicit frmWithBunk(QWidget* parent = nullptr);

    // Prepares the window for staffID: a person above 0, -1 for persons picked when OK is pressed.
    void Init(qint64 staffID);
    void UpdateLevelSlider();

    // The working state for tests, which read and set it as a user's actions would: the private members
    // themselves, valid while the window lives.
    struct Probe {
        qint64& StaffID;
        qint64& BunkID;
        std::array<qint64, 8>& Days;
        bool& Freeze;
    };
    Probe TestProbe();

    // ---- Controls, in focus order ----
    QLabel* lblStaffName = nullptr;
    QLabel* lblWeeks = nullptr;
    QCheckBox* chEveryDay = nullptr;
    std::array<QCheckBox*, 8> chDay{};  // boxes 1..7; element 0 is none
    QLabel* StaticText8 = nullptr;
    QComboBox* cbxEType = nullptr;
    QCheckBox* chSignups = nullptr;
    QLabel* lblSignupWarning = nullptr;
    QLabel* StaticText9 = nullptr;
    QSlider* slLevel = nullptr;
    QLabel* lblAssignmentLevel = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLineEdit* txtStatus1 = nullptr;
    QLineEdit* txtStatus2 = nullptr;
    QLabel* lblSelect = nullptr;
    ListBox* lstPeriod = nullptr;
    QCheckBox* chAllDay = nullptr;

    // ---- Events ----
    void Event_Open();
    void Event_Activate();

    // ---- Handlers ----
    void cbxEType_Change();
    void chSignups_Action();
    void slLevel_ValueChanged();
    void chEveryDay_Action();
    void chDay_Action(int index);
    void lstPeriod_Change();
    void chAllDay_Action();
    void cmdOK_Action();
    void cmdCancel_Action();

    // ---- The run ----
    void Run();
    qint64 ScheduleCounselor();
    // The window's choices as the event statement reads them.
    WithBunk::Choices CurrentChoices() const;
    bool Running() const { return running_; }

protected:
    void changeEvent(QEvent* event) override;
    bool Event_CancelClose() override;

private:
    void BuildLayout();
    void ConnectHandlers();
    // Keeps the user's clicks from deselecting the last selected period.
    void PeriodSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void ShowStatus(QLineEdit* field, const QString& text);

    ControlSet<QCheckBox> daySet_{QStringLiteral("chDay")};
    bool settingPeriods_ = false;  // chAllDay_Action is selecting or clearing the rows
    bool running_ = false;

    qint64 StaffID = 0;
    qint64 BunkID = 0;  // -1: not looked up yet; below 1: in no bunk
    std::array<qint64, 8> Days{};
    bool Freeze = false;
};
