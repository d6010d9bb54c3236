/*
 * Builds a main window's menu bar from one table and works out which entries are enabled. The
 * constructor turns each table row into a menu, separator or action and connects it to a frmMain
 * handler, to the editing commands or to closing the window. ResetEnabling sets the starting state
 * from the login, and Allowed answers for a single entry with the user's rights included. Both
 * read the shared session data, so RefreshAll brings all main windows up to date when that data
 * changes.
 */
#include "mainwindow/mnuMain.h"

#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "mainwindow/frmMain.h"
#include "users/StartScreens_gui.h"
#include "users/UserStore.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QKeySequence>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QTextEdit>

#include <type_traits>

namespace {

using Kind = mnuMain::Kind;
using Need = mnuMain::Need;

// Order matters: menus appear in table order, and a row must come after the menu it names as
// parent, because the constructor skips a row whose parent is not built yet. Names must be unique,
// since both Find and Item look entries up by name. In a caption a single & marks the access key
// and && shows one ampersand. A Command row without a handler, such as FileCloseWindow, appears
// but does nothing.
const std::vector<mnuMain::Entry> kEntries = {
    {"", "FileMenu", "&File", "", true, Kind::Menu, true, 0, nullptr},
    {"FileMenu", "FileNewWindow", "New Window", "", true, Kind::Command, true, 0, &frmMain::_FileNewWindow_Action},
    {"FileMenu", "UntitledSeparator", "-", "", true, Kind::Separator, true, 0, nullptr},
    {"FileMenu", "FileOpenDatabase", "Open Schedule", "", true, Kind::Command, true, 0,
     &frmMain::_FileOpenDatabase_Action},
    {"FileMenu", "FileLogin", "&Login", "", true, Kind::Command, true, 0, &frmMain::_FileLogin_Action},
    {"FileMenu", "FileImport", "Import", "", true, Kind::Submenu, true, 0, nullptr},
    {"FileImport", "ImportStaffNames", "Staff Names...", "", true, Kind::Command, false, 0,
     &frmMain::_ImportStaffNames_Action},
    {"FileImport", "ImportStaffSkills", "Staff Skills...", "", true, Kind::Command, false, 0,
     &frmMain::_ImportStaffSkills_Action},
    {"FileImport", "ImportCamperNames", "Camper Names...", "", false, Kind::Command, false, Need::Admin | Need::Update,
     &frmMain::_ImportCamperNames_Action},
    {"FileImport", "ImportMedications", "Medications...", "", false, Kind::Command, false, Need::Admin | Need::Medical,
     &frmMain::_ImportMedications_Action},
    {"FileImport", "ImportDietaryInformation", "Dietary Information...", "", true, Kind::Command, false, 0,
     &frmMain::_ImportDietaryInformation_Action},
    {"FileMenu", "FileExport", "Export", "", true, Kind::Submenu, true, 0, nullptr},
    {"FileExport", "ExportDietaryInformation", "Dietary Information", "", true, Kind::Command, false, 0,
     &frmMain::_ExportDietaryInformation_Action},
    {"FileExport", "ExportScheduleData", "Schedule Data", "", true, Kind::Command, false, 0,
     &frmMain::_ExportScheduleData_Action},
    {"FileMenu", "UntitledSeparator0", "-", "", true, Kind::Separator, true, 0, nullptr},
    {"FileMenu", "FilePrint", "Print", "Ctrl+P", true, Kind::Command, false, 0, &frmMain::_FilePrint_Action},
    {"FileMenu", "FilePrintReports", "Print Reports && Schedules", "", true, Kind::Command, false, 0,
     &frmMain::_FilePrintReports_Action},
    {"FileMenu", "FilePrintSignupMaterials", "Print Signup Materials", "", true, Kind::Command, false, 0,
     &frmMain::_FilePrintSignupMaterials_Action},
    {"FileMenu", "UntitledSeparator2", "-", "", true, Kind::Separator, true, 0, nullptr},
    {"FileMenu", "FileCloseWindow", "Close Window", "", false, Kind::Command, false, Need::Never, nullptr},
    {"FileMenu", "FileQuit", "&Quit", "Ctrl+Q", true, Kind::Quit, true, 0, nullptr},
    {"", "EditMenu", "&Edit", "", true, Kind::Menu, true, 0, nullptr},
    {"EditMenu", "EditUndo", "&Undo", "Ctrl+Z", true, Kind::Edit, true, 0, nullptr},
    {"EditMenu", "UntitledMenu1", "-", "", true, Kind::Separator, true, 0, nullptr},
    {"EditMenu", "EditCut", "Cu&t", "Ctrl+X", true, Kind::Edit, true, 0, nullptr},
    {"EditMenu", "EditCopy", "&Copy", "Ctrl+C", true, Kind::Edit, true, 0, nullptr},
    {"EditMenu", "EditPaste", "&Paste", "Ctrl+V", true, Kind::Edit, true, 0, nullptr},
    {"EditMenu", "EditClear", "&Delete", "", true, Kind::Edit, true, 0, nullptr},
    {"EditMenu", "UntitledMenu0", "-", "", true, Kind::Separator, true, 0, nullptr},
    {"EditMenu", "EditSelectAll", "Select &All", "Ctrl+A", true, Kind::Edit, true, 0, nullptr},
    {"", "DatabaseMenu", "Supporting &Data", "", true, Kind::Menu, true, 0, nullptr},
    {"DatabaseMenu", "DatabaseDepartments", "&Departments", "", false, Kind::Command, false, 0,
     &frmMain::_DatabaseDepartments_Action},
    {"DatabaseMenu", "DatabaseActivities", "Activities", "", false, Kind::Command, false, Need::Activity,
     &frmMain::_DatabaseActivities_Action},
    {"DatabaseMenu", "DatabaseActivityCategories", "Activity Categories", "", false, Kind::Command, false,
     Need::Activity, &frmMain::_DatabaseActivityCategories_Action},
    {"DatabaseMenu", "DatabaseLocations", "Locations", "", false, Kind::Command, false, 0,
     &frmMain::_DatabaseLocations_Action},
    {"DatabaseMenu", "DatabaseAreas", "Areas", "", false, Kind::Command, false, 0, &frmMain::_DatabaseAreas_Action},
    {"DatabaseMenu", "DatabaseTravelRules", "Travel Rules", "", false, Kind::Command, false, 0,
     &frmMain::_DatabaseTravelRules_Action},
    {"DatabaseMenu", "DatabasePeriods", "Periods", "", false, Kind::Command, false, 0,
     &frmMain::_DatabasePeriods_Action},
    {"DatabaseMenu", "DatabaseUnits", "Unit<>", "", false, Kind::Command, false, 0, &frmMain::_DatabaseUnits_Action},
    {"DatabaseMenu", "DatabaseBunk", "Bunk<>", "", false, Kind::Command, false, 0, &frmMain::_DatabaseBunk_Action},
    {"DatabaseMenu", "DatabasePeople", "People (Staff && Campers)", "", false, Kind::Command, false, 0,
     &frmMain::_DatabasePeople_Action},
    {"DatabaseMenu", "DatabaseTimeOffPlans", "Time Off Plans", "", true, Kind::Command, false, 0,
     &frmMain::_DatabaseTimeOffPlans_Action},
    {"DatabaseMenu", "DatabaseEventTypes", "Event Types", "", false, Kind::Command, false, 0,
     &frmMain::_DatabaseEventTypes_Action},
    {"DatabaseMenu", "DatabaseSessions", "Sessions", "", true, Kind::Command, false, 0,
     &frmMain::_DatabaseSessions_Action},
    {"DatabaseMenu", "DatabaseSignupDescriptions", "Signup Descriptions", "", true, Kind::Command, false, 0,
     &frmMain::_DatabaseSignupDescriptions_Action},
    {"DatabaseMenu", "DatabaseSchedulingParameters", "Scheduling Parameters", "", false, Kind::Command, false, 0,
     &frmMain::_DatabaseSchedulingParameters_Action},
    {"DatabaseMenu", "DatabaseCustomRules", "Custom Rules", "", false, Kind::Command, false, 0,
     &frmMain::_DatabaseCustomRules_Action},
    {"DatabaseMenu", "UntitledSeparator1", "-", "", true, Kind::Separator, true, 0, nullptr},
    {"DatabaseMenu", "DatabaseUsers", "&Users", "", false, Kind::Command, false, Need::Admin,
     &frmMain::_DatabaseUsers_Action},
    {"DatabaseMenu", "DatabaseCustomize", "&Configure", "", false, Kind::Command, false, Need::Admin,
     &frmMain::_DatabaseCustomize_Action},
    {"DatabaseMenu", "DatabaseSelectConnect", "Select Schedule", "", true, Kind::Command, true, 0,
     &frmMain::_DatabaseSelectConnect_Action},
    {"", "SchedulingMenu", "&Scheduling", "", true, Kind::Menu, true, 0, nullptr},
    {"SchedulingMenu", "SchedulingScan", "Scan", "", true, Kind::Command, false, 0, &frmMain::_SchedulingScan_Action},
    {"SchedulingMenu", "SchedulingSignupMaterials", "Prepare Signups", "", true, Kind::Command, false, 0,
     &frmMain::_SchedulingSignupMaterials_Action},
    {"SchedulingMenu", "SchedulingEnterRequests", "Enter Requests", "", true, Kind::Submenu, true, 0, nullptr},
    {"SchedulingEnterRequests", "RequestsSingleChoice", "Single Choices", "", false, Kind::Command, false, Need::Update,
     &frmMain::_RequestsSingleChoice_Action},
    {"SchedulingEnterRequests", "RequestsMultipleChoices", "Multiple Choices", "", false, Kind::Command, false,
     Need::Update, &frmMain::_RequestsMultipleChoices_Action},
    {"SchedulingMenu", "SchedulingScheduleCampers", "Schedule Campers", "", true, Kind::Command, false, 0,
     &frmMain::_SchedulingScheduleCampers_Action},
    {"SchedulingMenu", "SchedulingCamperAuthorizations", "Camper Qualifications", "", false, Kind::Command, false, 0,
     &frmMain::_SchedulingCamperAuthorizations_Action},
    {"SchedulingMenu", "SchedulingBatchEvents", "Batch Events", "", false, Kind::Command, false, Need::Update,
     &frmMain::_SchedulingBatchEvents_Action},
    {"SchedulingMenu", "SchedulingSpecial", "Special Functions", "", false, Kind::Command, false,
     Need::Admin | Need::Update, &frmMain::_SchedulingSpecial_Action},
    {"SchedulingMenu", "SchedulingBestFacilities", "Best Facilities", "", true, Kind::Command, false, 0,
     &frmMain::_SchedulingBestFacilities_Action},
    {"SchedulingMenu", "SchedulingTimeOff", "Time Off", "", true, Kind::Command, false, 0,
     &frmMain::_SchedulingTimeOff_Action},
    {"SchedulingMenu", "SchedulingCounselorFollow", "Counselor Follow", "", false, Kind::Command, false, Need::Update,
     &frmMain::_SchedulingCounselorFollow_Action},
    {"SchedulingMenu", "SchedulingMissingCampers", "Missing Campers && Staff", "", false, Kind::Command, false, 0,
     &frmMain::_SchedulingMissingCampers_Action},
    {"SchedulingMenu", "SchedulingSignOut", "Check Out", "", true, Kind::Command, false, 0,
     &frmMain::_SchedulingSignOut_Action},
    {"SchedulingMenu", "SchedulingCheckIn", "Check In", "", true, Kind::Command, false, 0,
     &frmMain::_SchedulingCheckIn_Action},
    {"", "ToolsMenu", "&Tools", "", true, Kind::Menu, true, 0, nullptr},
    {"ToolsMenu", "ToolsLog", "&Log", "", true, Kind::Command, false, 0, &frmMain::_ToolsLog_Action},
    {"ToolsMenu", "ToolsOptions", "&Options", "", true, Kind::Command, true, 0, &frmMain::_ToolsOptions_Action},
    {"ToolsMenu", "ToolsChangePassword", "Change Password", "", true, Kind::Command, false, 0,
     &frmMain::_ToolsChangePassword_Action},
    {"ToolsMenu", "UntitledSeparator3", "-", "", true, Kind::Separator, true, 0, nullptr},
    {"ToolsMenu", "ToolsSendSlackMessage", "Send Slack Message", "", true, Kind::Command, false, 0,
     &frmMain::_ToolsSendSlackMessage_Action},
    {"ToolsMenu", "ToolsUpdateProgram", "Check for Updates", "", true, Kind::Command, true, 0,
     &frmMain::_ToolsUpdateProgram_Action},
    {"ToolsMenu", "ToolsResetEventQualityCache", "Reset Event Quality Cache", "", true, Kind::Command, false, 0,
     &frmMain::_ToolsResetEventQualityCache_Action},
    {"ToolsMenu", "ToolsCheckDatabase", "Validate Database", "", true, Kind::Command, false, 0,
     &frmMain::_ToolsCheckDatabase_Action},
    {"ToolsMenu", "ToolsRepairDatabase", "Repair Database", "", false, Kind::Command, false, Need::Admin | Need::Update,
     &frmMain::_ToolsRepairDatabase_Action},
    {"ToolsMenu", "ToolsInitViews", "Init Views", "", false, Kind::Command, false, Need::Admin,
     &frmMain::_ToolsInitViews_Action},
    {"ToolsMenu", "ToolsInitProcedures", "Init Procedures", "", false, Kind::Command, false, Need::Admin,
     &frmMain::_ToolsInitProcedures_Action},
    {"ToolsMenu", "ToolsFixEventsDayofCamp", "Fix Events Day of Camp", "", false, Kind::Command, false, Need::Admin,
     &frmMain::_ToolsFixEventsDayofCamp_Action},
    {"ToolsMenu", "ToolsSlackIntegration", "Slack Integration", "", true, Kind::Command, false, 0,
     &frmMain::_ToolsSlackIntegration_Action},
    {"ToolsMenu", "ToolsNewDatabase", "New Schedule", "", true, Kind::Command, true, 0,
     &frmMain::_ToolsNewDatabase_Action},
    {"ToolsMenu", "ToolsCamperView", "Camper View", "", true, Kind::Command, false, 0,
     &frmMain::_ToolsCamperView_Action},
    {"", "HelpMenu", "&Help", "", true, Kind::Menu, true, 0, nullptr},
    {"HelpMenu", "HelpAbout", "&About Vellinor", "", true, Kind::Command, true, 0, &frmMain::_HelpAbout_Action},
    {"HelpMenu", "HelpCheckForUpdates", "Check for updates", "", true, Kind::Command, true, 0,
     &frmMain::_HelpCheckForUpdates_Action},
};

// The map is built on the first call and reused. It holds pointers into kEntries, which stay valid
// because that vector is const and never grows. An unknown name gives nullptr, which the caller
// has to check.
const mnuMain::Entry* Find(const QString& name) {
    static const QHash<QString, const mnuMain::Entry*> byName = [] {
        QHash<QString, const mnuMain::Entry*> map;
        for (const mnuMain::Entry& e : kEntries) map.insert(QString::fromLatin1(e.name), &e);
        return map;
    }();
    return byName.value(name, nullptr);
}

// The rights an entry needs, named as the users window's boxes name them: the tip of the greyed entry.
QString NeedsTip(const mnuMain::Entry& e) {
    // The order of this table is the order in which the rights appear in the tip.
    static const std::pair<unsigned, const char*> kRights[] = {{Need::Admin, "AdminPriv"},
                                                               {Need::Update, "UpdatePriv"},
                                                               {Need::Medical, "MedicalPriv"},
                                                               {Need::Activity, "ActivityPriv"}};
    QStringList labels;
    for (const auto& [need, column] : kRights) {
        // A row can need several rights at once: Need::Admin | Need::Update passes this test twice
        // and yields two labels.
        if (!(e.needs & need)) continue;
        for (const Users::PrivilegeColumn& p : Users::kPrivilegeColumns)
            if (qstrcmp(p.column, column) == 0)
                labels << QLatin1Char('"') + QString::fromLatin1(p.label) + QLatin1Char('"');
    }
    // Entries that need none of the four rights, including those marked only Need::Never, get no
    // tip.
    if (labels.isEmpty()) return QString();
    // Taking the last label off leaves the list empty exactly when there was one right, which the
    // singular wording below relies on. Two labels "A" and "B" give: Needs the rights "A" and "B".
    // With three, the first two are joined by a comma.
    const QString last = labels.takeLast();
    const QString names = labels.isEmpty() ? last : labels.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    return QStringLiteral("Needs the right") + (labels.isEmpty() ? QString() : QStringLiteral("s")) + QLatin1Char(' ') +
           names + QStringLiteral(", set in Supporting Data > Users; a change takes effect at the next login");
}

// Separators count as containers too, so they are not subject to login or rights. Menus and
// submenus stay enabled even when every command inside them is grey, so they can still be opened.
bool Container(const mnuMain::Entry& e) {
    return e.kind == Kind::Menu || e.kind == Kind::Submenu || e.kind == Kind::Separator;
}

// Before any rule: containers, free entries, and while signed in the entries whose automatic flag is on.
bool AutomaticallyEnabled(const mnuMain::Entry& e) {
    // A false result does not settle the matter. ImportMedications, for example, is neither free
    // nor automatic, so it is false here even for a user with both of its rights; Allowed goes on
    // to check those.
    return Container(e) || e.free || (e.autoEnabled && mnuMain::SignedIn());
}

// The standard editing commands on the focused text field; False when no text field has the focus.
template <class Editor>
bool EditText(Editor* e, const QString& command) {
    if (command == QLatin1String("EditUndo"))
        e->undo();
    else if (command == QLatin1String("EditCut"))
        e->cut();
    else if (command == QLatin1String("EditCopy"))
        e->copy();
    else if (command == QLatin1String("EditPaste"))
        e->paste();
    else if (command == QLatin1String("EditSelectAll"))
        e->selectAll();
    else if (command == QLatin1String("EditClear")) {
        // The branch is chosen at compile time because only QLineEdit has del(). The two also
        // differ when nothing is selected: del() removes the character after the cursor, while
        // removeSelectedText() leaves the text as it is. textCursor() returns a copy, but editing
        // through it changes the document itself.
        if constexpr (std::is_same_v<Editor, QLineEdit>)
            e->del();
        else
            e->textCursor().removeSelectedText();
    }
    // True means that a text field took the command, not that it changed anything. Undo in a field
    // with nothing to undo therefore still counts as handled.
    return true;
}

// Finds the text field with the focus and passes the command on. QPlainTextEdit and QTextEdit are
// unrelated classes, so each needs its own test.
bool EditFocused(const QString& command) {
    QWidget* focused = QApplication::focusWidget();
    // A combo box that is not editable has no line edit, so focused becomes null. qobject_cast
    // accepts null and returns null, so the casts below all fail and the result is false; having
    // no focus widget at all ends the same way.
    if (auto* combo = qobject_cast<QComboBox*>(focused)) focused = combo->lineEdit();
    if (auto* line = qobject_cast<QLineEdit*>(focused)) return EditText(line, command);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focused)) return EditText(plain, command);
    if (auto* rich = qobject_cast<QTextEdit*>(focused)) return EditText(rich, command);
    return false;
}

