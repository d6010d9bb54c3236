// The main menu bar: its entries, which of them the current user may choose, how that follows logins, logouts and
// connections, and that every command reaches its own handler on the window whose bar was used.
#include "mainwindow/MainWindowFixture.h"

#include "app/App.h"
#include "app/Data_Connect.h"
#include "data/Data_Records.h"
#include "util/frmAbout.h"
#include "mainwindow/mnuMain.h"
#include "platform/Canvas.h"
#include "support/EndWindows.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>

#include <algorithm>

namespace {

QStringList Names(const char* spaced) {
    return QString::fromLatin1(spaced).split(' ');
}

// Available whenever the window is open, signed in or not.
const QStringList kFree = Names(
    "FileNewWindow FileOpenDatabase FileLogin FileQuit EditUndo EditCut EditCopy EditPaste "
    "EditClear EditSelectAll DatabaseSelectConnect ToolsOptions ToolsUpdateProgram ToolsNewDatabase "
    "HelpAbout HelpCheckForUpdates");
// Automatically available, but only to somebody signed in to a schedule.
const QStringList kSignedIn = Names(
    "ImportStaffNames ImportStaffSkills ImportDietaryInformation ExportDietaryInformation "
    "ExportScheduleData FilePrint FilePrintReports FilePrintSignupMaterials DatabaseTimeOffPlans "
    "DatabaseSessions DatabaseSignupDescriptions SchedulingScan SchedulingSignupMaterials "
    "SchedulingScheduleCampers SchedulingBestFacilities SchedulingTimeOff SchedulingSignOut "
    "SchedulingCheckIn ToolsLog ToolsChangePassword ToolsSendSlackMessage "
    "ToolsResetEventQualityCache ToolsCheckDatabase ToolsSlackIntegration ToolsCamperView");
// Enabled by the rules for everybody signed in, whatever their flags.
const QStringList kEverySignedIn = Names(
    "DatabaseDepartments DatabaseUnits DatabaseBunk DatabaseAreas DatabaseLocations "
    "DatabaseTravelRules DatabasePeriods DatabaseSchedulingParameters DatabaseEventTypes "
    "DatabasePeople DatabaseCustomRules SchedulingCamperAuthorizations SchedulingMissingCampers");
const QStringList kAdmin =
    Names("DatabaseUsers DatabaseCustomize ToolsInitViews ToolsInitProcedures ToolsFixEventsDayofCamp");
const QStringList kAdminUpdate = Names("SchedulingSpecial ImportCamperNames ToolsRepairDatabase");
const QStringList kUpdate =
    Names("SchedulingBatchEvents SchedulingCounselorFollow RequestsSingleChoice RequestsMultipleChoices");
const QStringList kActivity = Names("DatabaseActivities DatabaseActivityCategories");
// Every command's window or tool (their own tests in MenuHandlersTest).
const QStringList kRealHandlers = Names(
    "FileNewWindow FileOpenDatabase FileLogin FilePrintReports DatabaseActivities DatabaseUsers DatabaseSelectConnect "
    "SchedulingCamperAuthorizations SchedulingMissingCampers ToolsLog ToolsOptions ToolsChangePassword "
    "ToolsUpdateProgram ToolsSendSlackMessage ToolsResetEventQualityCache ToolsCheckDatabase ToolsRepairDatabase "
    "ToolsInitViews "
    "ToolsInitProcedures ToolsFixEventsDayofCamp ToolsNewDatabase HelpAbout HelpCheckForUpdates "
    "SchedulingBestFacilities DatabaseLocations "
    "DatabaseDepartments DatabaseUnits DatabaseBunk DatabaseAreas DatabaseActivityCategories DatabaseTravelRules "
    "ToolsSlackIntegration ExportScheduleData "
    "ImportMedications ImportDietaryInformation ExportDietaryInformation "
    "SchedulingBatchEvents DatabasePeriods SchedulingScheduleCampers DatabaseSchedulingParameters "
    "DatabaseSignupDescriptions ToolsCamperView DatabaseEventTypes DatabaseSessions RequestsMultipleChoices "
    "SchedulingCounselorFollow FilePrintSignupMaterials SchedulingSignupMaterials "
    "RequestsSingleChoice SchedulingScan "
    "DatabaseCustomize SchedulingSignOut SchedulingCheckIn DatabaseCustomRules "
    "ImportCamperNames ImportStaffNames ImportStaffSkills "
    "SchedulingSpecial "
    "DatabasePeople "
    "SchedulingTimeOff DatabaseTimeOffPlans");

bool IsCommand(const QAction* a) {
    return !a->objectName().isEmpty() && !a->isSeparator() && !a->menu();
}

QStringList Sorted(QStringList list) {
    list.sort();
    return list;
}

class MenuTest : public MainWindowTest {
protected:
    void TearDown() override {
        App::DatabaseConnectionIndex = 1;
        MainWindowTest::TearDown();
    }

