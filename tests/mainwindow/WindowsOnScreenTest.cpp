// The windows a camp office opens in its first week, on a 1600 x 1000 and on a 1280 x 800 screen: each comes up
// whole on the screen, and every caption, label, status text and list heading shows its whole text in the font
// the window actually uses. The screen's size is fixed when the program starts, so each size runs this binary
// once more with the offscreen screen configured to it.
#include "mainwindow/MainWindowFixture.h"

#include "calendar/frmPeriod.h"
#include "calendar/frmSession.h"
#include "config/frmDB.h"
#include "eventeditor/frmEvent.h"
#include "facilities/frmActivity.h"
#include "facilities/frmArea.h"
#include "facilities/frmLocation.h"
#include "medical/frmMainMed.h"
#include "people/frmBunk.h"
#include "people/frmDept.h"
#include "people/frmStaff.h"
#include "people/frmUnit.h"
#include "platform/FitLabel_gui.h"
#include "reports/frmReports.h"
#include "users/frmLogin.h"
#include "users/frmUsers.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <functional>

namespace {

// The environment variable that tells the run inside which screen it was given.
constexpr char kScreenVariable[] = "VELLINOR_TEST_SCREEN";

// Hidden by the program (not merely on a page that is not shown): nobody sees its text.
bool HiddenByProgram(const QWidget* w, const QWidget* window) {
    // Climbs from the widget to the window, which itself is not tested. A stacked widget hides the
    // pages that are not current, so a hidden page is passed over and its texts are still checked.
    // The attribute tells a widget that was hidden on purpose from one that has simply not been
    // shown yet.
    for (; w && w != window; w = w->parentWidget()) {
        const bool page = qobject_cast<const QStackedWidget*>(w->parentWidget()) != nullptr;
        if (!page && w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)) return true;
    }
    return false;
}

// Every text of the window that its control is too small for, as "control "text" needs N, has M".
QStringList CutTexts(QWidget* window) {
    // An empty list means that everything fits.
    QStringList cut;
    // Sizes are in pixels, and an exact fit passes: 90 in 90 is fine, 91 in 90 is listed. Most
    // callers compare widths, but a wrapped label compares heights and a tab also its right edge.
    const auto check = [&cut](const QWidget* w, const QString& text, int needs, int has) {
        if (needs > has)
            cut << QStringLiteral("%1 \"%2\" needs %3, has %4").arg(w->objectName(), text).arg(needs).arg(has);
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // The search also returns dialogs and popups that are children of this window but windows
        // of their own. Their texts do not belong to this window's layout.
        if (w->window() != window || HiddenByProgram(w, window)) continue;
        // Taken from each control, since a control may have a font other than the window's.
        const QFontMetrics metrics = w->fontMetrics();
        // This label can show something other than its text, so it is asked whether it shows the
        // whole. Measuring the full text would not tell what is on the screen.
        if (auto* fitting = dynamic_cast<FitLabel*>(w)) {
            if (!fitting->Whole())
                cut << QStringLiteral("%1 \"%2\" shows \"%3\"")
                           .arg(fitting->objectName(), fitting->text(), fitting->ShownText());
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            // A label showing a picture has no text to cut.
            if (label->text().isEmpty() || !label->pixmap().isNull()) continue;
            // A wrapped label grows downwards, so the question is whether its height is enough at
            // its present width. A label on one line needs its width.
            if (label->wordWrap())
                check(label, label->text(), label->heightForWidth(label->width()), label->height());
            else
                check(label, label->text(), label->sizeHint().width(), label->width());
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            // The size hint includes the box or circle and the gap beside it, which the text's own
            // width would leave out.
            const auto* button = static_cast<QAbstractButton*>(w);
            if (!button->text().isEmpty()) check(button, button->text(), button->sizeHint().width(), button->width());
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            // A little room either side of the caption, less than the style's own generous margins.
            const QString text = QString(button->text()).remove(QLatin1Char('&'));
            // The ampersand only marks the shortcut letter and takes no room, so it is removed
            // before measuring. A caption 60 pixels wide needs 68, four on each side.
            if (!text.isEmpty()) check(button, text, metrics.horizontalAdvance(text) + 8, button->width());
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            if (!group->title().isEmpty())
                check(group, group->title(), metrics.horizontalAdvance(group->title()) + 16, group->width());
        } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
            // The caption in the space the style leaves it, and the tab within the row rather than behind arrows.
            const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
            // Each tab is checked twice, because a caption can fit its tab while the tab itself
            // runs past the end of the row.
            for (int i = 0; i < bar->count(); ++i) {
                const QString text = bar->tabText(i);
                const QRect tab = bar->tabRect(i);
                check(bar, text, bar->fontMetrics().horizontalAdvance(text), tab.width() - space);
                // QRect::right() is the last column inside the rectangle, hence the - 1. In a bar
                // 300 wide, a tab starting at 220 and 80 wide has its right edge at 299, which
                // just fits.
                check(bar, text + " (its right edge)", tab.right(), bar->width() - 1);
            }
        } else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
            const QHeaderView* header = tree->header();
            // A list without a visible header has no headings that could be cut.
            if (tree->isHeaderHidden() || !tree->headerItem()) continue;
            const QFontMetrics headerMetrics = header->fontMetrics();
            for (int i = 0; i < tree->columnCount(); ++i) {
                const QString text = tree->headerItem()->text(i);
                // A column that is hidden or has no width shows no heading, so its text is not
                // held against the window.
                if (text.isEmpty() || header->isSectionHidden(i) || header->sectionSize(i) == 0) continue;
                // The last column reaches to the list's right edge.
                const int has = i == tree->columnCount() - 1
                                    ? std::max(header->sectionSize(i), header->width() - header->sectionPosition(i))
                                    : header->sectionSize(i);
                // For a last section 60 wide at position 200 in a header of 300, the room is the
                // larger of 60 and 100, so 100. The entry names the list as well as the heading,
                // so that it can be found in a window with several lists.
                check(header, QStringLiteral("%1: %2").arg(tree->objectName(), text),
                      headerMetrics.horizontalAdvance(text) + 8, has);
            }
        }
    }
    return cut;
}

