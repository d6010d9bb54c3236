// The event type editor on the small season: loading a type and its set, the change texts of its save, the set
// edits, Schedule Set and the deletion of a type.
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "schema/BackupRestore.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "events/EventTypeStore.h"
#include "events/Events.h"
#include "eventeditor/frmEType.h"
#include "log/Log.h"
#include "platform/ListBox.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"
#include "support/WindowDriver.h"
#include "util/Debug.h"
#include "util/Util5.h"
#include "util/frmSelect.h"
#include "support/CloseMidRun.h"
#include "support/CommitWhenWaited.h"
#include "support/EndWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QRegularExpression>

#include <cstdio>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

namespace {

class ETypeEditor : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SeasonSize size;
        size.scheduledDays = 2;
        BuildSeason(size);
        Data::Session.CurUser = season.admin;
        Data::Session.PrivUpdate = true;
        Data::Days.DayBegin = 0;
        Data::Days.DayEnd = 1;
        Log::CloseLog();
        for (const char* ext : {".log", ".bij", ".aij"}) QFile::remove(DayFile(ext));
        ASSERT_TRUE(Log::OpenLog());
        swim = AddType("Swim", "Swim");
    }
    void TearDown() override {
        TestSupport::DeleteDroppingEdits(frmEType::Existing());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Data::Session.CurUser = 0;
        Data::Session.PrivUpdate = false;
        Log::CloseLog();
        SeasonTest::TearDown();
    }

    qint64 AddType(const QString& name, const QString& desc) {
        const qint64 id = Data::AllocItem(RecordCode::EventType);
        Exec(
            "UPDATE etype SET Name=?, Description=?, NameOnBunkSched=?, SignupDescription=?, ParentETypeID=ETypeID, "
            "SignupDisplayOrder=5 WHERE ETypeID=?",
            {name, desc, name, desc, id});
        return id;
    }
    qint64 AddMember(qint64 type, qint64 actLoc) {
        const qint64 id = Data::AllocItem(RecordCode::EventTypeSet);
        Exec("UPDATE etypeset SET ETypeID=?, ActLocID=? WHERE ETypeSetID=?", {type, actLoc, id});
        return id;
    }
    qint64 AddEvent(qint64 type, qint64 actLoc, qint64 day, qint64 period, bool hidden = false) {
        const qint64 id = Data::AllocItem(RecordCode::Event);
        Exec("UPDATE event SET ETypeID=?, ActLocID=?, DayOfCamp=?, PeriodID=?, HiddenEvent=? WHERE EventID=?",
             {type, actLoc, day, period, hidden ? 1 : 0, id});
        return id;
    }
    frmEType* Open(qint64 type) {
        frmEType* w = frmEType::ShowWindow();
        for (int row = 0; row < w->lstEType->RowCount(); ++row)
            if (w->lstEType->Cell(row, 0).toLongLong() == type) w->lstEType->SetListIndex(row);
        EXPECT_EQ(w->TestProbe().ETypeID, type);
        return w;
    }
    // Answers the selection dialog with these activity-locations.
    static void Choose(ScriptedUi& ui, QList<qint64> ids) {
        ui.ExpectModal([ids](QDialog& d) {
            static_cast<frmSelect&>(d).TestProbe().SelectedIDs = ids;
            Data::Session.SelectCancelled = false;
            return 1;
        });
    }
    static QStringList Rows(const QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    static QString DayFile(const QString& ext) {
        return Paths::PreferencesFolder() + "/" + Clock::Now().toString("yyyyMMdd") + ext;
    }
    static QStringList Changes() {
        Log::CloseLog();
        QFile f(DayFile(".log"));
        const QByteArray all = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        EXPECT_TRUE(Log::OpenLog());
        QStringList out;
        for (const QString& line : QString::fromUtf8(all).split('\n', Qt::SkipEmptyParts))
            out << line.section('|', 3, 4) + "|" + line.section('|', 8);
        return out;
    }
    QString ActLocName(int i) { return Events::GetActLocName(season.actLoc[i], true); }

    qint64 swim = 0;
};

