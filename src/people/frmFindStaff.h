// The staff finder: the staff who could take one event, filtered by skill, interest, department and whether they
// are free, best first; the chosen ones are scheduled into the event at the chosen staff level.
#pragma once

#include "platform/Form.h"
#include "people/StaffFinder.h"

class ListBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class UpDownArrows;

class frmFindStaff : public Form<frmFindStaff, QDialog> {
public:
    explicit frmFindStaff(QWidget* parent = nullptr);

    // Shows the one finder (made on first use) and loads the event into it.
    static void Open(qint64 eventID);
    // Registers Open as the event windows' staff finder (Events::FindStaff).
    static void InstallOpener();

    // The working state for tests, which read and set it as a user's actions would: the private members
    // themselves, valid while the window lives.
    struct Probe {
        qint64& EventID;
        qint64& DayOfCamp;
        qint64& PeriodID;
        qint64& ActID;
        qint64& DeptID;
    };
    Probe TestProbe();

    // ---- Controls ----
    ListBox* lstStaff = nullptr;
    QPlainTextEdit* txtInfo = nullptr;
    QLabel* StaticText1 = nullptr;
    QLineEdit* txtMinSkillLevel = nullptr;
    UpDownArrows* updnMinSkillLevel = nullptr;
    QCheckBox* chInterest = nullptr;
    QCheckBox* chAvailable = nullptr;
    QCheckBox* chInDept = nullptr;
    QPushButton* cmdFind = nullptr;
    QComboBox* cbxStaffLevel = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Loads the event and refreshes the list.
    void FindStaff(qint64 eventID);
    // The filters as the controls stand, for the loaded event.
    StaffFinder::Filter CurrentFilter() const;

    // ---- Handlers ----
    void txtMinSkillLevel_TextChange();
    void updnMinSkillLevel_Down();
    void updnMinSkillLevel_Up();
    void lstStaff_Change();
    void cmdFind_Action();
    void cmdOK_Action();
    void cmdCancel_Action();

private:
    void Event_Open();
    void UpdateList();

    qint64 EventID = 0;
    qint64 DayOfCamp = 0;
    qint64 PeriodID = 0;
    qint64 ActID = 0;
    qint64 DeptID = 0;
};
