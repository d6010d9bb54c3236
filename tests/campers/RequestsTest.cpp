// Request entry on a small season: the event and camper choices, saving a request with its go-with friends by
// scanning and by choosing, the refusal of a camper who does not qualify, the request list and removing a
// request, against a real server.
#include "events/EventsFixture.h"
#include "events/Events.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "campers/RequestLists.h"
#include "campers/frmRequests.h"
#include "data/Data_Display.h"
#include "options/Globals_Login.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "people/People.h"
#include "platform/ListBox.h"
#include "support/ScriptedUi.h"
#include "support/WindowDriver.h"
#include "util/Util5.h"

#include <QApplication>
#include <QFileInfo>
#include <QSet>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class RequestsTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Days.DayBegin = 0;
        Data::Days.DayEnd = 5;
        Data::Session.CurUser = season.admin;
        Data::Session.PrivUpdate = true;
        p0 = season.activityPeriod[0];
        c = season.camper;
        // Only the campers named here carry these numbers.
        Exec("UPDATE staff SET Barcode=StaffID+500000");
        for (int i = 0; i < 3; ++i) Exec("UPDATE staff SET Barcode=? WHERE StaffID=?", {1042 + i, c[i]});
        // Each test reads its own day log from the start.
        Log::CloseLog();
        for (const char* ext : {".log", ".bij", ".aij"})
            QFile::remove(Paths::PreferencesFolder() + "/" + Clock::Now().date().toString("yyyyMMdd") + ext);
        OpenLog();
    }
    void TearDown() override {
        for (QWidget* top : QApplication::topLevelWidgets()) top->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Data::Session.PrivUpdate = false;
        Data::Session.CurUser = 0;
        EventsTest::TearDown();
    }
    // A signup event the season's first campers may ask for: their bunks hold a ticket of it.
    qint64 Signup(int actLoc, int day, qint64 etype = 0) {
        const qint64 e = NewEvent(actLoc, etype ? etype : season.etypeSignup, day, p0);
        for (qint64 bunk : {season.camperBunk[0], season.camperBunk[3]}) Btkt(e, bunk);
        return e;
    }
    qint64 Request(qint64 event, qint64 camper, int choice) {
        return Insert(10039, "request", "RequestID", {"EventID", "CamperStaffID", "Choice"}, {event, camper, choice});
    }
    frmRequests* Open() {
        w = frmRequests::ShowWindow();
        driver = std::make_unique<WindowDriver>(w);
        return w;
    }
    // Chooses the event type by typing its name in another case, as a user may.
    void ChooseType(const QString& typed = "signup") {
        w->cbxEType->setFocus();
        w->cbxEType->setEditText(typed);
    }
    void Scan(const QString& code, Qt::Key key = Qt::Key_Return) {
        QTest::keyClicks(w->txtBarcode, code);
        QTest::keyClick(w->txtBarcode, key);
    }
    static QList<qint64> Tags(const QComboBox* box) {
        QList<qint64> ids;
        for (int i = 0; i < box->count(); ++i) ids << box->itemData(i).toLongLong();
        return ids;
    }
    QString CamperText(int i) const {
        for (int r = 0; r < w->cbxCamper->count(); ++r)
            if (w->cbxCamper->itemData(r).toLongLong() == c[i]) return w->cbxCamper->itemText(r);
        return {};
    }
    QString EventText(qint64 e) const {
        for (int r = 0; r < w->cbxEvents->count(); ++r)
            if (w->cbxEvents->itemData(r).toLongLong() == e) return w->cbxEvents->itemText(r);
        return {};
    }
    // "EventID CamperStaffID Choice Seq UpdateBy" of every request, oldest first.
    QStringList Requests() {
        QStringList rows;
        auto rs = Other()->Run("SELECT EventID, CamperStaffID, Choice, Seq, UpdateBy FROM request ORDER BY RequestID");
        for (; rs && !rs->AtEnd(); rs->MoveNext())
            rows << QString("%1 %2 %3 %4 %5")
                        .arg(rs->IntegerValue(0))
                        .arg(rs->IntegerValue(1))
                        .arg(rs->IntegerValue(2))
                        .arg(rs->IntegerValue(3))
                        .arg(rs->IntegerValue(4));
        return rows;
    }
    QList<qint64> GoWith(qint64 requestID) {
        QList<qint64> ids;
        auto rs = Other()->Run("SELECT CamperStaffID FROM gowith WHERE RequestID=? ORDER BY GoWithID", {requestID});
        for (; rs && !rs->AtEnd(); rs->MoveNext()) ids << rs->IntegerValue(0);
        return ids;
    }
    qint64 LastRequest() { return Count("SELECT COALESCE(MAX(RequestID),0) FROM request"); }
    QStringList ListedIDs() const {
        QStringList ids;
        for (int r = 0; r < w->lstRequests->RowCount(); ++r) ids << w->lstRequests->Cell(r, 0);
        return ids;
    }

    qint64 p0 = 0;
    QVector<qint64> c;
    ScriptedUi ui;
    frmRequests* w = nullptr;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(RequestsTest, OpensEmptyWithTypesAndCampersAndTheGoWithGroupOutOfSight) {
    Open();
    EXPECT_EQ(w->windowTitle(), "Enter Camper Requests");
    EXPECT_EQ(driver->text("lblWeeks"), Data::DaysInfo(0, 0));
    EXPECT_EQ(w->cbxEType->currentIndex(), -1);
    EXPECT_EQ(w->cbxEType->count(), Count("SELECT COUNT(*) FROM etype"));
    EXPECT_EQ(w->cbxCamper->currentIndex(), -1);
    // Campers and CITs: the camper side of the person kinds.
    const qint64 campers = Count("SELECT COUNT(*) FROM staff WHERE StaffType>=10 AND Active<>0");
    EXPECT_EQ(w->cbxCamper->count(), campers);
    EXPECT_EQ(w->cbxGoWith1->count(), campers);
    EXPECT_EQ(w->cbxGoWith2->count(), campers);
    EXPECT_EQ(w->cbxEvents->count(), 0);
    EXPECT_EQ(w->lstRequests->RowCount(), 0);
    EXPECT_EQ(driver->text("txtChoice"), "1");
    EXPECT_TRUE(w->chShortList->isChecked());
    EXPECT_EQ(w->EventID(), 0);
    EXPECT_EQ(w->Choice(), 1);
    for (const char* name : {"StaticText4", "cbxGoWith1", "cbxGoWith2", "lstGoWith", "cmdRemoveGoWith"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(driver->isVisible(name));
    }
}

TEST_F(RequestsTest, CamperChoicesHoldActiveCampersInCampForTheWholeRange) {
    const qint64 late = c[4];
    const qint64 inactive = c[5];
    const qint64 bunkless = c[6];
    Exec("UPDATE staff SET StartDate=? WHERE StaffID=?", {Data::CampDate(0, 1).date(), late});
    Exec("UPDATE staff SET Active=0 WHERE StaffID=?", {inactive});
    Exec("UPDATE staff SET BunkID=0, Nickname='Bee' WHERE StaffID=?", {bunkless});
    Open();
    const QList<qint64> listed = Tags(w->cbxCamper);
    EXPECT_FALSE(listed.contains(late));
    EXPECT_FALSE(listed.contains(inactive));
    ASSERT_TRUE(listed.contains(bunkless));
    const int row = int(listed.indexOf(bunkless));
    EXPECT_TRUE(w->cbxCamper->itemText(row).endsWith(" (Bee) ()")) << w->cbxCamper->itemText(row).toStdString();
    auto bunk = Other()->Run("SELECT Name FROM bunk WHERE BunkID=?", {season.camperBunk[0]});
    ASSERT_TRUE(bunk && !bunk->AtEnd());
    EXPECT_EQ(CamperText(0), "Bunk1, Camper1 (" + bunk->StringValue(0) + ")");
    // The same persons for the second go-with box, in first-name order with the first name first.
    QList<qint64> byFirst = Tags(w->cbxGoWith2);
    EXPECT_EQ(QSet<qint64>(byFirst.begin(), byFirst.end()), QSet<qint64>(listed.begin(), listed.end()));
    EXPECT_TRUE(w->cbxGoWith2->itemText(0).startsWith("Camper1 Bunk")) << w->cbxGoWith2->itemText(0).toStdString();
}

TEST_F(RequestsTest, EventChoicesOfferAChainsFirstEventOnlyInTheRange) {
    const qint64 first = Signup(2, 1);
    const qint64 second = Signup(2, 1);
    Chain(first, second);
    const qint64 plain = Signup(3, 2);
    const qint64 outside = Signup(3, 9);
    const qint64 otherType = Signup(3, 2, season.etypeTrip);
    Open();
    ChooseType("SIGNUP");
    const QList<qint64> offered = Tags(w->cbxEvents);
    EXPECT_TRUE(offered.contains(first));
    EXPECT_TRUE(offered.contains(plain));
    EXPECT_FALSE(offered.contains(second));
    EXPECT_FALSE(offered.contains(outside));
    EXPECT_FALSE(offered.contains(otherType));
    EXPECT_EQ(w->cbxEvents->currentIndex(), -1);
    EXPECT_TRUE(EventText(plain).endsWith(Events::DayPeriodInfo(2, p0, QString()))) << EventText(plain).toStdString();
}

TEST_F(RequestsTest, ScannedCamperFriendsAndNumberedChoiceSaveOneRequest) {
    const qint64 e = Signup(2, 1);
    Open();
    ChooseType();
    Scan("C1042");
    ASSERT_EQ(w->cbxCamper->currentIndex(), int(Tags(w->cbxCamper).indexOf(c[0])));
    Scan("c1043");
    Scan("1044", Qt::Key_Enter);
    EXPECT_EQ(w->cbxCamper->currentIndex(), int(Tags(w->cbxCamper).indexOf(c[0])));
    const QString camper = CamperText(0);
    const QString event = EventText(e);
    Scan("V2" + QString::number(e));

    EXPECT_EQ(Requests(), QStringList{QString("%1 %2 2 1 %3").arg(e).arg(c[0]).arg(season.admin)});
    const qint64 id = LastRequest();
    EXPECT_EQ(GoWith(id), (QList<qint64>{c[1], c[2]}));
    const QString text = "Added/Updated " + camper + "; Camper: " + camper + "; Choice: 2; Activity: " + event +
                         "; Go with: " + People::GetPersonName(c[1]) + ", " + People::GetPersonName(c[2]);
    EXPECT_EQ(LogLines(), QStringList{"U 10039 " + text});
    // The before image went to the day's journal too (closing flushes it).
    Log::CloseLog();
    EXPECT_GT(QFileInfo(Paths::PreferencesFolder() + "/" + Clock::Now().date().toString("yyyyMMdd") + ".bij").size(),
              0);
    OpenLog();
    // Ready for the camper's next request: choice 1, no event, no friends, the camper kept.
    EXPECT_EQ(driver->text("txtChoice"), "1");
    EXPECT_EQ(w->Choice(), 1);
    EXPECT_EQ(w->cbxEvents->currentIndex(), -1);
    EXPECT_EQ(w->lstGoWith->RowCount(), 0);
    EXPECT_EQ(w->cbxCamper->currentIndex(), int(Tags(w->cbxCamper).indexOf(c[0])));
    EXPECT_EQ(driver->text("txtBarcode"), "");
    EXPECT_EQ(ListedIDs(), QStringList{QString::number(id)});
    EXPECT_FALSE(driver->text("UpdateInfo").isEmpty());
    EXPECT_EQ(ui.Beeps(), 0);
}

TEST_F(RequestsTest, ARefusedFriendRowStoresNoRequestAndKeepsTheEntry) {
    const qint64 e = Signup(2, 1);
    Exec(QString("CREATE TRIGGER refuse BEFORE UPDATE ON gowith FOR EACH ROW IF NEW.CamperStaffID = %1 THEN SIGNAL "
                 "SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF")
             .arg(c[2]));
    Open();
    ChooseType();
    Scan("C1042");
    Scan("c1043");
    Scan("1044", Qt::Key_Enter);
    ui.ExpectBox(Util5::Button::First, "Unable to save record");
    Scan("V2" + QString::number(e));
    EXPECT_EQ(ui.Messages(), QStringList{"Unable to save record"});
    // The request and its friends are stored together or not at all.
    EXPECT_EQ(Requests(), QStringList());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM gowith"), 0);
    EXPECT_EQ(w->lstGoWith->RowCount(), 2);
    EXPECT_EQ(w->cbxCamper->currentIndex(), int(Tags(w->cbxCamper).indexOf(c[0])));
}

TEST_F(RequestsTest, ChoosingAnEventSavesWithTheChoiceShownAndNoFriends) {
    const qint64 e = Signup(2, 1);
    Open();
    ChooseType();
    Scan("C1042");
    // The field was never changed: the request is the first choice the field shows.
    w->cbxEvents->setCurrentIndex(int(Tags(w->cbxEvents).indexOf(e)));
    EXPECT_EQ(Requests(), QStringList{QString("%1 %2 1 1 %3").arg(e).arg(c[0]).arg(season.admin)});
    EXPECT_EQ(GoWith(LastRequest()), QList<qint64>{});
    ASSERT_EQ(LogLines().size(), 1);
    EXPECT_TRUE(LogLines()[0].endsWith("; Go with: ")) << LogLines()[0].toStdString();
}

// A request stored already for the camper and event is not stored a second time. Save right after the pick of
// the event stored it is quiet (nothing new was entered); another choice typed for that event is refused with a
// box naming the stored one, as a second request would stand beside the first.
TEST_F(RequestsTest, ACamperAndEventGetOneRequestHoweverOftenItIsSaved) {
    const qint64 e = Signup(2, 1);
    Open();
    ChooseType();
    Scan("C1042");
    Scan("c1043");
    Scan("V2" + QString::number(e));
    const QStringList stored{QString("%1 %2 2 1 %3").arg(e).arg(c[0]).arg(season.admin)};
    ASSERT_EQ(Requests(), stored);
    const qint64 id = LastRequest();
    driver->click("cmdSave");
    Scan("U");
    EXPECT_TRUE(ui.Boxes().isEmpty());

    // Choice 1 typed for the same event would add a first choice beside the second.
    driver->type("txtChoice", "1");
    ui.ExpectBox(Util5::Button::First, "This camper has already requested this event");
    driver->click("cmdSave");
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].explanation, "Choice 2 was entered by " + DispUtil::GetUserFullname(season.admin) +
                                             ". Remove that request to enter it again.");
    EXPECT_EQ(driver->text("txtChoice"), "1");

    // The stored choice again, with or without the friend: stored already, nothing more is written.
    Scan("c1043");
    Scan("V2" + QString::number(e));
    Scan("V2" + QString::number(e));
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(Requests(), stored);
    EXPECT_EQ(GoWith(id), QList<qint64>{c[1]});
    EXPECT_EQ(LogLines().size(), 1);
    EXPECT_EQ(w->lstGoWith->RowCount(), 0);
    EXPECT_EQ(ListedIDs(), QStringList{QString::number(id)});
}

