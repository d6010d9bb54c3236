// Single-choice request entry on a small season: event-first and camper-first scanning, picking events, codes
// the window does not use, the request list's choice numbers, against a real server.
#include "events/EventsFixture.h"

#include "data/Data_Calendar.h"
#include "data/Data_Session.h"
#include "campers/frmRequestsSimple.h"
#include "options/Globals_Login.h"
#include "platform/Clock.h"
#include "platform/ListBox.h"
#include "platform/Paths.h"
#include "support/ScriptedUi.h"
#include "support/WindowDriver.h"
#include "util/Util5.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Drives the single-choice request window with simulated keys and clicks, then checks the stored
// request rows, the day log and the window's own fields. SetUp must give three campers the
// barcodes 2042 to 2044 and start an empty log before a test runs. Signup makes the events, and
// Open comes before ChooseType or Scan because both work through the pointer it sets. Requests
// reads the table over another connection, so it sees what was really committed and not what the
// window believes.
class RequestsSimpleTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the lines below would use a season that was never built.
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Days.DayBegin = 0;
        Data::Days.DayEnd = 5;
        Data::Session.CurUser = season.admin;
        Data::Session.PrivUpdate = true;
        c = season.camper;
        // Everybody first gets a number above 500000, so 2042 to 2044 belong to the three campers
        // alone and a scan of 99999 finds nobody.
        Exec("UPDATE staff SET Barcode=StaffID+500000");
        for (int i = 0; i < 3; ++i) Exec("UPDATE staff SET Barcode=? WHERE StaffID=?", {2042 + i, c[i]});
        // The log is closed before its files are deleted and opened again afterwards, so the line
        // counts in a test start from zero.
        Log::CloseLog();
        for (const char* ext : {".log", ".bij", ".aij"})
            QFile::remove(Paths::PreferencesFolder() + "/" + Clock::Now().date().toString("yyyyMMdd") + ext);
        OpenLog();
    }
    void TearDown() override {
        for (QWidget* top : QApplication::topLevelWidgets()) top->close();
        // No event loop runs here, so deletions posted by closing the windows must be delivered by
        // hand before the session and the base fixture are reset.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Data::Session.PrivUpdate = false;
        Data::Session.CurUser = 0;
        EventsTest::TearDown();
    }
    // A signup event the season's first campers may ask for: their bunks hold a ticket of it.
    qint64 Signup(int actLoc, int day) {
        const qint64 e = NewEvent(actLoc, season.etypeSignup, day, season.activityPeriod[0]);
        for (qint64 bunk : {season.camperBunk[0], season.camperBunk[3]}) Btkt(e, bunk);
        return e;
    }
    void Open() {
        w = frmRequestsSimple::ShowWindow();
        driver = std::make_unique<WindowDriver>(w);
    }
    void ChooseType() {
        w->cbxEType->setFocus();
        w->cbxEType->setEditText("signup");
    }
    void Scan(const QString& code) {
        // Keys are added to whatever the field holds, so a series of scans relies on the window
        // emptying the field after each code.
        QTest::keyClicks(w->txtBarcode, code);
        QTest::keyClick(w->txtBarcode, Qt::Key_Return);
    }
    int Row(const QComboBox* box, qint64 tag) const {
        for (int r = 0; r < box->count(); ++r)
            if (box->itemData(r).toLongLong() == tag) return r;
        // As a combo box index, -1 means no selection, so an event missing from the popup would
        // show up as a request that was not stored.
        return -1;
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
    // Choice and Seq are fixed at 1 and the updating user is the admin set in SetUp: event 7 with
    // camper 12 gives "7 12 1 1" and then the admin's number.
    QString Req(qint64 e, qint64 camper) const { return QString("%1 %2 1 1 %3").arg(e).arg(camper).arg(season.admin); }

    QVector<qint64> c;
    ScriptedUi ui;
    frmRequestsSimple* w = nullptr;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(RequestsSimpleTest, EventFirstSavesOneFirstChoicePerScannedCamper) {
    const qint64 e = Signup(2, 1);
    Open();
    EXPECT_EQ(w->windowTitle(), "Enter Camper Requests");
    EXPECT_EQ(w->cbxEType->currentIndex(), -1);
    EXPECT_TRUE(w->chShortList->isChecked());
    // Nothing is chosen yet: a save scan has nothing to save.
    Scan("U");
    EXPECT_EQ(Requests(), QStringList{});

    ChooseType();
    Scan("E" + QString::number(e));
    EXPECT_EQ(w->EventID(), e);
    const QString event = w->cbxEvents->currentText();
    EXPECT_FALSE(event.isEmpty());
    EXPECT_EQ(Requests(), QStringList{});
    // Upper case, lower case and no prefix at all must each be read as a camper code, and each
    // scan stores a row without a separate save.
    Scan("C2042");
    Scan("c2043");
    Scan("2044");
    EXPECT_EQ(Requests(), (QStringList{Req(e, c[0]), Req(e, c[1]), Req(e, c[2])}));
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 3);
    // Selected only to get the camper's display text for the expected log line; the rows and log
    // lines were read before this.
    w->cbxCamper->setCurrentIndex(Row(w->cbxCamper, c[0]));
    const QString camper = w->cbxCamper->currentText();
    EXPECT_EQ(lines[0], "U 10039 Added/Updated " + camper + "; Camper: " + camper + "; Choice: 1; Activity: " + event +
                            "; Go with:");
    for (const QString& line : lines) EXPECT_TRUE(line.endsWith("; Go with:")) << line.toStdString();
    // The event stays in force, the popup lets go of it; the list holds the three, newest first.
    EXPECT_EQ(w->EventID(), e);
    EXPECT_EQ(w->cbxEvents->currentIndex(), -1);
    EXPECT_EQ(w->lstRequests->RowCount(), 3);
    EXPECT_EQ(w->Seq(), 1);
    EXPECT_FALSE(driver->text("UpdateInfo").isEmpty());
    EXPECT_EQ(driver->text("txtBarcode"), "");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM gowith"), 0);
}

