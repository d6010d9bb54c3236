// File > Export > "Schedule Data": the line texts as tables, then whole files written from a hand-made schedule on
// the small season, compared byte for byte, with the bar, the status line and the boxes on the way.
#include "data/Data_Calendar.h"
#include "data/Data_Records.h"
#include "data/RecordCodes.h"
#include "data/Data_Session.h"
#include "importexport/ProgressSink.h"
#include "importexport/ScheduleDataExport.h"
#include "mainwindow/MainWindowFixture.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"
#include "util/Debug.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using ScheduleDataExport::EventValues;
using ScheduleDataExport::PersonValues;

// The camp words and level marks the line texts read, set for one test and put back after it.
class Words {
public:
    Words(const QString& bunk, const QString& unit)
        : bunk_(Data::Days.BunkWord),
          unit_(Data::Days.UnitWord),
          levels_{Data::Days.StktLevel1Indicator, Data::Days.StktLevel2Indicator, Data::Days.StktLevel3Indicator} {
        Data::Days.BunkWord = bunk;
        Data::Days.UnitWord = unit;
        Data::Days.StktLevel1Indicator = QStringLiteral("L1");
        Data::Days.StktLevel2Indicator = QStringLiteral("+");
        Data::Days.StktLevel3Indicator = QStringLiteral("3rd");
    }
    ~Words() {
        Data::Days.BunkWord = bunk_;
        Data::Days.UnitWord = unit_;
        Data::Days.StktLevel1Indicator = levels_[0];
        Data::Days.StktLevel2Indicator = levels_[1];
        Data::Days.StktLevel3Indicator = levels_[2];
    }

private:
    QString bunk_;
    QString unit_;
    QString levels_[3];
};

TEST(ScheduleDataLines, HeadingCarriesTheCampWordsUnquoted) {
    const QString start = QStringLiteral(
        "EventID,Week,Day,DayOfCamp,Date,Period,PeriodOrder,Department,Area,Activity,Location,EventType,"
        "Staff/Camper,FirstName,LastName,StaffLevel,");
    struct Case {
        QString bunk, unit, end;
    };
    const QList<Case> cases{
        {"Bunk", "Unit", "Bunk,BunkOrder,Unit,UnitOrder"},
        {"Cabin", "Unit", "Cabin,CabinOrder,Unit,UnitOrder"},
        // Kept as the heading always was: a word with a comma gives the heading more fields than the lines.
        {"Cabin, Tent", "Village", "Cabin, Tent,Cabin, TentOrder,Village,VillageOrder"},
    };
    for (const Case& c : cases) {
        const Words words(c.bunk, c.unit);
        EXPECT_EQ(ScheduleDataExport::Heading(), start + c.end) << c.bunk.toStdString();
    }
}

TEST(ScheduleDataLines, EventPartQuotesWhatIsNotPlainAndLeavesUnknownsEmpty) {
    EventValues e;
    e.EventID = 4711;
    e.Week = 2;
    e.Day = 6;
    e.DayOfCamp = 13;
    e.Date = QDate(2025, 7, 4);
    e.PeriodName = QStringLiteral("Period 1");
    e.PeriodOrder = 3;
    e.DepartmentDesc = QStringLiteral("Waterfront");
    e.AreaName = QStringLiteral("Lake");
    e.ActName = QStringLiteral("Swim");
    e.LocationName = QStringLiteral("Dock \"A\"");
    e.ETypeDesc = QStringLiteral("Activity");
    struct Case {
        const char* name;
        std::function<void(EventValues&)> change;
        QString expected;
    };
    const QList<Case> cases{
        {"plain", [](EventValues&) {},
         "4711,2,Friday,13,\"7/4\",\"Period 1\",3,Waterfront,Lake,Swim,\"Dock \"\"A\"\"\",Activity,"},
        {"no type", [](EventValues& v) { v.ETypeDesc.clear(); },
         "4711,2,Friday,13,\"7/4\",\"Period 1\",3,Waterfront,Lake,Swim,\"Dock \"\"A\"\"\",,"},
        {"weekday 0", [](EventValues& v) { v.Day = 0; },
         "4711,2,,13,\"7/4\",\"Period 1\",3,Waterfront,Lake,Swim,\"Dock \"\"A\"\"\",Activity,"},
        {"weekday 8, no calendar, negative order",
         [](EventValues& v) {
             v.Day = 8;
             v.Date = QDate();
             v.PeriodOrder = -1;
         },
         "4711,2,,13,,\"Period 1\",\"-1\",Waterfront,Lake,Swim,\"Dock \"\"A\"\"\",Activity,"},
        {"Sunday in December",
         [](EventValues& v) {
             v.Day = 1;
             v.Date = QDate(2025, 12, 21);
         },
         "4711,2,Sunday,13,\"12/21\",\"Period 1\",3,Waterfront,Lake,Swim,\"Dock \"\"A\"\"\",Activity,"},
    };
    for (const Case& c : cases) {
        EventValues v = e;
        c.change(v);
        EXPECT_EQ(ScheduleDataExport::EventPart(v), c.expected) << c.name;
    }
}

