// The stores behind the event windows, without their windows: what a save writes and logs in each outcome, and
// the cell look-ups on rows that are there, gone or of another kind.
#include "EventsFixture.h"

#include "data/RecordCodes.h"
#include "events/CellEventStore.h"
#include "events/EventGroupStore.h"
#include "events/EventTypeStore.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

using Status = Data::SaveResult::Status;

class EventStoresTest : public EventsTest {};

TEST_F(EventStoresTest, AGroupSaveWritesAndLogsOnlyWhenTheLoadedRowIsStillThere) {
    struct Case {
        const char* name;
        const char* meanwhile;  // what another user did after the load; empty: nothing
        Status status;
        qint64 lockedAfter;  // -1: the row is gone
        int lines;           // day-log lines of the save
    };
    const Case cases[] = {
        {"untouched", "", Status::Saved, 1, 1},
        {"saved by another", "UPDATE egroup SET Seq=Seq+1 WHERE GroupID=?", Status::Changed, 0, 0},
        {"deleted", "DELETE FROM egroup WHERE GroupID=?", Status::Gone, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenLog();
        const qsizetype before = LogLines().filter(" 10026 ").size();
        const qint64 group = Data::AllocItem(RecordCode::EventGroup);
        const std::optional<Events::EventGroupRecord> loaded = Events::EventGroupStore::Load(group);
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(loaded->Found);
        EXPECT_FALSE(loaded->Locked);
        if (*c.meanwhile) Exec(c.meanwhile, {group});

        Events::EventGroupRecord edit = *loaded;
        edit.Locked = true;
        const Data::SaveResult saved = Events::EventGroupStore::Save(edit, *loaded);
        EXPECT_EQ(saved.status, c.status);
        const QStringList locked = Rows("SELECT Locked FROM egroup WHERE GroupID=?", {group});
        EXPECT_EQ(locked.isEmpty() ? -1 : locked.first().toLongLong(), c.lockedAfter);
        const QStringList lines = LogLines().filter(" 10026 ").mid(before);
        ASSERT_EQ(lines.size(), c.lines);
        for (const QString& line : lines)
            EXPECT_TRUE(line.endsWith("Updated Event Group; Locked: Yes")) << line.toStdString();
        if (saved.Saved()) {
            EXPECT_EQ(saved.seq, loaded->Seq + 1);
            // Loaded again, the row reads as saved and with the new version.
            const std::optional<Events::EventGroupRecord> again = Events::EventGroupStore::Load(group);
            ASSERT_TRUE(again);
            EXPECT_TRUE(again->Locked);
            EXPECT_EQ(again->Seq, saved.seq);
        }
    }
    // A group row that never existed loads as an unlocked group nobody changed.
    const std::optional<Events::EventGroupRecord> none = Events::EventGroupStore::Load(987654);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->Found);
    EXPECT_EQ(none->UpdateBy, 0);
}

