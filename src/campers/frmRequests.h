// "Enter Camper Requests": ranked requests for signup events, camper by camper, typed or scanned; choosing an
// event saves the request, with any go-with friends gathered for it.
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

class frmRequests : public Form<frmRequests, QWidget> {
public:
    explicit frmRequests(QWidget* parent = nullptr);
    ~frmRequests() override;

    // Shows the one window, opening it on first use; an open one comes to the front unchanged.
    static frmRequests* ShowWindow();

    // ---- Controls ----
    QLabel* lblWeeks = nullptr;
    QComboBox* cbxEType = nullptr;
    QLabel* StaticText1 = nullptr;
    ListBox* lstRequests = nullptr;
    QPushButton* cmdRefreshList = nullptr;
    QPushButton* cmdClose = nullptr;
    QComboBox* cbxEvents = nullptr;
    ListBox* lstGoWith = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText4 = nullptr;
    QComboBox* cbxCamper = nullptr;
    QComboBox* cbxGoWith1 = nullptr;
    QComboBox* cbxGoWith2 = nullptr;
    QPushButton* cmdRemoveGoWith = nullptr;
    QLabel* StaticText5 = nullptr;
    QLineEdit* txtChoice = nullptr;
    QPushButton* cmdSave = nullptr;
    Controls::RoundRect* RectUpdate = nullptr;
    QLabel* UpdateInfo = nullptr;
    QLabel* StaticText6 = nullptr;
    QLabel* StaticText2 = nullptr;
    QPushButton* cmdNextCamper = nullptr;
    QPushButton* cmdRemoveRequest = nullptr;
    Canvas* cvScan = nullptr;
    QLineEdit* txtBarcode = nullptr;
    QCheckBox* chShortList = nullptr;

    // ---- Handlers ----
    void cbxEType_Change();
    void cbxEType_TextChanged();
    void cmdRefreshList_Action();
    void cmdClose_Action();
    void cbxEvents_Change();
    void cbxGoWith1_Change();
    void cbxGoWith2_Change();
    void cmdRemoveGoWith_Action();
    void txtChoice_TextChange();
    void cmdSave_Action();
    void cmdNextCamper_Action();
    void cmdRemoveRequest_Action();
    void cvScan_Paint(QPainter& g);
    bool txtBarcode_KeyDown(int key);
    void chShortList_Action();

    // ---- Properties ----
    qint64 EventID = 0;
    // The choice the field shows when the window opens: a request saved before the field changes is stored
    // as the choice the user sees.
    qint64 Choice = 1;
    qint64 Seq = 0;

private:
    void Event_Open();
    void Event_Close() override;

    void UpdateList();
    void UpdateEvents();
    void UpdateCamperList();
    void AddGoWithCamper(qint64 camperID);
    QString FormatGoWith() const;
    void ParseBarcode();
    void PersonScan(qint64 barcode);
    void EventScan(qint64 eventID);
    void SaveRecord();

    // The chosen event type's ID: the row whose text is the typed text, case ignored; 0 for none.
    qint64 SelectedEType() const;

    qint64 logoutKey_ = 0;
    bool scanning_ = false;  // one scan at a time: a box opened by a save must not start a second
};
