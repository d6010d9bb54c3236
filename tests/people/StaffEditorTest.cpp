// The person editor: its frame, the access rule, loading a person row, the field rules and the Skills tab.
#include "people/StaffEditorFixture.h"
#include "people/UnitEditorFixture.h"
#include "people/People.h"
#include "people/frmStaff.h"

#include "controls/UpDownArrows.h"
#include "platform/PagePanel.h"
#include "support/EndWindows.h"

#include <QButtonGroup>
#include <QScopeGuard>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <optional>

namespace {

// The limits count UTF-8 bytes, not characters: 20 for the name and 10 for the abbreviation.
TEST(SkillRecordTest, NamesAreCutToTheirWidthOnACharacterBoundary) {
    People::SkillRecord e;
    e.SetActName(QString(25, 'x'));
    EXPECT_EQ(e.ActName(), QString(20, 'x'));
    e.SetActAbbrev("Swim");
    EXPECT_EQ(e.ActAbbrev(), "Swim");
    // 9 one-byte characters and a two-byte one: the tenth byte would split "é", so it goes whole.
    e.SetActAbbrev(QString(9, 'a') + QString::fromUtf8("éb"));
    // The "b" is gone too, although it would have fitted in the tenth byte: the text is cut there,
    // not squeezed together.
    EXPECT_EQ(e.ActAbbrev(), QString(9, 'a'));
    // 19 bytes plus the two of "é" make 21, one over the limit, so the whole character is dropped
    // and 19 remain.
    e.SetActName(QString(19, 'a') + QString::fromUtf8("é"));
    EXPECT_EQ(e.ActName(), QString(19, 'a'));
    // Copies carry the texts.
    const People::SkillRecord copy = e;
    EXPECT_EQ(copy.ActName(), QString(19, 'a'));
}

TEST(SkillRecordTest, InterestIsLimitedToItsThreeValues) {
    // Values are clamped to the range -1 to 1, so 5 becomes 1 and -7 becomes -1.
    const std::pair<qint64, qint64> cases[] = {{5, 1}, {1, 1}, {0, 0}, {-1, -1}, {-7, -1}};
    for (const auto& [in, out] : cases) EXPECT_EQ(frmStaff::ValidateInterest(in), out) << in;
}

TEST_F(StaffEditor, ShownWithoutAPersonEverythingOfThePersonIsOff) {
    ScriptedUi ui;
    frmStaff* w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "People");
    EXPECT_EQ(w->minimumSize(), QSize(658, 535));
    // Pins the size of the set, because the loop below would pass just as well if a control had
    // dropped out of it.
    EXPECT_EQ(w->EditSet().size(), 46);
    for (QWidget* c : w->EditSet()) EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    // These lie outside the edit set, so they stay usable with nobody loaded.
    for (const char* name : {"cmdSelect", "cmdCancel", "segGender", "txtID", "txtBarcode", "lstSkills", "txtLevel"})
        EXPECT_TRUE(driver->isEnabled(name)) << name;
    for (const char* name : {"cmdUpdateOffEventsCurrent", "cmdUpdateOffEventsFuture", "cmdUpdateOffEventsAll"})
        EXPECT_FALSE(driver->isEnabled(name)) << name;
    EXPECT_TRUE(w->UpdateInfo->text().isEmpty());
    EXPECT_FALSE(w->lblDatesUpdated->isVisible());
    // LastSkill is the index of the last skill, not a count, so -1 stands for an empty list.
    EXPECT_EQ(w->TestProbe().LastSkill, -1);
    EXPECT_EQ(w->GetGenderValue(), 0);

