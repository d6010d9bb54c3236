// File > Import > "Staff Skills...": the heading rules and the reading of one row as tables, then real files read into
// the small season, with the rows, boxes and day-log lines they leave.
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "importexport/ImportFrame.h"
#include "importexport/ProgressSink.h"
#include "importexport/StaffSkillsImport.h"
#include "log/Log.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "schema/BackupRestore.h"
#include "support/JobRecord.h"
#include "support/Relay.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"
#include "support/SkillsImportPerRecord.h"
#include "util/Debug.h"
#include "util/Util4.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace StaffSkillsImport;

// ---- Headings and rows, without a server ----

qint64 FakeAct(const QString& abbrev) {
    if (abbrev == QLatin1String("SWM")) return 7;
    if (abbrev == QLatin1String("CLM")) return 8;
    return 0;
}

TEST(ImportSkillsHeadings, RefusedAndAccepted) {
    struct Case {
        const char* line;
        const char* message;  // "" when accepted
        const char* explanation;
    };
    const char* required = "Required columns ID, LastName, FirstName are missing";
    const char* slash = "Invalid column heading \"/\" required at position 2";
    for (const Case& c : {Case{"ID,LastName,FirstName", required, ""},
                          {" ID,LastName,FirstName,S/SWM", required, ""},
                          {"ID,Last,FirstName,S/SWM", required, ""},
                          {"ID,LastName,FirstName,Swim", slash, "Swim"},
                          {"ID,LastName,FirstName,S/SWM,", slash, ""},
                          {"ID,LastName,FirstName,S", slash, "S"},
                          {"ID,LastName,FirstName, S/SWM", slash, " S/SWM"},
                          {"ID,LastName,FirstName,X/abc", "Invalid column heading", "X/abc"},
                          {"ID,LastName,FirstName,I/x", "Invalid column heading", "I/x"},
                          {"ID,LastName,FirstName,S/SWM,P/zzz", "Invalid activity abbreviation", "zzz"},
                          {"ID,LastName,FirstName,S/swm", "Invalid activity abbreviation", "swm"},
                          {"\"id\",\"lastname\",\"FIRSTNAME\",\"s/SWM\",\"i\",\"p/CLM\",\"n/Allergies\"", "", ""},
                          {"ID,LastName,FirstName,I", "", ""}}) {
        const QStringList headings = Util4::SplitQuoted(QString::fromUtf8(c.line), QStringLiteral(","));
        HeadingProblem p = CheckRequired(headings);
        QList<Column> columns;
        if (p.Accepted()) p = ReadColumns(headings, FakeAct, columns);
        EXPECT_EQ(p.message, QString::fromUtf8(c.message)) << c.line;
        EXPECT_EQ(p.explanation, QString::fromUtf8(c.explanation)) << c.line;
    }
    const QStringList headings =
        Util4::SplitQuoted(QStringLiteral("ID,LastName,FirstName,s/SWM,i,p/CLM,n/Allergies"), QStringLiteral(","));
    QList<Column> columns;
    ASSERT_TRUE(ReadColumns(headings, FakeAct, columns).Accepted());
    ASSERT_EQ(columns.size(), 7);
    EXPECT_EQ(columns[3].kind, Kind::Skill);
    EXPECT_EQ(columns[3].actID, 7);
    EXPECT_EQ(columns[4].kind, Kind::None);
    EXPECT_EQ(columns[5].kind, Kind::Preference);
    EXPECT_EQ(columns[5].actID, 8);
    EXPECT_EQ(columns[6].kind, Kind::Note);
    EXPECT_EQ(columns[6].title, "Allergies");
}

