// The activity editor on a new schedule database with two departments, a category, two locations and three
// activities, the camp's words Cabin and Cabins, and a user who may change everything unless a test says else.
#pragma once

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "facilities/frmActivity.h"
#include "platform/BevelButton.h"
#include "platform/ListBox.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"
#include "util/Util5.h"
#include "support/EndWindows.h"

#include <QColor>
#include <QCoreApplication>
#include <QRect>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

// Google Test finds these printers by argument-dependent lookup, so they must stay in the global
// namespace, where Qt declares its types.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}
inline void PrintTo(const QColor& c, std::ostream* os) {
    *os << c.name().toStdString();
}

// SetUp only writes rows and session state, so a test can still change both before it calls Open.
// Open sets w and form; the helpers that go through form must not be called before it.
class ActivityWindow : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A fatal failure in the base only returns from the base's own function, so it has to be
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The same day that ActivityEdit::DayFile names as 20260601; the two must change together.
        admin = InitScheduleDatabase(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
        Data::Session.CurUser = admin;
        Data::Session.CurUserDeptID = 0;
        SetPrivileges(true, true, true, true);
        Data::Days.BunkWord = "Cabin";
        Data::Days.BunkWordPlural = "Cabins";
        Data::Display.DarkMode = false;
        waterfront = Add(RecordCode::Department,
                         "UPDATE dept SET Name='Waterfront', Description='Lake and pool' "
                         "WHERE DeptID=?");
        arts = Add(RecordCode::Department, "UPDATE dept SET Name='Arts', Description='Arts and crafts' WHERE DeptID=?");
        Add(RecordCode::ActivityCategory, "UPDATE category SET Name='Outdoor' WHERE CategoryID=?");
        Add(RecordCode::Location, "UPDATE loc SET Name='Lake' WHERE LocID=?");
        Add(RecordCode::Location, "UPDATE loc SET Name='Studio' WHERE LocID=?");
        swim = AddActivity("Swim", "SW", waterfront);
        pottery = AddActivity("Pottery", "PT", arts);
        canoe = AddActivity("Canoe", "CN", waterfront);
    }
    void TearDown() override {
        // The window goes first, while the database and the session it works with are still there.
        // The session and display values are globals that outlive the test, so they are reset
        // afterwards for the next one.
        TestSupport::DeleteDroppingEdits(frmActivity::Existing());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Data::Session.CurUser = 0;
        Data::Session.CurUserDeptID = 0;
        SetPrivileges(false, false, false, false);
        Data::Display.DarkMode = false;
        DbTest::TearDown();
    }

    static void SetPrivileges(bool activity, bool update, bool medical, bool banker) {
        Data::Session.PrivActivity = activity;
        Data::Session.PrivUpdate = update;
        Data::Session.PrivMedical = medical;
        Data::Session.PrivBanker = banker;
    }
    // The new id is the only value bound, so the statement must hold exactly one placeholder, the
    // one for the key.
    qint64 Add(qint64 code, const QString& update) {
        const qint64 id = Data::AllocItem(code);
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value;
        // the update still runs after a failure.
        EXPECT_GT(id, 0);
        Exec(update, {id});
        return id;
    }
    // The name fills four columns, so a test that must tell them apart has to overwrite some of
    // them first.
    qint64 AddActivity(const QString& name, const QString& abbrev, qint64 dept) {
        const qint64 id = Data::AllocItem(RecordCode::Activity);
        EXPECT_GT(id, 0);
        Exec(
            "UPDATE act SET Name=?, SignupName=?, NameOnSchedules=?, Description=?, SignupDescription='', Abbrev=?, "
            "DeptID=? WHERE ActID=?",
            {name, name, name, name, abbrev, dept, id});
        return id;
    }

    // Opens the editor as the menu item does: the window only, no activity chosen.
    bool Open() {
        w = frmActivity::OpenActivity(0);
        // Built anew on each call, so a test that opens the editor repeatedly drives the window
        // just returned.
        form.emplace(w);
        return QTest::qWaitForWindowExposed(w);
    }
    // Clicks the list row of the activity, as the user would.
    void Pick(const QString& name) { form->choose("lstAct", name); }
    QStringList Listed() const { return form->rows("lstAct"); }
    QStringList Selected() const { return form->selectedRows("lstAct"); }
    bool Enabled(const QString& name) const { return form->isEnabled(name); }
    // Lets a closed window go.
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    qint64 admin = 0;
    qint64 waterfront = 0, arts = 0;
    qint64 swim = 0, pottery = 0, canoe = 0;
    // Turns null by itself when the window is deleted; form does not, and stays set until the next
    // Open.
    QPointer<frmActivity> w;
    std::optional<WindowDriver> form;
};