    // Captions from the camp words; the kind buttons stand for their codes, whatever their place.
    EXPECT_EQ(w->lblBunk->text(), "Cabin, Unit:");
    EXPECT_EQ(w->radStaffType(1)->text(), "Cabin Counselor");
    EXPECT_EQ(w->radStaffType(2)->text(), "Floater");
    EXPECT_EQ(w->radStaffType(7)->text(), "Rover");
    EXPECT_EQ(w->radStaffType(3)->text(), "Unit Leader");
    EXPECT_EQ(w->radStaffType(12)->text(), "CIT");
    EXPECT_EQ(w->radStaffType(13)->text(), "Junior");
    EXPECT_EQ(w->radStaffType(14)->text(), "Camper");
    EXPECT_EQ(w->chXCIT->text(), "Former CIT");
    // The interest buttons sit at the interest value plus 10: -1 is at 9, 0 at 10 and 1 at 11.
    EXPECT_EQ(w->radInterest(9)->text(), "-");
    EXPECT_EQ(w->radInterest(10)->text(), "0");
    EXPECT_EQ(w->radInterest(11)->text(), "+");
    // The fixture opens camp on June 25 and sets the active day to 7, which gives July 2. The next
    // caption runs on to day 20, July 15.
    EXPECT_EQ(w->cmdUpdateOffEventsCurrent->text(), "Update Events for 7/2/2025");
    EXPECT_EQ(w->cmdUpdateOffEventsFuture->text(), "Update Events for 7/2 - 7/15");
    EXPECT_EQ(w->cmdUpdateOffEventsAll->text(), "Update Events for all Weeks");

    // Skill sources split at the comma with the blank kept; the remembered one chosen.
    EXPECT_EQ(w->TestProbe().SkillSources, QStringList({"A", " B"}));
    EXPECT_EQ(w->cbxSource->currentIndex(), 1);
    // The parameter is "3.9"; the fraction is cut off, not rounded up to 4.
    EXPECT_EQ(w->TestProbe().MaxSkillLevel, 3);

