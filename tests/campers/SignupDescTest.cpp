// The signup descriptions editor on a new schedule database: the list, loading, the change text of a save, the
// version check, deleting, adding and the events using a description, against a real server.
#include "campers/frmSignupDesc.h"
#include "events/Events.h"
#include "events/Events_gui.h"
#include "facilities/EditorFixture.h"
#include "options/Globals_Login.h"
#include "support/EndWindows.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <optional>

namespace {

// Adds to the editor fixture what the signup descriptions need: records made directly in the
// tables, a driver for the window and a list of the events that the window asked to open.
// Changes() gives the logged change texts, which show what a save or a delete recorded.
class SignupDescTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Choosing an event in the window now records its ID in opened instead of showing the
        // event editor.
        Events::SetEventEditorOpener([this](qint64 id) { opened << id; });
    }
    void TearDown() override {
        // The window goes first, with unsaved edits dropped, so that no question about saving
        // comes up while the test ends.
        TestSupport::DeleteDroppingEdits(frmSignupDesc::Existing());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The opener holds a pointer to this fixture, so it must not stay set once the test object
        // is gone.
        Events::SetEventEditorOpener({});
        EditorTest::TearDown();
    }
    // emplace() replaces the driver of an earlier window. Until the first Open() there is no
    // driver, and Listed() must not be called.
    frmSignupDesc* Open() {
        frmSignupDesc* w = frmSignupDesc::ShowWindow();
        driver.emplace(w);
        return w;
    }
    // Add() makes the record and then runs the statement with the values given, followed by the
    // new ID. That is why the SQL has one more placeholder than the list has values, here and in
    // the other calls.
    qint64 AddDesc(const QString& name, const QString& text = "<p>Fun</p>") {
        return Add(RecordCode::SignupDescription, "UPDATE signupdesc SET Name=?, Description=? WHERE SignupDescID=?",
                   {name, text});
    }
    // An act of 0 gives an event without an activity, whose row in the events list starts with an
    // empty name.
    qint64 AddEvent(qint64 desc, qint64 act, qint64 day, qint64 period) {
        return Add(RecordCode::Event,
                   "UPDATE event SET SignupDescID=?, ActID=?, DayOfCamp=?, PeriodID=? WHERE EventID=?",
                   {desc, act, day, period});
    }
    // A column name cannot be bound as a parameter, so it is put into the SQL text; the callers
    // pass fixed names.
    QString Column(qint64 id, const QString& column) {
        return Value("SELECT `" + column + "` FROM signupdesc WHERE SignupDescID=?", {id});
    }
    QStringList Listed() const { return driver->rows("lstSD"); }

    std::optional<WindowDriver> driver;
    QList<qint64> opened;
};

// The records are added out of order and in mixed case. Sorting by character code would put
// "archery" after "Canoe"; the list has it first, so letter case plays no part in the order.
TEST_F(SignupDescTest, OpensInNameOrderWithTheFieldsDisabledUntilALoad) {
    AddDesc("Canoe");
    AddDesc("archery");
    AddDesc("Bike");
    Open();
    EXPECT_EQ(Listed(), QStringList({"archery", "Bike", "Canoe"}));
    EXPECT_TRUE(driver->selectedRows("lstSD").isEmpty());
    for (const char* field : {"txtName", "txtDesc"}) {
        EXPECT_FALSE(driver->isEnabled(field)) << field;
        EXPECT_EQ(driver->text(field), "") << field;
    }
    for (const char* button : {"cmdOK", "cmdApply", "cmdAdd", "cmdDelete", "cmdCancel"})
        EXPECT_TRUE(driver->isEnabled(button)) << button;
    Choose(*driver, "lstSD", "Bike");
    EXPECT_TRUE(driver->isEnabled("txtName"));
    EXPECT_TRUE(driver->isEnabled("txtDesc"));
    EXPECT_EQ(driver->text("txtDesc"), "<p>Fun</p>");
    EXPECT_FALSE(driver->text("UpdateInfo").isEmpty());
}

