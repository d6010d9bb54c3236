// The event editor's Campers page: the copy of the camper tickets with marks and counts, Add with the person
// picker and the qualification question, Update, Remove, Restore, the pending-change question and the copy menu.
#include "EventEditorFixture.h"

#include "people/People.h"
#include "people/frmStaffSelect.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "support/EndWindows.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QRadioButton>

namespace {

class EventEditorCampers : public EventEditorTest {
protected:
    void TearDown() override {
        if (frmStaffSelect* w = frmStaffSelect::Existing()) TestSupport::DeleteDroppingEdits(w);
        EventEditorTest::TearDown();
    }
    frmEvent* Open() {
        frmEvent* w = Edit(swim);
        if (w) w->tabEvent->SetValue(frmEvent::PageCampers);
        return w;
    }
    static void PickPersons(ScriptedUi& ui, const QStringList& names) {
        ui.ExpectModal([names](QDialog& d) {
            d.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
            WindowDriver picker(&d);
            // Rows picked by their shown name (the list's first two columns are hidden).
            auto* list = picker.control<ListBox>("lstStaff");
            for (int row = 0; row < list->RowCount(); ++row)
                if (names.contains(list->Cell(row, 2))) list->topLevelItem(row)->setSelected(true);
            EXPECT_EQ(picker.selectedRows("lstStaff").size(), names.size());
            picker.click("cmdOK");
            return d.result();
        });
    }
};

TEST_F(EventEditorCampers, CountsVisibleAndHiddenCampersButNotMarkedOnes) {
    struct Case {
        int visible, hidden;
        QString label;
    };
    for (const Case& c : {Case{0, 0, "0 Campers"}, Case{1, 0, "1 Camper"}, Case{9, 3, "9 Campers, plus 3 hidden"},
                          Case{0, 2, "0 Campers, plus 2 hidden"}}) {
        Exec("DELETE FROM ctkt WHERE EventID=?", {swim});
        for (int i = 0; i < c.visible + c.hidden; ++i) Ctkt(swim, season.camper[i], i >= c.visible ? 1 : 0);
        ScriptedUi ui;
        frmEvent* w = Open();
        ASSERT_TRUE(w);
        WindowDriver form(w);
        EXPECT_EQ(form.text("lblCampers"), c.label);
        EXPECT_EQ(form.rows("lstCampers").size(), c.visible) << c.label.toStdString();
    }
}

TEST_F(EventEditorCampers, AddSkipsCampersPresentAndAsksAboutTheUnqualified) {
    Ctkt(swim, season.camper[0]);
    Ctkt(swim, season.camper[1], 1);
    // Arrives after the event's day: refused by the check.
    Exec("UPDATE staff SET StartDate=? WHERE StaffID IN (?, ?)",
         {season.openDate.addDays(3), season.camper[5], season.camper[6]});
    ScriptedUi ui;
    frmEvent* w = Open();
    ASSERT_TRUE(w);
    WindowDriver form(w);
    EXPECT_EQ(form.rows("lstCampers"), QStringList({"Camper1 Bunk1 (Bunk 1)"}));
    form.choose("lstCampers", "Camper1 Bunk1 (Bunk 1)");
    form.click("cmdRemoveCampers");
    EXPECT_EQ(form.rows("lstCampers"), QStringList({"Camper1 Bunk1 (Bunk 1) (Delete)"}));

    PickPersons(ui, {"Bunk1, Camper1", "Bunk1, Camper2", "Bunk1, Camper3", "Bunk2, Camper3", "Bunk3, Camper1"});
    ui.ExpectBox(2, People::GetPersonName(season.camper[5]));
    ui.ExpectBox(1, People::GetPersonName(season.camper[6]));
    form.click("cmdAddCampers");
    ASSERT_EQ(ui.Boxes().size(), 2);
    EXPECT_EQ(ui.Boxes()[0].message, "Camper3 Bunk2 (Bunk 2)");
    EXPECT_FALSE(ui.Boxes()[0].explanation.isEmpty());
    EXPECT_EQ(ui.Boxes()[0].icon, 3);
    // The marked camper stays marked, the hidden one stays once; the refused one answered "Do not schedule" is out.
    ASSERT_EQ(form.rows("lstCampers"),
              QStringList({"Camper1 Bunk1 (Bunk 1) (Delete)", "Camper3 Bunk1 (Bunk 1)", "Camper1 Bunk3 (Bunk 3)"}));
    EXPECT_EQ(form.text("lblCampers"), "2 Campers, plus 1 hidden");
    EXPECT_EQ(TickedBoxes(*w), QStringList({"chModCampers"}));
    EXPECT_EQ(w->TestProbe().Ctkt[3].Choice, 1);
    EXPECT_EQ(w->TestProbe().Ctkt[3].CtktID, 0);
}

TEST_F(EventEditorCampers, UpdateRemoveRestoreAndThePendingChangeQuestion) {
    for (int i = 0; i < 3; ++i) Ctkt(swim, season.camper[i]);
    Exec("UPDATE ctkt SET Choice=3 WHERE EventID=? AND CamperStaffID=?", {swim, season.camper[2]});
    ScriptedUi ui;
    frmEvent* w = Open();
    ASSERT_TRUE(w);
    WindowDriver form(w);
    const QStringList loaded = {"Camper1 Bunk1 (Bunk 1)", "Camper2 Bunk1 (Bunk 1)", "Camper3 Bunk1 (Bunk 1) [3]"};
    EXPECT_EQ(form.rows("lstCampers"), loaded);

    // Several rows: the controls are cleared, so Update sets No-Show on all and keeps each choice.
    form.choose("lstCampers", 1);
    form.choose("lstCampers", 2, Qt::ControlModifier);
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(w->radChoice(i)->isChecked());
    form.check("chNoShow");
    form.click("cmdUpdateCamper");
    EXPECT_TRUE(w->TestProbe().Ctkt[1].NoShow && w->TestProbe().Ctkt[2].NoShow);
    EXPECT_EQ(w->TestProbe().Ctkt[2].Choice, 3);
    EXPECT_EQ(w->TestProbe().Ctkt[1].Choice, 1);
    EXPECT_TRUE(ui.Boxes().isEmpty());

    // A change of choice, then another camper: "Save" keeps the first camper selected.
    form.choose("lstCampers", 0);
    form.click("radChoice(2)");
    ui.ExpectBox(1, "Do you want to save changes to Camper1 Bunk1 (Bunk 1)?");
    form.choose("lstCampers", 1);
    EXPECT_EQ(w->TestProbe().Ctkt[0].Choice, 2);
    EXPECT_EQ(form.selectedRows("lstCampers"), QStringList({"Camper1 Bunk1 (Bunk 1) [2]"}));

    // Remove, then Restore: the stored values come back.
    form.choose("lstCampers", 0);
    form.choose("lstCampers", 1, Qt::ControlModifier);
    form.click("cmdRemoveCampers");
    EXPECT_EQ(form.text("lblCampers"), "1 Camper");
    form.choose("lstCampers", 0);
    form.choose("lstCampers", 1, Qt::ControlModifier);
    form.click("cmdRestoreCamper");
    EXPECT_EQ(form.rows("lstCampers"), loaded);
    EXPECT_FALSE(w->TestProbe().Ctkt[0].Changed || w->TestProbe().Ctkt[1].Changed);
    EXPECT_FALSE(w->TestProbe().Ctkt[1].NoShow);

    // The copy menu takes the plain names of the rows.
    form.choose("lstCampers", 2);
    QMenu menu;
    w->lstCampers_ConstructContextualMenu(menu, 0, 0);
    ASSERT_EQ(menu.actions().size(), 2);
    w->lstCampers_ContextualMenuAction(menu.actions()[0]);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Camper3 Bunk1 (Bunk 1)\n");
    w->lstCampers_ContextualMenuAction(menu.actions()[1]);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Camper1 Bunk1 (Bunk 1)\nCamper2 Bunk1 (Bunk 1)\nCamper3 Bunk1 (Bunk 1)\n");
    EXPECT_EQ(ui.Boxes().size(), 1);
}

// Camper scheduling stores tickets of the open event and marks the list stale: the editor's next activation shows
// them and keeps what it has not saved, and OK stores each camper once.
TEST_F(EventEditorCampers, ActivationAfterAnotherWindowStoredCampersKeepsTheUnsavedEdits) {
    for (int i = 0; i < 3; ++i) Ctkt(swim, season.camper[i]);
    ScriptedUi ui;
    frmEvent* w = Open();
    ASSERT_TRUE(w);
    WindowDriver form(w);
    const auto tickets = [this](qint64 camper) {
        return Count("SELECT COUNT(*) FROM ctkt WHERE EventID=? AND CamperStaffID=?", {swim, camper});
    };

    // Unsaved: a removal, two campers added by hand, and a choice picked for the current camper not yet taken in.
    form.choose("lstCampers", "Camper1 Bunk1 (Bunk 1)");
    form.click("cmdRemoveCampers");
    PickPersons(ui, {"Bunk2, Camper1", "Bunk2, Camper2"});
    form.click("cmdAddCampers");
    form.choose("lstCampers", "Camper2 Bunk1 (Bunk 1)");
    form.click("radChoice(2)");
    // Another window stores one of the campers added by hand and one more.
    EXPECT_TRUE(Events::AddCamperTicket(swim, season.camper[4], false, 3, 0));
    EXPECT_TRUE(Events::AddCamperTicket(swim, season.camper[6], false, 1, 0));
    Data::Session.EventCamperListStale = true;
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w, &activate);
    EXPECT_FALSE(Data::Session.EventCamperListStale);

