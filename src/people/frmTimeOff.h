// The time-off batch window: rebuilds the time off of many staff members at once, for the active days, from the
// active days to the end of camp, or for the whole camp.
#pragma once

#include "platform/Form.h"

#include <QList>
#include <QtGlobal>

class QLabel;
class QPushButton;

class frmTimeOff : public Form<frmTimeOff> {
public:
    // Shows the one window, opening it when it is not open.
    static frmTimeOff* ShowWindow();

    explicit frmTimeOff(QWidget* parent = nullptr);

    // The working state for tests, which read and set it as a user's actions would: the private members
    // themselves, valid while the window lives.
    struct Probe {
        QList<qint64>& StaffIDs;
    };
    Probe TestProbe();

    // ---- Operations ----
    void SetTimeOff(qint64 firstDay, qint64 lastDay);
    void EnableForm(bool enabled);

    // ---- Handlers ----
    void cmdUpdateOffEventsCurrent_Action();
    void cmdUpdateOffEventsFuture_Action();
    void cmdUpdateOffEventsAll_Action();
    void cmdClose_Action();

    // ---- Controls ----
    QLabel* StaticText1 = nullptr;
    QPushButton* cmdUpdateOffEventsCurrent = nullptr;
    QPushButton* cmdUpdateOffEventsFuture = nullptr;
    QPushButton* cmdUpdateOffEventsAll = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    // A run in progress keeps the window: the loop still walks its list.
    bool Event_CancelClose() override { return running_; }

private:
    // Asks for the persons and runs over the range; the range is read at the click, not at the opening.
    void Update(qint64 firstDay, qint64 lastDay);

    bool running_ = false;

    QList<qint64> StaffIDs;  // the persons of the last run, in the picker's order
};
