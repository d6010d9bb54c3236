// Signup-sheet scanning on a small season: the scan machine as one table of state and code against the next
// state, the feedback, the beeps and the rows written; rights re-tested on every scan; the window itself.
#include "events/EventsFixture.h"

#include "data/Data_Calendar.h"
#include "data/Data_Session.h"
#include "campers/frmScan.h"
#include "options/Globals_Login.h"
#include "people/People.h"
#include "support/ScriptedUi.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>

namespace {

// Expected in both the idle and the sheet-open state, whether the text is malformed or names a
// record that does not exist.
const QString kInvalid = "Unrecognized or invalid barcode";

// Adds to the events season three campers with known barcodes, one single sheet, one grouped trip
// and two activities for permission codes. Tests drive the real window through Scan() and then
// compare its label, its mode, the beeps counted by ui and the rows in the tables.
class ScanTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        // A skip or a fatal failure in the base SetUp() returns from that function alone, so it
        // has to be tested here before the season's IDs are used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The active days run from 0 to 5. Of the grouped trip's events, those on days 1, 2 and 3
        // lie inside and the one on day 9 lies outside.
        Data::Days.DayBegin = 0;
        Data::Days.DayEnd = 5;
        Data::Session.CurUser = season.admin;
        Data::Session.PrivUpdate = true;
        Data::Session.PrivPermission = true;
        c = season.camper;
        // This moves the barcodes of all staff above 500000 first, so that 3042, 3043 and 3044
        // then belong to the three campers alone and 99999, used as an unknown card, belongs to
        // nobody.
        Exec("UPDATE staff SET Barcode=StaffID+500000");
        for (int i = 0; i < 3; ++i) Exec("UPDATE staff SET Barcode=? WHERE StaffID=?", {3042 + i, c[i]});
        // The third camper may not join the events, which take only the other gender.
        Exec("UPDATE staff SET Gender=2 WHERE StaffID IN (?,?)", {c[0], c[1]});
        // The sheet and the trip take gender 2, so this camper, card 3044, is the one that the
        // qualification check turns away.
        Exec("UPDATE staff SET Gender=1 WHERE StaffID=?", {c[2]});
        sheet = Signup(season.etypeSignup, 2, 1);
        Exec("UPDATE event SET GenderCamper=2 WHERE EventID=?", {sheet});
        // A grouped trip: three of its events in the active days, one after them.
        Exec("UPDATE etype SET SchedCampersForGroup=1 WHERE ETypeID=?", {season.etypeTrip});
        // The list keeps the order of the days, so group[3] is the event on day 9 that the group
        // test expects to stay without a ticket.
        for (int day : {1, 2, 3, 9}) group << Signup(season.etypeTrip, 3, day);
        Exec("UPDATE event SET GroupID=? WHERE EventID IN (?,?,?,?)",
             {group[0], group[0], group[1], group[2], group[3]});
        Exec("UPDATE event SET GenderCamper=2 WHERE EventID IN (?,?,?,?)", {group[0], group[1], group[2], group[3]});
        // Two activities that none of the sheets' events offer.
        for (qint64 act : season.activity)
            if (act != season.actLocActivity[2] && act != season.actLocActivity[3]) (guarded ? open : guarded) = act;
        // The loop fills guarded with the first activity found and open with a later one, so a
        // nonzero open shows that both were found.
        ASSERT_NE(open, 0);
        Exec("UPDATE act SET PermissionRequired=1 WHERE ActID=?", {guarded});
        Exec("UPDATE act SET PermissionRequired=0 WHERE ActID=?", {open});
        // Each test reads its own day log from the start.
        Log::CloseLog();
        // The log is closed before its files are removed and opened again after, so that the line
        // count in the permission test starts from zero.
        for (const char* ext : {".log", ".bij", ".aij"})
            QFile::remove(Paths::PreferencesFolder() + "/" + Clock::Now().date().toString("yyyyMMdd") + ext);
        OpenLog();
    }
    // The windows go before the rights and the user are reset. The session is global, so rights
    // left on would carry over into the next test.
    void TearDown() override {
        Close();
        Data::Session.PrivUpdate = false;
        Data::Session.PrivPermission = false;
        Data::Session.CurUser = 0;
        EventsTest::TearDown();
    }
    // Makes an event of the given type on the given day, in the season's first activity period,
    // and gives it a ticket for the bunk of each of the three campers. Returns the EventID, which
    // is also the number printed after U on its sheet.
    qint64 Signup(qint64 etype, int actLoc, int day) {
        const qint64 e = NewEvent(actLoc, etype, day, season.activityPeriod[0]);
        // A set, because campers may share a bunk and a bunk should get one ticket per event.
        const QSet<qint64> bunks{season.camperBunk[0], season.camperBunk[1], season.camperBunk[2]};
        for (qint64 bunk : bunks) Btkt(e, bunk);
        return e;
    }
    // The driver is built anew with the window, since the old one still refers to the window that
    // Close() destroyed.
    void Open() {
        w = frmScan::ShowWindow();
        driver = std::make_unique<WindowDriver>(w);
    }
    // A widget that deletes itself on closing does so through a posted event. Sending the
    // DeferredDelete events here destroys it at once, so that the next Open() starts with a new
    // window in the idle state.
    void Close() {
        for (QWidget* top : QApplication::topLevelWidgets()) top->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = nullptr;
    }
    // Types the code and ends it with Return, as a reader that works as a keyboard does. The
    // Return is what hands the text to the scan machine.
    void Scan(const QString& code) {
        QTest::keyClicks(w->txtBarcode, code);
        QTest::keyClick(w->txtBarcode, Qt::Key_Return);
    }
    // "EventID CamperStaffID Choice AutoSched" of the tickets scanning wrote.
    QStringList Tickets() {
        QStringList rows;
        // The two origins in the filter keep tickets made in other ways out of the comparison, and
        // the order by EventID lets the rows be compared as a list.
        auto rs = Other()->Run(
            "SELECT EventID, CamperStaffID, Choice, AutoSched FROM ctkt WHERE AutoSched IN (60,80) ORDER BY EventID");
        // A query that gives no row set reads as no tickets.
        for (; rs && !rs->AtEnd(); rs->MoveNext())
            rows << QString("%1 %2 %3 %4")
                        .arg(rs->IntegerValue(0))
                        .arg(rs->IntegerValue(1))
                        .arg(rs->IntegerValue(2))
                        .arg(rs->IntegerValue(3));
        return rows;
    }
    // Counts the rows of all three campers and of any activity, so a permission given to the wrong
    // camper among them would show up too.
    qint64 Skills() { return Count("SELECT COUNT(*) FROM skill WHERE StaffID IN (?,?,?)", {c[0], c[1], c[2]}); }
    QString Name(int i) const { return People::GetPersonName(c[i], false, false); }

    QVector<qint64> c;
    QVector<qint64> group;
    qint64 sheet = 0;
    qint64 guarded = 0;
    qint64 open = 0;
    ScriptedUi ui;
    frmScan* w = nullptr;
    std::unique_ptr<WindowDriver> driver;
};

