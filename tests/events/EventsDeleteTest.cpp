/*
 * Checks deleting and hiding an event by the traces they leave: the table rows, the day log's
 * lines and the before images those lines point to. Each test sets up its events by hand, opens
 * the log and only then makes the call, so the lines read back can be compared as a whole. The
 * full deletion goes one step further: Images pairs each line's action with an offset, and Restore
 * replays the image found there to bring the row back. The other tests cover an event without
 * dependents, a deletion refused part-way, id 0 and hiding.
 */
#include "EventsFixture.h"

#include "schema/BackupRestore.h"
#include "support/ScriptedUi.h"

namespace {

class EventsDeleteTest : public EventsTest {
protected:
    // One row per table that refers to an event, each a (table, key column, key) to look for.
    struct Row {
        QString table;
        QString key;
        qint64 id;
    };
    // Table and column names cannot be bound as parameters, so they are joined into the text and
    // only the id is bound. The key picks out one row, so the answer is 1 while it stands and 0
    // once it is gone.
    qint64 Present(const Row& r) { return Count("SELECT COUNT(*) FROM " + r.table + " WHERE " + r.key + "=?", {r.id}); }
    // Before-image offsets and actions of the day log's lines, in order.
    QVector<QPair<QString, qint64>> Images() {
        QFile f(Paths::PreferencesFolder() + "/" + Clock::Now().date().toString("yyyyMMdd") + ".log");
        QVector<QPair<QString, qint64>> out;
        if (!f.open(QIODevice::ReadOnly)) return out;
        for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
            const QStringList fields = line.split('|');
            // The same filter as in LogLines, so both lists keep the same lines and stay equally
            // long. Field 3 holds the action and field 5 the offset into the day's .bij file.
            if (fields.size() < 9 || fields[4] == "10101") continue;
            out << qMakePair(fields[3], fields[5].toLongLong());
        }
        return out;
    }
    // Pass insert as true for a deleted row and false for one that was only updated. A failing
    // ASSERT leaves just this helper: the test is marked failed, but its loop goes on to the next
    // image.
    void Restore(qint64 pos, bool insert) {
        QFile f(Paths::PreferencesFolder() + "/" + Clock::Now().date().toString("yyyyMMdd") + ".bij");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ASSERT_TRUE(f.seek(pos));
        QDataStream in(&f);
        // QDataStream starts out big-endian, so the order has to be set before the first read.
        in.setByteOrder(QDataStream::LittleEndian);
        (void)BackupRestore::RestoreItem(in, 0, insert);
    }
};