TEST_F(ETypeEditor, LoadShowsTheTypeAndItsStoredSet) {
    ScriptedUi ui;
    frmEType* w = Open(swim);
    EXPECT_EQ(w->TestProbe().LastSet, -1);
    EXPECT_EQ(w->lstEventSet->count(), 0);
    EXPECT_FALSE(w->IsModified());
    // A member whose activity-location is gone is not loaded.
    const int actWidth = int(Data::FindSchemaColumn(RecordCode::Activity, "Name")->FieldSize);
    const int locWidth = int(Data::FindSchemaColumn(RecordCode::ActivityLocation, "Name")->FieldSize);
    Exec("UPDATE act SET Name=? WHERE ActID=?", {QString(actWidth, 'A'), season.actLocActivity[0]});
    Exec("UPDATE actloc SET Name=? WHERE ActLocID=?", {QString(locWidth, 'L'), season.actLoc[0]});
    AddMember(swim, season.actLoc[0]);
    AddMember(swim, 999999);
    const qint64 other = AddType("Other", "Zother");
    Exec("UPDATE etype SET SignupStyle=9, ParentETypeID=0 WHERE ETypeID=?", {other});
    Exec("UPDATE etype SET SignupStyle=2 WHERE ETypeID=?", {swim});
    TestSupport::DeleteDroppingEdits(frmEType::Existing());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = Open(swim);
    ASSERT_EQ(w->TestProbe().LastSet, 0);
    const QString full = ActLocName(0);
    // The widest name the columns allow (41 characters) stays whole under the load's cut to 54.
    EXPECT_EQ(full.size(), actWidth + 1 + locWidth);
    EXPECT_EQ(Rows(w->lstEventSet), QStringList{full.left(54)});
    EXPECT_EQ(w->cbxSignupStyle->currentData().toLongLong(), 2);
    w = Open(other);
    EXPECT_EQ(w->cbxSignupStyle->currentData().toLongLong(), 2) << "an unknown style keeps the previous row";
    EXPECT_EQ(w->cbxParent->currentData().toLongLong(), other);
    EXPECT_EQ(w->TestProbe().LastSet, -1);
    EXPECT_FALSE(w->IsModified());
}

TEST(ETypeSetRecord, NameKeeps64BytesCutOnACharacter) {
    frmEType::SetRecord r;
    r.SetActLocName("Lake Swim");
    EXPECT_EQ(r.ActLocName(), "Lake Swim");
    r.SetActLocName(QString(63, 'a') + QString::fromUtf8("é"));  // 65 bytes: the two-byte letter goes whole
    EXPECT_EQ(r.ActLocName(), QString(63, 'a'));
    r.SetActLocName(QString(70, 'b'));
    EXPECT_EQ(r.ActLocName(), QString(64, 'b'));
}

// The short names stop at 15 characters, and a key typed past that is answered in words (once per filling), as the
// other length checks answer, rather than swallowed without a sign.
TEST_F(ETypeEditor, TheNameSaysSoWhenItStopsAtItsLength) {
    ScriptedUi ui;
    frmEType* w = Open(swim);
    WindowDriver form(w);
    ui.ExpectBox(Util5::Button::First, "Name is longer than 15 characters");
    form.type("txtName", "Afternoon swimming");
    EXPECT_EQ(w->txtName->text(), "Afternoon swimm");
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].message, "Name is longer than 15 characters");
    // A name that fits is typed without a word.
    form.type("txtName", "Swim");
    EXPECT_EQ(ui.Boxes().size(), 1);
    ui.ExpectBox(Util5::Button::First, "Name on " + Data::Days.BunkWord + " Schedules is longer than 15 characters");
    form.type("txtNameOnBunkSched", "Swimming for all cabins");
    EXPECT_EQ(ui.Boxes().size(), 2);
}

