// The names the lookups keep in memory follow every change of the rows they were read from, whoever writes them:
// the doors drop them when the change's unit has ended, stored or rolled back.
#include "events/EventsFixture.h"

#include "data/Data_Change.h"
#include "data/Data_Transaction.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

class NameCaches : public EventsTest {
protected:
    static bool Rename(const QString& table, const QString& key, qint64 id, const QString& name) {
        return Data::RunUnit(QStringLiteral("The rename"), [&] {
            return Data::DBChange(Data::Update(table).Set(QStringLiteral("`Name`"), name).Key(key, id));
        });
    }
};

TEST_F(NameCaches, ANameAskedForAgainIsTheStoredOne) {
    ScriptedUi ui;
    const qint64 actLoc = season.actLoc[0];
    const QString place = Events::GetActLocName(actLoc, false);
    ASSERT_FALSE(place.isEmpty());
    Events::GetActLocName(actLoc, true);
    // The activity's name is part of the remembered answer.
    ASSERT_TRUE(Rename("act", "ActID", season.actLocActivity[0], "Pool"));
    EXPECT_EQ(Events::GetActLocName(actLoc, true).toStdString(), ("Pool " + place).toStdString());
    ASSERT_TRUE(Rename("actloc", "ActLocID", actLoc, "Deep End"));
    EXPECT_EQ(Events::GetActLocName(actLoc, true).toStdString(), "Pool Deep End");

    const qint64 period = season.period[0];
    Events::GetPeriodName(period);
    ASSERT_TRUE(Rename("period", "PeriodID", period, "Dawn"));
    EXPECT_EQ(Events::GetPeriodName(period).toStdString(), "Dawn");
    // A name read inside a unit that rolls back was never stored: it is not the one remembered afterwards.
    {
        Data::Transaction unit;
        ASSERT_TRUE(Data::DBChange(Data::Update("period").Set("`Name`", "Dusk").Key("PeriodID", period)));
        EXPECT_EQ(Events::GetPeriodName(period).toStdString(), "Dawn");
        Events::UpdatePeriodNameCache();
        EXPECT_EQ(Events::GetPeriodName(period).toStdString(), "Dusk");
        unit.Fail();
    }
    EXPECT_EQ(Events::GetPeriodName(period).toStdString(), "Dawn");
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

}  // namespace
