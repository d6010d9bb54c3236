// Special Processing: staff promotion. Every active person but the default staff moves one step on, becomes
// inactive and loses the season's assignments.
#include "events/frmSpecial.h"

#include "data/Data_Session.h"
#include "options/Globals.h"
#include "util/MainWindowDoor.h"
#include "util/Util5.h"
#include "platform/KeepOpen.h"

#include <QPointer>
#include <QProgressBar>

namespace {

QProgressBar* MainBar() {
    if (frmSpecial::ProgressTarget) return frmSpecial::ProgressTarget();
    return MainWindowDoor::ProgressBar();
}

}  // namespace

void frmSpecial::cmdPromoteStaff_Action() {
    // The promotion yields per person: a close asked for meanwhile waits for it.
    const KeepOpen hold(this);
    if (!MayAct()) return;
    if (!Confirm(QStringLiteral("Really promote Staff?"))) return;
    Globals::WaitCursor();

    const std::optional<qint64> total = Events::Special::PromotionCount();
    if (!total) {
        Globals::ReadyCursor();
        return;
    }
    QPointer<QProgressBar> bar = MainBar();
    if (bar) {
        bar->setValue(0);
        bar->setMaximum(int(*total));
    }
    // The persons go in a few statements of one unit, which no turn of the event loop may join: the bar alone is
    // painted at once as each part of them is written (no other widget, whose painting might read rows meanwhile).
    const bool promoted = Events::Special::PromoteStaff([&bar](qint64 count) {
        if (!bar) return;
        bar->setValue(int(count));
        bar->repaint();
    });
    if (bar) bar->setValue(0);
    if (!promoted) {
        Globals::ReadyCursor();
        return;
    }
    Globals::ReadyCursor();
    Util5::MessageBox(Util5::Icon::Note, QStringLiteral("Complete: Promote active Staff"));
}
