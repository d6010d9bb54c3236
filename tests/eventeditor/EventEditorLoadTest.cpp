// Loading a stored event into the editor, as Events::EditEvent and every reload do.
#include "EventEditorFixture.h"

#include "data/Data_Display.h"
#include "data/Data_Records.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "util/Util4.h"
#include "util/Util5.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Reads the palette's Window role, the one that carries the colour of the quality marker.
QColor Fill(const QWidget* w) {
    return w->palette().color(QPalette::Window);
}

// Stores a distinctive value in most fields, loads the event once and compares the controls, the
// loaded values (O_) and the activity's defaults (D_). The steps that change the form and reload
// it stand last, because they would disturb those comparisons.
TEST_F(EventEditorTest, LoadingShowsTheEventAsStoredAndLeavesEveryChangeBoxClear) {
    // A day that week and weekday do not give: the stored day counts, not what the week and day lists make of it.
    const qint64 id = NewEvent(0, season.etypeActivity, 2, P(2));
    // Camp day 5 contradicts the week and weekday stored for day 2, so a day worked out from the
    // lists would be noticed at once.
    Exec(
        "UPDATE event SET DayOfCamp=5, HiddenEvent=1, TempEvent=1, SecretSignup=1, MinCampers=4, MaxCampers=10, "
        "TargetCampers=8, GenderCamper=2, Notes='Bring towels' WHERE EventID=?",
        {id});
    // Fifteen letters, seventeen bytes: the name is cut at a whole letter.
    Exec("UPDATE bunk SET Name=? WHERE BunkID=?", {QString::fromUtf8("Cabane \u00c9l\u00e9phant"), season.bunk[1]});
    // Bunk 1 is linked before bunk 0, so entries read in the order of their links would come out
    // the wrong way round.
    Btkt(id, season.bunk[1]);
    Btkt(id, season.bunk[0]);
    // Bunks in their display order, whatever the parameter that once sized the array says.
    EXPECT_TRUE(Data::SetDatabaseParam("MaxBunkID", "0"));

    ScriptedUi ui;
    frmEvent* w = Edit(id);
    ASSERT_TRUE(w);
    WindowDriver form(w);
    EXPECT_EQ(w->TestProbe().EventID, id);
    EXPECT_EQ(w->TestProbe().DayOfCamp, 5);
    EXPECT_EQ(w->TestProbe().O_DayOfCamp, 5);
    EXPECT_EQ(TickedBoxes(*w), QStringList());
    // Freeze keeps the place list's handler quiet. If it stayed on after the load, a later choice
    // of a place would have no effect.
    EXPECT_FALSE(w->TestProbe().Freeze);

    EXPECT_EQ(w->TestProbe().O_ActLocID, season.actLoc[0]);
    EXPECT_EQ(w->cbxActLoc->currentData().toLongLong(), season.actLoc[0]);
    EXPECT_EQ(w->TestProbe().O_ETypeID, season.etypeActivity);
    EXPECT_EQ(w->cbxEType->currentData().toLongLong(), season.etypeActivity);
    // Week and weekday show as stored, those of day 2, although the camp day is 5; neither is
    // adjusted to the other.
    EXPECT_EQ(form.text("cbxWeek"), QString::number(season.WeekOf(2)));
    EXPECT_EQ(form.text("cbxDay"), Util4::GetDayName(season.WeekdayOf(2), 1));
    EXPECT_EQ(w->cbxPeriod->currentData().toLongLong(), P(2));
    // The title is made of the five popups' texts in this order, with a blank between them.
    EXPECT_EQ(w->windowTitle(), QStringList({form.text("cbxActLoc"), form.text("cbxEType"), form.text("cbxWeek"),
                                             form.text("cbxDay"), form.text("cbxPeriod")})
                                    .join(' '));
    EXPECT_TRUE(w->chHidden->isChecked() && w->TestProbe().O_HiddenEvent);
    EXPECT_TRUE(w->chTemporary->isChecked() && w->TestProbe().O_TempEvent);
    EXPECT_TRUE(w->chSecretSignup->isChecked() && w->TestProbe().O_SecretSignup);
    EXPECT_FALSE(w->chCustom->isChecked());
    EXPECT_FALSE(w->txtCustom->isEnabled());

    // Swim's own limits are 4, 12 and 8: only the maximum departs from them.
    EXPECT_EQ(std::tuple(w->TestProbe().D_MinCampers, w->TestProbe().D_MaxCampers, w->TestProbe().D_TargetCampers),
              std::tuple(4, 12, 8));
    EXPECT_EQ(form.text("txtMaxCampers"), "10");
    // The stored 10 is not Swim's 12, so this field is black; the minimum equals the activity's 4
    // and is white.
    EXPECT_EQ(w->txtMaxCampers->palette().color(QPalette::Base), QColor(Qt::black));
    EXPECT_EQ(form.text("txtMinCampers"), "4");
    EXPECT_EQ(w->txtMinCampers->palette().color(QPalette::Base), QColor(Qt::white));

    EXPECT_EQ(w->TestProbe().O_GenderCamper, 2);
    EXPECT_EQ(w->GetGenderValue(), 2);
    // A segment's number in the button group is the gender value itself.
    EXPECT_TRUE(w->segGenderSegments->button(2)->isChecked());

    EXPECT_EQ(form.text("txtNotes"), "Bring towels");
    EXPECT_EQ(w->TestProbe().O_Notes, "Bring towels");
    // An asterisk marks a page that holds something: the notes page has it, the signup page of an
    // event without units does not.
    EXPECT_EQ(w->tabEvent->Caption(frmEvent::PageNotes), "* Notes");
    EXPECT_EQ(w->tabEvent->Caption(frmEvent::PageSignup), "Signup");
    EXPECT_TRUE(form.text("UpdateInfo").startsWith(DispUtil::GetUserFullname(season.admin) + "\n"));

    // LastBtkt is the index of the last entry, so two bunks give 1. The assertion ends the test
    // here if the entries read below are not there.
    ASSERT_EQ(w->TestProbe().LastBtkt, 1);
    EXPECT_EQ(w->TestProbe().Btkt[0].BunkID, season.bunk[0]);
    // Both accented letters take two bytes, so the thirteen letters kept fill fifteen bytes; the
    // next letter would make sixteen.
    EXPECT_EQ(w->TestProbe().Btkt[1].BunkName(), QString::fromUtf8("Cabane \u00c9l\u00e9pha"));
    EXPECT_FALSE(w->TestProbe().Btkt[1].Changed || w->TestProbe().Btkt[1].Deleted);
    EXPECT_EQ(w->TestProbe().BtktUpdated.size(), 2);

    // The secret flag's box follows the flag against its loaded value.
    w->tabEvent->SetValue(frmEvent::PageEvent);
    // The flag was loaded as set, so here unticking it is the change and ticking it is the way
    // back.
    form.uncheck("chSecretSignup");
    EXPECT_TRUE(w->chModSecretSignup->isChecked());
    form.check("chSecretSignup");
    EXPECT_FALSE(w->chModSecretSignup->isChecked());

    // Every loading clears all seventeen boxes, ticked by handlers or by hand, gender included.
    for (QCheckBox* box : w->ModifyBoxes()) box->setChecked(true);
    w->UpdateForm();
    EXPECT_EQ(TickedBoxes(*w), QStringList());
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

// A custom event stores zeros for its activity, place and type. Zero has to load as no choice at
// all, index -1, and not as the first row of a list.
TEST_F(EventEditorTest, ACustomEventHasNoActivityLocationTypeOrDefaults) {
    const qint64 id = CustomEvent("Campfire", 1, P(2));
    ScriptedUi ui;
    frmEvent* w = Edit(id);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->chCustom->isChecked());
    EXPECT_TRUE(w->txtCustom->isEnabled());
    EXPECT_EQ(w->txtCustom->text(), "Campfire");
    EXPECT_EQ(w->TestProbe().O_Custom, "Campfire");
    EXPECT_FALSE(w->cbxActLoc->isEnabled());
    EXPECT_FALSE(w->cbxEType->isEnabled());
    EXPECT_EQ(w->cbxActLoc->currentIndex(), -1);
    EXPECT_EQ(w->cbxEType->currentIndex(), -1);
    EXPECT_EQ(std::tuple(w->TestProbe().O_ActLocID, w->TestProbe().O_ETypeID), std::tuple(0, 0));
    // Without an activity there is nothing to take default limits from, so all three are zero.
    EXPECT_EQ(std::tuple(w->TestProbe().D_MinCampers, w->TestProbe().D_MaxCampers, w->TestProbe().D_TargetCampers),
              std::tuple(0, 0, 0));
    // The place and type texts are empty, but each still brings its blank when the five texts are
    // joined, so the title begins with two blanks before the week.
    EXPECT_TRUE(w->windowTitle().startsWith("  " + QString::number(season.WeekOf(1))));
    EXPECT_EQ(TickedBoxes(*w), QStringList());
}

