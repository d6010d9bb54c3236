// A camp's first week as the office goes through it, from an empty server: the new database, the camp's set-up
// through its windows, the records, the main window's grids, an event made in the grid and edited, a printout, a
// second user with fewer rights. One database for the whole scenario, its steps in order; each step checks what
// the user sees and what is stored.
#include "mainwindow/MainWindowFixture.h"

#include "app/App.h"
#include "app/App_gui.h"
#include "app/Data_Connect.h"
#include "data/Data_Calendar.h"
#include "data/Data_Records.h"
#include "app/frmDBNew.h"
#include "data/Data_Cipher.h"
#include "calendar/frmCalendar.h"
#include "calendar/frmPeriod.h"
#include "calendar/frmSession.h"
#include "campers/frmCamperSched.h"
#include "campers/frmRequests.h"
#include "campers/frmRequestsSimple.h"
#include "config/frmDB.h"
#include "controls/Images.h"
#include "controls/SwitchButton.h"
#include "events/Events.h"
#include "events/Events_gui.h"
#include "eventeditor/frmEType.h"
#include "eventeditor/frmEvent.h"
#include "events/frmSpecial.h"
#include "facilities/frmActivity.h"
#include "facilities/frmArea.h"
#include "facilities/frmLocation.h"
#include "importexport/CamperNamesImport.h"
#include "log/Log.h"
#include "log/frmLog.h"
#include "medical/frmMainMed.h"
#include "medical/frmMedication.h"
#include "output/frmErrors.h"
#include "output/vlp_gui.h"
#include "options/Globals_Login_gui.h"
#include "people/frmBunk.h"
#include "people/frmCheckIn.h"
#include "people/frmCheckOut.h"
#include "people/frmDept.h"
#include "people/frmStaff.h"
#include "people/frmStaffSelect.h"
#include "people/frmTimeOff.h"
#include "people/frmUnit.h"
#include "platform/Canvas.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "platform/Paths.h"
#include "controls/ReportButton.h"
#include "output/frmViewer.h"
#include "people/People_gui.h"
#include "reports/ReportLaunch.h"
#include "util/Data_gui.h"
#include "reports/frmReports.h"
#include "schema/BackupRestore.h"
#include "users/frmLogin.h"
#include "users/frmUsers.h"
#include "util/Util5.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QImage>
#include <QRectF>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

// Before the season: today lies outside it, as it does for an office setting up in spring.
const QDateTime kToday{QDate(2027, 5, 3), QTime(9, 0)};

class FirstWeek : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Clock::SetSource([] { return kToday; });
        ResetMainWindowState();
        StartScreens::SetQuitter([] {});
        // The windows the program's start installs for the core to reach.
        App::InstallWindows();
        Globals::ForgetLogin();
        Log::CloseLog();
        QFile::remove(DayLogFile());
        ASSERT_TRUE(Log::OpenLog());
        Data::Display.GridMarginWidth = 70;  // the default: whole period names
        Data::Display.GridColumnWidth = 95;
        Data::Display.GridHeadingHeight = 12;
        Data::Display.ShowGroup = false;
        Data::Days.DayBegin = Data::Days.DayEnd = -1;
        // The server's connection is the new database's, as the new-database window makes it.
        TestDb::ProgramConnection().reset();
        Data::DatabaseConnected = false;
        ForgetConnections();
        App::DatabaseCAFile = TestDb::Settings(dbName).caFile;
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override {
        CloseAllWindows();
        StartScreens::SetQuitter({});
        ResetMainWindowState();
        Globals::ForgetLogin();
        Globals::Logout();
        Log::CloseLog();
        Events::SetEventEditorOpener({});
        ForgetConnections();
        DbTest::TearDown();
    }

    // The window of that name among the open ones.
    template <class T>
    static T* Open(const char* name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible()) return dynamic_cast<T*>(w);
        return nullptr;
    }
    // Clicks the row of a record list that shows text in its name column.
    static void Pick(WindowDriver& window, const QString& list, const QString& text, int column = 1) {
        auto* box = window.control<ListBox>(list);
        if (!box) return;
        for (int row = 0; row < box->RowCount(); ++row) {
            if (box->Cell(row, column) != text) continue;
            QTreeWidgetItem* item = box->topLevelItem(row);
            box->scrollToItem(item);
            QTest::mouseClick(box->viewport(), Qt::LeftButton, Qt::NoModifier, box->visualItemRect(item).center());
            return;
        }
        ADD_FAILURE() << list.toStdString() << " does not list " << text.toStdString();
    }
    QString Value(const QString& sql, const QVariantList& values = {}) {
        auto rs = Other()->Run(sql, values);
        return rs && !rs->AtEnd() ? rs->StringValue(0) : QStringLiteral("(none)");
    }
    QString Param(const QString& name) {
        return Value("SELECT ParamValue FROM db WHERE ParamName=? ORDER BY ID LIMIT 1", {name});
    }
    // Text of a PDF file as pdftotext reads it.
    static QString PdfText(const QString& pdf) {
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        if (!p.waitForFinished(30000)) return QString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    static QString DayLogFile() { return Paths::PreferencesFolder() + kToday.date().toString("/yyyyMMdd") + ".log"; }
    static QStringList DayLogLines() {
        Log::CloseLog();
        QFile f(DayLogFile());
        const QByteArray all = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        Log::OpenLog();
        return QString::fromUtf8(all).split('\n', Qt::SkipEmptyParts);
    }
    // Under scripts/walkthrough (a real X server with a window manager) each main step leaves a picture of the
    // whole screen in the folder it names; otherwise nothing.
    void Shot(const QString& name) {
        const QString folder = qEnvironmentVariable("VELLINOR_WALKTHROUGH_DIR");
        if (folder.isEmpty()) return;
        Settle();
        QTest::qWait(300);
        if (QScreen* screen = QGuiApplication::primaryScreen())
            screen->grabWindow(0).save(folder + QString("/%1-%2.png").arg(++shots, 2, 10, QChar('0')).arg(name));
    }
    // Every box shown so far, for a failure's message.
    static std::string Shown(const ScriptedUi& ui) { return ui.Messages().join(" / ").toStdString(); }

    // A point inside the grid's cell of camp day day and row row.
    QPoint CellAt(qint64 day, qint64 row) const {
        return QPoint(
            int(Data::Display.GridMarginWidth + (day - main->TestProbe().GridCol1Day) * Data::Display.GridColumnWidth +
                Data::Display.GridColumnWidth / 2),
            int(Data::Display.GridHeadingHeight + row * Data::Display.GridRowHeight + Data::Display.GridRowHeight / 2));
    }
    // The grid's context menu on the cell, the item chosen as a user chooses it.
    bool ChooseInMenu(qint64 day, qint64 row, const QString& caption) {
        const QPoint p = CellAt(day, row);
        main->Grid_MouseDown(p.x(), p.y(), true);
        const std::unique_ptr<QMenu> menu(main->Grid->BuildContextualMenu(p.x(), p.y()));
        if (!menu) return false;
        for (QAction* a : menu->actions()) {
            if (a->text() != caption) continue;
            if (!a->isEnabled()) return false;
            main->Grid->ContextualMenuItemSelected(a);
            Settle();
            return true;
        }
        ADD_FAILURE() << "no menu item " << caption.toStdString();
        return false;
    }
    // The grid of a record made current, drawn.
    void ShowGrid(qint64 type, qint64 id) {
        main->tabMain->SetCurrentButton(main->FindTab(type, id));
        main->UpdateGrid();
        Settle();
        main->Grid->repaint();
        Settle();
    }
    qint64 Id(const QString& sql, const QVariantList& values = {}) { return Count(sql, values); }
    // "New" on a place's grid as the office makes an event: it stands alone in its cell and no window opens; "Edit"
    // on the cell then opens its editor. The new event, or 0 when a step did not happen.
    qint64 NewInCell(qint64 day, qint64 row) {
        const qint64 last = Id("SELECT COALESCE(MAX(EventID), 0) FROM event");
        if (!ChooseInMenu(day, row, "New")) return 0;
        const qint64 made = Id("SELECT MAX(EventID) FROM event");
        EXPECT_GT(made, last) << "no event made";
        EXPECT_FALSE(Open<frmEvent>("frmEvent")) << "an editor opened with the new event";
        EXPECT_EQ(main->TestProbe().CEvents[day][row], made) << "the new event is not alone in its cell";
        if (made <= last || !ChooseInMenu(day, row, "Edit")) return 0;
        return made;
    }

    // A main-window menu item chosen as a user chooses it: the menus brought up to date as on opening, then the
    // item if it is enabled. False for a disabled item.
    bool Menu(const QString& name) {
        main->RefreshMenus();
        QAction* item = main->findChild<QAction*>(name);
        if (!item) {
            ADD_FAILURE() << "no menu item " << name.toStdString();
            return false;
        }
        if (!item->isEnabled()) return false;
        item->trigger();
        Settle();
        return true;
    }
    // The window a main-window menu item opens.
    template <class T>
    T* FromMenu(const QString& item, const char* window) {
        if (!Menu(item)) {
            ADD_FAILURE() << item.toStdString() << " is off";
            return nullptr;
        }
        T* opened = Open<T>(window);
        if (!opened) ADD_FAILURE() << item.toStdString() << " opened no " << window;
        return opened;
    }
    // The row of a popup menu whose text contains part.
    static int RowWith(WindowDriver& window, const QString& popup, const QString& part) {
        const QStringList rows = window.rows(popup);
        for (int row = 0; row < rows.size(); ++row)
            if (rows[row].contains(part)) return row;
        ADD_FAILURE() << popup.toStdString() << " has no row with " << part.toStdString() << ": "
                      << rows.join("|").toStdString();
        return -1;
    }
    // The next person picker answered with the persons whose shown names contain one of parts.
    static void PickPersons(ScriptedUi& ui, const QStringList& parts) {
        ui.ExpectModal([parts](QDialog& d) {
            d.show();
            // On a real screen the picker fills its list once it is shown and activated.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
            Settle();
            WindowDriver picker(&d);
            auto* list = picker.control<ListBox>("lstStaff");
            int picked = 0;
            for (int row = 0; list && row < list->RowCount(); ++row)
                for (const QString& part : parts)
                    if (list->Cell(row, 2).contains(part)) {
                        list->topLevelItem(row)->setSelected(true);
                        ++picked;
                    }
            EXPECT_EQ(picked, parts.size()) << picker.rows("lstStaff").join("|").toStdString();
            picker.click("cmdOK");
            return d.result();
        });
    }
    // The next record list answered with the rows whose shown text matches pattern.
    static void PickRecords(ScriptedUi& ui, const QString& pattern) {
        ui.ExpectModal([pattern](QDialog& d) {
            d.show();
            WindowDriver select(&d);
            const QStringList rows = select.rows("lstSelect");
            bool picked = false;
            for (int row = 0; row < rows.size(); ++row)
                if (QRegularExpression(pattern).match(rows[row]).hasMatch()) {
                    select.choose("lstSelect", row, picked ? Qt::ControlModifier : Qt::NoModifier);
                    picked = true;
                }
            EXPECT_TRUE(picked) << pattern.toStdString() << " not in " << rows.join("|").toStdString();
            select.click("cmdOK");
            return QDialog::Accepted;
        });
    }
    // The report chooser's tab that holds the control brought up, as a user clicks it.
    static void ShowTabOf(frmReports* reports, const QString& name) {
        QWidget* control = WindowDriver(reports).control(name);
        for (int tab = 0; control && !control->isVisibleTo(reports) && tab < reports->tabReports->count(); ++tab)
            reports->tabReports->SetValue(tab);
    }
    // A report of the chooser: its button pressed on the tab that holds it, the output a PDF file; its text.
    QString Report(ScriptedUi& ui, frmReports* reports, const QString& button) {
        WindowDriver form(reports);
        ShowTabOf(reports, button);
        const QString pdf = dir.filePath(button + ".pdf");
        Data::Session.PrintTo = vlp::Destination::PDFFile;
        ui.NextFile(pdf);
        form.click(button);
        Settle();
        return PdfText(pdf);
    }

    // Under scripts/walkthrough only: every button of the report chooser with its report sent to the viewer, each
    // first display compared with what Refresh shows and kept as a picture; the pickers take every row offered,
    // boxes are answered with their first button. What each button gave is written beside the pictures.
    void ReportTour(frmReports* reports) {
        const QString folder = qEnvironmentVariable("VELLINOR_WALKTHROUGH_DIR");
        if (folder.isEmpty()) return;
        QHash<QString, bool> kinds;
        if (frmStaffSelect* picker = frmStaffSelect::Existing())
            for (QCheckBox* box : picker->findChildren<QCheckBox*>()) kinds.insert(box->objectName(), box->isChecked());
        ScriptedUi tour;
        tour.AnswerAll(QString(), 1);
        ReportLaunch::SetRecordPicker([&tour](qint64 type) -> std::optional<QList<qint64>> {
            tour.ExpectModal([](QDialog& d) {
                d.show();
                WindowDriver select(&d);
                const qsizetype rows = select.rows("lstSelect").size();
                for (int row = 0; row < rows; ++row)
                    select.choose("lstSelect", row, row ? Qt::ControlModifier : Qt::NoModifier);
                if (rows == 0) {
                    select.click("cmdCancel");
                    return int(QDialog::Rejected);
                }
                select.click("cmdOK");
                return int(QDialog::Accepted);
            });
            if (Data::SelectItem(type, true, 0) != -1) return std::nullopt;
            const QList<qint64> picked = Data::SelectedIDs();
            if (picked.isEmpty()) return std::nullopt;
            return picked;
        });
        bool pickerShot = false;
        ReportLaunch::SetPersonPicker([this, &tour, &pickerShot](qint64 kind) -> std::optional<QList<qint64>> {
            tour.ExpectModal([this, &pickerShot](QDialog& d) {
                d.show();
                // The list is filled as the picker is activated.
                EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
                Settle();
                WindowDriver picker(&d);
                // Its arrival and departure dates as they default.
                if (!std::exchange(pickerShot, true)) Shot("select-person");
                // Every kind the caller offers, then every person listed.
                picker.click("cmdAll");
                picker.click("cmdSelectAll");
                // Nobody listed: the picker is cancelled, as a user would.
                picker.click(picker.isEnabled("cmdOK") ? "cmdOK" : "cmdCancel");
                return d.result();
            });
            if (People::SelectStaff(true, kind, false) == 0) return std::nullopt;
            return People::PickedStaffIDs();
        });
        reports->swItemList->SetValue(false);
        WindowDriver chooser(reports);
        ShowTabOf(reports, "cbxNo");
        chooser.choose("cbxNo", "EMail Address");
        QStringList said;
        for (ReportButton* button : reports->findChildren<ReportButton*>()) {
            const QString name = button->objectName();
            SCOPED_TRACE(name.toStdString());
            ShowTabOf(reports, name);
            Data::Session.PrintTo = vlp::Destination::Screen;
            const QList<QWidget*> before = QApplication::topLevelWidgets();
            const qsizetype boxes = tour.Boxes().size();
            reports->raise();
            reports->activateWindow();
            Settle();
            // The report dates as they default.
            if (name == "cmdDeptActivityList" || name == "cmdEventsWithMeds") Shot("chooser-" + name);
            // A real click of the X server where xdotool is there; else the click of the tests.
            const QPoint at = button->mapToGlobal(button->rect().center());
            const bool clicked = QProcess::execute("xdotool", {"mousemove", QString::number(at.x()),
                                                               QString::number(at.y()), "click", "1"}) == 0;
            if (clicked) {
                // The press reaches the program through its event loop; the report runs from there.
                for (int wait = 0; wait < 30 && tour.Boxes().size() == boxes; ++wait) {
                    QTest::qWait(100);
                    bool opened = false;
                    for (QWidget* w : QApplication::topLevelWidgets())
                        opened = opened || (!before.contains(w) && w->isVisible());
                    if (opened) break;
                }
            } else {
                chooser.click(name);
            }
            Settle();
            QPointer<frmViewer> viewer;
            QList<QPointer<QWidget>> opened;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (before.contains(w) || !w->isVisible()) continue;
                opened << w;
                if (auto* v = dynamic_cast<frmViewer*>(w)) viewer = v;
            }
            QString line = name + ": ";
            if (viewer) {
                WindowDriver view(viewer);
                viewer->raise();
                Settle();
                const QImage first = view.shown("cvViewer");
                Shot("report-" + name);
                view.click("cmdRefresh");
                Settle();
                const bool same = first == view.shown("cvViewer");
                EXPECT_TRUE(same) << "the first display is not the report Refresh shows";
                line += viewer->windowTitle() + " | " + view.text("lblStatus") +
                        (same ? QString(" | first display as after Refresh") : QString(" | FIRST DISPLAY DIFFERS"));
            } else {
                line += "no viewer";
            }
            for (qsizetype i = boxes; i < tour.Boxes().size(); ++i) line += " | box: " + tour.Boxes()[i].message;
            said << line;
            for (const QPointer<QWidget>& w : opened)
                if (w) w->close();
            Settle();
        }
        frmReports::InstallLaunchSeams();
        // The person picker keeps the kinds its last caller left: the scenario goes on with the ones it had.
        if (frmStaffSelect* picker = frmStaffSelect::Existing()) {
            for (QCheckBox* box : picker->findChildren<QCheckBox*>())
                if (kinds.contains(box->objectName())) box->setChecked(kinds.value(box->objectName()));
            if (kinds.isEmpty()) delete picker;
        }
        QFile file(folder + "/report-tour.txt");
        if (file.open(QIODevice::WriteOnly | QIODevice::Text)) file.write(said.join('\n').toUtf8() + '\n');
    }

    QTemporaryDir dir;
    int shots = 0;
    QPointer<frmMain> main;
    qint64 admin = 0;
};

}  // namespace