    static mnuMain* Bar(frmMain* window) { return window->findChild<mnuMain*>(); }
    QAction* Item(const char* name, frmMain* window = nullptr) const {
        QAction* a = (window ? window : w.data())->MenuItem(name);
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    QStringList EnabledCommands(frmMain* window = nullptr) const {
        QStringList names;
        for (QAction* a : Bar(window ? window : w.data())->findChildren<QAction*>())
            if (IsCommand(a) && a->isEnabled()) names << a->objectName();
        return Sorted(names);
    }

    // The administrator's row with these four flags and every flag the menus ignore set, taken as a login does.
    void SignIn(bool admin, bool update, bool medical, bool activity) {
        Exec(
            "UPDATE user SET AdminPriv=?, UpdatePriv=?, MedicalPriv=?, ActivityPriv=?, PrintPriv=1, StaffPriv=1, "
            "PermissionPriv=1, BankerPriv=1, SetWeeksPriv=1, MealPrepPriv=1 WHERE UserID=?",
            {admin, update, medical, activity, season.admin});
        Data::RowSet rs;
        ASSERT_TRUE(Data::DBSelect(rs, "SELECT * FROM user WHERE UserID=?", {season.admin}));
        ASSERT_FALSE(rs.AtEnd());
        Globals::TakeUser(rs);
    }
    void SignInFully() { SignIn(true, true, true, true); }
    // The schedule lost, as a failed connection leaves it, and found again.
    static void Disconnect() {
        App::DatabaseConnectionIndex = 0;
        EXPECT_FALSE(Data::ConnectToData());
        EXPECT_FALSE(Data::DatabaseConnected);
    }
    static void Reconnect() {
        App::DatabaseConnectionIndex = 1;
        EXPECT_TRUE(Data::ConnectToData());
    }

    // The visible windows other than the main window, by name.
    QStringList OtherWindows() const {
        Settle();
        QStringList names;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != w.data() && top->isVisible()) names << top->objectName();
        names.sort();
        return names;
    }
};

struct EnablingCase {
    const char* who;
    bool connected;
    bool loggedIn;
    bool admin, update, medical, activity;
    QStringList rules;  // what the rules enable beyond the free and signed-in entries
};

TEST_F(MenuTest, EveryUserGetsTheEntriesTheirFlagsAllow) {
    const QStringList all =
        kEverySignedIn + kAdmin + kAdminUpdate + kUpdate + kActivity + QStringList{"ImportMedications"};
    const std::vector<EnablingCase> cases = {
        {"full user", true, true, true, true, true, true, all},
        {"administrator without update", true, true, true, false, false, false, kEverySignedIn + kAdmin},
        {"administrator with medical", true, true, true, false, true, false,
         kEverySignedIn + kAdmin + QStringList{"ImportMedications"}},
        {"medical user", true, true, false, false, true, false, kEverySignedIn},
        {"update only", true, true, false, true, false, false, kEverySignedIn + kUpdate},
        {"activities only", true, true, false, false, false, true, kEverySignedIn + kActivity},
        {"no flags", true, true, false, false, false, false, kEverySignedIn},
        {"not logged in", true, false, false, false, false, false, {}},
        {"full user without a schedule", false, true, true, true, true, true, {}},
    };
    Open();
    for (const EnablingCase& c : cases) {
        SCOPED_TRACE(c.who);
        // Only the session's own announcements bring the bar up to date here: no menu is opened.
        if (c.loggedIn)
            SignIn(c.admin, c.update, c.medical, c.activity);
        else
            Globals::Logout();
        if (!c.connected) Disconnect();
        const bool signedIn = c.connected && c.loggedIn;
        EXPECT_EQ(EnabledCommands(), Sorted(kFree + (signedIn ? kSignedIn + c.rules : QStringList{})));
        // Menus and submenus stay open to browsing, with their entries greyed.
        for (const char* menu : {"FileMenu", "FileImport", "DatabaseMenu", "SchedulingEnterRequests", "HelpMenu"})
            EXPECT_TRUE(Item(menu)->isEnabled()) << menu;
        if (!c.connected) Reconnect();
    }
    // Close Window is enabled by no rule.
    EXPECT_FALSE(Item("FileCloseWindow")->isEnabled());
}

// A greyed entry says in its tip which rights it needs, as the users window names them; an entry the user may
// choose, and every entry before a login, says nothing of rights.
TEST_F(MenuTest, AGreyedEntryNamesTheRightsItNeedsInItsTip) {
    const QString where = ", set in Supporting Data > Users; a change takes effect at the next login";
    struct Case {
        const char* entry;
        QString tip;  // empty: none about rights
    };
    Open();
    SignIn(false, false, false, false);
    for (const Case& c : {
             Case{"DatabaseActivities", "Needs the right \"Activities\"" + where},
             Case{"DatabaseActivityCategories", "Needs the right \"Activities\"" + where},
             Case{"DatabaseUsers", "Needs the right \"Data Administrator\"" + where},
             Case{"SchedulingSpecial", "Needs the rights \"Data Administrator\" and \"Update\"" + where},
             Case{"ImportMedications", "Needs the rights \"Data Administrator\" and \"Medical\"" + where},
             Case{"RequestsSingleChoice", "Needs the right \"Update\"" + where},
             Case{"DatabaseDepartments", ""},
         }) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(Item(c.entry)->isEnabled(), c.tip.isEmpty());
        if (c.tip.isEmpty())
            EXPECT_FALSE(Item(c.entry)->toolTip().startsWith("Needs")) << Item(c.entry)->toolTip().toStdString();
        else
            EXPECT_EQ(Item(c.entry)->toolTip(), c.tip);
    }
    for (const char* menu : {"DatabaseMenu", "SchedulingEnterRequests"})
        EXPECT_TRUE(Item(menu)->menu()->toolTipsVisible()) << menu;
    SignIn(true, true, true, true);
    EXPECT_FALSE(Item("SchedulingSpecial")->toolTip().startsWith("Needs"));
    Globals::Logout();
    EXPECT_FALSE(Item("DatabaseActivities")->toolTip().startsWith("Needs"));
}

