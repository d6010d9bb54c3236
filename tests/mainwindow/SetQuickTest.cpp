// Lightning mode's switch on the People page and its chooser, and the signup requests button.
#include "mainwindow/GridInputFixture.h"

#include "events/Events.h"
#include "mainwindow/frmSetQuick.h"
#include "platform/BevelButton.h"
#include "platform/Controls.h"
#include "support/FailingRead.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

// The chooser as a test drives it.
struct Chooser {
    explicit Chooser(QDialog& dialog) : d(static_cast<frmSetQuick&>(dialog)), drive(&dialog) {
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
    }
    QStringList Rows() const { return drive.rows("lstQuickActLoc"); }
    QStringList Selected() const { return drive.selectedRows("lstQuickActLoc"); }
    void Type(const QString& keys) { QTest::keyClicks(d.txtInput, keys); }
    void Pause() {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !d.Timer1->isActive(); }, 3000));
    }
    int Finish(QPushButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        return d.result();
    }
    frmSetQuick& d;
    WindowDriver drive;
};

class SetQuickTest : public GridInputTest {
protected:
    void SetUp() override {
        GridInputTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Display.SearchTimerPeriod = 20;
    }
    void TearDown() override {
        Data::Display.SearchTimerPeriod = 500;
        Data::Session.QuickModeSelectedActLocID = 0;
        GridInputTest::TearDown();
    }
    void Toggle() { QTest::mouseClick(w->cmdQuick, Qt::LeftButton); }
    QString WithBunk() const { return "[With " + Data::Days.BunkWord + "]"; }
};

}  // namespace

TEST_F(SetQuickTest, SwitchingOnAsksForTheChoiceAndCancelSwitchesOff) {
    ScriptedUi ui;
    OpenGrid();
    ShowPerson(season.counselor[0], false);

    // Cancelled: the button comes back up.
    ui.ExpectModal([&](QDialog& dialog) {
        Chooser c(dialog);
        EXPECT_EQ(c.Rows(), QStringList({"[Unschedule]", WithBunk(), "Activity 3 Place 3", "Activity 4 Place 4",
                                         "Climbing Place 2", "Dining Dining Hall", "Swim Place 1"}));
        EXPECT_TRUE(c.Selected().isEmpty());
        EXPECT_EQ(Data::Session.QuickModeSelectedActLocID, 0);
        return c.Finish(c.d.cmdCancel);
    });
    Toggle();
    EXPECT_FALSE(w->cmdQuick->Value());
    EXPECT_FALSE(w->TestProbe().QuickModeEnabled);
    EXPECT_FALSE(w->rectQuickMode->isVisible());
    EXPECT_TRUE(w->txtQuickMode->text().isEmpty());

    // Each choice and its text.
    const struct {
        QString row;
        qint64 value;
        QString text;
    } choices[] = {
        {"[Unschedule]", -2, "Unschedule"},
        {WithBunk(), -1, "With " + Data::Days.BunkWord},
        {"Climbing Place 2", season.actLoc[1], "Climbing Place 2"},
    };
    QString previous;
    for (const auto& choice : choices) {
        ui.ExpectModal([&](QDialog& dialog) {
            Chooser c(dialog);
            // The choice of the last time comes preselected.
            EXPECT_EQ(c.Selected(), previous.isEmpty() ? QStringList() : QStringList{previous});
            c.drive.choose("lstQuickActLoc", choice.row);
            return c.Finish(c.d.cmdOK);
        });
        Toggle();
        EXPECT_TRUE(w->cmdQuick->Value()) << choice.row.toStdString();
        EXPECT_TRUE(w->TestProbe().QuickModeEnabled);
        EXPECT_TRUE(w->rectQuickMode->isVisible());
        EXPECT_EQ(w->TestProbe().QuickModeActLocID, choice.value);
        EXPECT_EQ(w->txtQuickMode->text(), choice.text);
        // Off at once, no dialog; the choice stays for next time.
        Toggle();
        EXPECT_FALSE(w->TestProbe().QuickModeEnabled);
        EXPECT_FALSE(w->rectQuickMode->isVisible());
        EXPECT_TRUE(w->txtQuickMode->text().isEmpty());
        EXPECT_EQ(w->TestProbe().QuickModeActLocID, choice.value);
        previous = choice.row;
    }

    // The previous choice comes preselected; OK at once hands it back, and a tab change keeps the mode.
    ui.ExpectModal([&](QDialog& dialog) {
        Chooser c(dialog);
        EXPECT_EQ(c.Selected(), QStringList{"Climbing Place 2"});
        return c.Finish(c.d.cmdOK);
    });
    Toggle();
    EXPECT_EQ(w->TestProbe().QuickModeActLocID, season.actLoc[1]);
    Show(RecordCode::Bunk, season.bunk[0]);
    EXPECT_TRUE(w->TestProbe().QuickModeEnabled);
    Toggle();

    // Cancelling the next time switches the mode off although a choice existed.
    ui.ExpectModal(
        [&](QDialog& dialog) { return Chooser(dialog).Finish(static_cast<frmSetQuick&>(dialog).cmdCancel); });
    Toggle();
    EXPECT_FALSE(w->cmdQuick->Value());
    EXPECT_FALSE(w->TestProbe().QuickModeEnabled);
}

