// Deleting a person with every row that refers to it, and undoing the removals from the log window.
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "events/Events.h"
#include "log/Log.h"
#include "log/frmLog.h"
#include "people/People.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"
#include "util/Util5.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

const QDate kToday(2025, 7, 1);

class DeletePerson : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
        if (HasFatalFailure()) return;
        Data::Session.CurUser = season.admin;
        Data::Session.PrivUpdate = true;
        Data::Session.PrivAdmin = true;
        Data::Session.PrivMedical = true;
        Data::Session.FirstTimeUndoInfo = true;
        Clock::SetSource([] { return QDateTime(kToday, QTime(10, 0)); });
        Log::CloseLog();
        Log::journals.Reset();
        for (const char* ext : {".log", ".bij", ".aij"}) QFile::remove(DayFile(ext));
        ASSERT_TRUE(Log::OpenLog());
    }
    void TearDown() override {
        Log::CloseLog();
        Data::Session.PrivMedical = false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SeasonTest::TearDown();
    }
    static QString DayFile(const QString& ext) {
        return Paths::PreferencesFolder() + "/" + kToday.toString("yyyyMMdd") + ext;
    }
    // "action|code|text" of each line of the day log so far.
    static QStringList Changes() {
        Log::CloseLog();
        QFile f(DayFile(".log"));
        const QByteArray all = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        EXPECT_TRUE(Log::OpenLog());
        QStringList out;
        for (const QString& line : QString::fromUtf8(all).split('\n', Qt::SkipEmptyParts))
            out << line.section('|', 3, 4) + "|" + line.section('|', 8);
        return out;
    }
    // A row made as the program makes it, tied to a person (and an event, when given).
    qint64 Row(qint64 code, const QString& personColumn, qint64 person, qint64 event = 0) {
        const qint64 id = Data::AllocItem(code, personColumn, person);
        EXPECT_GT(id, 0);
        if (event) {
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
        qint64 person, chainA, chainB, single;
    };
    Full FullCamper() {
        Full f{season.camper[0], season.bunkEvent[0], season.bunkEvent[1], season.bunkEvent[2]};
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
        Exec("UPDATE skill SET ActID=? WHERE SkillID=?",
             {season.activity[0], Row(RecordCode::Skill, "StaffID", f.person)});
        return f;
    }
};

TEST_F(DeletePerson, EveryTableIsLoggedInCascadeOrderThenTheRowsGo) {
    const Full f = FullCamper();
    const QString name = People::GetPersonName(f.person);
    const QString eventDesc = Events::GetEventDesc(f.single, 1, false, true);
    ASSERT_FALSE(eventDesc.isEmpty());
    Log::CloseLog();
    for (const char* ext : {".log", ".bij", ".aij"}) QFile::remove(DayFile(ext));
    ASSERT_TRUE(Log::OpenLog());

    People::DeletePerson(f.person);

    const QStringList lines = Changes();
    QStringList codes;
    for (const QString& l : lines) codes << l.section('|', 0, 1);
    EXPECT_EQ(codes, QStringList({"D|10046", "D|10047", "D|10037", "D|10040", "D|10039", "D|10055", "D|10028",
                                  "D|10028", "D|10018", "D|10012", "D|10002"}));
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], "D|10046|Medication Deleted");
    EXPECT_EQ(lines[1], "D|10047|Missing Person Record");
    EXPECT_EQ(lines[2], "D|10037|Out of Camp Record");
    EXPECT_EQ(lines[3], "D|10040|" + name + " Deleted GoWith for " + eventDesc);
    EXPECT_EQ(lines[4], "D|10039|" + name + " Removed request for " + eventDesc);
    EXPECT_EQ(lines[5], "D|10055|Removed slack message for " + name);
    EXPECT_EQ(lines[10], "D|10002|" + name + " Deleted");
    for (const QString& c : Counts(f.person)) EXPECT_TRUE(c.endsWith(":0")) << c.toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM slackmsg WHERE SentToStaffID=?", {season.counselor[0]}), 1);
}

TEST_F(DeletePerson, UndoingEveryEntryRestoresEachRow) {
    const Full f = FullCamper();
    const QString before = Snapshot(f.person);
    People::DeletePerson(f.person);
    ASSERT_EQ(Changes().size(), 11);

    ScriptedUi ui;
    ui.NextFile(DayFile(".log"));
    ui.ExpectModal([&](QDialog& d) {
        auto& w = static_cast<frmLog&>(d);
        w.lstLog->selectAll();
        ui.ExpectBox(Util5::Button::First, "Really Undo 11 entries?");
        ui.ExpectBox(Util5::Button::First, "Undo complete.");
        w.cmdUndo->click();
        return int(QDialog::Rejected);
    });
    Log::ShowLog();
    EXPECT_EQ(Snapshot(f.person), before);
}

TEST_F(DeletePerson, WithoutTheMedicalPrivilegeMedicationsRefuseAndNothingChanges) {
    const Full f = FullCamper();
    const QStringList counts = Counts(f.person);
    Data::Session.PrivMedical = false;
    ScriptedUi ui;
    ui.ExpectBox(Util5::Button::First);
    People::DeletePerson(f.person);
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].icon, Util5::Icon::Stop);
    EXPECT_EQ(ui.Boxes()[0].message,
              "You cannot delete " + People::GetPersonName(f.person) +
                  " because there are medications and you are not authorized to change medications.");
    EXPECT_EQ(Counts(f.person), counts);
    EXPECT_TRUE(Changes().isEmpty());
}

TEST_F(DeletePerson, APersonWithoutDependentRowsGetsOneEntryAndNoMedicationTest) {
    Data::Session.PrivMedical = false;  // no medications: no privilege needed
    const qint64 person = season.specialist[0];
    const QString name = People::GetPersonName(person);
    People::DeletePerson(person);
    EXPECT_EQ(Changes(), QStringList({"D|10002|" + name + " Deleted"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE StaffID=?", {person}), 0);
    // A person already gone leaves nothing to do.
    People::DeletePerson(person);
    EXPECT_EQ(Changes().size(), 1);
}

TEST_F(DeletePerson, AFailedReadStopsBeforeThePersonsRow) {
    const Full f = FullCamper();
    Exec("ALTER TABLE outofcamp RENAME TO outofcamp_gone");
    ScriptedUi ui;
    ui.ExpectBox(Util5::Button::First, "Database error ");
    People::DeletePerson(f.person);
    Exec("ALTER TABLE outofcamp_gone RENAME TO outofcamp");
    EXPECT_EQ(ui.Boxes().size(), 1);
    // The tables before the failed one are cleared; the person and everything after stay.
    EXPECT_EQ(Counts(f.person), QStringList({"medication:0", "missingperson:0", "outofcamp:1", "gowith:1", "request:1",
                                             "slackmsg:1", "ctkt:2", "stkt:1", "skill:1", "staff:1"}));
}

}  // namespace
