// The record editors' deletions as one unit of work against a real server: the in-use check made again inside the
// unit, so a row another user adds while the question is open refuses the deletion, and a failure of the record's
// own delete keeps the rows that go with it.
#include "calendar/frmSession.h"
#include "campers/frmSignupDesc.h"
#include "eventeditor/frmEType.h"
#include "facilities/EditorFixture.h"
#include "facilities/frmLocation.h"
#include "people/frmDept.h"
#include "people/frmTimeOffPlan.h"
#include "util/Util5.h"
#include "support/EndWindows.h"

#include <QApplication>

#include <functional>
#include <optional>

namespace {

class DeleteUnitTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Session.PrivAdmin = true;
    }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Data::Session.PrivAdmin = false;
        EditorTest::TearDown();
    }

    // One editor's deletion: the window, its list, the record (named "Doomed"), its table and key, the question's
    // start, and a row that uses the record, added by another user's connection.
    struct Case {
        const char* name;
        std::function<QWidget*()> open;
        QString list;
        std::function<qint64()> make;
        QString table, key;
        QString question;
        std::function<void(qint64)> use;
        QString refusal;
        QString shown = "Doomed";  // the record's row in the list
    };
    QList<Case> Cases() {
        const auto named = [this](qint64 code, const QString& table, const QString& key) {
            return [=, this] { return Add(code, "UPDATE " + table + " SET " + Doomed(code) + " WHERE " + key + "=?"); };
        };
        const auto event = [this](const QString& column) {
            return [=, this](qint64 id) {
                Exec("UPDATE event SET " + column + "=? WHERE EventID=?", {id, AddEvent()});
            };
        };
        return {
            {"session", [] { return frmSession::ShowWindow(); }, "lstSession",
             named(RecordCode::Session, "session", "SessionID"), "session", "SessionID",
             "Really delete Session Doomed?",
             [this](qint64 id) {
                 Exec("UPDATE bunksession SET SessionID=?, BunkID=? WHERE BSID=?",
                      {id, Add(RecordCode::Bunk, "UPDATE bunk SET Name='B1' WHERE BunkID=?"),
                       Data::AllocItem(RecordCode::BunkSession)});
             },
             "This Session cannot be deleted"},
            {"location", [] { return frmLocation::ShowWindow(); }, "lstLocation",
             named(RecordCode::Location, "loc", "LocID"), "loc", "LocID", "Really delete Location Doomed?",
             [this](qint64 id) {
                 const qint64 act = Add(RecordCode::Activity, "UPDATE act SET Name='Archery' WHERE ActID=?");
                 Add(RecordCode::ActivityLocation, "UPDATE actloc SET Name='Range', ActID=?, LocID=? WHERE ActLocID=?",
                     {act, id});
             },
             "This Location cannot be deleted because these Activities are in it"},
            {"signup description", [] { return frmSignupDesc::ShowWindow(); }, "lstSD",
             named(RecordCode::SignupDescription, "signupdesc", "SignupDescID"), "signupdesc", "SignupDescID",
             "Really delete", event("SignupDescID"), "This Description cannot be deleted"},
            {"event type", [] { return frmEType::ShowWindow(); }, "lstEType",
             named(RecordCode::EventType, "etype", "ETypeID"), "etype", "ETypeID", "Really delete", event("ETypeID"),
             "This Event Type cannot be deleted"},
            {"time-off plan", [] { return frmTimeOffPlan::ShowWindow(); }, "lstPlans",
             named(RecordCode::TimeOffPlan, "timeoffplan", "TimeOffPlanID"), "timeoffplan", "TimeOffPlanID",
             "Really delete Time Off Plan Doomed ?",
             [this](qint64 id) {
                 Add(RecordCode::Person, "UPDATE staff SET Firstname='Ann', TimeOffPlanID=? WHERE StaffID=?", {id});
             },
             "Time Off Plan Doomed is used by 1 people."},
            {"department", [] { return frmDept::ShowWindow(); }, "lstDept",
             named(RecordCode::Department, "dept", "DeptID"), "dept", "DeptID", "Really delete Doomed",
             [this](qint64 id) {
                 Add(RecordCode::Person, "UPDATE staff SET Firstname='Ann', Dept1ID=? WHERE StaffID=?", {id});
             },
             "This Department cannot be deleted because these people are in it", "Doomed - Gone"},
        };
    }
    // Opens the editor, picks the record (shown so in its list), presses Delete and answers its question (meanwhile run
    // while it is up) and then the box that follows, whose message starts with then.
    void DeleteDoomed(const std::function<QWidget*()>& open, const QString& list, const QString& question,
                      std::function<void()> meanwhile, const QString& then, const QString& shown = "Doomed") {
        ScriptedUi ui;
        QWidget* w = open();
        ASSERT_NE(w, nullptr);
        WindowDriver driver(w);
        Choose(driver, list, shown);
        ui.ExpectBox(Util5::Button::First, question, std::move(meanwhile));
        ui.ExpectBox(Util5::Button::First, then);
        driver.click("cmdDelete");
        TestSupport::DeleteDroppingEdits(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The record's name as its list shows it: the event types list their description.
    static QString Doomed(qint64 code) {
        if (code == RecordCode::EventType) return "Name='Doomed', Description='Doomed'";
        if (code == RecordCode::Department) return "Name='Doomed', Description='Gone'";
        return "Name='Doomed'";
    }
    qint64 AddEvent() { return Data::AllocItem(RecordCode::Event); }
    qint64 Rows(const QString& table, const QString& key, qint64 id) {
        return Count("SELECT COUNT(*) FROM " + table + " WHERE " + key + "=?", {id});
    }
};

// The row that uses the record comes while the question is open: the check inside the unit finds it, the box says
// why, and the record stays with nothing logged.
TEST_F(DeleteUnitTest, ARowAddedWhileTheQuestionIsOpenRefusesTheDeletion) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const qint64 id = c.make();
        const qsizetype lines = Changes().size();
        DeleteDoomed(
            c.open, c.list, c.question, [&] { c.use(id); }, c.refusal, c.shown);
        EXPECT_EQ(Rows(c.table, c.key, id), 1);
        EXPECT_EQ(Changes().size(), lines);
    }
}