TEST(ScheduleDataLines, PersonPartsOfStaffAndCampers) {
    const Words words(QStringLiteral("Bunk"), QStringLiteral("Unit"));
    PersonValues bunked;
    bunked.Firstname = QStringLiteral("Ann");
    bunked.Lastname = QStringLiteral("Lee");
    bunked.BunkName = QStringLiteral("Bunk 1");
    bunked.BunkOrder = QStringLiteral("1");
    bunked.UnitName = QStringLiteral("Hill");
    bunked.UnitOrder = QStringLiteral("2");
    struct Case {
        const char* name;
        std::function<void(PersonValues&)> change;
        QString staff;
        QString camper;
    };
    const QList<Case> cases{
        {"level 1", [](PersonValues& p) { p.Level = 1; }, "Staff,Ann,Lee,L1,\"Bunk 1\",1,Hill,2",
         "Camper,Ann,Lee,,\"Bunk 1\",1,Hill,2"},
        {"level 2 mark quoted", [](PersonValues& p) { p.Level = 2; }, "Staff,Ann,Lee,\"+\",\"Bunk 1\",1,Hill,2",
         "Camper,Ann,Lee,,\"Bunk 1\",1,Hill,2"},
        {"level 3", [](PersonValues& p) { p.Level = 3; }, "Staff,Ann,Lee,3rd,\"Bunk 1\",1,Hill,2",
         "Camper,Ann,Lee,,\"Bunk 1\",1,Hill,2"},
        {"level 0", [](PersonValues& p) { p.Level = 0; }, "Staff,Ann,Lee,,\"Bunk 1\",1,Hill,2",
         "Camper,Ann,Lee,,\"Bunk 1\",1,Hill,2"},
        {"level 4", [](PersonValues& p) { p.Level = 4; }, "Staff,Ann,Lee,,\"Bunk 1\",1,Hill,2",
         "Camper,Ann,Lee,,\"Bunk 1\",1,Hill,2"},
        {"nickname",
         [](PersonValues& p) {
             p.Level = 1;
             p.Nickname = QStringLiteral("Annie");
         },
         "Staff,\"Ann \"\"Annie\"\"\",Lee,L1,\"Bunk 1\",1,Hill,2",
         "Camper,\"Ann \"\"Annie\"\"\",Lee,,\"Bunk 1\",1,Hill,2"},
        {"no bunk",
         [](PersonValues& p) {
             p.Level = 1;
             p.BunkName.clear();
             p.BunkOrder.clear();
             p.UnitName.clear();
             p.UnitOrder.clear();
         },
         "Staff,Ann,Lee,L1,,,,", "Camper,Ann,Lee,,,,,"},
        {"bunk without unit, name with comma",
         [](PersonValues& p) {
             p.Level = 1;
             p.Lastname = QStringLiteral("Lee, Jr.");
             p.UnitName.clear();
             p.UnitOrder.clear();
         },
         "Staff,Ann,\"Lee, Jr.\",L1,\"Bunk 1\",1,,", "Camper,Ann,\"Lee, Jr.\",,\"Bunk 1\",1,,"},
    };
    for (const Case& c : cases) {
        PersonValues p = bunked;
        c.change(p);
        EXPECT_EQ(ScheduleDataExport::StaffPart(p), c.staff) << c.name;
        EXPECT_EQ(ScheduleDataExport::CamperPart(p), c.camper) << c.name;
    }
}