TEST_F(FirstWeek, FromANewDatabaseToAPrintedSchedule) {
    ScriptedUi ui;

    // ---- A new database, made through its window; the administrator sets a password and logs in ----
    {
        SCOPED_TRACE("new database");
        BackupRestore::InitDBInfo();
        QPointer<frmDBNew> make = frmDBNew::Instance();
        WindowDriver window(make);
        TypeConnection(window, "Camp Lakeside");
        ui.ExpectBox(1, "Are you sure?");
        ui.ExpectBox(1, "Database initialization complete.");
        window.click("cmdOK");
        ASSERT_TRUE(Data::DatabaseConnected) << Shown(ui);
        admin = Data::Session.CurUser;
        ASSERT_GT(admin, 0);
        // A new database has its own identity at once, and the connection took it.
        const QString dbid = Param("DBID");
        EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(dbid).hasMatch()) << dbid.toStdString();
        EXPECT_EQ(Data::DBID, dbid);
        // No camp word reads as the door's not-found text.
        for (const QString* word : {&Data::Days.CAL2Word, &Data::Days.StktLevel1Word, &Data::Days.StktLevel2Word,
                                    &Data::Days.StktLevel3Word, &Data::Days.StktFlaggedWord})
            EXPECT_FALSE(word->startsWith("ERROR")) << word->toStdString();

        QPointer<frmUsers> users = frmUsers::Instance();
        ASSERT_TRUE(users);
        WindowDriver usersWindow(users);
        usersWindow.type("txtNewPassword", "camp1");
        usersWindow.type("txtVerifyPassword", "camp1");
        // The rights beyond the new administrator's own three, for the office's work of the weeks to come.
        for (const char* right : {"chActivityPriv", "chStaffPriv", "chMedicalPriv"}) usersWindow.check(right);
        ui.ExpectBox(1, "The change to your rights takes effect at your next login");
        usersWindow.click("cmdOK");
        if (QPointer<frmLogin> login = frmLogin::Existing()) delete login.data();
        ASSERT_EQ(Globals::LoginUser(Globals::kTypedLogin, "Admin", "camp1"), Globals::kLoginDone) << Shown(ui);
        Settle();
        main = frmMain::Existing();
        ASSERT_TRUE(main);
        Settle();
        EXPECT_EQ(WindowDriver(main).text("lblStatus").left(42), "Database Administrator logged in to [New] ");
        Shot("main-window");
    }

    // ---- The camp's configuration: names, dates, two weeks, the bunk and counselor words ----
    {
        SCOPED_TRACE("configuration");
        frmDB* config = frmDB::ShowConfigure();
        ASSERT_TRUE(config);
        WindowDriver window(config);
        EXPECT_FALSE(window.text("txtDBID").isEmpty());
        window.type("txtCampName", "Camp Lakeside");
        window.type("txtDatabaseTitle", "Lakeside 2027");
        config->tabDB->SetValue(1);  // "Dates"
        window.type("txtOpenDate", "6/27/2027");
        window.type("txtMaxWeek", "2");
        window.type("txtPubBegin", "6/27/2027");
        window.type("txtPubEnd", "7/10/2027");
        config->tabDB->SetValue(2);  // "Terminology"
        window.type("txtBunkWord", "Cabin");
        window.type("txtBunkWordPlural", "Cabins");
        window.type("txtCAL1Word", "Rover");
        Shot("configuration");
        window.click("cmdOK");
        Settle();
        EXPECT_FALSE(Open<frmDB>("frmDB")) << Shown(ui);
        EXPECT_EQ(Param("OpenDate"), "2027-06-27");
        EXPECT_EQ(Param("MaxWeek"), "2");
        EXPECT_EQ(Param("BunkWordPlural"), "Cabins");
        // Seen at once, without a restart: the title in the status line and on printouts, the bunk word.
        EXPECT_TRUE(WindowDriver(main).text("lblStatus").contains("logged in to Lakeside 2027 ("))
            << WindowDriver(main).text("lblStatus").toStdString();
        EXPECT_EQ(vlp::page.ReportTitle, "Lakeside 2027");
        EXPECT_EQ(main->tabSelector->Caption(0), "Cabins");
        // A new person's season runs from the opening day over the two weeks.
        const auto* start = Data::FindSchemaColumn(RecordCode::Person, "StartDate");
        const auto* end = Data::FindSchemaColumn(RecordCode::Person, "EndDate");
        ASSERT_TRUE(start && end);
        EXPECT_EQ(start->DefaultValue + " " + end->DefaultValue, "2027-06-27 2027-07-10");
    }

    // ---- Periods ----
    {
        SCOPED_TRACE("periods");
        frmPeriod* periods = frmPeriod::ShowWindow();
        WindowDriver window(periods);
        for (const char* name : {"Morning", "Afternoon"}) {
            window.click("cmdAdd");
            window.type("txtName", name);
            window.type("txtDisplayOrder", QString(name) == "Morning" ? "1" : "2");
            window.click("radType(1)");
            window.click("cmdApply");
        }
        window.click("cmdOK");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM period WHERE PeriodType=1 AND Name IN ('Morning','Afternoon')"), 2)
            << Shown(ui);
    }

    // ---- A session: the first day typed, the last day picked on the date picker ----
    {
        SCOPED_TRACE("session");
        frmSession* sessions = frmSession::ShowWindow();
        WindowDriver window(sessions);
        window.click("cmdAdd");
        window.type("txtName", "Full Season");
        window.type("txtBeginDate", "6/27/2027");
        window.pressTab();
        // Today is before the season: the picker opens on the season's first month, with working arrows.
        ui.ExpectModal([](QDialog& d) {
            auto& picker = static_cast<frmCalendar&>(d);
            WindowDriver drv(&d);
            EXPECT_EQ(drv.text("MonthPopup") + " " + drv.text("YearPopup"), "June 2027");
            drv.click("cmdNextMonth");
            EXPECT_EQ(drv.text("MonthPopup"), "July");
            for (int i = 0; i < frmCalendar::kCells; ++i)
                if (picker.cmdDate(i)->isVisibleTo(&d) && picker.cmdDate(i)->text() == "10") {
                    drv.click("cmdDate(" + QString::number(i) + ")");
                    break;
                }
            return d.result();
        });
        window.click("cmdGetEndDate");
        EXPECT_EQ(window.text("txtEndDate") + " " + window.text("txtEndDay"), "7/10/2027 Saturday");
        window.type("txtWeekBegin", "1");
        window.type("txtWeekEnd", "2");
        Shot("session");
        window.click("cmdOK");
        Settle();
        EXPECT_EQ(Value("SELECT CONCAT(DayBegin, '-', DayEnd) FROM session WHERE Name='Full Season'"), "0-13")
            << Shown(ui);
        EXPECT_EQ(Data::Days.MaxDay, 13);
        EXPECT_EQ(Data::Days.EndDate.date(), QDate(2027, 7, 10));
    }

    // ---- An area added through the location's pencil, a location, an activity with its location name ----
    qint64 lake = 0, canoe = 0, canoeing = 0, beach = 0;
    {
        SCOPED_TRACE("facilities");
        frmLocation* locations = frmLocation::ShowWindow();
        WindowDriver window(locations);
        window.click("cmdAdd");
        window.type("txtName", "Lake");
        window.click("cmdEditArea");
        frmArea* areas = frmArea::Existing();
        ASSERT_TRUE(areas);
        WindowDriver areaWindow(areas);
        areaWindow.click("cmdAdd");
        areaWindow.type("txtName", "Waterfront");
        areaWindow.click("cmdOK");
        // Offered at once in the window that asked.
        EXPECT_TRUE(window.rows("cbxArea").contains("Waterfront")) << window.rows("cbxArea").join("|").toStdString();
        window.choose("cbxArea", "Waterfront");
        Shot("location");
        window.click("cmdApply");
        window.click("cmdAdd");
        window.type("txtName", "Beach");
        window.choose("cbxArea", "Waterfront");
        window.click("cmdOK");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM loc WHERE Name IN ('Lake', 'Beach') AND AreaID>0"), 2) << Shown(ui);
        lake = Id("SELECT LocID FROM loc WHERE Name='Lake'");
        EXPECT_EQ(Value("SELECT area.Name FROM loc INNER JOIN area ON loc.AreaID=area.AreaID WHERE LocID=?", {lake}),
                  "Waterfront")
            << Shown(ui);

        // The activity, its department added through the pencil, its location name. Its events need
        // medications, so they are trips to the medical office.
        frmActivity* activities = frmActivity::OpenActivity(0);
        ASSERT_TRUE(activities);
        WindowDriver act(activities);
        act.click("cmdAdd");
        act.type("txtName", "Canoeing");
        act.pressBacktab();
        act.type("txtAbbrev", "CN");
        act.pressTab();
        act.type("txtNameOnSchedules", "Canoeing");
        act.type("txtDescription", "Canoeing on the lake");
        act.click("cmdEditDept");
        frmDept* depts = frmDept::Existing();
        ASSERT_TRUE(depts);
        WindowDriver deptWindow(depts);
        deptWindow.click("cmdAdd");
        deptWindow.type("txtName", "WF");
        deptWindow.type("txtDescription", "Waterfront");
        deptWindow.click("cmdOK");
        Settle();
        // Offered at once in the window that asked.
        EXPECT_TRUE(act.rows("cbxDept").contains("Waterfront")) << act.rows("cbxDept").join("|").toStdString();
        act.choose("cbxDept", "Waterfront");
        activities->tabActivity->SetValue(0);
        act.click("cmdAddActLoc");
        act.type("txtLocName", "Lake Dock");
        act.choose("cbxLoc", "Lake");
        act.click("cmdUpdateActLoc");
        act.click("cmdAddActLoc");
        act.type("txtLocName", "Beach Launch");
        act.choose("cbxLoc", "Beach");
        act.click("cmdUpdateActLoc");
        EXPECT_EQ(act.rows("lstLocNames").size(), 2);
        EXPECT_TRUE(act.rows("lstLocNames").join("|").contains("Lake Dock"))
            << act.rows("lstLocNames").join("|").toStdString();
        activities->tabActivity->SetValue(1);
        act.check("chMedsNeeded");
        activities->tabActivity->SetValue(4);
        act.type("txtMinCampers", "1");
        act.type("txtTargetCampers", "8");
        act.type("txtMaxCampers", "12");
        Shot("activity");
        act.click("cmdOK");
        Settle();
        EXPECT_FALSE(Open<frmActivity>("frmActivity")) << Shown(ui);
        canoeing = Id("SELECT ActID FROM act WHERE Name='Canoeing'");
        canoe = Id("SELECT ActLocID FROM actloc WHERE Name='Lake Dock'");
        ASSERT_GT(canoeing, 0) << Shown(ui);
        ASSERT_GT(canoe, 0) << Shown(ui);
        EXPECT_EQ(Value("SELECT CONCAT_WS(' ', act.Abbrev, dept.Name, act.MedsNeeded, act.MinCampers, "
                        "act.TargetCampers, act.MaxCampers) FROM act INNER JOIN dept ON act.DeptID=dept.DeptID "
                        "WHERE ActID=?",
                        {canoeing}),
                  "CN WF 1 1 8 12");
        EXPECT_EQ(Value("SELECT CONCAT(ActID, ' ', LocID) FROM actloc WHERE ActLocID=?", {canoe}),
                  QString("%1 %2").arg(canoeing).arg(lake));
        beach = Id("SELECT ActLocID FROM actloc WHERE Name='Beach Launch' AND ActID=?", {canoeing});
        EXPECT_GT(beach, 0);
    }

    // ---- A unit and a department ----
    {
        SCOPED_TRACE("unit and department");
        WindowDriver units(frmUnit::ShowWindow());
        units.click("cmdAdd");
        units.type("txtName", "Seniors");
        units.click("cmdOK");
        WindowDriver depts(frmDept::ShowWindow());
        depts.click("cmdAdd");
        depts.type("txtName", "AR");
        depts.type("txtDescription", "Arts");
        depts.click("cmdApply");
        // Named only: the description the new row was allocated with ("[New]") takes the name, so no printout
        // or export heads anything "[New]".
        depts.click("cmdAdd");
        depts.type("txtName", "Office");
        depts.click("cmdOK");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM unit WHERE Name='Seniors'"), 1) << Shown(ui);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM dept WHERE Name IN ('WF', 'AR', 'Office')"), 3) << Shown(ui);
        EXPECT_EQ(Value("SELECT Description FROM dept WHERE Name='Office'"), "Office") << Shown(ui);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM dept WHERE Description LIKE '%[New]%'"), 0) << Shown(ui);
    }

    // ---- Two cabins in the session ----
    qint64 c1 = 0, c2 = 0;
    {
        SCOPED_TRACE("cabins");
        frmBunk* bunks = frmBunk::ShowWindow();
        WindowDriver window(bunks);
        for (const char* name : {"C1", "C2"}) {
            window.click("cmdAdd");
            window.type("txtName", name);
            window.type("txtDescription", QString("Cabin ") + name);
            window.type("txtExternalName", name);
            window.choose("cbxUnit", "Seniors");
            window.choose("cbxAddSession", "Full Season");
            window.click("cmdApply");
        }
        // A session made with the cabin editor's own pencil is offered at once; deleted there, it is gone again.
        window.click("cmdEditSession");
        frmSession* sessions = frmSession::Existing();
        ASSERT_TRUE(sessions);
        WindowDriver sessionWindow(sessions);
        sessionWindow.click("cmdAdd");
        sessionWindow.type("txtName", "Overnight");
        sessionWindow.type("txtWeekBegin", "1");
        sessionWindow.type("txtWeekEnd", "1");
        sessionWindow.click("cmdApply");
        EXPECT_TRUE(window.rows("cbxAddSession").contains("Overnight"))
            << window.rows("cbxAddSession").join("|").toStdString();
        {
            // The popup open beside the sessions editor, as the user looks for the new session.
            auto* popup = window.control<QComboBox>("cbxAddSession");
            popup->showPopup();
            Shot("bunk-pencil");
            popup->hidePopup();
        }
        ui.ExpectBox(Util5::Button::First, "Really delete");
        sessionWindow.click("cmdDelete");
        EXPECT_FALSE(window.rows("cbxAddSession").contains("Overnight")) << Shown(ui);
        sessions->close();
        Settle();
        window.click("cmdOK");
        c1 = Id("SELECT BunkID FROM bunk WHERE Name='C1'");
        c2 = Id("SELECT BunkID FROM bunk WHERE Name='C2'");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM bunksession INNER JOIN session ON bunksession.SessionID="
                        "session.SessionID WHERE session.Name='Full Season'"),
                  2)
            << Shown(ui);
        // The active days made the whole season (the day-range dialog has its own tests); in camp, the main
        // window's selector offers both cabins.
        ui.ExpectModal([](QDialog&) {
            Data::SetWeeks(1, 2);
            Data::SetDays(0, 13, true);
            return int(QDialog::Rejected);
        });
        main->SetWeeks();
        QStringList offered = WindowDriver(main).rows("cbxSelectBunk");
        offered.sort();
        EXPECT_EQ(offered, QStringList({"C1", "C2"}));
    }

    // ---- Staff with a skill, ten campers typed and ten imported from a CSV file ----
    qint64 ranger = 0;
    QList<qint64> campers;
    {
        SCOPED_TRACE("people");
        // Each person typed in the person editor: name, gender, kind on the Camp page, cabin; Apply saves. Nobody
        // presses "F.Last": the save makes the short name.
        frmStaff* people = frmStaff::OpenPerson(0);
        ASSERT_TRUE(people);
        WindowDriver edit(people);
        const auto person = [&](int kind, const QString& cabin, const QString& first, const QString& last) {
            edit.click("cmdAdd");
            people->TabPanel1->SetValue(0);
            edit.type("txtFirstname", first);
            edit.type("txtLastname", last);
            edit.click("segGenderMale");
            people->TabPanel1->SetValue(1);
            edit.click(QString("radStaffType(%1)").arg(kind));
            edit.choose("cbxBunk", cabin);
            if (kind < 10) {
                // A skill on the Skills page.
                people->TabPanel1->SetValue(3);
                edit.choose("cbxAct", RowWith(edit, "cbxAct", "Canoeing"));
                edit.type("txtLevel", "3");
                edit.click("cmdAddSkill");
            }
            edit.click("cmdApply");
            return Id("SELECT StaffID FROM staff WHERE Firstname=? AND Lastname=?", {first, last});
        };
        ranger = person(1, "C1", "Robin", "Ranger");
        Shot("person-editor");
        for (int i = 1; i <= 10; ++i) campers << person(14, i <= 5 ? "C1" : "C2", QString("Typed%1").arg(i), "Camper");
        edit.click("cmdOK");
        Settle();
        ASSERT_GT(ranger, 0) << Shown(ui);
        EXPECT_EQ(Value("SELECT CONCAT_WS(' ', staff.StaffType, staff.Gender, bunk.Name, DATE(staff.StartDate), "
                        "DATE(staff.EndDate), skill.Level) FROM staff INNER JOIN bunk ON staff.BunkID=bunk.BunkID "
                        "INNER JOIN skill ON skill.StaffID=staff.StaffID AND skill.ActID=? WHERE staff.StaffID=?",
                        {canoeing, ranger}),
                  "1 1 C1 2027-06-27 2027-07-10 3");
        EXPECT_FALSE(campers.contains(0)) << Shown(ui);
        EXPECT_EQ(Value("SELECT Pname FROM staff WHERE StaffID=?", {ranger}), "R.Ranger");
        EXPECT_EQ(Value("SELECT Pname FROM staff WHERE StaffID=?", {campers[0]}), "T.Camper (C1)");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE Pname='[F.Last]'"), 0) << Shown(ui);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE Lastname='Camper' AND StaffType=14 AND Active=1 AND "
                        "((Firstname IN ('Typed1','Typed2','Typed3','Typed4','Typed5') AND BunkID=?) OR "
                        "(Firstname IN ('Typed6','Typed7','Typed8','Typed9','Typed10') AND BunkID=?))",
                        {c1, c2}),
                  10)
            << Shown(ui);

        QByteArray csv = "ID,Last,First,Gender,Birth,Start,End,Bunk\n";
        for (int i = 1; i <= 10; ++i)
            // A file with its stay: an empty date is read as the moment of the import, weeks before camp.
            csv += QString("%1,Imported,Kid%2,M,2014-05-0%3,2027-06-27,2027-07-10,%4\n")
                       .arg(900 + i)
                       .arg(i)
                       .arg(1 + i % 9)
                       .arg(i <= 5 ? "C1" : "C2")
                       .toUtf8();
        const QString file = dir.filePath("campers.csv");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(csv);
        f.close();
        ui.ExpectBox(1, "Ready to import?");
        ui.NextFile(file);
        ui.ExpectBox(1, "Imported 10 new campers, Updated 0 existing campers");
        EXPECT_TRUE(CamperNamesImport::Run(*main)) << Shown(ui);
        EXPECT_FALSE(ui.Messages().join("|").contains("Cannot find")) << Shown(ui);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE Lastname='Imported' AND BunkID IN (?, ?)", {c1, c2}), 10)
            << Shown(ui);
    }

    // ---- Requests for a signup event: the event type, the event made in the grid, three campers' requests ----
    qint64 signupType = 0, signup = 0, afternoon = 0;
    {
        SCOPED_TRACE("requests");
        WindowDriver types(frmEType::ShowWindow());
        types.click("cmdAdd");
        types.type("txtName", "Activity");
        types.type("txtNameOnBunkSched", "Activity");
        types.type("txtDesc", "Activity");
        types.click("cmdApply");
        types.click("cmdAdd");
        types.type("txtName", "Signup");
        types.type("txtNameOnBunkSched", "Signup");
        types.type("txtDesc", "Signup");
        types.check("chCamperSignup");
        types.click("cmdOK");
        Settle();
        signupType = Id("SELECT ETypeID FROM etype WHERE Name='Signup' AND CamperSignup=1");
        ASSERT_GT(signupType, 0) << Shown(ui);
        // No signup description was typed: the types' own names stand there, not "[New]".
        EXPECT_EQ(Value("SELECT GROUP_CONCAT(SignupDescription ORDER BY Name) FROM etype WHERE Name IN "
                        "('Activity','Signup')"),
                  "Activity,Signup");
        afternoon = Id("SELECT PeriodID FROM period WHERE Name='Afternoon'");

        // Tuesday afternoon both cabins are at the beach; three of their campers will rather go canoeing.
        ShowGrid(RecordCode::ActivityLocationView, beach);
        ASSERT_GT(NewInCell(2, 1), 0) << Shown(ui);
        {
            frmEvent* editor = Open<frmEvent>("frmEvent");
            ASSERT_TRUE(editor) << "no event editor opened";
            WindowDriver edit(editor);
            PickRecords(ui, "^C[12]$");
            editor->tabEvent->SetValue(frmEvent::PageEvent);
            edit.choose("cbxEType", "Activity");
            editor->tabEvent->SetValue(frmEvent::PageBunks);
            edit.click("cmdAddBunks");
            edit.click("cmdOK");
            Settle();
        }
        const qint64 beachEvent = Id("SELECT MAX(EventID) FROM event");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE EventID=?", {beachEvent}), 2) << Shown(ui);

        // The signup at the dock, twelve places.
        ShowGrid(RecordCode::ActivityLocationView, canoe);
        signup = NewInCell(2, 1);
        ASSERT_GT(signup, 0) << Shown(ui);
        frmEvent* editor = Open<frmEvent>("frmEvent");
        ASSERT_TRUE(editor) << "no event editor opened";
        WindowDriver edit(editor);
        editor->tabEvent->SetValue(frmEvent::PageEvent);
        edit.choose("cbxEType", "Signup");
        editor->tabEvent->SetValue(frmEvent::PageCampers);
        edit.type("txtMaxCampers", "12");
        edit.click("cmdOK");
        Settle();
        EXPECT_EQ(Value("SELECT CONCAT_WS(' ', DayOfCamp, PeriodID, ETypeID, MaxCampers) FROM event WHERE EventID=?",
                        {signup}),
                  QString("2 %1 %2 12").arg(afternoon).arg(signupType))
            << Shown(ui);
        ShowGrid(RecordCode::ActivityLocationView, canoe);
        EXPECT_EQ(main->TestProbe().CEvents[2][1], signup);

        // Camper first, then the event: choosing the event saves the request.
        frmRequestsSimple* requests = FromMenu<frmRequestsSimple>("RequestsSingleChoice", "frmRequestsSimple");
        ASSERT_TRUE(requests);
        WindowDriver enter(requests);
        enter.choose("cbxEType", "Signup");
        ASSERT_EQ(enter.rows("cbxEvents").size(), 1) << enter.rows("cbxEvents").join("|").toStdString();
        for (const char* camper : {"Typed2", "Typed6", "Kid1"}) {
            enter.choose("cbxCamper", RowWith(enter, "cbxCamper", QString(camper) + " "));
            enter.choose("cbxEvents", 0);
        }
        // Save pressed after the pick, as a new user does: the request is stored already, nothing is added.
        enter.click("cmdSave");
        Shot("requests");
        EXPECT_EQ(enter.rows("lstRequests").size(), 3) << Shown(ui);
        EXPECT_EQ(
            Count("SELECT COUNT(*) FROM request INNER JOIN staff ON request.CamperStaffID=staff.StaffID "
                  "WHERE request.EventID=? AND request.Choice=1 AND staff.Firstname IN ('Typed2','Typed6','Kid1')",
                  {signup}),
            3)
            << Shown(ui);
        enter.click("cmdClose");
        Settle();

        // A ranked request: the camper, choice 2, the event picked (which stores it), then Save, as a user does:
        // one quiet save. Removed again, so the season's requests stay the three above.
        frmRequests* ranked = FromMenu<frmRequests>("RequestsMultipleChoices", "frmRequests");
        ASSERT_TRUE(ranked);
        WindowDriver rank(ranked);
        rank.choose("cbxEType", "Signup");
        rank.choose("cbxCamper", RowWith(rank, "cbxCamper", "Kid2 "));
        rank.type("txtChoice", "2");
        rank.choose("cbxEvents", 0);
        const qsizetype boxes = ui.Boxes().size();
        rank.click("cmdSave");
        EXPECT_EQ(ui.Boxes().size(), boxes) << Shown(ui);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM request WHERE EventID=? AND Choice=2", {signup}), 1) << Shown(ui);
        Shot("ranked-request");
        rank.choose("lstRequests", 0);
        ui.ExpectBox(Util5::Button::First, "Really remove this Request?");
        rank.click("cmdRemoveRequest");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM request WHERE EventID=?", {signup}), 3) << Shown(ui);
        rank.click("cmdClose");
        Settle();
    }

    // ---- The main window: the cabin's, the staff member's and the activity-location's grids ----
    {
        SCOPED_TRACE("grids");
        WindowDriver window(main);
        main->tabSelector->SetValue(0);
        window.choose("cbxSelectBunk", "C1");
        Settle();
        EXPECT_EQ(main->TestProbe().GridItemType, RecordCode::Bunk);
        EXPECT_EQ(main->TestProbe().GridRecordID, c1);
        // Two weeks of day columns from the opening Sunday.
        EXPECT_EQ(main->GetColumnHeading(0), "1 Sun 6/27");
        EXPECT_EQ(Data::Days.DayBegin, 0);
        EXPECT_EQ(Data::Days.DayEnd, 13);
        ShowGrid(RecordCode::Person, ranger);
        EXPECT_EQ(main->TestProbe().GridRecordID, ranger);
        ShowGrid(RecordCode::ActivityLocationView, canoe);
        EXPECT_EQ(main->TestProbe().GridItemType, RecordCode::ActivityLocationView);
    }

    // ---- An event made in the grid, opened with Edit; a cabin put on it; drawn in its grids ----
    qint64 event = 0;
    {
        SCOPED_TRACE("event in the grid");
        event = NewInCell(1, 0);
        ASSERT_GT(event, 0) << Shown(ui);
        EXPECT_EQ(Value("SELECT CONCAT(DayOfCamp, ' ', Week, ' ', ActLocID) FROM event WHERE EventID=?", {event}),
                  QString("1 1 %1").arg(canoe));
        frmEvent* editor = Open<frmEvent>("frmEvent");
        ASSERT_TRUE(editor) << "no event editor opened";
        WindowDriver edit(editor);
        PickRecords(ui, "^C1$");
        editor->tabEvent->SetValue(frmEvent::PageBunks);
        edit.click("cmdAddBunks");
        // The staff member and a camper of the other cabin, each on its own page.
        editor->tabEvent->SetValue(frmEvent::PageStaff);
        PickPersons(ui, {"Ranger"});
        edit.click("cmdAddStaff");
        editor->tabEvent->SetValue(frmEvent::PageCampers);
        PickPersons(ui, {"Typed7"});
        // Its cabin has nothing then; the office schedules the camper anyway.
        ui.ExpectBox(1, "Typed7 Camper");
        edit.click("cmdAddCampers");
        EXPECT_EQ(edit.rows("lstCampers").size(), 1) << edit.rows("lstCampers").join("|").toStdString();
        Shot("event-editor");
        edit.click("cmdOK");
        Settle();
        EXPECT_FALSE(Open<frmEvent>("frmEvent")) << Shown(ui);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE EventID=? AND BunkID=?", {event, c1}), 1) << Shown(ui);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE EventID=? AND StaffID=?", {event, ranger}), 1) << Shown(ui);
        EXPECT_EQ(
            Count("SELECT COUNT(*) FROM ctkt WHERE EventID=? AND CamperStaffID=? AND Hidden=0", {event, campers[6]}), 1)
            << Shown(ui);

        // Drawn in the three grids.
        ShowGrid(RecordCode::ActivityLocationView, canoe);
        EXPECT_EQ(main->TestProbe().CEvents[1][0], event);
        ShowGrid(RecordCode::Person, ranger);
        EXPECT_EQ(main->TestProbe().CEvents[1][0], event);
        ShowGrid(RecordCode::Bunk, c1);
        EXPECT_EQ(main->TestProbe().CEvents[1][0], event);
        Shot("cabin-grid");
    }

    // ---- The event opened again from the grid, moved to the afternoon, and the move undone ----
    const qint64 morning = Id("SELECT PeriodID FROM period WHERE Name='Morning'");
    {
        SCOPED_TRACE("period changed and undone");
        ASSERT_TRUE(ChooseInMenu(1, 0, "Edit")) << Shown(ui);
        frmEvent* editor = Open<frmEvent>("frmEvent");
        ASSERT_TRUE(editor) << "no event editor opened";
        WindowDriver edit(editor);
        editor->tabEvent->SetValue(frmEvent::PageEvent);
        edit.choose("cbxPeriod", "Afternoon");
        edit.click("cmdOK");
        Settle();
        EXPECT_EQ(Id("SELECT PeriodID FROM event WHERE EventID=?", {event}), afternoon) << Shown(ui);
        ShowGrid(RecordCode::Bunk, c1);
        EXPECT_EQ(main->TestProbe().CEvents[1][1], event);
        EXPECT_NE(main->TestProbe().CEvents[1][0], event);

        // Undo in the main window's Edit menu opens today's log; the move's line is undone there.
        main->activateWindow();
        main->Grid->setFocus();
        // The notes come before the first undo of a session.
        ui.ExpectBox(1, "Notes regarding Undo and Redo:");
        ui.NextFile(DayLogFile());
        ui.ExpectModal([&ui](QDialog& d) {
            auto& log = static_cast<frmLog&>(d);
            int row = -1;
            for (int i = 0; i < log.lstLog->topLevelItemCount(); ++i)
                if (log.lstLog->topLevelItem(i)->text(7).contains("Afternoon")) row = i;
            EXPECT_GE(row, 0) << "no line of the move";
            if (row < 0) return int(QDialog::Rejected);
            log.lstLog->clearSelection();
            log.lstLog->topLevelItem(row)->setSelected(true);
            ui.ExpectBox(1, "Really Undo the selected entry?");
            ui.ExpectBox(1, "Undo complete.");
            WindowDriver(&d).click("cmdUndo");
            return int(QDialog::Rejected);
        });
        ASSERT_TRUE(Menu("EditUndo"));
        EXPECT_EQ(Id("SELECT PeriodID FROM event WHERE EventID=?", {event}), morning) << Shown(ui);
        ShowGrid(RecordCode::Bunk, c1);
        EXPECT_EQ(main->TestProbe().CEvents[1][0], event);
        EXPECT_NE(main->TestProbe().CEvents[1][1], event);
        Shot("undone");
    }

    // ---- The camper scheduling wizard places the signup requests ----
    {
        SCOPED_TRACE("camper scheduling");
        frmCamperSched* wizard = FromMenu<frmCamperSched>("SchedulingScheduleCampers", "frmCamperSched");
        ASSERT_TRUE(wizard);
        WindowDriver run(wizard);
        run.choose("cbxEType", "Signup");
        ui.ExpectBox(1, "Phase 1 Scheduling Complete");
        run.click("cmdPhase1");
        const QString log = wizard->txtLog1->toPlainText();
        Shot("camper-scheduling");
        for (const char* camper : {"Typed2", "Typed6", "Kid1"})
            EXPECT_TRUE(QRegularExpression(QString("\\b%1\\b[^\\n]*: Scheduled").arg(camper)).match(log).hasMatch())
                << log.toStdString();
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt INNER JOIN staff ON ctkt.CamperStaffID=staff.StaffID "
                        "WHERE ctkt.EventID=? AND ctkt.Hidden=0 AND ctkt.AutoSched=101 AND ctkt.Choice=1 AND "
                        "staff.Firstname IN ('Typed2','Typed6','Kid1')",
                        {signup}),
                  3)
            << Shown(ui);
        wizard->close();
        Settle();
        // The placed signup in a camper's own grid.
        main->radCamper(1)->click();
        ShowGrid(RecordCode::Person, campers[1]);
        EXPECT_EQ(main->TestProbe().CEvents[2][1], signup);
        main->radCamper(0)->click();
    }

    // ---- The quality face and the Errors page of the cabin's grid ----
    {
        SCOPED_TRACE("quality");
        ShowGrid(RecordCode::Bunk, c1);
        const QString errors = WindowDriver(main).text("txtErrorInfo");
        // A cabin with one activity in two weeks: its gaps are listed, and the face is the sad one.
        EXPECT_FALSE(errors.isEmpty());
        EXPECT_EQ(main->tabEventInfo->Value(), 1);
        EXPECT_EQ(main->imgSmile->Backdrop().toImage(), Images::sad().toImage()) << errors.toStdString();
        Shot("quality");
    }

    // ---- The Set Days right given to the administrator; a new login keeps the weeks ----
    {
        SCOPED_TRACE("set days right");
        // Given in the users window; it takes effect at the next login.
        frmUsers* users = FromMenu<frmUsers>("DatabaseUsers", "frmUsers");
        ASSERT_TRUE(users);
        WindowDriver usersWindow(users);
        usersWindow.choose("lstUsers", RowWith(usersWindow, "lstUsers", "Admin"));
        EXPECT_EQ(usersWindow.text("txtUsername"), "Admin");
        usersWindow.check("chSetWeeksPriv");
        ui.ExpectBox(1, "The change to your rights takes effect at your next login");
        usersWindow.click("cmdOK");
        Settle();
        EXPECT_EQ(Count("SELECT SetWeeksPriv FROM user WHERE UserID=?", {admin}), 1) << Shown(ui);
        main->_FileLogin_Action();
        ASSERT_EQ(Globals::LoginUser(Globals::kTypedLogin, "Admin", "camp1"), Globals::kLoginDone) << Shown(ui);
        if (QPointer<frmLogin> login = frmLogin::Existing()) delete login.data();
        Settle();
        EXPECT_EQ(Data::Days.DayBegin, 0);
        EXPECT_EQ(Data::Days.DayEnd, 13);
        EXPECT_TRUE(WindowDriver(main).isVisible("tbMedical"));
        EXPECT_TRUE(WindowDriver(main).text("lblStatus").startsWith("Database Administrator logged in to Lakeside"));
    }

    // ---- Cancel in Select Schedule changes nothing ----
    {
        SCOPED_TRACE("select schedule cancelled");
        ui.ExpectModal([](QDialog&) { return int(QDialog::Rejected); });
        main->_DatabaseSelectConnect_Action();
        EXPECT_EQ(Data::Session.CurUser, admin);
        EXPECT_TRUE(WindowDriver(main).text("lblStatus").startsWith("Database Administrator logged in to Lakeside"));
    }

    // ---- The cabin's schedule printed to PDF, its heading the camp's title ----
    {
        SCOPED_TRACE("printout");
        ShowGrid(RecordCode::Bunk, c1);
        Data::Session.PrintTo = vlp::Destination::PDFFile;
        const QString pdf = dir.filePath("c1.pdf");
        ui.NextFile(pdf);
        main->_FilePrint_Action();
        const QString text = PdfText(pdf);
        EXPECT_TRUE(text.contains("Lakeside 2027")) << text.toStdString() << Shown(ui);
        EXPECT_TRUE(text.contains("Canoeing")) << text.toStdString();
        EXPECT_FALSE(text.contains("[New]"));

        // The master schedule: the activity-location's grid printed, its periods down and days across, each
        // event with its cabin and staff.
        ShowGrid(RecordCode::ActivityLocationView, canoe);
        const QString masterPdf = dir.filePath("master.pdf");
        ui.NextFile(masterPdf);
        ASSERT_TRUE(Menu("FilePrint"));
        const QString master = PdfText(masterPdf);
        Shot("master-schedule");
        // The periods were made with a name and order only: their rows are labelled with their names.
        for (const QString* printed : {&text, &master})
            for (const char* period : {"Morning", "Afternoon"})
                EXPECT_TRUE(printed->contains(period)) << period << " not in:\n" << printed->toStdString();
        // A walkthrough keeps the printouts beside its pictures.
        if (const QString folder = qEnvironmentVariable("VELLINOR_WALKTHROUGH_DIR"); !folder.isEmpty())
            for (const QString& file : {pdf, masterPdf}) QFile::copy(file, folder + "/" + QFileInfo(file).fileName());
        for (const char* seen :
             {"Lakeside 2027", "Canoeing Lake Dock", "Mon 6/28", "C1", "R.Ranger", "Signup", "3 Campers"})
            EXPECT_TRUE(master.contains(seen)) << seen << " not in:\n" << master.toStdString() << Shown(ui);
        EXPECT_FALSE(master.contains("[F.Last]")) << master.toStdString();
    }

    // ---- One report of each tab of the report chooser ----
    {
        SCOPED_TRACE("reports");
        frmReports* reports = FromMenu<frmReports>("FilePrintReports", "frmReports");
        ASSERT_TRUE(reports);
        WindowDriver chooser(reports);
        struct Case {
            const char* button;
            QStringList seen;
            std::function<void()> before;
        };
        const Case cases[] = {
            {"cmdBunkActSum", {"C1", "Canoeing"}, {}},
            {"cmdStaffList", {"Ranger", "Robin"}, {}},
            {"cmdActSchedule", {"Canoeing Lake Dock", "R.Ranger"}, [&] { PickRecords(ui, "Lake Dock"); }},
            {"cmdDeptActivitySummary", {"WF", "Canoeing"}, [&] { PickRecords(ui, "WF|Waterfront"); }},
            {"cmdAlphaList", {"Typed1", "Kid10", "C2"}, {}},
            // Each camper of the cabin on a schedule of his own, the cabin's events in his cells.
            {"cmdCamperSchedByBunk", {"Typed1", "Typed5", "Canoeing"}, [&] { PickRecords(ui, "C1"); }},
            {"cmdEventList",
             {"Lake Dock", "C1"},
             [&] {
                 // The date is read as the field is left.
                 reports->activateWindow();
                 EXPECT_TRUE(QTest::qWaitForWindowActive(reports));
                 chooser.type("txtEventDate", "6/28/2027");
                 chooser.pressTab();
                 Settle();
                 EXPECT_EQ(reports->EventDayOfCamp(), 1);
                 chooser.choose("cbxEventPeriod", "Morning");
                 chooser.choose("cbxEventPeriod2", "Morning");
             }},
            {"cmdBunkQuality", {"C1"}, [&] { reports->swItemList->SetValue(false); }},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.button);
            if (c.before) {
                // The controls the report reads sit on its own tab.
                ShowTabOf(reports, c.button);
                c.before();
            }
            const QString text = Report(ui, reports, c.button);
            for (const QString& seen : c.seen)
                EXPECT_TRUE(text.contains(seen)) << seen.toStdString() << " not in:\n"
                                                 << text.toStdString() << Shown(ui);
        }
        Shot("reports");

        // A schedule opened in the viewer as a user opens it: the first display is the whole report, the one
        // Refresh shows; printed from there, the events come with their staff as in the PDF file above.
        {
            SCOPED_TRACE("viewer");
            ShowTabOf(reports, "cmdActSchedule");
            PickRecords(ui, "Lake Dock");
            Data::Session.PrintTo = vlp::Destination::Screen;
            QList<QWidget*> before = QApplication::topLevelWidgets();
            chooser.click("cmdActSchedule");
            Settle();
            QPointer<frmViewer> viewer;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (!before.contains(w) && w->isVisible()) viewer = dynamic_cast<frmViewer*>(w);
            ASSERT_TRUE(viewer) << Shown(ui);
            WindowDriver view(viewer);
            EXPECT_NE(view.text("lblStatus"), "Nothing to print: the report found no rows.");
            const QImage first = view.shown("cvViewer");
            ASSERT_FALSE(first.isNull());
            Shot("viewer");
            view.click("cmdRefresh");
            Settle();
            EXPECT_TRUE(first == view.shown("cvViewer")) << "the first display is not the report Refresh shows";
            const QString printed = dir.filePath("printed.pdf");
            ui.ExpectPrintDialog([printed](QPrinter& printer) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(printed);
                return true;
            });
            view.click("cmdPrint");
            Settle();
            const QString text = PdfText(printed);
            for (const char* seen : {"Canoeing Lake Dock", "R.Ranger"})
                EXPECT_TRUE(text.contains(seen)) << seen << " not in:\n" << text.toStdString() << Shown(ui);
            viewer->close();
            Settle();
        }

        ReportTour(reports);

        // A report that finds nothing (no medication is recorded yet) makes no file and says why.
        {
            SCOPED_TRACE("empty report");
            ShowTabOf(reports, "cmdMedsByTime");
            const QString pdf = dir.filePath("meds-by-time.pdf");
            Data::Session.PrintTo = vlp::Destination::PDFFile;
            ui.NextFile(pdf);
            ui.AnswerAll("Nothing to print", 1);
            chooser.click("cmdMedsByTime");
            Settle();
            EXPECT_FALSE(QFile::exists(pdf));
            EXPECT_TRUE(ui.Messages().contains("Nothing to print: the report found no rows.")) << Shown(ui);
        }

        // The cabin's name labels: each label's bars read back by a scanner inside the label that carries the
        // camper's name (labels 2.75 in by 1 in, three across, the first row half an inch from the top).
        {
            SCOPED_TRACE("name labels");
            ShowTabOf(reports, "cmdLabels");
            PickRecords(ui, "C1");
            const QString pdf = dir.filePath("labels.pdf");
            Data::Session.PrintTo = vlp::Destination::PDFFile;
            ui.NextFile(pdf);
            chooser.click("cmdLabels");
            Settle();
            const auto run = [](const QString& program, const QStringList& args) {
                QProcess p;
                p.start(program, args);
                p.waitForFinished(30000);
                return QString::fromUtf8(p.readAllStandardOutput());
            };
            const QString png = dir.filePath("labels");
            run("pdftoppm", {"-r", "288", "-f", "1", "-l", "1", "-gray", "-png", "-singlefile", pdf, png});
            const QImage page(png + ".png");
            ASSERT_FALSE(page.isNull());
            const QString words = run("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
            int read = 0;
            for (int i = 0; i < 30; ++i) {
                // Label i cut out on its own: a code read there lies wholly inside it.
                const QRectF box(198.0 * (i / 10), 36 + 72.0 * (i % 10), 198, 72);
                const QString cut = dir.filePath("label.png");
                page.copy(QRect(int(box.left() * 4), int(box.top() * 4), int(box.width() * 4), int(box.height() * 4)))
                    .save(cut);
                const QString code = run("zbarimg", {"-q", "--raw", cut}).trimmed();
                if (code.isEmpty()) continue;
                SCOPED_TRACE(code.toStdString());
                ++read;
                // The camper's last name, as printed on the label, inside the same label.
                const QString last = code.section(',', 0, 0);
                const QRegularExpression word(
                    "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                    "yMax=\"([0-9.]+)\">" +
                    QRegularExpression::escape(last) + ",</word>");
                bool inside = false;
                for (auto w = word.globalMatch(words); w.hasNext();) {
                    const QRegularExpressionMatch n = w.next();
                    const QRectF at(QPointF(n.captured(1).toDouble(), n.captured(2).toDouble()),
                                    QPointF(n.captured(3).toDouble(), n.captured(4).toDouble()));
                    inside = inside || box.contains(at);
                }
                EXPECT_TRUE(inside) << words.toStdString();
            }
            EXPECT_GT(read, 0) << Shown(ui);
        }

        // The Errors tab's checks into a result list, as the office reads them on screen: each check's rows, the
        // list left open for its screenshot.
        reports->swItemList->SetValue(true);
        QPointer<frmErrors> list;
        const auto check = [&](const char* button) {
            if (list) list->close();
            Settle();
            ShowTabOf(reports, button);
            WindowDriver(reports).click(button);
            Settle();
            list = Open<frmErrors>("frmErrors");
            return list ? WindowDriver(list).rows("lstItems") : QStringList{"no result list"};
        };
        const QStringList rows = check("cmdBunkQuality");
        EXPECT_FALSE(rows.isEmpty());
        EXPECT_TRUE(rows.join("\n").contains("C1")) << rows.join("\n").toStdString();
        Shot("errors-list");
        // Events with staff issues: each row an event's text with its bunks and what its quality check found.
        const QStringList events = check("cmdEventStaffIssues");
        // The two cabins share a display order: either may come first.
        EXPECT_TRUE(events.contains("Canoeing on the lake Beach Launch Activity Week 1 Tue 6/29 Afternoon  C2,C1 Too "
                                    "many Bunks for Activity") ||
                    events.contains("Canoeing on the lake Beach Launch Activity Week 1 Tue 6/29 Afternoon  C1,C2 Too "
                                    "many Bunks for Activity"))
            << events.join("\n").toStdString();
        Shot("staff-issues-list");
        // A season with one event to a place and time, mixed cabins and no cabin booked into the signup: these
        // checks find nothing, and their lists say so rather than stand empty.
        for (const char* button : {"cmdOverloadedLoc", "cmdBunkGender", "cmdCamperIssues"})
            EXPECT_EQ(check(button), QStringList{"Nothing found: the report found no rows."}) << button;
        Shot("nothing-found-list");
        if (list) list->close();
        reports->close();
        Settle();
        // The reports' progress is gone from the status line: the user line stands there again.
        EXPECT_TRUE(WindowDriver(main).text("lblStatus").startsWith("Database Administrator logged in to Lakeside"))
            << WindowDriver(main).text("lblStatus").toStdString();
    }

    // ---- A camper checked out and back in ----
    {
        SCOPED_TRACE("check out and in");
        frmCheckOut* out = FromMenu<frmCheckOut>("SchedulingSignOut", "frmCheckOut");
        ASSERT_TRUE(out);
        WindowDriver checkOut(out);
        checkOut.click("cmdScanID");
        checkOut.type("txtScanID", "Typed3 Camper");
        checkOut.key("txtScanID", Qt::Key_Return);
        EXPECT_TRUE(checkOut.text("txtName").startsWith("Typed3 Camper")) << checkOut.text("txtName").toStdString();
        checkOut.click("optReason(0)");
        Shot("check-out");
        checkOut.click("cmdSave");
        Settle();
        EXPECT_EQ(Count("SELECT COUNT(*) FROM outofcamp WHERE StaffID=? AND InByUserID=0 AND OutByUserID=?",
                        {campers[2], admin}),
                  1)
            << Shown(ui);
        EXPECT_TRUE(WindowDriver(main).text("lblStatus").startsWith("Database Administrator logged in to Lakeside"))
            << WindowDriver(main).text("lblStatus").toStdString();

        {
            // A note typed on the absence, then File > Login for the next clerk: the check-in window asks about
            // it first, Save stores it, and the window closes before the logout.
            const QPointer<frmCheckIn> first = FromMenu<frmCheckIn>("SchedulingCheckIn", "frmCheckIn");
            ASSERT_TRUE(first);
            WindowDriver noting(first);
            Pick(noting, "lstOut", "Camper, Typed3", 0);
            noting.type("txtNotes", "Dentist - back at four");
            ui.ExpectBox(1, "Do you want to save this record?");
            main->_FileLogin_Action();
            ASSERT_EQ(Globals::LoginUser(Globals::kTypedLogin, "Admin", "camp1"), Globals::kLoginDone) << Shown(ui);
            if (QPointer<frmLogin> login = frmLogin::Existing()) delete login.data();
            Settle();
            EXPECT_FALSE(first && first->isVisible());
            EXPECT_EQ(Value("SELECT Notes FROM outofcamp WHERE StaffID=? AND InByUserID=0", {campers[2]}),
                      "Dentist - back at four")
                << Shown(ui);
        }
        frmCheckIn* in = FromMenu<frmCheckIn>("SchedulingCheckIn", "frmCheckIn");
        ASSERT_TRUE(in);
        WindowDriver checkIn(in);
        auto* outList = checkIn.control<ListBox>("lstOut");
        ASSERT_TRUE(outList);
        ASSERT_EQ(outList->RowCount(), 1);
        EXPECT_EQ(outList->Cell(0, 0), "Camper, Typed3");
        Pick(checkIn, "lstOut", "Camper, Typed3", 0);
        Shot("check-in");
        checkIn.click("cmdCheckIn");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM outofcamp WHERE StaffID=? AND InByUserID=? AND InDate IS NOT NULL",
                        {campers[2], admin}),
                  1)
            << Shown(ui);
        EXPECT_FALSE(checkIn.rows("lstOut").join("|").contains("Typed3"))
            << checkIn.rows("lstOut").join("|").toStdString();
        in->close();
        Settle();
    }

    // ---- The medical office: a camper's medication, the trip list of the event, the Medical tab's list ----
    {
        SCOPED_TRACE("medical");
        WindowDriver(main).click("tbMedical");
        Settle();
        frmMainMed* med = frmMainMed::Existing();
        ASSERT_TRUE(med);
        WindowDriver office(med);
        office.click("cmdEditMeds");
        frmMedication* meds = Open<frmMedication>("frmMedication");
        ASSERT_TRUE(meds);
        WindowDriver record(meds);
        PickPersons(ui, {"Typed7"});
        record.click("cmdSelect");
        ASSERT_EQ(meds->TestProbe().PID, campers[6]) << Shown(ui);
        record.click("cmdAdd");
        record.type("txtMedication", "Amoxicillin");
        record.type("txtDose", "250 mg");
        record.type("txtStartDate", "6/27/2027");
        record.type("txtEndDate", "7/10/2027");
        record.check("chBreakfast");
        Shot("medication");
        record.click("cmdSave");
        EXPECT_EQ(record.rows("lstMedications").size(), 1) << Shown(ui);
        const QString stored = Value("SELECT Medication FROM medication WHERE StaffID=?", {campers[6]});
        EXPECT_NE(stored, "Amoxicillin");  // kept enciphered
        EXPECT_EQ(Data::ReadMedData(stored, People::GetMEK(campers[6]), true), "Amoxicillin") << Shown(ui);
        record.click("cmdClose");
        Settle();

        // The event at the dock needs medications: it is a trip, and its list names the camper on it.
        // All trips, not only those still to prepare; the list is filled as the switch turns.
        if (med->swTrips->Value())
            office.click("cmdRefresh");
        else
            med->swTrips->SetValue(true);
        Settle();
        auto* trips = office.control<ListBox>("lstTrips");
        ASSERT_TRUE(trips);
        int row = -1;
        for (int r = 0; r < trips->RowCount(); ++r)
            if (trips->RowTag(r).toLongLong() == event) row = r;
        ASSERT_GE(row, 0) << office.rows("lstTrips").join("|").toStdString();
        trips->SetListIndex(row);
        const QString tripPdf = dir.filePath("trip.pdf");
        Data::Session.PrintTo = vlp::Destination::PDFFile;
        ui.NextFile(tripPdf);
        office.click("cmdTripList");
        const QString trip = PdfText(tripPdf);
        Shot("trip-list");
        for (const char* seen : {"Lake Dock", "Typed7", "Ranger"})
            EXPECT_TRUE(trip.contains(seen)) << seen << " not in:\n" << trip.toStdString() << Shown(ui);

        // The Medical tab of the report chooser.
        frmReports* reports = frmReports::ShowReports();
        const QString list = Report(ui, reports, "cmdAllMeds");
        for (const char* seen : {"Amoxicillin", "Typed7"})
            EXPECT_TRUE(list.contains(seen)) << seen << " not in:\n" << list.toStdString() << Shown(ui);
        reports->close();
        // Put aside: closing it ends the program, the last step of the week.
        med->hide();
        Settle();
        main->show();
        main->activateWindow();
    }

    // ---- The grid after a cancelled picker, and a double click on an event ----
    {
        SCOPED_TRACE("clicks");
        ShowGrid(RecordCode::Bunk, c1);
        ASSERT_EQ(main->TestProbe().CEvents[3][0], 0);
        // An empty cell asks for an activity; the picker takes the button's release and is cancelled.
        ui.ExpectModal([](QDialog& d) {
            d.show();
            QTest::mouseRelease(&d, Qt::LeftButton);
            WindowDriver(&d).click("cmdCancel");
            return d.result();
        });
        QTest::mousePress(main->Grid, Qt::LeftButton, Qt::NoModifier, CellAt(3, 0));
        Settle();
        // The contextual press on the event's cell is the grid's own: its menu edits that event.
        const QPoint at = CellAt(1, 0);
        QMouseEvent press(QEvent::MouseButtonPress, at, main->Grid->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(main->Grid, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, main->Grid->mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(main->Grid, &release);
        EXPECT_EQ(main->TestProbe().GridDayOfCamp, 1);
        const std::unique_ptr<QMenu> menu(main->Grid->BuildContextualMenu(at.x(), at.y()));
        ASSERT_TRUE(menu);
        QAction* edit = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == "Edit") edit = a;
        ASSERT_TRUE(edit && edit->isEnabled());
        main->Grid->ContextualMenuItemSelected(edit);
        Settle();
        frmEvent* editor = Open<frmEvent>("frmEvent");
        ASSERT_TRUE(editor) << Shown(ui);
        WindowDriver(editor).click("cmdCancel");
        Settle();
        EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=?", {event}), 1);

        // A double click on the event opens one editor of it.
        QTest::mouseDClick(main->windowHandle(), Qt::LeftButton, Qt::NoModifier, main->Grid->mapTo(main, at));
        Settle();
        int editors = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (dynamic_cast<frmEvent*>(top) && top->isVisible()) ++editors;
        EXPECT_EQ(editors, 1);
        Shot("double-click");
        if (frmEvent* opened = Open<frmEvent>("frmEvent")) WindowDriver(opened).click("cmdCancel");
        Settle();

        // The editor the first press opens comes up under the pointer, its "Temporary Event" box where the press
        // was: the rest of the double click lands there and is not taken, so OK stores nothing.
        QTest::mousePress(main->windowHandle(), Qt::LeftButton, Qt::NoModifier, main->Grid->mapTo(main, at));
        frmEvent* opened = Open<frmEvent>("frmEvent");
        ASSERT_TRUE(opened) << Shown(ui);
        opened->tabEvent->SetValue(frmEvent::PageEvent);
        const QPoint box = opened->chTemporary->mapTo(opened, opened->chTemporary->rect().center());
        opened->move(opened->pos() + main->Grid->mapToGlobal(at) - opened->mapToGlobal(box));
        Settle();
        ASSERT_EQ(opened->mapToGlobal(box), main->Grid->mapToGlobal(at));
        // The first click's release stays with the grid, which the press went to; the second click follows at once.
        QTest::mouseClick(opened->windowHandle(), Qt::LeftButton, Qt::NoModifier, box);
        EXPECT_FALSE(opened->chTemporary->isChecked());
        WindowDriver(opened).click("cmdOK");
        Settle();
        EXPECT_FALSE(Open<frmEvent>("frmEvent")) << Shown(ui);
        EXPECT_EQ(Value("SELECT TempEvent FROM event WHERE EventID=?", {event}), "0");
    }

    // ---- The day log names this database on every line ----
    {
        SCOPED_TRACE("day log");
        const QStringList lines = DayLogLines();
        EXPECT_FALSE(lines.isEmpty());
        for (const QString& line : lines)
            EXPECT_FALSE(line.contains("ERROR: Database parameter")) << line.toStdString();
    }

    // ---- Time off on the new database: a day-off place chosen, no night-off place yet ----
    {
        SCOPED_TRACE("time off");
        frmDB* config = frmDB::ShowConfigure();
        ASSERT_TRUE(config);
        WindowDriver window(config);
        config->tabDB->SetValue(3);  // "Time Off"
        window.choose("cbxDayOffActLoc", RowWith(window, "cbxDayOffActLoc", "Beach Launch"));
        window.choose("cbxDayOffPeriod", "Afternoon");
        window.type("txtTimeOffBegins", "6/27/2027");
        window.type("txtTimeOffEnds", "7/10/2027");
        window.click("cmdOK");
        Settle();
        EXPECT_EQ(Param("DayOffActLocID"), QString::number(beach)) << Shown(ui);
        EXPECT_EQ(Param("NitOffActLocID"), "0");

        // The ranger's day off is Saturday, the night off Wednesday.
        frmStaff* people = frmStaff::OpenPerson(ranger);
        ASSERT_TRUE(people);
        WindowDriver edit(people);
        people->TabPanel1->SetValue(2);  // "Time Off"
        edit.choose("cbxDayOff", 7);
        edit.choose("cbxNitOff", 4);
        edit.click("cmdOK");
        Settle();
        EXPECT_EQ(Value("SELECT CONCAT(DayOff, ' ', NitOff) FROM staff WHERE StaffID=?", {ranger}), "7 4") << Shown(ui);

        // All days for the ranger: the two Saturday afternoons are made, and one box says what is not chosen.
        frmTimeOff* timeOff = FromMenu<frmTimeOff>("SchedulingTimeOff", "frmTimeOff");
        ASSERT_TRUE(timeOff);
        WindowDriver run(timeOff);
        // The picker last listed campers: its Staff button brings the staff back.
        ui.ExpectModal([](QDialog& d) {
            d.show();
            WindowDriver picker(&d);
            picker.click("cmdStaff");
            auto* list = picker.control<ListBox>("lstStaff");
            for (int row = 0; list && row < list->RowCount(); ++row)
                list->topLevelItem(row)->setSelected(list->Cell(row, 2).contains("Ranger"));
            EXPECT_EQ(list ? list->selectedItems().size() : 0, 1) << picker.rows("lstStaff").join("|").toStdString();
            picker.click("cmdOK");
            return d.result();
        });
        const qsizetype boxes = ui.Boxes().size();
        ui.ExpectBox(1,
                     "Some time off will not be made, as these settings are not chosen: Night Off Activity/Location");
        run.click("cmdUpdateOffEventsAll");
        Settle();
        EXPECT_EQ(ui.Boxes().size(), boxes + 1) << Shown(ui);
        EXPECT_EQ(run.text("lblStatus"), "Complete");
        EXPECT_EQ(Value("SELECT GROUP_CONCAT(event.DayOfCamp ORDER BY event.DayOfCamp) FROM stkt INNER JOIN event ON "
                        "stkt.EventID=event.EventID WHERE stkt.StaffID=? AND event.ActLocID=? AND event.PeriodID=?",
                        {ranger, beach, afternoon}),
                  "6,13")
            << Shown(ui);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE ActLocID=0"), 0);
        timeOff->close();
        Settle();
    }

    // ---- Fewer weeks once events exist: the window says what lies past the new last week and asks ----
    {
        SCOPED_TRACE("fewer weeks");
        const qint64 lateEvents = Count("SELECT COUNT(*) FROM event WHERE DayOfCamp>6");
        ASSERT_GT(lateEvents, 0) << "the scenario has events in week 2 by now";
        frmDB* config = frmDB::ShowConfigure();
        ASSERT_TRUE(config);
        WindowDriver window(config);
        config->tabDB->SetValue(1);  // "Dates"
        window.type("txtMaxWeek", "1");
        // Cancel first: nothing is stored and the window stays open.
        ui.ExpectBox(Util5::Button::Third, "With 1 week the camp ends on 7/3/2027");
        window.click("cmdOK");
        Settle();
        ASSERT_TRUE(Open<frmDB>("frmDB")) << Shown(ui);
        const QString told = ui.Boxes().last().explanation;
        EXPECT_TRUE(
            told.contains(QString("%1 event%2 in week 2").arg(lateEvents).arg(QString(lateEvents == 1 ? "" : "s"))))
            << told.toStdString();
        EXPECT_TRUE(told.contains("Published Days Ends: 7/10/2027")) << told.toStdString();
        EXPECT_TRUE(told.contains("Session ")) << told.toStdString();
        EXPECT_EQ(Param("MaxWeek"), "2");
        Shot("fewer-weeks");
        ui.ExpectBox(Util5::Button::First, "With 1 week the camp ends on 7/3/2027");
        window.click("cmdOK");
        Settle();
        EXPECT_FALSE(Open<frmDB>("frmDB")) << Shown(ui);
        EXPECT_EQ(Param("MaxWeek"), "1");
        EXPECT_EQ(Param("PublishDateEnd"), "2027-07-03");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM session WHERE WeekEnd>1 OR DayEnd>6"), 0) << Shown(ui);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE DayOfCamp>6"), lateEvents);
        EXPECT_LE(Data::Days.DayEnd, 6);
        EXPECT_EQ(Data::Days.MaxDay, 6);
    }

    // ---- A second canoe trip of C1; Auto-Group groups it with the first, the box coming when the run has ended ----
    {
        SCOPED_TRACE("auto-group");
        ShowGrid(RecordCode::ActivityLocationView, canoe);
        const qint64 second = NewInCell(2, 0);
        ASSERT_GT(second, 0) << Shown(ui);
        ASSERT_NE(second, event);
        frmEvent* editor = Open<frmEvent>("frmEvent");
        ASSERT_TRUE(editor) << "no event editor opened";
        PickRecords(ui, "^C1$");
        editor->tabEvent->SetValue(frmEvent::PageBunks);
        WindowDriver(editor).click("cmdAddBunks");
        WindowDriver(editor).click("cmdOK");
        Settle();
        EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE EventID=? AND BunkID=?", {second, c1}), 1) << Shown(ui);
        // A group of the first trip alone, made earlier by hand: the run dissolves it.
        Exec("INSERT INTO egroup (Locked, UpdateBy, UpdateDate, Seq) VALUES (0, ?, NOW(), 0)", {admin});
        const qint64 handMade = Id("SELECT MAX(GroupID) FROM egroup");
        Exec("UPDATE event SET GroupID=? WHERE EventID=?", {handMade, event});

        frmSpecial* special = FromMenu<frmSpecial>("SchedulingSpecial", "frmSpecial");
        ASSERT_TRUE(special);
        ui.ExpectBox(1, "Really Auto-Group all Events?");
        WindowDriver(special).click("cmdAutoGroup");
        // The click has returned and the run goes on: nothing is told or stored yet.
        EXPECT_EQ(ui.Boxes().last().message.left(29), "Really Auto-Group all Events?") << Shown(ui);
        ui.ExpectBox(1, "Complete: Auto-Group all Events");
        ASSERT_TRUE(QTest::qWaitFor([] { return !Events::AutoGroupAllRunning(); }, 60000));
        Settle();
        EXPECT_EQ(ui.Boxes().last().message, "Complete: Auto-Group all Events") << Shown(ui);
        const qint64 group = Id("SELECT GroupID FROM event WHERE EventID=?", {event});
        EXPECT_NE(group, 0);
        EXPECT_NE(group, handMade);
        EXPECT_EQ(Id("SELECT GroupID FROM event WHERE EventID=?", {second}), group);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM egroup WHERE GroupID=?", {handMade}), 0);
        const qint64 groups = Count("SELECT COUNT(*) FROM egroup");
        const qint64 grouped = Count("SELECT COUNT(*) FROM event WHERE GroupID<>0");
        EXPECT_EQ(ui.Boxes().last().explanation,
                  QString("Made %1 group%2 of %3 events.").arg(groups).arg(groups == 1 ? "" : "s").arg(grouped));
        Shot("auto-group");
        WindowDriver(special).click("cmdClose");
        Settle();
    }

    // ---- C1 copied onto its events, then the copy deleted again ----
    {
        SCOPED_TRACE("cabin copy");
        frmBunk* bunks = frmBunk::ShowWindow();
        WindowDriver window(bunks);
        Pick(window, "lstBunk", "C1");
        ui.ExpectBox(1, "Copied Cabin C1 to C1 - Copy");
        window.click("cmdCopy");
        Settle();
        EXPECT_EQ(ui.Boxes().last().message, "Copied Cabin C1 to C1 - Copy") << Shown(ui);
        const qint64 copy = Id("SELECT BunkID FROM bunk WHERE Name='C1 - Copy'");
        ASSERT_GT(copy, 0) << Shown(ui);
        EXPECT_EQ(Value("SELECT GROUP_CONCAT(EventID ORDER BY EventID) FROM btkt WHERE BunkID=?", {copy}),
                  Value("SELECT GROUP_CONCAT(EventID ORDER BY EventID) FROM btkt WHERE BunkID=?", {c1}));
        EXPECT_EQ(window.text("txtName"), "C1 - Copy");
        const QStringList lines = DayLogLines();
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.last().contains("Copied Cabin C1 to C1 - Copy")) << lines.last().toStdString();
        Shot("cabin-copy");
        ui.ExpectBox(1, "Really delete Cabin C1 - Copy?");
        window.click("cmdDelete");
        Settle();
        EXPECT_EQ(Count("SELECT COUNT(*) FROM bunk WHERE BunkID=?", {copy}), 0) << Shown(ui);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE BunkID=?", {copy}), 0) << Shown(ui);
        window.click("cmdOK");
        Settle();
    }

    // ---- A second user with fewer rights: may look, may not make events ----
    {
        SCOPED_TRACE("second user");
        // Added in the users window: a name, a password, active, the Print right alone.
        frmUsers* users = FromMenu<frmUsers>("DatabaseUsers", "frmUsers");
        ASSERT_TRUE(users);
        WindowDriver usersWindow(users);
        usersWindow.click("cmdAdd");
        usersWindow.type("txtUsername", "Val");
        usersWindow.type("txtFullname", "Val Viewer");
        usersWindow.type("txtNewPassword", "look");
        usersWindow.type("txtVerifyPassword", "look");
        usersWindow.check("chEnabled");
        usersWindow.check("chPrintPriv");
        for (const char* right : {"chAdminPriv", "chUpdatePriv", "chMedicalPriv", "chActivityPriv", "chStaffPriv"})
            usersWindow.uncheck(right);
        usersWindow.click("cmdOK");
        Settle();
        EXPECT_EQ(Value("SELECT CONCAT_WS(' ', Enabled, PrintPriv, UpdatePriv, AdminPriv, MedicalPriv) FROM user "
                        "WHERE Username='Val'"),
                  "1 1 0 0 0")
            << Shown(ui);
        main->_FileLogin_Action();
        ASSERT_EQ(Globals::LoginUser(Globals::kTypedLogin, "Val", "look"), Globals::kLoginDone) << Shown(ui);
        if (QPointer<frmLogin> login = frmLogin::Existing()) delete login.data();
        Settle();
        EXPECT_TRUE(WindowDriver(main).text("lblStatus").startsWith("Val Viewer logged in to Lakeside 2027"));
        EXPECT_FALSE(WindowDriver(main).isVisible("tbMedical"));
        ShowGrid(RecordCode::ActivityLocationView, canoe);
        EXPECT_EQ(main->TestProbe().CEvents[1][0], event);
        const qint64 events = Count("SELECT COUNT(*) FROM event");
        EXPECT_FALSE(ChooseInMenu(3, 0, "New"));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM event"), events);
        // The event opens for reading only; the menu items that change or administer are off.
        ASSERT_TRUE(ChooseInMenu(1, 0, "Edit")) << Shown(ui);
        frmEvent* editor = Open<frmEvent>("frmEvent");
        ASSERT_TRUE(editor);
        WindowDriver edit(editor);
        for (const char* button : {"cmdOK", "cmdApply", "cmdDelete"}) EXPECT_FALSE(edit.isEnabled(button)) << button;
        Shot("read-only-event");
        edit.click("cmdCancel");
        Settle();
        for (const char* item : {"RequestsSingleChoice", "DatabaseUsers", "DatabaseCustomize"})
            EXPECT_FALSE(Menu(item)) << item;
        EXPECT_FALSE(Open<frmRequestsSimple>("frmRequestsSimple"));
    }

    // ---- Closing Camp Medications ends the week: the editor with an edit asks first, Cancel, then Save ----
    {
        SCOPED_TRACE("closing Camp Medications");
        main->_FileLogin_Action();
        ASSERT_EQ(Globals::LoginUser(Globals::kTypedLogin, "Admin", "camp1"), Globals::kLoginDone) << Shown(ui);
        if (QPointer<frmLogin> login = frmLogin::Existing()) delete login.data();
        Settle();
        ASSERT_TRUE(ChooseInMenu(1, 0, "Edit")) << Shown(ui);
        frmEvent* editor = Open<frmEvent>("frmEvent");
        ASSERT_TRUE(editor);
        editor->tabEvent->SetValue(frmEvent::PageCampers);
        // Typed and not yet left: the quit still counts it an edit.
        WindowDriver(editor).type("txtMaxCampers", "7");
        const QString stored = Value("SELECT MaxCampers FROM event WHERE EventID=?", {event});
        ASSERT_NE(stored, "7");
        int quits = 0;
        StartScreens::SetQuitter([&quits] { ++quits; });
        frmMainMed* med = frmMainMed::Existing();
        ASSERT_TRUE(med);
        med->show();
        Settle();
        // The editor asks first; Cancel keeps the program, the editor and the typed limit.
        ui.ExpectBox(3, "Do you want to save this Event?");
        med->close();
        Settle();
        EXPECT_EQ(quits, 0);
        ASSERT_TRUE(main);
        ASSERT_EQ(Open<frmEvent>("frmEvent"), editor) << Shown(ui);
        EXPECT_EQ(WindowDriver(editor).text("txtMaxCampers"), "7");
        Shot("quit-question");
        // Asked again, Save stores the limit and the program ends.
        ui.ExpectBox(1, "Do you want to save this Event?");
        med->close();
        Settle();
        EXPECT_EQ(quits, 1);
        EXPECT_FALSE(main);
        EXPECT_FALSE(Open<frmEvent>("frmEvent"));
        EXPECT_EQ(Value("SELECT MaxCampers FROM event WHERE EventID=?", {event}), "7") << Shown(ui);
        StartScreens::SetQuitter([] {});
    }
}
