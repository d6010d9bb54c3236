// The Slack messages window on a real schedule database with the Slack stand-in: the fixture its tests share.
#pragma once

#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "people/People.h"
#include "people/frmStaffSelect.h"
#include "platform/ListBox.h"
#include "slack/Slack.h"
#include "slack/frmSlackMessages.h"
#include "support/FakeSlack.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"
#include "support/EndWindows.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

// Runs the real Slack messages window against a schedule database, a local fake Slack server and
// scripted dialogs. SetUp sets the clock to 1 June 2026, 09:00, empties the staff table and points
// Slack::APIBase at the fake server; TearDown undoes what would outlive a test. A test adds its
// rows with Person, Record and Message, scripts replies on fake and expected boxes or dialogs on
// ui, and then works the window that Open returns. Open comes back only once the token check has
// been answered, or its wait has run out.
class SlackMessagesTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        if (!FakeSlack::Available()) GTEST_SKIP() << "no test server certificate (VT_DB_CA)";
        Data::Session.CurUser = InitScheduleDatabase(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
        ASSERT_FALSE(HasFailure());
        FakeSlack::TrustTestCA();
        fake.emplace();
        ASSERT_TRUE(fake->Listening());
        Slack::APIBase = fake->Address();
        Data::Session.SlackAuthToken.clear();
        Exec("DELETE FROM staff");
        Exec("INSERT INTO db (ParamName, ParamValue) VALUES ('SlackAuthToken', 'xoxb-good')");
        ui.emplace();
    }
    void TearDown() override {
        // The windows go first, while the server and dialog script they may still use exist; the
        // deferred deletions are then delivered by hand, as no event loop runs here.
        if (frmSlackMessages* w = frmSlackMessages::Existing()) TestSupport::DeleteDroppingEdits(w);
        if (frmStaffSelect* w = frmStaffSelect::Existing()) TestSupport::DeleteDroppingEdits(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui.reset();
        fake.reset();
        Data::Session.SlackAuthToken.clear();
        Slack::APIBase = QStringLiteral("https://slack.com");
        DbTest::TearDown();
    }

    qint64 Person(const QString& first, int type, const QString& slack = "", qint64 bunk = 0, qint64 unit = 0) {
        const qint64 id = Data::AllocItem(RecordCode::Person);
        EXPECT_GT(id, 0);
        Exec(
            "UPDATE staff SET Firstname=?, Lastname='Test', Active=1, StaffType=?, SlackID=?, BunkID=?, UnitID=? "
            "WHERE StaffID=?",
            {first, type, slack, bunk, unit, id});
        return id;
    }
    // Table and key are joined into the statement, since names cannot be bound, so pass only
    // literals; the name and the ID are bound.
    qint64 Record(qint64 code, const QString& table, const QString& key, const QString& name) {
        const qint64 id = Data::AllocItem(code);
        EXPECT_GT(id, 0);
        Exec("UPDATE " + table + " SET Name=? WHERE " + key + "=?", {name, id});
        return id;
    }
    // A negative user means the current one, while 0 is written as it is. SlackID is 'U1' whatever
    // the person's own ID, so a post of this row goes to U1.
    void Message(qint64 status, const QString& sent, qint64 to, const QString& text, const QString& reactions = "",
                 qint64 user = -1) {
        const qint64 id = Data::AllocItem(RecordCode::SlackMessage);
        ASSERT_GT(id, 0);
        Exec(
            "UPDATE slackmsg SET MsgStatus=?, SentDate=?, SentByUserID=?, SentToStaffID=?, SlackID='U1', Message=?, "
            "Reactions=? WHERE MessageID=?",
            {status, sent, user < 0 ? Data::Session.CurUser : user, to, text, reactions, id});
    }

    // Opens the window and waits for the answer to its token check.
    frmSlackMessages* Open(const QByteArray& authReply = R"({"ok":true})", bool script = true) {
        // With script false no reply is queued here, which leaves auth.test to the test.
        if (script) fake->Script("auth.test", 200, authReply);
        frmSlackMessages* w = frmSlackMessages::ShowWindow();
        QSignalSpy auths(w->SlackConnector, &Slack::Connector::AuthResponse);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        // The wait for exposure runs the event loop and may already bring the answer; waiting for
        // a second one would then time out.
        if (auths.isEmpty()) {
            EXPECT_TRUE(auths.wait(10000));
        }
        return w;
    }
    // Picks these persons in the person picker as the next modal run.
    void Picks(const QList<qint64>& ids) {
        // The list is captured by value because the dialog runs after Picks has returned. An empty
        // list plays Cancel and ends the dialog with 0, otherwise with 1.
        ui->ExpectModal([ids](QDialog& d) {
            auto& picker = static_cast<frmStaffSelect&>(d);
            // As OK or Cancel leave it.
            picker.TestProbe().SelectedStaffIDs = ids;
            picker.TestProbe().Cancelled = ids.isEmpty();
            return ids.isEmpty() ? 0 : 1;
        });
    }
    static QStringList Column(const ListBox* list, int column) {
        QStringList cells;
        for (int r = 0; r < list->RowCount(); ++r) cells << list->Cell(r, column);
        return cells;
    }
    static QString Name(qint64 id) { return People::GetPersonName(id, false, false); }

    std::optional<FakeSlack> fake;
    std::optional<ScriptedUi> ui;
};
