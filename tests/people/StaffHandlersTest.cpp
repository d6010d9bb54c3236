// The person editor's field handlers: short name, "Active" dates, bunk and unit, barcode, time-off and Select.
#include "people/StaffEditorFixture.h"

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "platform/MySQL.h"
#include "platform/PopupTags.h"
#include "util/Util5.h"
#include "support/EndWindows.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Works single controls of an open person editor and checks what their handlers change in the
// form, in the Modified flag and in the staff row. Each test opens ann's record under a ScriptedUi
// that answers the message boxes, then sets a widget directly or clicks through driver. Results
// are read from the widgets, from TestProbe or by SQL. SetUp gives the season an end and the bunk
// a unit and a session, which the date and bunk tests rely on; the end date is shared state, so
// TearDown puts it back.
class StaffHandlers : public StaffEditor {
protected:
    void SetUp() override {
        StaffEditor::SetUp();
        // A skip or fatal failure leaves only the function it happens in, so without this test the
        // lines below would still run on a fixture that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        savedEnd = Data::Days.EndDate;
        Data::Days.EndDate = QDateTime(QDate(2025, 8, 15), QTime(0, 0));
        // This is the unit that choosing the bunk must select in
        // ABunkSelectsItsUnitAndNoneLeavesTheUnit.
        Exec("UPDATE bunk SET UnitID=? WHERE BunkID=?", {unit, bunk});
        // The bunk popup lists only bunks in camp during the active days.
        const qint64 session =
            Add(RecordCode::Session, "UPDATE session SET Name='All', DayBegin=0, DayEnd=20 WHERE SessionID=?");
        Add(RecordCode::BunkSession, "UPDATE bunksession SET BunkID=?, SessionID=? WHERE BSID=?", {bunk, session});
    }
    void TearDown() override {
        Data::Days.EndDate = savedEnd;
        StaffEditor::TearDown();
    }
    QDateTime savedEnd;
};

