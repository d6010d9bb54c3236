/*
 * Drives the Options window through its controls and checks what reaches the program's settings,
 * the options file and an open main window. The usual path is to set the globals, call Open, type
 * or click, leave by OK or Cancel, and then compare the globals, the file text or the next
 * window's fields. A closed window is deleted through a deferred delete, so tests that open
 * another one run the posted events in between. Expected message boxes have to be queued in the
 * ScriptedUi before the action that raises them, and an empty Boxes() list shows that nothing was
 * reported.
 */
#include "options/OptionsWindowFixture.h"
#include "options/Globals.h"

#include "data/Data_Display.h"
#include "data/Data_Session.h"
#include "log/Debug_gui.h"
#include "output/vlp.h"
#include "platform/Paths.h"
#include "reports/LabelFunctions.h"
#include "support/ScriptedUi.h"
#include "util/Util4_Password.h"
#include "util/Util5.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTreeWidget>

#include <functional>

// GoogleTest finds PrintTo by argument-dependent lookup, which for QString searches the global
// namespace. Moved into the anonymous namespace below, the function would not be found and failure
// messages would lose their readable text.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
// Shows a list on one line, which keeps a failed comparison of focus orders readable.
static void PrintTo(const QStringList& list, std::ostream* os) {
    *os << list.join(" ").toStdString();
}

namespace {

class OptionsWindow : public ::testing::Test, public OptionsWindowFixture {
protected:
    void SetUp() override { StartOptions(); }
    void TearDown() override { EndOptions(); }

    // A control's value as text: a field's text, a tick as "True" or "False".
    QString Value(const char* name) const {
        // If the control is not found, both casts give null and the result is an empty string.
        QWidget* c = Find(name);
        if (auto* box = qobject_cast<QCheckBox*>(c))
            return box->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
        auto* field = qobject_cast<QLineEdit*>(c);
        return field ? field->text() : QString();
    }
    // Only the exact text "True" ticks a box; other text clears it. A control that is neither a
    // tick box nor a line edit is left alone.
    void Enter(const char* name, const QString& value) const {
        QWidget* c = Find(name);
        if (auto* box = qobject_cast<QCheckBox*>(c)) box->setChecked(value == QLatin1String("True"));
        if (auto* field = qobject_cast<QLineEdit*>(c)) field->setText(value);
    }
    // Return in a field of the shown page, which does not leave the field.
    void PressReturnIn(const char* field) const { Driver().key(QString::fromLatin1(field), Qt::Key_Return); }
};

// The overloads turn a property into the text a case table expects. An int fits none of them
// exactly and the call would be ambiguous, which is why the screen list test casts its numbers to
// qint64.
QString Text(qint64 n) {
    return QString::number(n);
}
QString Text(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}
// QString::number keeps six significant digits and drops trailing zeros, so 1.25 gives "1.25" and
// 2.0 gives "2".
QString Text(double d) {
    return QString::number(d);
}

// Builds the expected automatic login value independently of the window: the hash, salted with the
// user name, taken as Latin-1 bytes and written in base64.
QString Digest(const QString& text, const QString& salt) {
    return QString::fromLatin1(Util4::HashPassword(3, text, salt).toLatin1().toBase64());
}

}  // namespace

