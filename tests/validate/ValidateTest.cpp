// The database check and repair on the small season: the report of a consistent database, the progress it shows,
// one seeded fault per check found and repaired, and a run that stops at a failed statement.
#include "../reports/ReportFixture.h"

#include "events/Events.h"
#include "importexport/ProgressSink.h"
#include "people/People.h"
#include "validate/Validate.h"
#include "support/JobRecord.h"
#include "support/ScriptedUi.h"
#include "support/ValidatePerRecord.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QStringList kHeadings = {
    "Checking Orphan Event Groups",
    "",
    "Checking Event Chains: Duplicate Chains",
    "",
    "Checking Event Chains: Valid Chains",
    "",
    "Checking Periods",
    "",
    "Checking Activities",
    "",
    "Checking Medication Preparation",
    "",
    "Checking Event Attendance",
    "",
    "Checking Event Bunks",
    "",
    "Checking Event Staff",
    "",
    "Checking Event Campers",
    "",
    "Checking Bunk Events in Sessions",
    "",
    "Checking Areas",
    "",
    "Checking Event Type Sets",
    "Checking Dead Events",
};

struct Recorder : ProgressSink {
    QList<int> values;
    QStringList statuses;
    int repaints = 0;
    void SetProgress(double percent) override { values << int(percent); }
    void SetStatus(const QString& text) override { statuses << text; }
};

class ValidateTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Days.BunkWord = QStringLiteral("Bunk");
        Data::Days.BunkWordPlural = QStringLiteral("Bunks");
        Data::Session.PrivAdmin = Data::Session.PrivUpdate = true;
        Validate::SetProgressSink(&sink, [this] { ++sink.repaints; });
        // Every location in a known area: the season leaves them without one.
        if (Count("SELECT COUNT(*) FROM area") == 0) Alloc(RecordCode::Area);
        Exec("UPDATE loc SET AreaID=?", {AnyArea()});
    }
    void TearDown() override {
        Validate::SetProgressSink(nullptr);
        ReportTest::TearDown();
    }

    // The report's lines from its first heading on.
    QStringList Report(bool repair) {
        const QString text = RunText(Make(&Validate::ValidateDB, {{"Repair", repair}}));
        QStringList lines = text.split(QLatin1Char('\n'));
        const qsizetype first = lines.indexOf(QStringLiteral("Checking Orphan Event Groups"));
        return first < 0 ? lines : lines.mid(first);
    }
    // The lines between the headings (findings and the end line).
    QStringList Findings(bool repair) {
        QStringList found;
        for (const QString& line : Report(repair))
            if (!line.isEmpty() && !kHeadings.contains(line)) found << line;
        return found;
    }
    static QString Desc(qint64 event) { return Events::GetEventDesc(event, 1, true, true); }
    qint64 Alloc(qint64 code) {
        const qint64 id = Data::AllocItem(code);
        EXPECT_NE(id, 0);
        return id;
    }
    qint64 Travel(const QString& name, const QString& periods, const QString& areas) {
        const qint64 id = Alloc(RecordCode::TravelRule);
        Exec("UPDATE travel SET `Name`=?, PeriodIDs=?, AreaIDs=? WHERE TravelID=?", {name, periods, areas, id});
        return id;
    }
    qint64 Chain(qint64 from, qint64 to) {
        Exec("UPDATE event SET ChainEventID=? WHERE EventID=?", {to, from});
        return from;
    }
    // A ticket of an event for a bunk or a person.
    void Ticket(qint64 code, const char* table, const char* key, const char* column, qint64 event, qint64 whom) {
        Exec(QStringLiteral("UPDATE %1 SET EventID=?, %2=? WHERE %3=?").arg(table, column, key),
             {event, whom, Alloc(code)});
    }
    qint64 AnyArea() { return Count("SELECT MIN(AreaID) FROM area"); }

    Recorder sink;
};

std::string J(const QStringList& lines) {
    return lines.join(QLatin1Char('\n')).toStdString();
}

QStringList Ends(qint64 errors) {
    return {QStringLiteral("Database check complete, %1 errors found").arg(errors)};
}

