// The custom rules editor: loading, the change text of a save, Add, Delete, the administrator's right and Run Rule
// into a result list.
#include "events/frmRule.h"
#include "calendar/frmSetDays.h"
#include "facilities/EditorFixture.h"
#include "output/frmErrors.h"
#include "output/vlp.h"
#include "output/vlp_gui.h"
#include "reports/IssueFrame.h"
#include "support/EndWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>

#include <optional>

namespace {

// Drives the rules window through its controls and then looks at the stored row, the change log,
// the message boxes and the open result lists. Each test starts with two stored rules, Unbunked
// and Early. Open has to come before the helpers that click or type, since they go through the
// driver it sets. The administrator's right, the row writer and the windows outlive a test unless
// TearDown puts them away.
class RuleEditor : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Set before a window opens; the test of the missing right clears it before Open too, and
        // then finds the buttons disabled.
        Data::Session.PrivAdmin = true;
        // As the program installs it at start-up: report rows go to the result list.
        IssueFrame::SetRowWriter(&vlp::AddItems);
        // The result list's cmdDays asks for a range of days; the rerun test answers that dialog.
        frmSetDays::InstallChooser();
        // The word appears in the record type list and in the change text, which is why the tests
        // expect Cabin.
        Data::Days.BunkWord = "Cabin";
        unbunked = AddRule("Unbunked", "SELECT StaffID AS ID, Lastname AS Info FROM staff WHERE BunkID=0", 10013);
        // The two placeholders take the current range of days: with 0 to 2 an event on day 1 is
        // listed and one on day 3 is not.
        early = AddRule("Early",
                        "SELECT EventID AS ID, Custom AS Info FROM event WHERE DayOfCamp BETWEEN "
                        "%DAYBEGIN% AND %DAYEND% ORDER BY DayOfCamp",
                        10006);
    }
    void TearDown() override {
        // Tests may end with unsaved edits, so the window is deleted without the question whether
        // to save them.
        TestSupport::DeleteDroppingEdits(frmRule::Existing());
        // Qt returns this list by value, so deleting a window does not change the list being
        // walked.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<frmErrors*>(w)) TestSupport::DeleteDroppingEdits(w);
        Data::Session.PrivAdmin = false;
        IssueFrame::SetRowWriter({});
        EditorTest::TearDown();
    }
    // Four values go to five placeholders: Add supplies the new row's ID for the last one and
    // returns it.
    qint64 AddRule(const QString& name, const QString& sql, qint64 type, bool enabled = false) {
        return Add(RecordCode::Rule,
                   "UPDATE rule SET Name=?, SQL_Statement=?, RuleRecordType=?, Enabled=? WHERE RuleID=?",
                   {name, sql, type, enabled ? 1 : 0});
    }
    frmRule* Open() {
        frmRule* w = frmRule::ShowWindow();
        // Replaces the driver of an earlier window. The change text test deletes its window on
        // each pass, and the old driver must not be used after that.
        driver.emplace(w);
        return w;
    }
    // Clicks the list row that shows text, as a user would.
    void Pick(const QString& text) {
        auto* box = driver->control<ListBox>("lstRules");
        for (int row = 0; row < box->RowCount(); ++row) {
            // The comparison is exact, case included, and the first match wins, so of two rows
            // named [New] the upper one is clicked.
            if (box->Cell(row, 0) != text) continue;
            QTreeWidgetItem* item = box->topLevelItem(row);
            // The item's rectangle is in viewport coordinates, and a Qt item view takes its mouse
            // events there, so the click goes to the viewport and not to the box.
            QTest::mouseClick(box->viewport(), Qt::LeftButton, Qt::NoModifier, box->visualItemRect(item).center());
            return;
        }
        ADD_FAILURE() << "lstRules does not list " << text.toStdString();
    }
    // Replaces the whole statement in one step; the form still counts it as an edit.
    void TypeSql(const QString& sql) { driver->control<QPlainTextEdit>("txtSQL")->setPlainText(sql); }
    // A column name cannot be a bound value, so it is joined into the statement; pass only literal
    // names. A rule that no longer exists gives "(none)".
    QString Col(const QString& column, qint64 id) {
        return Value("SELECT " + column + " FROM rule WHERE RuleID=?", {id});
    }
    // The result lists open now, as "type|ID|text" rows.
    static QList<QStringList> ResultLists() {
        QList<QStringList> out;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* list = dynamic_cast<frmErrors*>(w);
            // A list without rows still adds an empty entry: {{}, {}} means two open windows,
            // while an empty result means that none is open. Qt promises no order for the windows.
            if (!list) continue;
            QStringList rows;
            for (int r = 0; r < list->lstItems->RowCount(); ++r)
                rows << QString::number(list->lstItems->RowTag(r).toLongLong()) + "|" +
                            QString::number(list->lstItems->CellTag(r, 0).toLongLong()) + "|" +
                            list->lstItems->Cell(r, 0);
            out << rows;
        }
        return out;
    }

    qint64 unbunked = 0, early = 0;
    std::optional<WindowDriver> driver;
};

