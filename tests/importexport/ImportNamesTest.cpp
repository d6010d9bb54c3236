// File > Import > "Camper Names..." and "Staff Names...": real files read into the small season, with the boxes,
// questions and rows they leave.
#include "campers/PrepSignupStore.h"
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/RecordCodes.h"
#include "data/Data_Session.h"
#include "platform/Clock.h"
#include "platform/MySQL.h"
#include "importexport/CamperNamesImport.h"
#include "importexport/ImportFrame.h"
#include "importexport/ProgressSink.h"
#include "importexport/StaffNamesImport.h"
#include "util/Debug.h"
#include "util/Util5.h"
#include "support/CommitWhenWaited.h"
#include "support/Relay.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"

#include <QFile>
#include <QTemporaryDir>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

#include <functional>
#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <optional>

#include <gtest/gtest.h>

namespace {

class Sink : public ProgressSink {
public:
    void SetProgress(double percent) override { values << percent; }
    void SetStatus(const QString&) override {}
    QList<double> values;
};

class ImportNames_ : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("names.csv"));
        saved = {Data::Days.BunkWord, Data::Days.UnitWord, Data::Days.CAL1Word, Data::Days.CAL2Word};
        Data::Days.BunkWord = QStringLiteral("Bunk");
        Data::Days.UnitWord = QStringLiteral("Unit");
        Data::Days.CAL1Word = QStringLiteral("CAL");
        Data::Days.CAL2Word = QStringLiteral("Rover");
        ui.AnswerAll(QStringLiteral("Imported "), 1);
    }
    void TearDown() override {
        if (saved.size() == 4) {
            Data::Days.BunkWord = saved[0];
            Data::Days.UnitWord = saved[1];
            Data::Days.CAL1Word = saved[2];
            Data::Days.CAL2Word = saved[3];
        }
        SeasonTest::TearDown();
    }
    void Write(const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // The boxes expected after the introduction, each with its answer.
    using Boxes = QList<std::pair<qint64, QString>>;
    // The introduction box answered "Next", the file chosen, then the boxes.
    void Start(const Boxes& boxes) {
        ui.ExpectBox(1, QStringLiteral("Ready to import?"));
        ui.NextFile(path);
        for (const auto& [answer, prefix] : boxes) ui.ExpectBox(answer, prefix);
    }
    bool Campers(const QByteArray& bytes, const Boxes& boxes = {}) {
        Write(bytes);
        Start(boxes);
        return CamperNamesImport::Run(sink);
    }
    bool Staff(const QByteArray& bytes, const Boxes& boxes = {}) {
        Write(bytes);
        Start(boxes);
        return StaffNamesImport::Run(sink);
    }
    QString Text(const QString& sql, const QVariantList& values = {}) {
        auto rs = Other()->Run(sql, values);
        return rs && !rs->AtEnd() ? rs->StringValue(0) : QStringLiteral("<none>");
    }
    // What an empty date field stores: the current date and time.
    static QString Now() { return Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
    qint64 Persons() { return Count(QStringLiteral("SELECT COUNT(*) FROM staff")); }
    qint64 ByExternal(qint64 id, const char* column) {
        return Count(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM staff WHERE ExternalID=?"), {id});
    }
    QString LastBox() const { return ui.Boxes().isEmpty() ? QString() : ui.Boxes().back().message; }
    QString LastExplanation() const { return ui.Boxes().isEmpty() ? QString() : ui.Boxes().back().explanation; }

    QTemporaryDir dir;
    QString path;
    QStringList saved;
    ScriptedUi ui;
    Sink sink;
};

const QByteArray kCamperHeading = "ID,Last,First,Gender,Birth,Start,End,Bunk\n";

QByteArray StaffLine(const QByteArray& id, const QByteArray& rest =
                                               "Lee,Ann,F,1/2/2000,6/28/2025,7/4/2025,,a@b.c,"
                                               ",,,,,,Other,,,") {
    return id + "," + rest + "\n";
}

const QByteArray kStaffHeading = "heading\n";

// ---- Reading rules, without a server ----

TEST(ImportFrameLines, LineEndsByteOrderMarkAndEncoding) {
    ImportFrame::FileProblem problem;
    std::optional<ImportFrame::Line> heading;
    const QList<ImportFrame::Line> lines = ImportFrame::ReadCsv("\xEF\xBB\xBFhead,two\ra\r\n\nb\nc", problem, &heading);
    EXPECT_EQ(problem.line, 0);
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->fields, (QStringList{"head", "two"}));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].text, "a");
    EXPECT_EQ(lines[0].number, 2);
    EXPECT_EQ(lines[1].text, "");
    EXPECT_EQ(lines[1].fields, QStringList{""});
    EXPECT_EQ(lines[3].text, "c");
    EXPECT_EQ(lines[3].number, 5);
}

// One reader for every import: quotes as RFC 4180 has them, and a file refused at the line that holds a byte that
// is not UTF-8, a control character or a quote never closed.
TEST(ImportFrameLines, QuotedFieldsAndRefusedFiles) {
    struct Good {
        QByteArray line;
        QStringList fields;
    };
    const Good good[] = {
        {"1,\"Smith, Jr\",Ann", {"1", "Smith, Jr", "Ann"}},
        {"\"say \"\"hi\"\"\",,x", {"say \"hi\"", "", "x"}},
        {"O\"Brien,\"\"", {"O\"Brien", ""}},
        {"\"two\nlines\",end", {"two\nlines", "end"}},
        {"tab\u00e9,caf\xC3\xA9", {"tab\u00e9", QString::fromUtf8("caf\xC3\xA9")}},
    };
    for (const Good& g : good) {
        SCOPED_TRACE(g.line.toStdString());
        ImportFrame::FileProblem problem;
        const QList<ImportFrame::Line> lines = ImportFrame::ReadCsv("head\n" + g.line + "\nlast", problem);
        EXPECT_EQ(problem.line, 0) << problem.message.toStdString();
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0].fields, g.fields);
        EXPECT_EQ(lines[0].number, 2);
        EXPECT_EQ(lines[1].number, 2 + 1 + g.line.count('\n'));
    }
    struct Bad {
        QByteArray file;
        qint64 line;
        const char* message;
    };
    const Bad bad[] = {
        {QByteArray("head\nok\nSm\0ith,1\n", 17), 3, "The import file holds a control character"},
        {"head\nok\n\"Sm\x01ith\",1\n", 3, "The import file holds a control character"},
        {"head\nok\nA\tB,1\n", 3, "The import file holds a control character"},
        {"head\nok\n1,\"open,2\n3,4\n", 3, "A quoted field is not closed"},
        {"head\nok\n\xFF\xFE x\n", 3, "The import file is not UTF-8 text"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.file.toStdString());
        ImportFrame::FileProblem problem;
        EXPECT_TRUE(ImportFrame::ReadCsv(b.file, problem).isEmpty());
        EXPECT_EQ(problem.line, b.line);
        EXPECT_EQ(problem.message, QString::fromLatin1(b.message));
    }
}