    // Qt ignores click() on a disabled button, so the form has to be enabled before the kinds can
    // be chosen.
    w->EnableForm(true);
    w->radStaffType(14)->click();
    EXPECT_EQ(w->TestProbe().StaffType, 14);
    w->radStaffType(7)->click();
    EXPECT_EQ(w->TestProbe().StaffType, 7);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(StaffEditor, AFullRowLoadsIntoEveryControl) {
    ScriptedUi ui;
    // The row sets nearly every field to something other than its default, so a control that is
    // not loaded shows up. Bea is entered as the last one to update it, which is where the name in
    // UpdateInfo comes from.
    const qint64 kid = Add(RecordCode::Person,
                           "UPDATE staff SET Firstname='Cleo', Lastname='Moss', Nickname='Cle', UseNickname=1, "
                           "PName='C.Moss', Active=1, Gender=2, EMail=?, Diet='Vegan', YearsOfService=3, "
                           "StartDate='2025-06-20', EndDate='2025-08-02', BirthDate='2012-03-04', ExternalID=77, "
                           "Barcode=123456, ContractIn=1, UpdateIn=0, SignupComplete=1, Notes=?, BunkID=?, UnitID=?, "
                           "Dept1ID=?, Dept1Target=70, Dept2ID=?, Dept2Target=30, Dept3ID=0, Dept3Target=0, "
                           "StaffType=13, Veteran=1, XCIT=0, AllowHoles=1, TimeOffPlanID=?, DayOff=7, "
                           "DayChoice='Sat', NitOff=1, NitChoice='Sun', SpecialOff=1, UpdateBy=? WHERE StaffID=?",
                           {QString::fromUtf8("cl\xc3\xa9o@camp.org"), QString::fromUtf8("Caf\xc3\xa9 duty"), bunk,
                            unit, arts, crafts, plan, bea});
    frmStaff* w = Open();
    // An earlier person of kind 1 first: kind and gender of the next load come from its own row.
    w->TestProbe().PID = ann;
    // UpdateForm loads whichever person PID names, so the tests switch people by setting PID and
    // calling it again.
    w->UpdateForm();
    EXPECT_EQ(KindOn(w), w->radStaffType(1));
    w->TestProbe().PID = kid;
    w->UpdateForm();

    EXPECT_EQ(w->windowTitle(), People::GetPersonName(kid));
    EXPECT_EQ(driver->text("txtID"), QString::number(kid));
    EXPECT_EQ(driver->text("txtFirstname"), "Cleo");
    EXPECT_EQ(driver->text("txtLastname"), "Moss");
    EXPECT_EQ(driver->text("txtNickname"), "Cle");
    EXPECT_TRUE(w->chUseNickname->isChecked());
    EXPECT_EQ(driver->text("txtPName"), "C.Moss");
    EXPECT_TRUE(w->chActive->isChecked());
    EXPECT_EQ(w->GetGenderValue(), 2);
    EXPECT_EQ(driver->text("txtEMail"), QString::fromUtf8("cl\xc3\xa9o@camp.org"));
    EXPECT_EQ(w->txtNotes->toPlainText(), QString::fromUtf8("Caf\xc3\xa9 duty"));
    EXPECT_EQ(driver->text("txtDiet"), "Vegan");
    EXPECT_FALSE(w->txtDiet->isReadOnly());
    EXPECT_EQ(driver->text("txtYearsOfService"), "3");
    // Dates are stored as year-month-day and shown as month/day/year without leading zeros.
    EXPECT_EQ(driver->text("txtStartDate"), "6/20/2025");
    EXPECT_EQ(driver->text("txtEndDate"), "8/2/2025");
    EXPECT_EQ(driver->text("txtBirthDate"), "3/4/2012");
    EXPECT_EQ(driver->text("txtExternalID"), "77");
    EXPECT_EQ(driver->text("txtBarcode"), "123456");
    EXPECT_TRUE(w->chContractIn->isChecked());
    EXPECT_FALSE(w->chUpdateIn->isChecked());
    EXPECT_TRUE(w->chSignupComplete->isChecked());
    // A bunk with no session in the active days is not listed: none chosen.
    EXPECT_EQ(w->cbxBunk->currentIndex(), -1);
    // The lists keep the database key as item data, so the choice is compared by key and not by
    // its text.
    EXPECT_EQ(w->cbxUnit->currentData().toLongLong(), unit);
    EXPECT_EQ(w->cbxDept1->currentData().toLongLong(), arts);
    EXPECT_EQ(w->cbxDept2->currentData().toLongLong(), crafts);
    EXPECT_EQ(w->cbxDept3->currentText(), "(None)");
    // Stored targets stay although the department handlers ran.
    EXPECT_EQ(driver->text("txtDept1Target"), "70");
    // The automatic split for two departments would be 50 and 50, so 70 and 30 can only have come
    // from the row.
    EXPECT_EQ(driver->text("txtDept2Target"), "30");
    EXPECT_EQ(driver->text("txtDept3Target"), "0");
    EXPECT_EQ(KindOn(w), w->radStaffType(13));
    EXPECT_EQ(KindOn(w)->text(), "Junior");
    EXPECT_EQ(w->TestProbe().StaffType, 13);
    EXPECT_TRUE(w->chVeteran->isChecked());
    EXPECT_FALSE(w->chXCIT->isChecked());
    EXPECT_TRUE(w->chAllowHoles->isChecked());
    EXPECT_EQ(w->cbxTimeOffPlan->currentData().toLongLong(), plan);
    // Days off are numbered from Sunday as 1 to Saturday as 7; 0 means none.
    EXPECT_EQ(w->cbxDayOff->currentText(), "Saturday");
    EXPECT_EQ(driver->text("txtDayChoice"), "Sat");
    EXPECT_EQ(w->cbxNitOff->currentText(), "Sunday");
    EXPECT_EQ(driver->text("txtNitChoice"), "Sun");
    EXPECT_TRUE(w->chSpecialOff->isChecked());
    EXPECT_TRUE(w->UpdateInfo->text().startsWith("Bea Baker"));
    // Filling the controls fires their change handlers, yet a load must not count as an edit, or
    // an untouched person would be saved on OK.
    EXPECT_FALSE(w->TestProbe().Modified);
    EXPECT_FALSE(w->TestProbe().Freeze);
    for (QWidget* c : w->EditSet()) EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    for (const char* name : {"cmdUpdateOffEventsCurrent", "cmdUpdateOffEventsFuture", "cmdUpdateOffEventsAll", "cmdOK",
                             "cmdApply", "cmdAdd", "cmdDelete"})
        EXPECT_TRUE(driver->isEnabled(name)) << name;

    // The handlers fired during the load still work for the user.
    driver->type("txtNickname", "x");
    EXPECT_TRUE(w->TestProbe().Modified);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(StaffEditor, GenderDayOffAndKindFollowEachRow) {
    ScriptedUi ui;
    frmStaff* w = Open();
    struct Case {
        qint64 gender, dayOff, kind;
        qint64 shownGender;
        const char* day;
        int kindOn;  // -1: no button
    };
    // The order matters, because all cases run in one window and each must replace what the one
    // before left behind. By default a Qt radio button that is on can't simply be unchecked on its
    // own, which makes the step from kind 1 to kind 0 the hard one.
    const Case cases[] = {
        {1, 1, 1, 1, "Sunday", 1},
        {0, 0, 0, 0, "(None)", -1},  // kind 0 after kind 1: no button stays on
        {2, 7, 14, 2, "Saturday", 14},
        {1, 0, 9, 1, "(None)", -1},  // a kind without a button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const qint64 id = Add(RecordCode::Person, "UPDATE staff SET Gender=?, DayOff=?, StaffType=? WHERE StaffID=?",
                              {c.gender, c.dayOff, c.kind});
        w->TestProbe().PID = id;
        w->UpdateForm();
        EXPECT_EQ(w->GetGenderValue(), c.shownGender);
        EXPECT_EQ(w->cbxDayOff->currentText(), c.day);
        // Kind 9 has no button, but StaffType still holds it, so the value from the row isn't lost
        // by being shown.
        EXPECT_EQ(w->TestProbe().StaffType, c.kind);
        EXPECT_EQ(KindOn(w), c.kindOn < 0 ? nullptr : w->radStaffType(c.kindOn));
        EXPECT_FALSE(w->TestProbe().Modified);
    }
}

// A counselor kind the camp gave no word offers no button without a caption; a person of that kind still shows
// theirs, captioned.
TEST_F(StaffEditor, ACounselorKindWithoutAWordIsNotOffered) {
    const QString saved = Data::Days.CAL2Word;
    // The guard puts the word back even when an ASSERT leaves the test early; the fixture's
    // TearDown doesn't restore it.
    const auto restore = qScopeGuard([&] { Data::Days.CAL2Word = saved; });
    // Has to be cleared before Open, so that the window sets up its kind buttons without the word.
    Data::Days.CAL2Word = QString();
    ScriptedUi ui;
    frmStaff* w = Open();
    ASSERT_TRUE(w);
    // Hidden on its own, not with its page: isHidden, not isVisible.
    EXPECT_TRUE(w->radStaffType(7)->isHidden());
    // The other counselor kind still has its word, so only the kind without one may disappear.
    EXPECT_FALSE(w->radStaffType(2)->isHidden());
    EXPECT_EQ(w->radStaffType(2)->text(), Data::Days.CAL1Word);
    const qint64 id = Add(RecordCode::Person, "UPDATE staff SET StaffType=7 WHERE StaffID=?", {});
    w->TestProbe().PID = id;
    w->UpdateForm();
    EXPECT_FALSE(w->radStaffType(7)->isHidden());
    EXPECT_TRUE(w->radStaffType(7)->isChecked());
    // With no word to show, the caption is made from the code, so the button is never blank.
    EXPECT_EQ(w->radStaffType(7)->text(), "Counselor (type 7)");
}

TEST_F(StaffEditor, AMissingRowLeavesThePreviousPersonLoaded) {
    ScriptedUi ui;
    frmStaff* w = Open(ann);
    ASSERT_TRUE(w);
    ui.ExpectBox(1, "This person no longer exists");
    // No person has this key, so the load finds no row.
    w->TestProbe().PID = 999999;
    w->UpdateForm();
    // UpdateForm puts PID back to the person still on show. Otherwise the fields would belong to
    // Ann while the key named somebody else.
    EXPECT_EQ(w->TestProbe().PID, ann);
    EXPECT_EQ(w->windowTitle(), "Ann Lee");
    EXPECT_EQ(driver->text("txtID"), QString::number(ann));
    EXPECT_EQ(ui.Boxes().size(), 1);

    // PID 0 changes nothing at all.
    w->TestProbe().PID = 0;
    w->UpdateForm();
    EXPECT_EQ(w->windowTitle(), "Ann Lee");
    // Leaving the load early must not keep the form frozen, or later edits would go unnoticed by
    // the department rule.
    EXPECT_FALSE(w->TestProbe().Freeze);
}

TEST_F(StaffEditor, ConfidentialStaffDataKeepsTheEditorClosed) {
    struct Case {
        const char* param;  // nullptr: no such parameter
        bool privStaff;
        bool opens;
    };
    // Only one combination refuses: the parameter is "1" and the user lacks the staff right. A
    // missing parameter counts as not confidential.
    const Case cases[] = {
        {"1", false, false}, {"0", false, true}, {nullptr, false, true},
        {"1", true, true},   {"0", true, true},  {nullptr, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.param ? c.param : "missing") + (c.privStaff ? " staff" : ""));
        ScriptedUi ui;
        // Removes what the previous case stored; the cases with nullptr depend on the row really
        // being absent.
        Exec("DELETE FROM db WHERE ParamName='StaffConfidential'");
        if (c.param) {
            ASSERT_TRUE(Data::SetDatabaseParam("StaffConfidential", c.param));
        }
        Data::Session.PrivStaff = c.privStaff;
        frmStaff* w = frmStaff::OpenPerson(ann);
        EXPECT_EQ(w != nullptr, c.opens);
        // A refused opening must not leave a hidden window behind for Existing to find.
        EXPECT_EQ(frmStaff::Existing() != nullptr, c.opens);
        if (w) {
            EXPECT_EQ(w->TestProbe().PID, ann);
        }
        // The refusal is silent: no box explains it.
        EXPECT_TRUE(ui.Boxes().isEmpty());
        // Each case needs a new window, since the right is checked on opening. After a refusal
        // there is none, and null is passed.
        TestSupport::DeleteDroppingEdits(frmStaff::Existing());
    }
}