TEST(ScheduleDataLines, ProgressIsHeldWithinTheBar) {
    struct Case {
        qint64 done, total;
        double expected;
    };
    for (const Case& c : QList<Case>{
             {0, 4, 0}, {1, 4, 25}, {1, 3, 100.0 / 3}, {4, 4, 100}, {5, 4, 100}, {1, 0, 0}, {0, 0, 0}, {3, -2, 0}}) {
        EXPECT_DOUBLE_EQ(ScheduleDataExport::Progress(c.done, c.total), c.expected) << c.done << "/" << c.total;
    }
}

// Records what the export shows in the status line and the bar.
class RecordingSink : public ProgressSink {
public:
    void SetProgress(double percent) override { progress << percent; }
    void SetStatus(const QString& text) override { status << text; }
    QList<double> progress;
    QStringList status;
};

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return f.readAll();
}

class ScheduleExport_ : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SeasonSize size;
        size.scheduledDays = 0;
        BuildSeason(size);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("ScheduleData.csv"));
        // A schedule of its own: no season events or persons, one area for every location.
        for (const char* table : {"event", "stkt", "btkt", "ctkt", "staff"})
            Exec(QStringLiteral("DELETE FROM ") + table);
        Row(RecordCode::Area, "AreaID", 900001, {"Name"}, {QStringLiteral("Lakefront")});
        Exec("UPDATE loc SET AreaID=900001");
        Data::Days.DayBegin = 1;
        Data::Days.DayEnd = 6;
        words.emplace(QStringLiteral("Bunk"), QStringLiteral("Unit"));
    }
    void TearDown() override {
        words.reset();
        SeasonTest::TearDown();
    }
    // A row made as the program makes one (every column at its default), then given its key and values.
    void Row(qint64 code, const QString& key, qint64 id, const QStringList& columns, const QVariantList& values) {
        const qint64 made = Data::AllocItem(code);
        ASSERT_NE(made, 0);
        QString sql =
            QStringLiteral("UPDATE ") + Data::GetTableName(code) + QStringLiteral(" SET ") + key + QStringLiteral("=?");
        for (const QString& c : columns) sql += QStringLiteral(", ") + c + QStringLiteral("=?");
        Exec(sql + QStringLiteral(" WHERE ") + key + QStringLiteral("=?"),
             QVariantList{id ? id : made} + values + QVariantList{made});
    }
    void Event(qint64 id, int dayOfCamp, int week, int weekday, qint64 period, int actLoc, qint64 etype,
               int hidden = 0) {
        Row(RecordCode::Event, "EventID", id,
            {"ActID", "ActLocID", "ETypeID", "DayOfCamp", "Week", "Day", "PeriodID", "HiddenEvent"},
            {season.actLocActivity[actLoc], season.actLoc[actLoc], etype, dayOfCamp, week, weekday, period, hidden});
    }
    void Person(qint64 id, int kind, qint64 bunk, const QString& first, const QString& last,
                const QString& nick = QString(), const QString& start = QStringLiteral("2025-06-28")) {
        Row(RecordCode::Person, "StaffID", id,
            {"StaffType", "BunkID", "Firstname", "Lastname", "Nickname", "StartDate", "EndDate"},
            {kind, bunk, first, last, nick, start, QStringLiteral("2025-07-04 00:00:00")});
    }
    void Staff(qint64 event, qint64 person, int level) {
        Row(RecordCode::StaffTicket, "StktID", 0, {"EventID", "StaffID", "Level"}, {event, person, level});
    }
    void Camper(qint64 event, qint64 person, int hidden = 0) {
        Row(RecordCode::CamperTicket, "CtktID", 0, {"EventID", "CamperStaffID", "Hidden"}, {event, person, hidden});
    }
    void Bunk(qint64 event, qint64 bunk) {
        Row(RecordCode::BunkTicket, "BtktID", 0, {"EventID", "BunkID"}, {event, bunk});
    }

    // The closing box names the file with its folder.
    QString Exported() const { return QStringLiteral("Schedule Data exported to ") + QDir::toNativeSeparators(path); }

    QTemporaryDir dir;
    QString path;
    std::optional<Words> words;
    ScriptedUi ui;
    RecordingSink sink;
};