TEST(ImportFrameLines, GenderCodes) {
    struct Case {
        const char* field;
        qint64 gender;
    };
    for (const Case& c : {Case{" female ", 2}, {"m", 1}, {"MALE", 1}, {"F", 2}, {"girl", 0}, {"", 0}, {"W", 0}})
        EXPECT_EQ(ImportFrame::GenderCode(QString::fromUtf8(c.field)), c.gender) << c.field;
}

// ---- Camper names ----

TEST_F(ImportNames_, CamperBunkInTwoActiveSessionsStopsBeforeAnything) {
    const qint64 session = Data::AllocItem(RecordCode::Session);
    Exec("UPDATE session SET DayBegin=2, DayEnd=3 WHERE SessionID=?", {session});
    const qint64 member = Data::AllocItem(RecordCode::BunkSession);
    Exec("UPDATE bunksession SET BunkID=?, SessionID=? WHERE BSID=?", {season.bunk[0], session, member});
    const qint64 before = Persons();
    ui.ExpectBox(1, QStringLiteral("The following External Bunk Names appear more than once"));
    EXPECT_FALSE(CamperNamesImport::Run(sink));
    EXPECT_EQ(LastExplanation(), "Bunk Bunk 1 (2)\n");
    EXPECT_TRUE(ui.FileRequests().isEmpty());
    EXPECT_EQ(Persons(), before);
}

TEST_F(ImportNames_, CampersAreMadeOrUpdatedWithTheKindOfTheirBunk) {
    // An existing camper with a barcode, found by "00123".
    Exec("UPDATE staff SET ExternalID=123, Barcode=555, Active=0, Firstname='Kept' WHERE StaffID=?",
         {season.camper[0]});
    Exec("UPDATE bunk SET Trainee=1 WHERE BunkID=?", {season.bunk[1]});
    Exec("UPDATE bunk SET Trainee=2 WHERE BunkID=?", {season.bunk[2]});
    Exec("UPDATE bunk SET Trainee=3 WHERE BunkID=?", {season.bunk[3]});
    const QString oldBirth = Text("SELECT BirthDate FROM staff WHERE StaffID=?", {season.camper[0]});
    // A byte-order mark, CR-only line ends, an empty line, a name latin1 holds.
    const bool ran = Campers(QByteArray("\xEF\xBB\xBF") + kCamperHeading.chopped(1) +
                             "\r00123,Lee,Ann,f,,7/1/2025,7/4/2025,Bunk 1\r\r"
                             "201,M\xC3\xBCller,Cit,M,5/6/2010,6/28/2025,7/4/2025,Bunk 2\r"
                             "202,Ca,Cy,x,5/6/2010,6/28/2025,7/4/2025,bunk 3  \r"
                             "203,Odd,Ox,F,5/6/2010,6/28/2025,7/4/2025,Bunk 4,extra");
    EXPECT_TRUE(ran);
    EXPECT_EQ(LastBox(), "Imported 3 new campers, Updated 1 existing campers");
    EXPECT_EQ(LastExplanation(), "");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE ExternalID=123"), 1);
    EXPECT_EQ(ByExternal(123, "StaffID"), season.camper[0]);
    // Every line draws a new barcode as though each line were saved before the next is drawn: the smallest
    // unused number after one in use. 555 stands alone, so the camper gets 556 and gives 555 up; each new person's
    // row holds the barcode 0 when its number is drawn, so the new ones get 1, 2 and 3.
    EXPECT_EQ(ByExternal(123, "Barcode"), 556);
    for (qint64 id : {201, 202, 203}) EXPECT_EQ(ByExternal(id, "Barcode"), id - 200) << id;
    EXPECT_EQ(ByExternal(123, "Active"), 1);
    EXPECT_EQ(ByExternal(123, "Gender"), 2);
    EXPECT_EQ(Text("SELECT Firstname FROM staff WHERE ExternalID=123"), "Kept");
    EXPECT_EQ(Text("SELECT Pname FROM staff WHERE ExternalID=123"), "A.Lee (Bunk 1)");
    EXPECT_EQ(Text("SELECT CAST(StartDate AS CHAR) FROM staff WHERE ExternalID=123"), "2025-07-01 00:00:00");
    // An empty birth date stores the current date and time.
    EXPECT_EQ(Text("SELECT CAST(BirthDate AS CHAR) FROM staff WHERE ExternalID=123"), Now());
    EXPECT_NE(Text("SELECT BirthDate FROM staff WHERE ExternalID=123"), oldBirth);
    EXPECT_EQ(Text("SELECT Lastname FROM staff WHERE ExternalID=201"), QString::fromUtf8("M\xC3\xBCller"));
    struct Kind {
        qint64 id, type, bunk;
    };
    for (const Kind& k : {Kind{123, 14, season.bunk[0]},
                          {201, 12, season.bunk[1]},
                          {202, 13, season.bunk[2]},
                          {203, 0, season.bunk[3]}}) {
        EXPECT_EQ(ByExternal(k.id, "StaffType"), k.type) << k.id;
        EXPECT_EQ(ByExternal(k.id, "BunkID"), k.bunk) << k.id;
        EXPECT_EQ(ByExternal(k.id, "UnitID"), season.bunkUnit[season.bunk.indexOf(k.bunk)]) << k.id;
    }
    EXPECT_EQ(ByExternal(202, "Gender"), 0);
    EXPECT_EQ(sink.values.back(), 0);
    EXPECT_GT(sink.values.size(), 3);
}

// An empty date field stands for the current date and time, for a new person and a stored one alike: with the
// schema's default the person would never be in camp.
TEST_F(ImportNames_, EmptyDatesStoreTheCurrentDateAndTime) {
    Exec("UPDATE staff SET ExternalID=302 WHERE StaffID=?", {season.camper[0]});
    ASSERT_TRUE(Campers(kCamperHeading + "301,New,Nat,F,,,,Bunk 1\n302,Old,Ola,F,,,,Bunk 1\n"));
    ASSERT_TRUE(Staff(kStaffHeading + StaffLine("303", "Lee,Ann,F,,,,,a@b.c,,,,,,,Other,,,")));
    for (qint64 id : {301, 302, 303})
        for (const char* column : {"BirthDate", "StartDate", "EndDate"})
            EXPECT_EQ(Text(QStringLiteral("SELECT CAST(%1 AS CHAR) FROM staff WHERE ExternalID=?").arg(column), {id}),
                      Now())
                << id << " " << column;
}