// Connects one clickable action; the constructor does not call this for menus or separators. The
// window is the context of each connection, so Qt drops it when the window is destroyed, and the
// guarded pointer is tested again before use.
void Bind(frmMain& window, QAction* action, const mnuMain::Entry& e) {
    const QPointer<frmMain> w = &window;
    const QString name = QString::fromLatin1(e.name);
    switch (e.kind) {
        case Kind::Quit:
            // As the close box: the other windows are asked about their unsaved changes before the program ends.
            QObject::connect(action, &QAction::triggered, &window, [w] {
                if (w) w->close();
            });
            break;
        case Kind::Edit:
            // Qt's shortcut takes Ctrl+Z before the window's key handler sees it: without a text field to undo
            // in, Undo hands the key to that handler, which logs it and opens the log.
            QObject::connect(action, &QAction::triggered, &window, [w, name] {
                // Only Undo goes further when no text field has the focus; Cut, Copy and the other
                // editing commands then do nothing.
                if (EditFocused(name) || name != QLatin1String("EditUndo") || !w) return;
                // The event is made up to look like a real Ctrl+Z press, with character 26, the
                // control code that goes with that key. The handler is called directly, so the key
                // does not pass through Qt's shortcuts again and trigger Undo a second time.
                QKeyEvent key(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, QString(QChar(26)));
                w->Event_KeyDown(&key);
            });
            break;
        default:
            // Without a handler the action stays unconnected; this keeps a null member pointer
            // from being called.
            if (!e.handler) break;
            QObject::connect(action, &QAction::triggered, &window, [w, handler = e.handler] {
                if (w) (w->*handler)();
            });
            break;
    }
}

}  // namespace

