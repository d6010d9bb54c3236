// Run by hand (--gtest_also_run_disabled_tests): the scored list of a signup event with about 120 requests on the
// big season, grouped as the wizard reads it, beside the same list read one camper at a time.
#include "support/Season.h"

#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "campers/RequestScore.h"
#include "util/Debug.h"
#include "people/People.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

class RequestListTiming : public SeasonTest {};

qint64 CountOf(const QString& sql, const QVariantList& values) {
    Data::RowSet rs;
    return Data::DBSelect(rs, sql, values) && !rs.AtEnd() ? rs.IntegerValue(0) : -1;
}

TEST_F(RequestListTiming, DISABLED_BigSeasonEventWith120Requests) {
    BuildSeason(SeasonSize::Big());
    const qint64 event = season.signupEvent[3];
    // 120 campers ask for it (choices 1 to 3); each also asks for the next signup event of that time.
    for (int i = 0; i < 120; ++i) {
        const qint64 camper = season.camper[i * 8];
        for (int k = 0; k < 2; ++k) {
            const qint64 id = Data::AllocItem(10039);
            Exec("UPDATE request SET EventID=?, CamperStaffID=?, Choice=? WHERE RequestID=?",
                 {season.signupEvent[3 + k], camper, k == 0 ? i % 3 + 1 : 2, id});
        }
    }
    RequestScore::EventInfo info;
    ASSERT_TRUE(RequestScore::ReadEvent(event, info));
    // Nobody is placed at that time yet, so no requester is busy elsewhere.
    Exec(
        "DELETE ctkt FROM ctkt INNER JOIN event ON ctkt.EventID=event.EventID WHERE event.DayOfCamp=? AND "
        "event.PeriodID=?",
        {info.DayOfCamp, info.PeriodID});
    CamperScoreParams::Weights w;
    qint64 cutoff = 0;
    CamperScoreParams::Read(CamperScoreParams::Policy::Wizard, w, cutoff);
    const RequestScore::ListOptions options{.allChoices = true, .cutoffDay = cutoff};

    Data::Session.ShowDebugSQL = true;
    qsizetype mark = Debug::Lines().size();
    QElapsedTimer t;
    t.start();
    QList<RequestScore::Row> rows;
    ASSERT_TRUE(RequestScore::BuildList(info, w, options, rows));
    const qint64 grouped = t.elapsed();
    const qsizetype groupedSql = Debug::Lines().size() - mark;

    // The literal form: every count, name and request text asked per row.
    mark = Debug::Lines().size();
    t.restart();
    for (const RequestScore::Row& r : rows) {
        CountOf(
            "SELECT COUNT(*) FROM ctkt INNER JOIN event ON ctkt.EventID=event.EventID WHERE ctkt.Hidden=0 AND "
            "event.HiddenEvent=0 AND event.DayOfCamp>=? AND event.ActID=? AND ctkt.CamperStaffID=?",
            {cutoff, info.ActID, r.CamperStaffID});
        CountOf("SELECT COUNT(*) FROM ctkt WHERE NoShow<>0 AND CamperStaffID=?", {r.CamperStaffID});
        CountOf("SELECT COUNT(*) FROM ctkt WHERE Choice=1 AND AutoSched>100 AND CamperStaffID=?", {r.CamperStaffID});
        People::CheckPermission(r.CamperStaffID, info.ActID);
        People::GetPersonName(r.CamperStaffID);
        Data::RowSet rs;
        EXPECT_TRUE(
            Data::DBSelect(rs,
                           "SELECT request.Choice, act.Abbrev FROM request INNER JOIN event ON "
                           "request.EventID=event.EventID INNER JOIN act ON event.ActID=act.ActID WHERE "
                           "request.CamperStaffID=? AND request.Choice>0 AND event.HiddenEvent=0 AND event.DayOfCamp=? "
                           "AND event.PeriodID=? ORDER BY request.Choice",
                           {r.CamperStaffID, info.DayOfCamp, info.PeriodID}));
    }
    const qint64 literal = t.elapsed();
    const qsizetype literalSql = Debug::Lines().size() - mark;
    Data::Session.ShowDebugSQL = false;
    std::printf("rows %lld; grouped %lld ms, %lld debug lines; per row %lld ms, %lld debug lines\n",
                qint64(rows.size()), grouped, qint64(groupedSql), literal, qint64(literalSql));
    EXPECT_EQ(rows.size(), 120);
}

}  // namespace
