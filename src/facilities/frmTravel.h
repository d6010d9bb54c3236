// The travel rules editor: sequences of areas over periods that the schedule quality checks report as errors.
// Its two ID lists are kept in one stored form, which the travel check and the database validation read too.
#pragma once

#include "controls/RecordEditorFrame_gui.h"
#include "platform/Form.h"

#include <QString>

class ListBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmTravel : public Form<frmTravel>, public RecordEditorFrame {
public:
    // Shows the one window, opening it when it is not open.
    static frmTravel* ShowWindow();

    explicit frmTravel(QWidget* parent = nullptr);

    // The working state for tests, which read it: the private members themselves, valid while the window lives.
    struct Probe {
        qint64& TravelID;
    };
    Probe TestProbe();

    // ---- Controls ----
    Controls::RoundRect* RectUpdate = nullptr;
    QLabel* UpdateInfo = nullptr;
    QLabel* lblSelect = nullptr;
    ListBox* lstTravel = nullptr;
    QLabel* lblInfo = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* lblArea1 = nullptr;
    QLineEdit* txtPeriodIDs = nullptr;
    QLabel* lblArea2 = nullptr;
    QLineEdit* txtAreaIDs = nullptr;
    QPushButton* cmdUpdateDesc = nullptr;
    QPlainTextEdit* txtDescription = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdCancel = nullptr;
    QCheckBox* chEnabled = nullptr;

    // ---- Operations ----
    // Brings both list fields into their stored form, leaving Modified as it was.
    void CleanIDs();
    // Normalises the lists and shows them as names, or what is wrong with them.
    void UpdateDesc();

    // The stored form of a typed list: the entries that read as a number other than zero, as typed, in their
    // order, joined by ","; a period list of exactly "*" stays. Periods read decimal numbers, areas whole ones.
    static QString CleanList(const QString& text, bool periods);
    // The description of two lists in stored form; False when a name lookup failed (the door has told).
    static bool Description(const QString& periodIDs, const QString& areaIDs, QString& description);

    // ---- Handlers ----
    void txtPeriodIDs_TextChange();
    void txtPeriodIDs_LostFocus();
    void txtAreaIDs_TextChange();
    void txtAreaIDs_LostFocus();
    void txtDescription_TextChange();
    void cmdUpdateDesc_Action();
    void chEnabled_Action();

protected:
    void OpenExtra() override;
    void EnableRecordFields(bool enabled) override;
    void ClearRecordFields() override;
    void LoadRecord(const Data::StoredRow& row) override;
    void LoadDone() override;
    void PrepareSave() override;
    void CompareRecord(const Data::StoredRow& stored, QList<Field>& fields) override;

private:
    qint64 TravelID = 0;  // the rule on the form
};