TEST_F(MenuTest, OpeningAMenuBringsItsEntriesUpToDate) {
    Open();
    SignInFully();
    ASSERT_TRUE(Item("DatabaseUsers")->isEnabled());
    // Rights changed behind the menus' back: the bar shows what it last knew until a menu opens.
    Data::Session.PrivAdmin = false;
    EXPECT_TRUE(Item("DatabaseUsers")->isEnabled());
    QMenu* menu = Item("DatabaseMenu")->menu();
    menu->popup(w->mapToGlobal(QPoint(10, 10)));
    EXPECT_FALSE(Item("DatabaseUsers")->isEnabled());
    EXPECT_FALSE(Item("ToolsInitViews")->isEnabled());
    EXPECT_TRUE(Item("DatabaseDepartments")->isEnabled());
    menu->close();
    Data::Session.PrivAdmin = true;
    Item("ToolsMenu")->menu()->popup(w->mapToGlobal(QPoint(10, 10)));
    EXPECT_TRUE(Item("DatabaseUsers")->isEnabled());
    Item("ToolsMenu")->menu()->close();
}

TEST_F(MenuTest, CaptionsShortcutsAndPlaces) {
    Open();
    QStringList titles;
    for (const QAction* a : w->menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, QStringList({"&File", "&Edit", "Supporting &Data", "&Scheduling", "&Tools", "&Help"}));

    struct Entry {
        const char* name;
        const char* caption;
        const char* shortcut;
        const char* menu;
    };
    for (const Entry& e : std::vector<Entry>{
             {"FilePrint", "Print", "Ctrl+P", "FileMenu"},
             {"FileQuit", "&Quit", "Ctrl+Q", "FileMenu"},
             {"FilePrintReports", "Print Reports && Schedules", "", "FileMenu"},
             {"ImportCamperNames", "Camper Names...", "", "FileImport"},
             {"ExportScheduleData", "Schedule Data", "", "FileExport"},
             {"EditUndo", "&Undo", "Ctrl+Z", "EditMenu"},
             {"EditClear", "&Delete", "", "EditMenu"},
             {"EditSelectAll", "Select &All", "Ctrl+A", "EditMenu"},
             {"DatabasePeople", "People (Staff && Campers)", "", "DatabaseMenu"},
             {"DatabaseUsers", "&Users", "", "DatabaseMenu"},
             {"RequestsMultipleChoices", "Multiple Choices", "", "SchedulingEnterRequests"},
             {"SchedulingMissingCampers", "Missing Campers && Staff", "", "SchedulingMenu"},
             {"ToolsUpdateProgram", "Check for Updates", "", "ToolsMenu"},
             {"HelpCheckForUpdates", "Check for updates", "", "HelpMenu"},
             {"HelpAbout", "&About Vellinor", "", "HelpMenu"},
         }) {
        SCOPED_TRACE(e.name);
        QAction* a = Item(e.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), e.caption);
        EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText), e.shortcut);
        EXPECT_TRUE(Item(e.menu)->menu()->actions().contains(a));
        EXPECT_TRUE(a->isVisible());
    }

    // 86 entries, each named once: 6 menus, 3 submenus, 7 separators and 70 commands, seven of them with keys.
    QStringList names, keys;
    int menus = 0, separators = 0, commands = 0;
    for (QAction* a : Bar(w)->findChildren<QAction*>()) {
        if (a->objectName().isEmpty()) continue;
        names << a->objectName();
        if (a->menu())
            ++menus;
        else if (a->isSeparator())
            ++separators;
        else
            ++commands;
        if (!a->shortcut().isEmpty()) keys << a->shortcut().toString(QKeySequence::PortableText);
    }
    EXPECT_EQ(names.size(), 86);
    EXPECT_EQ(names.removeDuplicates(), 0);
    EXPECT_EQ(menus, 9);
    EXPECT_EQ(separators, 7);
    EXPECT_EQ(commands, 70);
    EXPECT_EQ(Sorted(keys), QStringList({"Ctrl+A", "Ctrl+C", "Ctrl+P", "Ctrl+Q", "Ctrl+V", "Ctrl+X", "Ctrl+Z"}));
}

