// The person picker: the one window through which the program asks for staff members and campers. Its one
// instance lives on hidden between picks, with its filters as the user left them; People::SelectStaff asks
// through Ask, which prepares it, shows it modally and reads the answer.
#pragma once

#include "platform/ControlSet.h"
#include "platform/Form.h"

#include <QList>
#include <QString>

class ListBox;
class QCheckBox;
class QComboBox;
class QEvent;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class frmStaffSelect : public Form<frmStaffSelect, QDialog> {
public:
    // Registers People::SelectStaff as the event windows' person picker (events/Events_gui.h).
    static void InstallOpener();

    explicit frmStaffSelect(QWidget* parent = nullptr);

    // What People::SelectStaff does: prepares the one picker for the kind of pick, shows it modally and gives
    // the answer (see People_gui.h).
    static qint64 Ask(bool multiple, qint64 personGroup, bool requiresSlackID);
    // The persons of the last confirmed multiple pick, in the list's order.
    QList<qint64> PickedIDs() const { return SelectedStaffIDs; }
    // Persons were added, renamed or removed: the list rebuilds at the next activation.
    void MarkListStale() { ListStale = true; }

    // The working state for tests, which read and set it as a user's actions would: the private members
    // themselves, valid while the window lives.
    struct Probe {
        bool& Freeze;
        qint64& SelectedStaffID;
        qint64& NameLength;
        bool& Multiple;
        QList<qint64>& SelectedStaffIDs;
        bool& Cancelled;
        QString& SelectedStaffIDList;
        bool& ListStale;
        QString& Last_DBID;
        bool& RequiresSlackID;
    };
    Probe TestProbe();

    // ---- Controls ----
    QLabel* lblSelect = nullptr;
    QLineEdit* txtInput = nullptr;
    ListBox* lstStaff = nullptr;
    QPushButton* cmdSelectAll = nullptr;
    QPushButton* cmdInvert = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QCheckBox* chByDept = nullptr;
    QComboBox* cbxDept = nullptr;
    QCheckBox* chBySkill = nullptr;
    QComboBox* cbxSkill = nullptr;
    QLineEdit* txtSkillLevel = nullptr;
    QCheckBox* chByUnit = nullptr;
    QComboBox* cbxUnit = nullptr;
    QCheckBox* chByBunk = nullptr;
    QComboBox* cbxBunk = nullptr;
    QCheckBox* chByTimeOff = nullptr;
    QComboBox* cbxTimeOffPlan = nullptr;
    QCheckBox* chByDayOff = nullptr;
    QComboBox* cbxDayOff = nullptr;
    QCheckBox* chByNitOff = nullptr;
    QComboBox* cbxNitOff = nullptr;
    QCheckBox* chHasMeds = nullptr;
    QCheckBox* chByArrival = nullptr;
    QLineEdit* txtArrival = nullptr;
    QCheckBox* chByDeparture = nullptr;
    QLineEdit* txtDeparture = nullptr;
    QFrame* Separator1 = nullptr;
    QCheckBox* chBunk = nullptr;
    QCheckBox* chCAL1 = nullptr;
    QCheckBox* chCAL2 = nullptr;
    QCheckBox* chUnitLdr = nullptr;
    QCheckBox* chDeptHd = nullptr;
    QCheckBox* chDeptSp = nullptr;
    QCheckBox* chOther = nullptr;
    QCheckBox* chCIT = nullptr;
    QCheckBox* chCA = nullptr;
    QCheckBox* chCamper = nullptr;
    QPushButton* cmdAll = nullptr;
    QPushButton* cmdNone = nullptr;
    QPushButton* cmdStaff = nullptr;
    QPushButton* cmdCampers = nullptr;
    QFrame* Separator2 = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* cbxActive = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* cbxSortBy = nullptr;
    QTimer* Timer1 = nullptr;

    // ---- Methods ----
    // Rebuilds the list from the filters and person kinds; nothing while Freeze is set.
    void UpdateList();

    // ---- Handlers ----
    void Event_Activate();
    void cmdStaff_Action();
    void cmdCampers_Action();
    void cmdNone_Action();
    void cmdAll_Action();
    void txtInput_TextChange();
    bool txtInput_KeyDown(QKeyEvent* event);
    void Timer1_Action();
    void lstStaff_Change();
    void lstStaff_DoubleClick();
    void cmdSelectAll_Action();
    void cmdInvert_Action();
    void cmdOK_Action();
    void cmdCancel_Action();
    void cbxDept_Change();
    void cbxUnit_Change();
    void cbxBunk_Change();
    void cbxSkill_Change();
    void cbxTimeOffPlan_Change();
    void cbxDayOff_Change();
    void cbxNitOff_Change();
    void cbxSortBy_Change();
    void cbxActive_Change();
    void txtArrival_LostFocus();
    void txtDeparture_LostFocus();

    // The ten person-kind boxes with the StaffType each lists, in the order the list statement reads them.
    QList<std::pair<QCheckBox*, int>> KindBoxes() const;

protected:
    void Event_Close() override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Event_Open();
    // Enables and ticks the kind boxes and buttons for personGroup (1 staff, 2 anyone, 3 campers).
    void PrepareKinds(qint64 personGroup);
    // The five record popups, from the connected database.
    void FillRecordPopups();
    void SetTimer();
    void PreType();
    void OK();
    void All();
    // Sets the ten kind boxes (staff side, camper side) with one rebuild.
    void SetKinds(bool staffSide, bool camperSide);
    // A date field left: a date or nothing refreshes, anything else keeps the focus there.
    void DateLeft(QLineEdit* field, const QString& label);
    // The statement UpdateList runs; empty when no person kind is ticked or a ticked date is invalid (told).
    bool BuildStatement(QString& sql, bool& noKinds);
    int SelectedRowCount() const;

    bool Freeze = true;  // while set, nothing rebuilds the list or reacts to the typed text
    qint64 SelectedStaffID = 0;
    qint64 NameLength = 0;  // length of the typed text when it was last matched or completed
    QString NameHandled;    // the typed text then
    bool Multiple = false;
    QList<qint64> SelectedStaffIDs;
    bool Cancelled = false;
    QString SelectedStaffIDList;  // the same IDs joined by ","
    bool ListStale = false;       // rebuild the list at the next activation
    QString Last_DBID;            // the database the popups and the list were made for
    bool RequiresSlackID = false;
};