// The list of places cannot be read the next time: Cancel hands back no choice, so the mode stays off rather than
// going on with the previous one.
TEST_F(SetQuickTest, AfterAFailedListReadCancelLeavesTheModeOff) {
    ScriptedUi ui;
    OpenGrid();
    ShowPerson(season.counselor[0], false);
    ui.ExpectModal([&](QDialog& dialog) {
        Chooser c(dialog);
        c.drive.choose("lstQuickActLoc", "Climbing Place 2");
        return c.Finish(c.d.cmdOK);
    });
    Toggle();
    ASSERT_EQ(w->TestProbe().QuickModeActLocID, season.actLoc[1]);
    Toggle();
    ASSERT_FALSE(w->TestProbe().QuickModeEnabled);

    FailingRead failing(dbName, "actactloc", "FROM actactloc ORDER BY");
    ui.ExpectBox(1, "Database error ");
    ui.ExpectModal([&](QDialog& dialog) {
        Chooser c(dialog);
        EXPECT_EQ(c.Rows(), QStringList({"[Unschedule]", WithBunk()}));
        return c.Finish(c.d.cmdCancel);
    });
    Toggle();
    EXPECT_EQ(failing.Failed(), 1);
    EXPECT_FALSE(w->cmdQuick->Value());
    EXPECT_FALSE(w->TestProbe().QuickModeEnabled);
}

TEST_F(SetQuickTest, TypingSelectsAndCompletes) {
    ScriptedUi ui;
    OpenGrid();
    const struct {
        QString typed;
        QStringList selected;
        QString completed;
        int beeps;
    } cases[] = {
        // Both fixed rows begin so but go on differently: nothing is appended.
        {"[", {"[Unschedule]", WithBunk()}, "[", 0},
        // Rows that go on alike: the shared part is appended in the row's case.
        {"act", {"Activity 3 Place 3", "Activity 4 Place 4"}, "activity ", 0},
        // One row: its whole text; white space around the typed text is not matched.
        {"  sw", {"Swim Place 1"}, "Swim Place 1", 0},
        {"zz", {}, "zz", 2},
        // White space only changes nothing: the preselected row stays.
        {"   ", {WithBunk()}, "   ", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Data::Session.QuickModeSelectedActLocID = -1;
        QPointer<frmSetQuick> d = frmSetQuick::Instance();
        d->show();
        const int beeps = ui.Beeps();
        QTest::keyClicks(d->txtInput, c.typed);
        EXPECT_EQ(WindowDriver(d).selectedRows("lstQuickActLoc"), c.selected);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !d->Timer1->isActive(); }, 3000));
        EXPECT_EQ(d->txtInput->text(), c.completed);
        EXPECT_EQ(d->txtInput->cursorPosition(), c.completed.size());
        EXPECT_EQ(ui.Beeps() - beeps, c.beeps);
        d->close();
        Settle();
    }

    // Removing characters neither re-selects nor completes; OK with two rows refuses and stays open.
    QPointer<frmSetQuick> d = frmSetQuick::Instance();
    d->show();
    QTest::keyClicks(d->txtInput, "Activity 3");
    EXPECT_EQ(WindowDriver(d).selectedRows("lstQuickActLoc"), QStringList{"Activity 3 Place 3"});
    d->Timer1->stop();
    QTest::keyClick(d->txtInput, Qt::Key_Backspace);
    EXPECT_EQ(WindowDriver(d).selectedRows("lstQuickActLoc"), QStringList{"Activity 3 Place 3"});
    EXPECT_FALSE(d->Timer1->isActive());
    QTest::keyClick(d->txtInput, Qt::Key_4);
    EXPECT_EQ(WindowDriver(d).selectedRows("lstQuickActLoc"), QStringList{"Activity 4 Place 4"});
    d->lstQuickActLoc->selectAll();
    ui.ExpectBox(1);
    d->cmdOK->click();
    EXPECT_EQ(ui.Messages().value(0), "Select an Activity and Level");
    EXPECT_EQ(ui.Boxes().value(0).icon, 2);
    EXPECT_TRUE(d && d->isVisible());
    d->close();
    Settle();

    // Return in the field takes the one row the typing found.
    ShowPerson(season.counselor[0], false);
    ui.ExpectModal([&](QDialog& dialog) {
        Chooser c(dialog);
        c.Type("sw");
        c.Pause();
        QTest::keyClick(c.d.txtInput, Qt::Key_Return);
        return c.d.result();
    });
    Toggle();
    EXPECT_EQ(w->TestProbe().QuickModeActLocID, season.actLoc[0]);
    EXPECT_EQ(w->txtQuickMode->text(), Events::GetActLocName(season.actLoc[0], true));
    EXPECT_TRUE(w->TestProbe().QuickModeEnabled);
}

TEST_F(SetQuickTest, EachSignupPressOpensAnotherRequestsWindow) {
    OpenGrid();
    ShowPerson(season.camper[0], true);
    form->click("cmdSignups");
    form->click("cmdSignups");
    int windows = 0;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == "frmCamperRequests" && t->isVisible()) ++windows;
    EXPECT_EQ(windows, 2);
}
