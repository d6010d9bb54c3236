// A record table's rows go through the deletion's door or a listed set job: every form of DELETE and TRUNCATE the
// server runs is seen at run time, outside the door reported with its place, inside it let through.
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/Data_Statements.h"
#include "data/Data_Transaction.h"
#include "data/RecordCodes.h"
#include "log/RecordRemoval.h"
#include "platform/Guards.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What a statement names that only the test's own database knows: the database.
struct Names {
    QString db;
};

class DeleteDoor : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Session.CurUser = InitScheduleDatabase(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
        Exec("CREATE TABLE plain (id INT NOT NULL PRIMARY KEY) ENGINE=InnoDB");
        names.db = dbName;
    }
    void TearDown() override {
        Data::Session.CurUser = 0;
        DbTest::TearDown();
    }
    // A department to remove through the door, its key.
    qint64 NewDepartment() {
        const qint64 dept = Data::AllocItem(RecordCode::Department);
        Exec("UPDATE dept SET Name=CONCAT('Dept ', DeptID) WHERE DeptID=?", {dept});
        return dept;
    }
    Names names;
};

struct Form {
    const char* name;
    std::function<QString(const Names& names)> sql;
    const char* tables;  // the record tables the report names; empty: no record table, nothing reported
};

// The statements split over two literals are joined at run time, as a statement built in parts is.
const Form kForms[] = {
    {"a plain DELETE", [](const Names&) { return QStringLiteral("DELETE FROM skill WHERE SkillID=-1"); }, "skill"},
    {"a delete split over two literals",
     [](const Names&) {
         QString sql = QStringLiteral("DELETE ");
         sql += QStringLiteral("FROM staff WHERE StaffID=-1");
         return sql;
     },
     "staff"},
    {"a multi-table DELETE through a join",
     [](const Names&) {
         return QStringLiteral("DELETE a, l FROM act a JOIN actloc l ON l.ActID=a.ActID WHERE a.ActID=-1");
     },
     "act, actloc"},
    {"a DELETE of one table of a join",
     [](const Names&) {
         return QStringLiteral("DELETE l FROM actloc l INNER JOIN act a ON a.ActID=l.ActID WHERE a.ActID=-1");
     },
     "actloc"},
    {"TRUNCATE", [](const Names&) { return QStringLiteral("TRUNCATE TABLE gowith"); }, "gowith"},
    {"TRUNCATE without TABLE", [](const Names&) { return QStringLiteral("TRUNCATE `medprep`"); }, "medprep"},
    {"DELETE LOW_PRIORITY QUICK IGNORE",
     [](const Names&) { return QStringLiteral("DELETE LOW_PRIORITY QUICK IGNORE FROM ctkt WHERE CtktID=-1"); }, "ctkt"},
    {"a qualified table name",
     [](const Names& n) { return QStringLiteral("DELETE FROM `%1`.`staff` WHERE StaffID=-1").arg(n.db); }, "staff"},
    {"SET STATEMENT ... FOR DELETE",
     [](const Names&) {
         return QStringLiteral("SET STATEMENT max_statement_time=30 FOR DELETE FROM stkt WHERE StktID=-1");
     },
     "stkt"},
    {"a comment before the table",
     [](const Names&) { return QStringLiteral("DELETE /* old rows */ FROM btkt WHERE BtktID=-1"); }, "btkt"},
    {"a table outside the record catalogue", [](const Names&) { return QStringLiteral("DELETE FROM plain"); }, ""},
    {"a read of a record table", [](const Names&) { return QStringLiteral("SELECT * FROM staff WHERE 0"); }, ""},
};

bool Send(const Form& form, const Names& names) {
    return Data::DBExecute(form.sql(names));
}

std::vector<Guards::Caught> DeleteFaults(const Guards::Capture& capture) {
    std::vector<Guards::Caught> found;
    for (const Guards::Caught& c : capture.Caughts())
        if (c.kind == Guards::Kind::DeleteOutsideDoor) found.push_back(c);
    return found;
}

// Each form sent in a unit of its own, outside the door: reported once, naming its tables and this file; a statement
// that removes no record table's rows says nothing.
TEST_F(DeleteDoor, EveryFormOfDeletionOutsideTheDoorIsReportedWithItsPlace) {
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.name);
        Guards::Capture capture;
        ScriptedUi quiet;
        EXPECT_TRUE(Data::RunUnit(QStringLiteral("The test step"), [&] { return Send(form, names); }))
            << quiet.Messages().join("\n").toStdString();
        const std::vector<Guards::Caught> faults = DeleteFaults(capture);
        if (QString::fromUtf8(form.tables).isEmpty()) {
            EXPECT_TRUE(faults.empty()) << capture.Faults().join("\n").toStdString();
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << capture.Faults().join("\n").toStdString();
        EXPECT_TRUE(faults[0].what.startsWith(QString::fromUtf8(form.tables) + QStringLiteral(": ")))
            << faults[0].what.toStdString();
        EXPECT_TRUE(faults[0].what.contains(QStringLiteral("DeleteDoorTest.cpp"))) << faults[0].what.toStdString();
        EXPECT_TRUE(faults[0].what.contains(QStringLiteral("The test step"))) << faults[0].what.toStdString();
    }
}

