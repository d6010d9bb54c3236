// The event's changed camper rows saved as one step, against the same save written row by row through the single
// forms: the same tickets, cache drops, change-log lines and record images, and the same window copies afterwards.
#include "EventEditorFixture.h"

#include "data/Data_Doors.h"
#include "support/EndWindows.h"
#include "support/EventSavePerRecord.h"

#include <QFile>
#include <QRegularExpression>

namespace {

class EventSaveSet : public EventEditorTest {
protected:
    static QString DayLog(const char* suffix) {
        return Paths::PreferencesFolder() + "/" + Clock::Now().date().toString("yyyyMMdd") + suffix;
    }
    static QByteArray Bytes(const char* suffix) {
        QFile f(DayLog(suffix));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // What a save leaves: the rows, the log's lines with their image positions counted from where the save began,
    // the journals' bytes the save appended, and the window's copies.
    struct Outcome {
        bool saved = false;
        QStringList tickets, cache, lines, copies;
        QByteArray before, after;
        int statements = 0;
    };
    Outcome Save(qint64 eventID, bool oneByOne, const std::function<void(frmEvent&)>& edit,
                 const std::function<void()>& meanwhile) {
        Outcome o;
        ScriptedUi ui;
        frmEvent* w = Edit(eventID);
        EXPECT_TRUE(w);
        if (!w) return o;
        edit(*w);
        w->findChild<QCheckBox*>("chModCampers")->setChecked(true);
        meanwhile();
        // Lines before the save's first image point at the last one taken: the same place in both runs.
        Log::journals.BIPos = 0;
        const QByteArray log = Bytes(".log");
        const qint64 bi = Bytes(".bij").size();
        const qint64 ai = Bytes(".aij").size();
        WatchSql();
        o.saved = oneByOne ? EventSavePerRecord::SaveEvent(*w) : w->SaveEvent();
        o.statements = SqlSince();
        Data::Session.ShowDebugSQL = false;
        for (const QString& line : QString::fromUtf8(Bytes(".log").mid(log.size())).split('\n', Qt::SkipEmptyParts)) {
            QStringList f = line.split('|');
            if (f.size() < 9) continue;
            f[1].clear();  // the time
            for (int i : {5, 6})
                if (f[i].toLongLong() > 0) f[i] = QString::number(f[i].toLongLong() - (i == 5 ? bi : ai));
            o.lines << f.join('|');
        }
        o.before = Bytes(".bij").mid(bi);
        o.after = Bytes(".aij").mid(ai);
        for (qint64 i = 0; i <= w->TestProbe().LastCtkt; ++i) {
            const Events::CtktRecord& c = w->TestProbe().Ctkt[i];
            o.copies << QString("%1 %2 %3").arg(c.CamperStaffID).arg(c.CtktID).arg(c.Changed);
        }
        o.tickets = Rows("SELECT * FROM ctkt ORDER BY CtktID");
        o.cache = Rows("SELECT EventID FROM evq ORDER BY EventID");
        EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
        TestSupport::DeleteDroppingEdits(w);
        return o;
    }
    // Both forms from the same stored rows, numbering new tickets from the same key.
    std::pair<Outcome, Outcome> Both(
        qint64 eventID, const std::function<void(frmEvent&)>& edit, const std::function<void()>& meanwhile = [] {}) {
        for (const char* table : {"ctkt", "evq", "event"})
            Exec(QString("CREATE TABLE keep_%1 AS SELECT * FROM %1").arg(table));
        Exec("ALTER TABLE ctkt AUTO_INCREMENT=1");
        const Outcome one = Save(eventID, true, edit, meanwhile);
        for (const char* table : {"ctkt", "evq", "event"}) {
            Exec(QString("DELETE FROM %1").arg(table));
            Exec(QString("INSERT INTO %1 SELECT * FROM keep_%1").arg(table));
            Exec(QString("DROP TABLE keep_%1").arg(table));
        }
        Exec("ALTER TABLE ctkt AUTO_INCREMENT=1");
        const Outcome set = Save(eventID, false, edit, meanwhile);
        return {one, set};
    }
    static void ExpectSame(const Outcome& one, const Outcome& set) {
        EXPECT_TRUE(one.saved);
        EXPECT_TRUE(set.saved);
        EXPECT_EQ(set.tickets, one.tickets);
        EXPECT_EQ(set.cache, one.cache);
        EXPECT_EQ(set.lines, one.lines);
        EXPECT_EQ(set.before.toHex(), one.before.toHex());
        EXPECT_EQ(set.after.toHex(), one.after.toHex());
        EXPECT_EQ(set.copies, one.copies);
    }
    static Events::CtktRecord* Row(frmEvent& w, qint64 camperID) {
        for (qint64 i = 0; i <= w.TestProbe().LastCtkt; ++i)
            if (w.TestProbe().Ctkt[i].CamperStaffID == camperID) return &w.TestProbe().Ctkt[i];
        ADD_FAILURE() << "no row for camper " << camperID;
        static Events::CtktRecord none;
        return &none;
    }
    // As the camper page leaves a row the user changed.
    static void Touch(frmEvent& w, Events::CtktRecord* c) {
        c->Changed = true;
        c->UpdateBy = Data::Session.CurUser;
        w.TestProbe().CtktUpdated[c - w.TestProbe().Ctkt.data()] = Clock::Now().addSecs(60);
    }
};

TEST_F(EventSaveSet, UpdatesRemovalsAndAdditionsWriteWhatTheSingleFormsWrite) {
    const QVector<qint64>& c = season.camper;
    // A trip that continues into the next period: a camper added goes on both, and leaves what else he had then.
    const qint64 trip = NewEvent(1, season.etypeTrip, 1, P(0));
    const qint64 next = NewEvent(1, season.etypeTrip, 1, P(2));
    Chain(trip, next);
    qint64 goneMeanwhile = 0;
    for (int i : {0, 1, 2, 3, 4, 5}) {
        const qint64 id = Ctkt(trip, c[i]);
        if (i == 5) goneMeanwhile = id;
    }
    const qint64 swimThen = NewEvent(0, season.etypeActivity, 1, P(0));
    Ctkt(swimThen, c[6]);
    Exec("INSERT INTO evq (EventID, EvQuality) SELECT EventID, 1 FROM event");
    Exec("UPDATE ctkt SET NoShow=1 WHERE CamperStaffID=?", {c[3]});

    const auto edit = [&](frmEvent& w) {
        Row(w, c[0])->Choice = 2;
        Touch(w, Row(w, c[0]));
        Row(w, c[1])->Hidden = true;
        Row(w, c[1])->NoShow = true;
        Touch(w, Row(w, c[1]));
        Touch(w, Row(w, c[3]));  // changed, then set back: written with an empty change text
        for (int i : {2, 4}) {
            Row(w, c[i])->Deleted = true;
            Touch(w, Row(w, c[i]));
        }
        Row(w, c[5])->Choice = 3;
        Touch(w, Row(w, c[5]));
        for (int i : {6, 7, 8, 9}) w.AddCamper(c[i]);
        Row(w, c[7])->Deleted = true;  // added and removed again here
        Row(w, c[9])->Hidden = true;
        Row(w, c[9])->Choice = 3;
    };
    // Another user removes two of the rows and places one of the campers the window adds (with the same key in
    // both runs).
    qint64 placedMeanwhile = 0;
    const auto meanwhile = [&] {
        Exec("DELETE FROM ctkt WHERE EventID=? AND CamperStaffID IN (?,?)", {trip, c[4], c[5]});
        placedMeanwhile = Ctkt(trip, c[8]);
    };
    OpenLog();
    const auto [one, set] = Both(trip, edit, meanwhile);
    ExpectSame(one, set);

    // The save did update, remove, place along the continuation, take the trip's precedence and pass over rows gone.
    const QStringList& lines = one.lines;
    EXPECT_EQ(lines.filter(QRegularExpression("\\|U\\|10028\\|.*Updated Camper in Event")).size(), 3)
        << qPrintable(lines.join('\n'));
    EXPECT_EQ(lines.filter(QRegularExpression("\\|D\\|10028\\|.*Removed Camper")).size(), 2)
        << qPrintable(lines.join('\n'));
    EXPECT_EQ(lines.filter(QRegularExpression("\\|I\\|10028\\|.*Add Camper")).size(), 4)
        << qPrintable(lines.join('\n'));
    EXPECT_TRUE(lines.filter("; Hidden: Yes; No-Show: Yes; ").size() == 1) << qPrintable(lines.join('\n'));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE EventID=? AND CamperStaffID=?", {swimThen, c[6]}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE EventID=? AND CamperStaffID IN (?,?)", {next, c[6], c[9]}), 2);
    // Only the row gone meanwhile is still to be written; the camper placed meanwhile takes that ticket's key.
    EXPECT_EQ(one.copies.filter(QRegularExpression(" 1$")),
              QStringList{QString("%1 %2 1").arg(c[5]).arg(goneMeanwhile)})
        << qPrintable(one.copies.join('\n'));
    EXPECT_TRUE(one.copies.contains(QString("%1 %2 0").arg(c[8]).arg(placedMeanwhile)))
        << qPrintable(one.copies.join('\n'));
}

