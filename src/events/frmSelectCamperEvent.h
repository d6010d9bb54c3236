// "Select Event": places one camper into one signup event of a day and period by hand. The schedule grid fills it
// (the candidate events, the camper's requests, the camper and the ticket the camper held in the clicked cell)
// and shows it without waiting; OK writes the ticket itself.
#pragma once

#include "events/Events_gui.h"
#include "platform/ControlSet.h"
#include "platform/Form.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <utility>

class ListBox;
class QLabel;
class QPushButton;
class QRadioButton;
class SwitchButton;

class frmSelectCamperEvent : public Form<frmSelectCamperEvent, QWidget> {
public:
    explicit frmSelectCamperEvent(QWidget* parent = nullptr);

    // The door's offer: its callers never include this window.
    using Offer = Events::CamperEventOffer;
    // The one window, filled with the offer, shown and raised.
    static frmSelectCamperEvent* Open(const Offer& offer);

    // The camper the window chooses for, and the ticket the choice replaces.
    qint64 Camper() const { return CamperStaffID; }
    qint64 TicketToDelete() const { return CtktToDelete; }

    // ---- Controls ----
    QLabel* lblEvents = nullptr;
    QLabel* lblEvents1 = nullptr;
    ListBox* lstRequests = nullptr;
    QLabel* lblEvents2 = nullptr;
    ListBox* lstEvents = nullptr;
    QLabel* StaticText1 = nullptr;
    ControlSet<QRadioButton> radChoice{QStringLiteral("radChoice")};  // 1 "1st", 2 "2nd", 3 "3rd"
    SwitchButton* swGroup = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Validates the choice and writes the ticket.
    void OK();

    // ---- Handlers ----
    void cmdOK_Action();
    void cmdCancel_Action();
    void lstEvents_DoubleClick();
    void lstRequests_Change();
    // Column 0 of the row in bold when the cell tag of column 1 says the event has room.
    void lstEvents_CellTextPaint(int row);

private:
    // Adds an event row: the row tag is the event, room (the event still has seats) shows its name in bold.
    void AddEventRow(qint64 eventID, const QString& name, const QString& limits, const QString& count, bool room);

    qint64 CamperStaffID = 0;
    qint64 CtktToDelete = 0;  // the camper's ticket to remove once the new one is written; 0 for none
};
