// The bunk editor's Copy with the copy put on the source's events one event after the other, each ticket in a unit
// of its own and the progress counting the events: the reference the copy written as one step is compared with
// (tests) and timed against (benchmarks).
#pragma once

#include "events/Events.h"
#include "options/Globals.h"
#include "people/frmBunk.h"
#include "util/Yield.h"

#include <QLineEdit>
#include <QPointer>

#include <optional>

namespace BunkCopyPerRecord {

// What Copy does with the bunk on the window's form.
inline void Copy(frmBunk* w) {
    const std::optional<frmBunk::CopyStart> started = w->StartCopy();
    if (!started) return;
    // The window takes no input while the loop lets it repaint.
    w->setEnabled(false);
    QPointer<frmBunk> alive(w);
    YieldTimer yield;
    const QString total = QString::number(started->events.size());
    for (qsizetype i = 0; i < started->events.size(); ++i) {
        // The reference's rows are what the tests compare: a failure here shows there.
        (void)Events::AddBunkTicket(started->events[i], started->copy);
        w->txtCopying->setText(started->progress + QStringLiteral(" %1 of %2").arg(i + 1).arg(total));
        if (yield() && !alive) return Globals::ReadyCursor();
    }
    w->EndCopy(started->copy);
}

}  // namespace BunkCopyPerRecord