TEST_F(ValidateTest, ConsistentDatabaseGivesHeadingsOnly) {
    const qint64 events = Count("SELECT COUNT(*) FROM event");
    QStringList expected = kHeadings;
    expected << ""
             << "Database check complete, 0 errors found";
    EXPECT_EQ(J(Report(false)), J(expected));
    EXPECT_EQ(sink.statuses.last(), "Database check complete, 0 errors found");
    EXPECT_EQ(sink.values.last(), 0);

    expected.last() = "Database repair complete, repaired 0 records";
    EXPECT_EQ(J(Report(true)), J(expected));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event"), events);
}

TEST_F(ValidateTest, ProgressAndStatusUseTheBunkWord) {
    Data::Days.BunkWord = QStringLiteral("Cabin");
    Data::Days.BunkWordPlural = QStringLiteral("Cabins");
    const QStringList report = Report(false);
    EXPECT_TRUE(report.contains("Checking Event Cabins"));
    EXPECT_TRUE(report.contains("Checking Cabin Events in Sessions"));
    EXPECT_EQ(sink.values,
              QList<int>({4, 14, 19, 23, 28, 33, 38, 42, 47, 52, 57, 61, 66, 71, 76, 80, 85, 90, 90, 95, 100, 0}));
    EXPECT_EQ(sink.statuses,
              QStringList({"Checking Orphan Event Groups", "Checking Event Chains: Duplicate Chains",
                           "Checking Event Chains: Valid Chains", "Checking Periods", "Checking Activities",
                           "Checking Medication Preparation", "Checking Event Attendance", "Checking Cabins",
                           "Checking Cabins", "Checking Cabins", "Checking Event Staff", "Checking Event Campers",
                           "Checking Cabin Events in Sessions", "Checking Areas", "Checking Event Type Sets",
                           "Checking Dead Events", "Database check complete, 0 errors found"}));
    EXPECT_EQ(sink.repaints, sink.statuses.size() - 1);  // the end text shows without a repaint
}