TEST_F(EventsDeleteTest, RemovesEveryReferringRowLoggedAndRestorable) {
    ScriptedUi ui;
    const qint64 before = NewEvent(0, season.etypeTrip, 2, P(0));
    const qint64 event = NewEvent(0, season.etypeTrip, 2, P(2));
    const qint64 after = NewEvent(0, season.etypeTrip, 2, P(3));
    // The event sits in the middle of a chain, before -> event -> after, so its deletion has a
    // link to clear in one neighbour and a neighbour to leave alone.
    Chain(before, event);
    Chain(event, after);
    const qint64 camper = season.camper[0];
    // Made ahead of the list because the gowith row stores this id.
    const qint64 request =
        Insert(10039, "request", "RequestID", {"EventID", "CamperStaffID", "Choice"}, {event, camper, 1});
    // These are the rows whose removal is logged and which can be restored. Their order matters:
    // rows[3] is used further down as the bunk ticket.
    const QVector<Row> rows = {
        {"gowith", "GoWithID",
         Insert(10040, "gowith", "GoWithID", {"EventID", "RequestID", "CamperStaffID"}, {event, request, camper})},
        {"request", "RequestID", request},
        {"missingperson", "MPID", Insert(10047, "missingperson", "MPID", {"EventID", "StaffID"}, {event, camper})},
        {"btkt", "BtktID", Btkt(event, season.bunk[0])},
        {"stkt", "StktID", Stkt(event, season.counselor[0], 1)},
        {"ctkt", "CtktID", Ctkt(event, camper)},
        {"signupunit", "SignupUnitID",
         Insert(10054, "signupunit", "SignupUnitID", {"EventID", "UnitID"}, {event, season.unit[0]})},
        {"event", "EventID", event},
    };
    // A ticket of the same camper on the next event; it must survive, which shows that tickets go
    // by event and not by camper.
    const qint64 laterTicket = Ctkt(after, camper);
    // The evq, medprep and livecheck rows go with the event but add no log line, so they stay out
    // of the list above and are not expected back after the restore.
    Exec("INSERT INTO evq (EventID, EvQuality, Info) VALUES (?, 0, '')", {event});
    Exec(
        "INSERT INTO medprep (EventID, MedPrepUserID, MedPrepDate, UpdateBy, UpdateDate, Seq) VALUES (?, 1, "
        "'2025-06-30', 1, '2025-06-30', 0)",
        {event});
    Exec(
        "INSERT INTO livecheck (EventID, LiveCheckUserID, LiveCheckDate, UpdateBy, UpdateDate, Seq) VALUES (?, 1, "
        "'2025-06-30', 1, '2025-06-30', 0)",
        {event});
    Exec(
        "INSERT INTO mealprep (EventID, MealPrepUserID, MealPrepDate, UpdateBy, UpdateDate, Seq) VALUES (?, 1, "
        "'2025-06-30', 1, '2025-06-30', 0)",
        {event});

    OpenLog();
    EXPECT_TRUE(Events::DeleteEvent(event));

    for (const Row& r : rows) EXPECT_EQ(Present(r), 0) << r.table.toStdString();
    for (const char* table : {"evq", "medprep", "livecheck"})
        EXPECT_EQ(Count(QString("SELECT COUNT(*) FROM ") + table + " WHERE EventID=?", {event}), 0) << table;
    // Unlike the three tables before it, mealprep keeps its row when the event goes.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM mealprep WHERE EventID=?", {event}), 1);
    EXPECT_EQ(Events::GetEventNextLink(before), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE CtktID=?", {laterTicket}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=?", {after}), 1);

    // One line per removed row in the order of the steps, the cleared link among them, the event last.
    const QStringList lines = LogLines();
    // Eight listed rows plus the cleared link of the preceding event make nine. It is an ASSERT
    // because the checks below index into the list.
    ASSERT_EQ(lines.size(), 9) << lines.join('\n').toStdString();
    const QStringList codes = {"D 10040", "D 10039", "D 10047", "D 10019", "D 10018",
                               "D 10028", "D 10054", "U 10006", "D 10006"};
    for (int i = 0; i < codes.size(); ++i) EXPECT_TRUE(lines[i].startsWith(codes[i])) << lines[i].toStdString();
    // Two blanks: LogLines puts one after the code, and the logged text itself begins with
    // another.
    EXPECT_TRUE(lines[0].startsWith("D 10040  Deleted GoWith ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("D 10039  Deleted Request for  ")) << lines[1].toStdString();
    EXPECT_EQ(lines[2], "D 10047 Missing Person Record");
    EXPECT_TRUE(lines[7].endsWith("; Event does not continue")) << lines[7].toStdString();
    EXPECT_TRUE(lines[8].startsWith("D 10006 Deleted Event ")) << lines[8].toStdString();

    // Every before image brings its row back under its own key.
    const auto images = Images();
    ASSERT_EQ(images.size(), 9);
    // Eight images are inserted as new rows. The U image belongs to the preceding event, which
    // still exists, so it is restored with insert false and brings the link back.
    for (const auto& [action, pos] : images) Restore(pos, action == "D");
    for (const Row& r : rows) EXPECT_EQ(Present(r), 1) << r.table.toStdString();
    EXPECT_EQ(Events::GetEventNextLink(before), event);
    // Present only looks at the key; this also checks that the restored ticket has its event and
    // bunk again.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE BtktID=? AND EventID=? AND BunkID=?",
                    {rows[3].id, event, season.bunk[0]}),
              1);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(EventsDeleteTest, AnEventWithoutDependentsLogsOnlyItself) {
    ScriptedUi ui;
    const qint64 event = NewEvent(1, season.etypeActivity, 0, P(0));
    OpenLog();
    EXPECT_TRUE(Events::DeleteEvent(event));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=?", {event}), 0);
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("D 10006 Deleted Event ")) << lines[0].toStdString();
}