// Gives position and size in one piece, such as 10,20 640x480.
QString Describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

class WindowsOnScreen : public MainWindowTest {
protected:
    void SetUp() override {
        // The skip comes before the base class builds anything, so an ordinary run spends no time
        // on a season here. Google Test still calls TearDown after a skip, so that has to cope
        // with a fixture that was not set up.
        if (qEnvironmentVariableIsEmpty(kScreenVariable)) GTEST_SKIP() << "runs inside the screen-size test only";
        MainWindowTest::SetUp();
    }
};

// One row of the table: the name reported on failure, and a function that opens the window and
// returns it, or null if it did not come up. It is a std::function because some rows capture a
// helper.
struct WindowCase {
    const char* name;
    std::function<QWidget*(frmMain& main, const Season& season)> open;
};

// The DISABLED_ prefix keeps this out of ordinary runs; the test at the end of the file starts it
// by its full name. Each window is opened, exposed, compared with the screen, searched for cut
// texts and closed before the next one.
TEST_F(WindowsOnScreen, DISABLED_EveryWindowIsWholeOnTheScreenAndShowsItsWholeTexts) {
    // The screen this run was given, or the table would prove nothing about it.
    const QString size = qEnvironmentVariable(kScreenVariable);
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    ASSERT_EQ(QStringLiteral("%1x%2").arg(screen->geometry().width()).arg(screen->geometry().height()), size);
    // This is the part of the screen left for windows, which can be smaller than the whole screen.
    const QRect available = screen->availableGeometry();

    ScriptedUi ui;
    Data::Session.PrivMedical = true;  // the medical window too
    Open();
    frmMain* main = w.data();
    ASSERT_TRUE(main);
    // Finds a window by object name for the rows whose opening call returns nothing. Only a
    // visible one counts, so a window that failed to show comes back as null.
    const auto named = [](const char* name) -> QWidget* {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String(name) && top->isVisible()) return top;
        return nullptr;
    };
    // The main window comes first and stays open, because later rows open their windows through
    // its menu actions.
    const WindowCase cases[] = {
        {"frmMain", [](frmMain& m, const Season&) { return static_cast<QWidget*>(&m); }},
        {"frmLogin", [](frmMain&, const Season&) -> QWidget* { return frmLogin::Instance(); }},
        {"frmUsers", [](frmMain&, const Season&) -> QWidget* { return frmUsers::ShowWindow(); }},
        {"frmDB", [](frmMain&, const Season&) -> QWidget* { return frmDB::ShowConfigure(); }},
        {"frmPeriod", [](frmMain&, const Season&) -> QWidget* { return frmPeriod::ShowWindow(); }},
        {"frmSession", [](frmMain&, const Season&) -> QWidget* { return frmSession::ShowWindow(); }},
        {"frmArea", [](frmMain&, const Season&) -> QWidget* { return frmArea::ShowWindow(); }},
        {"frmLocation", [](frmMain&, const Season&) -> QWidget* { return frmLocation::ShowWindow(); }},
        {"frmActivity", [](frmMain&, const Season& s) -> QWidget* { return frmActivity::OpenActivity(s.activity[0]); }},
        {"frmUnit", [](frmMain&, const Season&) -> QWidget* { return frmUnit::ShowWindow(); }},
        {"frmDept", [](frmMain&, const Season&) -> QWidget* { return frmDept::ShowWindow(); }},
        {"frmBunk", [](frmMain&, const Season&) -> QWidget* { return frmBunk::ShowWindow(); }},
        {"frmStaff", [](frmMain&, const Season& s) -> QWidget* { return frmStaff::OpenPerson(s.counselor[0]); }},
        {"frmEvent", [](frmMain&, const Season& s) -> QWidget* { return frmEvent::Open(s.bunkEvent[0]); }},
        {"frmWithBunk",
         [named](frmMain& m, const Season&) {
             m._SchedulingCounselorFollow_Action();
             return named("frmWithBunk");
         }},
        {"frmMissingPersons",
         [named](frmMain& m, const Season&) {
             m._SchedulingMissingCampers_Action();
             return named("frmMissingPersons");
         }},
        {"frmReports", [](frmMain&, const Season&) -> QWidget* { return frmReports::ShowReports(); }},
        {"frmMainMed",
         [named](frmMain&, const Season&) {
             frmMainMed::ShowWindow();
             return named("frmMainMed");
         }},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The guarded pointer turns null if the window is deleted meanwhile. A window that does
        // not open ends the whole table, so the rows after it are not tried.
        const QPointer<QWidget> window = c.open(*main, season);
        ASSERT_TRUE(window) << "did not open";
        // Some openers may only hand back the window. For one that is already visible this changes
        // nothing.
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // Layouts must have taken their final sizes before anything is measured.
        Settle();
        // The frame geometry includes the title bar and borders, so a window whose contents fit
        // but whose frame sticks out still fails.
        EXPECT_TRUE(available.contains(window->frameGeometry()))
            << Describe(window->frameGeometry()).toStdString() << " is not inside "
            << Describe(available).toStdString();
        const QStringList cut = CutTexts(window);
        EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
        // The main window is spared, since the remaining rows are passed a reference to it.
        if (window != main) {
            window->close();
            Settle();
        }
    }
}