// Re-imported, a camper gets a new barcode each time: the file is the outside system's word on who is in camp.
TEST_F(ImportNames_, CamperImportedAgainGetsANewBarcode) {
    const QByteArray file = kCamperHeading + "311,A,Al,M,,6/28/2025,7/4/2025,Bunk 1\n";
    ASSERT_TRUE(Campers(file));
    const qint64 first = ByExternal(311, "Barcode");
    ASSERT_TRUE(Campers(file));
    const qint64 second = ByExternal(311, "Barcode");
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_NE(second, first);
    // No other person shares it.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE Barcode=?", {second}), 1);
}

// The barcode lock comes first in the import's unit, before the persons' locks, as every writer of barcodes takes
// it: two such units never wait on each other in a circle.
TEST_F(ImportNames_, TheBarcodeLockIsTakenBeforeThePersonsLocks) {
    const QByteArray file = kCamperHeading + "311,A,Al,M,,6/28/2025,7/4/2025,Bunk 1\n";
    ASSERT_TRUE(Campers(file));
    QStringList locks;
    Data::Session.ShowDebugSQL = true;
    Debug::SetListener([&](const QString& line) {
        if (line.contains("FROM db WHERE ParamName=? ORDER BY ID FOR UPDATE")) locks << "barcodes";
        if (line.contains("SELECT StaffID FROM staff WHERE StaffID IN")) locks << "persons";
    });
    const bool imported = Campers(file);
    Debug::SetListener(nullptr);
    Data::Session.ShowDebugSQL = false;
    ASSERT_TRUE(imported);
    ASSERT_FALSE(locks.isEmpty());
    EXPECT_EQ(locks.first(), "barcodes") << locks.join(' ').toStdString();
    EXPECT_TRUE(locks.contains("persons")) << locks.join(' ').toStdString();
}

// Re-imported campers whose old barcodes stand at the top and in the middle of the numbers in use, then new
// campers: each line draws what the database's own rule gives when the lines are saved one at a time.
TEST_F(ImportNames_, DrawnBarcodesAreThoseOfSavingTheLinesOneAtATime) {
    Exec(
        "UPDATE staff s JOIN (SELECT StaffID, ROW_NUMBER() OVER (ORDER BY StaffID) AS n FROM staff) r ON "
        "r.StaffID=s.StaffID SET s.Barcode=r.n");
    const qint64 top = Count("SELECT MAX(Barcode) FROM staff");
    ASSERT_GT(top, 6);
    const qint64 middle = top / 2;
    const qint64 a = season.camper[0], b = season.camper[1];
    // a holds the highest number, b one in the middle; the persons that held them take a's and b's.
    const auto hold = [this](qint64 person, qint64 barcode) {
        Exec(
            "UPDATE staff SET Barcode=(SELECT Barcode FROM (SELECT Barcode FROM staff WHERE StaffID=?) t) WHERE "
            "Barcode=?",
            {person, barcode});
        Exec("UPDATE staff SET Barcode=? WHERE StaffID=?", {barcode, person});
    };
    hold(a, top);
    hold(b, middle);
    Exec("UPDATE staff SET ExternalID=401 WHERE StaffID=?", {a});
    Exec("UPDATE staff SET ExternalID=402 WHERE StaffID=?", {b});

    // The lines saved one at a time, each drawing by the database's rule while its row holds its old number (a new
    // row the schema's).
    QList<qint64> expected;
    const auto draw = [&](qint64 person) {
        expected << Count("SELECT GetNextBarcode()");
        Exec("UPDATE staff SET Barcode=? WHERE StaffID=?", {expected.last(), person});
    };
    draw(a);
    draw(b);
    QList<qint64> made;
    for (int i = 0; i < 2; ++i) {
        made << Data::AllocItem(RecordCode::Person);
        ASSERT_EQ(Count("SELECT Barcode FROM staff WHERE StaffID=?", {made.last()}), 0);
        draw(made.last());
    }
    // The drawing reaches past the top, back into the middle and past the top again.
    EXPECT_EQ(expected, (QList<qint64>{top + 1, top, middle, top + 2}));
    for (qint64 id : made) Exec("DELETE FROM staff WHERE StaffID=?", {id});
    Exec("UPDATE staff SET Barcode=? WHERE StaffID=?", {top, a});
    Exec("UPDATE staff SET Barcode=? WHERE StaffID=?", {middle, b});

    ASSERT_TRUE(Campers(kCamperHeading + "401,A,Al,M,,6/28/2025,7/4/2025,Bunk 1\n"
                                         "402,B,Bo,M,,6/28/2025,7/4/2025,Bunk 1\n"
                                         "403,C,Cy,M,,6/28/2025,7/4/2025,Bunk 1\n"
                                         "404,D,Di,M,,6/28/2025,7/4/2025,Bunk 1\n"));
    QList<qint64> drawn;
    for (qint64 id : {401, 402, 403, 404}) drawn << ByExternal(id, "Barcode");
    EXPECT_EQ(drawn, expected);
}

