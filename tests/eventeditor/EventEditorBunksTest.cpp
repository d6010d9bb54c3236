// The event editor's bunk page: the copy of the bunk tickets, Add and Remove, the count and who changed a row.
#include "EventEditorFixture.h"

#include "data/Data_Display.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"

#include <QLabel>

namespace {

// Takes the event editor's bunk page through one long sequence of adding and removing, in which
// each step builds on the list left by the one before. PickBunks scripts the chooser and must be
// called before the click that opens it. All changes stay in the window's copy, so the last check
// still finds the single stored ticket.
class EventEditorBunks : public EventEditorTest {
protected:
    static void PickBunks(ScriptedUi& ui, const QStringList& bunks, bool confirm = true) {
        // Captures by value, because the handler runs after PickBunks has returned and the
        // caller's temporary list is gone.
        ui.ExpectModal([bunks, confirm](QDialog& d) {
            d.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
            WindowDriver chooser(&d);
            // Control adds each bunk to the selection; a plain click would replace it.
            for (const QString& b : bunks) chooser.choose("lstSelect", b, Qt::ControlModifier);
            chooser.click(confirm ? "cmdOK" : "cmdCancel");
            return d.result();
        });
    }
};

TEST_F(EventEditorBunks, AddSkipsBunksPresentAlsoMarkedOnesAndRemoveMarksWithoutCounting) {
    ScriptedUi ui;
    frmEvent* w = Edit(swim);
    ASSERT_TRUE(w);
    w->tabEvent->SetValue(frmEvent::PageBunks);
    WindowDriver form(w);
    EXPECT_EQ(form.rows("lstBunks"), QStringList({"Bunk 1"}));
    EXPECT_EQ(form.text("lblBunks"), "1 Bunk");

    PickBunks(ui, {"Bunk 1", "Bunk 2"}, false);
    form.click("cmdAddBunks");
    EXPECT_EQ(form.rows("lstBunks"), QStringList({"Bunk 1"}));
    EXPECT_EQ(TickedBoxes(*w), QStringList());

    PickBunks(ui, {"Bunk 1", "Bunk 2", "Bunk 3"});
    form.click("cmdAddBunks");
    EXPECT_EQ(form.rows("lstBunks"), QStringList({"Bunk 1", "Bunk 2", "Bunk 3"}));
    EXPECT_EQ(form.text("lblBunks"), "3 Bunks");
    EXPECT_EQ(TickedBoxes(*w), QStringList({"chModBunks"}));
    // Index 0 is the stored Bunk 1, so index 1 is the new Bunk 2, whose ID stays 0 until it is
    // saved.
    EXPECT_EQ(w->TestProbe().Btkt[1].BtktID, 0);
    EXPECT_TRUE(w->TestProbe().Btkt[1].Changed);

    // Who and when follow a single selection only.
    form.choose("lstBunks", "Bunk 2");
    EXPECT_TRUE(form.text("UpdateInfoBunk").startsWith(DispUtil::GetUserFullname(Data::Session.CurUser)));
    form.choose("lstBunks", "Bunk 1", Qt::ControlModifier);
    EXPECT_EQ(form.text("UpdateInfoBunk"), "");
    form.click("cmdRemoveBunks");
    EXPECT_EQ(form.rows("lstBunks"), QStringList({"Bunk 1 (Delete)", "Bunk 2 (Delete)", "Bunk 3"}));
    EXPECT_TRUE(form.selectedRows("lstBunks").isEmpty());
    // Three rows less two marked ones leaves one.
    EXPECT_EQ(form.text("lblBunks"), "1 Bunk");

    // A marked bunk chosen again stays marked; nothing is added for it.
    PickBunks(ui, {"Bunk 1"});
    form.click("cmdAddBunks");
    EXPECT_EQ(form.rows("lstBunks"), QStringList({"Bunk 1 (Delete)", "Bunk 2 (Delete)", "Bunk 3"}));

    // The earlier removal cleared the selection and adding selected nothing, so Remove has no row
    // to work on.
    ui.ExpectBox(1, "Select a Bunk");
    form.click("cmdRemoveBunks");
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].icon, 2);
    // Nothing of it reached the database.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE EventID=?", {swim}), 1);
}

}  // namespace
