// The departments editor: each department's name and description, its head and assistant head, the spacing of
// its event rosters and its two roster switches.
#pragma once

#include "controls/RecordEditorFrame_gui.h"
#include "platform/Form.h"

class BevelButton;
class ListBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmDept : public Form<frmDept>, public RecordEditorFrame {
public:
    // Shows the one window, opening it when it is not open.
    static frmDept* ShowWindow();

    explicit frmDept(QWidget* parent = nullptr);

    // A refusal's list of names: longer than limit characters, it is cut there and "..." follows.
    static QString CutList(const QString& joined, int limit);
    // Whether no activity and no person is in the department; False once the refusal is told (or a read failed).
    bool NotInUse();

    // The working state for tests, which read and set it as a user's actions would: the private members
    // themselves, valid while the window lives.
    struct Probe {
        qint64& DeptID;
        qint64& HeadID;
        qint64& AsstHeadID;
    };
    Probe TestProbe();

    // ---- Controls ----
    QLabel* StaticText1 = nullptr;
    ListBox* lstDept = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* StaticText6 = nullptr;
    QLineEdit* txtDescription = nullptr;
    QLabel* StaticText3 = nullptr;
    QCheckBox* chPrintDeptRosters = nullptr;
    QCheckBox* chShowRecurring = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QLineEdit* txtHeadName = nullptr;
    QLabel* StaticText4 = nullptr;
    QLineEdit* txtAsstHeadName = nullptr;
    QLineEdit* txtEventRosterSpacing = nullptr;
    QLabel* StaticText7 = nullptr;
    BevelButton* cmdDelDeptHd = nullptr;
    BevelButton* cmdSelectDeptHd = nullptr;
    BevelButton* cmdSelectDeptAsst = nullptr;
    BevelButton* cmdDelDeptAsst = nullptr;
    Controls::RoundRect* RectUpdate = nullptr;
    QLabel* UpdateInfo = nullptr;

    // ---- Handlers ----
    void MarkModified();  // the fields' and boxes' change handlers: they only mark the record changed
    void txtEventRosterSpacing_LostFocus();
    void cmdSelectDeptHd_Action();
    void cmdDelDeptHd_Action();
    void cmdSelectDeptAsst_Action();
    void cmdDelDeptAsst_Action();
    void cmdDelete_Action() override;

protected:
    void EnableRecordFields(bool enabled) override;
    void ClearRecordFields() override;
    void LoadFields(const Data::RowSet& rs) override;
    void RecordFields(const Data::RowSet& stored, QList<Field>& fields) override;
    QString ChangeName(const Data::RowSet& stored) const override;
    void DeleteEnded(bool removed) override;
    void SaveReading(const Data::RowSet& stored) override;
    void SaveEnded(bool relisted) override;

private:
    // Letter case alone counts as no change: such a change is stored without being logged or relisted.
    static bool DiffersFromStored(const QLineEdit* field, const Data::RowSet& stored, const char* column);

    qint64 DeptID = 0;  // the department on the form
    qint64 HeadID = 0;
    qint64 AsstHeadID = 0;
    bool relistDue_ = false;  // the save found the name or the description changed: the list is refilled
};
