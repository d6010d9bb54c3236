// The Signup page's working list of units: adding and marking for removal, nothing written until the save.
#include "EventEditorFixture.h"

#include "platform/ListBox.h"
#include "platform/PagePanel.h"

#include <QDialog>
#include <QPushButton>

namespace {

class EventEditorSignup : public EventEditorTest {
protected:
    void SetUp() override {
        EventEditorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        lake = Insert(10015, "unit", "UnitID", {"Name", "DisplayOrder"}, {"Lakeside", 3});
        hill = Insert(10015, "unit", "UnitID", {"Name", "DisplayOrder"}, {"Hilltop", 4});
        event = NewEvent(1, season.etypeSignup, 0, P(3));
        stored = Insert(10054, "signupunit", "SignupUnitID", {"EventID", "UnitID"}, {event, season.unit[0]});
    }

    // The next unit dialog: the units are picked as a user does (Ctrl adds to the choice), then OK or Cancel.
    static void PickUnits(ScriptedUi& ui, const QStringList& units, bool confirm = true) {
        ui.ExpectModal([units, confirm](QDialog& d) {
            d.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
            WindowDriver chooser(&d);
            EXPECT_EQ(chooser.text("lblSelect"), "Select one or more:");
            for (const QString& u : units) chooser.choose("lstSelect", u, Qt::ControlModifier);
            chooser.click(confirm ? "cmdOK" : "cmdCancel");
            return d.result();
        });
    }
    frmEvent* OpenSignupPage() {
        frmEvent* w = Edit(event);
        if (w) w->tabEvent->SetValue(frmEvent::PageSignup);
        return w;
    }
    // Each row as text, row tag and cell tag, "Unit 1|<unit>|<stored id>".
    static QStringList Rows(const frmEvent& w) {
        QStringList rows;
        for (int r = 0; r < w.lstSignupUnits->RowCount(); ++r)
            rows << QStringLiteral("%1|%2|%3")
                        .arg(w.lstSignupUnits->Cell(r, 0))
                        .arg(w.lstSignupUnits->RowTag(r).toLongLong())
                        .arg(w.lstSignupUnits->CellTag(r, 0).toLongLong());
        return rows;
    }
    QString Row(const QString& name, qint64 tag, qint64 cell) const {
        return QStringLiteral("%1|%2|%3").arg(name).arg(tag).arg(cell);
    }
    qint64 StoredLinks() { return Count("SELECT COUNT(*) FROM signupunit WHERE EventID=?", {event}); }

    qint64 lake = 0, hill = 0, event = 0, stored = 0;
};

TEST_F(EventEditorSignup, AddingSkipsUnitsAlreadyListedAndCancelAddsNothing) {
    ScriptedUi ui;
    frmEvent* w = OpenSignupPage();
    ASSERT_TRUE(w);
    WindowDriver form(w);
    const qint64 unit1 = season.unit[0], unit2 = season.unit[1];

    PickUnits(ui, {"Unit 1", "Unit 2", "Lakeside", "Hilltop"});
    form.click("cmdAddSignupUnits");
    // Unit 1 is listed already: skipped without a word; the new ones follow in the dialog's order.
    EXPECT_EQ(Rows(*w), QStringList({Row("Unit 1", unit1, stored), Row("Unit 2", unit2, 0), Row("Lakeside", lake, 0),
                                     Row("Hilltop", hill, 0)}));
    EXPECT_TRUE(w->TestProbe().ModSignupUnits);

    PickUnits(ui, {"Hilltop"});
    form.click("cmdAddSignupUnits");
    EXPECT_EQ(w->lstSignupUnits->RowCount(), 4);

    PickUnits(ui, {"Unit 2"}, false);
    form.click("cmdAddSignupUnits");
    EXPECT_EQ(w->lstSignupUnits->RowCount(), 4);

    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
    EXPECT_EQ(StoredLinks(), 1);
    // The page's caption tells what was loaded, not what is pending.
    EXPECT_EQ(w->tabEvent->Caption(frmEvent::PageSignup), "* Signup");
    // Choosing a description marks no change either.
    form.choose("cbxSignupDesc", "(None)");
    EXPECT_EQ(TickedBoxes(*w), QStringList());
}

TEST_F(EventEditorSignup, RemoveMarksTheRowsAndAddingTheUnitBackGivesANewRow) {
    ScriptedUi ui;
    frmEvent* w = OpenSignupPage();
    ASSERT_TRUE(w);
    WindowDriver form(w);
    const qint64 unit1 = season.unit[0];

    ui.ExpectBox(1, "Select a Unit");
    form.click("cmdRemoveSignupUnits");
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].icon, 2);
    EXPECT_FALSE(w->TestProbe().ModSignupUnits);

    PickUnits(ui, {"Lakeside"});
    form.click("cmdAddSignupUnits");
    form.choose("lstSignupUnits", "Unit 1");
    form.choose("lstSignupUnits", "Lakeside", Qt::ControlModifier);
    form.click("cmdRemoveSignupUnits");
    EXPECT_EQ(Rows(*w), QStringList({Row("Unit 1 (Remove)", -1, stored), Row("Lakeside (Remove)", -1, 0)}));
    // Still selected; a second Remove leaves one mark.
    EXPECT_EQ(form.selectedRows("lstSignupUnits"), QStringList({"Unit 1 (Remove)", "Lakeside (Remove)"}));
    form.click("cmdRemoveSignupUnits");
    EXPECT_EQ(form.rows("lstSignupUnits"), QStringList({"Unit 1 (Remove)", "Lakeside (Remove)"}));

    // The marked row no longer holds the unit: it comes back as a row of its own.
    PickUnits(ui, {"Unit 1"});
    form.click("cmdAddSignupUnits");
    EXPECT_EQ(Rows(*w), QStringList({Row("Unit 1 (Remove)", -1, stored), Row("Lakeside (Remove)", -1, 0),
                                     Row("Unit 1", unit1, 0)}));
    EXPECT_EQ(StoredLinks(), 1);
    EXPECT_EQ(ui.Boxes().size(), 1);

    // A loading starts the list afresh from what is stored.
    w->UpdateForm();
    EXPECT_EQ(Rows(*w), QStringList({Row("Unit 1", unit1, stored)}));
    EXPECT_FALSE(w->TestProbe().ModSignupUnits);
}

}  // namespace