// The set form's statements do not grow with the rows: the same kind of save over 3 and over 9 rows.
TEST_F(EventSaveSet, TheStepsStatementsDoNotGrowWithTheRows) {
    const qint64 event = NewEvent(2, season.etypeActivity, 2, P(0));
    const QVector<qint64>& c = season.camper;
    OpenLog();
    QList<int> counts;
    for (int rows : {3, 9}) {
        SCOPED_TRACE(rows);
        Exec("DELETE FROM ctkt WHERE EventID=?", {event});
        for (int i = 0; i < rows; ++i) Ctkt(event, c[i]);
        // A third of the rows updated, a third removed, and two campers added.
        const Outcome o = Save(
            event, false,
            [&](frmEvent& w) {
                for (int i = 0; i < rows; ++i) {
                    Events::CtktRecord* r = Row(w, c[i]);
                    if (i % 3 == 0) r->NoShow = true;
                    if (i % 3 == 1) r->Deleted = true;
                    if (i % 3 != 2) Touch(w, r);
                }
                w.AddCamper(c[10]);
                w.AddCamper(c[11]);
            },
            [] {});
        EXPECT_TRUE(o.saved);
        EXPECT_EQ(o.lines.size(), 1 + rows / 3 * 2 + 2) << qPrintable(o.lines.join('\n'));
        counts << o.statements;
    }
    EXPECT_EQ(counts[0], counts[1]);
}