TEST_F(EventEditorTest, AnEventDeletedMeanwhileIsReportedAndItsWindowCloses) {
    const qint64 id = NewEvent(1, season.etypeActivity, 3, P(0));
    // The ID was valid when it was taken, and the row is gone by the time the editor reads it.
    Exec("DELETE FROM event WHERE EventID=?", {id});
    ScriptedUi ui;
    // Announced before Edit, because the box comes up during the loading, inside that call.
    ui.ExpectBox(1, "Database Error: Could not get Event information");
    // Edit notes the new editor in opened before it looks whether the window is visible, so it
    // returns nullptr here and the window can still be followed below.
    EXPECT_EQ(Edit(id), nullptr);
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].icon, 2);
    EXPECT_EQ(ui.Boxes()[0].explanation, "EventID=" + QString::number(id));
    ASSERT_EQ(opened.size(), 1);
    // The closed window is deleted later, through the event queue. Sending the deferred deletions
    // now is what lets the QPointer turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(opened[0]);
}

// Separates the two things that the signup mark depends on. Linked units mark the page even when
// "(None)" is chosen, but a stored description that cannot be found leaves it unmarked although a
// unit is linked.
TEST_F(EventEditorTest, SignupMarksFollowTheStoredUnitsAndDescription) {
    const qint64 cabinNight = Insert(10053, "signupdesc", "SignupDescID", {"Name"}, {"Cabin Night"});
    const qint64 withUnits = NewEvent(1, season.etypeSignup, 0, P(3));
    const qint64 described = NewEvent(2, season.etypeSignup, 0, P(3));
    const qint64 lostDescription = NewEvent(3, season.etypeSignup, 0, P(3));
    const qint64 plain = NewEvent(3, season.etypeSignup, 1, P(3));
    Exec("UPDATE event SET SignupDescID=? WHERE EventID=?", {cabinNight, described});
    // Well past the one description inserted, so that no row has this ID.
    Exec("UPDATE event SET SignupDescID=? WHERE EventID=?", {cabinNight + 1000, lostDescription});
    // Stored against their display order; a link to a unit that is gone is not read.
    const qint64 second =
        Insert(10054, "signupunit", "SignupUnitID", {"EventID", "UnitID"}, {withUnits, season.unit[1]});
    // Linked after the second unit, yet it must come first in the list: the order follows the
    // units and not their links.
    const qint64 first =
        Insert(10054, "signupunit", "SignupUnitID", {"EventID", "UnitID"}, {withUnits, season.unit[0]});
    Insert(10054, "signupunit", "SignupUnitID", {"EventID", "UnitID"}, {withUnits, 999999});
    // Both events get the same unit, so the difference between their marks comes from the
    // description alone.
    for (qint64 e : {described, lostDescription})
        Insert(10054, "signupunit", "SignupUnitID", {"EventID", "UnitID"}, {e, season.unit[0]});

    ScriptedUi ui;
    frmEvent* w = Edit(withUnits);
    ASSERT_TRUE(w);
    EXPECT_EQ(WindowDriver(w).text("cbxSignupDesc"), "(None)");
    EXPECT_EQ(w->tabEvent->Caption(frmEvent::PageSignup), "* Signup");
    EXPECT_EQ(WindowDriver(w).rows("lstSignupUnits"), QStringList({"Unit 1", "Unit 2"}));
    // The row carries the unit's ID and its first cell the ID of the signupunit row, so a listed
    // unit can be traced to both.
    EXPECT_EQ(w->lstSignupUnits->RowTag(0).toLongLong(), season.unit[0]);
    EXPECT_EQ(w->lstSignupUnits->CellTag(0, 0).toLongLong(), first);
    EXPECT_EQ(w->lstSignupUnits->CellTag(1, 0).toLongLong(), second);

    w = Edit(described);
    ASSERT_TRUE(w);
    EXPECT_EQ(WindowDriver(w).text("cbxSignupDesc"), "Cabin Night");
    EXPECT_EQ(w->tabEvent->Caption(frmEvent::PageSignup), "* Signup");

    // No row carries the stored description: nothing is chosen, and the page is not marked.
    w = Edit(lostDescription);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->cbxSignupDesc->currentIndex(), -1);
    EXPECT_EQ(w->tabEvent->Caption(frmEvent::PageSignup), "Signup");

    w = Edit(plain);
    ASSERT_TRUE(w);
    EXPECT_TRUE(WindowDriver(w).rows("lstSignupUnits").isEmpty());
    EXPECT_EQ(w->tabEvent->Caption(frmEvent::PageSignup), "Signup");
    EXPECT_EQ(w->tabEvent->Caption(frmEvent::PageNotes), "Notes");
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

