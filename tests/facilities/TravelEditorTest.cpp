// The travel rule editor: the stored form of its two ID lists, the description, its change texts and its save.
#include "facilities/EditorFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <optional>

namespace {

// Each text is tried as a periods list and as an areas list where the kind matters. A lone "*"
// stays only for periods and "0.5" is kept only for periods, while blanks, zeros and words go from
// both. What is kept stays as typed: " 7 ,8" holds its spaces and "4,4" its duplicate. The star
// must stand alone and exact, so " *" is stored as nothing and "*,3" as "3".
TEST(TravelLists, StoredFormKeepsEntriesThatReadAsNumbers) {
    struct Case {
        const char* typed;
        bool periods;
        const char* stored;
    };
    const Case cases[] = {
        {"3,,4,", true, "3,4"},      {"3,,4,", false, "3,4"}, {"0,5,abc,6", true, "5,6"},
        {"0,5,abc,6", false, "5,6"}, {"*", true, "*"},        {" *", true, ""},
        {"*,3", true, "3"},          {"*", false, ""},        {"-2", true, "-2"},
        {"-2", false, "-2"},         {"0.5", true, "0.5"},    {"0.5", false, ""},
        {" 7 ,8", false, " 7 ,8"},   {"4,4", true, "4,4"},    {"", true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frmTravel::CleanList(c.typed, c.periods), QString(c.stored))
            << '"' << c.typed << "\" as " << (c.periods ? "periods" : "areas");
}

class TravelEditor : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // A skip or fatal failure in the base returns only from the base's own SetUp, so it has to
        // be tested here before rows are added to a database that may not be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        morning = AddPeriod("Morning", 1);
        noon = AddPeriod("Noon", 2);
        evening = AddPeriod("Evening", 3);
        lake = AddArea("Lake");
        hill = AddArea("Hill");
    }
    // Binds the driver to the window, so a test must call this before it uses driver. The tests
    // add their rules first, so the rows exist when the window opens.
    frmTravel* Open() {
        frmTravel* w = frmTravel::ShowWindow();
        driver.emplace(w);
        return w;
    }
    // A column name cannot be bound as a parameter, so it is spliced into the statement; pass only
    // fixed names. The ID is bound.
    QString Column(qint64 id, const QString& column) {
        return Value("SELECT `" + column + "` FROM travel WHERE TravelID=?", {id});
    }
    // Keeps the given order and any duplicates, which the tests rely on: evening before morning
    // must stay that way in the expected text.
    static QString Ids(std::initializer_list<qint64> ids) {
        QStringList out;
        for (qint64 id : ids) out << QString::number(id);
        return out.join(',');
    }
    // Description returns true even for lists it finds wrong, as the wording carries the
    // complaint. The preset text would show up in a comparison if the call left its output
    // unwritten.
    QString Describe(const QString& periods, const QString& areas) {
        QString description = "(unchanged)";
        EXPECT_TRUE(frmTravel::Description(periods, areas, description));
        return description;
    }

    qint64 morning = 0, noon = 0, evening = 0, lake = 0, hill = 0;
    std::optional<WindowDriver> driver;
};