TEST(ImportSkillsRows, ValuesGathered) {
    const QList<Column> columns{{}, {}, {}, {Kind::Skill, 7, {}}, {Kind::Preference, 7, {}}, {Kind::Note, 0, "Diet"}};
    struct Case {
        const char* skill;
        const char* preference;
        const char* note;
        qint64 level;     // 0: no skill gathered
        qint64 interest;  // 0: no preference gathered
        const char* gathered;
    };
    for (const Case& c : {Case{"1", "+", " vegan ", 1, 1, "Diet: vegan"},
                          {"10", "-", "a, b", 10, -1, "Diet: a, b"},
                          {"0", "+ ", "  ", 0, 0, ""},
                          {"-2", "++", "", 0, 0, ""},
                          {"11", "1", "", 0, 0, ""},
                          {"", "", "", 0, 0, ""},
                          {"three", " -", "", 0, 0, ""}}) {
        Pending p;
        GatherRow({"5", "Lee", "Ann", c.skill, c.preference, c.note, "9"}, columns, 42, 10, p);
        ASSERT_EQ(p.skills.size(), c.level ? 1 : 0) << c.skill;
        if (c.level) {
            EXPECT_EQ(p.skills[0].Level, c.level);
            EXPECT_EQ(p.skills[0].StaffID, 42);
        }
        ASSERT_EQ(p.preferences.size(), c.interest ? 1 : 0) << c.preference;
        if (c.interest) {
            EXPECT_EQ(p.preferences[0].Interest, c.interest);
        }
        ASSERT_EQ(p.notes.size(), *c.gathered ? 1 : 0) << c.note;
        if (*c.gathered) {
            EXPECT_EQ(p.notes[0].Note(), QString::fromUtf8(c.gathered));
        }
    }
    // Without a MaxSkillLevel no level is gathered; a short row gathers what it has.
    Pending p;
    GatherRow({"5", "Lee", "Ann", "3", "+"}, columns, 42, 0, p);
    EXPECT_TRUE(p.skills.isEmpty());
    EXPECT_EQ(p.preferences.size(), 1);
    EXPECT_TRUE(p.notes.isEmpty());
}

TEST(ImportSkillsRows, NoteCutAtCharacterBoundary) {
    structNewNote n;
    n.SetNote(QString(127, QLatin1Char('a')) + QStringLiteral("é and more"));
    EXPECT_EQ(n.Note(), QString(127, QLatin1Char('a')));
    n.SetNote(QString(130, QLatin1Char('b')));
    EXPECT_EQ(n.Note(), QString(128, QLatin1Char('b')));
}

// ---- Real files into the small season ----

class Sink : public ProgressSink {
public:
    void SetProgress(double) override {}
    void SetStatus(const QString&) override {}
};

class ImportSkills_ : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("skills.csv"));
        ann = season.counselor[0];
        bob = season.counselor[1];
        Exec(
            "UPDATE staff SET Firstname='Ann', Lastname='Lee', UseNickname=0, ExternalID=101, Notes='' "
            "WHERE StaffID=?",
            {ann});
        Exec(
            "UPDATE staff SET Firstname='Bob', Lastname='Ray', UseNickname=0, ExternalID=102, Notes='' "
            "WHERE StaffID=?",
            {bob});
        SetMaxLevel("10");
        swim = season.activity[0];
    }
    void TearDown() override {
        Log::CloseLog();
        SeasonTest::TearDown();
    }
    void SetMaxLevel(const char* value) {
        Exec("DELETE FROM db WHERE ParamName='MaxSkillLevel'");
        if (value) Exec("INSERT INTO db (ParamName, ParamValue) VALUES ('MaxSkillLevel', ?)", {value});
    }
    // The file written, the introduction answered "Next", the file chosen, then the boxes; run by command.
    bool Run(const QByteArray& bytes, const QStringList& boxes = {QStringLiteral("Import complete")},
             bool (*command)(ProgressSink&) = StaffSkillsImport::Run) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        ui.ExpectBox(1, QStringLiteral("Ready to import?"));
        ui.NextFile(path);
        for (const QString& b : boxes) ui.ExpectBox(1, b);
        return command(sink);
    }
    QString Text(const QString& sql, const QVariantList& values = {}) {
        auto rs = Other()->Run(sql, values);
        return rs && !rs->AtEnd() ? rs->StringValue(0) : QStringLiteral("<none>");
    }
    // "Level/Interest/Seq" of the person's skill rows for the activity, one per row.
    QString Skill(qint64 staffID, qint64 actID) {
        QStringList rows;
        auto rs = Other()->Run("SELECT Level, Interest, Seq FROM skill WHERE StaffID=? AND ActID=? ORDER BY SkillID",
                               {staffID, actID});
        for (; rs && !rs->AtEnd(); rs->MoveNext())
            rows << rs->StringValue(0) + "/" + rs->StringValue(1) + "/" + rs->StringValue(2);
        return rows.join(' ');
    }
    QByteArray DayLog() {
        QFile f(Paths::PreferencesFolder() + "/" + Clock::Now().date().toString("yyyyMMdd") + ".log");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void OpenDayLog() {
        Log::CloseLog();
        QFile::remove(Paths::PreferencesFolder() + "/" + Clock::Now().date().toString("yyyyMMdd") + ".log");
        ASSERT_TRUE(Log::OpenLog());
    }
    QString LastBox() const { return ui.Boxes().isEmpty() ? QString() : ui.Boxes().back().message; }

    QTemporaryDir dir;
    QString path;
    ScriptedUi ui;
    Sink sink;
    qint64 ann = 0;
    qint64 bob = 0;
    qint64 swim = 0;
};