TEST_F(MenuTest, EveryCommandReachesTheHandlerOfItsName) {
    Open();
    SignInFully();
    QStringList expected;
    for (QAction* a : Bar(w)->findChildren<QAction*>()) {
        if (!IsCommand(a)) continue;
        const QString name = a->objectName();
        // Quit, the text commands and Close Window have no handler of the program; Print has its own tests.
        if (name == "FileQuit" || name == "FileCloseWindow" || name == "FilePrint" || name.startsWith("Edit")) continue;
        if (kRealHandlers.contains(name)) continue;
        expected << name;
    }
    EXPECT_TRUE(expected.isEmpty()) << "commands without a handler of their own: " << expected.join(' ').toStdString();
    EXPECT_EQ(kRealHandlers.size(), 61);

    const QStringList before = OtherWindows();
    Item("FileCloseWindow")->trigger();
    EXPECT_EQ(OtherWindows(), before);
    EXPECT_EQ(quits, 0);
    Item("FileQuit")->trigger();
    EXPECT_EQ(quits, 1);
}

TEST_F(MenuTest, HandlersTestTheirRuleAgainWhenTheMenuIsStale) {
    struct Stale {
        const char* what;
        std::function<void()> change;
        const char* entry;
    };
    const std::vector<Stale> cases = {
        {"logged out", [] { Data::Session.CurUser = 0; }, "FilePrint"},
        {"logged out", [] { Data::Session.CurUser = 0; }, "DatabaseDepartments"},
        {"schedule lost", [] { Data::DatabaseConnected = false; }, "ToolsLog"},
        {"schedule lost", [] { Data::DatabaseConnected = false; }, "ToolsChangePassword"},
        {"administrator no more", [] { Data::Session.PrivAdmin = false; }, "DatabaseUsers"},
        {"update taken away", [] { Data::Session.PrivUpdate = false; }, "SchedulingBatchEvents"},
        {"update taken away", [] { Data::Session.PrivUpdate = false; }, "ToolsRepairDatabase"},
        {"medical taken away", [] { Data::Session.PrivMedical = false; }, "ImportMedications"},
        {"activities taken away", [] { Data::Session.PrivActivity = false; }, "DatabaseActivityCategories"},
    };
    Open();
    for (const Stale& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + c.entry);
        SignInFully();
        QAction* a = Item(c.entry);
        ASSERT_TRUE(a->isEnabled());
        c.change();  // behind the menus' back
        ASSERT_TRUE(a->isEnabled());
        const QStringList before = OtherWindows();
        a->trigger();
        EXPECT_EQ(OtherWindows(), before);
        // The handler brought the bar up to date on the way.
        EXPECT_FALSE(a->isEnabled());
        Data::DatabaseConnected = true;
    }
    // The free entries need nobody.
    SignInFully();
    Data::Session.CurUser = 0;
    Data::DatabaseConnected = false;
    Item("HelpAbout")->trigger();
    EXPECT_NE(frmAbout::Existing(), nullptr);
    Data::DatabaseConnected = true;
}

