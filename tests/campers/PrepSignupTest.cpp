// The Prepare Signups window on a real server: its opening, the barcode status and what Assign and Fix change.
#include "campers/PrepSignupFixture.h"

#include "options/Globals_Login.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "support/CloseMidRun.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSet>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QColor TextColour(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

// "StaffID:Barcode" of every person, by StaffID.
class PrepBarcodeTest : public PrepSignupTest {
protected:
    QStringList Numbers(const QString& where = "1") {
        QStringList rows;
        auto rs = Other()->Run("SELECT StaffID, Barcode FROM staff WHERE " + where + " ORDER BY StaffID");
        for (; rs && !rs->AtEnd(); rs->MoveNext())
            rows << rs->StringValue("StaffID") + ":" + rs->StringValue("Barcode");
        return rows;
    }
    QList<qint64> Barcodes(const QString& where) {
        QList<qint64> values;
        auto rs = Other()->Run("SELECT Barcode FROM staff WHERE " + where + " ORDER BY Barcode");
        for (; rs && !rs->AtEnd(); rs->MoveNext()) values << rs->IntegerValue("Barcode");
        return values;
    }
    void ExpectStatus(const QString& missing, bool missingRed, const QString& duplicates, bool duplicatesRed) {
        EXPECT_EQ(w->lblMissingBarcodes->text(), missing);
        EXPECT_EQ(TextColour(w->lblMissingBarcodes), missingRed ? QColor(0xFF, 0, 0) : QColor(0, 0, 0));
        EXPECT_EQ(form->isEnabled("cmdAssignBarcodes"), missingRed);
        EXPECT_EQ(w->lblDuplicateBarcodes->text(), duplicates);
        EXPECT_EQ(TextColour(w->lblDuplicateBarcodes), duplicatesRed ? QColor(0xFF, 0, 0) : QColor(0, 0, 0));
        EXPECT_EQ(form->isEnabled("cmdFixDupBarcodes"), duplicatesRed);
    }
};

TEST_F(PrepSignupTest, OpensWithTheTypesTheBunksOfTheRangeAndTheLabelDefaults) {
    Open();
    EXPECT_EQ(w->windowTitle(), "Prepare Signups");
    EXPECT_EQ(w->tabSignups->Value(), 0);
    EXPECT_EQ(w->tabSignups->Caption(2), "Cabins");
    EXPECT_EQ(form->text("lblBunkSelect"), "Select Cabins");
    EXPECT_EQ(form->text("chAdvance"), "Advance to new sheet after each Cabin");
    EXPECT_EQ(form->text("chSkip"), "Skip a label between each Camper");
    EXPECT_EQ(form->rows("lstEType"), QStringList({"Activity", "Meal", "Signup", "Trip"}));
    EXPECT_EQ(w->lstEType->Cell(0, 0), QString::number(season.etypeActivity));
    EXPECT_EQ(form->rows("lstBunks").size(), 8);
    EXPECT_EQ(w->lstBunks->Cell(0, 0), QString::number(season.bunk[0]));
    EXPECT_EQ(form->text("cbxIdentify"), "(None)");
    EXPECT_EQ(w->cbxIdentify->count(), 4);
    EXPECT_EQ(w->cbxIdentify->itemData(3).toLongLong(), 3);
    EXPECT_EQ(form->text("txtCount"), "1");
    EXPECT_TRUE(w->chSkip->isChecked());
    EXPECT_FALSE(w->chAdvance->isChecked());
    EXPECT_EQ(w->cbxEType->currentIndex(), -1);
    EXPECT_EQ(w->cbxEType->count(), 4);
    EXPECT_EQ(form->text("lblWeeksInfo"), Data::WeeksInfo(0, 0) + "   " + Data::DaysInfo(0, 0));
    EXPECT_TRUE(scripted->Boxes().isEmpty());
    // The same window again, with what the user left in it.
    w->txtCount->setText("4");
    EXPECT_EQ(frmPrepSignup::ShowWindow(), w.data());
    EXPECT_EQ(form->text("txtCount"), "4");
}