const QByteArray kHeading =
    "EventID,Week,Day,DayOfCamp,Date,Period,PeriodOrder,Department,Area,Activity,Location,EventType,Staff/Camper,"
    "FirstName,LastName,StaffLevel,Bunk,BunkOrder,Unit,UnitOrder\n";

TEST_F(ScheduleExport_, WritesStaffThenCampersOfEachEventInAFixedOrder) {
    const qint64 p1 = season.activityPeriod[0];
    // The opening day is a Saturday: camp day 6 is Friday the fourth of July.
    Event(700001, 6, 1, 6, p1, 0, season.etypeActivity);
    Event(700002, 6, 1, 6, p1, 1, season.etypeActivity);      // nobody takes part: no line, yet counted
    Event(700003, 2, 1, 9, p1, 2, 0);                         // weekday 9, no type
    Event(700004, 3, 1, 2, 999999, 3, season.etypeActivity);  // its period is missing: not exported
    Event(700005, 4, 1, 3, p1, 0, season.etypeActivity, 1);   // hidden: neither written nor counted
    Event(700006, 0, 1, 7, p1, 0, season.etypeActivity);      // before the active days
    const qint64 b0 = season.bunk[0];
    Person(800001, 1, b0, "Ann", "Lee", "Annie");
    Person(800002, 5, 0, "Sam", "Park");
    Person(800003, 6, 0, "Kit", "Staffer");
    Person(800011, 14, b0, "Cam", "Ada");
    Person(800012, 14, b0, "Bea", "Hid");
    Person(800013, 14, b0, "Late", "Start", QString(), "2025-07-05");
    Person(800014, 14, b0, "Twin", "Same");
    Person(800015, 14, b0, "Twin", "Same");
    Person(800016, 14, season.bunk[1], "Lou", "Later", QString(), "2025-07-05");
    Staff(700001, 800002, 0);
    Staff(700001, 800001, 1);
    Staff(700001, 800002, 4);
    Bunk(700001, b0);
    Camper(700001, 800011);     // also through the bunk: one line
    Camper(700002, 800012, 1);  // hidden elsewhere in the same day and period keeps Bea out
    Camper(700001, 800003);     // staff side with a camper ticket: a camper line
    Camper(700001, 800016);     // a ticket counts whatever the dates
    Staff(700003, 800001, 3);
    for (const qint64 e : {700004, 700005, 700006}) Staff(e, 800002, 1);

    ui.NextFile(path);
    ui.ExpectBox(1, Exported());
    EXPECT_TRUE(ScheduleDataExport::Run(sink));

    const QByteArray e1 = "700001,1,Friday,6,\"7/4\",\"Period 1\",1,Waterfront,Lakefront,Swim,\"Place 1\",Activity,";
    const QByteArray e3 = "700003,1,,2,\"6/30\",\"Period 1\",1,Arts,Lakefront,\"Activity 3\",\"Place 3\",,";
    const QByteArray expected = kHeading +                                                               //
                                e1 + "Staff,\"Ann \"\"Annie\"\"\",Lee,L1,\"Bunk 1\",1,\"Unit 1\",1\n" +  //
                                e1 + "Staff,Sam,Park,,,,,\n" +                                           //
                                e1 + "Staff,Sam,Park,,,,,\n" +                                           //
                                e1 + "Camper,Cam,Ada,,\"Bunk 1\",1,\"Unit 1\",1\n" +                     //
                                e1 + "Camper,Lou,Later,,\"Bunk 2\",2,\"Unit " +
                                QByteArray::number(season.unit.indexOf(season.bunkUnit[1]) + 1) + "\"," +
                                QByteArray::number(season.unit.indexOf(season.bunkUnit[1]) + 1) + "\n" +  //
                                e1 + "Camper,Twin,Same,,\"Bunk 1\",1,\"Unit 1\",1\n" +                    //
                                e1 + "Camper,Kit,Staffer,,,,,\n" +                                        //
                                e3 + "Staff,\"Ann \"\"Annie\"\"\",Lee,3rd,\"Bunk 1\",1,\"Unit 1\",1\n";
    EXPECT_EQ(ReadAll(path).toStdString(), expected.toStdString());

    // Four events counted, the one without its period among them: the bar stops at 75 before it is cleared.
    EXPECT_EQ(sink.progress, (QList<double>{25, 50, 75, 0}));
    EXPECT_EQ(sink.status, (QStringList{"Exporting schedule data ...", ""}));

    // Read a few events at a time, and written after every event or every few, the file and the bar are the same.
    struct Batches {
        int perRead;
        qsizetype charsPerWrite;
    };
    for (const Batches b : {Batches{1, 1}, Batches{2, 200}, Batches{3, 1 << 16}}) {
        SCOPED_TRACE(b.perRead);
        const int kept = ScheduleDataExport::EventsPerRead;
        const qsizetype keptChars = ScheduleDataExport::CharsPerWrite;
        ScheduleDataExport::EventsPerRead = b.perRead;
        ScheduleDataExport::CharsPerWrite = b.charsPerWrite;
        RecordingSink batched;
        ui.NextFile(path);
        ui.ExpectBox(1, Exported());
        EXPECT_TRUE(ScheduleDataExport::Run(batched));
        ScheduleDataExport::EventsPerRead = kept;
        ScheduleDataExport::CharsPerWrite = keptChars;
        EXPECT_EQ(ReadAll(path).toStdString(), expected.toStdString());
        EXPECT_EQ(batched.progress, (QList<double>{25, 50, 75, 0}));
    }
}