// One fault per check: its line and count in a check run, its repair, and nothing left for a second check.
TEST_F(ValidateTest, EachCheckFindsAndRepairsItsFault) {
    struct Case {
        const char* name;
        std::function<QStringList()> seed;  // the lines the fault gives
        qint64 errors;
        qint64 repaired;
    };
    const Case cases[] = {
        {"unused event groups",
         [this] {
             Alloc(RecordCode::EventGroup);
             Alloc(RecordCode::EventGroup);
             return QStringList{"2 unused Event Group(s) found"};
         },
         2, 2},
        {"improper continuation",
         [this] {
             const qint64 e = Chain(AddActivityEvent(4, season.activityPeriod[0], 2),
                                    AddActivityEvent(5, season.activityPeriod[1], 3));
             return QStringList{"Improper Event continuation: " + Desc(e)};
         },
         1, 1},
        {"time-off entry of a deleted period, plan gone too",
         [this] {
             const qint64 id = Alloc(RecordCode::TimeOffEntry);
             Exec("UPDATE timeoffentry SET PeriodID=987, TimeOffPlanID=654 WHERE TimeOffEntryID=?", {id});
             return QStringList{"Inavlid Period ID 987 in Time Off Entry "};
         },
         1, 1},
        {"activity event of a deleted period, custom event left alone",
         [this] {
             const qint64 e = AddActivityEvent(1, 987);
             AddActivityEvent(1, 987, 0, QStringLiteral("Campfire"));
             return QStringList{"Inavlid Period ID 987 in Event " + Desc(e)};
         },
         1, 1},
        {"travel rule of unknown periods: one line for 3,*,99",
         [this] {
             Travel("Any", "*", QString::number(AnyArea()));
             Travel("Far", QString::number(season.period[0]) + ",*,99", QString::number(AnyArea()));
             return QStringList{"Inavlid Period ID(s) in Travel Rule Far"};
         },
         1, 1},
        {"activity-location of a missing activity",
         [this] {
             const qint64 id = Alloc(RecordCode::ActivityLocation);
             Exec("UPDATE actloc SET ActID=9876, `Name`='Ghost Dock' WHERE ActLocID=?", {id});
             return QStringList{"Inavlid Activity ID 9876 in Location Name Ghost Dock"};
         },
         1, 1},
        {"skill of a missing activity",
         [this] {
             const qint64 id = Alloc(RecordCode::Skill);
             Exec("UPDATE skill SET ActID=9876, StaffID=? WHERE SkillID=?", {season.counselor[0], id});
             return QStringList{"Inavlid Activity ID 9876 in Skill for " +
                                People::GetPersonName(season.counselor[0], false, false)};
         },
         1, 1},
        {"orphan medication preparation and attendance rows",
         [this] {
             Exec(
                 "INSERT INTO medprep (EventID, MedPrepUserID, MedPrepDate, UpdateBy, UpdateDate, Seq) VALUES (99999, "
                 "0, '2000-01-01', 0, '2000-01-01', 0)");
             Exec(
                 "INSERT INTO livecheck (EventID, LiveCheckUserID, LiveCheckDate, UpdateBy, UpdateDate, Seq) VALUES "
                 "(99998, 0, '2000-01-01', 0, '2000-01-01', 0)");
             return QStringList{"Orphan memprep record: 99999", "Orphan livecheck record: 99998"};
         },
         2, 2},
        {"bunk tickets of a missing bunk and of a missing event",
         [this] {
             const qint64 e = AddActivityEvent(4, season.activityPeriod[0], 2);
             Ticket(RecordCode::BunkTicket, "btkt", "BtktID", "BunkID", e, 9999);
             Ticket(RecordCode::BunkTicket, "btkt", "BtktID", "BunkID", 99999, season.bunk[0]);
             return QStringList{"Invalid Bunk in Event " + Desc(e),
                                "Invalid Event in Bunk " + Events::GetBunkName(season.bunk[0])};
         },
         2, 2},
        {"three tickets of one bunk for one event count in pairs",
         [this] {
             const qint64 e = AddActivityEvent(4, season.activityPeriod[0], 2);
             const qint64 b = season.bunk[0];
             for (int i = 0; i < 3; ++i) Ticket(RecordCode::BunkTicket, "btkt", "BtktID", "BunkID", e, b);
             const QString line = "Duplicate Bunk " + Events::GetBunkName(b) + " in Event " + Desc(e);
             return QStringList{line, line, line};
         },
         3, 3},
        {"staff and camper tickets of missing persons",
         [this] {
             const qint64 e = AddActivityEvent(4, season.activityPeriod[0], 2);
             Ticket(RecordCode::StaffTicket, "stkt", "StktID", "StaffID", e, 99999);
             Ticket(RecordCode::CamperTicket, "ctkt", "CtktID", "CamperStaffID", e, 99999);
             return QStringList{"Invalid Staff in Event: " + Desc(e), "Invalid Camper in Event: " + Desc(e)};
         },
         2, 2},
        {"location of an unknown area; travel rule whose * is no area",
         [this] {
             Exec("UPDATE loc SET AreaID=8888, `Name`='Far Field' WHERE LocID=?", {season.location[0]});
             Travel("Everywhere", "*", QString::number(AnyArea()) + ",*");
             return QStringList{"Inavlid Area ID 8888 in Location Far Field",
                                "Inavlid Area ID(s) in Travel Rule Everywhere"};
         },
         2, 2},
        {"event type set entry of a missing activity-location",
         [this] {
             const qint64 id = Alloc(RecordCode::EventTypeSet);
             Exec("UPDATE etypeset SET ETypeID=?, ActLocID=77777 WHERE ETypeSetID=?", {season.etypeTrip, id});
             return QStringList{"Invalid Activty/Location in Event Type Set " + Events::GetETypeDesc(season.etypeTrip)};
         },
         1, 1},
        // Such events are listed by the activity check too, which in a repair run deletes them first.
        {"dead events; custom events without activity stay",
         [this] {
             QStringList lines;
             for (int i = 0; i < 2; ++i) {
                 const qint64 e = AddActivityEvent(2, season.activityPeriod[0], 3);
                 Exec("UPDATE event SET ActID=0, ActLocID=0 WHERE EventID=?", {e});
                 lines << "Inavlid Activity ID 0 in Event " + Desc(e);
             }
             Exec("UPDATE event SET ActID=0 WHERE EventID=?",
                  {AddActivityEvent(2, season.activityPeriod[0], 3, QStringLiteral("Rest"))});
             return lines << "2 Events with Activity found";
         },
         4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList expected = c.seed();
        expected << Ends(c.errors);
        EXPECT_EQ(J(Findings(false)), J(expected));
        EXPECT_EQ(J(Findings(false)), J(expected)) << "a check changes nothing";
        EXPECT_EQ(Report(true).last().toStdString(),
                  QStringLiteral("Database repair complete, repaired %1 records").arg(c.repaired).toStdString());
        EXPECT_EQ(J(Findings(false)), J(Ends(0)));
    }
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

// A check's lines name their events from one read for all of them: a database with many bad tickets is checked
// with as many statements as one with a single bad ticket.
TEST_F(ValidateTest, ManyFindingsAreDescribedWithoutAReadPerLine) {
    QList<int> statements;
    for (const int events : {1, 12}) {
        SCOPED_TRACE(events);
        QStringList expected;
        for (int i = 0; i < events; ++i) {
            const qint64 e = AddActivityEvent(i % 7, season.activityPeriod[i % 2], i % 4);
            Ticket(RecordCode::BunkTicket, "btkt", "BtktID", "BunkID", e, 9999);
            Ticket(RecordCode::StaffTicket, "stkt", "StktID", "StaffID", e, 99999);
            Ticket(RecordCode::CamperTicket, "ctkt", "CtktID", "CamperStaffID", e, 99999);
            expected << "Invalid Bunk in Event " + Desc(e);
        }
        // The tickets listed by key within each check: the events in the order made.
        const qsizetype bunkLines = expected.size();
        for (qsizetype i = 0; i < bunkLines; ++i)
            expected << QString(expected[i]).replace("Invalid Bunk in Event ", "Invalid Staff in Event: ");
        for (qsizetype i = 0; i < bunkLines; ++i)
            expected << QString(expected[i]).replace("Invalid Bunk in Event ", "Invalid Camper in Event: ");
        expected << Ends(3 * events);
        QStringList found;
        {
            JobRecord::Statements counted;
            found = Findings(false);
            statements << counted.Count();
        }
        EXPECT_EQ(J(found), J(expected));
        Report(true);
        EXPECT_EQ(J(Findings(false)), J(Ends(0)));
    }
    EXPECT_EQ(statements[1], statements[0]);
}

TEST_F(ValidateTest, ActivityEventTakesItsLocationsActivityOrGoes) {
    const qint64 kept = AddActivityEvent(1, season.activityPeriod[0], 0);
    const qint64 gone = AddActivityEvent(1, season.activityPeriod[1], 1);
    Exec("UPDATE event SET ActID=9876 WHERE EventID IN (?, ?)", {kept, gone});
    Exec("UPDATE event SET ActLocID=55555 WHERE EventID=?", {gone});
    const QStringList found = Findings(false);
    EXPECT_EQ(found.size(), 3);
    EXPECT_TRUE(found.contains("Inavlid Activity ID 9876 in Event " + Desc(kept)));
    EXPECT_TRUE(found.contains("Inavlid Activity ID 9876 in Event " + Desc(gone)));
    EXPECT_EQ(found.last(), Ends(2)[0]);
    const qint64 seq = Count("SELECT Seq FROM event WHERE EventID=?", {kept});
    EXPECT_EQ(Report(true).last().toStdString(), "Database repair complete, repaired 2 records");
    EXPECT_EQ(Count("SELECT ActID FROM event WHERE EventID=?", {kept}), season.actLocActivity[0]);
    // A new version: an event editor still holding the event is refused instead of writing the old activity back.
    EXPECT_EQ(Count("SELECT Seq FROM event WHERE EventID=?", {kept}), seq + 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=?", {gone}), 0);
}

// A and B both continue into C: two lines; the repair keeps the link of C's real predecessor.
TEST_F(ValidateTest, DuplicateChainKeepsTheRealPredecessor) {
    // Activity periods 1 and 2 are adjacent (Lunch follows period 0); A and C share location, type and bunk.
    // Trips: the season's own activity events at the same place and time are no candidates.
    const auto trip = [this](qint64 period, int a) {
        return AddEvent(3, period, season.actLoc[a], season.actLocActivity[a], season.etypeTrip, QString());
    };
    const qint64 a = trip(season.activityPeriod[1], 2);
    const qint64 c = trip(season.activityPeriod[2], 2);
    const qint64 b = trip(season.activityPeriod[1], 3);
    for (qint64 e : {a, c}) Ticket(RecordCode::BunkTicket, "btkt", "BtktID", "BunkID", e, season.bunk[1]);
    ASSERT_EQ(Events::EventCanContinue(a, false), c);
    ASSERT_NE(Events::EventCanContinue(b, false), c);
    Chain(a, c);
    Chain(b, c);
    const QStringList found = Findings(false);
    EXPECT_TRUE(found.contains("Multiple events chained to same event: " + Desc(a) + " -->" + Desc(c)));
    EXPECT_TRUE(found.contains("Multiple events chained to same event: " + Desc(b) + " -->" + Desc(c)));
    EXPECT_TRUE(found.contains("Improper Event continuation: " + Desc(b)));
    EXPECT_EQ(found.last(), Ends(3)[0]);
    EXPECT_EQ(Report(true).last().toStdString(), "Database repair complete, repaired 1 records");
    EXPECT_EQ(Count("SELECT ChainEventID FROM event WHERE EventID=?", {a}), c);
    EXPECT_EQ(Count("SELECT ChainEventID FROM event WHERE EventID=?", {b}), 0);
    EXPECT_EQ(J(Findings(false)), J(Ends(0)));
}

// Sessions 1-6 and 10-12: day 8 is outside, days 6, 10 and 12 are not; a bunk without sessions is not checked.
TEST_F(ValidateTest, BunkEventsOutsideSessions) {
    const qint64 bunk = season.bunk[0];
    Exec("DELETE FROM bunksession WHERE BunkID=?", {bunk});
    Exec("DELETE FROM btkt WHERE BunkID=?", {bunk});
    const qint64 lastDay = Data::Days.MaxDay;
    for (const auto& [begin, end] : {std::pair{1, 6}, std::pair{10, 12}}) {
        const qint64 s = Alloc(RecordCode::Session);
        Exec("UPDATE session SET DayBegin=?, DayEnd=? WHERE SessionID=?", {begin, end, s});
        const qint64 bs = Alloc(RecordCode::BunkSession);
        Exec("UPDATE bunksession SET BunkID=?, SessionID=? WHERE BSID=?", {bunk, s, bs});
    }
    Data::Days.MaxDay = 5;  // a stored last day older than the sessions loses no covered day
    QList<qint64> events;
    for (int day : {6, 8, 10, 12}) {
        events << AddActivityEvent(day, season.activityPeriod[0], 2);
        Ticket(RecordCode::BunkTicket, "btkt", "BtktID", "BunkID", events.last(), bunk);
    }
    Data::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, "SELECT `Name`, `Description` FROM bunk WHERE BunkID=?", {bunk}));
    const QString line = "Bunk " + rs.StringValue("Name") + " " + rs.StringValue("Description") +
                         " scheduled outside its sessions: " + Desc(events[1]);
    EXPECT_EQ(J(Findings(false)), J(QStringList({line, Ends(1)[0]})));
    EXPECT_EQ(Report(true).last().toStdString(), "Database repair complete, repaired 1 records");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE BunkID=?", {bunk}), 3);

    Exec("DELETE FROM bunksession WHERE BunkID=?", {bunk});
    EXPECT_EQ(J(Findings(false)), J(Ends(0)));
    Data::Days.MaxDay = lastDay;
}

// A ticket outside its sessions whose removal is refused is not counted as repaired, and the run ends there: no
// later step runs and no end line says the repair is complete.
TEST_F(ValidateTest, ARefusedBunkTicketRemovalEndsTheRunUncounted) {
    const qint64 bunk = season.bunk[0];
    Exec("DELETE FROM bunksession WHERE BunkID=?", {bunk});
    Exec("DELETE FROM btkt WHERE BunkID=?", {bunk});
    const qint64 s = Alloc(RecordCode::Session);
    Exec("UPDATE session SET DayBegin=1, DayEnd=2 WHERE SessionID=?", {s});
    const qint64 bs = Alloc(RecordCode::BunkSession);
    Exec("UPDATE bunksession SET BunkID=?, SessionID=? WHERE BSID=?", {bunk, s, bs});
    QList<qint64> events;
    for (int day : {4, 5}) {
        events << AddActivityEvent(day, season.activityPeriod[0], 2);
        Ticket(RecordCode::BunkTicket, "btkt", "BtktID", "BunkID", events.last(), bunk);
    }
    Exec(QString("CREATE TRIGGER refuse BEFORE DELETE ON btkt FOR EACH ROW IF OLD.EventID = %1 THEN SIGNAL SQLSTATE "
                 "'45000' SET MESSAGE_TEXT = 'refused'; END IF")
             .arg(events[1]));
    // A location of no area: step 19 would list and repair it, were the run to go on.
    const qint64 loc = Count("SELECT MIN(LocID) FROM loc");
    Exec("UPDATE loc SET AreaID=? WHERE LocID=?", {AnyArea() + 1000, loc});
    ui.ExpectBox(1, "Database error refused");
    const QStringList report = Report(true);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE BunkID=?", {bunk}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE BunkID=? AND EventID=?", {bunk, events[1]}), 1);
    EXPECT_TRUE(report.filter("Database repair complete").isEmpty()) << J(report);
    EXPECT_TRUE(report.filter("Inavlid Area ID").isEmpty()) << J(report);
    EXPECT_NE(Count("SELECT AreaID FROM loc WHERE LocID=?", {loc}), AnyArea());
    EXPECT_EQ(sink.statuses.last().toStdString(), "Checking Bunk Events in Sessions");
    Exec("DROP TRIGGER refuse");
}

