// The locations editor: where activities run, the area each lies in, the flags the conflict checks, trip
// medication lists and meal planning read, and the activity-locations held there.
#pragma once

#include "controls/RecordEditorFrame_gui.h"
#include "platform/Form.h"

#include <QString>
#include <QStringList>

class BevelButton;
class ListBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmLocation : public Form<frmLocation>, public RecordEditorFrame {
public:
    // Shows the one window, opening it when it is not open.
    static frmLocation* ShowWindow();

    explicit frmLocation(QWidget* parent = nullptr);

    // The working state for tests, which read it: the private members themselves, valid while the window lives.
    struct Probe {
        qint64& LocID;
    };
    Probe TestProbe();

    // The in-use list of a refused delete: the entries joined by ", ", past 50 characters cut there and "..." added.
    static QString InUseList(const QStringList& entries);

    // ---- Controls ----
    QLabel* lblSelect = nullptr;
    ListBox* lstLocation = nullptr;
    Controls::RoundRect* RectUpdate = nullptr;
    QLabel* UpdateInfo = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* lblArea = nullptr;
    QComboBox* cbxArea = nullptr;  // row tag: AreaID
    BevelButton* cmdEditArea = nullptr;
    QCheckBox* chMultiple = nullptr;
    QCheckBox* chMeds = nullptr;
    QCheckBox* chMeals = nullptr;
    QLabel* Label1 = nullptr;
    ListBox* lstUsedBy = nullptr;  // row tag: ActID
    BevelButton* cmdEditAct = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdCancel = nullptr;

    // ---- Handlers ----
    // The frame's, under this window's names.
    void Event_Opening() { Event_Open(); }
    void lstLocation_SelectionChanged() { List_Change(); }
    void txtName_TextChanged() { txtName_TextChange(); }
    void cmdOK_Pressed() { cmdOK_Action(); }
    void cmdApply_Pressed() { cmdApply_Action(); }
    void cmdCancel_Pressed() { cmdCancel_Action(); }
    void cmdAdd_Pressed() { cmdAdd_Action(); }
    void cmdDelete_Pressed() { cmdDelete_Action(); }
    // This window's own.
    void cbxArea_SelectionChanged();
    void chMultiple_ValueChanged();
    void chMeds_ValueChanged();
    void chMeals_ValueChanged();
    void cmdEditAct_Pressed();
    void cmdEditArea_Pressed();

protected:
    void OpenExtra() override;
    void EnableRecordFields(bool enabled) override;
    void ClearRecordFields() override;
    void LoadRecord(const Data::StoredRow& row) override;
    void LoadDone() override;
    bool CheckRecord() override;
    void CompareRecord(const Data::StoredRow& stored, QList<Field>& fields) override;
    QString InUseRefusalRows(const QList<Data::StoredRow>& used) override;
    bool DeleteLocking() override;

private:
    // The activities held at the location on the form, as they are stored now.
    void FillUsedBy();

    qint64 LocID = 0;  // the location on the form
};
