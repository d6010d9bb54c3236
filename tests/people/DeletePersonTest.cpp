// Deleting a person with every row that refers to it, and undoing the removals from the log window.
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "events/Events.h"
#include "log/Log.h"
#include "log/frmLog.h"
#include "people/People.h"
#include "people/People_Sets.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "support/DeletePersonPerRecord.h"
#include "support/JobRecord.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"
#include "util/Util5.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <thread>
#include <functional>

namespace {

// The clock is pinned to this day, and DayFile builds the log file names from it, so the tests
// find their lines in 20250701.log.
const QDate kToday(2025, 7, 1);

// Each test starts with a built season, an admin signed in with the update, admin and medical
// privileges, a fixed clock and an empty day log. Tests that need a refusal take PrivMedical away
// themselves.
class DeletePerson : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        // A skip or fatal failure in the base set-up returns only from that function, so it is
        // checked here, and again after BuildSeason; otherwise the rest would run without a
        // database or a season.
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
        if (HasFatalFailure()) return;
        Data::Session.CurUser = season.admin;
        Data::Session.PrivUpdate = true;
        Data::Session.PrivAdmin = true;
        Data::Session.PrivMedical = true;
        Data::Session.FirstTimeUndoInfo = true;
        // Set before the log is opened, so that the day of the log and the day in DayFile agree.
        Clock::SetSource([] { return QDateTime(kToday, QTime(10, 0)); });
        // The log is closed and its journals reset before the three files are removed. Lines left
        // by an earlier test of the same fixed day would otherwise be counted by Changes.
        Log::CloseLog();
        Log::journals.Reset();
        for (const char* ext : {".log", ".bij", ".aij"}) QFile::remove(DayFile(ext));
        ASSERT_TRUE(Log::OpenLog());
    }
    void TearDown() override {
        Log::CloseLog();
        // The session is global and outlives the test, so the medical privilege is taken back
        // here.
        Data::Session.PrivMedical = false;
        // Objects released with deleteLater are destroyed now, while what the base class set up
        // still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SeasonTest::TearDown();
    }
    static QString DayFile(const QString& ext) {
        return Paths::PreferencesFolder() + "/" + kToday.toString("yyyyMMdd") + ext;
    }
    // "action|code|text" of each line of the day log so far.
    static QStringList Changes() {
        // Closing the log first puts all its lines in the file. It is opened again afterwards and
        // goes on in the same file, so a second call returns the earlier lines too.
        Log::CloseLog();
        QFile f(DayFile(".log"));
        const QByteArray all = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        EXPECT_TRUE(Log::OpenLog());
        QStringList out;
        // Fields count from 0: 3 and 4 are the action and the code, and everything from field 8 on
        // is the text, so a text that itself holds a "|" stays whole.
        for (const QString& line : QString::fromUtf8(all).split('\n', Qt::SkipEmptyParts))
            out << line.section('|', 3, 4) + "|" + line.section('|', 8);
        return out;
    }
    // A row made as the program makes it, tied to a person (and an event, when given).
    qint64 Row(qint64 code, const QString& personColumn, qint64 person, qint64 event = 0) {
        // AllocItem makes the row and ties it to the person in one go; the event is added by a
        // separate update below.
        const qint64 id = Data::AllocItem(code, personColumn, person);
        EXPECT_GT(id, 0);
        if (event) {
            // Table and key column follow from the record code, and the last branch takes whatever
            // code is left as a staff ticket. An event may therefore be passed only with the
            // go-with, request, camper ticket and staff ticket codes.
            const QString table = code == RecordCode::GoWith          ? "gowith"
                                  : code == RecordCode::CamperRequest ? "request"
                                  : code == RecordCode::CamperTicket  ? "ctkt"
                                                                      : "stkt";
            const QString key = code == RecordCode::GoWith          ? "GoWithID"
                                : code == RecordCode::CamperRequest ? "RequestID"
                                : code == RecordCode::CamperTicket  ? "CtktID"
                                                                    : "StktID";
            Exec("UPDATE " + table + " SET EventID=? WHERE " + key + "=?", {event, id});
        }
        return id;
    }
    // The rows of the nine tables and the person's own row, as "table:count".
    QStringList Counts(qint64 person) {
        QStringList out;
        // The tables stand in the order in which the deletion logs them, with the person's own row
        // last. The column that names the person differs from table to table.
        const std::pair<const char*, const char*> tables[] = {
            {"medication", "StaffID"},   {"missingperson", "StaffID"}, {"outofcamp", "StaffID"},
            {"gowith", "CamperStaffID"}, {"request", "CamperStaffID"}, {"slackmsg", "SentToStaffID"},
            {"ctkt", "CamperStaffID"},   {"stkt", "StaffID"},          {"skill", "StaffID"},
            {"staff", "StaffID"}};
        for (const auto& [table, column] : tables)
            out << QString("%1:%2").arg(table).arg(
                Count(QString("SELECT COUNT(*) FROM %1 WHERE %2=?").arg(table, column), {person}));
        return out;
    }
    // Every row of the person in every table (as text), to compare before deletion and after undo.
    QString Snapshot(qint64 person) {
        QString out;
        const std::pair<const char*, const char*> tables[] = {
            {"medication", "StaffID"},   {"missingperson", "StaffID"}, {"outofcamp", "StaffID"},
            {"gowith", "CamperStaffID"}, {"request", "CamperStaffID"}, {"slackmsg", "SentToStaffID"},
            {"ctkt", "CamperStaffID"},   {"stkt", "StaffID"},          {"skill", "StaffID"},
            {"staff", "StaffID"}};
        for (const auto& [table, column] : tables) {
            // Read over a second connection, so only committed rows are seen. Sorting by the first
            // column makes the text independent of the order in which an undo puts the rows back.
            auto rs = Other()->Run(QString("SELECT * FROM %1 WHERE %2=? ORDER BY 1").arg(table, column), {person});
            for (; rs && !rs->AtEnd(); rs->MoveNext()) {
                out += QString(table) + ":";
                // The last column, the row version, counts the restore as a change.
                for (int c = 0; c + 1 < rs->ColumnCount(); ++c) out += rs->StringValue(c) + "|";
                out += "\n";
            }
        }
        return out;
    }

    // A camper with a row in each of the nine tables; the chained tickets are on two events of one chain.
    struct Full {
        // The chained pair carries the two camper tickets; the third event carries the go-with,
        // the request and the staff ticket.
        qint64 person, chainA, chainB, single;
    };
    Full FullCamper() {
        Full f{season.camper[0], season.bunkEvent[0], season.bunkEvent[1], season.bunkEvent[2]};
        // The link is written on chainA only and points to chainB.
        Exec("UPDATE event SET ChainEventID=? WHERE EventID=?", {f.chainB, f.chainA});
        Row(RecordCode::Medication, "StaffID", f.person);
        Row(RecordCode::MissingPerson, "StaffID", f.person);
        Row(RecordCode::OutOfCamp, "StaffID", f.person);
        Row(RecordCode::GoWith, "CamperStaffID", f.person, f.single);
        Row(RecordCode::CamperRequest, "CamperStaffID", f.person, f.single);
        Row(RecordCode::SlackMessage, "SentToStaffID", f.person);
        Row(RecordCode::SlackMessage, "SentToStaffID", season.counselor[0]);  // to someone else: stays
        Row(RecordCode::CamperTicket, "CamperStaffID", f.person, f.chainA);
        Row(RecordCode::CamperTicket, "CamperStaffID", f.person, f.chainB);
        Row(RecordCode::StaffTicket, "StaffID", f.person, f.single);
        // The skill row is made while the arguments are evaluated, so it exists by the time the
        // update that gives it an activity runs.
        Exec("UPDATE skill SET ActID=? WHERE SkillID=?",
             {season.activity[0], Row(RecordCode::Skill, "StaffID", f.person)});
        return f;
    }
};