// While the import gathers its file, another user's signup preparation gives a camper without a barcode the next
// free number: the import's numbers are drawn when it stores, so no barcode is held twice.
TEST_F(ImportNames_, BarcodesAssignedMeanwhileAreNotDrawnAgain) {
    Exec(
        "UPDATE staff s JOIN (SELECT StaffID, ROW_NUMBER() OVER (ORDER BY StaffID) AS n FROM staff) r ON "
        "r.StaffID=s.StaffID SET s.Barcode=r.n");
    const qint64 waiting = season.camper[0];
    Exec("UPDATE staff SET Barcode=0, Active=1, StaffType=14 WHERE StaffID=?", {waiting});
    QTimer meanwhile;
    meanwhile.setInterval(0);
    QObject::connect(&meanwhile, &QTimer::timeout, [&] {
        meanwhile.stop();
        std::unique_ptr<MySQL::Connection> theirs = Other();
        std::swap(TestDb::ProgramConnection(), theirs);
        EXPECT_TRUE(PrepSignupStore::AssignMissingBarcodes());
        std::swap(TestDb::ProgramConnection(), theirs);
    });
    meanwhile.start();
    ASSERT_TRUE(Campers(kCamperHeading + "501,A,Al,M,,6/28/2025,7/4/2025,Bunk 1\n"
                                         "502,B,Bo,M,,6/28/2025,7/4/2025,Bunk 1\n"));
    EXPECT_FALSE(meanwhile.isActive());
    EXPECT_GT(Count("SELECT Barcode FROM staff WHERE StaffID=?", {waiting}), 0);
    EXPECT_GT(ByExternal(501, "Barcode"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM (SELECT Barcode FROM staff WHERE Barcode<>0 GROUP BY Barcode HAVING "
                    "COUNT(*)>1) shared"),
              0);
}

// Another user assigns a barcode while the import's storing unit is under way (it is held at its first new row,
// its numbers drawn by then): that user waits for the barcode lock the import holds, and draws after the import's
// numbers are stored, so no barcode is held twice.
TEST_F(ImportNames_, ABarcodeAssignedWhileTheImportStoresWaitsForItsNumbers) {
    Exec(
        "UPDATE staff s JOIN (SELECT StaffID, ROW_NUMBER() OVER (ORDER BY StaffID) AS n FROM staff) r ON "
        "r.StaffID=s.StaffID SET s.Barcode=r.n");
    const qint64 waiting = season.camper[0];
    Exec("UPDATE staff SET Barcode=0, Active=1, StaffType=14 WHERE StaffID=?", {waiting});
    if (Count("SELECT COUNT(*) FROM db WHERE ParamName='BarcodeLock'") == 0)
        Exec("INSERT INTO db (ParamName, ParamValue) VALUES ('BarcodeLock', '')");
    Exec(
        "CREATE TRIGGER held BEFORE INSERT ON staff FOR EACH ROW IF @vt_hold = 1 THEN SET @vt_hold = 0; "
        "SET @vt_slept = SLEEP(2); END IF");
    ASSERT_TRUE(Data::DBExecute("SET @vt_hold=1"));
    const qint64 importer = TestDb::ProgramConnection()->ThreadId();
    std::unique_ptr<MySQL::Connection> theirs = Other(), watch = Other();
    QString theirError;
    std::atomic<bool> held{false};
    std::thread other([&] {
        try {
            const QDeadlineTimer deadline(20000);
            for (;;) {
                auto rs = watch->Run(
                    "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID=? AND INFO LIKE '%vt_slept%'",
                    {importer});
                held = rs && !rs->AtEnd() && rs->IntegerValue(0) > 0;
                if (held || deadline.hasExpired()) break;
                QThread::msleep(10);
            }
            // As every barcode writer does: the lock, then the next number by the database's own rule.
            theirs->Run("SET SESSION innodb_lock_wait_timeout=20");
            theirs->Run("START TRANSACTION");
            theirs->Run("SELECT ID FROM db WHERE ParamName='BarcodeLock' ORDER BY ID FOR UPDATE");
            theirs->Run("UPDATE staff SET Barcode=GetNextBarcode(), Seq=Seq+1 WHERE StaffID=?", {waiting});
            theirs->Run("COMMIT");
        } catch (const MySQL::DatabaseError& e) {
            theirError = QString::number(e.number) + " " + e.message;
        }
    });
    const bool imported = Campers(kCamperHeading +
                                  "601,A,Al,M,,6/28/2025,7/4/2025,Bunk 1\n"
                                  "602,B,Bo,M,,6/28/2025,7/4/2025,Bunk 1\n");
    other.join();
    Exec("DROP TRIGGER held");
    ASSERT_TRUE(imported);
    EXPECT_TRUE(held);
    EXPECT_EQ(theirError, "");
    EXPECT_GT(Count("SELECT Barcode FROM staff WHERE StaffID=?", {waiting}), 0);
    EXPECT_GT(ByExternal(601, "Barcode"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM (SELECT Barcode FROM staff WHERE Barcode<>0 GROUP BY Barcode HAVING "
                    "COUNT(*)>1) shared"),
              0);
}

// Another user deletes the stored person a line was matched to, or makes a person with a new line's number, once
// the file's numbers have been looked up (before the program's next statement): the import, which matches its
// persons again inside the unit that writes, stores nothing and says so, for campers and staff alike.
TEST_F(ImportNames_, PersonsChangedAfterTheLookupStoreNothing) {
    struct Case {
        const char* what;
        bool campers;
        QString meanwhile;  // with the stored person's key
    };
    const Case cases[] = {
        {"camper deleted", true, "DELETE FROM staff WHERE StaffID=?"},
        {"camper number taken", true,
         "UPDATE staff SET ExternalID=602 WHERE StaffID<>? AND StaffID=" + QString::number(season.camper[1])},
        {"staff deleted", false, "DELETE FROM staff WHERE StaffID=?"},
    };
    const QString refused =
        "Another user has changed the persons of this file meanwhile, so nothing was imported. "
        "Import the file again.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 stored = c.campers ? season.camper[0] : season.counselor[0];
        Exec("UPDATE staff SET ExternalID=0 WHERE ExternalID IN (601, 602)");
        Exec("UPDATE staff SET ExternalID=601, Pname='Before' WHERE StaffID=?", {stored});
        const qint64 before = Persons();
        bool looked = false, done = false;
        Data::Session.ShowDebugSQL = true;
        auto previous = Debug::SetLogSink([&](const QString& text) {
            if (done || !text.contains("Sql: ")) return;
            if (looked) {
                Exec(c.meanwhile, {stored});
                done = true;
            }
            looked = text.contains("SELECT StaffID, ExternalID FROM staff WHERE ExternalID>0");
        });
        const bool ran = c.campers ? Campers(kCamperHeading +
                                                 "601,Lee,Ann,F,,6/28/2025,7/4/2025,Bunk 1\n"
                                                 "602,New,Nat,F,,6/28/2025,7/4/2025,Bunk 1\n",
                                             {{1, refused}})
                                   : Staff(kStaffHeading + StaffLine("601") + StaffLine("602"), {{1, refused}});
        Data::Session.ShowDebugSQL = false;
        Debug::SetLogSink(std::move(previous));
        ASSERT_TRUE(done);
        EXPECT_FALSE(ran);
        EXPECT_EQ(LastBox(), refused);
        const qint64 theirs = QString(c.meanwhile).startsWith("DELETE") ? -1 : 0;
        EXPECT_EQ(Persons(), before + theirs);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE ExternalID=602"), theirs == 0 ? 1 : 0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE Pname<>'Before' AND ExternalID=601"), 0);
    }
}

