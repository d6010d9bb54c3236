// The weight-set editor: the named sets of weights with which the automatic scheduling scores its staff
// candidates, one row of param each.
#pragma once

#include "controls/RecordEditorFrame_gui.h"
#include "platform/Form.h"

#include <QString>

#include <array>

class ListBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmParam : public Form<frmParam>, public RecordEditorFrame {
public:
    // Shows the one window, opening it when it is not open; an open window keeps its list and its edits.
    static frmParam* ShowWindow();

    explicit frmParam(QWidget* parent = nullptr);

    // The working state for tests, which read and set it as a user's actions would: the private members
    // themselves, valid while the window lives.
    struct Probe {
        qint64& ParamID;
    };
    Probe TestProbe();

    // ---- Controls ----
    QLabel* lblSelect = nullptr;
    ListBox* lstParam = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* StaticText1 = nullptr;
    QLineEdit* txtAvailable = nullptr;
    QLabel* StaticText3 = nullptr;
    QLineEdit* txtNoFree = nullptr;
    QLabel* lblBunk = nullptr;
    QLineEdit* txtBunk = nullptr;
    QLabel* lblUnit = nullptr;
    QLineEdit* txtUnit = nullptr;
    QLabel* lblAdjUnit = nullptr;
    QLineEdit* txtAdjUnit = nullptr;
    QLabel* StaticText7 = nullptr;
    QLineEdit* txtEGroup = nullptr;
    QLabel* StaticText8 = nullptr;
    QLineEdit* txtBusySecondary = nullptr;
    QLabel* StaticText9 = nullptr;
    QLineEdit* txtSkill = nullptr;
    QLabel* StaticText10 = nullptr;
    QLineEdit* txtDept = nullptr;
    QLabel* StaticText11 = nullptr;
    QLineEdit* txtVeteran = nullptr;
    QLabel* lblFormerCIT = nullptr;
    QLineEdit* txtXCIT = nullptr;
    QLabel* StaticText13 = nullptr;
    QLineEdit* txtInterest = nullptr;
    Controls::RoundRect* RectUpdate = nullptr;
    QLabel* UpdateInfo = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdCancel = nullptr;

    // ---- Handlers ----
    // The text change of any of the twelve weight fields.
    void txtWeight_TextChange();

    // The text a floating-point weight is shown in, and compared in when saved.
    static QString FloatText(double value);
    // A whole-number weight as stored from a field's text: its leading number rounded, halves away from zero.
    static qint64 WholeWeight(const QString& text);

protected:
    void OpenExtra() override;
    void EnableRecordFields(bool enabled) override;
    void ClearRecordFields() override;
    void LoadFields(const Data::RowSet& rs) override;
    void RecordFields(const Data::RowSet& stored, QList<Field>& fields) override;

private:
    // One weight: its column, its field and its label in the change text (camp words are read at each save).
    struct Weight {
        const char* column;
        QLineEdit* frmParam::*field;
        bool isFloat;
    };
    static const std::array<Weight, 12> kWeights;
    static QString ChangeLabel(const QString& column);
    // The stored value of a weight as its field shows it.
    static QString StoredText(const Data::RowSet& rs, const Weight& weight);

    qint64 ParamID = 0;  // the weight set on the form
};
