// The event editor's Staff page: the copy of the staff tickets with its marks and counts, Add with the person
// picker and the qualification question, Remove, Update, Restore and the question about a pending change.
#include "EventEditorFixture.h"

#include "data/Data_Records.h"
#include "people/frmStaffSelect.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "support/EndWindows.h"

#include <QRadioButton>

namespace {

class EventEditorStaff : public EventEditorTest {
protected:
    void SetUp() override {
        EventEditorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Days.CITWord = "CIT";
        Data::Days.CAWord = "CA";
        aide =
            Insert(10002, "staff", "StaffID", {"Active", "StaffType", "Firstname", "Lastname", "StartDate", "EndDate"},
                   {1, 13, "Cal", "Aide", season.openDate, season.openDate.addDays(30)});
        // Swim's own skill and, through its alternate-skill activity, Climbing, which counselors hold at 1.
        Exec("UPDATE act SET AltSkillActID=? WHERE ActID=?", {season.activity[1], season.activity[0]});
        Insert(10012, "skill", "SkillID", {"StaffID", "ActID", "Level", "Interest", "Permission"},
               {season.counselor[0], season.activity[0], 3, -1, 0});
        for (qint64 person : {season.counselor[0], season.cit[0], season.cit[1], aide, season.camper[0]})
            Stkt(swim, person, 1);
        Stkt(swim, season.counselor[1], 2);
        Stkt(swim, season.specialist[0], 3);
    }
    void TearDown() override {
        if (frmStaffSelect* w = frmStaffSelect::Existing()) TestSupport::DeleteDroppingEdits(w);
        EventEditorTest::TearDown();
    }
    frmEvent* Open() {
        frmEvent* w = Edit(swim);
        if (w) w->tabEvent->SetValue(frmEvent::PageStaff);
        return w;
    }
    // The next person pick: the named rows chosen as a user does, then OK.
    static void PickPersons(ScriptedUi& ui, const QStringList& names) {
        ui.ExpectModal([names](QDialog& d) {
            d.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
            WindowDriver picker(&d);
            EXPECT_EQ(picker.text("lblSelect"), "Select one or more:");
            // Rows picked by their shown name (the list's first two columns are hidden).
            auto* list = picker.control<ListBox>("lstStaff");
            for (int row = 0; row < list->RowCount(); ++row)
                if (names.contains(list->Cell(row, 2))) list->topLevelItem(row)->setSelected(true);
            EXPECT_EQ(picker.selectedRows("lstStaff").size(), names.size());
            picker.click("cmdOK");
            return d.result();
        });
    }

