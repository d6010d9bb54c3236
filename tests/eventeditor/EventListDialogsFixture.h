// The event list dialogs on the small season: opened as the grid opens them (through the registered openers),
// found among the open windows, and closed after each test.
#pragma once

#include "events/EventsFixture.h"

#include "events/Events_gui.h"
#include "data/Data_Calendar.h"
#include "platform/ListBox.h"

#include <QLabel>
#include <QPushButton>
#include "support/ScriptedUi.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

class EventListDialogsTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Session.CurUserDeptID = 0;
        Data::Session.PrivUpdate = true;
        Events::SetEventEditorOpener([this](qint64 id) { editors << id; });
        period = season.activityPeriod[0];
        swim = season.BunkEvent(0, 0, 0);
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        Settle();
        Events::SetEventEditorOpener({});
        Data::Session.CurUserDeptID = 0;
        EventsTest::TearDown();
    }

    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // The open window of class W that the last opening made: one that was not among `before` (the list of
    // top-level windows has no order to rely on).
    template <class W>
    static W* Newest(const QWidgetList& before = {}) {
        W* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* typed = dynamic_cast<W*>(w); typed && typed->isVisible() && !before.contains(w)) found = typed;
        return found;
    }
    // The activation a user's click back on the window gives.
    static void Activate(QWidget* w) {
        QApplication::setActiveWindow(w);
        Settle();
    }
    // The pick of a row, as the list reports a user's (its ID column has no width to click on).
    template <class W>
    static void Pick(W* w, int row) {
        w->lstEvents->SetListIndex(row);
    }
    // Tests that nobody answers a box expect none.
    ScriptedUi ui;
    QList<qint64> editors;
    qint64 period = 0;
    qint64 swim = 0;
};