const std::vector<mnuMain::Entry>& mnuMain::Entries() {
    return kEntries;
}

// Goes through the table once, creating the actions in order and naming each one, and sets the
// enabled states only when all of them exist.
mnuMain::mnuMain(frmMain& window) : QMenuBar(&window) {
    setObjectName(QStringLiteral("mnuMain"));
    // The menus and submenus built so far, by entry name. Later rows find their parent here, which
    // is why submenus are added as well: RequestsSingleChoice hangs under SchedulingEnterRequests,
    // itself a row of SchedulingMenu.
    QHash<QString, QMenu*> menus;
    for (const Entry& e : kEntries) {
        const QString name = QString::fromLatin1(e.name);
        const QString caption = QString::fromUtf8(e.caption);
        QAction* action = nullptr;
        if (e.kind == Kind::Menu) {
            QMenu* menu = addMenu(caption);
            // A greyed entry says in its tip which right it needs.
            menu->setToolTipsVisible(true);
            menus.insert(name, menu);
            action = menu->menuAction();
            // The menus of the window are brought up to date whenever one opens.
            connect(menu, &QMenu::aboutToShow, &window, [w = &window] { w->RefreshMenus(); });
        } else {
            QMenu* parent = menus.value(QString::fromLatin1(e.parent));
            // A row whose parent is unknown is left out of the menu bar. Item then finds nothing
            // under its name, and ResetEnabling passes over it.
            if (!parent) continue;
            if (e.kind == Kind::Submenu) {
                QMenu* menu = parent->addMenu(caption);
                menu->setToolTipsVisible(true);
                menus.insert(name, menu);
                action = menu->menuAction();
            } else if (e.kind == Kind::Separator) {
                action = parent->addSeparator();
            } else {
                action = parent->addAction(caption);
                // Tests the first character, so an empty string means no shortcut.
                if (*e.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut)));
                Bind(window, action, e);
            }
        }
        // Item finds the action by this object name; for a menu it belongs to the menu's own
        // action, so enabling works alike for every kind of entry.
        action->setObjectName(name);
        action->setVisible(true);
    }
    // Must come after the loop, because it looks the actions up by the names set there.
    ResetEnabling();
}