TEST_F(StaffEditor, PrivilegesDecideRecordButtonsAndTheDiet) {
    ScriptedUi ui;
    // Taken away before Open, because the window sets its buttons and the diet field by these
    // rights as it loads.
    Data::Session.PrivUpdate = false;
    Data::Session.PrivMealPrep = false;
    frmStaff* w = Open(ann);
    ASSERT_TRUE(w);
    for (const char* name : {"cmdOK", "cmdApply", "cmdAdd", "cmdDelete", "cmdUpdateOffEventsCurrent",
                             "cmdUpdateOffEventsFuture", "cmdUpdateOffEventsAll"})
        EXPECT_FALSE(driver->isEnabled(name)) << name;
    // The fields still load enabled; the diet shows but takes no typing.
    EXPECT_TRUE(driver->isEnabled("txtFirstname"));
    EXPECT_TRUE(driver->isEnabled("txtDiet"));
    EXPECT_TRUE(w->txtDiet->isReadOnly());
}

TEST_F(StaffEditor, DepartmentTargetsFollowWhichPopupsHoldADepartment) {
    ScriptedUi ui;
    frmStaff* w = Open(ann);
    struct Case {
        int d1, d2, d3;  // row indexes; 0 "(None)"
        QStringList targets;
    };
    const QStringList typed{"1", "2", "3"};
    // The rule covers popups filled from the first one on: one department gets 100, two get 50
    // each, three get 50, 25 and 25, and none gives zeros. With a gap, as in the last two cases,
    // the typed targets stay.
    const Case cases[] = {
        {0, 0, 0, {"0", "0", "0"}},
        {1, 0, 0, {"100", "0", "0"}},
        {1, 2, 0, {"50", "50", "0"}},
        {1, 2, 3, {"50", "25", "25"}},
        {0, 2, 0, typed},
        {1, 0, 3, typed},
    };
    const auto targets = [w] {
        return QStringList{w->txtDept1Target->text(), w->txtDept2Target->text(), w->txtDept3Target->text()};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.d1).arg(c.d2).arg(c.d3).toStdString());
        {
            w->TestProbe().Freeze = true;  // set the popups without the rule, then put known text in the fields
            w->cbxDept1->setCurrentIndex(c.d1);
            w->cbxDept2->setCurrentIndex(c.d2);
            w->cbxDept3->setCurrentIndex(c.d3);
            w->TestProbe().Freeze = false;
        }
        // Three different values that no split produces, so an untouched field can be told from a
        // recalculated one.
        w->txtDept1Target->setText("1");
        w->txtDept2Target->setText("2");
        w->txtDept3Target->setText("3");
        w->TestProbe().Modified = false;
        w->CalcDeptTargets();
        EXPECT_EQ(targets(), c.targets);
    }
    // Idle while frozen.
    w->txtDept1Target->setText("1");
    w->TestProbe().Freeze = true;
    w->cbxDept1->setCurrentIndex(1);
    w->cbxDept2->setCurrentIndex(0);
    w->cbxDept3->setCurrentIndex(0);
    // Had the rule run, the single department left in the first popup would have made this 100, 0
    // and 0.
    EXPECT_EQ(targets(), typed);
    w->TestProbe().Freeze = false;
    // A user's change of department 2 after typing replaces the typed targets.
    w->cbxDept2->setCurrentIndex(2);
    // Popups one and two are now filled and the third is empty, so the split for two departments
    // applies.
    EXPECT_EQ(targets(), QStringList({"50", "50", "0"}));
    EXPECT_TRUE(w->TestProbe().Modified);
}