TEST_F(ImportSkills_, RefusedFilesWriteNothing) {
    struct Case {
        const char* bytes;
        const char* box;
    };
    const QString before = Text("SELECT CONCAT(COUNT(*), '/', COALESCE(SUM(Seq),0)) FROM skill");
    for (const Case& c : {Case{"", "Import file is empty"},
                          {"ID,LastName,FirstName\n101,Lee,Ann\n", "Required columns ID, LastName, FirstName"},
                          {"ID,LastName,FirstName,S/SWM,Swim\n101,Lee,Ann,3,4\n", "Invalid column heading \"/\""},
                          {"ID,LastName,FirstName,S/SWM,S/zzz\n101,Lee,Ann,3,4\n", "Invalid activity abbreviation"}}) {
        EXPECT_FALSE(Run(c.bytes, {QString::fromUtf8(c.box)})) << c.box;
        EXPECT_EQ(LastBox(), ui.Boxes().back().message);
    }
    EXPECT_EQ(ui.Boxes().back().explanation, "zzz");
    EXPECT_EQ(Text("SELECT CONCAT(COUNT(*), '/', COALESCE(SUM(Seq),0)) FROM skill"), before);
}

TEST_F(ImportSkills_, LevelsPreferencesAndLog) {
    OpenDayLog();
    // Bob holds Swim level 5 with interest 1: an equal level changes nothing, "-" is written.
    Exec("UPDATE skill SET StaffID=?, ActID=?, Level=5, Interest=1, Seq=4 WHERE SkillID=?",
         {bob, swim, Data::AllocItem(RecordCode::Skill)});
    // Persons without an external ID exist; an empty ID must not reach them.
    const QString unnamed = Text("SELECT COUNT(*) FROM staff WHERE ExternalID=0");
    ASSERT_NE(unnamed, "0");
    ASSERT_TRUE(
        Run("\"id\",\"LastName\",\"FirstName\",\"S/SWM\",I,p/SWM\n"
            "101,Lee,Ann,3,x,+\n"
            "\n"
            "\"102\",Ray,Bob,5,x,-\n"
            ",Nobody,Here,7,x,+\n"
            "999,Not,Found,7,x,+\n"));
    EXPECT_EQ(Skill(ann, swim), "3/1/2");  // one row, saved by both passes
    EXPECT_EQ(Skill(bob, swim), "5/-1/5");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM skill WHERE StaffID IN (SELECT StaffID FROM staff WHERE ExternalID=0) "
                    "AND ActID=?",
                    {swim}),
              0);
    const QStringList lines = QString::fromUtf8(DayLog()).split('\n', Qt::SkipEmptyParts);
    QStringList texts;
    for (const QString& l : lines)
        if (l.contains("|Skill|")) texts << l.section('|', 8);
    EXPECT_EQ(texts.join('\n').toStdString(),
              QStringList({"Imported Skill Swim for Ann Lee; Activity: Swim; Level: 3",
                           "Imported Skill Swim for Ann Lee; Interest/Qualification: +",
                           "Imported Skill Swim for Bob Ray; Interest/Qualification: -"})
                  .join('\n')
                  .toStdString());
}