TEST_F(EventStoresTest, CellTicketLookUpsFindTheRecordsOwnTicketOrNone) {
    const qint64 event = NewEvent(0, season.etypeActivity, 1, P(0));
    const qint64 other = NewEvent(1, season.etypeActivity, 1, P(0));
    const qint64 btkt = Btkt(event, season.bunk[0]);
    const qint64 stkt = Stkt(event, season.specialist[0], 1);
    const qint64 ctkt = Ctkt(event, season.camper[0]);
    struct Case {
        const char* name;
        qint64 itemType;
        qint64 eventID;
        qint64 recordID;
        qint64 ticket;
    };
    const Case cases[] = {
        {"bunk", RecordCode::Bunk, event, season.bunk[0], btkt},
        {"person", RecordCode::Person, event, season.specialist[0], stkt},
        {"camper", RecordCode::Camper, event, season.camper[0], ctkt},
        {"another bunk", RecordCode::Bunk, event, season.bunk[1], 0},
        {"the bunk on another event", RecordCode::Bunk, other, season.bunk[0], 0},
        // The camper's key as a person finds no staff ticket: the kinds keep to their own tables.
        {"camper as a person", RecordCode::Person, event, season.camper[0], 0},
        {"a kind without tickets", RecordCode::ActivityLocationView, event, season.actLoc[0], 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<qint64> ticket = Events::CellEventStore::TicketOf(c.itemType, c.eventID, c.recordID);
        ASSERT_TRUE(ticket);
        EXPECT_EQ(*ticket, c.ticket);
    }

    EXPECT_EQ(Events::CellEventStore::CamperTicketEvent(ctkt), std::optional<qint64>(event));
    EXPECT_TRUE(Events::CellEventStore::CamperTicketExists(ctkt));
    Exec("DELETE FROM ctkt WHERE CtktID=?", {ctkt});
    // Gone is not a failed read: the chooser writes after the one and not after the other.
    EXPECT_EQ(Events::CellEventStore::CamperTicketEvent(ctkt), std::optional<qint64>(0));
    EXPECT_FALSE(Events::CellEventStore::CamperTicketExists(ctkt));

    // The pick: kept while the event stands, cleared once it is gone, and no pick reads nothing.
    struct PickCase {
        const char* name;
        qint64 pick;
        qint64 result;
        bool gone;
    };
    Exec("DELETE FROM event WHERE EventID=?", {other});
    const PickCase picks[] = {{"standing", event, event, false}, {"deleted", other, 0, true}, {"none", 0, 0, false}};
    for (const PickCase& c : picks) {
        SCOPED_TRACE(c.name);
        qint64 pick = c.pick;
        bool gone = !c.gone;
        EXPECT_EQ(Events::CellEventStore::Pick(pick, gone), c.result);
        EXPECT_EQ(pick, c.result);
        EXPECT_EQ(gone, c.gone);
    }
}

TEST_F(EventStoresTest, SetMembersAreMadeMovedAndReadBackUnderTheirType) {
    constexpr auto Stored = Events::EventTypeStore::MemberSave::Stored;
    OpenLog();
    const qint64 type = season.etypeTrip;
    // A new member: made, then written under the type.
    qint64 made = 0;
    ASSERT_EQ(Events::EventTypeStore::SaveSetMember(type, season.actLoc[1], made), Stored);
    ASSERT_NE(made, 0);
    EXPECT_EQ(Rows("SELECT ETypeID, ActLocID FROM etypeset WHERE ETypeSetID=?", {made}),
              QStringList({QString::number(type) + "," + QString::number(season.actLoc[1])}));
    // Moved to another activity-location: the line names the stored one and the new one.
    qint64 moved = made;
    ASSERT_EQ(Events::EventTypeStore::SaveSetMember(type, season.actLoc[0], moved), Stored);
    EXPECT_EQ(moved, made);
    const QStringList lines = LogLines().filter(" 11045 ");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].contains(Events::GetActLocName(season.actLoc[1], true) +
                                  "; Activity: " + Events::GetActLocName(season.actLoc[0], true)))
        << lines[1].toStdString();
    // A new row names neither a type nor a place yet: only the activity-location it gets.
    EXPECT_TRUE(lines[0].endsWith("Updated EType Set : ; Activity: " + Events::GetActLocName(season.actLoc[1], true)))
        << lines[0].toStdString();

    // A second member, read back in name order with the first.
    qint64 second = 0;
    ASSERT_EQ(Events::EventTypeStore::SaveSetMember(type, season.actLoc[2], second), Stored);
    const std::optional<QList<Events::EventTypeSetMember>> set = Events::EventTypeStore::LoadSet(type);
    ASSERT_TRUE(set);
    ASSERT_EQ(set->size(), 2);
    EXPECT_LE(QString::compare(set->at(0).ActLocName, set->at(1).ActLocName, Qt::CaseInsensitive), 0);
    QList<qint64> members{set->at(0).ETypeSetID, set->at(1).ETypeSetID};
    std::sort(members.begin(), members.end());
    EXPECT_EQ(members, QList<qint64>({made, second}));

    // A member another user deleted meanwhile is not written again, nor logged, and the user hears which it was.
    const qsizetype before = LogLines().filter(" 11045 ").size();
    Other()->Run("DELETE FROM etypeset WHERE ETypeSetID=?", {second});
    qint64 gone = second;
    {
        ScriptedUi ui;
        ui.ExpectBox(1, "Event set member " + Events::GetActLocName(season.actLoc[3], true) +
                            " has been deleted by another user, so nothing was stored for it.");
        EXPECT_EQ(Events::EventTypeStore::SaveSetMember(type, season.actLoc[3], gone),
                  Events::EventTypeStore::MemberSave::Gone);
        EXPECT_EQ(ui.Boxes().size(), 1);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM etypeset WHERE ETypeSetID=?", {second}), 0);
    EXPECT_EQ(LogLines().filter(" 11045 ").size(), before);

    // Deleting the type's set takes every member.
    EXPECT_TRUE(Events::EventTypeStore::DeleteSet(type));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM etypeset WHERE ETypeID=?", {type}), 0);
}

}  // namespace