// Runs the table above in a program of its own for each screen size.
TEST(WindowsOnScreenSizes, FirstWeekWindowsAt1600x1000And1280x800) {
    // Without a server the inner run would skip its test, and the check for one passed test below
    // would fail.
    if (!TestDb::Available()) GTEST_SKIP() << "No test database server";
    for (const QString& size : {QStringLiteral("1600x1000"), QStringLiteral("1280x800")}) {
        SCOPED_TRACE(size.toStdString());
        // The directory is removed at the end of each round, so the inner run has to finish within
        // the round that wrote its configuration.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QStringList sides = size.split('x');
        QFile config(dir.filePath("screen.json"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        // Equal logical and base DPI and a pixel ratio of 1 mean no scaling, so the width and
        // height written here are those the inner run measures. The frame margins give windows
        // borders even offscreen, which the frame check relies on.
        config.write(QStringLiteral(R"({"windowFrameMargins": true, "screens": [{"name": "Screen", "x": 0, "y": 0,
                     "width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                         .arg(sides[0], sides[1])
                         .toUtf8());
        // Closing writes out the buffered text, so the file is complete before the other program
        // reads it.
        config.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName());
        // The inner run uses this value twice: its presence lifts the skip, and its text must
        // equal the actual screen size.
        environment.insert(kScreenVariable, size);
        QProcess run;
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        // The filter must match the test's name exactly, prefix included, so renaming one means
        // changing the other. It does not match this test, so the inner run does not start further
        // runs.
        run.start(QCoreApplication::applicationFilePath(),
                  {"--gtest_also_run_disabled_tests",
                   "--gtest_filter=WindowsOnScreen.DISABLED_EveryWindowIsWholeOnTheScreenAndShowsItsWholeTexts"});
        // Waits up to four minutes. If the time runs out the assertion leaves the function, and
        // destroying the QProcess kills the program still running.
        ASSERT_TRUE(run.waitForFinished(240000)) << "the run did not end";
        const QString output = QString::fromUtf8(run.readAll());
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
        // An exit code of 0 is not enough, because a run that skipped its test or matched none
        // also ends with 0. Only this line shows that the table was really run.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    }
}

}  // namespace
