// The units editor: the camp's units with their leader, assistant leader, default staff member (whose events show
// on the schedules of the unit's bunks and persons that have none of their own) and display order.
#pragma once

#include "controls/RecordEditorFrame_gui.h"
#include "platform/Form.h"

class BevelButton;
class ListBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmUnit : public Form<frmUnit>, public RecordEditorFrame {
public:
    // Shows the one window, opening it when it is not open.
    static frmUnit* ShowWindow();

    explicit frmUnit(QWidget* parent = nullptr);

    // The working state for tests, which read and set it as a user's actions would: the private members
    // themselves, valid while the window lives.
    struct Probe {
        qint64& UnitID;
        qint64& LeaderID;
        qint64& AsstID;
        qint64& DefaultID;
    };
    Probe TestProbe();

    // ---- Controls ----
    QLabel* lblSelect = nullptr;
    ListBox* lstUnit = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* lblLeader = nullptr;
    QLineEdit* txtHeadName = nullptr;
    BevelButton* cmdDelLdr = nullptr;
    BevelButton* cmdSelectLdr = nullptr;
    QLabel* lblAsst = nullptr;
    QLineEdit* txtAsstName = nullptr;
    BevelButton* cmdDelAsst = nullptr;
    BevelButton* cmdSelectAsst = nullptr;
    QLabel* lblDefault = nullptr;
    QLineEdit* txtDefaultName = nullptr;
    BevelButton* cmdDelDefault = nullptr;
    BevelButton* cmdSelectDefault = nullptr;
    QLabel* lblLevel = nullptr;
    QLineEdit* txtLevel = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    Controls::RoundRect* RectUpdate = nullptr;
    QLabel* UpdateInfo = nullptr;

    // ---- Handlers ----
    void txtLevel_TextChange();
    void txtLevel_LostFocus();
    void cmdSelectLdr_Action();
    void cmdDelLdr_Action();
    void cmdSelectAsst_Action();
    void cmdDelAsst_Action();
    void cmdSelectDefault_Action();
    void cmdDelDefault_Action();
    void cmdDelete_Action() override;

protected:
    void OpenExtra() override;
    void EnableRecordFields(bool enabled) override;
    void ClearRecordFields() override;
    void LoadFields(const Data::RowSet& rs) override;
    void RecordFields(const Data::RowSet& stored, QList<Field>& fields) override;
    void DeleteEnded(bool removed) override;

private:
    // Refuses, with its message, while bunks belong to the unit; False also when the read failed.
    bool NoBunksIn();
    void SetPerson(qint64& id, QLineEdit* field, qint64 personID);

    qint64 UnitID = 0;  // the unit on the form
    qint64 LeaderID = 0;
    qint64 AsstID = 0;
    qint64 DefaultID = 0;
};
