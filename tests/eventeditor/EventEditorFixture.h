// The event editor on the small season: editors opened as the program opens them (Events::EditEvent through the
// registered opener), found afterwards among the open windows, and closed after each test.
#pragma once

#include "events/EventsFixture.h"

#include "calendar/frmCalendar.h"
#include "data/Data_Calendar.h"
#include "events/Events_gui.h"
#include "campers/frmCamperSchedEvent.h"
#include "eventeditor/frmEvent.h"
#include "medical/frmMissingPersons.h"
#include "people/People_gui.h"
#include "people/frmFindStaff.h"
#include "people/frmStaffSelect.h"
#include "support/ScriptedUi.h"
#include "support/WindowDriver.h"
#include "support/EndWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QTest>

#include <optional>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

class EventEditorTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Session.CurUserDeptID = 0;
        Data::Session.PrivUpdate = true;
        Data::Session.EventStaffListStale = false;
        Data::Session.EventCamperListStale = false;
        Data::Session.MedPrepWarning.clear();
        Data::Session.MealPrepWarning.clear();
        frmEvent::InstallOpener();
        // The date picker and the missing-persons window the editor opens.
        frmCalendar::InstallOpener();
        frmMissingPersons::InstallOpener();
        // The person and camper windows the editor opens.
        frmStaffSelect::InstallOpener();
        frmFindStaff::InstallOpener();
        frmCamperSchedEvent::InstallOpener();
        People::InstallMissingPersonsOpener();
        // Event 0: Swim (Waterfront) with bunk 0 on day 0 in the first activity period.
        swim = season.BunkEvent(0, 0, 0);
    }
    void TearDown() override {
        for (const QPointer<frmEvent>& w : QList<QPointer<frmEvent>>(opened))
            TestSupport::DeleteDroppingEdits(w.data());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Events::SetEventEditorOpener({});
        Data::Session.CurUserDeptID = 0;
        Data::Session.EventStaffListStale = false;
        Data::Session.EventCamperListStale = false;
        EventsTest::TearDown();
    }

    // Opens an editor on the event as every caller does; the new window, or nullptr when none stayed open.
    frmEvent* Edit(qint64 eventID) {
        Events::EditEvent(eventID);
        frmEvent* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* editor = dynamic_cast<frmEvent*>(w);
            if (!editor || Known(editor)) continue;
            known_ << editor;
            opened << editor;
            if (editor->isVisible()) found = editor;
        }
        return found;
    }

    static QStringList TickedBoxes(const frmEvent& w) {
        QStringList ticked;
        for (const QCheckBox* box : w.ModifyBoxes())
            if (box->isChecked()) ticked << box->objectName();
        return ticked;
    }
    // A stored custom event, without activity, location or type.
    qint64 CustomEvent(const QString& text, int day, qint64 period) {
        const qint64 id = NewEvent(0, season.etypeActivity, day, period);
        Exec("UPDATE event SET Custom=?, ActID=0, ActLocID=0, ETypeID=0 WHERE EventID=?", {text, id});
        return id;
    }
    qint64 NewGroup() { return Data::AllocItem(10026); }
    void Group(qint64 eventID, qint64 groupID) {
        Exec("UPDATE event SET GroupID=? WHERE EventID=?", {groupID, eventID});
    }

    QList<QPointer<frmEvent>> opened;
    qint64 swim = 0;

private:
    // A window gone since is no longer known, even when a new one takes its address.
    bool Known(const QWidget* w) const {
        for (const QPointer<QWidget>& k : known_)
            if (k == w) return true;
        return false;
    }
    QList<QPointer<QWidget>> known_;
};
