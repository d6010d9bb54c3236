#include "people/frmTimeOff.h"

#include "data/Data_Calendar.h"
#include "data/Data_Session.h"
#include "data/DispUtil.h"
#include "people/People.h"
#include "people/People_Sets.h"
#include "people/People_gui.h"
#include "util/Util5.h"
#include "platform/KeepOpen.h"
#include "util/Yield.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

frmTimeOff* frmTimeOff::ShowWindow() {
    frmTimeOff* w = Instance();
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

frmTimeOff::Probe frmTimeOff::TestProbe() {
    return Probe{StaffIDs};
}

frmTimeOff::frmTimeOff(QWidget* parent)
    : Form(parent, {.name = "frmTimeOff",
                    .title = "Time Off",
                    .size = {435, 194},
                    .slot = 43,
                    .layoutVersion = 1,
                    .minimum = {100, 100},
                    // No close box: Close is the way out, and it is disabled during a run.
                    .flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinimizeButtonHint}) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    using W = frmTimeOff;
    BuildControls({
        {&W::StaticText1, Kind::Label, "StaticText1", "Schedule Time Off:", {20, 14, 200, 17}, LT},
        {&W::cmdUpdateOffEventsCurrent, Kind::Button, "cmdUpdateOffEventsCurrent", "Update...", {20, 38, 180, 22}, LT},
        {&W::cmdUpdateOffEventsFuture, Kind::Button, "cmdUpdateOffEventsFuture", "Update...", {20, 70, 180, 22}, LT},
        {&W::cmdUpdateOffEventsAll, Kind::Button, "cmdUpdateOffEventsAll", "All Days", {20, 102, 180, 22}, LT},
        {&W::cmdClose, Kind::Button, "cmdClose", "Close", {335, 152, 80, 22}, RB},
        {&W::lblStatus, Kind::Label, "lblStatus", "", {20, 154, 300, 17}, LRB},
    });
    // The focus order is the buttons' alone; the status line takes no focus.
    setTabOrder(cmdUpdateOffEventsAll, cmdClose);
    connect(cmdUpdateOffEventsCurrent, &QPushButton::clicked, this, [this] { cmdUpdateOffEventsCurrent_Action(); });
    connect(cmdUpdateOffEventsFuture, &QPushButton::clicked, this, [this] { cmdUpdateOffEventsFuture_Action(); });
    connect(cmdUpdateOffEventsAll, &QPushButton::clicked, this, [this] { cmdUpdateOffEventsAll_Action(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Action(); });

    // The captions show the range of the opening; a click reads the range anew.
    cmdUpdateOffEventsCurrent->setText(Data::DaysInfo(0, 0));
    cmdUpdateOffEventsFuture->setText(Data::DaysInfo(Data::Days.DayBegin, Data::LastCampDay()));
}

void frmTimeOff::cmdUpdateOffEventsCurrent_Action() {
    Update(Data::Days.DayBegin, Data::Days.DayEnd);
}

void frmTimeOff::cmdUpdateOffEventsFuture_Action() {
    Update(Data::Days.DayBegin, Data::LastCampDay());
}

void frmTimeOff::cmdUpdateOffEventsAll_Action() {
    Update(0, Data::LastCampDay());
}

void frmTimeOff::cmdClose_Action() {
    close();
}

void frmTimeOff::Update(qint64 firstDay, qint64 lastDay) {
    if (running_) return;
    // Each run deletes and creates staff tickets: the right is tested here, as the window may outlive the login.
    if (!Data::Session.PrivUpdate) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("You are not allowed to change time off"),
                          QStringLiteral("Rebuilding time off needs the Update privilege."), Util5::ButtonSet::OK);
        return;
    }
    if (People::SelectStaff(true, 1, false) == 0) return;
    StaffIDs = People::PickedStaffIDs();
    SetTimeOff(firstDay, lastDay);
}

void frmTimeOff::SetTimeOff(qint64 firstDay, qint64 lastDay) {
    // A close asked for while the run yields is not lost: it waits for the run's end.
    const KeepOpen hold(this);
    running_ = true;
    EnableForm(false);
    QPointer<frmTimeOff> self(this);
    const QList<qint64> persons = StaffIDs;
    const QHash<qint64, QString> names = People::GetPersonNames(persons);
    // Each person's name shows while the person's turn comes; a window gone meanwhile stops the run.
    const auto turn = [&](qint64 person) {
        lblStatus->setText(names.value(person));
        lblStatus->repaint();
        Yield();
        return !self.isNull();
    };
    const bool stored = People::ResetTimeOffAll(persons, firstDay, lastDay, turn);
    if (!self) return;
    // A step not stored has been told by the door: the run is not complete.
    lblStatus->setText(stored ? QStringLiteral("Complete") : QString());
    lblStatus->repaint();
    running_ = false;
    EnableForm(true);
}

void frmTimeOff::EnableForm(bool enabled) {
    for (QPushButton* b : {cmdUpdateOffEventsCurrent, cmdUpdateOffEventsFuture, cmdUpdateOffEventsAll, cmdClose})
        b->setEnabled(enabled);
}