TEST_F(MenuTest, ShortcutsFollowLoginsLogoutsAndConnections) {
    Open();
    const auto print = [this] {
        // A window of the last try may have taken the activation with it.
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        w->tbCanvas->setFocus();
        // With no record shown File > Print runs and prints nothing.
        w->TestProbe().GridItemType = 0;
        QSignalSpy fired(Item("FilePrint"), &QAction::triggered);
        QTest::keyClick(w, Qt::Key_P, Qt::ControlModifier);
        return fired.count() == 1;
    };
    SignIn(false, false, false, false);
    EXPECT_TRUE(print());
    Globals::Logout();
    EXPECT_FALSE(print());
    SignIn(false, false, false, false);
    EXPECT_TRUE(print());
    Disconnect();
    EXPECT_FALSE(print());
    Reconnect();
    EXPECT_TRUE(print());
}

TEST_F(MenuTest, UnitsAndBunksCarryTheCampsPluralWords) {
    // Nobody signed in yet: the words of the table.
    Globals::Logout();
    Open();
    EXPECT_EQ(Item("DatabaseUnits")->text(), "Unit<>");
    EXPECT_EQ(Item("DatabaseBunk")->text(), "Bunk<>");

    EXPECT_TRUE(Data::SetDatabaseParam("UnitWordPlural", "Villages"));
    EXPECT_TRUE(Data::SetDatabaseParam("BunkWordPlural", "Cabins"));
    Reconnect();
    EXPECT_EQ(Item("DatabaseUnits")->text(), "Unit<>");
    SignIn(false, false, false, false);
    EXPECT_EQ(Item("DatabaseUnits")->text(), "Villages");
    EXPECT_EQ(Item("DatabaseBunk")->text(), "Cabins");
    // Logging out keeps the last words, greyed.
    Globals::Logout();
    EXPECT_EQ(Item("DatabaseBunk")->text(), "Cabins");
    EXPECT_FALSE(Item("DatabaseBunk")->isEnabled());

    // The words as configured, an empty one too.
    EXPECT_TRUE(Data::SetDatabaseParam("UnitWordPlural", ""));
    EXPECT_TRUE(Data::SetDatabaseParam("BunkWordPlural", "Tents"));
    Reconnect();
    SignIn(false, false, false, false);
    EXPECT_EQ(Item("DatabaseUnits")->text(), "");
    EXPECT_TRUE(Item("DatabaseUnits")->isEnabled());
    EXPECT_EQ(Item("DatabaseBunk")->text(), "Tents");
}