TEST_F(StaffHandlers, FLastAddsTheBunkOnlyForACamper) {
    ScriptedUi ui;
    frmStaff* w = Open(ann);
    ASSERT_TRUE(w);
    w->txtFirstname->setText("Jo");
    w->txtLastname->setText("Smith");
    ASSERT_TRUE(PopupTags::SelectTag(w->cbxBunk, bunk));
    const struct {
        int kind;
        bool bunkChosen;
        const char* expected;
    } cases[] = {{12, true, "J.Smith (Pine)"}, {1, true, "J.Smith"}, {12, false, "J.Smith"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        w->radStaffType(c.kind)->setChecked(true);
        w->cbxBunk->setCurrentIndex(c.bunkChosen ? PopupTags::IndexOfTag(w->cbxBunk, bunk)
                                                 : w->cbxBunk->findText("(None)"));
        // The choices above may have marked the record already; clearing the flag ties the check
        // below to the button.
        w->TestProbe().Modified = false;
        driver->click("cmdFLast");
        EXPECT_EQ(w->txtPName->text(), c.expected);
        EXPECT_TRUE(w->TestProbe().Modified);
    }
}

TEST_F(StaffHandlers, ActiveWithAnEarlierStartTakesTheSeasonsDates) {
    ScriptedUi ui;
    // Stored as inactive before the form loads, because a check box signals only a real change of
    // state and setChecked(true) on a checked box would run no handler.
    Exec("UPDATE staff SET Active=0 WHERE StaffID=?", {ann});
    frmStaff* w = Open(ann);
    ASSERT_TRUE(w);
    // Both dates lie in the year before the season, so the start is too early and both are
    // replaced: the start by 6/25/2025, the end by the 8/15/2025 set in SetUp.
    w->txtStartDate->setText("6/1/2024");
    w->txtEndDate->setText("7/1/2024");
    w->chActive->setChecked(true);
    EXPECT_EQ(w->txtStartDate->text(), "6/25/2025");
    EXPECT_EQ(w->txtEndDate->text(), "8/15/2025");
    // isVisibleTo asks whether the label would show if the window did, so the answer does not
    // depend on the window being on screen.
    EXPECT_TRUE(w->lblDatesUpdated->isVisibleTo(w));
    EXPECT_TRUE(w->txtStartDate->styleSheet().contains(QColor::fromRgb(Data::Display.GridColorSmudge).name()));
    EXPECT_TRUE(w->TestProbe().Modified);

    // Unchecking changes no date; a start within the season is kept.
    w->chActive->setChecked(false);
    // 7/1/2025 falls between 6/25 and 8/15, so checking the box again must leave it alone.
    w->txtStartDate->setText("7/1/2025");
    w->chActive->setChecked(true);
    EXPECT_EQ(w->txtStartDate->text(), "7/1/2025");
    EXPECT_EQ(w->txtEndDate->text(), "8/15/2025");
}

TEST_F(StaffHandlers, ActiveWithAnUnreadableStartTellsAndChangesNothing) {
    ScriptedUi ui;
    Exec("UPDATE staff SET Active=0 WHERE StaffID=?", {ann});
    frmStaff* w = Open(ann);
    ASSERT_TRUE(w);
    {
        // With the field's signals blocked, typing the text runs no handler, so Modified stays
        // false until the box is checked. The block ends with this scope, before the handler under
        // test runs.
        QSignalBlocker quiet(w->txtStartDate);
        w->txtStartDate->setText("nonsense");
    }
    // The answer is queued first because the message box opens and closes inside setChecked.
    ui.ExpectBox(Util5::Button::First, "Invalid date format for Start Date");
    w->chActive->setChecked(true);
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_FALSE(w->TestProbe().Modified);
    EXPECT_EQ(w->txtStartDate->text(), "nonsense");
    EXPECT_FALSE(w->lblDatesUpdated->isVisibleTo(w));
}

TEST_F(StaffHandlers, ABunkSelectsItsUnitAndNoneLeavesTheUnit) {
    ScriptedUi ui;
    frmStaff* w = Open(ann);
    ASSERT_TRUE(w);
    // With no unit chosen beforehand, the unit found below can only come from choosing the bunk.
    w->cbxUnit->setCurrentIndex(-1);
    ASSERT_TRUE(PopupTags::SelectTag(w->cbxBunk, bunk));
    EXPECT_EQ(PopupTags::SelectedTag(w->cbxUnit).toLongLong(), unit);
    EXPECT_TRUE(w->TestProbe().Modified);

    // Cleared again so that a unit picked by the "(None)" choice would show up as an index other
    // than -1.
    w->cbxUnit->setCurrentIndex(-1);
    w->TestProbe().Modified = false;
    w->cbxBunk->setCurrentIndex(w->cbxBunk->findText("(None)"));
    EXPECT_EQ(w->cbxBunk->currentText(), "(None)");
    EXPECT_EQ(w->cbxUnit->currentIndex(), -1);
    EXPECT_TRUE(w->TestProbe().Modified);
}

TEST_F(StaffHandlers, TheBarcodeButtonDrawsANumberThatTheSaveStores) {
    ScriptedUi ui;
    frmStaff* w = Open(ann);
    ASSERT_TRUE(w);
    driver->click("cmdGetBarcode");
    const QString drawn = w->txtBarcode->text();
    EXPECT_GT(drawn.toLongLong(), 0);
    EXPECT_TRUE(w->TestProbe().Modified);
    // Until the save the drawn number exists only in the form; the row still holds something else.
    EXPECT_NE(Value("SELECT Barcode FROM staff WHERE StaffID=?", {ann}), drawn);
    EXPECT_TRUE(w->SaveRecord());
    EXPECT_EQ(Value("SELECT Barcode FROM staff WHERE StaffID=?", {ann}), drawn);
}

// Another user gives the drawn number to somebody else before the save: the save draws the next free one under
// the barcode lock, stores it and shows it, so no barcode is held twice.
TEST_F(StaffHandlers, ANumberTakenMeanwhileIsDrawnAgainAtTheSave) {
    ScriptedUi ui;
    frmStaff* w = Open(ann);
    ASSERT_TRUE(w);
    driver->click("cmdGetBarcode");
    const qint64 drawn = w->txtBarcode->text().toLongLong();
    ASSERT_GT(drawn, 0);
    // This write has to fall between the draw and the save: the number was free when ann's form
    // drew it and is bob's when the form is saved.
    Other()->Run("UPDATE staff SET Barcode=? WHERE StaffID=?", {drawn, bob});
    EXPECT_TRUE(w->SaveRecord());
    const qint64 stored = Count("SELECT Barcode FROM staff WHERE StaffID=?", {ann});
    EXPECT_GT(stored, 0);
    EXPECT_NE(stored, drawn);
    EXPECT_EQ(w->txtBarcode->text().toLongLong(), stored);
    // Bob keeps the drawn number and ann alone holds the new one.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE Barcode=?", {stored}), 1);
}

TEST_F(StaffHandlers, ATimeOffChoiceLocksTheRebuildButtonsUntilTheSave) {
    ScriptedUi ui;
    frmStaff* w = Open(ann);
    ASSERT_TRUE(w);
    const QList<QPushButton*> rebuild = {w->cmdUpdateOffEventsCurrent, w->cmdUpdateOffEventsFuture,
                                         w->cmdUpdateOffEventsAll};
    for (QPushButton* b : rebuild) EXPECT_TRUE(b->isEnabled());
    ASSERT_TRUE(PopupTags::SelectTag(w->cbxTimeOffPlan, plan));
    // While the chosen plan exists only in the form the three buttons are off; the successful save
    // below turns them on again.
    for (QPushButton* b : rebuild) EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(w->SaveRecord());
    for (QPushButton* b : rebuild) EXPECT_TRUE(b->isEnabled());
}

TEST_F(StaffHandlers, SelectAsksToSaveOnlyAUserWhoMayThenLeavesThePerson) {
    // The first button saves "Annie", the third leaves the stored nickname empty, and a user
    // without the update privilege gets no question and no write.
    const struct {
        bool mayUpdate;
        qint64 answer;
        const char* stored;
        int boxes;
    } cases[] = {{true, Util5::Button::First, "Annie", 1},
                 {true, Util5::Button::Third, "", 1},
                 {false, Util5::Button::First, "", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boxes + int(c.answer));
        ScriptedUi ui;
        // The first case stores "Annie", which would otherwise still be in the row when the next
        // case expects it empty.
        Exec("UPDATE staff SET Nickname='' WHERE StaffID=?", {ann});
        frmStaff* w = Open(ann);
        ASSERT_TRUE(w);
        w->txtNickname->setText("Annie");
        // Withdrawn only after the form is open and edited, so the cases differ solely in what
        // happens at the click.
        Data::Session.PrivUpdate = c.mayUpdate;
        if (c.boxes) ui.ExpectBox(c.answer, "Do you want to save this record?");
        // Clicking Select runs the picker before it returns, so its cancelling is arranged
        // beforehand.
        ui.ExpectModal([](QDialog&) { return int(QDialog::Rejected); });
        driver->click("cmdSelect");
        // The session is shared, so the privilege is given back before the next case opens the
        // form.
        Data::Session.PrivUpdate = true;
        EXPECT_EQ(ui.Boxes().size(), c.boxes);
        EXPECT_EQ(Value("SELECT Nickname FROM staff WHERE StaffID=?", {ann}), c.stored);
        // The picker was cancelled: no person, fields off.
        EXPECT_EQ(w->TestProbe().PID, 0);
        EXPECT_FALSE(w->txtFirstname->isEnabled());
        TestSupport::DeleteDroppingEdits(w);
        // Qt keeps deferred deletions until an event loop handles them; sending them here clears
        // what this case left before the next one opens its window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