TEST_F(ETypeEditor, SaveLogsTheChangedFieldsAndDropsTheQuality) {
    ScriptedUi ui;
    const qint64 event = AddEvent(swim, season.actLoc[0], 0, season.activityPeriod[0]);
    Exec("INSERT INTO evq SET EventID=?, EvQuality=0", {event});
    frmEType* w = Open(swim);
    struct Case {
        std::function<void()> edit;
        QString text;
    };
    const Case cases[] = {
        {[&] {
             w->txtDesc->setText("Swim lessons");
             w->chOverlay->setChecked(true);
         },
         "Updated Swim; Description: Swim lessons; Overlay: Yes"},
        {[&] { w->txtSignupDisplayOrder->setText("05"); }, "Updated Swim"},
        {[&] { w->txtSignupDisplayOrder->setText("07"); }, "Updated Swim; Signup Display Order: 7"},
        {[&] { w->cbxSignupStyle->setCurrentIndex(3); }, "Updated Swim"},
    };
    for (const Case& c : cases) {
        const qint64 seq = Count("SELECT Seq FROM etype WHERE ETypeID=?", {swim});
        c.edit();
        ASSERT_TRUE(w->SaveRecord());
        EXPECT_EQ(Changes().last(), "U|10007|" + c.text);
        EXPECT_EQ(Count("SELECT Seq FROM etype WHERE ETypeID=?", {swim}), seq + 1) << c.text.toStdString();
        EXPECT_FALSE(w->IsModified());
    }
    EXPECT_EQ(Count("SELECT SignupStyle FROM etype WHERE ETypeID=?", {swim}), 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM evq WHERE EventID=?", {event}), 0);

    // A stored parent of 0 is logged with the name as stored and becomes the type itself.
    Exec("UPDATE etype SET ParentETypeID=0, Seq=Seq+1 WHERE ETypeID=?", {swim});
    TestSupport::DeleteDroppingEdits(frmEType::Existing());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = Open(swim);
    w->txtName->setText("Swim2");
    ASSERT_TRUE(w->SaveRecord());
    EXPECT_EQ(Changes().last(), "U|10007|Updated Swim; Name: Swim2; Sub-type: Swim");
    EXPECT_EQ(Count("SELECT ParentETypeID FROM etype WHERE ETypeID=?", {swim}), swim);
}

// A type added and only named would print "[New]" as its signup description and on bunk schedules: the save
// gives it the name in every text still holding the placeholder, and the form shows what was stored.
TEST_F(ETypeEditor, AddedAndNamedTakesItsNameWhereThePlaceholderStands) {
    ScriptedUi ui;
    frmEType* w = frmEType::ShowWindow();
    w->cmdAdd->click();
    const qint64 added = w->TestProbe().ETypeID;
    ASSERT_NE(added, swim);
    ASSERT_EQ(w->txtSignupDesc->text(), "[New]");
    w->txtName->setText("Canoe");
    w->txtDesc->setText("Canoe trips");
    ASSERT_TRUE(w->SaveRecord());
    Data::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(
        rs, "SELECT Name, NameOnBunkSched, Description, SignupDescription FROM etype WHERE ETypeID=?", {added}));
    EXPECT_EQ(rs.StringValue("NameOnBunkSched"), "Canoe");
    EXPECT_EQ(rs.StringValue("Description"), "Canoe trips");
    EXPECT_EQ(rs.StringValue("SignupDescription"), "Canoe");
    EXPECT_EQ(w->txtSignupDesc->text(), "Canoe");
    EXPECT_EQ(w->txtNameOnBunkSched->text(), "Canoe");
    EXPECT_FALSE(w->IsModified());
}

TEST_F(ETypeEditor, SetEditsAreStoredAtTheSave) {
    ScriptedUi ui;
    frmEType* w = Open(swim);
    Choose(ui, {season.actLoc[1], season.actLoc[0], season.actLoc[1]});
    w->cmdAddToSet->click();
    EXPECT_EQ(w->TestProbe().LastSet, 1);
    EXPECT_TRUE(w->TestProbe().SetListModified);
    ui.ExpectBox(1, "Select an entry in the list");
    w->cmdRemoveFromSet->click();
    // Marked before any save: never stored.
    w->lstEventSet->setCurrentRow(0);
    w->cmdRemoveFromSet->click();
    EXPECT_EQ(Rows(w->lstEventSet).first(), ActLocName(1) + " (Delete)");
    // A duplicate of a marked member adds nothing and leaves the mark, but counts as an edit.
    ASSERT_TRUE(w->SaveRecord());
    w->lstEventSet->setCurrentRow(0);
    Choose(ui, {season.actLoc[0]});
    w->cmdAddToSet->click();
    EXPECT_EQ(w->TestProbe().LastSet, 0);
    EXPECT_TRUE(w->IsModified());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM etypeset WHERE ETypeID=?", {swim}), 1);
    EXPECT_EQ(Count("SELECT ActLocID FROM etypeset WHERE ETypeID=?", {swim}), season.actLoc[0]);
}