TEST_F(RequestsSimpleTest, CamperFirstSavesEachEventPickedOrScannedUntilNextCamper) {
    const qint64 e1 = Signup(2, 1);
    const qint64 e2 = Signup(3, 2);
    Open();
    ChooseType();
    Scan("C2042");
    EXPECT_EQ(Requests(), QStringList{});
    // Changing the selection is enough to store the request, since the camper is already in force.
    w->cbxEvents->setCurrentIndex(Row(w->cbxEvents, e1));
    Scan("E" + QString::number(e2));
    EXPECT_EQ(Requests(), (QStringList{Req(e1, c[0]), Req(e2, c[0])}));
    EXPECT_EQ(w->cbxCamper->currentIndex(), Row(w->cbxCamper, c[0]));

    // Codes this window does not use change nothing; a malformed one is passed over without a word.
    struct Case {
        QString code;
        QString status;
    };
    // The first code carries a choice digit and then the number of e1. Since e2 is in force, a
    // window that acted on it would show a changed EventID.
    for (const Case& k : QList<Case>{{"V1" + QString::number(e1), ""},
                                     {"H2", ""},
                                     {"", ""},
                                     {"P5", ""},
                                     {"C99999", ""},
                                     {"C20x", ""},
                                     {"E", ""}}) {
        SCOPED_TRACE(k.code.toStdString());
        // The earlier saves leave a status text behind, which would otherwise be taken for an
        // answer to this code.
        w->UpdateInfo->clear();
        Scan(k.code);
        EXPECT_EQ(driver->text("UpdateInfo"), k.status);
        EXPECT_EQ(w->EventID(), e2);
        EXPECT_EQ(w->cbxCamper->currentIndex(), Row(w->cbxCamper, c[0]));
        EXPECT_EQ(driver->text("txtBarcode"), "");
    }
    EXPECT_EQ(Requests().size(), 2);

    // "U" saves the pair once more, which is stored already: nothing is added. "Q" lets the camper go, after
    // which nothing saves.
    Scan("u");
    EXPECT_EQ(Requests().size(), 2);
    EXPECT_TRUE(ui.Boxes().isEmpty());
    Scan("q");
    EXPECT_EQ(w->cbxCamper->currentIndex(), -1);
    EXPECT_EQ(driver->focusedName(), "txtBarcode");
    // The event is valid again but no camper is selected, so neither the pick nor the Save click
    // may add a third row.
    w->cbxEvents->setCurrentIndex(Row(w->cbxEvents, e1));
    driver->click("cmdSave");
    EXPECT_EQ(Requests().size(), 2);
    // An event number that names nothing stops the save quietly.
    Scan("E999999");
    Scan("C2043");
    // Event e1 was picked just before the unknown number was scanned. Had it stayed in force,
    // scanning 2043 would have stored a third row.
    EXPECT_EQ(Requests().size(), 2);
    EXPECT_EQ(ui.Beeps(), 0);
}

