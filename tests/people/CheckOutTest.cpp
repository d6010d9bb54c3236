// The check-out window: finding the person by card or typed name, the record a check-out creates and its log
// text, and the refusals that create nothing.
#include "people/CheckInOutTest.h"

#include "platform/Canvas.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {

class CheckOut : public CheckInOutTest {
protected:
    frmCheckOut* Open() {
        frmCheckOut* w = frmCheckOut::Open();
        driver.emplace(w);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }
    void Scan(const QString& text) {
        driver->click("cmdScanID");
        driver->control<QLineEdit>("txtScanID")->setText(text);
        driver->key("txtScanID", Qt::Key_Return);
    }
    qint64 Records() { return Count("SELECT COUNT(*) FROM outofcamp"); }

    std::optional<WindowDriver> driver;
};

TEST_F(CheckOut, ScannedCardsAndTypedNames) {
    struct Case {
        QString typed;
        qint64 person;  // 0: nobody
    };
    const Case cases[] = {
        {"C1042", ivy},  // a card finds an inactive person too
        {"c1042", ivy},
        {"S1042", ivy},
        {"1042", ivy},
        {"C77", cole},
        {"Cole Smith", cole},  // the inactive namesake is not asked about
        {"Smith , Cole", cole},
        {"Bobby Hale", 0},  // a nickname is no first name
        {"Dana Twin", 0},   // two active namesakes
        {"0", 0},           // barcode 0 is everybody without a card
        {"C0", 0},
        {"1234567890123456789012345", 0},
        {"C12x", 0},
        {"C9999", 0},
        {"Smith", 0},
        {"", 0},
    };
    ScriptedUi ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        frmCheckOut* w = Open();
        const int beeps = ui.Beeps();
        Scan(c.typed);
        if (c.person) {
            EXPECT_EQ(w->PersonID(), c.person);
            EXPECT_FALSE(driver->isVisible("cvScan"));
            EXPECT_TRUE(driver->isEnabled("cmdSave"));
            EXPECT_EQ(ui.Beeps() - beeps, 0);
        } else {
            EXPECT_EQ(w->PersonID(), 0);
            EXPECT_EQ(ui.Beeps() - beeps, 3);
            EXPECT_TRUE(driver->isVisible("cvScan"));
            EXPECT_FALSE(driver->isEnabled("cmdSave"));
        }
        EXPECT_EQ(driver->text("txtScanID"), "");
    }
}

TEST_F(CheckOut, NobodyFoundKeepsTheLoadedPerson) {
    ScriptedUi ui;
    frmCheckOut* w = Open();
    Scan("C77");
    ASSERT_EQ(w->PersonID(), cole);
    const QString shown = driver->text("txtName");
    Scan("Dana Twin");
    EXPECT_EQ(w->PersonID(), cole);
    EXPECT_EQ(driver->text("txtName"), shown);
    EXPECT_TRUE(driver->isEnabled("cmdSave"));
    // Opening again starts with no person: nothing can be saved for the one shown before.
    frmCheckOut::Open();
    EXPECT_EQ(w->PersonID(), 0);
    EXPECT_EQ(driver->text("txtName"), "");
    EXPECT_FALSE(driver->isEnabled("cmdSave"));
}

TEST_F(CheckOut, AdmittedCreatesOneOpenRecordAndLogsItInOrder) {
    // The moment loaded is kept to the minute shown, however late OK is pressed.
    Clock::SetSource([] { return QDateTime(QDate(2025, 7, 8), QTime(9, 14, 37)); });
    ScriptedUi ui;
    frmCheckOut* w = Open();
    Scan("C77");
    EXPECT_EQ(driver->text("txtName"), People::GetPersonName(cole, true, false) + " " + People::GetPersonTypeName(1));
    Clock::SetSource([] { return QDateTime(QDate(2025, 7, 8), QTime(9, 40, 0)); });
    driver->click("optReason(1)");
    EXPECT_EQ(driver->control<QPlainTextEdit>("txtNotes")->toPlainText(), "Medical - Admitted");
    EXPECT_TRUE(driver->control<QCheckBox>("chInCamp")->isChecked());
    QPointer<frmCheckOut> alive(w);
    driver->click("cmdSave");
    Settle();
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(Records(), 1);
    EXPECT_EQ(Value("SELECT CONCAT_WS('|', StaffID, OutByUserID, OutDate, InCamp, Notes, InByUserID, Seq) "
                    "FROM outofcamp"),
              QString("%1|%2|2025-07-08 09:14:00|1|Medical - Admitted|0|1").arg(cole).arg(admin));
    EXPECT_EQ(Texts().last(),
              "Created Out of Camp record for Cole Smith; Checked out by: " + DispUtil::GetUserFullname(admin) +
                  "; Out Date/Time: 2025-07-08 09:14:00; InCamp: True; Notes");
    // The next opening starts empty.
    Open();
    EXPECT_EQ(driver->text("txtName"), "");
}