// Two users add one place to the type's set at once: the second save waits on the type's row while the first one's
// unit is open, then finds its member and stores none of its own, so Schedule Set makes one event per slot.
TEST_F(ETypeEditor, TwoUsersAddingOnePlaceStoreOneMember) {
    ScriptedUi ui;
    frmEType* w = Open(swim);
    Choose(ui, {season.actLoc[1], season.actLoc[2]});
    w->cmdAddToSet->click();
    std::unique_ptr<MySQL::Connection> other = Other();
    other->Run("START TRANSACTION");
    other->Run("SELECT ETypeID FROM etype WHERE ETypeID=? FOR UPDATE", {swim});
    other->Run("INSERT INTO etypeset (ETypeID, ActLocID, UpdateBy, UpdateDate, Seq) VALUES (?, ?, 1, '2025-07-01', 0)",
               {swim, season.actLoc[1]});
    CommitWhenWaited commit(std::move(other), dbName);
    ASSERT_TRUE(w->SaveRecord());
    EXPECT_TRUE(commit.Join());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM etypeset WHERE ETypeID=? AND ActLocID=?", {swim, season.actLoc[1]}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM etypeset WHERE ETypeID=? AND ActLocID=?", {swim, season.actLoc[2]}), 1);
    EXPECT_EQ(Rows(w->lstEventSet).size(), 2);
}

TEST_F(ETypeEditor, ARefusedSaveKeepsTheEditsAndStoresNoMember) {
    ScriptedUi ui;
    Exec("UPDATE user SET Fullname='Bea Baker' WHERE UserID=?", {season.admin});
    frmEType* w = Open(swim);
    Exec("UPDATE etype SET Seq=Seq+1 WHERE ETypeID=?", {swim});
    w->txtDesc->setText("Mine");
    Choose(ui, {season.actLoc[2]});
    w->cmdAddToSet->click();
    ui.ExpectBox(1, "Cannot save this record because it has been changed by Bea Baker");
    EXPECT_FALSE(w->SaveRecord());
    EXPECT_EQ(w->txtDesc->text(), "Mine");
    EXPECT_TRUE(w->TestProbe().SetListModified);
    EXPECT_EQ(w->TestProbe().LastSet, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM etypeset WHERE ETypeID=?", {swim}), 0);
}

TEST_F(ETypeEditor, ScheduleSetFillsTheSlotsOfTheType) {
    ScriptedUi ui;
    const qint64 p0 = season.activityPeriod[0];
    // An event outside the set marks the slot; a hidden one marks its slot and its activity-location.
    AddEvent(swim, season.actLoc[3], 0, p0);
    AddEvent(swim, season.actLoc[0], 1, p0, true);
    AddMember(swim, season.actLoc[0]);
    AddMember(swim, season.actLoc[1]);
    AddMember(swim, season.actLoc[1]);
    AddMember(swim, 999999);
    frmEType* w = Open(swim);
    ui.ExpectBox(1, "Really schedule events for this set?");
    ui.ExpectBox(1, "Complete, added 5 events.");
    w->cmdScheduleSet->click();
    // Day 0: 0, 1, 1; day 1: 1, 1.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE ETypeID=? AND PeriodID=?", {swim, p0}), 7);
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM event WHERE ETypeID=? AND DayOfCamp=1 AND ActLocID=?", {swim, season.actLoc[1]}),
        2);
    ui.ExpectBox(1, "Really schedule");
    ui.ExpectBox(1, "Complete, added 0 events.");
    w->cmdScheduleSet->click();

    // A set edited and unsaved asks first; only the fields edited asks nothing.
    Exec("DELETE FROM etypeset WHERE ETypeID=?", {swim});
    AddMember(swim, season.actLoc[2]);
    w = Open(swim);
    Choose(ui, {season.actLoc[3]});
    w->cmdAddToSet->click();
    ui.ExpectBox(3, "You must save this record before scheduling.");
    w->cmdScheduleSet->click();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM etypeset WHERE ETypeID=?", {swim}), 1);
    TestSupport::DeleteDroppingEdits(frmEType::Existing());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = Open(swim);
    w->txtDesc->setText("Only a field");
    ui.ExpectBox(3, "Really schedule");
    w->cmdScheduleSet->click();
}

