// The person editor's record buttons.
#include "people/StaffEditorFixture.h"

#include "platform/PagePanel.h"
#include "util/Util5.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using StaffButtons = StaffEditor;

TEST_F(StaffButtons, OKWithNothingChangedClosesWithoutWriting) {
    ScriptedUi ui;
    frmStaff* w = Open(ann);
    // Open fills the driver only when it gets a window, so this must hold before the driver is
    // used.
    ASSERT_TRUE(w);
    // Counted after opening, so that anything logged by the opening itself doesn't matter.
    const int lines = DayLogLines().size();
    driver->click("cmdOK");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(DayLogLines().size(), lines);
}

TEST_F(StaffButtons, ApplyAndOKOnARefusedSaveKeepTheWindowAndTheEdits) {
    ScriptedUi ui;
    frmStaff* w = Open(ann);
    ASSERT_TRUE(w);
    w->txtStartDate->setText("nonsense");
    // The box comes up during the click, so its answer has to be scripted beforehand, once for
    // each of the two refused saves.
    ui.ExpectBox(Util5::Button::First, "Invalid date format for Start Date");
    driver->click("cmdApply");
    ui.ExpectBox(Util5::Button::First, "Invalid date format for Start Date");
    driver->click("cmdOK");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->txtStartDate->text(), "nonsense");
    // The flag has to survive the refusal: OK on an unmodified person closes without saving, which
    // would lose the edit.
    EXPECT_TRUE(w->TestProbe().Modified);
}

TEST_F(StaffButtons, AddMakesANewPersonThatCancelLeavesWithItsDefaults) {
    ScriptedUi ui;
    frmStaff* w = Open(ann);
    ASSERT_TRUE(w);
    // Leaves the first tab, so that the 0 expected below proves that Add went back to it.
    w->TabPanel1->SetValue(2);
    driver->click("cmdAdd");
    ASSERT_GT(w->TestProbe().PID, ann);
    EXPECT_TRUE(w->TestProbe().Modified);
    EXPECT_EQ(w->TabPanel1->Value(), 0);
    EXPECT_EQ(w->txtFirstname->text(), "[First]");
    const qint64 added = w->TestProbe().PID;
    driver->click("cmdCancel");
    EXPECT_FALSE(w->isVisible());
    // Add stores the row at once and Cancel doesn't take it back. CONCAT gives null if any part is
    // null, so this also proves that all four fields were filled.
    EXPECT_EQ(
        Value("SELECT CONCAT(Firstname,'/',Lastname,'/',Active,'/',StaffType) FROM staff WHERE StaffID=?", {added}),
        "[First]/[Last]/1/0");
}

TEST_F(StaffButtons, DeleteAsksWithTheNamesAsTypedThenDisablesTheFields) {
    ScriptedUi ui;
    frmStaff* w = Open(ann);
    ASSERT_TRUE(w);
    w->txtFirstname->setText("Anna");
    // The question takes the first name from the field, not from the row, which still says Ann.
    // The third button declines and the first one deletes.
    ui.ExpectBox(Util5::Button::Third, "Really delete Anna Lee?");
    driver->click("cmdDelete");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM staff WHERE StaffID=?", {ann}), "1");
    EXPECT_TRUE(w->txtFirstname->isEnabled());

    ui.ExpectBox(Util5::Button::First, "Really delete Anna Lee?");
    driver->click("cmdDelete");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM staff WHERE StaffID=?", {ann}), "0");
    EXPECT_FALSE(w->txtFirstname->isEnabled());
    EXPECT_FALSE(w->TestProbe().Modified);
    // The window keeps the key of the deleted person, so only the cleared Modified flag stops the
    // next two clicks from saving.
    EXPECT_EQ(w->TestProbe().PID, ann);
    // Nothing is left to save: Apply writes nothing, OK closes.
    const int lines = DayLogLines().size();
    driver->click("cmdApply");
    driver->click("cmdOK");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(DayLogLines().size(), lines);
}

TEST_F(StaffButtons, AddAndDeleteWithoutTheUpdatePrivilegeDoNothing) {
    ScriptedUi ui;
    frmStaff* w = Open(ann);
    ASSERT_TRUE(w);
    // The right went after the window enabled its buttons.
    Data::Session.PrivUpdate = false;
    const QString people = Value("SELECT COUNT(*) FROM staff");
    // The handler is called directly, so it is its own privilege check that is tested and not the
    // state of the button.
    w->cmdAdd_Action();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM staff"), people);
    EXPECT_EQ(w->TestProbe().PID, ann);
    EXPECT_FALSE(w->TestProbe().Modified);
    w->cmdDelete_Action();
    // The privilege is checked before the question is asked, so no box appears.
    EXPECT_EQ(ui.Boxes().size(), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM staff WHERE StaffID=?", {ann}), "1");
}

}  // namespace