// The server refusing the step's update: nothing of the save is stored, no change line is written for what was not
// stored (row by row, the removal before it was logged), and the window keeps every change for the next OK.
TEST_F(EventSaveSet, AStepTheServerRefusesStoresNothingAndLogsNothing) {
    const QVector<qint64>& c = season.camper;
    const qint64 event = NewEvent(2, season.etypeActivity, 2, P(0));
    for (int i : {0, 1}) Ctkt(event, c[i]);
    const QStringList stored = Rows("SELECT * FROM ctkt ORDER BY CtktID");
    Exec(
        "CREATE TRIGGER refuse BEFORE UPDATE ON ctkt FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
        "'refused'");
    OpenLog();
    ScriptedUi ui;
    frmEvent* w = Edit(event);
    ASSERT_TRUE(w);
    // The removal comes first: row by row, its line was written before the update failed.
    Row(*w, c[0])->Deleted = true;
    Touch(*w, Row(*w, c[0]));
    Row(*w, c[1])->NoShow = true;
    Touch(*w, Row(*w, c[1]));
    w->AddCamper(c[2]);
    w->findChild<QCheckBox*>("chModCampers")->setChecked(true);
    const qsizetype lines = LogLines().size();
    ui.ExpectBox(1, "Database error ");
    EXPECT_FALSE(w->SaveEvent());
    EXPECT_EQ(Rows("SELECT * FROM ctkt ORDER BY CtktID"), stored);
    EXPECT_EQ(LogLines().size(), lines) << qPrintable(LogLines().join('\n'));
    for (qint64 i = 0; i <= w->TestProbe().LastCtkt; ++i) EXPECT_TRUE(w->TestProbe().Ctkt[i].Changed) << i;
    EXPECT_EQ(w->TestProbe().Ctkt[w->TestProbe().LastCtkt].CtktID, 0);

    Exec("DROP TRIGGER refuse");
    EXPECT_TRUE(w->SaveEvent());
    EXPECT_EQ(Rows("SELECT CamperStaffID, NoShow FROM ctkt WHERE EventID=? ORDER BY CtktID", {event}),
              QStringList({QString("%1,1").arg(c[1]), QString("%1,0").arg(c[2])}));
}

}  // namespace