// One pass takes the whole table through the window: globals to controls, controls to file, and
// file back to globals. The entered value differs from the loaded one in each case, so a control
// that is not connected cannot pass unnoticed.
TEST_F(OptionsWindow, EveryControlLoadsFromAndSavesToTheOptionsFile) {
    struct Case {
        const char* control;
        std::function<void()> load;  // the value the window opens with
        QString shown;
        QString entered;
        // The name and value as they stand in the file, with a tab between them. The name can
        // differ from the control's: chShowTabClose is stored as TabsShowClose.
        QByteArray fileLine;
        std::function<QString()> stored;  // the property, after the file has been read back
        QString expected;
    };
    // The two timers are held in milliseconds but shown in seconds: 500 appears as 0.5. What goes
    // beyond a millisecond is cut off, not rounded, so 1.2345 is stored as 1234.
    const QList<Case> cases = {
        {"txtGridMarginWidth", [] { Data::Display.GridMarginWidth = 40; }, "40", "55", "GridMarginWidth\t55",
         [] { return Text(Data::Display.GridMarginWidth); }, "55"},
        {"txtGridColumnWidth", [] { Data::Display.GridColumnWidth = 120; }, "120", "200", "GridColumnWidth\t200",
         [] { return Text(Data::Display.GridColumnWidth); }, "200"},
        {"chShowMeals", [] { Data::Display.ShowMeals = false; }, "False", "True", "ShowMeals\tTrue",
         [] { return Text(Data::Display.ShowMeals); }, "True"},
        {"chShowGroup", [] { Data::Display.ShowGroup = true; }, "True", "False", "ShowGroup\tFalse",
         [] { return Text(Data::Display.ShowGroup); }, "False"},
        {"chDarkModeSystem", [] { Data::Display.DarkModeSystem = true; }, "True", "False", "DarkModeSystem\tFalse",
         [] { return Text(Data::Display.DarkModeSystem); }, "False"},
        {"chDarkMode", [] { Data::Display.DarkMode = false; }, "False", "True", "DarkMode\tTrue",
         [] { return Text(Data::Display.DarkMode); }, "True"},
        {"chShowTabClose", [] { Data::Display.TabsShowClose = true; }, "True", "False", "TabsShowClose\tFalse",
         [] { return Text(Data::Display.TabsShowClose); }, "False"},
        {"chRestoreTabs", [] { Data::Display.RestoreTabs = true; }, "True", "False", "RestoreTabs\tFalse",
         [] { return Text(Data::Display.RestoreTabs); }, "False"},
        {"txtMarginTop", [] { Globals::Print.MarginTop = 0.75; }, "0.75", "1.25", "Top\t1.25",
         [] { return Text(Globals::Print.MarginTop); }, "1.25"},
        {"txtMarginBottom", [] { Globals::Print.MarginBottom = 1; }, "1", "0.3", "Bottom\t0.3",
         [] { return Text(Globals::Print.MarginBottom); }, "0.3"},
        {"txtMarginLeft", [] { Globals::Print.MarginLeft = 0.5; }, "0.5", "2", "Left\t2",
         [] { return Text(Globals::Print.MarginLeft); }, "2"},
        {"txtMarginRight", [] { Globals::Print.MarginRight = 1.5; }, "1.5", "0.6", "Right\t0.6",
         [] { return Text(Globals::Print.MarginRight); }, "0.6"},
        {"txtFontName", [] { Globals::Print.PrinterFontName = "Arial"; }, "Arial", "Times New Roman",
         "FontName\tTimes New Roman", [] { return Globals::Print.PrinterFontName; }, "Times New Roman"},
        {"txtFontSize", [] { Globals::Print.PrinterFontSize = 10; }, "10", "12", "FontSize\t12",
         [] { return Text(Globals::Print.PrinterFontSize); }, "12"},
        {"txtLabelFolder", [] { Globals::Print.LabelsInbox = "C:\\LabelsToPrint"; }, "C:\\LabelsToPrint", "/srv/labels",
         "LabelsInbox\t/srv/labels", [] { return Globals::Print.LabelsInbox; }, "/srv/labels"},
        {"txtSearchTimerPeriod", [] { Data::Display.SearchTimerPeriod = 500; }, "0.5", "1.2345",
         "SearchTimerPeriod\t1234", [] { return Text(Data::Display.SearchTimerPeriod); }, "1234"},
        {"txtGridHoverTimer", [] { Data::Display.GridHoverTimer = 750; }, "0.75", "2", "GridHoverTimer\t2000",
         [] { return Text(Data::Display.GridHoverTimer); }, "2000"},
        {"Username", [] { Data::Session.AutologinUsername = "ann"; }, "ann", "bob", "Username\tbob",
         [] { return Data::Session.AutologinUsername; }, "bob"},
        {"chDebug", [] { Data::Session.ShowDebugInfo = false; }, "False", "True", "ShowDebugInfo\tTrue",
         [] { return Text(Data::Session.ShowDebugInfo); }, "True"},
        {"chDebugSQL", [] { Data::Session.ShowDebugSQL = false; }, "False", "True", "ShowDebugSQL\tTrue",
         [] { return Text(Data::Session.ShowDebugSQL); }, "True"},
        {"chDebugLog", [] { Data::Session.ShowDebugLog = false; }, "False", "True", "ShowDebugLog\tTrue",
         [] { return Text(Data::Session.ShowDebugLog); }, "True"},
    };

    ScriptedUi ui;
    // The globals are set before Open because the window fills its controls as it opens.
    for (const Case& c : cases) c.load();
    Open();
    // The order of the table matters for the debug boxes: chDebug is ticked along with chDebugSQL,
    // since OK stores the SQL switch as off while chDebug is unticked.
    for (const Case& c : cases) {
        EXPECT_EQ(Value(c.control), c.shown) << c.control;
        Enter(c.control, c.entered);
    }
    Click("cmdOK");
    ASSERT_TRUE(Closed());

    const QByteArray file = OptionsText();
    // The newlines on both sides make this a match of the whole line, so GridMarginWidth with 550
    // would not pass for 55.
    for (const Case& c : cases)
        EXPECT_TRUE(file.contains("\n" + c.fileLine + "\n")) << c.control << "\n" << file.data();

    // Back to the opening values, then the file read as the next start reads it.
    for (const Case& c : cases) c.load();
    // The globals hold the opening values again at this point, so the expected values can only
    // come from the file.
    Globals::ReadIni();
    for (const Case& c : cases) EXPECT_EQ(c.stored(), c.expected) << c.control;
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

// Unlike the three ranged fields, these accept odd text: the number at its start counts and the
// rest is ignored.
TEST_F(OptionsWindow, NumbersAreReadFromTheStartOfTheText) {
    struct Case {
        const char* field;
        QString typed;
        std::function<QString()> stored;
        QString expected;
        QString shownNextTime;
    };
    // A search period of 0.1 would be 100 ms and "soon" counts as 0, yet both are stored as 200,
    // the least this field gives. Margins have no such floor, so "wide" becomes 0. The &h prefix
    // is read as hexadecimal: &h10 is 16 seconds, or 16000 ms.
    const QList<Case> cases = {
        {"txtSearchTimerPeriod", "0.1", [] { return Text(Data::Display.SearchTimerPeriod); }, "200", "0.2"},
        {"txtSearchTimerPeriod", "soon", [] { return Text(Data::Display.SearchTimerPeriod); }, "200", "0.2"},
        {"txtGridHoverTimer", "1.2345", [] { return Text(Data::Display.GridHoverTimer); }, "1234", "1.234"},
        // The binary product of 1.005 and 1000 falls just short of 1005; the millisecond is kept.
        {"txtGridHoverTimer", "1.005", [] { return Text(Data::Display.GridHoverTimer); }, "1005", "1.005"},
        {"txtGridHoverTimer", "&h10", [] { return Text(Data::Display.GridHoverTimer); }, "16000", "16"},
        {"txtMarginTop", "0", [] { return Text(Globals::Print.MarginTop); }, "0", "0"},
        {"txtMarginLeft", "wide", [] { return Text(Globals::Print.MarginLeft); }, "0", "0"},
        {"txtMarginRight", " 0.625in", [] { return Text(Globals::Print.MarginRight); }, "0.625", "0.625"},
        {"txtFontSize", "14pt", [] { return Text(Globals::Print.PrinterFontSize); }, "14", "14"},
    };
    ScriptedUi ui;
    // The same field occurs in several cases, so each case gets its own round of open, type, OK
    // and open again.
    for (const Case& c : cases) {
        Open();
        Field(c.field)->setText(c.typed);
        Click("cmdOK");
        ASSERT_TRUE(Closed()) << c.field << " " << c.typed.toStdString();
        EXPECT_EQ(c.stored(), c.expected) << c.field << " " << c.typed.toStdString();
        // Removes the closed window before the next one opens. Without it the old window would
        // still exist beside the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Open();
        // The second opening shows the stored value, not the typed text: after 0.1 was raised to
        // 200 ms the field reads 0.2.
        EXPECT_EQ(Field(c.field)->text(), c.shownNextTime) << c.field << " " << c.typed.toStdString();
        Click("cmdCancel");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(OptionsWindow, OkChecksTheThreeRangedFieldsAndKeepsTheWindowOpen) {
    struct Case {
        const char* field;
        QString typed;
        QString message;
    };
    const QString column = "Grid Column Width must be a whole number between 10 and 300";
    // Fractions and empty text are refused, not cut or read as 0: 10.9 fails for the font size
    // although 10 would be in range. The numbers 301, 9 and 37 lie one step outside their limits.
    const QList<Case> cases = {
        {"txtGridColumnWidth", "301", column},
        {"txtGridColumnWidth", "12.5", column},
        {"txtGridColumnWidth", "", column},
        {"txtGridMarginWidth", "9", "Grid Margin Width must be a whole number between 10 and 150"},
        {"txtFontSize", "10.9", "Font Size must be a whole number between 8 and 36"},
        {"txtFontSize", "37", "Font Size must be a whole number between 8 and 36"},
    };
    // Remembered from before the loop, so the check does not depend on what the margin starts as.
    const qint64 margin = Data::Display.GridMarginWidth;
    for (const Case& c : cases) {
        ScriptedUi ui;
        Open();
        // Index 5 is the Timers page. Starting away from the refused field shows that a failed
        // check also turns to that field's page.
        w->tabOptions->setCurrentIndex(5);
        Field(c.field)->setText(c.typed);
        // Queued before Return is pressed, because the box comes up while the key press is being
        // handled.
        ui.ExpectBox(Util5::Button::First, c.message);
        PressReturnIn("txtSearchTimerPeriod");
        EXPECT_FALSE(Closed()) << c.field;
        // The refused field gets the focus and keeps its text, so the user can correct it.
        EXPECT_EQ(w->focusWidget(), Field(c.field)) << c.field;
        EXPECT_EQ(w->tabOptions->currentWidget(), Field(c.field)->parentWidget()) << c.field;
        EXPECT_EQ(Field(c.field)->text(), c.typed);
        ASSERT_EQ(ui.Boxes().size(), 1) << c.field;
        EXPECT_EQ(ui.Boxes()[0].message, c.message);
        EXPECT_EQ(ui.Boxes()[0].icon, Util5::Icon::Stop);
        // Nothing was stored: neither the properties nor the file.
        EXPECT_EQ(Data::Display.GridColumnWidth, 95);
        EXPECT_EQ(Data::Display.GridMarginWidth, margin);
        EXPECT_EQ(Globals::Print.PrinterFontSize, 10);
        // OptionsText gives "<missing>" when the file cannot be opened, and StartOptions removed
        // it, so nothing has written it since.
        EXPECT_EQ(OptionsText(), "<missing>");
        Click("cmdCancel");
        QCoreApplication::processEvents();  // a pending leave-the-field check finds the window gone
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The limits themselves are allowed: 300 is the top of the column range, while 10 and 8 are
    // the bottom of the margin and font size ranges. Return acts as OK here too.
    ScriptedUi ui;
    Open();
    Field("txtGridColumnWidth")->setText("300");
    Field("txtGridMarginWidth")->setText("10");
    Field("txtFontSize")->setText("8");
    PressReturnIn("txtGridColumnWidth");
    EXPECT_TRUE(Closed());
    EXPECT_EQ(Data::Display.GridColumnWidth, 300);
    EXPECT_EQ(Data::Display.GridMarginWidth, 10);
    EXPECT_EQ(Globals::Print.PrinterFontSize, 8);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(OptionsWindow, LeavingARangedFieldChecksIt) {
    struct Case {
        QString typed;
        bool passes;
    };
    // Two values fail as whole numbers or by range, one is empty, and the last two are the limits
    // 300 and 10, which must pass.
    for (const Case& c :
         {Case{"301", false}, Case{"12.5", false}, Case{"", false}, Case{"300", true}, Case{"10", true}}) {
        ScriptedUi ui;
        Open();
        // Keyboard focus changes reach a window properly only while it is active, so the test
        // waits for that before it tabs out of the field.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QLineEdit* field = Field("txtGridColumnWidth");
        field->setFocus(Qt::OtherFocusReason);
        field->setText(c.typed);
        if (!c.passes)
            ui.ExpectBox(Util5::Button::First, "Grid Column Width must be a whole number between 10 and 300");
        Driver().pressTab();
        // The check on leaving a field is pending after the key press, so the events have to run
        // before its message and the final focus can be seen.
        QCoreApplication::processEvents();
        EXPECT_EQ(ui.Boxes().size(), c.passes ? 0 : 1) << c.typed.toStdString();
        // A value that passes lets Tab go on to the next control, chShowMeals; a refused one
        // brings the focus back to the field.
        EXPECT_EQ(w->focusWidget(), c.passes ? static_cast<QWidget*>(Box("chShowMeals")) : field)
            << c.typed.toStdString();
        EXPECT_EQ(field->text(), c.typed);
        EXPECT_EQ(Data::Display.GridColumnWidth, 95);  // a check stores nothing
        Click("cmdCancel");
        // Lets a check that is still pending run before the window is deleted on the next line.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Leaves the window in three ways after the same edits. The two reset buttons are different from
// the fields: they act at once, so Cancel does not take them back.
TEST_F(OptionsWindow, CancelAndEscapeStoreNothingButResetsStayDone) {
    // Set to true so that the reset, which turns it to false, leaves a trace.
    Data::Session.FirstTimeUndoInfo = true;
    Data::Session.FirstTimeOptions = true;
    // Three geometry slots are given names so that the reset can be seen on each, while a layout
    // version and a width show that the rest of an entry survives.
    Globals::Geo[0].SetFormName("frmMain");
    Globals::Geo[0].LayoutVersion = 3;
    Globals::Geo[5].SetFormName("frmOptions");
    Globals::Geo[62].SetFormName("frmLast");
    Globals::Geo[62].Width = 500;
    Data::Display.GridColumnWidth = 120;
    Data::Session.AutologinUsername = "ann";

    // The close box leaves as Cancel does.
    enum class Leave { Cancel, Escape, CloseBox };
    for (Leave leave : {Leave::Cancel, Leave::Escape, Leave::CloseBox}) {
        ScriptedUi ui;
        Open();
        Field("txtGridColumnWidth")->setText("130");
        Field("txtSearchTimerPeriod")->setText("3");
        Field("Username")->setText("bob");
        Box("chShowGroup")->setChecked(true);
        ui.NextColor(true, 0x123456);
        Click("cmdNormalColor");
        // The working colour has changed while the program's own, checked after leaving, has not.
        EXPECT_EQ(w->TestProbe().ColorNormal, 0x123456u);
        switch (leave) {
            case Leave::Cancel:
                // Only the first round presses the reset buttons. The rounds with Escape and the
                // close box follow, so the checks after the loop also show that those ways of
                // leaving keep what the reset did.
                Click("cmdResetFirstTimeMsg");
                Click("cmdResetGeometry");
                Click("cmdCancel");
                break;
            case Leave::Escape:
                Driver().pressEscape();
                break;
            case Leave::CloseBox:
                w->close();
                break;
        }
        EXPECT_TRUE(Closed());
        EXPECT_EQ(Data::Display.GridColumnWidth, 120);
        EXPECT_EQ(Data::Display.SearchTimerPeriod, 500);
        EXPECT_EQ(Data::Session.AutologinUsername, "ann");
        EXPECT_FALSE(Data::Display.ShowGroup);
        EXPECT_EQ(Data::Display.GridColorNormal, 0x000000u);
        EXPECT_EQ(OptionsText(), "<missing>");
        EXPECT_TRUE(ui.Boxes().isEmpty());
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The first-time reset brings back the undo notes only; the Options notes stay seen.
    EXPECT_FALSE(Data::Session.FirstTimeUndoInfo);
    EXPECT_TRUE(Data::Session.FirstTimeOptions);
    // The geometry reset forgot every window, and the Options window stored its own place again as it closed.
    EXPECT_EQ(Globals::Geo[0].FormName, "");
    EXPECT_EQ(Globals::Geo[0].LayoutVersion, 3);  // only the names are touched
    EXPECT_EQ(Globals::Geo[62].FormName, "");
    EXPECT_EQ(Globals::Geo[62].Width, 500);
    // The reset cleared this name as well. It is back because closing the window stored its
    // geometry after the reset.
    EXPECT_EQ(Globals::Geo[5].FormName, "frmOptions");
    EXPECT_EQ(Globals::Geo[5].LayoutVersion, 4);
}

TEST_F(OptionsWindow, TheNotesOnOptionsShowAtTheFirstOpeningOnly) {
    // StartOptions sets this to true, which keeps the notes away in the other tests; here the
    // first opening is wanted.
    Data::Session.FirstTimeOptions = false;
    {
        // A window in front before, as the main window is.
        QWidget before;
        before.show();
        before.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&before));
        ScriptedUi ui;
        // Has to be queued before Open, since the notes come up during the opening.
        ui.ExpectBox(Util5::Button::First, "Notes regarding Options:");
        Open();
        ASSERT_EQ(ui.Boxes().size(), 1);
        EXPECT_EQ(ui.Boxes()[0].icon, Util5::Icon::Caution);
        EXPECT_EQ(ui.Boxes()[0].explanation,
                  "Vellinor keeps track of these options for each person.  Each username on each computer (not to be "
                  "confused with usernames in the database) has its own set of options.  If you use different "
                  "computers, you may need to set your options on each computer.");
        EXPECT_TRUE(Data::Session.FirstTimeOptions);
        // Shown over the Options window, which the window manager then gives back the focus, not over the window
        // active before (the main window), which would come in front of the options when the note is closed.
        ASSERT_EQ(ui.BoxParents().size(), 1);
        EXPECT_EQ(ui.BoxParents()[0].data(), static_cast<QWidget*>(w.data()));
        Click("cmdOK");
        // The notes are marked as seen in memory when they are shown, but the mark reaches the
        // file only with OK.
        EXPECT_TRUE(OptionsText().contains("\nOptions Info\tTrue\n"));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ScriptedUi ui;
    Open();
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(OptionsWindow, AutomaticLoginValuesChangeOnlyWhenTheFieldsWereTypedIn) {
    Data::Session.AutologinUsername = "ann";
    // Plain marker texts, not real digests, so any recalculation by an untouched window would show
    // as a changed value.
    Data::Session.AutologinPassword = "kept-password";
    Data::Session.AutologinValidate = "kept-validation";
    ScriptedUi ui;

    Open();
    EXPECT_EQ(Field("Username")->text(), "ann");
    // The stored value is a digest and cannot be turned back into a password, so the field opens
    // empty.
    EXPECT_EQ(Field("Password")->text(), "");
    EXPECT_EQ(Field("Password")->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(w->TestProbe().AutologinChanged);
    Click("cmdOK");
    // Joined into one text, so a single comparison covers the three values and a failure shows
    // them together.
    EXPECT_EQ(
        Data::Session.AutologinUsername + "|" + Data::Session.AutologinPassword + "|" + Data::Session.AutologinValidate,
        "ann|kept-password|kept-validation");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A new name alone: the digest is of the empty password, as the fields hold it.
    Open();
    Field("Username")->setText("bob");
    EXPECT_TRUE(w->TestProbe().AutologinChanged);
    Click("cmdOK");
    EXPECT_EQ(Data::Session.AutologinUsername, "bob");
    EXPECT_EQ(Data::Session.AutologinPassword, Digest("", "bob"));
    EXPECT_EQ(Data::Session.AutologinPassword.size(), 44);
    // The second value is the digest of the computer's name, with the user name as salt again, so
    // a new user name changes both.
    EXPECT_EQ(Data::Session.AutologinValidate, Digest(Util4::GetComputerName(), "bob"));
    EXPECT_TRUE(OptionsText().startsWith("[Autologin]\nUsername\tbob\n"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // An emptied name: the file keeps no automatic login at all.
    Open();
    // An empty user name turns the automatic login off; the whole section is left out of the file,
    // not written with empty values.
    Field("Username")->clear();
    Click("cmdOK");
    EXPECT_EQ(Data::Session.AutologinUsername, "");
    EXPECT_FALSE(OptionsText().contains("[Autologin]"));
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(OptionsWindow, DarkModeBoxesFollowTheSystemBox) {
    struct Case {
        bool system;
        bool dark;
    };
    ScriptedUi ui;
    // On opening, both boxes show the stored values, even the pair true and true. The system box
    // only decides whether the dark-mode box is enabled.
    for (const Case& c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        Data::Display.DarkModeSystem = c.system;
        Data::Display.DarkMode = c.dark;
        Open();
        EXPECT_EQ(Box("chDarkModeSystem")->isChecked(), c.system);
        EXPECT_EQ(Box("chDarkMode")->isChecked(), c.dark) << c.system << c.dark;
        EXPECT_EQ(Box("chDarkMode")->isEnabled(), !c.system) << c.system << c.dark;
        Click("cmdCancel");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Data::Display.DarkModeSystem = false;
    Data::Display.DarkMode = true;
    Open();
    // A click differs from loading: ticking the system box clears the dark-mode box, and unticking
    // it enables that box without bringing the old tick back.
    Click("chDarkModeSystem");
    EXPECT_FALSE(Box("chDarkMode")->isChecked());
    EXPECT_FALSE(Box("chDarkMode")->isEnabled());
    Click("chDarkModeSystem");
    EXPECT_FALSE(Box("chDarkMode")->isChecked());
    EXPECT_TRUE(Box("chDarkMode")->isEnabled());
}

TEST_F(OptionsWindow, DebugSwitches) {
    Data::Session.ShowDebugInfo = true;
    Data::Session.ShowDebugSQL = true;
    Data::Session.ShowDebugLog = true;
    // The debug window is opened first, so the test can see what OK does to a window that is
    // showing.
    Debug::ShowWindow();
    ASSERT_TRUE(Debug::Window::Existing());
    ScriptedUi ui;
    Open();
    EXPECT_TRUE(Box("chDebugSQL")->isEnabled());
    Box("chDebug")->setChecked(false);
    EXPECT_FALSE(Box("chDebugSQL")->isEnabled());
    EXPECT_FALSE(Box("chDebugLog")->isEnabled());
    EXPECT_TRUE(Box("chDebugSQL")->isChecked());  // disabled, the ticks stay
    Click("cmdOK");
    EXPECT_FALSE(Data::Session.ShowDebugInfo);
    // The SQL switch is stored as off although its box is still ticked, because the main debug box
    // is off. The log switch is stored from its own tick, whatever the main box says.
    EXPECT_FALSE(Data::Session.ShowDebugSQL);
    EXPECT_TRUE(Data::Session.ShowDebugLog);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Hidden, not closed, so it keeps what it showed.
    ASSERT_TRUE(Debug::Window::Existing());
    EXPECT_FALSE(Debug::Window::Existing()->isVisible());
}

TEST_F(OptionsWindow, OkUpdatesAnOpenMainWindow) {
    QList<qint64> timers;
    int redraws = 0;
    QByteArray fileAtRedraw;
    // The link takes two callbacks, one for the hover time in milliseconds and one for the redraw.
    // Both refer to local variables of this test, so EndOptions drops the link before it deletes
    // the window.
    frmOptions::SetMainWindowLink({[&](qint64 ms) { timers << ms; },
                                   [&] {
                                       ++redraws;
                                       fileAtRedraw = OptionsText();
                                   }});
    // The box then opens ticked, so the first OK has no change to report and the second, after
    // unticking, has one.
    Data::Display.TabsShowClose = true;
    ScriptedUi ui;

    Open();
    Field("txtGridHoverTimer")->setText("1.5");
    Click("cmdOK");
    // The typed 1.5 seconds arrives as 1500 ms, in exactly one call.
    EXPECT_EQ(timers, QList<qint64>({1500}));
    EXPECT_EQ(redraws, 0);  // the tab-close tick did not change
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The first OK wrote the file. Removing it lets the redraw callback show whether the second OK
    // has written yet.
    QFile::remove(Globals::OptionsFile());

    Open();
    Box("chShowTabClose")->setChecked(false);
    Click("cmdOK");
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(fileAtRedraw, "<missing>");  // redrawn before the file is written
    EXPECT_FALSE(Data::Display.TabsShowClose);
}

TEST_F(OptionsWindow, WindowPagesAndScreens) {
    ScriptedUi ui;
    Open();
    EXPECT_EQ(w->windowTitle(), "Options");
    EXPECT_EQ(w->size(), QSize(717, 407));
    // Equal minimum and maximum sizes mean that the window cannot be resized.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    QStringList pages;
    for (int i = 0; i < w->tabOptions->count(); ++i) pages << w->tabOptions->tabText(i);
    EXPECT_EQ(pages.join("|"), "Schedule Grid|Colors|Printing|Windows|Automatic Login|Timers|Miscellaneous");
    EXPECT_TRUE(Find<QLabel>("StaticText3")->text().endsWith("\n"));

    // Controls inside the pages stand where the window's own coordinates put them.
    struct Place {
        const char* control;
        QPoint at;
    };
    for (const Place& p :
         {Place{"txtGridMarginWidth", {590, 60}}, Place{"Username", {143, 65}}, Place{"txtLabelFolder", {172, 311}},
          Place{"cmdResetColorsD", {475, 321}}, Place{"cmdOK", {475, 376}}}) {
        auto* c = Find<QWidget>(p.control);
        ShowPageOf(c);
        // The position within the page is mapped to the window, so the offset of the tab area is
        // included in the expected point.
        EXPECT_EQ(c->mapTo(w, QPoint(0, 0)), p.at) << p.control;
    }

    auto* list = Find<QTreeWidget>("lstScreens");
    QStringList headings;
    for (int i = 0; i < list->columnCount(); ++i) headings << list->headerItem()->text(i);
    EXPECT_EQ(headings.join("|"), "Screen|Left|Top|Width|Height");
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Stops the test on a mismatch, since topLevelItem gives null for a row that does not exist
    // and the loop below reads from it.
    ASSERT_EQ(list->topLevelItemCount(), screens.size());
    for (int i = 0; i < screens.size(); ++i) {
        const QRect r = screens[i]->geometry();
        const QTreeWidgetItem* row = list->topLevelItem(i);
        // The columns are the screen's index from 0, then its left, top, width and height.
        EXPECT_EQ(QStringList({row->text(0), row->text(1), row->text(2), row->text(3), row->text(4)}).join(","),
                  QStringList({Text(qint64(i)), Text(qint64(r.left())), Text(qint64(r.top())), Text(qint64(r.width())),
                               Text(qint64(r.height()))})
                      .join(","));
    }

    // A new window starts on the first page, whatever page the last one was left on, also when the menu item
    // comes before the closed window is gone.
    w->tabOptions->setCurrentIndex(3);
    // A QPointer turns null when its window is deleted, which is how the test later sees that the
    // old one is gone.
    const QPointer<frmOptions> closed = w;
    Click("cmdCancel");
    // No posted events have run since Cancel, so the closed window still exists here. Opening must
    // give a new one and not show the old one again.
    Open();
    EXPECT_NE(w, closed);
    EXPECT_EQ(w->tabOptions->currentIndex(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(closed);
    // Deleting the old window must not take the new one with it.
    EXPECT_FALSE(Closed());

    // The menu item brings an open window forward instead of making a second one.
    frmOptions* first = w;
    Globals::ShowOptions();
    EXPECT_EQ(frmOptions::Existing(), first);
}

TEST_F(OptionsWindow, FocusGoesRoundTheShownPageThenTheButtonsAndTheTabs) {
    // Unticked, the system box would leave chDarkMode enabled and add one more stop to the first
    // list.
    Data::Display.DarkModeSystem = true;  // the dark-mode box is then disabled and left out
    ScriptedUi ui;
    Open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    WindowDriver d = Driver();
    // The page tabs hold the focus through their tab bar.
    const auto focused = [&] {
        // A tab widget passes the focus on to its tab bar, so the focused widget is compared with
        // the proxy and reported under the name of the tab widget.
        return d.focused() == w->tabOptions->focusProxy() ? QStringLiteral("tabOptions") : d.focusedName();
    };
    // Presses Tab exactly steps times and returns steps + 1 names, the first being the control
    // that has the focus already: round(10) gives eleven names.
    const auto round = [&](qsizetype steps) {
        QStringList names{focused()};
        while (names.size() <= steps) {
            d.pressTab();
            names << focused();
        }
        return names;
    };

    // The window opens on the tabs.
    EXPECT_EQ(round(10), QStringList({"tabOptions", "txtGridMarginWidth", "txtGridColumnWidth", "chShowMeals",
                                      "chShowGroup", "chDarkModeSystem", "chShowTabClose", "chRestoreTabs", "cmdOK",
                                      "cmdCancel", "cmdDatabase"}));
    // One more Tab after cmdDatabase closes the circle and returns to the tabs.
    d.pressTab();
    ASSERT_EQ(focused(), "tabOptions");
    // With the focus on the tabs, the right arrow turns to the next page, Colors.
    d.key(Qt::Key_Right);
    ASSERT_EQ(w->tabOptions->currentIndex(), 1);
    // Twenty colour buttons lie between the tabs and the three window buttons, so the 24th Tab is
    // back at the start. The dark column comes before the light one and the two search buttons
    // come last.
    EXPECT_EQ(round(24), QStringList({"tabOptions",      "cmdNormalColorD", "cmdWarningColorD", "cmdSmudgeColorD",
                                      "cmdGroupColorD",  "cmdErrorColorD",  "cmdDefaultColorD", "cmdActBGColorD",
                                      "cmdMealBGColorD", "cmdResetColorsD", "cmdNormalColor",   "cmdWarningColor",
                                      "cmdSmudgeColor",  "cmdGroupColor",   "cmdErrorColor",    "cmdDefaultColor",
                                      "cmdActBGColor",   "cmdMealBGColor",  "cmdResetColors",   "cmdSearchColor",
                                      "cmdSearchColorD", "cmdOK",           "cmdCancel",        "cmdDatabase",
                                      "tabOptions"}));
    // Going backwards from the tabs leads to the last button, so the circle closes in both
    // directions.
    d.pressBacktab();
    EXPECT_EQ(focused(), "cmdDatabase");
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(OptionsWindow, PreferencesFolderOpensInTheFileManager) {
    ScriptedUi ui;
    Open();
    Click("cmdPrefFolder");
    // The request to open a folder is recorded by the ScriptedUi; the comparison also fails if
    // more than one folder was asked for.
    EXPECT_EQ(ui.OpenedFolders(), QStringList({Paths::PreferencesFolder()}));
}

// No window is needed, since GetPrinterName is called on the class with the raw text of the
// printer set-up.
TEST(OptionsPrinterName, DeviceNameFromPrinterSetUp) {
    struct Case {
        QByteArray block;
        QString name;
    };
    // Lines end with CR and LF together, so in the case with a lone LF the name is part of the
    // Driver line and is not found. The key matches in any case, a key without an equals sign is
    // passed over, and a second equals sign ends the name: a=b gives a. Without a device name the
    // result is empty.
    for (const Case& c : {Case{"Driver=PCL\r\ndevicename=Office", "Office"}, Case{"Driver=PCL\r\nPort=LPT1", ""},
                          Case{"DEVICENAME\r\nDeviceName=Hall", "Hall"}, Case{"DeviceName=a=b", "a"},
                          Case{"Driver=x\nDeviceName=LF only", ""}, Case{"", ""}})
        EXPECT_EQ(frmOptions::GetPrinterName(c.block), c.name) << c.block.data();
}