// The search goes down through the child menus, so entries inside submenus are found too. The
// result is null when no action has the name.
QAction* mnuMain::Item(const QString& name) const {
    return findChild<QAction*>(name);
}

// Sets the starting state, not the final one: an entry that depends on rights comes out disabled
// here even for a user who holds them. Code that enables such entries must run after this call, or
// its work is undone. The tips are renewed at the same time, so a tip about a missing right is
// emptied once the user has that right.
void mnuMain::ResetEnabling() {
    for (const Entry& e : kEntries) {
        const QString name = QString::fromLatin1(e.name);
        QAction* action = Item(name);
        if (!action) continue;
        // Need::Never is masked out of the tip test below, because it is not a right that someone
        // could be given; an entry marked only with it keeps its tip untouched.
        action->setEnabled(AutomaticallyEnabled(e));
        // Only a user signed in lacks a right: before that every entry is grey for want of a login.
        if (e.needs & ~unsigned(Never)) action->setToolTip(SignedIn() && !Allowed(name) ? NeedsTip(e) : QString());
    }
}

// An open database is not enough; a user must be signed in as well, and user 0 stands for nobody.
bool mnuMain::SignedIn() {
    return Data::DatabaseConnected && Data::Session.CurUser != 0;
}

// Unknown names are refused, and entries enabled without regard to rights are accepted next. What
// remains needs a login and must not be marked Need::Never. An entry with no needs and no
// automatic flag, such as DatabaseAreas, is then open to every signed-in user.
bool mnuMain::Allowed(const QString& name) {
    const Entry* e = Find(name);
    if (!e) return false;
    if (AutomaticallyEnabled(*e)) return true;
    if (!SignedIn() || e->autoEnabled || (e->needs & Never)) return false;
    // Each clause passes if its right is not needed or the user holds it, and all four must pass.
    // For ToolsRepairDatabase, which needs Admin and Update, a user with only the update right
    // fails the first clause and is refused.
    return (!(e->needs & Admin) || Data::Session.PrivAdmin) && (!(e->needs & Update) || Data::Session.PrivUpdate) &&
           (!(e->needs & Medical) || Data::Session.PrivMedical) &&
           (!(e->needs & Activity) || Data::Session.PrivActivity);
}

// The login and the rights are shared by the whole program, so a change made through one main
// window concerns the menus of all of them. The cast picks the main windows out of the top-level
// widgets; dialogs and other windows are passed over.
void mnuMain::RefreshAll() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = dynamic_cast<frmMain*>(w)) {
            // In each window the menus are refreshed before SessionChanged runs, so that call
            // already finds them up to date.
            main->RefreshMenus();
            main->SessionChanged();
        }
}