// Another import stores a person with a new line's number while this import runs: this one's unit waits for the
// other's, finds the number taken and stores nothing, so the person stands once.
TEST_F(ImportNames_, TwoImportsAtOnceMakeAPersonOnce) {
    const QString refused =
        "Another user has changed the persons of this file meanwhile, so nothing was imported. "
        "Import the file again.";
    if (Count("SELECT COUNT(*) FROM db WHERE ParamName='PersonImportLock'") == 0)
        Exec("INSERT INTO db (ParamName, ParamValue) VALUES ('PersonImportLock', '')");
    Exec("UPDATE staff SET ExternalID=0 WHERE ExternalID=602");
    const qint64 before = Persons();
    std::unique_ptr<MySQL::Connection> theirs = Other();
    theirs->Run("START TRANSACTION");
    theirs->Run("SELECT ID FROM db WHERE ParamName='PersonImportLock' ORDER BY ID FOR UPDATE");
    theirs->Run("UPDATE staff SET ExternalID=602, Seq=Seq+1 WHERE StaffID=?", {season.camper[1]});
    CommitWhenWaited commit(std::move(theirs), dbName);
    const bool ran = Campers(kCamperHeading + "602,New,Nat,F,,6/28/2025,7/4/2025,Bunk 1\n", {{1, refused}});
    EXPECT_TRUE(commit.Join());
    EXPECT_FALSE(ran);
    EXPECT_EQ(LastBox(), refused);
    EXPECT_EQ(Persons(), before);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE ExternalID=602"), 1);
}

// New persons get their keys in the order of the file's lines, whatever columns each line sets (a bunk whose
// trainee setting gives no person kind leaves StaffType out; a staff line without a department leaves those out).
TEST_F(ImportNames_, NewPersonsTakeKeysInLineOrder) {
    Exec("UPDATE bunk SET Trainee=3 WHERE BunkID=?", {season.bunk[3]});
    ASSERT_TRUE(Campers(kCamperHeading + "321,A,Al,M,,,,Bunk 4\n322,B,Bo,M,,,,Bunk 1\n323,C,Cy,M,,,,Bunk 4\n"));
    ASSERT_TRUE(Staff(kStaffHeading + StaffLine("331", "Lee,Ann,F,,,,,a@b.c,,,,,,,Other,,,") +
                      StaffLine("332", "Ng,Bo,M,,,,,,waterfront,30,,,,,Other,,Wed,Mon") +
                      StaffLine("333", "Ox,Cy,M,,,,,,,,,,,,Other,,,")));
    EXPECT_LT(ByExternal(321, "StaffID"), ByExternal(322, "StaffID"));
    EXPECT_LT(ByExternal(322, "StaffID"), ByExternal(323, "StaffID"));
    EXPECT_LT(ByExternal(331, "StaffID"), ByExternal(332, "StaffID"));
    EXPECT_LT(ByExternal(332, "StaffID"), ByExternal(333, "StaffID"));
    EXPECT_EQ(ByExternal(321, "StaffType"), ByExternal(323, "StaffType"));
    EXPECT_EQ(ByExternal(332, "Dept1ID"), season.dept[0]);
}

TEST_F(ImportNames_, CamperLineWithoutAUsableIdTouchesNobody) {
    // A number with a fraction or an exponent is no ID either: it would name person 12 or 1.
    for (const char* id : {"", "abc", "-5", "0", "12.5", "1e2"}) {
        SCOPED_TRACE(id);
        const QString before = Text("SELECT SUM(CRC32(CONCAT(StaffID,Pname,Active,ExternalID))) FROM staff");
        EXPECT_FALSE(Campers(kCamperHeading + id + ",Lee,Ann,F,,,,Bunk 1\n",
                             {{1, QStringLiteral("Invalid Unique ID (") + id + ")"}}));
        EXPECT_EQ(LastExplanation(), QStringLiteral("Line 2: ") + id + ",Lee,Ann,F,,,,Bunk 1\nNothing was imported.");
        EXPECT_EQ(Text("SELECT SUM(CRC32(CONCAT(StaffID,Pname,Active,ExternalID))) FROM staff"), before);
    }
}

// One transaction per import: a line that stops it leaves nothing of the lines before, and the box names it.
TEST_F(ImportNames_, CamperUnknownBunkOnLineFiveStoresNothing) {
    const qint64 before = Persons();
    EXPECT_FALSE(Campers(kCamperHeading + "401,A,Al,M,,6/28/2025,7/4/2025,Bunk 1\n"
                                          "402,B,Bo,M,,6/28/2025,7/4/2025,Bunk 1\n"
                                          "402,B,Bo,M,,6/28/2025,7/4/2025,Bunk 2\n"
                                          "404,D,Di,M,,6/28/2025,7/4/2025,Nowhere\n"
                                          "405,E,Ed,M,,6/28/2025,7/4/2025,Bunk 1\n",
                         {{1, QStringLiteral("Cannot find Bunk External Name Nowhere, aborting import.")}}));
    EXPECT_EQ(LastExplanation(), "Line 5: 404,D,Di,M,,6/28/2025,7/4/2025,Nowhere\nNothing was imported.");
    EXPECT_EQ(Persons(), before);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE ExternalID>=401"), 0);
    EXPECT_GE(ui.ReadyCursors(), 1);
}

// An empty bunk column (or one of blanks) names no bunk: the box says the column is empty on that line rather than
// that a bunk of no name cannot be found.
TEST_F(ImportNames_, CamperEmptyBunkColumnIsNamedWithItsLine) {
    for (const char* bunk : {"", "  "}) {
        SCOPED_TRACE(bunk);
        const qint64 before = Persons();
        EXPECT_FALSE(Campers(kCamperHeading +
                                 "401,A,Al,M,,6/28/2025,7/4/2025,Bunk 1\n"
                                 "402,B,Bo,M,,6/28/2025,7/4/2025," +
                                 bunk + "\n",
                             {{1, QStringLiteral("The Bunk column is empty on line 3, aborting import. Fix the "
                                                 "problem and import again.")}}));
        EXPECT_EQ(LastExplanation(),
                  QStringLiteral("Line 3: 402,B,Bo,M,,6/28/2025,7/4/2025,") + bunk + "\nNothing was imported.");
        EXPECT_EQ(Persons(), before);
    }
}

