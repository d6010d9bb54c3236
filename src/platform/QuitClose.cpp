#include "platform/QuitClose.h"

#include "platform/FocusCheck.h"
#include "platform/UnsavedEdits.h"
#include "platform/WidgetUi.h"

#include <QApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>

namespace QuitClose {

namespace {

int running = 0;

QList<QPointer<QWidget>> OpenWindows(const QWidget* except) {
    QList<QPointer<QWidget>> others;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w == except || !w->isVisible() || type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen ||
            type == Qt::Desktop)
            continue;
        others << w;
    }
    return others;
}

QList<QPointer<QWidget>> RecordWindows() {
    QList<QPointer<QWidget>> records;
    for (const QPointer<QWidget>& w : OpenWindows(nullptr)) {
        // A modal window is the one the way out was started from (a connection dialog, Options) or its box.
        if (w->isModal() || w->windowModality() != Qt::NonModal) continue;
        if (!dynamic_cast<OutlivesSchedule*>(w.data())) records << w;
    }
    return records;
}

}  // namespace

bool SettleUnsaved(const QWidget* except) {
    for (const QPointer<QWidget>& w : OpenWindows(except)) {
        // A window closed by an earlier one's save is gone already.
        if (!w || !w->isVisible()) continue;
        {
            // A value typed just before, with the focus still in its field, is part of the edits.
            const Ui::QuestionsAbout asking(w.data());
            if (!FocusCheck::Settle(w.data())) {
                w->raise();
                w->activateWindow();
                return false;
            }
        }
        if (!w) continue;
        auto* edits = dynamic_cast<UnsavedEdits*>(w.data());
        if (!edits || !edits->HasUnsavedEdits()) continue;
        // The question is about this window: the user sees which one.
        w->raise();
        w->activateWindow();
        const Ui::QuestionsAbout asking(w.data());
        if (!edits->SettleUnsavedEdits()) return false;
    }
    return true;
}

namespace {

QStringList OpenRecordWindowsNow() {
    QStringList names;
    for (const QPointer<QWidget>& w : RecordWindows()) names << w->objectName();
    return names;
}

bool CloseRecordWindowsNow() {
    if (!SettleUnsaved()) return false;
    for (const QPointer<QWidget>& w : RecordWindows()) {
        // A window closed by one closed before it is gone already.
        if (!w || !w->isVisible()) continue;
        if (!w->close()) {
            w->raise();
            w->activateWindow();
            return false;
        }
    }
    return true;
}

}  // namespace

void InstallRecordWindows() {
    SetRecordWindows(OpenRecordWindowsNow, CloseRecordWindowsNow);
}

bool CloseOthers(const QWidget* except) {
    if (running > 0) return true;
    ++running;
    const auto done = qScopeGuard([] { --running; });
    // The quitting window's own field too (a tab group's new name).
    if (!FocusCheck::Settle(except) || !SettleUnsaved(except)) return false;
    for (const QPointer<QWidget>& w : OpenWindows(except)) {
        // A window closed by one closed before it is gone already.
        if (!w || !w->isVisible()) continue;
        if (!w->close()) return false;
    }
    return true;
}

bool Running() {
    return running > 0;
}

}  // namespace QuitClose