TEST_F(DeletePerson, EveryTableIsLoggedInCascadeOrderThenTheRowsGo) {
    const Full f = FullCamper();
    // The name is read before the deletion, because afterwards there is no staff row to build it
    // from.
    const QString name = People::GetPersonName(f.person);
    const QString eventDesc = Events::GetEventDesc(f.single, 1, false, true);
    ASSERT_FALSE(eventDesc.isEmpty());
    Log::CloseLog();
    for (const char* ext : {".log", ".bij", ".aij"}) QFile::remove(DayFile(ext));
    ASSERT_TRUE(Log::OpenLog());

    EXPECT_TRUE(People::DeletePerson(f.person));

    const QStringList lines = Changes();
    QStringList codes;
    for (const QString& l : lines) codes << l.section('|', 0, 1);
    // Eleven entries for ten tables: 10028 stands twice, once for each camper ticket of the
    // chained events. The person's own row, 10002, comes last, after everything that refers to it.
    EXPECT_EQ(codes, QStringList({"D|10046", "D|10047", "D|10037", "D|10040", "D|10039", "D|10055", "D|10028",
                                  "D|10028", "D|10018", "D|10012", "D|10002"}));
    // Stops the test here if the count is off, since the checks below index up to lines[10].
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], "D|10046|Medication Deleted");
    EXPECT_EQ(lines[1], "D|10047|Missing Person Record");
    EXPECT_EQ(lines[2], "D|10037|Out of Camp Record");
    EXPECT_EQ(lines[3], "D|10040|" + name + " Deleted GoWith for " + eventDesc);
    EXPECT_EQ(lines[4], "D|10039|" + name + " Removed request for " + eventDesc);
    EXPECT_EQ(lines[5], "D|10055|Removed slack message for " + name);
    EXPECT_EQ(lines[10], "D|10002|" + name + " Deleted");
    for (const QString& c : Counts(f.person)) EXPECT_TRUE(c.endsWith(":0")) << c.toStdString();
    // The message sent to the counselor shows that the deletion goes by the recipient and does not
    // clear the whole table.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM slackmsg WHERE SentToStaffID=?", {season.counselor[0]}), 1);
}