// The same forms from inside a record's deletion (its dependent rows, removed under the record's lock): let through,
// and the record is removed.
TEST_F(DeleteDoor, EveryFormInsideARecordsDeletionIsLetThrough) {
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.name);
        const qint64 dept = NewDepartment();
        ASSERT_GT(dept, 0);
        Guards::Capture capture;
        ScriptedUi quiet;
        RecordRemoval::Request request;
        request.code = RecordCode::Department;
        request.key = dept;
        request.logText = QStringLiteral("Department Deleted");
        request.beforeRemoving = [&] { return Send(form, names); };
        const RecordRemoval::Result result = RecordRemoval::Remove(request);
        EXPECT_EQ(result.outcome, RecordRemoval::Result::Outcome::Removed) << quiet.Messages().join("\n").toStdString();
        EXPECT_TRUE(DeleteFaults(capture).empty()) << capture.Faults().join("\n").toStdString();
        EXPECT_EQ(Count("SELECT COUNT(*) FROM dept WHERE DeptID=?", {dept}), 0);
    }
}

// A deletion that stores nothing is always told: by the door that failed, by its refusal, or, when nothing else
// said why, by the deletion's own sentence; the record stays.
TEST_F(DeleteDoor, ADeletionThatStoresNothingIsToldOnce) {
    using Outcome = RecordRemoval::Result::Outcome;
    struct Case {
        const char* name;
        std::function<bool()> beforeRemoving;
        Outcome outcome;
        QString box;
    };
    const Case cases[] = {
        {"a callback that gives up", [] { return false; }, Outcome::Failed,
         "The deletion could not be stored, so nothing was deleted."},
        {"a refusal",
         [] {
             RecordRemoval::Refuse("The department is in use");
             return false;
         },
         Outcome::Refused, "The department is in use"},
        {"a statement the server refuses", [] { return Data::DBExecute("DELETE FROM nosuchtable"); }, Outcome::Failed,
         "Database error "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 dept = NewDepartment();
        ScriptedUi ui;
        ui.AnswerAll("", 1);
        RecordRemoval::Request request;
        request.code = RecordCode::Department;
        request.key = dept;
        request.logText = QStringLiteral("Department Deleted");
        request.beforeRemoving = c.beforeRemoving;
        EXPECT_EQ(RecordRemoval::Remove(request).outcome, c.outcome);
        ASSERT_EQ(ui.Messages().size(), 1) << ui.Messages().join("\n").toStdString();
        EXPECT_TRUE(ui.Messages()[0].startsWith(c.box)) << ui.Messages()[0].toStdString();
        EXPECT_EQ(Count("SELECT COUNT(*) FROM dept WHERE DeptID=?", {dept}), 1);
    }
}

// A listed set job lets through only the tables its row names: one more table is reported, naming the job.
TEST_F(DeleteDoor, AnExceptionLetsThroughOnlyItsTables) {
    Guards::Capture capture;
    {
        const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "test-place");
        ScriptedUi quiet;
        ASSERT_TRUE(Data::RunUnit(QStringLiteral("The test step"), [] {
            return Data::DBExecute(QStringLiteral("DELETE FROM skill WHERE SkillID=-1")) &&
                   Data::DBExecute(QStringLiteral("DELETE FROM staff WHERE StaffID=-1"));
        }));
    }
    const std::vector<Guards::Caught> faults = DeleteFaults(capture);
    ASSERT_EQ(faults.size(), 1u) << capture.Faults().join("\n").toStdString();
    EXPECT_TRUE(faults[0].what.startsWith(QStringLiteral("staff: "))) << faults[0].what.toStdString();
    EXPECT_TRUE(faults[0].what.contains(QStringLiteral("[open exception: test-place (tests/app/DeleteDoorTest.cpp)]")))
        << faults[0].what.toStdString();
}

TEST(RemovedTables, EachFormNamesTheTablesWhoseRowsGo) {
    struct Case {
        const char* sql;
        QStringList tables;
    };
    const Case cases[] = {
        {"DELETE FROM skill WHERE SkillID=1", {"skill"}},
        {"delete a, l from act a join actloc l on l.ActID=a.ActID", {"act", "actloc"}},
        {"TRUNCATE TABLE `db`.`gowith`", {"gowith"}},
        {"truncate medprep", {"medprep"}},
        {"DELETE QUICK FROM `db`.`staff`", {"staff"}},
        {"UPDATE staff SET Name='x'", {}},
        {"INSERT INTO staff (StaffID) VALUES (1)", {}},
        {"SELECT 'DELETE FROM staff'", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Data::RemovedTables(QString::fromUtf8(c.sql)), c.tables) << c.sql;
}

}  // namespace