// The fixture empties the two warning texts in the session, so the loading has to get them from
// the database parameters before it can warn.
TEST_F(EventEditorTest, PreparationMarksWarnOnceTheirTextsAreKnownAndOnlyTheEventsOwnDepartment) {
    // The blank at the end matters: the two texts are joined as they stand, and it separates them
    // in the box.
    EXPECT_TRUE(Data::SetDatabaseParam("MedPrepWarning", "Meds are packed. "));
    EXPECT_TRUE(Data::SetDatabaseParam("MealPrepWarning", "Meals are packed."));
    const qint64 both = swim;
    const qint64 meals = season.BunkEvent(1, 0, 0);
    // Medication is prepared for one event and meals for both, so the second editor shows that
    // each warning is judged by itself.
    for (qint64 e : {both})
        Exec(
            "INSERT INTO medprep (EventID, MedPrepUserID, MedPrepDate, UpdateBy, UpdateDate, Seq) VALUES (?, ?, "
            "'2025-06-28', ?, '2025-06-28', 0)",
            {e, season.admin, season.admin});
    for (qint64 e : {both, meals})
        Exec(
            "INSERT INTO mealprep (EventID, MealPrepUserID, MealPrepDate, UpdateBy, UpdateDate, Seq) VALUES (?, ?, "
            "'2025-06-28', ?, '2025-06-28', 0)",
            {e, season.admin, season.admin});
    Exec(
        "INSERT INTO livecheck (EventID, LiveCheckUserID, LiveCheckDate, UpdateBy, UpdateDate, Seq) VALUES (?, ?, "
        "'2025-06-28 10:15:00', ?, '2025-06-28', 0)",
        {both, season.admin, season.admin});

    ScriptedUi ui;
    ui.ExpectBox(1, "Meds are packed. Meals are packed.");
    frmEvent* w = Edit(both);
    ASSERT_TRUE(w);
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes().last().icon, 1);
    EXPECT_TRUE(WindowDriver(w).isVisible("lblWarnings"));
    // The label has its own wording, one line for each kind of preparation, while the box speaks
    // the texts from the database.
    EXPECT_EQ(w->lblWarnings->text(), "Medications already prepared!\nSpecial Meals already prepared!");
    EXPECT_EQ(w->TestProbe().WarningMsg, "Meds are packed. Meals are packed.");
    EXPECT_EQ(w->txtLiveCheck->text(), DispUtil::GetUserFullname(season.admin) + "  " +
                                           Util5::ShortDateTime(QDateTime(QDate(2025, 6, 28), QTime(10, 15))));
    // A reload says the same, not the texts twice.
    ui.ExpectBox(1, "Meds are packed. Meals are packed.");
    w->UpdateForm();
    EXPECT_EQ(w->TestProbe().WarningMsg, "Meds are packed. Meals are packed.");

    ui.ExpectBox(1, "Meals are packed.");
    w = Edit(meals);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->lblWarnings->text(), "Special Meals already prepared!");
    // Two loads of the first editor and one of this editor make three boxes.
    EXPECT_EQ(ui.Boxes().size(), 3);

    // Another department's user hears nothing of it.
    Data::Session.CurUserDeptID = season.dept[1];
    w = Edit(both);
    ASSERT_TRUE(w);
    EXPECT_FALSE(WindowDriver(w).isVisible("lblWarnings"));
    EXPECT_TRUE(w->TestProbe().WarningMsg.isEmpty());
    EXPECT_TRUE(w->txtLiveCheck->text().isEmpty());
    EXPECT_EQ(ui.Boxes().size(), 3);
}

