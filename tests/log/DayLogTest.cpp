/*
 * Runs the day log against a real test database and real files: a text log plus a before image and
 * an after image journal, named after the day. The tests drive Log::LogItem by its first argument,
 * the phase: 1 takes a before image and remembers its position, 2 takes an after image and writes
 * the line, 11 does a delete in one call, 0 writes a note. Each line carries byte positions into
 * the two journals, so the tests compare whole lines with file sizes and play images back from
 * those positions. Log, Data::DBID and Clock hold state shared by the whole process, so the
 * fixture resets the log and sets the other two before each of its tests. The later tests cover
 * refused opens and lines held back until a transaction commits.
 */
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Transaction.h"
#include "log/Log.h"
#include "log/Log_Batch.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "schema/BackupRestore.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"
#include "util/Util5.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLockFile>

namespace {

// The date is fixed here and has to agree with the one given to Clock::SetSource, or the helpers
// look at files the log never wrote.
QString Day(const QString& ext) {
    return Paths::PreferencesFolder() + "/20250708" + ext;
}

// A file that can't be opened reads as empty, so this can't tell a missing file from an empty one;
// use QFile::exists for that.
QByteArray Contents(const QString& ext) {
    QFile f(Day(ext));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

qint64 Size(const QString& ext) {
    return QFileInfo(Day(ext)).size();
}

// Gives a journal a known length before the log opens, so the first position is a chosen number.
// WriteOnly truncates, so this must not run on a journal whose contents matter.
void Fill(const QString& ext, int bytes) {
    QFile f(Day(ext));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(bytes, char(0xAB)));
}

// What undo and redo will do: seek the journal to a line's position and put the record back.
void RestoreFrom(const QString& ext, qint64 pos, bool insert) {
    QFile f(Day(ext));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(f.seek(pos));
    QDataStream in(&f);
    // QDataStream defaults to big endian, so without this the journal's numbers would be read with
    // their bytes reversed.
    in.setByteOrder(QDataStream::LittleEndian);
    (void)BackupRestore::RestoreItem(in, 0, insert);
}

// The length is passed because the marker contains zero bytes; without it the array would end at
// the first one and hold two bytes instead of four.
const QByteArray kStartMarker("\x75\x27\x00\x00", 4);

class DayLog : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        SetTime(QTime(14, 5, 9));
        BackupRestore::InitDBInfo();
        BackupRestore::CreateTable(10001, true);
        Data::DBID = "camp1";
        // The log is closed before its positions are reset and its files removed, so each test
        // starts from position 0 with nothing left open.
        Log::CloseLog();
        Log::journals.Reset();
        for (const char* ext : {".log", ".bij", ".aij"}) QFile::remove(Day(ext));
    }
    void TearDown() override {
        Log::CloseLog();
        Data::DBID.clear();
        DbTest::TearDown();
    }
    void SetTime(QTime time) {
        // The time is captured by value because the clock source is called long after SetTime has
        // returned.
        Clock::SetSource([time] { return QDateTime(QDate(2025, 7, 8), time); });
    }
    // Leaves one line in the log and a four-byte marker in each journal, so the first image after
    // a single Start is at position 4.
    void Start() {
        ASSERT_TRUE(Log::OpenLog());
        Log::LogItem(0, 10101, " ", 0, "");
    }
    qint64 NewDept(const QString& name) {
        const qint64 id = Data::AllocItem(10001);
        Exec("UPDATE dept SET Name=?, Seq=Seq+1 WHERE DeptID=?", {name, id});
        return id;
    }
    // Reads through Other(), which doesn't see changes still inside an open transaction; the
    // commit test depends on that. A failed query and a missing row both give "(none)".
    QString Name(qint64 id) {
        auto rs = Other()->Run("SELECT Name FROM dept WHERE DeptID=?", {id});
        return rs && !rs->AtEnd() ? rs->StringValue(0) : QStringLiteral("(none)");
    }
    // Matches only lines written at the fixture's own time and with DBID "camp1"; a test that
    // changes either has to spell out its lines.
    static QString Line(const QString& tail) { return "camp1|2025-07-08 14:05:09|" + tail + "\n"; }
};

