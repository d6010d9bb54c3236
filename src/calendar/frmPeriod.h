// The periods editor: the periods of the camp day, the rows of every schedule grid, with their order, type,
// medication time and printed header lines.
#pragma once

#include "controls/RecordEditorFrame_gui.h"
#include "platform/ControlSet.h"
#include "platform/Form.h"

#include <array>

class ListBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmPeriod : public Form<frmPeriod>, public RecordEditorFrame {
public:
    // Shows the one window, opening it when it is not open.
    static frmPeriod* ShowWindow();

    explicit frmPeriod(QWidget* parent = nullptr);

    // The window's working state, for tests.
    struct Probe {
        qint64& PeriodID;
    };
    Probe TestProbe();

    // ---- Operations ----
    // Warns when periods share a display order.
    void CheckDups();

    // ---- Handlers ----
    void txtDisplayOrder_TextChange();
    void txtHeader_TextChange();
    void radType_Action(int index);
    void cbxMedTime_Change();
    void txtDisplayOrder_LostFocus();

    // ---- Controls ----
    QLabel* lblSelect = nullptr;
    ListBox* lstPeriod = nullptr;
    Controls::RoundRect* RectUpdate = nullptr;
    QLabel* UpdateInfo = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* lblLevel = nullptr;
    QLineEdit* txtDisplayOrder = nullptr;
    ControlSet<QRadioButton> radType{QStringLiteral("radType")};  // 0 "Unknown" (never shown), 1 "Activity", 2 "Meal"
    QLabel* StaticText21 = nullptr;
    QComboBox* cbxMedTime = nullptr;
    QLabel* lblLeader = nullptr;
    QLineEdit* txtHeader1 = nullptr;
    QLabel* lblLeader1 = nullptr;
    QLineEdit* txtHeader2 = nullptr;
    QLabel* lblLeader11 = nullptr;
    QLineEdit* txtHeader3 = nullptr;
    QLabel* lblLeader111 = nullptr;
    QLineEdit* txtHeader4 = nullptr;
    QLabel* lblLeader1111 = nullptr;
    QLineEdit* txtHeader5 = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void EnableRecordFields(bool enabled) override;
    void ClearRecordFields() override;
    void LoadRecord(const Data::StoredRow& row) override;
    void CompareRecord(const Data::StoredRow& stored, QList<Field>& fields) override;
    void SaveEnded(bool relisted) override;
    void DeleteEnded(bool removed) override;

private:
    qint64 PeriodID = 0;  // the period on the form

    void EscapeKey();
    std::array<QLineEdit*, 5> Headers() const;
    // Switches the type's button on; a stored type without a button shows none on.
    void ShowType(qint64 type);
    // The button that is on, -1 when none is.
    int CheckedType() const;
};