// The record's own delete fails after its dependent rows were removed in the same unit: they stand again, and no
// line names a deletion that did not happen.
TEST_F(DeleteUnitTest, AFailedRecordDeleteKeepsItsDependentRows) {
    struct Failing {
        const char* name;
        std::function<QWidget*()> open;
        QString list, table, key, question;
        qint64 code, dependentCode;
        QString dependentTable, dependentKey;
    };
    const QList<Failing> cases = {
        {"event type's set", [] { return frmEType::ShowWindow(); }, "lstEType", "etype", "ETypeID", "Really delete",
         RecordCode::EventType, RecordCode::EventTypeSet, "etypeset", "ETypeID"},
        {"time-off plan's entries", [] { return frmTimeOffPlan::ShowWindow(); }, "lstPlans", "timeoffplan",
         "TimeOffPlanID", "Really delete Time Off Plan Doomed ?", RecordCode::TimeOffPlan, RecordCode::TimeOffEntry,
         "timeoffentry", "TimeOffPlanID"},
    };
    for (const Failing& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 id = Add(c.code, "UPDATE " + c.table + " SET " + Doomed(c.code) + " WHERE " + c.key + "=?");
        for (int i = 0; i < 2; ++i)
            Exec("UPDATE " + c.dependentTable + " SET " + c.dependentKey + "=? WHERE " +
                     Data::GetKeyFieldName(c.dependentCode) + "=?",
                 {id, Data::AllocItem(c.dependentCode)});
        Exec("CREATE TRIGGER refuse_delete BEFORE DELETE ON " + c.table +
             " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'");
        const qsizetype lines = Changes().size();
        DeleteDoomed(c.open, c.list, c.question, {}, "Database error");
        Exec("DROP TRIGGER refuse_delete");
        EXPECT_EQ(Rows(c.table, c.key, id), 1);
        EXPECT_EQ(Rows(c.dependentTable, c.dependentKey, id), 2);
        EXPECT_EQ(Changes().size(), lines);
    }
}

}  // namespace