TEST_F(DayLog, FirstAndSecondStartOfADay) {
    ScriptedUi ui;
    Start();
    // The first field is empty although DBID is "camp1": a start line doesn't carry it.
    const QString startLine = "|2025-07-08 14:05:09|0| |10101|0|0|Start|Vellinor Version " + Util5::AppVersion() + "\n";
    EXPECT_EQ(QString::fromUtf8(Contents(".log")), startLine);
    EXPECT_EQ(Contents(".bij"), kStartMarker);
    EXPECT_EQ(Contents(".aij"), kStartMarker);
    // Qt reports the current user's rights in the User flags as well as the Owner ones. Masking
    // those out leaves exactly owner read and write, with nothing for group or others.
    for (const char* ext : {".log", ".bij", ".aij"})
        EXPECT_EQ(QFile::permissions(Day(ext)) & ~(QFile::ReadUser | QFile::WriteUser),
                  QFile::ReadOwner | QFile::WriteOwner)
            << ext;

    // A second start continues the same files, and positions follow on from their ends.
    Log::CloseLog();
    SetTime(QTime(16, 0, 0));
    Start();
    const QString secondLine =
        "|2025-07-08 16:00:00|0| |10101|0|0|Start|Vellinor Version " + Util5::AppVersion() + "\n";
    EXPECT_EQ(QString::fromUtf8(Contents(".log")), startLine + secondLine);
    EXPECT_EQ(Contents(".bij"), kStartMarker + kStartMarker);
    EXPECT_EQ(Contents(".aij"), kStartMarker + kStartMarker);
    const qint64 id = NewDept("Arts");
    Log::LogItem(1, 10001, "U", id, "");
    // Two starts wrote two four-byte markers, so the first before image lands at 8.
    EXPECT_EQ(Log::journals.BIPos, 8);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(DayLog, UpdateWritesBeforeImageLineAndAfterImageAtTheJournalEnds) {
    ScriptedUi ui;
    // The two lengths differ so that swapped positions in the line would show up.
    Fill(".bij", 512);
    Fill(".aij", 880);
    ASSERT_TRUE(Log::OpenLog());
    const qint64 id = NewDept("Arts");

    // Phase 1 must run while the row still holds its old values. It stores the image and its
    // position but writes no line, and its text is dropped.
    Log::LogItem(1, 10001, "U", id, "not written");
    EXPECT_EQ(Log::journals.BIPos, 512);
    EXPECT_EQ(Size(".log"), 0);
    EXPECT_GT(Size(".bij"), 512);

    Exec("UPDATE dept SET Name='Crafts'");
    Log::LogItem(2, 10001, "U", id, "Name: Arts -> Crafts");
    EXPECT_EQ(QString::fromUtf8(Contents(".log")), Line("1|U|10001|512|880|Department|Name: Arts -> Crafts"));
    EXPECT_GT(Size(".aij"), 880);

    // Each image is put back over the existing row: first the old name from 512, then the new one
    // from 880, which shows that both positions in the line are usable.
    RestoreFrom(".bij", 512, false);
    EXPECT_EQ(Name(id), "Arts");
    RestoreFrom(".aij", 880, false);
    EXPECT_EQ(Name(id), "Crafts");
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(DayLog, InsertAndDeleteLines) {
    ScriptedUi ui;
    Start();
    const qint64 id = NewDept("Arts");
    Log::LogItem(2, 10001, "I", id, "Added Arts");
    const qint64 afterInsert = Size(".aij");

    // Phase 11 takes the before image and writes the line together, so it has to come before the
    // DELETE while the row can still be read. A delete has no after image, hence the unchanged
    // size and the 0 in its line.
    Log::LogItem(11, 10001, "D", id, "Deleted Arts");
    EXPECT_EQ(Size(".aij"), afterInsert);
    Exec("DELETE FROM dept");

    const qint64 other = NewDept("Music");
    Log::LogItem(2, 10001, "I", other, "Added Music");
    const QStringList lines = QString::fromUtf8(Contents(".log")).split('\n');
    // Four lines, each ending in a newline, split into five pieces, the last one empty.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[1] + "\n", Line("1|I|10001|0|4|Department|Added Arts"));
    EXPECT_EQ(lines[2] + "\n", Line("1|D|10001|4|0|Department|Deleted Arts"));
    // An insert repeats the latest before image's position; it means nothing there.
    EXPECT_EQ(lines[3] + "\n", Line(QStringLiteral("1|I|10001|4|%1|Department|Added Music").arg(afterInsert)));

    // Undo of the delete brings the record back under its own key.
    RestoreFrom(".bij", 4, true);
    EXPECT_EQ(Name(id), "Arts");
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(DayLog, MissingRowLeavesTheJournalsAndLogsMinusOne) {
    ScriptedUi ui;
    Start();
    Log::LogItem(1, 10001, "U", 999, "");
    // A row that can't be read gives -1 rather than 0, because 0 is a valid journal position. The
    // delete's after position below stays 0, since no after image is attempted for it.
    EXPECT_EQ(Log::journals.BIPos, -1);
    Log::LogItem(2, 10001, "U", 999, "Name: a -> b");
    Log::LogItem(11, 10001, "D", 999, "Deleted b");
    EXPECT_EQ(Contents(".bij"), kStartMarker);
    EXPECT_EQ(Contents(".aij"), kStartMarker);
    const QStringList lines = QString::fromUtf8(Contents(".log")).split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1] + "\n", Line("1|U|10001|-1|-1|Department|Name: a -> b"));
    EXPECT_EQ(lines[2] + "\n", Line("1|D|10001|-1|0|Department|Deleted b"));

    // The next image that can be taken has a real position again.
    Log::LogItem(1, 10001, "U", NewDept("Arts"), "");
    EXPECT_EQ(Log::journals.BIPos, 4);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(DayLog, FreeTextCannotStartAFieldOrALine) {
    ScriptedUi ui;
    Data::DBID = "camp|1";
    ASSERT_TRUE(Log::OpenLog());
    const qint64 id = NewDept("Arts");
    // A bar becomes a slash and a line break becomes one space, with "\r\n" counting as a single
    // break: "U\r\nx\ry" comes out as "U x y". DBID gets the same treatment, and the empty action
    // two calls below is written as a space.
    Log::LogItem(2, 10001, "I", id, "Arts|1|U\r\nx\ry\nz é");
    Log::LogItem(1, 10038, " ", 0, "Delete all|Campers");  // a note writes its line whatever the phase
    Log::LogItem(0, 10103, "", 0, "Ann\nLee");
    Log::LogItem(5, 10001, "U", id, "no such phase");
    EXPECT_EQ(QString::fromUtf8(Contents(".log")),
              "camp/1|2025-07-08 14:05:09|1|I|10001|0|0|Department|Arts/1/U x y z é\n"
              "camp/1|2025-07-08 14:05:09|0| |10038|0|0|Message|Delete all/Campers\n"
              "camp/1|2025-07-08 14:05:09|0| |10103|0|0|Login|Ann Lee\n");
    // No Start ran here, so there is no marker, and an insert takes no before image; only the
    // after image journal grows.
    EXPECT_EQ(Size(".bij"), 0);
    EXPECT_GT(Size(".aij"), 0);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(DayLog, NothingIsWrittenWhileClosed) {
    ScriptedUi ui;
    const qint64 id = NewDept("Arts");
    Log::LogItem(2, 10001, "I", id, "Added Arts");
    Log::LogItem(0, 10101, " ", 0, "");
    // Existence is checked directly because Contents would return an empty array either way.
    EXPECT_FALSE(QFile::exists(Day(".log")));
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST(DayLogOpen, FailuresAreReportedAndRefused) {
    Clock::SetSource([] { return QDateTime(QDate(2025, 7, 8), QTime(9, 0, 0)); });
    const QByteArray savedHome = qgetenv("XDG_CONFIG_HOME");
    // The preferences folder is moved through this variable, and the obstacles below are created
    // and deleted inside it, so the test runs only when a folder was already set.
    if (savedHome.isEmpty()) GTEST_SKIP() << "Needs the test's own configuration folder";
    // Inside the test's own folder, which outlives the day log's lock.
    const QString home = QString::fromLocal8Bit(savedHome) + "/open-failures";
    ASSERT_TRUE(QDir().mkpath(home));
    qputenv("XDG_CONFIG_HOME", home.toLocal8Bit());
    const QString folder = home + "/Vellinor";

    struct Case {
        const char* message;
        const char* explanation;
        std::function<void()> arrange;
        std::function<void()> undo;
    };
    // Constructing the lock takes nothing; it is held only between the second case's arrange and
    // undo. It uses the same file name as the log's own lock, so it stands in for another running
    // copy.
    QLockFile otherCopy(folder + "/daylog.lock");
    // The order matters: the first case puts a plain file where the folder should go, and the
    // second creates the folder that the later cases keep using. The journal cases put a directory
    // at the file's path, which can't be opened for writing.
    const Case cases[] = {
        {"Unable to create Vellinor in SpecialFolder.Preferences", "",
         [&] {
             QFile f(folder);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         [&] { QFile::remove(folder); }},
        {"Unable to open log file",
         "The most common cause of this is attempting to open Vellinor when it is already running. You can only have "
         "1 at a time.",
         [&] {
             QDir().mkpath(folder);
             ASSERT_TRUE(otherCopy.tryLock(0));
         },
         [&] { otherCopy.unlock(); }},
        {"Unable to open before image journal file", "", [&] { QDir().mkpath(folder + "/20250708.bij"); },
         [&] { QDir(folder + "/20250708.bij").removeRecursively(); }},
        {"Unable to open after image journal file", "", [&] { QDir().mkpath(folder + "/20250708.aij"); },
         [&] { QDir(folder + "/20250708.aij").removeRecursively(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        c.arrange();
        {
            ScriptedUi ui;
            ui.ExpectBox(1, c.message);
            EXPECT_FALSE(Log::OpenLog());
            ASSERT_EQ(ui.Boxes().size(), 1);
            EXPECT_EQ(ui.Boxes()[0].message, c.message);
            EXPECT_EQ(ui.Boxes()[0].explanation, c.explanation);
            EXPECT_EQ(ui.Boxes()[0].icon, 2);
        }
        c.undo();
        // A failed open may have got part of the way, for example to the after image journal with
        // the earlier files already open, so everything is released before the next case.
        Log::CloseLog();
    }
    // With the obstacles gone the day log opens.
    ScriptedUi ui;
    EXPECT_TRUE(Log::OpenLog());
    Log::CloseLog();
    qputenv("XDG_CONFIG_HOME", savedHome);
    Clock::SetSource({});
}

TEST_F(DayLog, AUnitsLinesAreWrittenAtItsOutermostCommitInOrderAndDroppedAtItsRollback) {
    ScriptedUi ui;
    Start();
    const QString start = QString::fromUtf8(Contents(".log"));
    const qint64 startImages = Size(".aij");
    // A department made through the doors, in whatever unit is open (or one of its own).
    const auto add = [](const QString& name) {
        // RunUnit joins a transaction that is already open, so the same helper serves inside the
        // nested scopes and on its own at the end.
        qint64 id = 0;
        EXPECT_TRUE(Data::RunUnit("The department", [&] {
            id = Data::AllocItem(10001);
            return id > 0 && Data::DBExecute("UPDATE dept SET Name=?, Seq=Seq+1 WHERE DeptID=?", {name, id});
        }));
        return id;
    };
    qint64 arts = 0, band = 0;
    {
        Data::Transaction outer;
        arts = add("Arts");
        Log::LogItem(2, 10001, "I", arts, "Added Arts");
        {
            Data::Transaction inner;
            band = add("Band");
            // The batch takes its images first, then adds lines for the same items, then writes.
            // Inside a transaction even Write only queues them.
            Log::Batch lines;
            ASSERT_TRUE(lines.TakeImages(10001, {band}));
            lines.Add(2, 10001, "I", band, "Added Band");
            lines.Write();
            // The inner scope only closes itself: nothing is stored or written yet.
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_EQ(QString::fromUtf8(Contents(".log")), start);
        EXPECT_EQ(Size(".aij"), startImages);
        EXPECT_EQ(Name(band), "(none)");
        ASSERT_TRUE(outer.Commit());
    }
    // Both images are the same size: equal names.
    const qint64 afterArts = startImages + (Size(".aij") - startImages) / 2;
    EXPECT_EQ(QString::fromUtf8(Contents(".log")),
              start + Line(QStringLiteral("1|I|10001|0|%1|Department|Added Arts").arg(startImages)) +
                  Line(QStringLiteral("1|I|10001|0|%1|Department|Added Band").arg(afterArts)));
    EXPECT_EQ(Name(band), "Band");

    // An inner step fails inside the outer unit: nothing of either is stored, and no line names them.
    const QString stored = QString::fromUtf8(Contents(".log"));
    const qint64 images = Size(".aij");
    const qint64 depts = Count("SELECT COUNT(*) FROM dept");
    ui.AnswerAll("Database error ", 1);
    {
        Data::Transaction outer;
        const qint64 drama = add("Drama");
        Log::LogItem(2, 10001, "I", drama, "Added Drama");
        {
            Data::Transaction inner;
            // The unknown column makes this statement fail, and that alone dooms both scopes: each
            // Commit returns false, and the Drama row that had succeeded is lost too.
            EXPECT_FALSE(Data::DBExecute("UPDATE dept SET NoSuchColumn=1, Seq=Seq+1 WHERE DeptID=?", {arts}));
            Log::LogItem(1, 10001, "U", arts, "Updated Arts");
            Log::LogItem(2, 10001, "U", arts, "Updated Arts");
            EXPECT_FALSE(inner.Commit());
        }
        EXPECT_FALSE(outer.Commit());
    }
    // One box for the failed statement; the two refused commits add none.
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM dept"), depts);
    EXPECT_EQ(QString::fromUtf8(Contents(".log")), stored);
    EXPECT_EQ(Size(".aij"), images);

    // The next stored change points at the journal's true end.
    const qint64 dance = add("Dance");
    Log::LogItem(2, 10001, "I", dance, "Added Dance");
    EXPECT_TRUE(QString::fromUtf8(Contents(".log"))
                    .endsWith(Line(QStringLiteral("1|I|10001|0|%1|Department|Added Dance").arg(images))));
}

}  // namespace