// As a user enters one request: the camper, a second choice typed, the event picked from its popup (which stores
// the request), then Save. One row, one log line, and no box.
TEST_F(RequestsTest, PickingTheEventThenSaveIsOneQuietSave) {
    const qint64 e = Signup(2, 1);
    Open();
    ChooseType();
    driver->choose("cbxCamper", CamperText(0));
    driver->type("txtChoice", "2");
    driver->choose("cbxEvents", EventText(e));
    driver->click("cmdSave");
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join(" / ").toStdString();
    EXPECT_EQ(Requests(), QStringList{QString("%1 %2 2 1 %3").arg(e).arg(c[0]).arg(season.admin)});
    EXPECT_EQ(LogLines().size(), 1);
    EXPECT_EQ(ListedIDs(), QStringList{QString::number(LastRequest())});
}

// Two users enter the same request at the same moment. While the other user's save is under way (the camper held,
// its row written, not committed), this user's save waits for it instead of storing a request beside it; here the
// wait is cut short, so that save stores nothing. Once the other save is committed, the same save finds that
// request and stores none of its own.
TEST_F(RequestsTest, TwoUsersSavingTheSameRequestAtOnceStoreOneRow) {
    const qint64 e = Signup(2, 1);
    std::unique_ptr<MySQL::Connection> other = Other();
    other->Run("SET autocommit=0");
    other->Run("SELECT StaffID FROM staff WHERE StaffID=? FOR UPDATE", {c[0]});
    other->Run(
        "INSERT INTO request (EventID, CamperStaffID, Choice, UpdateBy, UpdateDate, Seq) "
        "VALUES (?, ?, 1, ?, NOW(), 1)",
        {e, c[0], season.admin});
    ASSERT_TRUE(Data::DBExecute("SET SESSION innodb_lock_wait_timeout=1"));
    // In plain words, never the server's, once the runs again have all met the other user's lock.
    ui.ExpectBox(Util5::Button::First,
                 "The request could not be stored, as another user was changing the same "
                 "records at the same moment. Nothing has been lost: please try again.");
    EXPECT_EQ(RequestLists::Add(c[0], e, 1, {}, "Added/Updated").requestID, 0);
    other->Commit();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM request WHERE CamperStaffID=? AND EventID=?", {c[0], e}), 1);

    const RequestLists::Added added = RequestLists::Add(c[0], e, 1, {}, "Added/Updated");
    EXPECT_TRUE(added.existing);
    EXPECT_GT(added.requestID, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM request WHERE CamperStaffID=? AND EventID=?", {c[0], e}), 1);
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_TRUE(LogLines().isEmpty());
}

TEST_F(RequestsTest, AnEventNotOfferedSavesOnlyOnASaveScan) {
    const qint64 offered = Signup(2, 1);
    const qint64 trip = Signup(3, 1, season.etypeTrip);
    Open();
    ChooseType();
    Scan("C1042");
    Scan("H3");
    Scan("E" + QString::number(trip));
    EXPECT_EQ(Requests(), QStringList{});
    EXPECT_EQ(w->EventID(), trip);
    Scan("Uanything");
    EXPECT_EQ(Requests(), QStringList{QString("%1 %2 3 1 %3").arg(trip).arg(c[0]).arg(season.admin)});
    // A number naming no event stops the save quietly.
    Scan("E999999");
    Scan("U");
    EXPECT_EQ(Requests().size(), 1);
    (void)offered;
}

TEST_F(RequestsTest, RefusedOrMalformedScansChangeNothing) {
    const qint64 e = Signup(2, 1);
    Open();
    ChooseType();
    struct Case {
        QString code;
        QString status;
    };
    // Nobody carries 99999: no friend for person 0. "S" belongs to another scanning window.
    for (const Case& k : QList<Case>{
             {"C12x", ""}, {" C1043", ""}, {"4294967296", ""}, {"E", ""}, {"C99999", ""}, {"S1043", ""}, {"", ""}}) {
        SCOPED_TRACE(k.code.toStdString());
        Scan("Q");
        Scan("C1042");
        w->UpdateInfo->clear();
        Scan(k.code);
        EXPECT_EQ(driver->text("UpdateInfo"), k.status);
        EXPECT_EQ(w->lstGoWith->RowCount(), 0);
        EXPECT_EQ(w->cbxCamper->currentIndex(), int(Tags(w->cbxCamper).indexOf(c[0])));
        EXPECT_EQ(driver->text("txtBarcode"), "");
    }
    // Without a camper, a malformed person code selects nobody.
    Scan("Q");
    Scan("C1042x");
    EXPECT_EQ(w->cbxCamper->currentIndex(), -1);
    EXPECT_EQ(driver->focusedName(), "txtBarcode");
    EXPECT_EQ(Requests(), QStringList{});
    EXPECT_EQ(ui.Beeps(), 0);
    (void)e;
}

TEST_F(RequestsTest, ACamperWhoDoesNotQualifyIsStoppedAndKeepsTheEntry) {
    const qint64 e = Signup(2, 1);
    Exec("UPDATE staff SET Gender=1 WHERE StaffID=?", {c[0]});
    Exec("UPDATE event SET GenderCamper=2 WHERE EventID=?", {e});
    Open();
    ChooseType();
    Scan("C1042");
    Scan("C1043");
    Scan("H3");
    ui.ExpectBox(Util5::Button::First);
    Scan("E" + QString::number(e));
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].icon, Util5::Icon::Stop);
    EXPECT_FALSE(ui.Boxes()[0].message.isEmpty());
    EXPECT_EQ(ui.Boxes()[0].message, Events::QualityInfo);
    EXPECT_EQ(Requests(), QStringList{});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM gowith"), 0);
    EXPECT_EQ(driver->text("txtChoice"), "3");
    EXPECT_EQ(w->cbxEvents->currentIndex(), int(Tags(w->cbxEvents).indexOf(e)));
    EXPECT_EQ(w->lstGoWith->RowCount(), 1);
    EXPECT_EQ(LogLines(), QStringList{});
}