TEST_F(CheckOut, RefusalsCreateNothing) {
    AddOut(ivy, kNow);
    const qint64 before = Records();
    ScriptedUi ui;
    Open();
    // A person already out: OK stays disabled.
    ui.ExpectBox(
        1, People::GetPersonName(ivy, true, false) + " " + People::GetPersonTypeName(1) + " is already checked out");
    Scan("1042");
    EXPECT_FALSE(driver->isEnabled("cmdSave"));
    EXPECT_TRUE(driver->isEnabled("txtNotes"));

    // Loaded but nothing chosen or typed.
    Scan("C77");
    ui.ExpectBox(1, "Select the reason");
    driver->click("cmdSave");

    // Notes the latin1 table cannot hold are refused with the field named.
    driver->click("optReason(3)");
    driver->control<QPlainTextEdit>("txtNotes")->setPlainText("Out of camp: Łódź");
    ui.ExpectBox(1, "Notes and Expected Return holds characters that cannot be stored");
    driver->click("cmdSave");
    EXPECT_EQ(ui.Boxes().last().explanation, "Remove or replace these characters: Ł (U+0141), ź (U+017A)");

    // Nobody signed in.
    Data::Session.CurUser = 0;
    driver->control<QPlainTextEdit>("txtNotes")->setPlainText("Out of camp: home");
    ui.ExpectBox(1, "Nobody is logged in");
    driver->click("cmdSave");
    EXPECT_EQ(Records(), before);
    EXPECT_NE(frmCheckOut::Existing(), nullptr);
}

// Another computer checks the same person out while this window shows him: OK makes no second open record.
TEST_F(CheckOut, ACheckOutMadeMeanwhileByAnotherUserIsRefused) {
    ScriptedUi ui;
    Open();
    Scan("C77");
    driver->click("optReason(1)");
    ASSERT_TRUE(driver->isEnabled("cmdSave"));
    const qint64 theirs = AddOut(cole, kNow, "Out of camp: home", 0);
    ui.ExpectBox(
        1, People::GetPersonName(cole, true, false) + " " + People::GetPersonTypeName(1) + " is already checked out");
    driver->click("cmdSave");
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM outofcamp WHERE StaffID=? AND InByUserID=0", {cole}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM outofcamp WHERE ID<>?", {theirs}), 0);
    EXPECT_FALSE(driver->isEnabled("cmdSave"));
    EXPECT_NE(frmCheckOut::Existing(), nullptr);
    // Nothing is left to save: closing asks nothing.
    driver->click("cmdClose");
    Settle();
    EXPECT_EQ(frmCheckOut::Existing(), nullptr);
}

TEST_F(CheckOut, CancelAsksOnlyForChangesAndSaveStaysOpen) {
    ScriptedUi ui;
    frmCheckOut* w = Open();
    Scan("C77");
    driver->click("optReason(2)");
    EXPECT_FALSE(driver->control<QCheckBox>("chInCamp")->isChecked());
    ui.ExpectBox(1, "Do you want to save this record?");
    driver->pressEscape();
    EXPECT_EQ(frmCheckOut::Existing(), w);
    EXPECT_EQ(Records(), 0);
    ui.ExpectBox(3, "Do you want to save this record?");
    driver->click("cmdClose");
    Settle();
    EXPECT_EQ(frmCheckOut::Existing(), nullptr);
}

TEST_F(CheckOut, ScanAreaPaintsTheSmudgeColour) {
    ScriptedUi ui;
    Open();
    driver->click("cmdScanID");
    auto* canvas = driver->control<Canvas>("cvScan");
    ASSERT_NE(canvas, nullptr);
    const QImage image = canvas->grab().toImage();
    EXPECT_EQ(image.pixelColor(2, 2), QColor::fromRgb(Data::Display.GridColorSmudge & 0xFFFFFF));
}

}  // namespace