// Batch by batch the export moves past the events it has read: over a small season it ends after one event read
// per batch and one that finds nothing more. A read past a generous bound is refused, so that an export that read
// the same events again fails here rather than running until the suite's time-out.
TEST_F(ScheduleExport_, ASmallSeasonEndsAfterABoundedNumberOfReads) {
    const qint64 p1 = season.activityPeriod[0];
    for (int i = 0; i < 5; ++i) Event(700101 + i, 2 + i % 3, 1, 2 + i % 3, p1, i % 2, season.etypeActivity);
    Person(800101, 1, season.bunk[0], "Ann", "Lee");
    Staff(700101, 800101, 1);
    Staff(700105, 800101, 1);
    struct TooManyReads {};
    const int kept = ScheduleDataExport::EventsPerRead;
    for (const int perRead : {1, 2, 5}) {
        SCOPED_TRACE(perRead);
        ScheduleDataExport::EventsPerRead = perRead;
        int statements = 0, eventReads = 0;
        Debug::SetListener([&](const QString& line) {
            if (!line.contains(QStringLiteral("Sql: "))) return;
            if (line.contains(QStringLiteral("e.EventID>?"))) ++eventReads;
            if (++statements > 100) throw TooManyReads{};
        });
        Data::Session.ShowDebugSQL = true;
        bool ended = false;
        ui.NextFile(path);
        ui.ExpectBox(1, Exported());
        try {
            ended = ScheduleDataExport::Run(sink);
        } catch (const TooManyReads&) {
        }
        Data::Session.ShowDebugSQL = false;
        Debug::SetListener(nullptr);
        EXPECT_TRUE(ended);
        EXPECT_EQ(eventReads, (5 + perRead - 1) / perRead + 1);
    }
    ScheduleDataExport::EventsPerRead = kept;
}