// Another user deletes the person a line names, or gives the line's external ID to another person, once the file's
// persons have been looked up (before the program's next statement): the import resolves its persons again inside
// the unit that writes.
TEST_F(ImportSkills_, PersonsAreResolvedAsStoredWhenTheImportWrites) {
    struct Case {
        const char* what;
        QStringList meanwhile;  // each with ann's key
        QString ann, bob;       // their Swim rows afterwards
    };
    const Case cases[] = {
        {"number moved",
         {"UPDATE staff SET ExternalID=0 WHERE StaffID=?",
          QString("UPDATE staff SET ExternalID=101 WHERE StaffID=%1 AND ?>0").arg(bob)},
         "",
         "3/1/2"},
        {"deleted", {"DELETE FROM staff WHERE StaffID=?"}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec("DELETE FROM skill WHERE ActID=?", {swim});
        Exec("UPDATE staff SET ExternalID=101 WHERE StaffID=?", {ann});
        Exec("UPDATE staff SET ExternalID=102 WHERE StaffID=?", {bob});
        bool looked = false, done = false;
        Data::Session.ShowDebugSQL = true;
        auto previous = Debug::SetLogSink([&](const QString& text) {
            if (done || !text.contains("Sql: ")) return;
            if (looked) {
                for (const QString& sql : c.meanwhile) Exec(sql, {ann});
                done = true;
            }
            looked = text.contains("SELECT StaffID, ExternalID FROM staff WHERE ExternalID>0");
        });
        const bool ran = Run("ID,LastName,FirstName,S/SWM,P/SWM\n101,Lee,Ann,3,+\n");
        Data::Session.ShowDebugSQL = false;
        Debug::SetLogSink(std::move(previous));
        ASSERT_TRUE(ran);
        ASSERT_TRUE(done);
        EXPECT_EQ(Skill(ann, swim), c.ann);
        EXPECT_EQ(Skill(bob, swim), c.bob);
        EXPECT_EQ(
            Count("SELECT COUNT(*) FROM skill WHERE ActID=? AND StaffID NOT IN (SELECT StaffID FROM staff)", {swim}),
            0);
    }
}

// Undo, newest line first as the log window goes, puts a row that two columns of the file changed back as it
// was: each line's before image is the row before that line's change.
TEST_F(ImportSkills_, UndoingTheLinesPutsTheRowBackAsItWas) {
    OpenDayLog();
    Exec("UPDATE skill SET StaffID=?, ActID=?, Level=5, Interest=1, Seq=4 WHERE SkillID=?",
         {bob, swim, Data::AllocItem(RecordCode::Skill)});
    ASSERT_TRUE(Run("ID,LastName,FirstName,S/SWM,P/SWM\n102,Ray,Bob,7,-\n"));
    ASSERT_EQ(Skill(bob, swim), "7/-1/6");
    Log::CloseLog();
    QList<qint64> before;
    for (const QString& l : QString::fromUtf8(DayLog()).split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = l.split('|');
        if (f.size() >= 9 && f[4] == QString::number(RecordCode::Skill)) before << f[5].toLongLong();
    }
    ASSERT_EQ(before.size(), 2);
    QFile journal(Paths::PreferencesFolder() + "/" + Clock::Now().date().toString("yyyyMMdd") + ".bij");
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    QDataStream in(&journal);
    in.setByteOrder(QDataStream::LittleEndian);
    // Level and interest as they were; the version goes on rising, as it does for every write.
    const QStringList expected{"7/1", "5/1"};
    for (qsizetype i = before.size() - 1; i >= 0; --i) {
        ASSERT_GE(before[i], 0);
        ASSERT_TRUE(journal.seek(before[i]));
        EXPECT_TRUE(BackupRestore::RestoreItem(in, RecordCode::NoRecord, false));
        EXPECT_EQ(Skill(bob, swim).section('/', 0, 1), expected[before.size() - 1 - i]) << i;
    }
}

TEST_F(ImportSkills_, NoMaxSkillLevelGathersNoLevel) {
    SetMaxLevel(nullptr);
    ASSERT_TRUE(Run("ID,LastName,FirstName,S/SWM\n101,Lee,Ann,3\n"));
    EXPECT_EQ(Skill(ann, swim), "");
}

TEST_F(ImportSkills_, NotesAppendedAndFullNotesListed) {
    OpenDayLog();
    Exec("UPDATE staff SET Notes=? WHERE StaffID=?", {"  old \n\n", ann});
    const QString full(250, QLatin1Char('n'));
    Exec("UPDATE staff SET Notes=? WHERE StaffID=?", {full, bob});
    ASSERT_TRUE(Run("ID,LastName,FirstName,N/Allergies\n101,Lee,Ann, peanuts \n102,Ray,Bob,shellfish\n",
                    {"Import complete", "These persons' notes were not updated"}));
    EXPECT_EQ(Text("SELECT Notes FROM staff WHERE StaffID=?", {ann}), "old\n2025: Allergies: peanuts");
    EXPECT_EQ(Text("SELECT Notes FROM staff WHERE StaffID=?", {bob}), full);
    EXPECT_EQ(ui.Boxes().back().explanation, "Bob Ray");
    // The note's line ends stay inside its one day-log line.
    const QStringList lines = QString::fromUtf8(DayLog()).split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.back().endsWith(
        "|Person (Staff or Camper)|Updated Note from Imported Skills for Ann Lee; Notes: old 2025: Allergies: peanuts"))
        << lines.back().toStdString();
}

