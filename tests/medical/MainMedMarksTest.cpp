// Medication and meal preparation marks on a chain A -> B -> C of the small season.
#include "medical/MainMedFixture.h"

#include "events/Events_MedPrep.h"

namespace {

// Links three events into a chain and drives the marking and cancelling calls on it, reading the
// result straight from the two mark tables. A stepping clock gives each row its own date, so
// sorting by date shows the order in which the walk wrote the rows. Tests that expect a refusal
// first plant a mark with a user and date of its own.
class MarksTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
        if (HasFatalFailure()) return;
        a = season.BunkEvent(0, 1, 0);
        b = season.BunkEvent(0, 1, 1);
        c = season.BunkEvent(0, 1, 2);
        // Each event stores the next one, so the chain can be followed forwards from A but has to
        // be searched backwards from C.
        Exec("UPDATE event SET ChainEventID=? WHERE EventID=?", {b, a});
        Exec("UPDATE event SET ChainEventID=? WHERE EventID=?", {c, b});
        // Each reading of the clock a second later, so the order of the rows shows in their dates.
        start = Clock::Now();
        // Drops the milliseconds, 10:15:30.482 becoming 10:15:30, so that a date read back from
        // the database can equal start.
        start.setTime(QTime(start.time().hour(), start.time().minute(), start.time().second()));
        // The first reading gives start itself, the next start plus one second.
        Clock::SetSource([this] { return start.addSecs(ticks++); });
    }
    void TearDown() override {
        // The clock's source refers to this object and must be gone before the object is.
        Clock::SetSource({});
        SeasonTest::TearDown();
    }
    // The marked events in the order they were written.
    QList<qint64> Written(const QString& table, const QString& dateColumn) {
        // Table and column names cannot be bound as parameters, so they are joined into the
        // statement.
        QList<qint64> ids;
        MySQL::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, "SELECT EventID FROM `" + table + "` ORDER BY " + dateColumn));
        for (; !rs.AtEnd(); rs.MoveNext()) ids << rs.IntegerValue("EventID");
        return ids;
    }
    QList<qint64> Meds() { return Written("medprep", "MedPrepDate"); }
    void Premark(const QString& table, qint64 id) {
        const QString user = table == "medprep" ? "MedPrepUserID, MedPrepDate" : "MealPrepUserID, MealPrepDate";
        // User 999 makes the planted row recognisable. Its fixed date has to lie before the
        // clock's, so that it sorts ahead of rows the test writes.
        Exec("INSERT INTO `" + table + "` (EventID, " + user +
                 ", UpdateBy, UpdateDate, Seq) VALUES (?, 999, '2025-06-01 08:00:00', 999, '2025-06-01 08:00:00', 0)",
             {id});
    }

    qint64 a = 0, b = 0, c = 0;
    QDateTime start;
    int ticks = 0;
};

}  // namespace

TEST_F(MarksTest, MarkingWalksTheChainFromTheGivenEventAndCancellingClearsIt) {
    ScriptedUi ui;
    struct Case {
        const char* what;
        qint64 through;
        QList<qint64> order;
    };
    // The given event is marked first, then those after it, then those before it: from B that is
    // B, C, A. Cancelling empties the table again for the next case.
    const Case cases[] = {{"through the middle", b, {b, c, a}}, {"through the first", a, {a, b, c}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_TRUE(Events::MedPrep(k.through));
        EXPECT_EQ(Meds(), k.order);
        EXPECT_TRUE(Events::MedPrepCancel(k.through));
        EXPECT_TRUE(Meds().isEmpty());
    }
    // An event without links: one row, and cancelling removes it.
    const qint64 single = season.BunkEvent(1, 2, 0);
    EXPECT_TRUE(Events::MealPrep(single));
    EXPECT_EQ(Written("mealprep", "MealPrepDate"), QList<qint64>{single});
    EXPECT_TRUE(Events::MealPrepCancel(single));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM mealprep"), 0);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(MarksTest, TheMarkNamesTheUserAndTheMomentWithSeqZero) {
    ScriptedUi ui;
    Data::Session.CurUser = season.admin;
    ASSERT_TRUE(Events::MedPrep(a));
    MySQL::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, "SELECT * FROM medprep WHERE EventID=?", {a}));
    EXPECT_EQ(rs.IntegerValue("MedPrepUserID"), season.admin);
    EXPECT_EQ(rs.IntegerValue("UpdateBy"), season.admin);
    // The mark takes the clock's first reading and the update date its second. Any further reading
    // before or between them would shift these values.
    EXPECT_EQ(rs.DateTimeValue("MedPrepDate"), start);
    EXPECT_EQ(rs.DateTimeValue("UpdateDate"), start.addSecs(1));
    EXPECT_EQ(rs.IntegerValue("Seq"), 0);
}

TEST_F(MarksTest, AMarkAlreadyThereStopsTheWalkWithOneBox) {
    struct Case {
        const char* what;
        qint64 premarked;
        QList<qint64> after;  // every marked event afterwards, in order of their dates
    };
    // In the second case A is written, B is found marked and the walk ends: C stays unmarked, and
    // A's new mark is not taken back.
    const Case cases[] = {
        {"the first event marked: nothing written", a, {a}},
        {"only the second marked: the first written, then the stop", b, {b, a}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Exec("DELETE FROM medprep");
        Premark("medprep", k.premarked);
        ScriptedUi ui;
        ui.ExpectBox(1, "Database error");
        EXPECT_FALSE(Events::MedPrep(a));
        EXPECT_EQ(ui.Boxes().size(), 1);
        EXPECT_EQ(Meds(), k.after);
        // The planted user is still there, so the existing mark was not overwritten.
        EXPECT_EQ(Count("SELECT MedPrepUserID FROM medprep WHERE EventID=?", {k.premarked}), 999);
    }
}

TEST_F(MarksTest, CancellingTouchesOnlyItsOwnKindAndTheEventsNowInTheChain) {
    ScriptedUi ui;
    // Nothing marked: nothing changes and nothing is said.
    EXPECT_TRUE(Events::MedPrepCancel(b));
    EXPECT_TRUE(ui.Boxes().isEmpty());

    ASSERT_TRUE(Events::MedPrep(a));
    ASSERT_TRUE(Events::MealPrep(a));
    // Started from the last event, the cancelling has to reach B and A backwards.
    EXPECT_TRUE(Events::MedPrepCancel(c));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM medprep"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM mealprep"), 3);

    // C leaves the chain: cancelling the chain of A keeps C's meal mark.
    Exec("UPDATE event SET ChainEventID=0 WHERE EventID=?", {b});
    // The chain is now only A and B, although C was part of it when the marks were made.
    EXPECT_TRUE(Events::MealPrepCancel(a));
    EXPECT_EQ(Written("mealprep", "MealPrepDate"), QList<qint64>{c});
    EXPECT_TRUE(ui.Boxes().isEmpty());
}