// An export that writes no event says so rather than that it exported: with no event in the active days, and with
// an event of nobody.
TEST_F(ScheduleExport_, AnExportWithoutAnEventLineSaysSoAndKeepsTheHeading) {
    Event(700005, 4, 1, 3, season.activityPeriod[0], 0, season.etypeActivity, 1);
    for (const bool withEvent : {false, true}) {
        SCOPED_TRACE(withEvent);
        if (withEvent) Event(700006, 4, 1, 3, season.activityPeriod[0], 0, season.etypeActivity);
        ui.NextFile(path);
        ui.ExpectBox(1, QStringLiteral("No event of the active days has staff or campers to export"));
        EXPECT_TRUE(ScheduleDataExport::Run(sink));
        EXPECT_EQ(ReadAll(path), kHeading);
        ASSERT_FALSE(ui.Boxes().isEmpty());
        EXPECT_EQ(ui.Boxes().last().explanation, QStringLiteral("Only the heading line was written to ") +
                                                     QDir::toNativeSeparators(path) + QLatin1Char('.'));
        EXPECT_EQ(sink.progress.last(), 0);
    }
}

// A location without an area (one added and never saved has AreaID 0; an area may have been deleted): its events are
// exported with an empty area, the others as before.
TEST_F(ScheduleExport_, EventsAtALocationWithoutAnAreaAreExportedWithAnEmptyArea) {
    const qint64 p1 = season.activityPeriod[0];
    Event(700001, 6, 1, 6, p1, 0, season.etypeActivity);
    Event(700002, 6, 1, 6, p1, 1, season.etypeActivity);
    Person(800001, 5, 0, "Sam", "Park");
    Staff(700001, 800001, 1);
    Staff(700002, 800001, 1);
    const auto areasOf = [this](qint64 event) {
        QStringList areas;
        for (const QByteArray& line : ReadAll(path).split('\n'))
            if (line.startsWith(QByteArray::number(event) + ',')) areas << QString::fromUtf8(line.split(',').value(8));
        return areas;
    };
    const qint64 loc0 = Count("SELECT LocID FROM actloc WHERE ActLocID=?", {season.actLoc[0]});
    struct Case {
        const char* name;
        qint64 area;
    };
    for (const Case& c : QList<Case>{{"no area", 0}, {"area deleted", 900002}}) {
        SCOPED_TRACE(c.name);
        Exec("UPDATE loc SET AreaID=? WHERE LocID=?", {c.area, loc0});
        ui.NextFile(path);
        ui.ExpectBox(1, Exported());
        EXPECT_TRUE(ScheduleDataExport::Run(sink));
        EXPECT_EQ(areasOf(700001), QStringList{QString()});
        EXPECT_EQ(areasOf(700002), QStringList{QStringLiteral("Lakefront")});
    }
}

TEST_F(ScheduleExport_, CancelledDialogWritesAndShowsNothing) {
    ui.NextFile(QString());
    EXPECT_FALSE(ScheduleDataExport::Run(sink));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(ui.Boxes().isEmpty());
    EXPECT_TRUE(sink.status.isEmpty());
    ASSERT_EQ(ui.FileRequests().size(), 1);
    EXPECT_EQ(ui.FileRequests()[0].kind, Ui::FileRequest::Save);
    EXPECT_EQ(ui.FileRequests()[0].suggestedName, QStringLiteral("ScheduleData.csv"));
    EXPECT_TRUE(ui.FileRequests()[0].filter.contains(QStringLiteral("*.csv")));
}

TEST_F(ScheduleExport_, AFileThatCannotBeCreatedGivesTheSystemsReason) {
    ui.NextFile(dir.filePath(QStringLiteral("no such folder/ScheduleData.csv")));
    ui.ExpectBox(1, QStringLiteral("Unable to write the file ScheduleData.csv"));
    EXPECT_FALSE(ScheduleDataExport::Run(sink));
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].icon, 2);
    EXPECT_FALSE(ui.Boxes()[0].explanation.isEmpty());
    EXPECT_TRUE(sink.status.isEmpty());
}

TEST_F(ScheduleExport_, AFailedEventQueryStopsClearsTheStatusAndKeepsTheEarlierFile) {
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier\n");
    }
    Event(700001, 6, 1, 6, season.activityPeriod[0], 0, season.etypeActivity);
    Exec("DROP TABLE area");
    ui.NextFile(path);
    ui.ExpectBox(1, QStringLiteral("Database error"));
    EXPECT_FALSE(ScheduleDataExport::Run(sink));
    EXPECT_EQ(ReadAll(path), QByteArray("earlier\n"));
    EXPECT_EQ(sink.progress, QList<double>{0});
    EXPECT_EQ(sink.status, (QStringList{"Exporting schedule data ...", ""}));
}