TEST_F(DeletePerson, UndoingEveryEntryRestoresEachRow) {
    const Full f = FullCamper();
    const QString before = Snapshot(f.person);
    EXPECT_TRUE(People::DeletePerson(f.person));
    // The same eleven entries must come up in the question of the log window below; a different
    // count would fail here first.
    ASSERT_EQ(Changes().size(), 11);

    ScriptedUi ui;
    ui.NextFile(DayFile(".log"));
    // The file and the handler are lined up before ShowLog, because the window is modal and the
    // handler has to act while ShowLog is still running.
    ui.ExpectModal([&](QDialog& d) {
        auto& w = static_cast<frmLog&>(d);
        w.lstLog->selectAll();
        // Both answers are queued before the click, since the question and the closing message
        // appear while the click is being handled.
        ui.ExpectBox(Util5::Button::First, "Really Undo 11 entries?");
        ui.ExpectBox(Util5::Button::First, "Undo complete.");
        w.cmdUndo->click();
        // Ends the modal window, so that ShowLog returns.
        return int(QDialog::Rejected);
    });
    Log::ShowLog();
    // The snapshot holds the key columns too, so each row has to come back under its old ID and
    // not as a new row with the same content.
    EXPECT_EQ(Snapshot(f.person), before);
}

TEST_F(DeletePerson, WithoutTheMedicalPrivilegeMedicationsRefuseAndNothingChanges) {
    const Full f = FullCamper();
    const QStringList counts = Counts(f.person);
    Data::Session.PrivMedical = false;
    ScriptedUi ui;
    ui.ExpectBox(Util5::Button::First);
    // The result is true although nobody was deleted: it tells that the work ended without a
    // database error, not that the person is gone. The refusal shows only in the box and in the
    // unchanged counts.
    EXPECT_TRUE(People::DeletePerson(f.person));
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].icon, Util5::Icon::Stop);
    EXPECT_EQ(ui.Boxes()[0].message,
              "You cannot delete " + People::GetPersonName(f.person) +
                  " because there are medications and you are not authorized to change medications.");
    EXPECT_EQ(Counts(f.person), counts);
    EXPECT_TRUE(Changes().isEmpty());
}