    ASSERT_EQ(form.rows("lstCampers"),
              QStringList({"Camper1 Bunk1 (Bunk 1) (Delete)", "Camper2 Bunk1 (Bunk 1)", "Camper3 Bunk1 (Bunk 1)",
                           "Camper2 Bunk2 (Bunk 2) [3]", "Camper1 Bunk3 (Bunk 3)", "Camper1 Bunk2 (Bunk 2)"}));
    EXPECT_EQ(form.text("lblCampers"), "5 Campers");
    EXPECT_NE(w->TestProbe().Ctkt[3].CtktID, 0);
    EXPECT_EQ(w->TestProbe().Ctkt[5].CtktID, 0);
    EXPECT_EQ(form.selectedRows("lstCampers"), QStringList({"Camper2 Bunk1 (Bunk 1)"}));
    EXPECT_TRUE(w->radChoice(2)->isChecked());
    EXPECT_EQ(TickedBoxes(*w), QStringList({"chModCampers"}));

    form.click("cmdUpdateCamper");
    form.click("cmdOK");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(tickets(season.camper[0]), 0);
    for (qint64 camper : {season.camper[3], season.camper[4], season.camper[6]})
        EXPECT_EQ(tickets(camper), 1) << camper;
    EXPECT_EQ(Count("SELECT Choice FROM ctkt WHERE EventID=? AND CamperStaffID=?", {swim, season.camper[1]}), 2);
    EXPECT_EQ(Count("SELECT Choice FROM ctkt WHERE EventID=? AND CamperStaffID=?", {swim, season.camper[4]}), 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE EventID=?", {swim}), 5);
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

}  // namespace