// Picking the event stores the request at once; Save pressed after it (once or twice) stores nothing more and
// says nothing.
TEST_F(RequestsSimpleTest, SaveAfterPickingTheEventAddsNoSecondRow) {
    const qint64 e = Signup(2, 1);
    Open();
    ChooseType();
    Scan("C2042");
    w->cbxEvents->setCurrentIndex(Row(w->cbxEvents, e));
    EXPECT_EQ(Requests(), QStringList{Req(e, c[0])});
    driver->click("cmdSave");
    driver->click("cmdSave");
    EXPECT_EQ(Requests(), QStringList{Req(e, c[0])});
    EXPECT_EQ(LogLines().size(), 1);
    EXPECT_TRUE(ui.Boxes().isEmpty());
    EXPECT_EQ(w->Seq(), 1);
    EXPECT_EQ(w->lstRequests->RowCount(), 1);
}

TEST_F(RequestsSimpleTest, ListShowsEveryChoiceNumberAndARefusedCamperWritesNothing) {
    const qint64 e = Signup(2, 1);
    for (int choice : {1, 2, 3})
        Insert(10039, "request", "RequestID", {"EventID", "CamperStaffID", "Choice"}, {e, c[choice - 1], choice});
    // The camper's Gender of 1 and the event's GenderCamper of 2 do not match, which is what makes
    // the later scan a refusal.
    Exec("UPDATE staff SET Gender=1 WHERE StaffID=?", {c[0]});
    Exec("UPDATE event SET GenderCamper=2 WHERE EventID=?", {e});
    Open();
    ChooseType();
    QStringList choices;
    for (int r = 0; r < w->lstRequests->RowCount(); ++r) choices << w->lstRequests->Cell(r, 2);
    // Only the presence of all three numbers matters here, so sorting keeps the check independent
    // of the list's order.
    choices.sort();
    EXPECT_EQ(choices, (QStringList{"1", "2", "3"}));

    Scan("C2042");
    // The answer has to be queued first, because the box opens while the scan is still being
    // handled. This camper already holds choice 1 for the event, yet the refusal is expected
    // instead of the quiet treatment of a stored pair.
    ui.ExpectBox(Util5::Button::First);
    Scan("E" + QString::number(e));
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].icon, Util5::Icon::Stop);
    EXPECT_EQ(ui.Boxes()[0].message, Events::QualityInfo);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM request"), 3);
    EXPECT_EQ(LogLines(), QStringList{});
}

TEST_F(RequestsSimpleTest, ALogoutClosesTheWindow) {
    Open();
    // A QPointer turns null when its object is destroyed, whereas the plain pointer w would keep
    // the old address and prove nothing.
    QPointer<frmRequestsSimple> open = w;
    Globals::Logout();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull());
    EXPECT_EQ(frmRequestsSimple::Existing(), nullptr);
}

}  // namespace