// What one new event of Schedule Set costs, by the statements a run making three events sends beyond one making two
// (after a first run that fills the lookups): nothing. The new events are one INSERT of their final values, whatever
// their number, and each still has the lines of the steps it is made through, with their images.
TEST_F(ETypeEditor, ScheduleSetWritesItsNewEventsInStatementsThatDoNotGrowWithThem) {
    const qint64 p0 = season.activityPeriod[0];
    AddEvent(swim, season.actLoc[3], 0, p0);
    QList<int> sent;
    for (int members : {1, 2, 3}) {
        SCOPED_TRACE(members);
        Exec("DELETE FROM etypeset WHERE ETypeID=?", {swim});
        Exec("DELETE FROM event WHERE ETypeID=? AND ActLocID<>?", {swim, season.actLoc[3]});
        for (int i = 0; i < members; ++i) AddMember(swim, season.actLoc[i]);
        const qsizetype mark = Changes().size();
        QStringList statements;
        const auto previous = Debug::SetLogSink([&statements](const QString& text) {
            if (const qsizetype at = text.indexOf("Sql: "); at >= 0) statements << text.mid(at + 5);
        });
        Data::Session.ShowDebugSQL = true;
        const qint64 made = Events::EventTypeStore::ScheduleSet(swim, 0, 1);
        Data::Session.ShowDebugSQL = false;
        Debug::SetLogSink(previous);
        EXPECT_EQ(made, members);
        sent << int(statements.size());
        const QStringList writes = statements.filter(QRegularExpression("^(INSERT INTO|UPDATE) `?event`? "));
        std::printf("Schedule Set of %d events: %d statements, %d writing event rows\n", members,
                    int(statements.size()), int(writes.size()));
        EXPECT_EQ(writes.size(), 1) << qPrintable(writes.join('\n'));
        // Each new event's lines as the steps it is made through name it, each with its images.
        const QStringList lines = Changes().mid(mark);
        EXPECT_EQ(lines.size(), 3 * members) << qPrintable(lines.join('\n'));
    }
    EXPECT_EQ(sent[2], sent[1]);
}

// Closed while Schedule Set runs (it yields now and then on a run of many events): the close waits until every
// event of the set is made and the count told, and the window closes after it.
TEST_F(ETypeEditor, AClosePutOffWhileScheduleSetRunsRunsOnceEveryEventIsMade) {
    ScriptedUi ui;
    Data::Days.DayEnd = 6;
    for (int day = 0; day <= 6; ++day)
        for (const qint64 period : season.activityPeriod) AddEvent(swim, season.actLoc[0], day, period);
    for (int i = 1; i <= 3; ++i) AddMember(swim, season.actLoc[i]);
    frmEType* w = Open(swim);
    ui.ExpectBox(1, "Really schedule events for this set?");
    ui.ExpectBox(1, "Complete, added 63 events.");
    CloseMidRun close(w);
    w->cmdScheduleSet->click();
    ASSERT_TRUE(close.StillOpen());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE ETypeID=?", {swim}), 84);
    EXPECT_TRUE(close.ClosedAfter());
}

