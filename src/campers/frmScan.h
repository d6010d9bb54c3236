// "Scan Barcodes": filled-in signup sheets become camper tickets, and permission codes after a camper card
// become activity permissions. The window has the code looked up, takes the scan machine's step and carries out
// its write.
#pragma once

#include "campers/ScanSheet.h"
#include "platform/Form.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class frmScan : public Form<frmScan, QWidget> {
public:
    explicit frmScan(QWidget* parent = nullptr);
    ~frmScan() override;

    // Shows the one window, opening it on first use; an open one keeps its state.
    static frmScan* ShowWindow();

    // ---- Controls ----
    QLabel* StaticText1 = nullptr;
    QLineEdit* txtBarcode = nullptr;
    QLabel* lblInfo = nullptr;
    QPushButton* cmdDone = nullptr;

    // ---- Handlers ----
    bool txtBarcode_KeyDown(int key);
    void cmdDone_Action();

    // ---- Properties ----
    // Where the scanning stands: the open sheet, the camper of the last camper code.
    const ScanSheet::State& ScanState() const { return state_; }

private:
    void Event_Close() override;
    void ParseBarcode();

    ScanSheet::State state_;
    qint64 logoutKey_ = 0;
    bool scanning_ = false;
};
