// What a single writer answers and tells when what it works on was removed by another user before it got there: a
// ticket already removed, a person or event gone before the qualification question, an event or place gone before
// it is placed. Nothing is stored or logged for it, the answer says so, and the user hears why.
#include "EventsFixture.h"

#include "data/Data_Calendar.h"
#include "events/Events_Meanwhile.h"
#include "events/Events_Sets.h"
#include "platform/MySQL.h"
#include "support/CommitWhenWaited.h"
#include "support/ScriptedUi.h"
#include "util/Util5.h"

#include <functional>
#include <memory>

namespace {

const QString kGone = " has been deleted by another user, so nothing was stored for it.";

class GoneMeanwhile : public EventsTest {
public:
    qint64 BunkTicket(qint64 event) { return Btkt(event, season.bunk[2]); }
    qint64 StaffTicket(qint64 event) { return Stkt(event, season.specialist[0], 1); }
};

// A ticket another user removed already, or removes while this removal waits for the event's lock: no line, False,
// and the box, unless the caller takes the answer itself.
TEST_F(GoneMeanwhile, ARemovedTicketIsNeitherLoggedNorAnsweredAsRemoved) {
    struct Case {
        const char* name;
        const char* table;
        const char* key;
        std::function<qint64(GoneMeanwhile&, qint64 event)> add;
        std::function<bool(qint64 id, bool* gone)> remove;
    };
    const QList<Case> cases = {
        {"bunk", "btkt", "BtktID", [](GoneMeanwhile& t, qint64 e) { return t.BunkTicket(e); },
         [](qint64 id, bool* gone) { return Events::DeleteBunkTicket(id, gone); }},
        {"staff", "stkt", "StktID", [](GoneMeanwhile& t, qint64 e) { return t.StaffTicket(e); },
         [](qint64 id, bool* gone) { return Events::DeleteStaffTicket(id, gone); }},
    };
    for (const Case& c : cases)
        for (const bool meanwhile : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (meanwhile ? ", removed while waiting" : ", removed before"));
            const qint64 event = NewEvent(3, season.etypeActivity, 4, P(2));
            const qint64 ticket = c.add(*this, event);
            OpenLog();
            const QStringList before = LogLines();
            ScriptedUi ui;
            ui.AnswerAll("", 1);
            bool answer = true;
            if (meanwhile) {
                std::unique_ptr<MySQL::Connection> theirs = Other();
                theirs->Run("START TRANSACTION");
                theirs->Run("SELECT EventID FROM event WHERE EventID=? FOR UPDATE", {event});
                theirs->Run(QString("DELETE FROM %1 WHERE %2=?").arg(c.table, c.key), {ticket});
                CommitWhenWaited commit(std::move(theirs), dbName);
                answer = c.remove(ticket, nullptr);
                EXPECT_TRUE(commit.Join());
            } else {
                Exec(QString("DELETE FROM %1 WHERE %2=?").arg(c.table, c.key), {ticket});
                bool gone = false;
                EXPECT_FALSE(c.remove(ticket, &gone));
                EXPECT_TRUE(gone);
                EXPECT_TRUE(ui.Boxes().isEmpty());
                answer = c.remove(ticket, nullptr);
            }
            EXPECT_FALSE(answer);
            EXPECT_EQ(LogLines(), before);
            ASSERT_EQ(ui.Boxes().size(), 1) << ui.Messages().join('\n').toStdString();
            EXPECT_TRUE(ui.Boxes()[0].message.endsWith(kGone)) << ui.Boxes()[0].message.toStdString();
            Log::CloseLog();
        }
}

// A ticket that is there is removed, logged once and answered True.
TEST_F(GoneMeanwhile, ATicketThatIsThereIsRemovedAndLogged) {
    const qint64 event = NewEvent(3, season.etypeActivity, 4, P(2));
    const qint64 ticket = Btkt(event, season.bunk[2]);
    OpenLog();
    ScriptedUi ui;
    bool gone = false;
    EXPECT_TRUE(Events::DeleteBunkTicket(ticket, &gone));
    EXPECT_FALSE(gone);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE BtktID=?", {ticket}), 0);
    const QStringList lines = LogLines().filter("Removed ");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("D 10019 Removed Bunk ")) << lines[0].toStdString();
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