TEST_F(PrepSignupTest, ARangeNoSessionCoversListsNoBunkAndActivationFollowsTheRange) {
    Exec("UPDATE session SET DayEnd=5");
    Data::Days.DayBegin = 3;
    Data::Days.DayEnd = 9;
    Open();
    EXPECT_TRUE(form->rows("lstBunks").isEmpty());
    const QString before = form->text("lblWeeksInfo");
    Data::Days.DayBegin = 8;
    Data::Days.DayEnd = 9;
    w->Event_Activate();
    EXPECT_EQ(form->text("lblWeeksInfo"), Data::WeeksInfo(0, 0) + "   " + Data::DaysInfo(0, 0));
    EXPECT_NE(form->text("lblWeeksInfo"), before);
}

TEST_F(PrepBarcodeTest, StatusCountsActiveCampersAndSharedNumbersOnlyAtOpeningAndAfterActions) {
    Open();
    ExpectStatus("All active campers have barcodes", false, "No duplicate barcodes", false);
    w->close();
    // Persons who do not count: an inactive camper and a staff member without a number.
    Exec("UPDATE staff SET Active=0, Barcode=0 WHERE StaffID=?", {season.camper[0]});
    Exec("UPDATE staff SET Barcode=0 WHERE StaffID=?", {season.counselor[0]});
    Open();
    ExpectStatus("All active campers have barcodes", false, "No duplicate barcodes", false);
    w->close();
    // One CIT without a number and two staff members sharing one.
    Exec("UPDATE staff SET Barcode=0 WHERE StaffID=?", {season.cit[0]});
    Exec("UPDATE staff SET Barcode=? WHERE StaffID IN (?,?)", {990001, season.counselor[1], season.specialist[0]});
    Open();
    ExpectStatus("1 active campers are missing barcodes", true, "Duplicate barcodes founed", true);
    // Changes made elsewhere show only after an action or a new opening, never on activation.
    Exec("UPDATE staff SET Barcode=990002 WHERE StaffID=?", {season.cit[0]});
    w->Event_Activate();
    ExpectStatus("1 active campers are missing barcodes", true, "Duplicate barcodes founed", true);
}

TEST_F(PrepBarcodeTest, AssignNumbersActiveCampersFromOneAndLeavesEveryoneElse) {
    Exec("UPDATE staff SET Barcode=0");
    Exec("UPDATE staff SET Active=0 WHERE StaffID=?", {season.camper[5]});
    const QString campers = "Active<>0 AND StaffType>=10";
    const QStringList others = Numbers("NOT (" + campers + ")");
    Open();
    EXPECT_TRUE(form->text("lblMissingBarcodes").endsWith(" active campers are missing barcodes"));
    form->click("cmdAssignBarcodes");
    const QList<qint64> numbers = Barcodes(campers);
    ASSERT_FALSE(numbers.isEmpty());
    for (int i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], i + 1);
    EXPECT_EQ(Numbers("NOT (" + campers + ")"), others);
    ExpectStatus("All active campers have barcodes", false, "No duplicate barcodes", false);
}

TEST_F(PrepBarcodeTest, FixGivesEveryHolderOfASharedNumberANewOneAndFreesIt) {
    Exec("UPDATE staff SET Barcode=StaffID+500000");
    const qint64 shared = 777;
    const QList<qint64> holders = {season.counselor[0], season.camper[1], season.specialist[1]};
    for (qint64 id : holders) Exec("UPDATE staff SET Barcode=? WHERE StaffID=?", {shared, id});
    Exec("UPDATE staff SET Active=0 WHERE StaffID=?", {season.camper[1]});
    const QString holderList = QString("StaffID IN (%1,%2,%3)").arg(holders[0]).arg(holders[1]).arg(holders[2]);
    const QStringList others = Numbers("NOT " + holderList);
    Open();
    ExpectStatus("All active campers have barcodes", false, "Duplicate barcodes founed", true);
    form->click("cmdFixDupBarcodes");
    const QList<qint64> renumbered = Barcodes(holderList);
    ASSERT_EQ(renumbered.size(), 3);
    EXPECT_EQ(QSet<qint64>(renumbered.begin(), renumbered.end()).size(), 3);
    EXPECT_FALSE(renumbered.contains(shared));
    EXPECT_FALSE(renumbered.contains(0));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE Barcode=?", {shared}), 0);
    EXPECT_EQ(Numbers("NOT " + holderList), others);
    ExpectStatus("All active campers have barcodes", false, "No duplicate barcodes", false);
}