TEST_F(ImportNames_, CamperFaultyLinesStopOrAreListed) {
    // Under eight fields after a good line: nothing stored, the box names the short line.
    const qint64 before = Persons();
    EXPECT_FALSE(Campers(kCamperHeading + "500,Good,Al,M,,6/28/2025,7/4/2025,Bunk 1\n501,A,Al,M,,6/28/2025,7/4/2025\n",
                         {{1, QStringLiteral("Incorrect number of columns (7)")}}));
    EXPECT_EQ(LastExplanation(), "Line 3: 501,A,Al,M,,6/28/2025,7/4/2025\nNothing was imported.");
    EXPECT_EQ(Persons(), before);
    // A quoted name with a comma is one field.
    ASSERT_TRUE(Campers(kCamperHeading + "502,\"Smith, Jr\",Al,M,,6/28/2025,7/4/2025,Bunk 1\n"));
    EXPECT_EQ(Text("SELECT Lastname FROM staff WHERE ExternalID=502"), "Smith, Jr");
    Exec("DELETE FROM staff WHERE ExternalID=502");
    // A NUL inside a name: the file is refused at its line, nothing stored.
    EXPECT_FALSE(Campers(kCamperHeading + "500,Good,Al,M,,6/28/2025,7/4/2025,Bunk 1\n" +
                             QByteArray("505,Sm\0ith,Al,M,,6/28/2025,7/4/2025,Bunk 1\n", 43),
                         {{1, QStringLiteral("The import file holds a control character")}}));
    EXPECT_EQ(LastExplanation(), "Line 3: nothing was imported.");
    EXPECT_EQ(Persons(), before);
    // A dated line is read as a date.
    ASSERT_TRUE(Campers(kCamperHeading + "504,B,Bo,M,1/2/2011,6/28/2025,7/4/2025,Bunk 1\n"));
    EXPECT_EQ(Text("SELECT CAST(BirthDate AS CHAR) FROM staff WHERE ExternalID=504"), "2011-01-02 00:00:00");
}

TEST_F(ImportNames_, ValuesTheColumnsCannotHoldStopBeforeTheLineWrites) {
    const QByteArray fifty(50, 'x');
    struct Case {
        QByteArray last;
        const char* message;
    };
    // Each character as typed, whole (an emoji is two halves in a QString), with its code point.
    for (const Case& c :
         {Case{"\xC5\x81ukasz", "Line 3: Lastname: the database cannot store the character \xC5\x81 (U+0141)"},
          {"Sm\xF0\x9F\x98\x80th\xC5\x81",
           "Line 3: Lastname: the database cannot store the character \xF0\x9F\x98\x80 (U+1F600) (nor \xC5\x81 "
           "(U+0141))"},
          {fifty, "Line 3: Lastname cannot be stored"}}) {
        const qint64 before = Persons();
        EXPECT_FALSE(Campers(kCamperHeading + "601,Ok,Al,M,,,,Bunk 1\n602," + c.last + ",Al,M,,,,Bunk 1\n",
                             {{1, QString::fromUtf8(c.message)}}));
        EXPECT_EQ(LastBox(), QString::fromUtf8(c.message));
        EXPECT_EQ(Persons(), before) << c.message;
    }
    // An ID too long for any number: shown as the file holds it, not as the largest number there is.
    {
        const qint64 before = Persons();
        EXPECT_FALSE(Campers(kCamperHeading + "12345678901234567890,Ok,Al,M,,,,Bunk 1\n",
                             {{1, QStringLiteral("Line 2: ExternalID cannot be stored")}}));
        EXPECT_EQ(LastExplanation(), "12345678901234567890");
        EXPECT_EQ(Persons(), before);
    }
    // Not UTF-8: refused before anything.
    const qint64 before = Persons();
    EXPECT_FALSE(Campers(kCamperHeading + "701,M\xFCller,Al,M,,,,Bunk 1\n",
                         {{1, QStringLiteral("The import file is not UTF-8 text")}}));
    EXPECT_EQ(LastExplanation(), "Line 2: nothing was imported.");
    EXPECT_EQ(Persons(), before);
}

TEST_F(ImportNames_, WithoutAdministratorAndUpdateRightsNothingRunsAndTheUserIsTold) {
    for (bool* right : {&Data::Session.PrivAdmin, &Data::Session.PrivUpdate}) {
        *right = false;
        ui.ExpectBox(1, QStringLiteral("You do not have the rights for this command"));
        EXPECT_FALSE(CamperNamesImport::Run(sink));
        ui.ExpectBox(1, QStringLiteral("You do not have the rights for this command"));
        EXPECT_FALSE(StaffNamesImport::Run(sink));
        *right = true;
    }
    ASSERT_EQ(ui.Boxes().size(), 4);
    for (const Ui::MessageBoxRequest& box : ui.Boxes())
        EXPECT_EQ(box.explanation, QStringLiteral("It needs these rights: Administrator and Update."));
    EXPECT_TRUE(ui.FileRequests().isEmpty());
}

// ---- Staff names ----

TEST_F(ImportNames_, StaffHeadingOnlyAndWrongColumnCounts) {
    EXPECT_TRUE(Staff(kStaffHeading));
    EXPECT_EQ(LastBox(), "Imported 0 new staff, Updated 0 existing staff");
    for (const QByteArray& bad :
         {QByteArray("Lee,Ann,F,,,,,,,,,,,,Other,,"), QByteArray("Lee,Ann,F,,,,,,,,,,,,Other,,,,")}) {
        Exec("DELETE FROM staff WHERE ExternalID>0");
        const int n = int(bad.count(',')) + 2;
        EXPECT_FALSE(Staff(kStaffHeading + StaffLine("801") + "802," + bad + "\n",
                           {{1, QStringLiteral("Incorrect number of columns (%1)").arg(n)}}));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE ExternalID IN (801,802)"), 0);
    }
}