// The file's lines as "EventID Firstname Lastname" of each camper line (or staff line), in the file's order.
QStringList CamperLines(const QByteArray& file, const QByteArray& kind = "Camper") {
    QStringList found;
    const QByteArray mark = ',' + kind + ',';
    for (const QByteArray& line : file.split('\n')) {
        const int at = line.indexOf(mark);
        if (at < 0) continue;
        const QList<QByteArray> person = line.mid(at + mark.size()).split(',');
        found << QString::fromUtf8(line.left(line.indexOf(',')) + ' ' + person.value(0) + ' ' + person.value(1));
    }
    return found;
}

// Camper lines are put in order and merged by the server's comparison of the persons' values (case does not
// count), not by their bytes: of persons whose values compare equal only the one with the lowest StaffID is
// written, with its own texts. Staff lines follow the same order of names, each ticket a line, equal names in the
// order of their tickets.
TEST_F(ScheduleExport_, CampersOfAnEventFollowTheServersOrderOfTheirValues) {
    Event(700001, 6, 1, 6, season.activityPeriod[0], 0, season.etypeActivity);
    struct Named {
        qint64 id;
        const char *first, *last;
    };
    const QList<Named> campers{
        {800001, "Gil", "Gamma"}, {800002, "Al", "alpha"},  {800003, "Bo", "Beta"},   {800004, "twin", "SAME"},
        {800005, "Twin", "Same"}, {800006, "ann", "Lee"},   {800007, "Ann", "lee"},   {800008, "Bob", "lee"},
        {800009, "al", "Alpha"},  {800010, "Zed", "Adams"}, {800011, "zed", "ADAMS"},
    };
    for (const Named& c : campers) {
        Person(c.id, 14, 0, QString::fromUtf8(c.first), QString::fromUtf8(c.last));
        Camper(700001, c.id);
    }
    Camper(700001, 800003);  // twice on the event: one line
    Staff(700001, 800003, 1);
    Staff(700001, 800009, 1);
    Staff(700001, 800002, 1);
    ui.NextFile(path);
    ui.ExpectBox(1, Exported());
    ASSERT_TRUE(ScheduleDataExport::Run(sink));
    EXPECT_EQ(CamperLines(ReadAll(path)),
              (QStringList{"700001 Zed Adams", "700001 Al alpha", "700001 Bo Beta", "700001 Gil Gamma",
                           "700001 ann Lee", "700001 Bob lee", "700001 twin SAME"}));
    EXPECT_EQ(CamperLines(ReadAll(path), "Staff"),
              (QStringList{"700001 al Alpha", "700001 Al alpha", "700001 Bo Beta"}));
}

// A camper of a ticketed bunk is left off the bunk's event when the camper holds a ticket in the event's day and
// period, whatever read that ticket's event falls in and however the events' days lie in their read (not in day
// order, mixed with events without a bunk).
TEST_F(ScheduleExport_, ABunkCamperWithATicketInTheSlotOfAnotherReadIsLeftOff) {
    const qint64 p1 = season.activityPeriod[0], b0 = season.bunk[0];
    // The opening day is a Saturday: camp days 2, 3 and 5 are Monday, Tuesday and Thursday of week 1.
    Event(700001, 2, 1, 2, p1, 1, season.etypeSignup);    // no bunk; Kim's ticket on another day
    Event(700002, 5, 1, 5, p1, 0, season.etypeActivity);  // bunk 1 on day 5
    Event(700003, 3, 1, 3, p1, 2, season.etypeActivity);  // bunk 1 on day 3, read after day 5
    Event(700004, 5, 1, 5, p1, 1, season.etypeSignup);    // Kim's ticket in day 5's slot
    Event(700005, 3, 1, 3, p1, 3, season.etypeSignup);    // Lou's ticket in day 3's slot, hidden
    Event(700006, 5, 1, 5, p1, 2, season.etypeActivity);  // bunk 1 on day 5 again, after day 3
    Person(800001, 14, b0, "Kim", "Ames");
    Person(800002, 14, b0, "Lou", "Bell");
    Person(800003, 14, b0, "Max", "Cole");
    Bunk(700002, b0);
    Bunk(700003, b0);
    Bunk(700006, b0);
    Camper(700001, 800001);
    Camper(700004, 800001);
    Camper(700005, 800002, 1);
    const QStringList expected{"700001 Kim Ames", "700002 Lou Bell", "700002 Max Cole", "700003 Kim Ames",
                               "700003 Max Cole", "700004 Kim Ames", "700006 Lou Bell", "700006 Max Cole"};
    const int kept = ScheduleDataExport::EventsPerRead;
    for (const int perRead : {1, 2, 3, 4, 5, 2000}) {
        SCOPED_TRACE(perRead);
        ScheduleDataExport::EventsPerRead = perRead;
        ui.NextFile(path);
        ui.ExpectBox(1, Exported());
        EXPECT_TRUE(ScheduleDataExport::Run(sink));
        EXPECT_EQ(CamperLines(ReadAll(path)), expected);
    }
    ScheduleDataExport::EventsPerRead = kept;
}