// The right is taken away before Open(), as this test is about the buttons a new window shows.
// Losing the right while the window is open is tested at the end.
TEST_F(SignupDescTest, WithoutTheUpdateRightOnlyCancelIsEnabled) {
    Data::Session.PrivUpdate = false;
    Open();
    for (const char* button : {"cmdOK", "cmdApply", "cmdAdd", "cmdDelete"}) EXPECT_FALSE(driver->isEnabled(button));
    EXPECT_TRUE(driver->isEnabled("cmdCancel"));
}

// Three saves in a row on one window: a change of letter case, a real rename with new text, and an
// OK with nothing left to save. Each one depends on what the save before it left loaded.
TEST_F(SignupDescTest, ARenameIsLoggedAndRelistedALetterCaseChangeOnlyWritten) {
    const qint64 id = AddDesc("Archery");
    AddDesc("Zip Line");
    frmSignupDesc* w = Open();
    Choose(*driver, "lstSD", "Archery");
    // Two spaces in a row, an entity and a space at the end would not all survive a pass through a
    // rich text field, so they show that the source is stored as typed.
    const QString html = "<b>Bows</b>  <i>&amp; arrows</i> ";
    // Case alone: written, but named neither in the change text nor in a refill.
    driver->type("txtName", "ARCHERY");
    driver->click("cmdApply");
    EXPECT_EQ(Column(id, "Name"), "ARCHERY");
    // A new description starts with Seq 0 and a save adds one, so 1 shows that the change of case
    // was really saved.
    EXPECT_EQ(Column(id, "Seq"), "1");
    EXPECT_EQ(Listed(), QStringList({"Archery", "Zip Line"}));
    EXPECT_EQ(driver->selectedRows("lstSD").size(), 1);

    driver->type("txtName", "Archery Range");
    w->txtDesc->setPlainText(html);
    driver->click("cmdApply");
    EXPECT_EQ(Column(id, "Name"), "Archery Range");
    EXPECT_EQ(Column(id, "Description"), html);  // the HTML source exactly
    EXPECT_EQ(Listed(), QStringList({"Archery Range", "Zip Line"}));
    // A rename refills the list and drops its selection, while the fields keep the saved record
    // loaded and count as unmodified.
    EXPECT_TRUE(driver->selectedRows("lstSD").isEmpty());
    EXPECT_EQ(driver->text("txtName"), "Archery Range");
    EXPECT_FALSE(w->IsModified());
    // The heading of a change text is the name as it was before that save. The second entry
    // therefore says "Updated ARCHERY", the name the first save wrote, although the first entry
    // named no field.
    EXPECT_EQ(Changes(), QStringList({"U|10053|Updated Archery",
                                      "U|10053|Updated ARCHERY; Name: Archery Range; Description: " + html}));
    // OK with nothing changed closes at once.
    driver->click("cmdOK");
    EXPECT_EQ(frmSignupDesc::Existing(), nullptr);
}

TEST_F(SignupDescTest, ARenameLeavesTheHtmlSourceAsItWas) {
    // A no-break space, a tab and line ends at the close are what a text field tends to alter; Qt
    // gives U+00A0 back as an ordinary space in a document's plain text. Writing the field's text
    // back on a rename would change the description.
    const QString source = QString::fromUtf8("<p>Sail\u00A0&nbsp;away</p>\n\t<br>\n\n");
    const qint64 id = AddDesc("Sailing", source);
    Open();
    Choose(*driver, "lstSD", "Sailing");
    driver->type("txtName", "Sail");
    driver->click("cmdApply");
    EXPECT_EQ(Column(id, "Name"), "Sail");
    EXPECT_EQ(Column(id, "Description"), source);
    // The description is not named, so a save that touches the name alone does not count the text
    // as changed.
    EXPECT_EQ(Changes(), QStringList({"U|10053|Updated Sailing; Name: Sail"}));
}

// Choosing another row with unsaved edits asks first. The save then renames the old record and
// refills the list in a new order, and the row the user chose must still be the one selected and
// loaded.
TEST_F(SignupDescTest, SavingFromTheLeaveQuestionLoadsTheChosenDescription) {
    const qint64 a = AddDesc("Archery");
    AddDesc("Bike", "<p>Wheels</p>");
    ScriptedUi ui;
    Open();
    Choose(*driver, "lstSD", "Archery");
    driver->type("txtName", "Zen Archery");
    // The answer has to be set up before Choose(), because the question comes up inside that call.
    ui.ExpectBox(1, "Do you want to save this record?");
    Choose(*driver, "lstSD", "Bike");
    EXPECT_EQ(Column(a, "Name"), "Zen Archery");
    EXPECT_EQ(Listed(), QStringList({"Bike", "Zen Archery"}));
    EXPECT_EQ(driver->selectedRows("lstSD"), QStringList({"Bike"}));
    EXPECT_EQ(driver->text("txtName"), "Bike");
    EXPECT_EQ(driver->text("txtDesc"), "<p>Wheels</p>");
}