// The bunk-session step read for all bunks at once prints the lines of bunk by bunk, in their order, and repairs
// the same tickets, in as many statements for many bunks as for one.
TEST_F(ValidateTest, BunkSessionsOfAllBunksReadAsBunkByBunk) {
    // Every bunk in a session of days 1 to 4, bunk 2 in a second one of days 9 and 10, bunk 3 in one that covers no
    // day; their events on days 0 to 12.
    Exec("DELETE FROM bunksession");
    Exec("DELETE FROM btkt");
    const auto session = [&](qint64 bunk, qint64 begin, qint64 end) {
        const qint64 s = Alloc(RecordCode::Session);
        Exec("UPDATE session SET DayBegin=?, DayEnd=? WHERE SessionID=?", {begin, end, s});
        const qint64 bs = Alloc(RecordCode::BunkSession);
        Exec("UPDATE bunksession SET BunkID=?, SessionID=? WHERE BSID=?", {bunk, s, bs});
    };
    for (int b = 0; b < 3; ++b) session(season.bunk[b], 1, 4);
    session(season.bunk[2], 9, 10);
    session(season.bunk[3], 5, 4);
    for (const int day : {10, 12})
        for (const qint64 bunk : season.bunk) {
            const qint64 event = AddActivityEvent(day, season.activityPeriod[day % 2], day % 3);
            Ticket(RecordCode::BunkTicket, "btkt", "BtktID", "BunkID", event, bunk);
        }
    Exec("UPDATE bunk SET DisplayOrder=? WHERE BunkID=?", {99, season.bunk[1]});
    const auto run = [&](bool perBunk, bool repair, int* statements = nullptr) {
        qint64 found = 0;
        const Params p = Make(
            [&](Surface& g, ReportParams&, frmErrors*) {
                const JobRecord::Statements counted;
                found = perBunk ? ValidatePerRecord::BunkSessions(g, repair) : Validate::BunkSessions(g, repair);
                if (statements) *statements = counted.Count();
            },
            {});
        return QString::number(found) + QLatin1Char('\n') + RunText(p);
    };
    const QString perBunk = run(true, false);
    int statements = 0;
    const QString sets = run(false, false, &statements);
    EXPECT_TRUE(perBunk.startsWith("5\n")) << perBunk.toStdString();
    EXPECT_EQ(sets.toStdString(), perBunk.toStdString());
    EXPECT_LE(statements, 3);

    // The repair removes the same tickets, whichever form runs it.
    const QString before = QString::number(Count("SELECT COUNT(*) FROM btkt"));
    Exec("CREATE TABLE btkt_kept AS SELECT * FROM btkt");
    run(true, true);
    const qint64 leftPerBunk = Count("SELECT COUNT(*) FROM btkt");
    Exec("DELETE FROM btkt");
    Exec("INSERT INTO btkt SELECT * FROM btkt_kept");
    EXPECT_EQ(QString::number(Count("SELECT COUNT(*) FROM btkt")), before);
    run(false, true);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt"), leftPerBunk);
    Exec("DROP TABLE btkt_kept");
}

