// The time-off plan editor: the camp's plans on the left, the chosen plan's name and its dated entries on the
// right. Entries are changed in memory and written with the plan.
#pragma once

#include "controls/RecordEditorFrame_gui.h"
#include "people/TimeOffPlanStore.h"
#include "platform/Form.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

class BevelButton;
class ListBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class frmTimeOffPlan : public Form<frmTimeOffPlan>, public RecordEditorFrame {
public:
    // Shows the one window, opening it when it is not open.
    static frmTimeOffPlan* ShowWindow();

    explicit frmTimeOffPlan(QWidget* parent = nullptr);

    // The working state for tests, which read and set it as a user's actions would: the private members
    // themselves, valid while the window lives.
    struct Probe {
        qint64& PlanID;
        QList<People::TimeOffEntryRecord>& TOE;
        qint64& LastEntry;
        QList<QDateTime>& TOEUpdateDate;
        qint64& EntryID;
        qint64& TOEIndex;
        qint64& SelectedDayOfCamp;
    };
    Probe TestProbe();

    // ---- Entry side ----
    void UpdateEntryList(qint64 index);
    void UpdateEntryForm();
    [[nodiscard]] bool DeleteEntry(qint64 index);
    // The one description of an entry: activity and location, day and date, period.
    static QString DescribeEntry(qint64 actLocID, qint64 dayOfCamp, qint64 periodID);

    // ---- Handlers ----
    void lstPlans_Change();
    void lstEntries_Change();
    void txtEntryDate_LostFocus();
    void cmdGetEntryDate_Pressed();
    void cmdUpdateEntry_Action();
    void cmdAddEntry_Action();
    void cmdRestoreEntry_Action();
    void cmdDeleteEntry_Action();
    void cmdDelete_Action() override;
    void cmdApply_Action() override;

    // ---- Controls ----
    QLabel* lblSelect = nullptr;
    ListBox* lstPlans = nullptr;
    ControlSet<QLabel> Labels{QStringLiteral("Labels")};  // members 2 and 3 only
    QLineEdit* txtName = nullptr;
    QFrame* Separator1 = nullptr;
    ListBox* lstEntries = nullptr;
    QLabel* StaticText1 = nullptr;
    QComboBox* cbxActLoc = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* txtEntryDate = nullptr;
    BevelButton* cmdGetEntryDate = nullptr;
    QLabel* txtEntryDay = nullptr;
    QLabel* StaticText4 = nullptr;
    QComboBox* cbxPeriodID = nullptr;
    QPushButton* cmdUpdateEntry = nullptr;
    QPushButton* cmdAddEntry = nullptr;
    QPushButton* cmdRestoreEntry = nullptr;
    QPushButton* cmdDeleteEntry = nullptr;
    Controls::RoundRect* RectUpdate = nullptr;
    QLabel* UpdateInfo = nullptr;
    Controls::RoundRect* RectUpdateEntry = nullptr;
    QLabel* UpdateInfoEntry = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void OpenExtra() override;
    void ListRefilling() override;
    void EnableRecordFields(bool enabled) override;
    void ClearRecordFields() override;
    bool LoadRows() override;
    bool CheckRecord() override;
    bool SaveRows() override;
    std::function<void()> KeepRows() override;
    void SaveEnded(bool relisted) override;
    QString ChangeName(const Data::RowSet& stored) const override;

private:
    // Plans are changed only by users with both the Update and the Admin privilege.
    static bool MayPlan();
    static bool MayPlanOrSay();
    // Reads the plan's entries into memory with room for 100 more.
    bool LoadEntries();
    void EntryMessage(const QString& message);

    qint64 PlanID = 0;
    QList<People::TimeOffEntryRecord> TOE;  // sized at each load: the stored count plus 100 spare
    qint64 LastEntry = -1;
    QList<QDateTime> TOEUpdateDate;
    qint64 EntryID = 0;
    qint64 TOEIndex = -1;
    qint64 SelectedDayOfCamp = 0;
};