TEST(RuleChangeText, StatementShowsItsFirstFiftyCharacters) {
    // 50 is the longest statement shown whole. One more character gives the first 50 and three
    // dots, 53 in all.
    const QString fifty(50, 'x');
    EXPECT_EQ(frmRule::StatementItem(fifty), fifty);
    EXPECT_EQ(frmRule::StatementItem(fifty + "y"), fifty + "...");
    EXPECT_EQ(frmRule::StatementItem(""), "");
}

TEST_F(RuleEditor, OpensEmptyAndLoadsARuleUnchanged) {
    ScriptedUi ui;
    frmRule* w = Open();
    EXPECT_EQ(w->windowTitle(), "Custom Rules");
    // Early is listed first although it was added second.
    EXPECT_EQ(driver->rows("lstRules"), QStringList({"Early", "Unbunked"}));
    for (const char* field : {"txtName", "chEnabled", "cbxRecType", "txtDesc", "txtSQL", "cmdRunRule"})
        EXPECT_FALSE(driver->isEnabled(field)) << field;
    // With the administrator's right these stay enabled even while no rule is loaded, so their
    // actions have to cope with that; the delete test clicks them in that state.
    for (const char* button : {"cmdAdd", "cmdDelete", "cmdOK", "cmdApply"}) EXPECT_TRUE(driver->isEnabled(button));
    QStringList types;
    auto* popup = driver->control<QComboBox>("cbxRecType");
    for (int i = 0; i < popup->count(); ++i) types << popup->itemText(i) + "=" + popup->itemData(i).toString();
    EXPECT_EQ(types, QStringList({"(None)=0", "Cabin=10005", "Staff=10002", "Camper=10013", "Activity=10003",
                                  "Activity/Location=10004", "Event=10006"}));
    Pick("Unbunked");
    EXPECT_EQ(w->TestProbe().RuleID, unbunked);
    EXPECT_EQ(driver->text("txtName"), "Unbunked");
    EXPECT_EQ(popup->currentText(), "Camper");
    // Loading fills the same controls a user types in, and that must not count as an edit.
    EXPECT_FALSE(w->IsModified());
    EXPECT_TRUE(driver->isEnabled("cmdRunRule"));
    // Nothing changed: choosing another rule asks nothing.
    Pick("Early");
    EXPECT_EQ(w->TestProbe().RuleID, early);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(RuleEditor, AFailedReadKeepsTheLoadedRuleAndItsEdits) {
    ScriptedUi ui;
    frmRule* w = Open();
    Pick("Unbunked");
    driver->type("txtDesc", "Campers without a cabin");
    ASSERT_TRUE(w->IsModified());
    // The list still names Early; reading it fails.
    Exec("RENAME TABLE rule TO rule_away");
    // Answer 3 declines the save, so the only thing that fails here is the read of Early.
    ui.ExpectBox(3, "Do you want to save this record?");
    ui.ExpectBox(1, "Database error");
    Pick("Early");
    // The table comes back before the checks, since Col and SaveRecord both need it.
    Exec("RENAME TABLE rule_away TO rule");
    EXPECT_EQ(w->TestProbe().RuleID, unbunked);
    EXPECT_EQ(driver->text("txtName"), "Unbunked");
    EXPECT_TRUE(w->IsModified());
    // The edits are saved into the rule they belong to.
    ASSERT_TRUE(w->SaveRecord());
    EXPECT_EQ(Col("Description", unbunked), "Campers without a cabin");
    // AddRule sets no description, so Early still has the one a new rule gets; the edit did not
    // land there.
    EXPECT_EQ(Col("Description", early), "[New Rule]");
}

TEST_F(RuleEditor, ChangeTextNamesTheChangedFieldsOnly) {
    const QString fifty = "SELECT StaffID AS ID, Lastname AS Info FROM staff ";
    // Guards the two statement cases: with another length they would no longer stand on either
    // side of the limit.
    ASSERT_EQ(fifty.size(), 50);
    struct Case {
        const char* what;
        std::function<void()> edit;
        QString logged;
    };
    // Each text is what the log holds after "U|10044|". The statement of 50 appears whole, its
    // closing blank included; the statement of 51 is cut to the same 50 and gets the dots.
    const QList<Case> cases = {
        {"enabled alone", [this] { driver->check("chEnabled"); }, "Updated Unbunked; Enabled: True"},
        {"statement of 50", [&, this] { TypeSql(fifty); }, "Updated Unbunked; SQL: " + fifty},
        {"statement of 51", [&, this] { TypeSql(fifty + "x"); }, "Updated Unbunked; SQL: " + fifty + "..."},
        {"camper entry", [this] { driver->choose("cbxRecType", "Camper"); },
         "Updated Unbunked; Rule type: <<GetRecordName: Unknown ItemType 10013>>"},
        {"activity/location", [this] { driver->choose("cbxRecType", "Activity/Location"); },
         "Updated Unbunked; Rule type: Location"},
        {"bunk entry", [this] { driver->choose("cbxRecType", "Cabin"); }, "Updated Unbunked; Rule type: Cabin"},
        {"name, description",
         [this] {
             driver->type("txtName", "No bunk");
             driver->type("txtDesc", "Who has none");
         },
         "Updated Unbunked; Name: No bunk; Description: Who has none"},
    };
    ScriptedUi ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the row back before each pass, so a field changed by an earlier case is not named
        // again. The values differ from those the cases enter, because an unchanged field would
        // not be logged.
        Exec(
            "UPDATE rule SET Name='Unbunked', Enabled=0, RuleRecordType=10002, Description='', "
            "SQL_Statement='x', Seq=0 WHERE RuleID=?",
            {unbunked});
        // Opened after the reset and deleted at the end of the pass, so the form loads the values
        // just written.
        frmRule* w = Open();
        Pick("Unbunked");
        c.edit();
        const QString seq = Col("Seq", unbunked);
        driver->click("cmdApply");
        EXPECT_FALSE(w->IsModified());
        // A save raises Seq by exactly one; another user's save does the same in the test of the
        // refused save.
        EXPECT_EQ(Col("Seq", unbunked).toInt(), seq.toInt() + 1);
        const QStringList changes = Changes();
        // Stops here when nothing was logged, since last() on an empty list is invalid.
        ASSERT_FALSE(changes.isEmpty());
        // The log grows from pass to pass, so only its last entry belongs to this case.
        EXPECT_EQ(changes.last(), "U|10044|" + c.logged);
        TestSupport::DeleteDroppingEdits(w);
    }
    EXPECT_EQ(Col("Description", unbunked), "Who has none");
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(RuleEditor, CaseOnlyChangeIsSavedButNotNamedNorRelisted) {
    ScriptedUi ui;
    frmRule* w = Open();
    Pick("Unbunked");
    driver->type("txtName", "UNBUNKED");
    driver->click("cmdApply");
    EXPECT_EQ(Col("Name", unbunked), "UNBUNKED");
    // The change text compares names without regard to case, while the save stores the new
    // spelling.
    EXPECT_EQ(Changes().last(), "U|10044|Updated Unbunked");
    // Not refilled: the row stays selected under its old spelling.
    EXPECT_EQ(driver->selectedRows("lstRules"), QStringList({"Unbunked"}));
    EXPECT_EQ(w->TestProbe().RuleID, unbunked);
}

TEST_F(RuleEditor, AddSettlesEditsFirstAndNeverWritesThemIntoTheNewRule) {
    ScriptedUi ui;
    frmRule* w = Open();
    Pick("Unbunked");
    driver->type("txtName", "Edited");
    // Answer 3 drops the edit: the stored name stays Unbunked, and "Edited" reaches neither rule.
    ui.ExpectBox(3, "Do you want to save this record?");
    driver->click("cmdAdd");
    EXPECT_EQ(Col("Name", unbunked), "Unbunked");
    const qint64 first = w->TestProbe().RuleID;
    EXPECT_NE(first, unbunked);
    // The new rule is stored at once with its default texts, before any save.
    EXPECT_EQ(Col("Name", first), "[New]");
    EXPECT_EQ(driver->text("txtName"), "[New]");
    EXPECT_EQ(driver->text("txtSQL"), "SELECT ID, Info ...");
    EXPECT_FALSE(w->IsModified());
    EXPECT_EQ(driver->focusedName(), "txtName");
    EXPECT_EQ(driver->selectedRows("lstRules"), QStringList({"[New]"}));
    // A new rule's first save starts with its stored name.
    driver->type("txtName", "Late");
    driver->check("chEnabled");
    driver->click("cmdApply");
    EXPECT_EQ(Changes().last(), "U|10044|Updated [New]; Name: Late; Enabled: True");
    // Nothing is modified, so neither click asks. The first new rule is called Late by now, which
    // leaves two named [New].
    driver->click("cmdAdd");
    driver->click("cmdAdd");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM rule WHERE Name='[New]'"), "2");
    // The one box is the question answered above.
    EXPECT_EQ(ui.Boxes().size(), 1);
}

TEST_F(RuleEditor, DeleteLogsTheEditedNameAndUnloadsTheRule) {
    ScriptedUi ui;
    frmRule* w = Open();
    Pick("Unbunked");
    driver->type("txtName", "Edited");
    // The question uses the name in the form, although the stored one is still Unbunked. Answer 3
    // is Cancel and answer 1 is Delete, as the captions checked below show.
    ui.ExpectBox(3, "Really delete Custom Rule Edited?");
    driver->click("cmdDelete");
    EXPECT_EQ(Col("Name", unbunked), "Unbunked");
    ui.ExpectBox(1, "Really delete Custom Rule Edited?");
    driver->click("cmdDelete");
    EXPECT_EQ(ui.Boxes().last().icon, 3);
    EXPECT_EQ(ui.Boxes().last().caption1 + "/" + ui.Boxes().last().caption3, "Delete/Cancel");
    EXPECT_EQ(Col("Name", unbunked), "(none)");
    // This is the whole log: the cancelled delete left no entry.
    EXPECT_EQ(Changes(), QStringList({"D|10044|Edited Deleted"}));
    EXPECT_EQ(driver->rows("lstRules"), QStringList({"Early"}));
    for (const char* field : {"txtName", "chEnabled", "cbxRecType", "txtDesc", "txtSQL"})
        EXPECT_FALSE(driver->isEnabled(field)) << field;
    EXPECT_FALSE(w->IsModified());
    // No rule is loaded: a save and a second delete do nothing.
    driver->click("cmdApply");
    driver->click("cmdDelete");
    EXPECT_EQ(Changes().size(), 1);
}

TEST_F(RuleEditor, AnotherUsersSaveRefusesOursAndKeepsTheEdits) {
    ScriptedUi ui;
    frmRule* w = Open();
    Pick("Unbunked");
    driver->type("txtDesc", "Mine");
    // Does what a save by another user does, Seq included; the form still holds the Seq it loaded.
    Exec("UPDATE rule SET Description='Theirs', Seq=Seq+1, UpdateBy=? WHERE RuleID=?", {bea, unbunked});
    ui.ExpectBox(1, "Cannot save this record because it has been changed by Bea Baker");
    driver->click("cmdOK");
    // OK would close the window after a successful save, so this is settled before w is used
    // again.
    ASSERT_EQ(frmRule::Existing(), w);
    EXPECT_TRUE(w->IsModified());
    EXPECT_EQ(driver->text("txtDesc"), "Mine");
    EXPECT_EQ(Col("Description", unbunked), "Theirs");
    EXPECT_TRUE(Changes().isEmpty());
}

TEST_F(RuleEditor, WithoutTheAdministratorRightRulesAreReadAndRunOnly) {
    // Has to come before Open for the buttons to be disabled.
    Data::Session.PrivAdmin = false;
    ScriptedUi ui;
    frmRule* w = Open();
    for (const char* button : {"cmdAdd", "cmdDelete", "cmdOK", "cmdApply"}) EXPECT_FALSE(driver->isEnabled(button));
    Pick("Unbunked");
    driver->type("txtName", "Typed");
    EXPECT_EQ(driver->text("txtName"), "Typed");
    // No question: the typed text is dropped.
    Pick("Early");
    EXPECT_EQ(Col("Name", unbunked), "Unbunked");
    driver->type("txtName", "Typed");
    ui.ExpectBox(1, "You are not allowed to change this record");
    // The save and the two actions are called directly, past the disabled buttons, so each has to
    // check the right itself.
    EXPECT_FALSE(w->SaveRecord());
    ui.ExpectBox(1, "You are not allowed to change this record");
    w->cmdAdd_Action();
    ui.ExpectBox(1, "You are not allowed to change this record");
    w->cmdDelete_Action();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM rule"), "2");
    EXPECT_EQ(Col("Name", early), "Early");
    // Running a rule changes nothing stored and needs no right.
    driver->click("cmdRunRule");
    EXPECT_EQ(ResultLists().size(), 1);
}

TEST_F(RuleEditor, RunRuleListsTheStoredRuleOverTheDaysAndReruns) {
    const qint64 e1 = Add(RecordCode::Event, "UPDATE event SET DayOfCamp=1, Custom='Swim' WHERE EventID=?");
    const qint64 e3 = Add(RecordCode::Event, "UPDATE event SET DayOfCamp=3, Custom='Hike' WHERE EventID=?");
    Data::Days.DayBegin = 0;
    // The range 0 to 2 takes in the event of day 1 and leaves out that of day 3.
    Data::Days.DayEnd = 2;
    // Running a rule fills a list whatever the destination is; a value other than the screen shows
    // that the user's choice is kept.
    Data::Session.PrintTo = vlp::Destination::PDFFile;
    ScriptedUi ui;
    frmRule* w = Open();
    // No row selected: nothing runs.
    w->cmdRunRule_Action();
    EXPECT_TRUE(ResultLists().isEmpty());
    Pick("Early");
    // Unsaved edits are neither run nor saved.
    TypeSql("SELECT 1 AS ID, 'form' AS Info");
    driver->click("cmdRunRule");
    ASSERT_EQ(ResultLists().size(), 1);
    // The row comes from the stored statement; the typed one would have given ID 1 and the text
    // "form".
    EXPECT_EQ(ResultLists().first(), QStringList({"10006|" + QString::number(e1) + "|Swim"}));
    EXPECT_EQ(Data::Session.PrintTo, vlp::Destination::PDFFile);
    EXPECT_TRUE(w->IsModified());

    frmErrors* list = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* l = dynamic_cast<frmErrors*>(top)) list = l;
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), "Custom Rules");
    ui.ExpectModal([](QDialog&) {
        // Stands for the user's choice in the dialog: 2 to 4 takes in day 3 and leaves out day 1,
        // so the same list changes from Swim to Hike.
        Data::Days.ReportDayBegin = 2;
        Data::Days.ReportDayEnd = 4;
        return int(QDialog::Accepted);
    });
    WindowDriver(list).click("cmdDays");
    EXPECT_EQ(ResultLists().first(), QStringList({"10006|" + QString::number(e3) + "|Hike"}));
    EXPECT_EQ(Data::Session.PrintTo, vlp::Destination::PDFFile);
}

