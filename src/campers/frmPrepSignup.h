// "Prepare Signups": camper barcode numbers (status, assigning, repairing shared numbers) and the printouts of the
// signup loop: signup sheets, the activity list, event lists with choice barcodes, camper labels, bunk lists and
// request lists. The window's files: this one's .cpp (layout, opening, barcodes) and _Print (the print buttons).
#pragma once

#include "platform/Form.h"

#include <QString>
#include <QWidget>
#include <QtGlobal>

class ListBox;
class PagePanel;
class QCheckBox;
class QComboBox;
class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class ReportButton;

namespace PrepSignup {

// What the label options say before anything prints: the message that stops the print, or the empty text to go.
// countText is txtCount's text, identify the chosen row of the identification (0 none, 1 number, 2 letter,
// 3 custom), sequence the custom sequence as typed.
QString LabelCheck(const QString& countText, int identify, const QString& sequence);

}  // namespace PrepSignup

class frmPrepSignup : public Form<frmPrepSignup, QWidget> {
public:
    explicit frmPrepSignup(QWidget* parent = nullptr);
    ~frmPrepSignup() override;

    // Shows the one window, making and opening it when there is none.
    static frmPrepSignup* ShowWindow();

    // ---- Opening, activation, barcodes ----
    void Event_Open();
    void Event_Activate();
    void UpdateBarcodeStatus();
    void cmdClose_Action();
    void cmdAssignBarcodes_Action();
    void cmdFixDupBarcodes_Action();

    // ---- Print buttons ----
    void cmdSignupSheet_Action();
    void cmdActivityList_Action();
    void cmdPrintEventList_Action();
    void cmdPrintEventListChoices_Action();
    void cmdLabels_Action();
    void cmdList_Action();
    void cmdRequests_Action();

    // ---- Controls ----
    PagePanel* tabSignups = nullptr;
    QLabel* lblWeeksInfo = nullptr;
    QPushButton* cmdClose = nullptr;
    // Barcodes
    QLabel* lblMissingBarcodes = nullptr;
    QPushButton* cmdAssignBarcodes = nullptr;
    QPushButton* cmdFixDupBarcodes = nullptr;
    QLabel* lblDuplicateBarcodes = nullptr;
    // Signups
    QLabel* lblSelect = nullptr;
    ListBox* lstEType = nullptr;
    QPushButton* cmdSignupSheet = nullptr;
    QLabel* StaticText1 = nullptr;
    QPushButton* cmdActivityList = nullptr;
    QPushButton* cmdRequests = nullptr;
    // Bunks
    QLabel* lblBunkSelect = nullptr;
    ListBox* lstBunks = nullptr;
    QLabel* lblCount = nullptr;
    QLineEdit* txtCount = nullptr;
    QCheckBox* chAdvance = nullptr;
    QCheckBox* chSkip = nullptr;
    QLabel* lblCount1 = nullptr;
    QComboBox* cbxIdentify = nullptr;
    QLabel* lblCount2 = nullptr;
    QLineEdit* txtCustomSequence = nullptr;
    QPushButton* cmdLabels = nullptr;
    QPushButton* cmdList = nullptr;
    // Scanning Sheets
    QComboBox* cbxEType = nullptr;
    QLabel* StaticText2 = nullptr;
    ReportButton* cmdPrintEventList = nullptr;
    QLabel* StaticText3 = nullptr;
    ReportButton* cmdPrintEventListChoices = nullptr;
    QLabel* StaticText4 = nullptr;

protected:
    bool event(QEvent* e) override;

private:
    void BuildLayout();
    void ConnectHandlers();
    // The barcode buttons write staff rows: only with the right to change the schedule, tested again on a press.
    void EnableBarcodeButtons();
    // The hidden first column of the selected rows, in row order, joined by commas; empty when none is selected.
    static QString SelectedIDs(const ListBox* list);
    // Labels and bunk lists need every camper numbered once: False (and the Barcodes tab in front) otherwise.
    bool BarcodesReady();
    void PrintSignupMaterial(bool sheets);
    void PrintEventList(bool choices);

    bool missing_ = false;     // the last status found campers without a number
    bool duplicated_ = false;  // the last status found a number held twice
    qint64 logoutKey_ = 0;
};