// The medication check is made inside the deletion's unit, under the person's lock: a medication another user's unit
// gives the person while the deletion waits for that unit refuses it, told once the unit has ended.
TEST_F(DeletePerson, AMedicationAddedWhileTheDeletionWaitsRefusesIt) {
    // The order of events is: the other connection locks the person, the deletion starts and
    // waits, the other connection adds the medication and commits, and the deletion goes on and
    // finds it.
    Data::Session.PrivMedical = false;
    const qint64 person = season.specialist[0];
    // Made without a person, so at the start of the deletion nothing stands in its way.
    const qint64 med = Data::AllocItem(RecordCode::Medication);
    ASSERT_GT(med, 0);
    const qsizetype lines = Changes().size();
    // The connection number of the program's own session, by which the other thread finds the
    // deletion in the process list.
    const qint64 mine = [] {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, "SELECT CONNECTION_ID() AS ID"));
        return rs.IntegerValue("ID");
    }();
    std::unique_ptr<MySQL::Connection> theirs = Other();
    theirs->Run("START TRANSACTION");
    // Locks the person's row until the commit in the thread below, so a deletion that wants the
    // same lock has to wait.
    theirs->Run("SELECT StaffID FROM staff WHERE StaffID=? FOR UPDATE", {person});
    // A second thread is needed because DeletePerson blocks this one until the lock is released.
    // From here to the join only that thread uses the locking connection.
    std::thread other([&] {
        std::unique_ptr<MySQL::Connection> look = TestDb::Connect(dbName);
        // A statement of the program's connection that has been running for 500 ms or more is
        // taken as waiting for the lock. The process list is read over a third connection, apart
        // from the one that holds the transaction.
        const auto waits = [&] {
            auto rs = look->Run(
                "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID=? AND COMMAND IN "
                "('Query', 'Execute') AND TIME_MS>=500",
                {mine});
            return rs && !rs->AtEnd() && rs->IntegerValue(0) > 0;
        };
        // Looks up to 3000 times with 10 ms between, so about 30 seconds at least, and then goes
        // on regardless. The lock is thus released even if the deletion never waits, and the test
        // cannot hang here.
        for (int i = 0; i < 3000 && !waits(); ++i) QThread::msleep(10);
        // The medication gets its person in the transaction that holds the lock, so the change is
        // already committed when the deletion obtains the row.
        theirs->Run("UPDATE medication SET StaffID=? WHERE MedID=?", {person, med});
        theirs->Commit();
    });
    ScriptedUi ui;
    ui.ExpectBox(Util5::Button::First, "You cannot delete " + People::GetPersonName(person) +
                                           " because there are "
                                           "medications and you are not authorized to change medications.");
    EXPECT_TRUE(People::DeletePerson(person));  // stored, without the refused person
    // Joined before the results are checked; a std::thread destroyed while still joinable would
    // end the whole program.
    other.join();
    EXPECT_EQ(ui.Boxes().size(), 1) << ui.Messages().join('\n').toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE StaffID=?", {person}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM medication WHERE MedID=? AND StaffID=?", {med, person}), 1);
    EXPECT_EQ(Changes().size(), lines);
}