// The import as one unit against entry by entry: the same skill rows and notes, the same change lines in the same
// order (each with its images), the same closing boxes, and statements that do not follow the number of persons.
TEST_F(ImportSkills_, OneUnitWritesWhatEntryByEntryWrites) {
    const QList<qint64> persons{ann,
                                bob,
                                season.counselor[2],
                                season.counselor[3],
                                season.specialist[0],
                                season.specialist[1],
                                season.cit[0],
                                season.cit[1]};
    for (int i = 0; i < persons.size(); ++i)
        Exec("UPDATE staff SET ExternalID=?, Notes=? WHERE StaffID=?", {101 + i,
                                                                        i % 4 == 1   ? QString(250, QLatin1Char('n'))
                                                                        : i % 4 == 2 ? QString(" old \n")
                                                                                     : QString(),
                                                                        persons[i]});
    // Swim level 5 and interest 1 for every second person; Climbing's permission rows are the season's.
    for (int i = 0; i < persons.size(); i += 2)
        Exec("UPDATE skill SET StaffID=?, ActID=?, Level=5, Interest=1, Seq=4 WHERE SkillID=?",
             {persons[i], swim, Data::AllocItem(RecordCode::Skill)});
    Exec("CREATE TABLE save_skill AS SELECT * FROM skill");
    Exec("CREATE TABLE save_staff AS SELECT StaffID, Notes, Seq, UpdateBy, UpdateDate FROM staff");
    const auto restore = [this] {
        Exec("DELETE FROM skill");
        Exec("INSERT INTO skill SELECT * FROM save_skill");
        Exec(
            "UPDATE staff INNER JOIN save_staff s ON s.StaffID=staff.StaffID SET staff.Notes=s.Notes, "
            "staff.Seq=s.Seq, staff.UpdateBy=s.UpdateBy, staff.UpdateDate=s.UpdateDate");
    };
    // A file of the first n persons: levels up and down, a repeated column, interests, two notes each.
    const auto file = [](int n) {
        QByteArray f = "ID,LastName,FirstName,S/SWM,P/SWM,S/CLM,P/CLM,N/Allergies,S/SWM,N/Diet\n";
        const char* rows[] = {"3,+,2,-,peanuts,7,none", "6,-,,+,,4,vegan", "5,+,9,, eggs ,6,", "1,,2,-,dust,2,fish"};
        for (int i = 0; i < n; ++i) f += QByteArray::number(101 + i) + ",X,Y," + rows[i % 4] + "\n";
        return f;
    };
    struct Stored {
        QStringList rows, lines, boxes;
        int statements = 0;
    };
    OpenDayLog();
    int mark = 0;
    JobRecord::ChangeLines(mark);
    const auto run = [&](int n, bool (*command)(ProgressSink&) = StaffSkillsImport::Run) {
        Stored r;
        const qsizetype boxesBefore = ui.Boxes().size();
        {
            JobRecord::Statements counted;
            EXPECT_TRUE(Run(
                file(n), {QStringLiteral("Import complete"), QStringLiteral("These persons' notes were not updated")},
                command));
            r.statements = counted.Count();
        }
        for (const auto& b : ui.Boxes().mid(boxesBefore)) r.boxes << b.message + "/" + b.explanation;
        r.rows = JobRecord::Rows(
                     "SELECT StaffID, ActID, Level, Interest, Seq, UpdateBy, UpdateDate FROM skill ORDER BY "
                     "SkillID") +
                 JobRecord::Rows("SELECT StaffID, Notes, Seq, UpdateBy, UpdateDate FROM staff ORDER BY StaffID");
        r.lines = JobRecord::ChangeLines(mark);
        restore();
        return r;
    };
    const Stored one = run(4, SkillsImportPerRecord::Run);
    const Stored set = run(4);
    EXPECT_EQ(set.rows, one.rows);
    EXPECT_EQ(set.lines.join('\n').toStdString(), one.lines.join('\n').toStdString());
    EXPECT_EQ(set.boxes, one.boxes);
    EXPECT_GE(one.lines.size(), 2 * 8);
    EXPECT_GT(one.statements, set.statements + 40);

    // Twice the persons, the same statements.
    EXPECT_EQ(run(8).statements, set.statements);
}