// A step the server refuses fails the whole deletion: the event and every row of it stay, and no line is written.
TEST_F(EventsDeleteTest, AStepTheServerRefusesLeavesTheEventWhole) {
    // The first two tables are steps without a log line of their own; the last is the final step,
    // refused when the dependents have already been dealt with.
    for (const char* table : {"medprep", "livecheck", "event"}) {
        SCOPED_TRACE(table);
        ScriptedUi ui;
        ui.AnswerAll("", 1);
        const qint64 event = NewEvent(0, season.etypeTrip, 2, P(2));
        const qint64 ticket = Ctkt(event, season.camper[0]);
        Exec(QStringLiteral("INSERT INTO medprep (EventID, MedPrepUserID, MedPrepDate, UpdateBy, UpdateDate, Seq) "
                            "VALUES (?, 1, '2025-06-30', 1, '2025-06-30', 0)"),
             {event});
        Exec(QStringLiteral("INSERT INTO livecheck (EventID, LiveCheckUserID, LiveCheckDate, UpdateBy, UpdateDate, "
                            "Seq) VALUES (?, 1, '2025-06-30', 1, '2025-06-30', 0)"),
             {event});
        // SIGNAL in a BEFORE DELETE trigger makes the server fail that DELETE. The trigger has the
        // same name in each round, so it must be dropped before the next one creates it again.
        Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON %1 FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
                            "MESSAGE_TEXT = 'refused'")
                 .arg(table));
        OpenLog();
        EXPECT_FALSE(Events::DeleteEvent(event));
        Exec("DROP TRIGGER refuse");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=?", {event}), 1);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE CtktID=?", {ticket}), 1);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM medprep WHERE EventID=?", {event}), 1);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM livecheck WHERE EventID=?", {event}), 1);
        EXPECT_TRUE(LogLines().isEmpty()) << LogLines().join('\n').toStdString();
        EXPECT_FALSE(ui.Boxes().isEmpty());
    }
}

// A ChainEventID of 0 marks the end of a chain, as on the event made here. Clearing links to event
// 0 would match such rows, so the call must succeed without logging a change.
TEST_F(EventsDeleteTest, IdZeroTouchesNoChainEnd) {
    ScriptedUi ui;
    const qint64 a = NewEvent(1, season.etypeActivity, 0, P(0));
    OpenLog();
    EXPECT_TRUE(Events::DeleteEvent(0));
    EXPECT_TRUE(LogLines().isEmpty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=?", {a}), 1);
}

TEST_F(EventsDeleteTest, HideWritesOnlyARealChangeAndKeepsTickets) {
    ScriptedUi ui;
    const qint64 event = NewEvent(1, season.etypeActivity, 0, P(0));
    Btkt(event, season.bunk[1]);
    Exec("INSERT INTO evq (EventID, EvQuality, Info) VALUES (?, 0, '')", {event});
    OpenLog();
    // The event is already visible, so this succeeds without a line.
    EXPECT_TRUE(Events::HideEvent(event, false));
    EXPECT_TRUE(LogLines().isEmpty());
    EXPECT_TRUE(Events::HideEvent(event, true));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=? AND HiddenEvent=1", {event}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM evq WHERE EventID=?", {event}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE EventID=?", {event}), 1);
    // Hiding it a second time changes nothing, so the single line counted below comes from the
    // first time.
    EXPECT_TRUE(Events::HideEvent(event, true));
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("U 10006 Updated Event ") && lines[0].endsWith("; Event is Hidden"))
        << lines[0].toStdString();
    EXPECT_TRUE(Events::HideEvent(0, true));  // no such event: nothing
    EXPECT_EQ(LogLines().size(), 1);
}

}  // namespace