TEST_F(DeletePerson, APersonWithoutDependentRowsGetsOneEntryAndNoMedicationTest) {
    Data::Session.PrivMedical = false;  // no medications: no privilege needed
    const qint64 person = season.specialist[0];
    const QString name = People::GetPersonName(person);
    EXPECT_TRUE(People::DeletePerson(person));
    // A single line, for the staff row alone: tables without a row for the person add no entry.
    EXPECT_EQ(Changes(), QStringList({"D|10002|" + name + " Deleted"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE StaffID=?", {person}), 0);
    // A person already gone leaves nothing to do.
    EXPECT_TRUE(People::DeletePerson(person));
    EXPECT_EQ(Changes().size(), 1);
}

TEST_F(DeletePerson, AFailedReadStoresNothingAndOneByOneStopsBeforeThePersonsRow) {
    // The deletion is one unit: a failed read keeps every row. One by one keeps the tables before the failed one
    // cleared and the person and everything after it.
    const std::pair<std::function<void(qint64)>, QStringList> cases[] = {
        {[](qint64 person) { EXPECT_FALSE(People::DeletePerson(person)); },
         {"medication:1", "missingperson:1", "outofcamp:1", "gowith:1", "request:1", "slackmsg:1", "ctkt:2", "stkt:1",
          "skill:1", "staff:1"}},
        {DeletePersonPerRecord::DeletePerson,
         {"medication:0", "missingperson:0", "outofcamp:1", "gowith:1", "request:1", "slackmsg:1", "ctkt:2", "stkt:1",
          "skill:1", "staff:1"}},
    };
    // Both ways work on the same camper, one after the other. That is possible only because the
    // first, the single unit, must leave every row in place for the second.
    const Full f = FullCamper();
    for (const auto& [remove, counts] : cases) {
        // With the table renamed, the read of the third table in the cascade fails. One by one,
        // medication and missingperson are already cleared by then, hence their 0 in the second
        // list.
        Exec("ALTER TABLE outofcamp RENAME TO outofcamp_gone");
        ScriptedUi ui;
        ui.ExpectBox(Util5::Button::First, "Database error ");
        remove(f.person);
        // Named back before Counts, which reads this table itself.
        Exec("ALTER TABLE outofcamp_gone RENAME TO outofcamp");
        EXPECT_EQ(ui.Boxes().size(), 1);
        EXPECT_EQ(Counts(f.person), counts);
    }
}

// A person with a row in each table and the given number of camper and staff tickets, over the first bunk events.
class DeletePersonSets : public DeletePerson {
protected:
    // The highest event used is bunkEvent[tickets], because staff tickets lie one event after the
    // camper tickets: 9 tickets need bunkEvent[0] to bunkEvent[9]. The go-with and the requests
    // need at least bunkEvent[3].
    void Load(qint64 person, int tickets) {
        // Only the rows made here, so that two persons loaded alike differ only in their names.
        for (const char* sql : {"DELETE FROM ctkt WHERE CamperStaffID=?", "DELETE FROM stkt WHERE StaffID=?",
                                "DELETE FROM skill WHERE StaffID=?", "DELETE FROM request WHERE CamperStaffID=?",
                                "DELETE FROM gowith WHERE CamperStaffID=?", "DELETE FROM medication WHERE StaffID=?"})
            Exec(sql, {person});
        Row(RecordCode::Medication, "StaffID", person);
        Row(RecordCode::MissingPerson, "StaffID", person);
        Row(RecordCode::OutOfCamp, "StaffID", person);
        Row(RecordCode::GoWith, "CamperStaffID", person, season.bunkEvent[2]);
        Row(RecordCode::CamperRequest, "CamperStaffID", person, season.bunkEvent[3]);
        Row(RecordCode::CamperRequest, "CamperStaffID", person, season.bunkEvent[2]);
        Row(RecordCode::SlackMessage, "SentToStaffID", person);
        for (int i = 0; i < tickets; ++i) {
            Row(RecordCode::CamperTicket, "CamperStaffID", person, season.bunkEvent[i]);
            Row(RecordCode::StaffTicket, "StaffID", person, season.bunkEvent[i + 1]);
        }
        for (int i = 0; i < 2; ++i)
            Exec("UPDATE skill SET ActID=? WHERE SkillID=?",
                 {season.activity[i], Row(RecordCode::Skill, "StaffID", person)});
    }
    // The change lines since the log was opened as action, code, whether a before image was written and text, with
    // the person's names put as "P".
    static QStringList Lines(const QString& name, const QString& pname) {
        Log::CloseLog();
        QFile f(DayFile(".log"));
        const QByteArray all = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        // Unlike Changes, this removes the files after reading, so each call returns only what was
        // logged since the one before. Calls whose result is not used serve to throw away earlier
        // lines.
        for (const char* ext : {".log", ".bij", ".aij"}) QFile::remove(DayFile(ext));
        EXPECT_TRUE(Log::OpenLog());
        QStringList out;
        for (const QString& line : QString::fromUtf8(all).split('\n', Qt::SkipEmptyParts)) {
            QString text = line.section('|', 8);
            text.replace(name, "P");
            // An empty search text matches at every position, so replacing it would put a "P"
            // between all characters.
            if (!pname.isEmpty()) text.replace(pname, "P");
            // Field 5 is -1 when there is no before image. Only its presence is kept, as its value
            // may differ between two runs that otherwise log the same.
            out << line.section('|', 3, 4) + (line.section('|', 5, 5) != "-1" ? "|image|" : "|none|") + text;
        }
        return out;
    }
};

TEST_F(DeletePersonSets, OneStepWritesWhatOneByOneWritesWithStatementsIndependentOfTheTickets) {
    for (const bool camper : {true, false}) {
        SCOPED_TRACE(camper ? "camper" : "specialist");
        // The first person is deleted record by record, the second in one step with the same load,
        // and the third in one step with three times the tickets.
        const qint64 one = camper ? season.camper[0] : season.specialist[0];
        const qint64 set = camper ? season.camper[1] : season.specialist[1];
        const qint64 more = camper ? season.camper[2] : season.counselor[1];
        Load(one, 3);
        Load(set, 3);
        Load(more, 9);
        const auto names = [&](qint64 p) {
            return std::pair{People::GetPersonName(p),
                             JobRecord::Rows("SELECT Pname FROM staff WHERE StaffID=?", {p}).value(0)};
        };
        const auto [oneName, onePname] = names(one);
        const auto [setName, setPname] = names(set);
        Lines("-", "");
        const QString quality = "SELECT COUNT(*) FROM evq";
        // Gives every event a row in evq; IGNORE keeps the rows already there. The count after a
        // deletion then tells how many rows it dropped.
        Exec("INSERT IGNORE INTO evq (EventID, EvQuality) SELECT EventID, 0 FROM event");

        DeletePersonPerRecord::DeletePerson(one);
        const QStringList oneLines = Lines(oneName, onePname);
        const qint64 oneQuality = Count(quality);
        // Filled up again, so the second deletion starts from the same full table as the first and
        // the two counts can be compared.
        Exec("INSERT IGNORE INTO evq (EventID, EvQuality) SELECT EventID, 0 FROM event");

        int statements = 0;
        {
            // Statements are counted inside this block only, so the queries of the checks below do
            // not add to the number.
            JobRecord::Statements counted;
            EXPECT_TRUE(People::DeletePerson(set));
            statements = counted.Count();
        }
        EXPECT_EQ(Lines(setName, setPname), oneLines);
        EXPECT_EQ(Count(quality), oneQuality);
        // In log order: medication, missing person and out of camp (3), go-with (1), requests (2),
        // message (1), camper tickets (3), staff tickets (3), skills (2) and the person (1), 16 in
        // all.
        EXPECT_EQ(oneLines.size(), 3 + 1 + 2 + 1 + 3 + 3 + 2 + 1) << oneLines.join('\n').toStdString();
        for (qint64 p : {one, set})
            for (const QString& c : Counts(p)) EXPECT_TRUE(c.endsWith(":0")) << c.toStdString();

        // Three times the tickets, the same statements.
        {
            JobRecord::Statements counted;
            EXPECT_TRUE(People::DeletePerson(more));
            // Nine tickets of each kind instead of three mean 12 more rows to delete and log, yet
            // the number of statements must not rise.
            EXPECT_EQ(counted.Count(), statements);
        }
        for (const QString& c : Counts(more)) EXPECT_TRUE(c.endsWith(":0")) << c.toStdString();
        Lines("-", "");
    }
}

// Many persons as one unit against one deletion after the other: the same rows gone or kept, the same lines in the
// same order (person after person), the same refusals, and statements that do not follow the number of persons.
TEST_F(DeletePersonSets, ManyPersonsAsOneUnitWriteWhatOneAfterTheOtherWrites) {
    // Each list's persons are named "P0", "P1", ... in the lines (their names read before they go), so lists
    // loaded alike compare equal.
    using Names = QList<std::pair<QString, QString>>;
    const auto namesOf = [](const QList<qint64>& persons) {
        Names names;
        for (qint64 p : persons)
            names.append(
                {People::GetPersonName(p), JobRecord::Rows("SELECT Pname FROM staff WHERE StaffID=?", {p}).value(0)});
        return names;
    };
    const auto lines = [](const Names& names) {
        // With "-" as the name, hyphens in the texts turn into "P" first; both lists compared go
        // through the same change. The real names are then replaced by position, so the first
        // person of either list reads as P0.
        QStringList out = Lines("-", "");
        for (QString& line : out)
            for (qsizetype i = 0; i < names.size(); ++i) {
                line.replace(names[i].first, QString("P%1").arg(i));
                if (!names[i].second.isEmpty()) line.replace(names[i].second, QString("P%1").arg(i));
            }
        return out;
    };
    // one is deleted person by person, set as one unit, and more is a longer list for comparing
    // the statements; left empty, that comparison is skipped.
    struct Case {
        const char* name;
        bool medical;
        QList<qint64> one, set, more;
    };
    const Case cases[] = {
        {"medical",
         true,
         {season.camper[0], season.specialist[0]},
         {season.camper[1], season.specialist[1]},
         {season.camper[2], season.camper[3], season.camper[4], season.counselor[1]}},
        // The first of each list holds medications and is refused; the next has none and goes. The lists' persons
        // live in the same bunks, as the cached qualities dropped follow the bunks.
        {"refused", false, {season.camper[6], season.camper[9]}, {season.camper[7], season.camper[10]}, {}},
    };
    Exec("INSERT IGNORE INTO evq (EventID, EvQuality) SELECT EventID, 0 FROM event");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data::Session.PrivMedical = c.medical;
        for (const QList<qint64>* list : {&c.one, &c.set, &c.more})
            for (qsizetype i = 0; i < list->size(); ++i) {
                // The ticket count follows the position, 2 for the first person, 3 for the second
                // and up to 5 for the fourth, so lines credited to the wrong person would show.
                Load((*list)[i], int(i) + 2);
                // Without the privilege only the first person of a list keeps medications, so
                // exactly one of the two is refused.
                if (!c.medical && i > 0) Exec("DELETE FROM medication WHERE StaffID=?", {(*list)[i]});
            }
        const auto names = [&](const QList<qint64>& persons) {
            QStringList out;
            for (qint64 p : persons) out << People::GetPersonName(p);
            return out;
        };
        // Turns the names in the messages into positions as well, so the refusals of two different
        // lists can be compared as text.
        const auto boxes = [](const ScriptedUi& ui, const QStringList& persons) {
            QStringList out;
            for (const auto& b : ui.Boxes()) {
                QString m = b.message;
                for (qsizetype i = 0; i < persons.size(); ++i) m.replace(persons[i], QString("P%1").arg(i));
                out << m;
            }
            return out;
        };
        const auto counts = [&](const QList<qint64>& persons) {
            QStringList out;
            for (qint64 p : persons) out << Counts(p);
            return out;
        };
        Lines("-", "");
        Exec("INSERT IGNORE INTO evq (EventID, EvQuality) SELECT EventID, 0 FROM event");

        // Names for the boxes and for the lines are both read before the deletion, while the staff
        // rows still exist.
        const QStringList oneNames = names(c.one);
        const Names oneFull = namesOf(c.one);
        QStringList oneBoxes;
        {
            ScriptedUi ui;
            // One box for the whole list: the refusal of the first person must not keep the second
            // from being deleted.
            if (!c.medical) ui.ExpectBox(Util5::Button::First, "You cannot delete");
            for (qint64 p : c.one) DeletePersonPerRecord::DeletePerson(p);
            oneBoxes = boxes(ui, oneNames);
        }
        const QStringList oneLines = lines(oneFull);
        const QStringList oneCounts = counts(c.one);
        const qint64 oneQuality = Count("SELECT COUNT(*) FROM evq");
        Exec("INSERT IGNORE INTO evq (EventID, EvQuality) SELECT EventID, 0 FROM event");

        const QStringList setNames = names(c.set);
        const Names setFull = namesOf(c.set);
        int statements = 0;
        {
            ScriptedUi ui;
            if (!c.medical) ui.ExpectBox(Util5::Button::First, "You cannot delete");
            JobRecord::Statements counted;
            EXPECT_TRUE(People::DeletePersons(c.set));
            // Taken before the boxes are compared, so the number covers the deletion alone.
            statements = counted.Count();
            EXPECT_EQ(boxes(ui, setNames), oneBoxes);
        }
        EXPECT_EQ(lines(setFull), oneLines);
        // The counts of the refused person are compared too, so that person has to keep the same
        // rows in both ways.
        EXPECT_EQ(counts(c.set), oneCounts);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM evq"), oneQuality);
        // Guards against two empty lists passing as equal. The medical case gives 14 lines for the
        // person with 2 tickets of each kind and 16 for the one with 3, so 30; the refused case
        // gives 15, for its second person without the medication.
        EXPECT_GT(oneLines.size(), 10) << oneLines.join('\n').toStdString();
        EXPECT_EQ(oneBoxes.size(), c.medical ? 0 : 1);

        if (c.more.isEmpty()) continue;
        {
            JobRecord::Statements counted;
            EXPECT_TRUE(People::DeletePersons(c.more));
            // Four persons need as many statements as the two of the set list, although they have
            // more rows and more tickets each.
            EXPECT_EQ(counted.Count(), statements);
        }
        for (const QString& n : counts(c.more)) EXPECT_TRUE(n.endsWith(":0")) << n.toStdString();
        Lines("-", "");
    }
}

}  // namespace
