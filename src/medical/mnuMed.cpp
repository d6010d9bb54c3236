#include "medical/mnuMed.h"

#include "medical/frmMainMed.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>

namespace {

using Kind = mnuMed::Kind;

const std::vector<mnuMed::Entry> kEntries = {
    {"", "FileMenu", "&File", "", Kind::Menu},
    {"FileMenu", "FileLogin", "&Login", "", Kind::Command},
    {"FileMenu", "FilePrintReports", "Print Reports && Schedules", "", Kind::Command},
    {"FileMenu", "FileQuit", "&Quit", "Ctrl+Q", Kind::Quit},
    {"", "EditMenu", "&Edit", "", Kind::Menu},
    {"EditMenu", "EditUndo", "&Undo", "Ctrl+Z", Kind::Edit},
    {"EditMenu", "UntitledMenu1", "-", "", Kind::Separator},
    {"EditMenu", "EditCut", "Cu&t", "Ctrl+X", Kind::Edit},
    {"EditMenu", "EditCopy", "&Copy", "Ctrl+C", Kind::Edit},
    {"EditMenu", "EditPaste", "&Paste", "Ctrl+V", Kind::Edit},
    {"EditMenu", "EditClear", "&Delete", "", Kind::Edit},
    {"EditMenu", "UntitledMenu0", "-", "", Kind::Separator},
    {"EditMenu", "EditSelectAll", "Select &All", "Ctrl+A", Kind::Edit},
    {"", "DatabaseMenu", "Supporting &Data", "", Kind::Menu},
    {"DatabaseMenu", "DatabaseSelectConnect", "Select Schedule", "", Kind::Command},
    {"", "ToolsMenu", "&Tools", "", Kind::Menu},
    {"ToolsMenu", "ToolsOutofCamporActivities", "Out of Camp or Activities", "", Kind::Command},
    {"ToolsMenu", "ToolsLog", "&Log", "", Kind::Command},
    {"ToolsMenu", "ToolsOptions", "&Options", "", Kind::Command},
    {"ToolsMenu", "ToolsChangePassword", "Change Password", "", Kind::Command},
    {"ToolsMenu", "ToolsSlackIntegration", "Slack Integration", "", Kind::Command},
    {"ToolsMenu", "ToolsUpdateProgram", "Check for Updates", "", Kind::Command},
    {"", "HelpMenu", "&Help", "", Kind::Menu},
    {"HelpMenu", "HelpAbout", "&About Vellinor", "", Kind::Command},
    {"HelpMenu", "HelpCheckForUpdates", "Check for updates", "", Kind::Command},
};

// The toolkit's own editing: the focused field gets the standard key of the command, as if typed, so each kind of
// text field edits the way it always does.
void EditFocused(const QString& name) {
    static const QHash<QString, QKeySequence::StandardKey> keys{
        {QStringLiteral("EditUndo"), QKeySequence::Undo},    {QStringLiteral("EditCut"), QKeySequence::Cut},
        {QStringLiteral("EditCopy"), QKeySequence::Copy},    {QStringLiteral("EditPaste"), QKeySequence::Paste},
        {QStringLiteral("EditClear"), QKeySequence::Delete}, {QStringLiteral("EditSelectAll"), QKeySequence::SelectAll},
    };
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !keys.contains(name)) return;
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(keys.value(name));
    if (bindings.isEmpty()) return;
    const QKeyCombination combination = bindings.first()[0];
    QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
    QCoreApplication::sendEvent(focused, &press);
}

}  // namespace

const std::vector<mnuMed::Entry>& mnuMed::Entries() {
    return kEntries;
}

mnuMed::mnuMed(frmMainMed& window) : QMenuBar(&window) {
    setObjectName(QStringLiteral("mnuMed"));
    const QPointer<frmMainMed> w = &window;
    QHash<QString, QMenu*> menus;
    for (const Entry& e : kEntries) {
        const QString name = QString::fromLatin1(e.name);
        QAction* action = nullptr;
        if (e.kind == Kind::Menu) {
            QMenu* menu = addMenu(QString::fromUtf8(e.caption));
            menu->setObjectName(name + QStringLiteral("Popup"));
            menus.insert(name, menu);
            action = menu->menuAction();
        } else {
            QMenu* menu = menus.value(QString::fromLatin1(e.menu));
            if (!menu) continue;
            if (e.kind == Kind::Separator) {
                action = menu->addSeparator();
            } else {
                action = menu->addAction(QString::fromUtf8(e.caption));
                if (*e.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut)));
            }
            switch (e.kind) {
                case Kind::Quit:
                    // As closing the window: its place is saved and the program ends.
                    connect(action, &QAction::triggered, &window, [w] {
                        if (w) w->close();
                    });
                    break;
                case Kind::Edit:
                    connect(action, &QAction::triggered, &window, [name] { EditFocused(name); });
                    break;
                case Kind::Command:
                    connect(action, &QAction::triggered, &window, [w, name] {
                        if (w) w->MenuAction(name);
                    });
                    break;
                default:
                    break;
            }
        }
        action->setObjectName(name);
        action->setEnabled(true);
        action->setVisible(true);
    }
}

QAction* mnuMed::Item(const QString& name) const {
    return findChild<QAction*>(name);
}