TEST_F(StaffEditor, SkillsLoadWarnOnceAboutDuplicatesAndShowTheirCells) {
    ScriptedUi ui;
    // The arguments after the activity are level, interest, permission and source. Interests 5 and
    // -3 are out of range on purpose and must show as "+" and "-".
    AddSkill(ann, swim, 2, 5, 0, 1);
    AddSkill(ann, swim, 1, -3, 0, 0);
    AddSkill(ann, canoe, 0, 0, 1, 7);  // a source past the list: empty cell
    // Scripted before Open, because the warning comes up while the skills load.
    ui.ExpectBox(1, "CAUTION! There are multiple records for the following skills:");
    frmStaff* w = Open(ann);
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].icon, 1);
    // Two records share the activity, but its name is listed once.
    EXPECT_EQ(ui.Boxes()[0].explanation, "Swimming");
    EXPECT_EQ(w->TestProbe().LastSkill, 2);
    // The cells are abbreviation, name, level, interest and source. A skill with permission shows
    // "Q" in place of its interest sign. Source 1 is the second entry, " B" with its blank, and
    // source 0 is "A".
    EXPECT_EQ(driver->rows("lstSkills"),
              QStringList({"CN\tCanoe\t0\tQ\t", "SW\tSwimming\t2\t+\t B", "SW\tSwimming\t1\t-\tA"}));
    // Loading selects no skill, so the entry fields stay empty until a row is chosen.
    EXPECT_EQ(w->TestProbe().SkillIndex, -1);
    EXPECT_TRUE(driver->text("txtLevel").isEmpty());

    // A skill marked for deletion keeps its row, so the list indexes still match the Skills array;
    // only its cells change.
    w->TestProbe().Skills[0].Delete = true;
    // Redraws the list and selects row 1, which also fills the entry fields from that skill.
    w->UpdateSkillList(1);
    EXPECT_EQ(driver->rows("lstSkills")[0], "CN\tCanoe\t\t\t(Delete)");
    EXPECT_EQ(w->TestProbe().SkillIndex, 1);
    EXPECT_EQ(w->cbxAct->currentData().toLongLong(), swim);
    EXPECT_EQ(driver->text("txtLevel"), "2");
    EXPECT_TRUE(w->radInterest(11)->isChecked());
    EXPECT_FALSE(w->chPermission->isChecked());
    EXPECT_FALSE(w->UpdateInfoSkill->text().isEmpty());
    EXPECT_FALSE(w->TestProbe().Modified);

    // The source popup only remembers the choice.
    w->cbxSource->setCurrentIndex(0);
    EXPECT_EQ(Data::Session.SkillSourceIndex, 0);
    // The selected skill keeps its source 1, although the popup now stands at 0.
    EXPECT_EQ(w->TestProbe().Skills[1].Source, 1);
}