TEST_F(MenuTest, ASecondMainWindowHasABarOfItsOwn) {
    Open();
    auto* second = new frmMain();
    second->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second));
    ASSERT_NE(Bar(second), nullptr);
    EXPECT_NE(Bar(second), Bar(w));
    EXPECT_NE(Item("FilePrint", second), Item("FilePrint"));
    EXPECT_EQ(EnabledCommands(second), EnabledCommands());

    // A command acts on the window whose bar was used: each print entry carries its own window's caption.
    w->SetPrintItemText("Print Bunk 1");
    second->SetPrintItemText("Print Swim");
    EXPECT_EQ(Item("FilePrint", second)->text(), "Print Swim");
    EXPECT_EQ(Item("FilePrint")->text(), "Print Bunk 1");

    // Both bars follow the session.
    Globals::Logout();
    EXPECT_FALSE(Item("DatabaseDepartments")->isEnabled());
    EXPECT_FALSE(Item("DatabaseDepartments", second)->isEnabled());
    SignIn(false, false, false, false);
    EXPECT_TRUE(Item("DatabaseDepartments", second)->isEnabled());

    // The first window gone, the second still follows. (Closing it would end the program, the second with it.)
    TestSupport::DeleteDroppingEdits(w.data());
    Settle();
    ASSERT_TRUE(w.isNull());
    Globals::Logout();
    EXPECT_FALSE(Item("DatabaseDepartments", second)->isEnabled());
    SignIn(true, false, false, false);
    EXPECT_TRUE(Item("DatabaseUsers", second)->isEnabled());
}

TEST_F(MenuTest, EditCommandsWorkOnTheFocusedTextField) {
    Open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ScriptedUi ui;  // neither a box nor the log window may open
    auto* field = new QLineEdit(w->centralWidget());
    field->show();
    field->setFocus();
    QTest::keyClicks(field, "Swim");
    ASSERT_EQ(field->text(), "Swim");

    // Ctrl+Z undoes the typing in the field, not the schedule.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field->text(), "");
    QTest::keyClicks(field, "Climb");

    // The menu's commands, chosen from the menu, do the same.
    Item("EditSelectAll")->trigger();
    EXPECT_EQ(field->selectedText(), "Climb");
    Item("EditCut")->trigger();
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Climb");
    Item("EditPaste")->trigger();
    Item("EditPaste")->trigger();
    EXPECT_EQ(field->text(), "ClimbClimb");
    Item("EditUndo")->trigger();
    EXPECT_EQ(field->text(), "Climb");
    Item("EditSelectAll")->trigger();
    Item("EditClear")->trigger();
    EXPECT_EQ(field->text(), "");

    // Without a text field the copy commands have nothing to act on.
    w->tbCanvas->setFocus();
    QGuiApplication::clipboard()->setText("kept");
    Item("EditCut")->trigger();
    Item("EditSelectAll")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

}  // namespace
