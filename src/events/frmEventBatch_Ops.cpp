// The batch events window's buttons on the selected events: Edit Event, Change, Copy, Delete and Reset, with
// CheckForm and ChangeEvent behind Change and Copy.
#include "events/frmEventBatch.h"

#include "data/RecordCodes.h"
#include "data/Data_ConnectionLost.h"
#include "events/EventRights.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "events/Events_gui.h"
#include "options/Globals.h"
#include "platform/KeepOpen.h"
#include "platform/ChoiceBox.h"
#include "platform/ListBox.h"
#include "util/Util5.h"
#include "util/Yield.h"

#include <QLabel>
#include <QPointer>

void frmEventBatch::cmdEdit_Pressed() {
    const QList<qint64> ids = SelectedIDs();
    if (ids.size() == 1) Events::EditEvent(ids.first());
}

void frmEventBatch::cmdChange_Pressed() {
    if (!EventRights::MayUpdate() || !CheckForm()) return;
    RunStep(QStringLiteral("Really change all the selected events?"), QStringLiteral("Change Events"),
            [this](const QList<qint64>& ids) { return Events::EventBatch::ChangeEvents(ids, ReadChanges()); });
}

void frmEventBatch::cmdCopy_Pressed() {
    if (!EventRights::MayUpdate() || !CheckForm()) return;
    RunStep(QStringLiteral("Really copy/change the selected events?"), QStringLiteral("Copy/Change Events"),
            [this](const QList<qint64>& ids) { return Events::EventBatch::CopyAndChangeEvents(ids, ReadChanges()); });
}

void frmEventBatch::cmdDelete_Pressed() {
    if (!EventRights::MayUpdate()) return;
    RunStep(QStringLiteral("Really delete all the selected events?"), QStringLiteral("Delete"),
            [](const QList<qint64>& ids) { return Events::DeleteEvents(ids); });
}

void frmEventBatch::cmdReset_Pressed() {
    if (!EventRights::MayUpdate()) return;
    RunBatch(QStringLiteral("Really reset Minimum, Target and Maximum campers on all the selected events?"),
             QStringLiteral("Reset"), [](qint64 id) { return Events::ResetEventMinMax(id); });
}

void frmEventBatch::RunBatch(const QString& question, const QString& confirm,
                             const std::function<bool(qint64)>& perEvent) {
    if (Util5::MessageBox(Util5::Icon::Question, question, QString(), confirm, QString(), QStringLiteral("Cancel"),
                          Util5::Button::First) != Util5::Button::First)
        return;
    // The batch yields per event: a close asked for meanwhile waits until it and the refill are done.
    const KeepOpen hold(this);
    Globals::WaitCursor();
    const QList<qint64> ids = SelectedIDs();
    QPointer<frmEventBatch> self(this);
    // Nothing the user clicks may start a second batch, or change the choices, while this one runs.
    setEnabled(false);
    const QString total = QString::number(ids.size());
    for (qsizetype i = 0; i < ids.size(); ++i) {
        lblStatus->setText(QString::number(i + 1) + QStringLiteral(" of ") + total);
        Yield();
        if (!self) break;
        // A refused event has been told by its door and the batch goes on; a lost connection ends it.
        const bool stored = perEvent(ids[i]);
        if (!self || (!stored && Data::ConnectionLost())) break;
    }
    if (self) {
        setEnabled(true);
        UpdateList();
    }
    Globals::ReadyCursor();
}

void frmEventBatch::RunStep(const QString& question, const QString& confirm,
                            const std::function<bool(const QList<qint64>&)>& allEvents) {
    if (Util5::MessageBox(Util5::Icon::Question, question, QString(), confirm, QString(), QStringLiteral("Cancel"),
                          Util5::Button::First) != Util5::Button::First)
        return;
    const KeepOpen hold(this);
    Globals::WaitCursor();
    const QList<qint64> ids = SelectedIDs();
    QPointer<frmEventBatch> self(this);
    setEnabled(false);
    lblStatus->setText(QString::number(ids.size()) + QStringLiteral(" Events"));
    Yield();
    // Not stored: the user has been told, and the list as shown still holds.
    const bool stored = self && allEvents(ids);
    if (self) {
        setEnabled(true);
        if (stored) UpdateList();
    }
    Globals::ReadyCursor();
}

bool frmEventBatch::CheckForm() {
    const QString faulty = Events::EventBatch::CheckFormText(ReadChanges());
    if (faulty.isEmpty()) return true;
    Util5::MessageBox(Util5::Icon::Stop, faulty);
    return false;
}