TEST_F(StaffEditor, LevelArrowsAndTheQualifiedBox) {
    ScriptedUi ui;
    frmStaff* w = Open(ann);
    ASSERT_EQ(w->TestProbe().MaxSkillLevel, 3);
    struct Case {
        const char* text;
        bool up;
        const char* after;
    };
    // Going up, empty or unreadable text counts as 0 and becomes 1; going down, empty stays empty.
    // At 0 and at the highest level, 3, the arrows stop.
    const Case cases[] = {
        {"", true, "1"},  {"", false, ""},  {"x", true, "1"},  {"0", false, "0"},
        {"3", true, "3"}, {"2", true, "3"}, {"2", false, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.up ? " up" : " down"));
        w->txtLevel->setText(QString::fromLatin1(c.text));
        (c.up ? w->udLevel->upButton() : w->udLevel->downButton())->click();
        EXPECT_EQ(w->txtLevel->text(), QString::fromLatin1(c.after));
    }
    // The arrows don't take the focus, so using them doesn't leave the level field and set off its
    // range check.
    EXPECT_EQ(w->udLevel->focusPolicy(), Qt::NoFocus);
    w->txtLevel->setText("0");
    w->chPermission->setChecked(true);
    // Checking the box leaves the level alone, but raising the level with the arrow clears the
    // box.
    EXPECT_EQ(w->txtLevel->text(), "0");
    w->udLevel->upButton()->click();
    EXPECT_FALSE(w->chPermission->isChecked());
    // With no skill selected, the level and the box are only entry fields, so changing them is no
    // edit of the person.
    EXPECT_FALSE(w->TestProbe().Modified);
}

TEST_F(StaffEditor, ALevelOutOfRangeIsReportedWhenTheFieldIsLeft) {
    ScriptedUi ui;
    frmStaff* w = Open(ann);
    // Qt gives the focus only to a visible field, so the tab with the level field has to be in
    // front first.
    w->TabPanel1->SetValue(3);
    ui.ExpectBox(1, "Maximum Skill Level must be a whole number between 0 and 3");
    EXPECT_TRUE(Leave(w, *driver, "txtLevel", "4"));
    EXPECT_EQ(ui.Boxes().size(), 1);
    // An empty level passes the check, so the number of boxes stays at one.
    EXPECT_FALSE(Leave(w, *driver, "txtLevel", ""));
    EXPECT_EQ(ui.Boxes().size(), 1);
}

}  // namespace
