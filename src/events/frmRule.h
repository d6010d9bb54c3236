// The custom rules editor: the camp's own SQL checks, each listing items of one record type with a line of text,
// kept, changed and removed by administrators and run once into a result list by anyone signed in.
#pragma once

#include "controls/RecordEditorFrame_gui.h"
#include "platform/Form.h"

#include <QString>
#include <QtGlobal>

class ListBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmRule : public Form<frmRule>, public RecordEditorFrame {
public:
    // How many characters of a statement the change text shows before "...".
    static constexpr int kLoggedStatement = 50;

    // Shows the one window, opening it when it is not open.
    static frmRule* ShowWindow();

    explicit frmRule(QWidget* parent = nullptr);

    // The working state for tests, which read it: the private members themselves, valid while the window lives.
    struct Probe {
        qint64& RuleID;
    };
    Probe TestProbe();

    // What the change text shows of a changed statement.
    static QString StatementItem(const QString& statement);

    // ---- Controls ----
    QLabel* lblSelect = nullptr;
    ListBox* lstRules = nullptr;
    Controls::RoundRect* RectUpdate = nullptr;
    QLabel* UpdateInfo = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* txtName = nullptr;
    QCheckBox* chEnabled = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* cbxRecType = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtDesc = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* txtSQL = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdRunRule = nullptr;

    // ---- Handlers ----
    void txtDesc_TextChange();
    void txtSQL_TextChange();
    void cbxRecType_Change();
    void chEnabled_Action();
    void cmdRunRule_Action();

protected:
    void OpenExtra() override;
    void EnableRecordFields(bool enabled) override;
    void ClearRecordFields() override;
    void LoadFields(const Data::RowSet& rs) override;
    void RecordFields(const Data::RowSet& stored, QList<Field>& fields) override;

private:
    qint64 RuleID = 0;  // the rule on the form

    // The record type the popup shows; the stored one when it shows none.
    qint64 ChosenType(qint64 stored) const;
};
