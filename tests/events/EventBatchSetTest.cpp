// The batch events jobs as one step against the same job event by event: the same rows, change lines, images and
// cached qualities, with a number of statements that does not follow the number of events.
#include "EventsFixture.h"

#include "data/Data_Doors.h"
#include "data/Data_Calendar.h"
#include "events/EventBatch.h"
#include "support/JobRecord.h"
#include "support/ScriptedUi.h"

namespace {

using Events::EventBatch::Changes;
using Events::EventBatch::Choice;

class EventBatchSetTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Session.CurUser = season.admin;
        Data::Days.MaxWeek = 3;
    }
    // The events of week 3 at the first activity-locations, each with a cached quality and an old stamp.
    QList<qint64> MakeEvents(int n) {
        QList<qint64> ids;
        for (int i = 0; i < n; ++i) {
            const qint64 id = NewEvent(i % 3, season.etypeActivity, 16 + i / 3, P(i % 2 == 0 ? 0 : 2));
            Exec("UPDATE event SET UpdateBy=0, UpdateDate='2020-01-01 00:00:00', Seq=4 WHERE EventID=?", {id});
            Exec("INSERT INTO evq (EventID, EvQuality) VALUES (?, 0)", {id});
            ids << id;
        }
        return ids;
    }
    static QStringList EventRows(const QList<qint64>& ids) {
        QStringList rows;
        for (qint64 id : ids)
            rows << JobRecord::Rows(
                "SELECT ActLocID, ETypeID, Week, Day, DayOfCamp, PeriodID, HiddenEvent, "
                "SecretSignup, GenderCamper, ChainEventID, UpdateBy, Seq, "
                "(SELECT COUNT(*) FROM evq WHERE evq.EventID=event.EventID) FROM event "
                "WHERE EventID=?",
                {id});
        return rows;
    }
    void Remove(const QList<qint64>& ids) {
        for (qint64 id : ids) {
            Exec("DELETE FROM event WHERE EventID=?", {id});
            Exec("DELETE FROM evq WHERE EventID=?", {id});
        }
    }
};

TEST_F(EventBatchSetTest, ChangeAsOneStepWritesWhatEventByEventWrites) {
    Changes moveAndHide;
    moveAndHide.week = Choice{2, -1, "2"};
    moveAndHide.hidden = Choice{1, 1, "Yes"};
    moveAndHide.gender = Choice{2, 1, "Boys"};
    Changes period;  // no day moved: no day-of-camp lines
    period.period = Choice{3, P(3), "Period 3"};
    const std::pair<const char*, Changes> cases[] = {
        {"week, hidden, gender", moveAndHide}, {"period", period}, {"nothing chosen", Changes{}}};
    OpenLog();
    int mark = 0;
    JobRecord::ChangeLines(mark);
    for (const auto& [name, changes] : cases) {
        SCOPED_TRACE(name);
        const QList<qint64> one = MakeEvents(4);
        for (qint64 id : one) Events::EventBatch::ChangeEvent(id, changes);
        const QStringList oneRows = EventRows(one);
        const QStringList oneLines = JobRecord::ChangeLines(mark);
        EXPECT_GE(oneLines.size(), 4);  // one per event, and one more for a moved day
        Remove(one);

        const QList<qint64> set = MakeEvents(4);
        int statements = 0;
        {
            JobRecord::Statements counted;
            EXPECT_TRUE(Events::EventBatch::ChangeEvents(set, changes));
            statements = counted.Count();
        }
        EXPECT_EQ(EventRows(set), oneRows);
        EXPECT_EQ(JobRecord::ChangeLines(mark), oneLines);
        // The change raises Seq, so an editor holding the event finds it changed.
        for (const QString& row : oneRows) EXPECT_TRUE(row.contains(",5,0")) << row.toStdString();
        Remove(set);

        // Three times the events, the same statements.
        const QList<qint64> more = MakeEvents(12);
        {
            JobRecord::Statements counted;
            EXPECT_TRUE(Events::EventBatch::ChangeEvents(more, changes));
            EXPECT_EQ(counted.Count(), statements);
        }
        JobRecord::ChangeLines(mark);
        Remove(more);
    }
}

TEST_F(EventBatchSetTest, AFailedChangeStoresNoneOfTheStepAndLogsNothing) {
    const QList<qint64> ids = MakeEvents(3);
    Exec(QString("CREATE TRIGGER refuse_one BEFORE UPDATE ON event FOR EACH ROW BEGIN IF OLD.EventID = %1 THEN "
                 "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END")
             .arg(ids[1]));
    OpenLog();
    int mark = 0;
    JobRecord::ChangeLines(mark);
    const QStringList before = EventRows(ids);
    Changes week;
    week.week = Choice{1, -1, "1"};
    ScriptedUi ui;
    ui.ExpectBox(1, "Database error");
    EXPECT_FALSE(Events::EventBatch::ChangeEvents(ids, week));
    EXPECT_EQ(EventRows(ids), before);
    EXPECT_TRUE(JobRecord::ChangeLines(mark).isEmpty());
    Exec("DROP TRIGGER refuse_one");
}

}  // namespace