TEST_F(RequestsTest, ShortListShowsTheFiftyOneNewestAndLeavesOutBunklessCampers) {
    const qint64 e = Signup(2, 1);
    QStringList newestFirst;
    // All in one second: the newest is the one saved last.
    for (int i = 0; i < 60; ++i) newestFirst.prepend(QString::number(Request(e, c[i % 3], 1 + i % 3)));
    Exec("UPDATE request SET UpdateDate='2025-07-08 12:00:00'");
    const qint64 bunkless = Request(e, c[6], 1);
    Exec("UPDATE staff SET BunkID=0 WHERE StaffID=?", {c[6]});
    Open();
    ChooseType();
    EXPECT_EQ(ListedIDs(), newestFirst.mid(0, 51));
    driver->uncheck("chShortList");
    EXPECT_EQ(ListedIDs(), newestFirst);
    EXPECT_FALSE(ListedIDs().contains(QString::number(bunkless)));
    EXPECT_TRUE(Tags(w->cbxCamper).contains(c[6]));
    const QString row = driver->rows("lstRequests").value(0);
    EXPECT_TRUE(row.contains("Camper")) << row.toStdString();
}

TEST_F(RequestsTest, RemovalLogsAndDeletesOrOnlyDropsARowAlreadyGone) {
    const qint64 e = Signup(2, 1);
    const qint64 kept = Request(e, c[0], 1);
    const qint64 gone = Request(e, c[1], 2);
    Open();
    ChooseType();
    ASSERT_EQ(ListedIDs(), (QStringList{QString::number(gone), QString::number(kept)}));
    const QString camper = w->lstRequests->Cell(1, 1);
    const QString activity = w->lstRequests->Cell(1, 3);

    // "Cancel" keeps it.
    w->lstRequests->SetListIndex(1);
    ui.ExpectBox(Util5::Button::Third, "Really remove this Request?");
    driver->click("cmdRemoveRequest");
    EXPECT_EQ(ListedIDs().size(), 2);

    // Its go-with rows go with it, in its unit, their lines first.
    Insert(RecordCode::GoWith, "gowith", "GoWithID", {"RequestID", "EventID", "CamperStaffID"}, {kept, e, c[2]});
    ui.ExpectBox(Util5::Button::First, "Really remove this Request?");
    driver->click("cmdRemoveRequest");
    EXPECT_EQ(ListedIDs(), QStringList{QString::number(gone)});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM request WHERE RequestID=?", {kept}), 0);
    EXPECT_TRUE(GoWith(kept).isEmpty());
    EXPECT_EQ(LogLines(), QStringList({"D 10040  Deleted GoWith " + People::GetPersonName(c[2]),
                                       "D 10039 Reqest " + camper + " for " + activity + " Deleted"}));

    // Another user removed it first: no line, and the row still leaves the list.
    Other()->Run("DELETE FROM request WHERE RequestID=?", {gone});
    w->lstRequests->SetListIndex(0);
    ui.ExpectBox(Util5::Button::First, "Really remove this Request?");
    driver->click("cmdRemoveRequest");
    EXPECT_EQ(ListedIDs(), QStringList{});
    EXPECT_EQ(LogLines().size(), 2);
}