// A shared number whose renumbering the server refuses is told and stays shared; the other numbers are fixed.
TEST_F(PrepBarcodeTest, FixGoesOnPastARefusedNumber) {
    Exec("UPDATE staff SET Barcode=StaffID+500000");
    const QList<qint64> shared{771, 772, 773};
    for (int i = 0; i < 3; ++i)
        for (qint64 id : {season.counselor[i], season.camper[i]})
            Exec("UPDATE staff SET Barcode=? WHERE StaffID=?", {shared[i], id});
    Exec(
        "CREATE TRIGGER refuse BEFORE UPDATE ON staff FOR EACH ROW IF OLD.Barcode = 771 AND NEW.Barcode <> 771 THEN "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF");
    Open();
    scripted->ExpectBox(1, "Database error refused");
    form->click("cmdFixDupBarcodes");
    Exec("DROP TRIGGER refuse");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE Barcode=771"), 2);
    // Only the refused number is still shared (a freed one may be drawn again).
    EXPECT_EQ(Count("SELECT COUNT(*) FROM (SELECT Barcode FROM staff GROUP BY Barcode HAVING COUNT(*) > 1) x"), 1);
    ExpectStatus("All active campers have barcodes", false, "Duplicate barcodes founed", true);
}

// Closed by its close box while the shared numbers are fixed (a yield each): the close waits until the fix is done
// and its status shown, so neither the handler nor the button goes on in a deleted window, and then the window
// closes.
TEST_F(PrepBarcodeTest, AClosePutOffWhileNumbersAreFixedRunsOnceTheFixIsShown) {
    Exec("UPDATE staff SET Barcode=StaffID+500000");
    for (const qint64 shared : {777, 778, 779})
        Exec("UPDATE staff SET Barcode=? WHERE StaffID IN (?,?)",
             {shared, season.camper[int(shared - 777) * 2], season.camper[int(shared - 777) * 2 + 1]});
    Open();
    CloseMidRun close(w);
    form->click("cmdFixDupBarcodes");
    ASSERT_TRUE(close.StillOpen());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE Barcode IN (777, 778, 779)"), 0);
    ExpectStatus("All active campers have barcodes", false, "No duplicate barcodes", false);
    EXPECT_TRUE(close.ClosedAfter());
}

// Another user gives one of two holders a new card while the numbers are fixed (a yield each): the number left
// with one holder is no longer shared when its turn comes, and that holder keeps it.
TEST_F(PrepBarcodeTest, ANumberNoLongerSharedWhenItsTurnComesIsKept) {
    Exec("UPDATE staff SET Barcode=StaffID+500000");
    for (const qint64 shared : {777, 778, 779})
        Exec("UPDATE staff SET Barcode=? WHERE StaffID IN (?,?)",
             {shared, season.camper[int(shared - 777) * 2], season.camper[int(shared - 777) * 2 + 1]});
    Open();
    bool theirs = false;
    QTimer::singleShot(0, [&] {
        Exec("UPDATE staff SET Barcode=990779, Seq=Seq+1 WHERE StaffID=?", {season.camper[4]});
        theirs = true;
    });
    form->click("cmdFixDupBarcodes");
    ASSERT_TRUE(theirs);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE Barcode IN (777, 778)"), 0);
    EXPECT_EQ(Count("SELECT Barcode FROM staff WHERE StaffID=?", {season.camper[5]}), 779);
    EXPECT_EQ(Count("SELECT Barcode FROM staff WHERE StaffID=?", {season.camper[4]}), 990779);
    ExpectStatus("All active campers have barcodes", false, "No duplicate barcodes", false);
}

// Kind 10 is the first kind of camper, and a number that exactly two people hold is shared.
TEST_F(PrepBarcodeTest, FirstCamperKindIsNumberedAndANumberOfTwoHoldersIsFreed) {
    Exec("UPDATE staff SET Barcode=StaffID+500000");
    Exec("UPDATE staff SET StaffType=10, Barcode=0 WHERE StaffID=?", {season.camper[0]});
    Exec("UPDATE staff SET Barcode=777 WHERE StaffID IN (?,?)", {season.camper[1], season.counselor[0]});
    Open();
    ExpectStatus("1 active campers are missing barcodes", true, "Duplicate barcodes founed", true);
    form->click("cmdAssignBarcodes");
    EXPECT_NE(Count("SELECT Barcode FROM staff WHERE StaffID=?", {season.camper[0]}), 0);
    form->click("cmdFixDupBarcodes");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE Barcode=777"), 0);
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT Barcode) FROM staff WHERE StaffID IN (?,?)",
                    {season.camper[1], season.counselor[0]}),
              2);
    ExpectStatus("All active campers have barcodes", false, "No duplicate barcodes", false);
}