// Each row of the table starts from a new window and emptied tickets and skills, makes the scans
// in before to reach a state, and then measures one more scan. The modes are 0 for idle, 1 for a
// sheet open and 2 for a camper selected.
TEST_F(ScanTest, EachStateAnswersEachCode) {
    const QString S = "U" + QString::number(sheet);
    const QString G = "U" + QString::number(group[0]);
    const QString sheetDesc = "Signup Sheet " + Events::GetEventDesc(sheet, 1, true, true);
    const QString added = "Added Camper " + Name(0);
    // This call must come before the next line, which builds the expected refusal from the reason
    // it leaves in QualityInfo.
    ASSERT_FALSE(Events::CamperQualified(c[2], sheet, true));
    const QString refused = Name(2) + ": " + Events::QualityInfo;
    const QString guardedDesc = Events::GetActDesc(guarded);
    const QString openDesc = Events::GetActDesc(open);
    // Same form as a row of Tickets(): the event, the camper, choice 1 and origin 80.
    const QString ticket = QString("%1 %2 1 80").arg(sheet).arg(c[0]);
    struct Case {
        QStringList before;  // scans that reach the state
        QString code;
        qint64 mode;
        QString info;
        int beeps;
        QStringList tickets;
        qint64 skills;
    };
    // Some rows need two steps to follow. After {S, G} the second sheet was refused, so the ticket
    // of C3042 still goes to S. Scanning C3042 twice says "Added" both times but leaves one
    // ticket. C99999 while idle does reach mode 2, though with nobody behind it, which is why a
    // permission code then answers "No camper selected!".
    const QList<Case> cases = {
        // Idle.
        {{}, "U0000", 0, "", 0, {}, 0},
        {{}, S, 1, sheetDesc, 0, {}, 0},
        {{}, "U999999", 0, kInvalid, 3, {}, 0},
        {{}, "C3042", 2, Name(0), 0, {}, 0},
        {{}, "C99999", 2, "", 0, {}, 0},
        {{}, "3042", 0, kInvalid, 3, {}, 0},
        {{}, "P" + QString::number(guarded), 0, kInvalid, 3, {}, 0},
        {{}, "", 0, kInvalid, 3, {}, 0},
        {{}, "C30x2", 0, kInvalid, 3, {}, 0},
        // A sheet open.
        {{S}, "U0000", 0, "Signup Sheet complete", 0, {}, 0},
        {{S}, G, 1, "Complete one signup sheet before starting another", 3, {}, 0},
        {{S, G}, "C3042", 1, added, 0, {ticket}, 0},
        {{S}, "3042", 1, added, 0, {ticket}, 0},
        {{S, "C3042"}, "c3042", 1, added, 0, {ticket}, 0},
        {{S}, "C3044", 1, refused, 3, {}, 0},
        {{S}, "C99999", 1, kInvalid, 3, {}, 0},
        {{S, "C99999"}, "3042", 1, added, 0, {ticket}, 0},
        {{S}, "", 1, kInvalid, 3, {}, 0},
        {{S}, "Q", 1, kInvalid, 3, {}, 0},
        {{S}, "C3x", 1, kInvalid, 3, {}, 0},
        // A camper selected.
        {{"C3042"}, "q", 0, "Next camper", 0, {}, 0},
        {{"C3042"}, "", 2, Name(0), 0, {}, 0},
        {{"C3042"}, "3043", 2, Name(0), 0, {}, 0},
        {{"C3042"}, "U0000", 2, Name(0), 0, {}, 0},
        {{"C3042"}, S, 2, kInvalid, 3, {}, 0},
        {{"C3042"}, "C3043", 2, Name(1), 0, {}, 0},
        // A garbled scan after a camper card is ignored: no beep, the label unchanged.
        {{"C3042"}, "C1x", 2, Name(0), 0, {}, 0},
        {{"C3042"}, "X12", 2, Name(0), 0, {}, 0},
        {{"C99999"}, "P" + QString::number(guarded), 2, "No camper selected!", 3, {}, 0},
        {{"C3042"}, "p" + QString::number(guarded), 2, "Added Permission for " + guardedDesc, 0, {}, 1},
        {{"C3042", "P" + QString::number(guarded)},
         "P" + QString::number(guarded),
         2,
         "Already has Permission for " + guardedDesc,
         0,
         {},
         1},
        {{"C3042"}, "P" + QString::number(open), 2, "Already has Permission for " + openDesc, 0, {}, 0},
        {{"C3042"}, "P999999", 2, "Error adding permission for ", 0, {}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE((k.before.join(" ") + " | " + k.code).toStdString());
        // Tickets and skills of the row before are removed, or "Already has Permission" would
        // answer where "Added" is expected.
        Exec("DELETE FROM ctkt WHERE AutoSched IN (60,80)");
        Exec("DELETE FROM skill WHERE StaffID IN (?,?,?)", {c[0], c[1], c[2]});
        Close();
        Open();
        for (const QString& code : k.before) Scan(code);
        // Counted after the scans in before, as those may beep themselves: with {S, G} the refused
        // second sheet has already given three.
        const int beeps = ui.Beeps();
        Scan(k.code);
        EXPECT_EQ(w->ScanState().ScanMode, k.mode);
        EXPECT_EQ(driver->text("lblInfo"), k.info) << driver->text("lblInfo").toStdString();
        EXPECT_EQ(ui.Beeps() - beeps, k.beeps);
        EXPECT_EQ(Tickets(), k.tickets);
        EXPECT_EQ(Skills(), k.skills);
        // The field is emptied after refused codes as well; text left there would run together
        // with the next scan.
        EXPECT_EQ(driver->text("txtBarcode"), "");
    }
}

// The sheet scanned is the second event of the group, not the one whose ID serves as GroupID, so
// the whole group has to be found from any of its events.
TEST_F(ScanTest, AGroupedSheetTicketsEveryGroupEventInTheDays) {
    Open();
    Scan("U" + QString::number(group[1]));
    EXPECT_TRUE(w->ScanState().ScheduleForGroup);
    Scan("C3043");
    EXPECT_EQ(driver->text("lblInfo"), "Added Camper " + Name(1));
    auto rs = Other()->Run(
        "SELECT EventID, Choice, AutoSched FROM ctkt WHERE CamperStaffID=? AND AutoSched IN (60,80) "
        "ORDER BY EventID",
        {c[1]});
    // The events and their origins are gathered apart, because the set of events is compared
    // exactly and the origins are not.
    QList<qint64> events;
    QList<qint64> origins;
    for (; rs && !rs->AtEnd(); rs->MoveNext()) {
        events << rs->IntegerValue(0);
        EXPECT_EQ(rs->IntegerValue(1), 1);
        origins << rs->IntegerValue(2);
    }
    // Days 1, 2 and 3 get a ticket; group[3] on day 9 lies past DayEnd, which is 5, and gets none.
    EXPECT_EQ(events, (QList<qint64>{group[0], group[1], group[2]}));
    // One ticket must carry the scanned origin. The test leaves open which of the two origins the
    // other tickets of the group carry.
    EXPECT_TRUE(origins.contains(Events::TicketOrigin::ScannedBarcode));
    // Further campers go into the same sheet until its footer.
    Scan("C3042");
    Scan("U0000");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE CamperStaffID=? AND AutoSched IN (60,80)", {c[0]}), 3);
    EXPECT_EQ(w->ScanState().ScanMode, 0);
}

// Follows one permission scan through to the skill row with Permission=1, the day log and
// People::CheckPermission, which has to see the new permission.
TEST_F(ScanTest, APermissionWritesAGrantingSkillRowAndItsLogLine) {
    Open();
    Scan("C3042");
    Scan("P" + QString::number(guarded));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM skill WHERE StaffID=? AND ActID=? AND Permission=1", {c[0], guarded}), 1);
    // The single line also shows that selecting the camper logs nothing. It is an ASSERT because
    // the next line reads element 0.
    ASSERT_EQ(LogLines().size(), 1);
    EXPECT_TRUE(LogLines()[0].contains("Added Qualification ")) << LogLines()[0].toStdString();
    EXPECT_TRUE(People::CheckPermission(c[0], guarded));
}

// Rights are taken away while the window is open, so a check made at opening alone would let these
// scans through. The beeps add up over the test: 3, 6 and 9 stand for one, two and three refusals.
TEST_F(ScanTest, RightsAreTestedAgainOnEveryScan) {
    Open();
    Scan("C3042");
    Data::Session.PrivPermission = false;
    Scan("P" + QString::number(guarded));
    EXPECT_EQ(driver->text("lblInfo"), "You are not allowed to change camper qualifications");
    EXPECT_EQ(ui.Beeps(), 3);
    // With PrivPermission back but PrivUpdate gone the permission is refused again, so a
    // permission scan needs both rights.
    Data::Session.PrivPermission = true;
    Data::Session.PrivUpdate = false;
    Scan("P" + QString::number(guarded));
    EXPECT_EQ(ui.Beeps(), 6);
    EXPECT_EQ(Skills(), 0);

    // Q takes the window out of the camper state first; a sheet code scanned there would be
    // answered as invalid.
    Scan("Q");
    Scan("U" + QString::number(sheet));
    Scan("C3042");
    EXPECT_EQ(driver->text("lblInfo"), "You are not allowed to change the schedule");
    EXPECT_EQ(ui.Beeps(), 9);
    // The refusal leaves the sheet open, so once the right is back the same card is scanned again
    // without the sheet.
    EXPECT_EQ(w->ScanState().ScanMode, 1);
    Data::Session.PrivUpdate = true;
    Scan("C3042");
    EXPECT_EQ(Tickets(), QStringList{QString("%1 %2 1 80").arg(sheet).arg(c[0])});
}

// Showing the window again while it is open gives the same window with its sheet still open,
// whereas a window opened after Done starts idle with no camper.
TEST_F(ScanTest, TheWindowKeepsItsStateUntilClosedAndLogoutClosesIt) {
    Open();
    EXPECT_EQ(w->windowTitle(), "Scan Barcodes");
    EXPECT_EQ(w->size(), QSize(300, 197));
    Scan("U" + QString::number(sheet));
    EXPECT_EQ(frmScan::ShowWindow(), w);
    EXPECT_EQ(w->ScanState().ScanMode, 1);
    Scan("U0000");
    // Leaves a camper selected, so that the mode and StaffID of 0 checked after reopening can only
    // come from a new state.
    Scan("C3042");
    driver->click("cmdDone");
    // The closed window has to be destroyed before Open(), or the check below would not be about a
    // new one.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Open();
    EXPECT_EQ(w->ScanState().ScanMode, 0);
    EXPECT_EQ(w->ScanState().StaffID, 0);
    // A QPointer turns null when the window is destroyed, which the plain pointer w cannot show.
    QPointer<frmScan> shown = w;
    Globals::Logout();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
}

}  // namespace