// The window compares the Seq it loaded with the one in the table. A mismatch refuses the whole
// save, names the other user and keeps the window open with the typed text.
TEST_F(SignupDescTest, ASaveAfterAnotherUsersIsRefusedAndKeepsTheEdits) {
    const qint64 id = AddDesc("Archery");
    ScriptedUi ui;
    frmSignupDesc* w = Open();
    Choose(*driver, "lstSD", "Archery");
    // Stands for a save by the other user and must come after the record is loaded; before that,
    // the window would load the new Seq and see no conflict.
    Exec("UPDATE signupdesc SET Description='theirs', Seq=Seq+1, UpdateBy=? WHERE SignupDescID=?", {bea, id});
    driver->type("txtName", "Mine");
    ui.ExpectBox(1, "Cannot save this record because it has been changed by Bea Baker");
    driver->click("cmdOK");
    EXPECT_EQ(frmSignupDesc::Existing(), w);
    EXPECT_EQ(driver->text("txtName"), "Mine");
    EXPECT_EQ(Column(id, "Name"), "Archery");
    EXPECT_EQ(Column(id, "Description"), "theirs");
    EXPECT_TRUE(Changes().isEmpty());
}

// Three limits are tested in turn: 15 characters for the name, 2048 for the description, and
// characters the table cannot store. After each refusal the edits remain, so the last save needs
// no retyping of the name.
TEST_F(SignupDescTest, TextsTheTableCannotHoldAreRefusedWithTheEditsKept) {
    const qint64 id = AddDesc("Archery");
    ScriptedUi ui;
    frmSignupDesc* w = Open();
    EXPECT_EQ(w->txtName->maxLength(), 15);
    Choose(*driver, "lstSD", "Archery");
    driver->type("txtName", QString(20, 'n'));
    // The name field cuts the text as it is typed: of 20 letters 15 stay, so this limit needs no
    // message.
    EXPECT_EQ(driver->text("txtName"), QString(15, 'n'));

    w->txtDesc->setPlainText(QString(2049, 'x'));
    ui.ExpectBox(1, "Description is too long to save");
    driver->click("cmdApply");
    // The name was edited too and is valid, but a refused description keeps it from being written.
    EXPECT_EQ(Column(id, "Name"), "Archery");

    const QString outside = QString::fromUtf8("Snake \u263A");
    w->txtDesc->setPlainText(outside);
    // Refused before any statement, the field named and the character with it, not as the server's error.
    ui.ExpectBox(1, "Description holds characters that cannot be stored");
    driver->click("cmdOK");
    EXPECT_EQ(ui.Boxes().last().explanation, QString::fromUtf8("Remove or replace these characters: \u263A (U+263A)"));
    EXPECT_EQ(frmSignupDesc::Existing(), w);
    EXPECT_EQ(w->txtDesc->toPlainText(), outside);
    EXPECT_TRUE(w->IsModified());
    EXPECT_EQ(Column(id, "Name"), "Archery");
    // Still 0 after two refused saves, so neither of them touched the record.
    EXPECT_EQ(Column(id, "Seq"), "0");

    // Exactly 2048 is accepted where 2049 was refused, and the name typed at the start of the test
    // is written along with it.
    w->txtDesc->setPlainText(QString(2048, 'x'));
    driver->click("cmdApply");
    EXPECT_EQ(Column(id, "Description"), QString(2048, 'x'));
    EXPECT_EQ(Column(id, "Name"), QString(15, 'n'));
}