// Another user fills one of the set's slots while the run starts: the slots are read as stored in the run's unit,
// so that slot keeps its one event, and every event the run makes has its place and type.
TEST_F(ETypeEditor, ScheduleSetReadsTheSlotsInItsUnitAndMakesNoSecondEvent) {
    ScriptedUi ui;
    Data::Days.DayEnd = 6;
    for (int day = 0; day <= 6; ++day)
        for (const qint64 period : season.activityPeriod) AddEvent(swim, season.actLoc[0], day, period);
    for (int i = 1; i <= 3; ++i) AddMember(swim, season.actLoc[i]);
    const qint64 lastPeriod = season.activityPeriod.back();
    frmEType* w = Open(swim);
    ui.ExpectBox(1, "Really schedule events for this set?");
    ui.ExpectBox(1, "Complete, added 62 events.");
    bool theirs = false;
    QTimer::singleShot(0, [&] {
        AddEvent(swim, season.actLoc[3], 6, lastPeriod);
        theirs = true;
    });
    w->cmdScheduleSet->click();
    ASSERT_TRUE(theirs);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE ETypeID=? AND ActLocID=? AND DayOfCamp=6 AND PeriodID=?",
                    {swim, season.actLoc[3], lastPeriod}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE ETypeID=?", {swim}), 84);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE ETypeID=? AND ActLocID<>? AND ActID=0", {swim, season.actLoc[0]}),
              1);  // theirs alone
}

// Another user gives an event at a member's place the type, in a slot the set has no event in yet, and has not
// stored it when Schedule Set starts: the run waits for the members' places before it reads the slots, so it finds
// that slot and fills it, and makes no second event where theirs stands.
TEST_F(ETypeEditor, ScheduleSetJudgesTheSlotsAfterAnotherUsersEventAtAMembersPlaceIsStored) {
    ScriptedUi ui;
    const qint64 p0 = season.activityPeriod[0];
    const qint64 last = season.activityPeriod.back();
    AddMember(swim, season.actLoc[0]);
    AddMember(swim, season.actLoc[1]);
    AddEvent(swim, season.actLoc[0], 0, p0);
    const qint64 their = AddEvent(season.etypeActivity, season.actLoc[1], 1, last);
    std::unique_ptr<MySQL::Connection> theirs = Other();
    theirs->Run("START TRANSACTION");
    theirs->Run("SELECT ActLocID FROM actloc WHERE ActLocID=? FOR UPDATE", {season.actLoc[1]});
    theirs->Run("UPDATE event SET ETypeID=?, Seq=Seq+1 WHERE EventID=?", {swim, their});
    CommitWhenWaited other(std::move(theirs), dbName);
    EXPECT_EQ(Events::EventTypeStore::ScheduleSet(swim, 0, 1), 2);
    EXPECT_TRUE(other.Join());
    for (const auto& [day, period] : {std::pair{qint64(0), p0}, std::pair{qint64(1), last}})
        for (int member = 0; member < 2; ++member)
            EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE ETypeID=? AND ActLocID=? AND DayOfCamp=? AND PeriodID=?",
                            {swim, season.actLoc[member], day, period}),
                      1)
                << "day " << day << ", member " << member;
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

TEST_F(ETypeEditor, CaptionFollowsTheDayRange) {
    ScriptedUi ui;
    frmEType* w = Open(swim);
    Data::Days.DayBegin = 0;
    Data::Days.DayEnd = 0;
    w->Event_Activate();
    EXPECT_EQ(w->cmdScheduleSet->text(), "Schedule Set 6/28/2025");
    Data::Days.DayEnd = 6;
    w->Event_Activate();
    EXPECT_EQ(w->cmdScheduleSet->text(), "Schedule Set 6/28 - 7/4");
}

TEST_F(ETypeEditor, DeleteRefusesUsedTypesAndTakesTheSetAlong) {
    ScriptedUi ui;
    const qint64 hidden = AddEvent(swim, season.actLoc[0], 0, season.activityPeriod[0], true);
    frmEType* w = Open(swim);
    ui.ExpectBox(1, "This Event Type cannot be deleted because there are events in it.");
    w->cmdDelete->click();
    Exec("DELETE FROM event WHERE EventID=?", {hidden});
    AddMember(swim, season.actLoc[0]);
    AddMember(swim, season.actLoc[1]);
    ui.ExpectBox(1, "Really delete Event Type Swim?");
    w->cmdDelete->click();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM etype WHERE ETypeID=?", {swim}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM etypeset WHERE ETypeID=?", {swim}), 0);
    const QStringList changes = Changes();
    EXPECT_EQ(changes.filter("D|11045|Swim Deleted ").size(), 2);
    EXPECT_EQ(changes.last(), "D|10007|Swim Deleted");
}

}  // namespace