// chContinues tells that this event goes on into another, chChain that another goes on into this
// one. Both editors stay open while the links change in the database, so each new state is seen
// after UpdateForm.
TEST_F(EventEditorTest, ContinuationsShowBothWaysAndFollowTheStoredLinks) {
    const qint64 first = NewEvent(1, season.etypeActivity, 4, P(0));
    const qint64 next = NewEvent(2, season.etypeActivity, 4, P(2));
    // Lies on another day and is there to claim next as its continuation too, later in the test.
    const qint64 alone = NewEvent(3, season.etypeActivity, 5, P(3));
    Chain(first, next);

    ScriptedUi ui;
    frmEvent* w = Edit(first);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->chContinues->isChecked() && w->chContinues->isEnabled());
    EXPECT_TRUE(w->cmdEditContinued->isEnabled());
    EXPECT_EQ(w->TestProbe().ChainEventID, next);
    // The current link and the loaded one are the same after a load.
    EXPECT_EQ(w->TestProbe().O_ChainEventID, next);
    EXPECT_EQ(w->txtNextEvent->text(), Events::GetEventDesc(next, 2, true, true));
    EXPECT_FALSE(w->chChain->isChecked());

    frmEvent* n = Edit(next);
    ASSERT_TRUE(n);
    EXPECT_TRUE(n->chChain->isChecked());
    // Two events claiming to continue into it: no plain continuation.
    Chain(alone, next);
    n->UpdateForm();
    EXPECT_FALSE(n->chChain->isChecked());

    // The link is gone and nothing in the next period could continue it.
    Chain(first, 0);
    w->UpdateForm();
    EXPECT_EQ(w->TestProbe().ChainEventID, 0);
    EXPECT_TRUE(w->txtNextEvent->text().isEmpty());
    // With no link and no event that could follow, the box is disabled as well as clear, so it
    // cannot be ticked.
    EXPECT_FALSE(w->chContinues->isChecked() || w->chContinues->isEnabled());
    EXPECT_FALSE(w->cmdEditContinued->isEnabled());
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