// The qualification question is not asked about a person or an event another user deleted: the user hears that it
// is gone, and nothing is stored.
TEST_F(GoneMeanwhile, NoQualificationQuestionForAGonePersonOrEvent) {
    for (const bool personGone : {true, false}) {
        SCOPED_TRACE(personGone ? "the person" : "the event");
        const qint64 person = personGone ? season.specialist[1] : season.specialist[0];
        const qint64 event = NewEvent(2, season.etypeActivity, 5, P(3));
        if (personGone)
            Exec("DELETE FROM staff WHERE StaffID=?", {person});
        else
            Exec("DELETE FROM event WHERE EventID=?", {event});
        ScriptedUi ui;
        ui.AnswerAll("", 1);
        EXPECT_FALSE(Events::AddStaffTicket(event, person, 1, false, false));
        ASSERT_EQ(ui.Boxes().size(), 1) << ui.Messages().join('\n').toStdString();
        EXPECT_EQ(ui.Boxes()[0].icon, Util5::Icon::Stop);
        EXPECT_EQ(ui.Boxes()[0].message, (personGone ? "The staff member" : "An event") + kGone);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE StaffID=?", {person}), 0);
    }
}

// An event or a place another user deleted after the list it was picked from was shown: nothing is made or moved,
// and the user is told.
TEST_F(GoneMeanwhile, AGoneEventOrPlaceIsToldAndNothingIsMade) {
    struct Case {
        const char* name;
        bool placeGone;
        std::function<bool(qint64 event, qint64 place)> act;
    };
    const QList<Case> cases = {
        {"move to another place", false, [](qint64 e, qint64 place) { return Events::SetEventActLoc(e, place); }},
        {"move to another time", false, [this](qint64 e, qint64) { return Events::SetEventDP(e, 6, P(3)); }},
        {"type", false, [this](qint64 e, qint64) { return Events::SetEventType(e, season.etypeTrip); }},
        {"new event", true, [this](qint64, qint64 place) { return Events::MakeEvent(place, 6, P(3)) != 0; }},
        {"found event", true, [this](qint64, qint64 place) { return Events::FindEvent(place, 6, P(3)) != 0; }},
        {"moved into it", true, [](qint64 e, qint64 place) { return Events::SetEventActLoc(e, place); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 event = NewEvent(1, season.etypeActivity, 5, P(0));
        const qint64 place = Insert(RecordCode::ActivityLocation, "actloc", "ActLocID", {"ActID", "LocID", "Name"},
                                    {season.activity[1], season.location[1], "Far Wall"});
        if (c.placeGone)
            Exec("DELETE FROM actloc WHERE ActLocID=?", {place});
        else
            Exec("DELETE FROM event WHERE EventID=?", {event});
        const qint64 events = Count("SELECT COUNT(*) FROM event");
        ScriptedUi ui;
        ui.AnswerAll("", 1);
        EXPECT_FALSE(c.act(event, place));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM event"), events);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE ActLocID=?", {place}), 0);
        ASSERT_EQ(ui.Boxes().size(), 1) << ui.Messages().join('\n').toStdString();
        EXPECT_EQ(ui.Boxes()[0].message, (c.placeGone ? "The chosen place" : "An event") + kGone);
    }
}

}  // namespace

namespace {

// A camper deleted by another user refuses every event of the group alike: told once, not once per event.
TEST_F(GoneMeanwhile, AGroupAddForACamperDeletedMeanwhileIsToldOnce) {
    Data::Days.DayBegin = 0;
    Data::Days.DayEnd = 6;
    QList<qint64> events;
    for (int day : {1, 2, 3}) events << NewEvent(0, season.etypeActivity, day, P(2));
    Exec("UPDATE event SET GroupID=987654 WHERE EventID IN (?, ?, ?)", {events[0], events[1], events[2]});
    const qint64 camper = season.camper[5];
    Exec("DELETE FROM staff WHERE StaffID=?", {camper});
    ScriptedUi ui;
    ui.AnswerAll("", 1);
    EXPECT_FALSE(Events::AddCamperTicketGroup(events[0], camper, false, 1, Events::TicketOrigin::ScannedBarcode));
    ASSERT_EQ(ui.Boxes().size(), 1) << ui.Messages().join('\n').toStdString();
    EXPECT_TRUE(ui.Boxes()[0].message.endsWith(kGone)) << ui.Boxes()[0].message.toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE CamperStaffID=?", {camper}), 0);
}

}  // namespace