// A list of 800 holders joined by the server would be cut at its length limit, in the middle of an ID.
TEST_F(PrepBarcodeTest, FixRenumbersExactlyTheHoldersOfAVeryLongList) {
    Exec("UPDATE staff SET Barcode=StaffID+500000");
    const qint64 first = Count("SELECT MAX(StaffID) FROM staff") + 1;
    // 800 copies of a camper holding 4242, keyed anew by the table.
    Exec("CREATE TABLE scratch SELECT * FROM staff WHERE StaffID=?", {season.camper[0]});
    Exec("ALTER TABLE scratch MODIFY StaffID INT NULL");
    Exec("UPDATE scratch SET StaffID=NULL, Barcode=4242");
    for (int i = 0; i < 10; ++i) Exec("INSERT INTO scratch SELECT * FROM scratch");
    Exec("DELETE FROM scratch LIMIT 224");
    Exec("INSERT INTO staff SELECT * FROM scratch");
    Exec("DROP TABLE scratch");
    ASSERT_EQ(Count("SELECT COUNT(*) FROM staff WHERE Barcode=4242 AND StaffID>=?", {first}), 800);
    const QString holders = QString("StaffID>=%1").arg(first);
    const QStringList others = Numbers("NOT (" + holders + ")");
    Open();
    form->click("cmdFixDupBarcodes");
    const QList<qint64> renumbered = Barcodes(holders);
    ASSERT_EQ(renumbered.size(), 800);
    EXPECT_EQ(QSet<qint64>(renumbered.begin(), renumbered.end()).size(), 800);
    EXPECT_FALSE(renumbered.contains(4242));
    EXPECT_EQ(Numbers("NOT (" + holders + ")"), others);
    EXPECT_EQ(form->text("lblDuplicateBarcodes"), "No duplicate barcodes");
}

TEST_F(PrepBarcodeTest, WithoutTheUpdateRightTheButtonsStayOffAndAPressChangesNothing) {
    Exec("UPDATE staff SET Barcode=0 WHERE StaffID=?", {season.camper[0]});
    Exec("UPDATE staff SET Barcode=? WHERE StaffID IN (?,?)", {990001, season.camper[1], season.camper[2]});
    Data::Session.PrivUpdate = false;
    Open();
    EXPECT_EQ(form->text("lblMissingBarcodes"), "1 active campers are missing barcodes");
    EXPECT_FALSE(form->isEnabled("cmdAssignBarcodes"));
    EXPECT_FALSE(form->isEnabled("cmdFixDupBarcodes"));
    const QStringList before = Numbers();
    // Buttons enabled under an earlier login: the press itself tests the right.
    w->cmdAssignBarcodes->setEnabled(true);
    w->cmdAssignBarcodes_Action();
    w->cmdFixDupBarcodes_Action();
    EXPECT_EQ(Numbers(), before);
    // A logout closes the window.
    Data::Session.PrivUpdate = true;
    Globals::Logout();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

}  // namespace