// The file is read by the one reader of every import: a byte-order mark before the heading is no part of "ID", a
// quote never closed refuses the file at its line, and a note cut to fit is named in the closing box.
TEST_F(ImportSkills_, ByteOrderMarkUnclosedQuoteAndCutNote) {
    ASSERT_TRUE(Run("\xEF\xBB\xBFID,LastName,FirstName,S/SWM\n101,Lee,Ann,3\n"));
    EXPECT_TRUE(Skill(ann, swim).startsWith("3/")) << Skill(ann, swim).toStdString();
    EXPECT_TRUE(ui.Boxes().back().explanation.isEmpty());

    EXPECT_FALSE(Run("ID,LastName,FirstName,N/Allergies\n102,Ray,Bob,shellfish\n101,Lee,Ann,\"peanuts\n",
                     {"A quoted field is not closed"}));
    EXPECT_EQ(ui.Boxes().back().explanation, "Line 3: nothing was imported.");
    EXPECT_EQ(Text("SELECT Notes FROM staff WHERE StaffID=?", {bob}), "");

    const QByteArray huge(1 << 20, 'x');
    ASSERT_TRUE(Run("ID,LastName,FirstName,N/Allergies\n101,Lee,Ann," + huge + "\n"));
    EXPECT_EQ(ui.Boxes().back().message, "Import complete");
    EXPECT_EQ(ui.Boxes().back().explanation, "Line 2, column Allergies: note cut to its first 128 bytes");
    const QString notes = Text("SELECT Notes FROM staff WHERE StaffID=?", {ann});
    EXPECT_TRUE(notes.endsWith(": Allergies: " + QString(128 - 11, QLatin1Char('x')))) << notes.toStdString();
}

// The server stores the import's unit, but the reply to its COMMIT is lost with the connection: the program cannot
// know whether it was stored, so it says so, shows no "Import complete" and writes no day-log line for it (a line
// is written only for what is known to be stored).
TEST_F(ImportSkills_, ALostCommitReplySaysTheChangeMayOrMayNotHaveBeenSavedAndLogsNothing) {
    OpenDayLog();
    const MySQL::ConnectionSettings direct = TestDb::Settings(dbName);
    Relay relay(direct.host, direct.port);
    MySQL::ConnectionSettings relayed = direct;
    relayed.port = relay.Port();
    TestDb::ProgramConnection() = std::make_unique<MySQL::Connection>();
    TestDb::ProgramConnection()->Connect(relayed);
    Data::Session.ShowDebugSQL = true;
    bool commitSent = false;
    Debug::SetListener([&](const QString& line) {
        if (line.contains("Sql: COMMIT") && !commitSent) {
            commitSent = true;
            relay.DropNextReply();
        }
    });
    const bool ran = Run("ID,LastName,FirstName,S/SWM\n101,Lee,Ann,3\n",
                         {QStringLiteral("The connection to the database server was lost; this change may")});
    Debug::SetListener({});
    Data::Session.ShowDebugSQL = false;
    EXPECT_FALSE(ran);
    EXPECT_TRUE(commitSent);
    EXPECT_EQ(relay.RepliesDropped(), 1);
    ASSERT_FALSE(ui.Boxes().isEmpty());
    EXPECT_EQ(ui.Boxes().back().message,
              "The connection to the database server was lost; this change may or may not have been saved.");
    // Told as an import's loss, not a window's: the file is where it was, and what is stored is to be looked at.
    EXPECT_TRUE(
        ui.Boxes().back().explanation.startsWith("The file is where it was. Once the connection is back, look "
                                                 "at the stored records before you import it again"))
        << ui.Boxes().back().explanation.toStdString();
    for (const QString& message : ui.Messages()) EXPECT_NE(message, "Import complete");
    // The server did store it: what the box says is needed.
    EXPECT_TRUE(Skill(ann, swim).startsWith("3/")) << Skill(ann, swim).toStdString();
    EXPECT_FALSE(DayLog().contains("|Skill|")) << DayLog().toStdString();
    TestDb::ProgramConnection().reset();
}

}  // namespace