TEST_F(ImportNames_, StaffColumnsTenToNineteen) {
    const qint64 plan = Data::AllocItem(RecordCode::TimeOffPlan);
    Exec("UPDATE timeoffplan SET Name='Weekly' WHERE TimeOffPlanID=?", {plan});
    const qint64 dept1 = Count("SELECT Dept1ID FROM staff WHERE StaffID=?", {season.counselor[0]});
    // An existing person with a department 2 and a plan, found by its number.
    Exec(
        "UPDATE staff SET ExternalID=901, Dept2ID=?, Dept2Target=40, TimeOffPlanID=?, DayOff=4, Seq=7 "
        "WHERE StaffID=?",
        {season.dept[1], plan, season.counselor[0]});
    ui.AnswerAll(QStringLiteral("Invalid Department name (Nope)"), 1);
    ui.AnswerAll(QStringLiteral("Invalid Time Off Plan (Gone)"), 1);
    ui.AnswerAll(QStringLiteral("Invalid Staff type ()"), 1);
    ASSERT_TRUE(Staff(kStaffHeading +
                      StaffLine("901", "Lee,Ann,F,,,,Bunk 1,a@b.c,,60,Nope,5,,,UNITLEADER,Gone,Mon ,sat") +
                      StaffLine("902", "Ng,Bo,M,,,,,,waterfront,37.9,,,Arts,abc,,,Wed,Monday") +
                      StaffLine("903", "Ox,Cy,M,,,,,,,,,,,,Rover,weekly,,")));
    EXPECT_EQ(LastBox(), "Imported 2 new staff, Updated 1 existing staff");
    struct Expect {
        qint64 id;
        const char* column;
        qint64 value;
    };
    for (const Expect& e : {Expect{901, "StaffType", 3},
                            {901, "Dept1ID", dept1},  // empty name: kept as the season had it
                            {901, "Dept2ID", 0},
                            {901, "Dept2Target", 0},
                            {901, "TimeOffPlanID", plan},
                            {901, "DayOff", 4},  // "Mon " is passed over
                            {901, "NitOff", 7},
                            {901, "Seq", 8},
                            {901, "BunkID", season.bunk[0]},
                            {902, "Dept1ID", season.dept[0]},
                            {902, "Dept1Target", 37},
                            {902, "Dept3ID", season.dept[1]},
                            {902, "Dept3Target", 0},
                            {902, "StaffType", 0},  // an empty cell matches no word here: asked, ignored
                            {902, "DayOff", 4},
                            {902, "NitOff", 0},
                            {903, "StaffType", 7},
                            {903, "TimeOffPlanID", plan}})
        EXPECT_EQ(ByExternal(e.id, e.column), e.value) << e.id << " " << e.column;
    EXPECT_EQ(Text("SELECT Email FROM staff WHERE ExternalID=901"), "a@b.c");
    EXPECT_EQ(Text("SELECT Pname FROM staff WHERE ExternalID=902"), "B.Ng");
    EXPECT_TRUE(ui.Messages().contains("Invalid Staff type ()"));
}

TEST_F(ImportNames_, StaffEmptyCampWordMatchesAnEmptyCell) {
    Data::Days.CAL2Word = QString();
    ASSERT_TRUE(Staff(kStaffHeading + StaffLine("911", "Ox,Cy,M,,,,,,,,,,,,,,,")));
    EXPECT_EQ(ByExternal(911, "StaffType"), 7);
    // The introduction names the words there are, with no empty place for the one the camp left out.
    ASSERT_FALSE(ui.Boxes().isEmpty());
    const QString intro = ui.Boxes().front().explanation;
    EXPECT_TRUE(intro.contains("16. Staff Type: Bunk, CAL, UnitLeader, DeptHead, DeptSpec, Other\n"))
        << intro.toStdString();
}

TEST_F(ImportNames_, StaffAbortOnTheSecondQuestionWritesNothingOfTheLine) {
    const qint64 before = Persons();
    EXPECT_FALSE(Staff(
        kStaffHeading + StaffLine("921", "Ox,Cy,M,,,,,,,,,,Nope,5,Other,Gone,,"),
        {{1, QStringLiteral("Invalid Department name (Nope)")}, {2, QStringLiteral("Invalid Time Off Plan (Gone)")}}));
    // No person is made for a line before its answers are in.
    EXPECT_EQ(Persons(), before);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE ExternalID=921 OR Lastname='Ox'"), 0);
}

TEST_F(ImportNames_, StaffNegativePercentAndUnusableIdsStopOrSkip) {
    const qint64 before = Persons();
    EXPECT_FALSE(Staff(kStaffHeading + StaffLine("931", "Ox,Cy,M,,,,,,Arts,-2.5,,,,,Other,,,"),
                       {{1, QStringLiteral("Line 2: Dept1Target cannot be stored")}}));
    EXPECT_EQ(Persons(), before);
    // No usable ID: asked; "Ignore" skips the line, touching nobody.
    EXPECT_TRUE(
        Staff(kStaffHeading + StaffLine("abc") + StaffLine("932"), {{1, QStringLiteral("Invalid Unique ID (abc)")}}));
    EXPECT_EQ(LastBox(), "Imported 1 new staff, Updated 0 existing staff");
    EXPECT_EQ(Persons(), before + 1);
    // The question shows the line itself, without its number.
    EXPECT_EQ(ui.Boxes()[ui.Boxes().size() - 2].explanation,
              "abc,Lee,Ann,F,1/2/2000,6/28/2025,7/4/2025,,a@b.c,,,,,,,Other,,,");
    // What "Ignore" passed over is named again at the end.
    EXPECT_EQ(LastExplanation(), "Line 2: Invalid Unique ID (abc) ignored");
}

// An ID with a fraction or an exponent names nobody: asked about, and "Ignore" skips the line, so the person whose
// ID is the number it begins with is left as stored.
TEST_F(ImportNames_, StaffIdsWithAFractionOrAnExponentAreRefusedNotReadAsTheirLeadingNumber) {
    ASSERT_TRUE(Staff(kStaffHeading + StaffLine("12") + StaffLine("1")));
    const QString before = Text("SELECT SUM(CRC32(CONCAT(StaffID,Pname,Active,ExternalID,Email))) FROM staff");
    for (const char* id : {"12.5", "1e2", "12 5"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Staff(kStaffHeading + StaffLine(id, "Ox,Cy,M,,,,,,,,,,,,Other,,,"),
                          {{1, QStringLiteral("Invalid Unique ID (") + id + ")"}}));
        EXPECT_EQ(LastExplanation(), QStringLiteral("Line 2: Invalid Unique ID (") + id + ") ignored");
        EXPECT_EQ(Text("SELECT SUM(CRC32(CONCAT(StaffID,Pname,Active,ExternalID,Email))) FROM staff"), before);
    }
}

// Counts count lines: the first line about a person that no one had counts as new, every other as updated; the
// lines about one person still make one person.
TEST_F(ImportNames_, EveryLineCountsOnceNewOrUpdated) {
    const qint64 before = Persons();
    ASSERT_TRUE(Campers(kCamperHeading + "701,A,Al,M,,6/28/2025,7/4/2025,Bunk 1\n"
                                         "701,A,Al,M,,6/28/2025,7/4/2025,Bunk 2\n"
                                         "123,B,Bo,M,,6/28/2025,7/4/2025,Bunk 1\n"));
    EXPECT_EQ(LastBox(), "Imported 2 new campers, Updated 1 existing campers");
    EXPECT_EQ(Persons(), before + 2);
    EXPECT_EQ(ByExternal(701, "BunkID"), season.bunk[1]);
    ASSERT_TRUE(Staff(kStaffHeading + StaffLine("701") + StaffLine("702") + StaffLine("701") + StaffLine("702")));
    EXPECT_EQ(LastBox(), "Imported 1 new staff, Updated 3 existing staff");
    EXPECT_EQ(Persons(), before + 3);
}

