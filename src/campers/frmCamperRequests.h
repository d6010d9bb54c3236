// "Camper Requests": one camper's signup requests in calendar order, the scheduled ones in bold, with the share
// of first, second and third choices that is scheduled. A new window per opening; it closes itself after two
// minutes.
#pragma once

#include "output/ResultWindows_gui.h"
#include "platform/Form.h"

#include <QWidget>

class BevelButton;
class ListBox;
class QLabel;
class QPushButton;
class QTimer;

class frmCamperRequests : public Form<frmCamperRequests, QWidget> {
public:
    explicit frmCamperRequests(QWidget* parent = nullptr);

    // Makes a new view for the camper, fills it and shows it.
    static frmCamperRequests* ShowFor(qint64 camperStaffID);

    // ---- Properties ----
    // The camper whose requests the view lists; 0 for none.
    qint64 CamperStaffID() const { return camperStaffID_; }

    // ---- Methods ----
    void UpdateList();

    // ---- Controls ----
    BevelButton* cmdHelp = nullptr;
    QLabel* lblHeader = nullptr;
    ListBox* lstRequests = nullptr;
    QLabel* lblInfo = nullptr;
    QPushButton* cmdClose = nullptr;
    QTimer* Timer1 = nullptr;

    // ---- Events and handlers ----
    void Event_Open();
    void Event_Activate();
    void cmdClose_Action();
    void cmdHelp_Action();
    void Timer1_Action();
    void lstRequests_CellTextPaint(int row);
    void lstRequests_DoubleClick();

protected:
    bool event(QEvent* e) override;

private:
    ResultWindows::ActivationFilter activation_;
    qint64 camperStaffID_ = 0;
};