// The cases share one window and their order matters: quality 3 has no colour of its own and must
// leave the red of the case before it, while the text still changes.
TEST_F(EventEditorTest, QualityShowsAsColourAndTextAndAnUnknownValueKeepsTheColour) {
    ScriptedUi ui;
    frmEvent* w = Edit(swim);
    ASSERT_TRUE(w);
    struct Case {
        int quality;
        QString info;
        QColor colour;
        QString text;
    };
    // An empty Info shows as "Event OK" whatever the quality is, even beside the red that 3 leaves
    // standing.
    const Case cases[] = {
        {0, "Too few staff", QColor(255, 0, 0), "Too few staff"},
        {3, "", QColor(255, 0, 0), "Event OK"},
        {1, "Check the bus", QColor(255, 255, 0), "Check the bus"},
        {2, "", QColor(0, 255, 0), "Event OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        Exec("UPDATE evq SET EvQuality=?, Info=? WHERE EventID=?", {c.quality, c.info, swim});
        w->UpdateForm();
        EXPECT_EQ(Fill(w->EvQualColor), c.colour);
        EXPECT_EQ(w->lblQualityInfo->text(), c.text);
    }
}

TEST_F(EventEditorTest, AFailedReadStopsTheLoadingAndReleasesTheActivityList) {
    ScriptedUi ui;
    frmEvent* w = Edit(swim);
    ASSERT_TRUE(w);
    // Ticked by hand to show afterwards how far the loading got.
    w->chModNotes->setChecked(true);
    // Takes the table of bunk links away, so that one read fails in the middle of the loading.
    Exec("RENAME TABLE btkt TO btkt_away");
    ui.ExpectBox(1, "Database error");
    w->UpdateForm();
    // Put back before the checks, so that the table is there again for the clean-up and the tests
    // that follow.
    Exec("RENAME TABLE btkt_away TO btkt");
    EXPECT_EQ(ui.Boxes().size(), 1);
    // Freeze has to come off on the failing path too; otherwise the place list would stop reacting
    // in a window that stays open.
    EXPECT_FALSE(w->TestProbe().Freeze);
    // Stopped before the boxes were cleared; the window stays open with what it had.
    EXPECT_TRUE(w->chModNotes->isChecked());
    EXPECT_TRUE(w->isVisible());
    // Swim has one bunk, so the last index is 0, kept from the first load.
    EXPECT_EQ(w->TestProbe().LastBtkt, 0);
}

}  // namespace
