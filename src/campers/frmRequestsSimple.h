// "Enter Camper Requests" for single choices: first-choice requests for signup events, one pick at a time, typed
// or scanned; choosing an event saves the request at once.
#pragma once

#include "platform/Form.h"

#include <QWidget>

class Canvas;
class ListBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
namespace Controls {
class RoundRect;
}

class frmRequestsSimple : public Form<frmRequestsSimple, QWidget> {
public:
    explicit frmRequestsSimple(QWidget* parent = nullptr);
    ~frmRequestsSimple() override;

    // Shows the one window, opening it on first use; an open one comes to the front unchanged.
    static frmRequestsSimple* ShowWindow();

    // ---- Controls ----
    QLabel* lblWeeks = nullptr;
    QLabel* StaticText1 = nullptr;
    QComboBox* cbxEType = nullptr;
    QLabel* StaticText2 = nullptr;
    QComboBox* cbxEvents = nullptr;
    ListBox* lstRequests = nullptr;
    QLabel* StaticText3 = nullptr;
    QComboBox* cbxCamper = nullptr;
    QPushButton* cmdRemoveRequest = nullptr;
    QPushButton* cmdRefreshList = nullptr;
    Controls::RoundRect* RectUpdate = nullptr;
    QLabel* UpdateInfo = nullptr;
    QCheckBox* chShortList = nullptr;
    QLabel* StaticText6 = nullptr;
    Canvas* cvScan = nullptr;
    QLineEdit* txtBarcode = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdNextCamper = nullptr;
    QPushButton* cmdClose = nullptr;

    // ---- Handlers ----
    void cbxEType_Change();
    void cbxEType_TextChanged();
    void cbxEvents_Change();
    void cmdNextCamper_Action();
    void cmdRefreshList_Action();
    void chShortList_Action();
    void cmdClose_Action();
    void cmdSave_Action();
    void cmdRemoveRequest_Action();
    void cvScan_Paint(QPainter& g);
    bool txtBarcode_KeyDown(int key);

    // ---- Properties ----
    qint64 EventID = 0;
    qint64 Seq = 0;

private:
    void Event_Open();
    void Event_Close() override;

    void UpdateEvents();
    void UpdateCamperList();
    void UpdateList();
    void ParseBarcode();
    void SaveRecord();

    // The chosen event type's ID: the row whose text is the typed text, case ignored; 0 for none.
    qint64 SelectedEType() const;

    qint64 logoutKey_ = 0;
    bool scanning_ = false;  // one scan at a time: a box opened by a save must not start a second
};