TEST_F(TravelEditor, DescriptionNamesTheListsOrSaysWhatIsWrong) {
    ScriptedUi ui;
    const QString areas = Ids({lake, hill});
    struct Case {
        QString periods, areas, description;
    };
    // Entries are counted before names are looked up: morning and 999 are two periods against two
    // areas, so they pass, and 999 is then just left out of the names. A list with no known ID at
    // all reads as invalid. "*" matches any number of areas from two up, and names follow the
    // list's order.
    const Case cases[] = {
        {Ids({morning}), Ids({lake}), "Missing periods and/or areas"},
        {"*", Ids({lake}), "Missing periods and/or areas"},
        {"", areas, "Missing periods and/or areas"},
        {Ids({morning, noon, evening}), areas, "Number of periods and areas don't match"},
        {"*", Ids({lake, hill, lake}), "Any Periods\nAreas: Lake,Hill,Lake"},
        {Ids({evening, morning}), Ids({hill, lake}), "Periods: Evening,Morning\nAreas: Hill,Lake"},
        {Ids({morning, 999}), areas, "Periods: Morning\nAreas: Lake,Hill"},
        {"998,999", areas, "(Invalid Periods)\nAreas: Lake,Hill"},
        {Ids({morning, noon}), "998,999", "Periods: Morning,Noon\n(Invalid Areas)"},
        // Entries are bound as their numbers: quotes and brackets never reach the statement.
        {QString::number(morning) + "')) OR ('1'='1;--," + QString::number(noon) + "\"]",
         QString::number(lake) + "`]," + QString::number(hill) + ")x", "Periods: Morning,Noon\nAreas: Lake,Hill"},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(c.periods, c.areas), c.description) << c.periods.toStdString();
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(TravelEditor, LoadShowsTheListsNormalisedWithoutMarkingTheRule) {
    const qint64 rule = AddRule("Up the hill", QString::number(morning) + ",,0," + QString::number(noon) + ",",
                                Ids({lake, hill}) + ",*", true);
    AddRule("Zig", "*", Ids({hill, lake}), false);
    ScriptedUi ui;
    frmTravel* w = Open();
    EXPECT_EQ(driver->text("lblInfo"), "These moves will show as errors for Cabins, Staff and Campers.");
    Choose(*driver, "lstTravel", "Up the hill");
    EXPECT_EQ(w->TestProbe().TravelID, rule);
    EXPECT_EQ(driver->text("txtPeriodIDs"), Ids({morning, noon}));
    EXPECT_EQ(driver->text("txtAreaIDs"), Ids({lake, hill}));
    EXPECT_TRUE(w->chEnabled->isChecked());
    EXPECT_EQ(w->txtDescription->toPlainText(), "Periods: Morning,Noon\nAreas: Lake,Hill");
    // The fields now differ from the stored text, yet that must not count as an edit, or choosing
    // the next rule would raise a question.
    EXPECT_FALSE(w->IsModified());
    // Stored as it was until the rule is saved; another rule loads without a question.
    EXPECT_EQ(Column(rule, "PeriodIDs"), QString::number(morning) + ",,0," + QString::number(noon) + ",");
    Choose(*driver, "lstTravel", "Zig");
    EXPECT_EQ(w->txtDescription->toPlainText(), "Any Periods\nAreas: Hill,Lake");
    EXPECT_FALSE(w->chEnabled->isChecked());
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(TravelEditor, EveryFieldMarksTheRuleChanged) {
    AddRule("Loop", Ids({morning, noon}), Ids({lake, hill}), true);
    ScriptedUi ui;
    frmTravel* w = Open();
    Choose(*driver, "lstTravel", "Loop");
    for (const char* field : {"txtName", "txtPeriodIDs", "txtAreaIDs", "chEnabled"}) {
        // The mark stays set once a field has raised it, so it is cleared before each field;
        // otherwise a later field that fails to mark would go unnoticed.
        w->FrameProbe().Modified = false;
        if (QString(field).startsWith("txt"))
            driver->type(field, driver->text(field) + "7");
        else
            driver->click(field);
        EXPECT_TRUE(w->IsModified()) << field;
    }
    // A description rewritten as it was is no edit; one that changes is.
    driver->click("cmdUpdateDesc");
    // The click above brought the description in line with the edited lists. With the mark
    // cleared, the second click shows that an identical description leaves it clear.
    w->FrameProbe().Modified = false;
    driver->click("cmdUpdateDesc");
    EXPECT_FALSE(w->IsModified());
    driver->type("txtAreaIDs", Ids({lake}) + ",,0");
    driver->click("cmdUpdateDesc");
    w->FrameProbe().Modified = false;
    driver->type("txtAreaIDs", Ids({lake, hill}));
    // Typing the areas sets the mark by itself. Clearing it again leaves the button's new
    // description as the only thing that can set it.
    w->FrameProbe().Modified = false;
    driver->click("cmdUpdateDesc");
    EXPECT_TRUE(w->IsModified());
    // The button also normalises the lists: the blank and the 0 are dropped, which leaves one
    // area, too few for a rule.
    driver->type("txtAreaIDs", Ids({lake}) + ",,0");
    driver->click("cmdUpdateDesc");
    EXPECT_EQ(driver->text("txtAreaIDs"), Ids({lake}));
    EXPECT_EQ(w->txtDescription->toPlainText(), "Missing periods and/or areas");
}

TEST_F(TravelEditor, LeavingAListFieldNormalisesIt) {
    AddRule("Loop", Ids({morning, noon}), Ids({lake, hill}), true);
    ScriptedUi ui;
    frmTravel* w = Open();
    w->activateWindow();
    // Tab moves the keyboard focus, and focus changes reach a window's fields only while it is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    Choose(*driver, "lstTravel", "Loop");
    driver->type("txtPeriodIDs", Ids({evening}) + ",x,," + Ids({morning}));
    driver->pressTab();
    // Lets events posted by the focus change run before the fields are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(driver->text("txtPeriodIDs"), Ids({evening, morning}));
    EXPECT_EQ(w->txtDescription->toPlainText(), "Periods: Evening,Morning\nAreas: Lake,Hill");
}

TEST_F(TravelEditor, SaveWritesTheNormalisedListsAndLogsWhatChanged) {
    const qint64 rule = AddRule("Loop", Ids({morning, noon}), Ids({lake, hill}), true);
    ScriptedUi ui;
    frmTravel* w = Open();
    const QString id = QString::number(rule);
    Choose(*driver, "lstTravel", "Loop");
    driver->type("txtPeriodIDs", Ids({evening}) + ",," + Ids({morning}) + ",");
    driver->click("cmdApply");
    EXPECT_EQ(Column(rule, "PeriodIDs"), Ids({evening, morning}));
    driver->uncheck("chEnabled");
    driver->click("cmdApply");
    EXPECT_EQ(Column(rule, "Enabled"), "0");
    driver->check("chEnabled");
    driver->type("txtName", "Round");
    // Two changed fields saved together make one log entry, which still calls the rule by its
    // loaded name, "Loop", and gives the new name as a change.
    driver->click("cmdApply");
    EXPECT_EQ(Column(rule, "Enabled"), "1");
    EXPECT_EQ(Column(rule, "Seq"), "3");
    // Each of the three applies raised the row's Seq by one, and the window's copy keeps step
    // without the rule being chosen again.
    EXPECT_EQ(w->FrameProbe().Seq, 3);
    EXPECT_EQ(Changes(),
              QStringList({"U|10022|Updated Loop; PeriodIDs: " + Ids({evening, morning}),
                           "U|10022|Updated Loop; Enabled: No", "U|10022|Updated Loop; Name: Round; Enabled: Yes"}));
    EXPECT_EQ(driver->rows("lstTravel"), QStringList({"Round"}));
}

TEST_F(TravelEditor, MalformedListsAreSavedAndADescriptionChangeAloneLogsTheName) {
    const qint64 rule = AddRule("Loop", Ids({morning, noon}), Ids({lake, hill}), false);
    ScriptedUi ui;
    frmTravel* w = Open();
    Choose(*driver, "lstTravel", "Loop");
    // Rewriting the lists as they were changes only the description.
    Exec("UPDATE period SET Name='Dawn' WHERE PeriodID=?", {morning});
    // The period was renamed behind the open window, so the rebuilt description says Dawn where it
    // said Morning, and that marks the rule.
    driver->click("cmdUpdateDesc");
    ASSERT_TRUE(w->IsModified());
    driver->click("cmdApply");
    w->txtPeriodIDs->clear();
    driver->click("cmdApply");
    EXPECT_EQ(Column(rule, "PeriodIDs"), "");
    // The first entry has no field after the name because a changed description is not listed. The
    // emptied list is saved without a question and logged with nothing after its label.
    EXPECT_EQ(Changes(), QStringList({"U|10022|Updated Loop", "U|10022|Updated Loop; PeriodIDs: "}));
}

TEST_F(TravelEditor, AListLongerThanItsColumnIsRefusedWhole) {
    const qint64 rule = AddRule("Loop", Ids({morning, noon}), Ids({lake, hill}), true);
    ScriptedUi ui;
    frmTravel* w = Open();
    Choose(*driver, "lstTravel", "Loop");
    // Even with a one-digit ID this makes 40 digits and 39 commas, 79 characters.
    const QString longList = QStringList(40, QString::number(morning)).join(',');  // more than 50 characters
    ASSERT_GT(longList.size(), 50);
    driver->type("txtPeriodIDs", longList);
    // The answer must be queued before the click, since the box appears while the click is being
    // handled.
    ui.ExpectBox(1, "PeriodIDs is too long to save");
    driver->click("cmdOK");
    // A refused save leaves the window open with the typed text and the mark in place, so the list
    // can be shortened and saved again.
    EXPECT_EQ(frmTravel::Existing(), w);
    EXPECT_TRUE(w->IsModified());
    EXPECT_EQ(driver->text("txtPeriodIDs"), longList);
    EXPECT_EQ(Column(rule, "PeriodIDs"), Ids({morning, noon}));
    // Seq and the change log stay untouched too, so no part of the save went through.
    EXPECT_EQ(Column(rule, "Seq"), "0");
    EXPECT_TRUE(Changes().isEmpty());
}

TEST_F(TravelEditor, DeleteNamesTheRuleAsTyped) {
    const qint64 rule = AddRule("Loop", Ids({morning, noon}), Ids({lake, hill}), true);
    ScriptedUi ui;
    frmTravel* w = Open();
    Choose(*driver, "lstTravel", "Loop");
    // The name is cleared but not saved. The question and the log entry both take the field's
    // text, so the name is blank in each, not "Loop".
    driver->type("txtName", "");
    ui.ExpectBox(1, "Really delete Travel Rule ?");
    driver->click("cmdDelete");
    EXPECT_EQ(Column(rule, "Name"), "(none)");
    EXPECT_EQ(Changes(), QStringList({"D|10022| Deleted"}));
    EXPECT_TRUE(driver->rows("lstTravel").isEmpty());
    for (const char* field : {"txtName", "txtPeriodIDs", "txtAreaIDs", "chEnabled"})
        EXPECT_FALSE(driver->isEnabled(field)) << field;
    // The cleared name had marked the rule; deleting it drops that mark along with the row.
    EXPECT_FALSE(w->IsModified());
}

}  // namespace