TEST_F(RuleEditor, FailingAndRefusedRulesEndInAnEmptyList) {
    Data::Session.PrintTo = vlp::Destination::Screen;
    // One rule is not a query at all, and the next hides a second statement behind a valid one;
    // both have to be refused with the tables untouched.
    AddRule("Wipe", "DELETE FROM staff", 10002);
    AddRule("Two", "SELECT 1 AS ID, 'x' AS Info; DROP TABLE area", 10002);
    const QString staff = Value("SELECT COUNT(*) FROM staff");
    ScriptedUi ui;
    frmRule* w = Open();
    for (const QString& name : {QStringLiteral("Wipe"), QStringLiteral("Two")}) {
        SCOPED_TRACE(name.toStdString());
        Pick(name);
        ui.ExpectBox(1, "Error in Rule " + name);
        driver->click("cmdRunRule");
    }
    // Each failed run still opened its own list, without rows.
    EXPECT_EQ(ResultLists(), QList<QStringList>({{}, {}}));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM staff"), staff);
    // Value gives "(none)" when there is no row to read; any count shows that the table is still
    // there.
    EXPECT_NE(Value("SELECT COUNT(*) FROM area"), "(none)");
    // The default statement of a new rule fails by its new name.
    driver->click("cmdAdd");
    // The default text "SELECT ID, Info ..." is not valid SQL, so a new rule fails until its
    // statement is written.
    ui.ExpectBox(1, "Error in Rule [New]");
    driver->click("cmdRunRule");
    EXPECT_EQ(ResultLists(), QList<QStringList>({{}, {}, {}}));
    EXPECT_EQ(Data::Session.PrintTo, vlp::Destination::Screen);
    EXPECT_NE(w, nullptr);
}

}  // namespace