// The connection is lost while the import writes, after the new person's row went in: the server drops the open
// transaction with the connection, so no person row is left behind, empty or filled, and no count is shown.
TEST_F(ImportNames_, LostReplyDuringTheWriteLeavesNoPersonRow) {
    Exec("UPDATE staff SET ExternalID=802 WHERE StaffID=?", {season.camper[0]});
    const MySQL::ConnectionSettings direct = TestDb::Settings(dbName);
    Relay relay(direct.host, direct.port);
    MySQL::ConnectionSettings relayed = direct;
    relayed.port = relay.Port();
    TestDb::ProgramConnection() = std::make_unique<MySQL::Connection>();
    TestDb::ProgramConnection()->Connect(relayed);
    // The new person is inserted first; the reply lost is the one to the stored person's update.
    bool inserted = false;
    Data::Session.ShowDebugSQL = true;
    Debug::SetListener([&](const QString& line) {
        if (line.contains("INSERT INTO `staff`")) inserted = true;
        if (line.contains("UPDATE `staff`") && inserted && relay.RepliesDropped() == 0) relay.DropNextReply();
    });
    const qint64 before = Persons();
    const QString stored =
        Text("SELECT CONCAT(Pname, '/', Seq, '/', BunkID) FROM staff WHERE StaffID=?", {season.camper[0]});
    Write(kCamperHeading + "801,A,Al,M,,6/28/2025,7/4/2025,Bunk 1\n802,B,Bo,M,,6/28/2025,7/4/2025,Bunk 2\n");
    // Told in the program's words: nothing was stored, and no server text or statement.
    Start(
        {{1, QStringLiteral("The connection to the database server was lost, so nothing of this change was stored.")}});
    EXPECT_FALSE(CamperNamesImport::Run(sink));
    Debug::SetListener({});
    Data::Session.ShowDebugSQL = false;
    EXPECT_TRUE(inserted);
    EXPECT_EQ(relay.RepliesDropped(), 1);
    // What the user still has is the file, not edits in a window.
    ASSERT_FALSE(ui.Boxes().isEmpty());
    EXPECT_TRUE(ui.Boxes().back().explanation.startsWith(
        "Nothing of the file was stored, and the file is where it was: import it again once the connection is back."))
        << ui.Boxes().back().explanation.toStdString();
    EXPECT_EQ(Persons(), before);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE ExternalID=801 OR Firstname='[New]'"), 0);
    EXPECT_EQ(Text("SELECT CONCAT(Pname, '/', Seq, '/', BunkID) FROM staff WHERE StaffID=?", {season.camper[0]}),
              stored);
    for (const QString& message : ui.Messages()) EXPECT_FALSE(message.startsWith("Imported")) << message.toStdString();
    TestDb::ProgramConnection().reset();
}

// A date no camp means (a year typed as 9999, a birth in 1850) refuses the file as a date that is no date does,
// saying which dates are taken.
TEST_F(ImportNames_, ADateOutsideTheCampsYearsRefusesTheFile) {
    const QString range = QStringLiteral(" must be a date between ") + Util5::ShortDate(QDate(1900, 1, 1)) +
                          QStringLiteral(" and ") + Util5::ShortDate(QDate(2100, 12, 31));
    struct Case {
        QByteArray line;
        QString message;
    };
    const Case cases[] = {
        {"521,A,Al,M,1/2/1850,6/28/2025,7/4/2025,Bunk 1", "Line 2, column 5. Birthdate: \"1/2/1850\"" + range},
        {"521,A,Al,M,1/2/2011,6/28/2025,7/4/9999,Bunk 1", "Line 2, column 7. End Date: \"7/4/9999\"" + range},
        {"521,A,Al,M,12/31/1899,6/28/2025,7/4/2025,Bunk 1", "Line 2, column 5. Birthdate: \"12/31/1899\"" + range},
        {"521,A,Al,M,1/2/2011,6/28/2025,1/1/2101,Bunk 1", "Line 2, column 7. End Date: \"1/1/2101\"" + range},
    };
    for (const Case& c : cases) {
        const qint64 before = Persons();
        EXPECT_FALSE(Campers(kCamperHeading + c.line + "\n", {{1, c.message}})) << c.message.toStdString();
        EXPECT_EQ(LastBox(), c.message);
        EXPECT_EQ(Persons(), before);
    }
    // The first and the last day of the years taken are dates a camp means.
    ASSERT_TRUE(Campers(kCamperHeading + "522,B,Bo,M,1/2/1900,6/28/2025,12/31/2100,Bunk 1\n"));
    EXPECT_EQ(Text("SELECT CONCAT(DATE_FORMAT(BirthDate, '%Y-%m-%d'), '/', DATE_FORMAT(EndDate, '%Y-%m-%d')) FROM "
                   "staff WHERE ExternalID=522"),
              "1900-01-02/2100-12-31");
}

// Both imports read their dates alike: a date field with text that is no date refuses the whole file, naming the
// line and the column; nothing of it is stored, the lines before included.
TEST_F(ImportNames_, ADateThatIsNoDateRefusesTheFile) {
    struct Case {
        const char* import;
        std::function<bool(const QByteArray&, const Boxes&)> run;
        QByteArray file;
        QString line;
    };
    const Case cases[] = {
        {"camper", [this](const QByteArray& b, const Boxes& x) { return Campers(b, x); },
         kCamperHeading + "512,B,Bo,M,,6/28/2025,7/4/2025,Bunk 1\n511,A,Al,M,1/2/2011,soon,later,Bunk 1\n",
         "511,A,Al,M,1/2/2011,soon,later,Bunk 1"},
        {"staff", [this](const QByteArray& b, const Boxes& x) { return Staff(b, x); },
         kStaffHeading + StaffLine("512") + StaffLine("511", "Lee,Ann,F,1/2/2000,soon,later,,a@b.c,,,,,,,Other,,,"),
         "511,Lee,Ann,F,1/2/2000,soon,later,,a@b.c,,,,,,,Other,,,"},
    };
    for (const Case& c : cases) {
        const qint64 before = Persons();
        EXPECT_FALSE(c.run(c.file, {{1, QStringLiteral("Line 3, column 6. Start Date: \"soon\" is not a date")}}))
            << c.import;
        EXPECT_EQ(LastBox(), "Line 3, column 6. Start Date: \"soon\" is not a date") << c.import;
        EXPECT_EQ(LastExplanation(), QStringLiteral("Line 3: ") + c.line + "\nNothing was imported.") << c.import;
        EXPECT_EQ(Persons(), before) << c.import;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE ExternalID IN (511,512)"), 0) << c.import;
    }
}

}  // namespace