// A removal the server refuses is told by the door, and the request stays in the list as it stays stored.
TEST_F(RequestsTest, ARefusedRemovalKeepsTheRow) {
    const qint64 e = Signup(2, 1);
    const qint64 kept = Request(e, c[0], 1);
    Open();
    ChooseType();
    ASSERT_EQ(ListedIDs(), QStringList{QString::number(kept)});
    Exec(
        "CREATE TRIGGER refuse_removal BEFORE DELETE ON request FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
        "MESSAGE_TEXT='refused'");
    w->lstRequests->SetListIndex(0);
    ui.ExpectBox(Util5::Button::First, "Really remove this Request?");
    ui.ExpectBox(Util5::Button::First, "Database error");
    driver->click("cmdRemoveRequest");
    Exec("DROP TRIGGER refuse_removal");
    EXPECT_EQ(ListedIDs(), QStringList{QString::number(kept)});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM request WHERE RequestID=?", {kept}), 1);
}

// The request goes with its go-with rows and their lines in one unit; refused, none of it goes and nothing is logged.
TEST_F(RequestsTest, RemovalTakesItsGoWithRowsAlongOrLeavesEverything) {
    const qint64 e = Signup(2, 1);
    const qint64 id = Request(e, c[0], 1);
    for (int i : {1, 2})
        Insert(RecordCode::GoWith, "gowith", "GoWithID", {"EventID", "RequestID", "CamperStaffID"}, {e, id, c[i]});
    Exec(
        "CREATE TRIGGER refuse BEFORE DELETE ON request FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
        "'refused'");
    ui.ExpectBox(Util5::Button::First, "Database error");
    EXPECT_FALSE(RequestLists::Remove(id, "Camper", "Swim"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM request WHERE RequestID=?", {id}), 1);
    EXPECT_EQ(GoWith(id), (QList<qint64>{c[1], c[2]}));
    EXPECT_EQ(LogLines(), QStringList{});

    Exec("DROP TRIGGER refuse");
    EXPECT_TRUE(RequestLists::Remove(id, "Camper", "Swim"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM request WHERE RequestID=?", {id}), 0);
    EXPECT_EQ(GoWith(id), QList<qint64>{});
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].contains("Deleted GoWith " + People::GetPersonName(c[1]))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains("Deleted GoWith " + People::GetPersonName(c[2]))) << lines[1].toStdString();
    EXPECT_EQ(lines[2], "D 10039 Reqest Camper for Swim Deleted");
}

TEST_F(RequestsTest, ALogoutClosesTheWindow) {
    Open();
    QPointer<frmRequests> open = w;
    Globals::Logout();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull());
    EXPECT_EQ(frmRequests::Existing(), nullptr);
}

}  // namespace

namespace {

TEST_F(RequestsTest, ChoiceFieldAndNextCamperTouchOnlyTheirOwnState) {
    const qint64 e = Signup(2, 1);
    Open();
    ChooseType();
    struct Case {
        QString typed;
        qint64 choice;
    };
    for (const Case& k : QList<Case>{{"2.7", 2}, {"-1", -1}, {"3rd", 3}, {"x2", 0}, {"", 0}, {"4", 4}}) {
        SCOPED_TRACE(k.typed.toStdString());
        w->txtChoice->setText(k.typed);
        EXPECT_EQ(w->Choice(), k.choice);
    }
    Scan("C1042");
    Scan("E" + QString::number(e + 1000));
    driver->click("cmdNextCamper");
    EXPECT_EQ(w->cbxCamper->currentIndex(), -1);
    EXPECT_EQ(driver->focusedName(), "txtBarcode");
    EXPECT_EQ(driver->text("txtChoice"), "4");
    EXPECT_EQ(w->EventID(), e + 1000);
    // Saving without a camper writes nothing and asks nothing.
    driver->click("cmdSave");
    EXPECT_EQ(Requests(), QStringList{});
}

}  // namespace