// Of a ticketed bunk, the persons of type 10 and up in camp on the event's date, their first and last day counted
// by date whatever the time of day.
TEST_F(ScheduleExport_, ABunksCampersAreThoseInCampOnTheEventsDate) {
    const qint64 b0 = season.bunk[0];
    // Camp day 3 is Tuesday the first of July.
    Event(700001, 3, 1, 3, season.activityPeriod[0], 0, season.etypeActivity);
    Bunk(700001, b0);
    struct Case {
        qint64 id;
        int type;
        const char *start, *end;
        bool listed;
    };
    const QList<Case> cases{
        {800001, 14, "2025-07-01 00:00:00", "2025-07-01 00:00:00", true},   // that day only
        {800002, 14, "2025-07-01 23:59:00", "2025-07-01 08:30:00", true},   // that day only, times of day
        {800003, 14, "2025-07-02 00:00:00", "2025-07-09 00:00:00", false},  // comes the day after
        {800004, 14, "2025-06-20 00:00:00", "2025-06-30 23:59:59", false},  // left the day before
        {800005, 10, "2025-06-28 00:00:00", "2025-07-04 00:00:00", true},   // the lowest camper type
        {800006, 9, "2025-06-28 00:00:00", "2025-07-04 00:00:00", false},
    };
    QStringList expected;
    for (const Case& c : cases) {
        const QString first = QStringLiteral("P%1").arg(c.id);
        Person(c.id, c.type, b0, first, QStringLiteral("Bunked"));
        Exec("UPDATE staff SET StartDate=?, EndDate=? WHERE StaffID=?",
             {QString::fromLatin1(c.start), QString::fromLatin1(c.end), c.id});
        if (c.listed) expected << QStringLiteral("700001 ") + first + QStringLiteral(" Bunked");
    }
    ui.NextFile(path);
    ui.ExpectBox(1, Exported());
    ASSERT_TRUE(ScheduleDataExport::Run(sink));
    EXPECT_EQ(CamperLines(ReadAll(path)), expected);
}

// The menu command on the main window: its bar and status line, and the sign-in rule.
class ScheduleExportMenu_ : public MainWindowTest {
protected:
    ScriptedUi ui;
};

TEST_F(ScheduleExportMenu_, RunsFromTheMainWindowAndLeavesItsStatusLineClear) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Week.csv"));
    Open();
    ui.NextFile(path);
    ui.ExpectBox(1, QStringLiteral("Schedule Data exported to ") + QDir::toNativeSeparators(path));
    EXPECT_TRUE(w->_ExportScheduleData_Action());
    EXPECT_TRUE(ReadAll(path).startsWith("EventID,Week,"));
    EXPECT_EQ(w->pbarMain->value(), 0);
    EXPECT_EQ(w->lblStatus->text(), QString());

    // A menu drawn before a logout starts nothing.
    Data::Session.CurUser = 0;
    EXPECT_FALSE(w->_ExportScheduleData_Action());
    EXPECT_EQ(ui.FileRequests().size(), 1);
}

}  // namespace