// The period "Noon" gets the later place and "Morning" the earlier one, and the events are added
// with the late one first, so the expected order cannot come from the order of adding.
TEST_F(SignupDescTest, TheEventsListOpensAnEventAndKeepsTheDescriptionFromDeletion) {
    const qint64 used = AddDesc("Used");
    const qint64 spare = AddDesc("Spare");
    const qint64 noon = AddPeriod("Noon", 2);
    const qint64 morning = AddPeriod("Morning", 1);
    const qint64 swim = Add(RecordCode::Activity, "UPDATE act SET Name='Swim' WHERE ActID=?");
    const qint64 late = AddEvent(used, swim, 9, morning);
    const qint64 early = AddEvent(used, swim, 2, noon);
    const qint64 bare = AddEvent(used, 0, 5, morning);
    ScriptedUi ui;
    Open();
    Choose(*driver, "lstSD", "Used");
    // The rows are ordered by activity name and then by day: the event without an activity comes
    // first, then Swim on day 2, then Swim on day 9.
    const QStringList rows = driver->rows("lstEvents");
    EXPECT_EQ(rows,
              QStringList({" " + Events::DayPeriodInfo(5, 0, "Morning"), "Swim " + Events::DayPeriodInfo(2, 0, "Noon"),
                           "Swim " + Events::DayPeriodInfo(9, 0, "Morning")}));
    // Row 1, counted from 0, is Swim on day 2, so the ID passed to the opener must be that of
    // early.
    driver->choose("lstEvents", 1);
    EXPECT_EQ(opened, QList<qint64>({early}));
    Q_UNUSED(late);
    Q_UNUSED(bare);

    ui.ExpectBox(1, "This Description cannot be deleted because there are events using it.");
    driver->click("cmdDelete");
    EXPECT_EQ(Column(used, "Name"), "Used");

    Choose(*driver, "lstSD", "Spare");
    EXPECT_TRUE(driver->rows("lstEvents").isEmpty());
    // The third button declines, so the record must still be there; the first button on the same
    // question then deletes it.
    ui.ExpectBox(3, "Really delete Signup Description Spare?");
    driver->click("cmdDelete");
    EXPECT_EQ(Column(spare, "Name"), "Spare");
    ui.ExpectBox(1, "Really delete Signup Description Spare?");
    driver->click("cmdDelete");
    // "(none)" is what the fixture gives when the query finds no row.
    EXPECT_EQ(Column(spare, "Name"), "(none)");
    EXPECT_EQ(Changes(), QStringList({"D|10053|Spare Deleted"}));
    EXPECT_EQ(Listed(), QStringList({"Used"}));
    EXPECT_FALSE(driver->isEnabled("txtName"));
    EXPECT_FALSE(driver->isEnabled("txtDesc"));
    // The name of the deleted record stays visible, but both fields are disabled, so it cannot be
    // edited or saved as if it still existed.
    EXPECT_EQ(driver->text("txtName"), "Spare");
}

// With an empty table there is no earlier row that could stay selected, so the selection and the
// loaded fields must come from the add itself. Adding writes no change text.
TEST_F(SignupDescTest, AddOnAnEmptyTableSelectsTheNewDescription) {
    Open();
    EXPECT_TRUE(Listed().isEmpty());
    driver->click("cmdAdd");
    EXPECT_EQ(Listed(), QStringList({"[New]"}));
    EXPECT_EQ(driver->selectedRows("lstSD"), QStringList({"[New]"}));
    EXPECT_EQ(driver->text("txtName"), "[New]");
    EXPECT_EQ(driver->text("txtDesc"), "[New]");
    EXPECT_TRUE(Changes().isEmpty());
    // The new description's name is ready to be typed over.
    EXPECT_EQ(driver->focusedName(), "txtName");
}

// The save tests the right itself, as Apply was enabled when the window opened and is still
// clicked here after the right is gone. Logging out then closes the window although the name typed
// is still unsaved.
TEST_F(SignupDescTest, RightsAreTestedAgainAndALogoutClosesTheWindow) {
    const qint64 id = AddDesc("Archery");
    ScriptedUi ui;
    Open();
    Choose(*driver, "lstSD", "Archery");
    driver->type("txtName", "Other");
    Data::Session.PrivUpdate = false;
    ui.ExpectBox(1, "You are not allowed to change this record");
    driver->click("cmdApply");
    EXPECT_EQ(Column(id, "Name"), "Archery");
    Globals::Logout();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmSignupDesc::Existing(), nullptr);
}

}  // namespace