// A failing listing ends the run: no end line, the status stays, the output is still closed.
TEST_F(ValidateTest, FailedListingEndsTheRun) {
    Exec("DROP TABLE livecheck");
    ui.ExpectBox(1, QStringLiteral("Database error"));
    QStringList report = Report(false);
    while (!report.isEmpty() && report.last().isEmpty()) report.removeLast();  // the heading's own line end
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "Checking Event Attendance");
    EXPECT_EQ(sink.statuses.last(), "Checking Event Attendance");
    EXPECT_EQ(sink.values.last(), 57);
    // The fixture's tear-down fails when the output was left open.
}

TEST_F(ValidateTest, RepairNeedsAdminAndUpdateRights) {
    const qint64 group = Alloc(RecordCode::EventGroup);
    for (auto [admin, update] : {std::pair{false, true}, std::pair{true, false}}) {
        Data::Session.PrivAdmin = admin;
        Data::Session.PrivUpdate = update;
        ui.ExpectBox(1, QStringLiteral("Repairing the database needs"));
        EXPECT_FALSE(Report(true).contains("Database repair complete, repaired 1 records"));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM egroup WHERE GroupID=?", {group}), 1);
    }
}

}  // namespace

namespace {

// A location moved to an area by the repair is a new version of it: an editor still holding the old one is refused.
TEST_F(ValidateTest, ALocationMovedToAnAreaGetsANewVersion) {
    Exec("UPDATE loc SET AreaID=8888 WHERE LocID=?", {season.location[0]});
    const qint64 seq = Count("SELECT Seq FROM loc WHERE LocID=?", {season.location[0]});
    Findings(true);
    EXPECT_EQ(Count("SELECT AreaID FROM loc WHERE LocID=?", {season.location[0]}), AnyArea());
    EXPECT_EQ(Count("SELECT Seq FROM loc WHERE LocID=?", {season.location[0]}), seq + 1);
}

TEST_F(ValidateTest, ARepairThatCannotMendAFindingSaysSoAndGoesOn) {
    // A camp without areas: no location can be given one. The skill after them and the travel rule listed with
    // them are mended still.
    Exec("DELETE FROM area");
    Exec("UPDATE loc SET AreaID=0");
    const qint64 skill = Alloc(RecordCode::Skill);
    Exec("UPDATE skill SET ActID=9876, StaffID=? WHERE SkillID=?", {season.counselor[0], skill});
    Travel("Lake", QString::number(season.period[0]), "4444");
    QStringList locations;
    Data::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, QStringLiteral("SELECT `Name` FROM loc ORDER BY `Name`")));
    for (; !rs.AtEnd(); rs.MoveNext())
        locations << "Inavlid Area ID 0 in Location " + rs.StringValue(QStringLiteral("Name"));
    ASSERT_GE(locations.size(), 2);

    const QStringList found = Findings(true);
    QStringList expected{"Inavlid Activity ID 9876 in Skill for " +
                         People::GetPersonName(season.counselor[0], false, false)};
    for (const QString& line : locations) expected << line << "Not repaired: there is no area to move the location to";
    expected << "Inavlid Area ID(s) in Travel Rule Lake"
             << "Database repair complete, repaired 2 records";
    EXPECT_EQ(J(found), J(expected));
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();

    // The locations are still there to be mended once the camp has an area.
    QStringList left = locations;
    left << Ends(locations.size());
    EXPECT_EQ(J(Findings(false)), J(left));
}

}  // namespace