    qint64 aide = 0;
};

const QStringList kLoaded = {"Cal Aide (CA)",         "Camper1 Bunk1 (Camper!)", "Coun1 Bunk1 (3-)",
                             "Cit1 Trainee (CIT)",    "Cit2 Trainee (CIT)",      "Coun1 Bunk2+ (1+)",
                             "Spec1 Specialist~ (0+)"};

TEST_F(EventEditorStaff, ListsKindLevelAndSkillMarksAndCountsOnlyRowsNotMarked) {
    ScriptedUi ui;
    frmEvent* w = Open();
    ASSERT_TRUE(w);
    WindowDriver form(w);
    // Skill: the activity's own unless the alternate one is at least as high; no mark for the camper side.
    EXPECT_EQ(form.rows("lstStaff"), kLoaded);
    EXPECT_EQ(form.text("lblStaff"), "3 Staff, 2 CITs, 1 CA");

    form.choose("lstStaff", "Coun1 Bunk2+ (1+)");
    form.choose("lstStaff", "Cal Aide (CA)", Qt::ControlModifier);
    form.click("cmdRemoveStaff");
    EXPECT_EQ(form.text("lblStaff"), "2 Staff, 2 CITs");
    EXPECT_EQ(form.rows("lstStaff")[0], "Cal Aide (CA) (Delete)");
    EXPECT_EQ(TickedBoxes(*w), QStringList({"chModStaff"}));

    // Restore brings the stored rows back as they are stored.
    form.choose("lstStaff", "Cal Aide (CA) (Delete)");
    form.click("cmdRestoreStaff");
    EXPECT_EQ(form.rows("lstStaff")[0], "Cal Aide (CA)");
    EXPECT_FALSE(w->TestProbe().Stkt[0].Changed);
    EXPECT_EQ(form.text("lblStaff"), "2 Staff, 2 CITs, 1 CA");
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

TEST_F(EventEditorStaff, AddSkipsPersonsListedAlsoMarkedOnesAndAsksAboutTheUnqualified) {
    Exec("UPDATE staff SET StartDate=? WHERE StaffID=?", {season.openDate.addDays(3), season.specialist[1]});
    Exec("UPDATE staff SET StartDate=? WHERE StaffID=?", {season.openDate.addDays(3), season.counselor[3]});
    ScriptedUi ui;
    frmEvent* w = Open();
    ASSERT_TRUE(w);
    WindowDriver form(w);
    form.choose("lstStaff", "Coun1 Bunk2+ (1+)");
    form.click("cmdRemoveStaff");

    // Picked: one listed, one marked, two who arrive after the event, one new. A level-3 row was current, so new
    // rows take level 3.
    form.choose("lstStaff", "Spec1 Specialist~ (0+)");
    PickPersons(ui, {"Bunk1, Coun1", "Bunk2, Coun1", "Specialist, Spec2", "Bunk3, Coun1", "Bunk4, Coun1"});
    // In the picker's order; "Cancel" skips that person only.
    ui.ExpectBox(3, "Coun1 Bunk4: Event occurs before staff arrives");
    ui.ExpectBox(1, "Spec2 Specialist: Event occurs before staff arrives");
    form.click("cmdAddStaff");
    ASSERT_EQ(ui.Boxes().size(), 2) << form.rows("lstStaff").join("|").toStdString();
    EXPECT_EQ(ui.Boxes()[0].explanation, "Add anyway?");
    EXPECT_EQ(ui.Boxes()[0].icon, 3);
    EXPECT_EQ(form.rows("lstStaff").mid(7), QStringList({"Coun1 Bunk3~ (0+)", "Spec2 Specialist~ (0+)"}));
    EXPECT_EQ(form.rows("lstStaff")[5], "Coun1 Bunk2+ (1+) (Delete)");
    EXPECT_EQ(form.selectedRows("lstStaff"), QStringList({"Spec2 Specialist~ (0+)"}));
    EXPECT_EQ(w->TestProbe().Stkt[8].StktID, 0);
    EXPECT_EQ(w->TestProbe().Stkt[8].Level, 3);
}

TEST_F(EventEditorStaff, RemoveAndUpdatePassOverOtherDepartmentsPersons) {
    // The user works for the specialist's department; the counselors belong to none.
    Data::Session.CurUserDeptID = season.dept[0];
    Exec("UPDATE staff SET Dept1ID=? WHERE StaffID=?", {season.dept[0], season.specialist[0]});
    ScriptedUi ui;
    frmEvent* w = Open();
    ASSERT_TRUE(w);
    WindowDriver form(w);
    form.choose("lstStaff", "Coun1 Bunk1 (3-)");
    form.choose("lstStaff", "Spec1 Specialist~ (0+)", Qt::ControlModifier);
    w->chStaffFlagged->setChecked(true);
    w->cmdUpdateStaff_Action();
    EXPECT_EQ(w->TestProbe().Stkt[2].Flagged, 0);
    EXPECT_EQ(w->TestProbe().Stkt[6].Flagged, 1);
    EXPECT_FALSE(w->TestProbe().Stkt[2].Changed);
    form.choose("lstStaff", "Coun1 Bunk1 (3-)");
    form.choose("lstStaff", "Spec1 Specialist~ (0+)", Qt::ControlModifier);
    w->cmdRemoveStaff_Action();
    EXPECT_EQ(form.rows("lstStaff")[2], "Coun1 Bunk1 (3-)");
    EXPECT_EQ(form.rows("lstStaff")[6], "Spec1 Specialist~ (0+) (Delete)");
}

TEST_F(EventEditorStaff, UpdateOfSeveralRowsKeepsEachLevelAndAPendingChangeIsAskedAbout) {
    ScriptedUi ui;
    frmEvent* w = Open();
    ASSERT_TRUE(w);
    WindowDriver form(w);
    form.choose("lstStaff", "Coun1 Bunk2+ (1+)");
    form.choose("lstStaff", "Spec1 Specialist~ (0+)", Qt::ControlModifier);
    // Several rows show no level and no flag.
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(w->radStaffLevel(i)->isChecked()) << i;
    form.check("chStaffFlagged");
    form.click("cmdUpdateStaff");
    EXPECT_EQ(w->TestProbe().Stkt[5].Level, 2);
    EXPECT_EQ(w->TestProbe().Stkt[6].Level, 3);
    EXPECT_EQ(w->TestProbe().Stkt[5].Flagged, 1);
    EXPECT_EQ(w->TestProbe().Stkt[6].Flagged, 1);
    EXPECT_TRUE(ui.Boxes().isEmpty());

    // A level changed on one row, then another row clicked: "Save" applies it and keeps the first row.
    form.choose("lstStaff", "Coun1 Bunk1 (3-)");
    form.click("radStaffLevel(3)");
    ui.ExpectBox(1, "Do you want to save changes to Coun1 Bunk1?");
    form.choose("lstStaff", "Cit1 Trainee (CIT)");
    EXPECT_EQ(w->TestProbe().Stkt[2].Level, 3);
    EXPECT_EQ(form.selectedRows("lstStaff"), QStringList({"Coun1 Bunk1~ (3-)"}));
    EXPECT_TRUE(w->radStaffLevel(3)->isChecked());

    // "Cancel" drops the change and shows the row clicked.
    form.click("radStaffLevel(2)");
    ui.ExpectBox(3, "Do you want to save changes to Coun1 Bunk1?");
    form.choose("lstStaff", "Cit1 Trainee (CIT)");
    EXPECT_EQ(w->TestProbe().Stkt[2].Level, 3);
    EXPECT_TRUE(w->radStaffLevel(1)->isChecked());
    EXPECT_EQ(ui.Boxes().size(), 2);
}

// The staff finder stores tickets of the open event and marks the list stale: the editor's next activation shows
// them and keeps what it has not saved, and OK stores each person once.
TEST_F(EventEditorStaff, ActivationAfterAnotherWindowStoredStaffKeepsTheUnsavedEdits) {
    ScriptedUi ui;
    frmEvent* w = Open();
    ASSERT_TRUE(w);
    WindowDriver form(w);
    const auto activate = [w] {
        Data::Session.EventStaffListStale = true;
        QEvent e(QEvent::WindowActivate);
        QCoreApplication::sendEvent(w, &e);
        EXPECT_FALSE(Data::Session.EventStaffListStale);
    };
    const auto storedLevel = [this](qint64 person) {
        return Count("SELECT Level FROM stkt WHERE EventID=? AND StaffID=?", {swim, person});
    };
    const auto tickets = [this](qint64 person) {
        return Count("SELECT COUNT(*) FROM stkt WHERE EventID=? AND StaffID=?", {swim, person});
    };

    // Nothing unsaved: the list is the stored one, with no row selected.
    form.choose("lstStaff", "Cit1 Trainee (CIT)");
    EXPECT_TRUE(Events::AddStaffTicket(swim, season.counselor[3], 1, false, false));
    activate();
    QStringList stored = kLoaded;
    stored.insert(3, "Coun1 Bunk4 (1+)");
    EXPECT_EQ(form.rows("lstStaff"), stored);
    EXPECT_TRUE(form.selectedRows("lstStaff").isEmpty());

    // Unsaved: a removal, two persons added by hand, and a level picked for the current row but not yet taken in.
    form.choose("lstStaff", "Cal Aide (CA)");
    form.click("cmdRemoveStaff");
    form.choose("lstStaff", "Cit1 Trainee (CIT)");
    PickPersons(ui, {"Bunk3, Coun1", "Specialist, Spec2"});
    form.click("cmdAddStaff");
    form.choose("lstStaff", "Cit2 Trainee (CIT)");
    form.click("radStaffLevel(3)");
    // The finder stores one of the persons added by hand and one more.
    EXPECT_TRUE(Events::AddStaffTicket(swim, season.specialist[1], 2, false, false));
    EXPECT_TRUE(Events::AddStaffTicket(swim, season.unitDefaultStaff[0], 1, false, false));
    activate();
    ASSERT_EQ(form.rows("lstStaff"),
              QStringList({"Cal Aide (CA) (Delete)", "Camper1 Bunk1 (Camper!)", "Coun1 Bunk1 (3-)", "Coun1 Bunk4 (1+)",
                           "Unit1 Default (0+)", "Cit1 Trainee (CIT)", "Cit2 Trainee (CIT)", "Coun1 Bunk2+ (1+)",
                           "Spec2 Specialist+ (0+)", "Spec1 Specialist~ (0+)", "Coun1 Bunk3 (0+)"}));
    // The person both added is the finder's ticket; the one added only here still waits for the save.
    EXPECT_NE(w->TestProbe().Stkt[8].StktID, 0);
    EXPECT_EQ(w->TestProbe().Stkt[10].StktID, 0);
    EXPECT_TRUE(w->TestProbe().Stkt[10].Changed);
    EXPECT_EQ(form.selectedRows("lstStaff"), QStringList({"Cit2 Trainee (CIT)"}));
    EXPECT_TRUE(w->radStaffLevel(3)->isChecked());
    EXPECT_EQ(TickedBoxes(*w), QStringList({"chModStaff"}));

    form.click("cmdUpdateStaff");
    form.click("cmdOK");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(tickets(aide), 0);
    for (qint64 person : {season.counselor[2], season.counselor[3], season.unitDefaultStaff[0], season.specialist[1]})
        EXPECT_EQ(tickets(person), 1) << person;
    EXPECT_EQ(storedLevel(season.cit[1]), 3);
    EXPECT_EQ(storedLevel(season.specialist[1]), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE EventID=?", {swim}), 10);
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

}  // namespace
