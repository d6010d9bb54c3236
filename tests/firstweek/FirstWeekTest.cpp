// A camp's first week as the office goes through it, from an empty server: the new database, the camp's set-up
// through its windows, the records, the main window's grids, an event made in the grid and edited, a printout, a
// second user with fewer rights. One database for the whole scenario, its steps in order; each step checks what
// the user sees and what is stored.
#include "mainwindow/MainWindowFixture.h"

#include "app/App.h"
#include "app/Data_Connect.h"
#include "app/Data_Records.h"
#include "app/frmDBNew.h"
#include "calendar/frmCalendar.h"
#include "calendar/frmPeriod.h"
#include "calendar/frmSession.h"
#include "config/frmDB.h"
#include "events/Events.h"
#include "events/Events_gui.h"
#include "events/frmEvent.h"
#include "facilities/frmArea.h"
#include "facilities/frmLocation.h"
#include "importexport/CamperNamesImport.h"
#include "log/Log.h"
#include "output/vlp_gui.h"
#include "options/Globals_Login_gui.h"
#include "people/frmBunk.h"
#include "people/frmDept.h"
#include "people/frmUnit.h"
#include "platform/Canvas.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "platform/Paths.h"
#include "schema/BackupRestore.h"
#include "users/frmLogin.h"
#include "users/frmUsers.h"
#include "util/Util4_Password.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeWidget>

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
        Globals::InstallLoginWindows();
        frmEvent::InstallOpener();
        vlp::InstallPrinting();
        Globals::ForgetLogin();
        Log::CloseLog();
        QFile::remove(DayLogFile());
        ASSERT_TRUE(Log::OpenLog());
        Data::GridMarginWidth = 35;
        Data::GridColumnWidth = 95;
        Data::GridHeadingHeight = 12;
        Data::ShowGroup = false;
        Data::DayBegin = Data::DayEnd = -1;
        // The server's connection is the new database's, as the new-database window makes it.
        Data::db.reset();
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
            int(Data::GridMarginWidth + (day - main->GridCol1Day) * Data::GridColumnWidth + Data::GridColumnWidth / 2),
            int(Data::GridHeadingHeight + row * Data::GridRowHeight + Data::GridRowHeight / 2));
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
        admin = Data::CurUser;
        ASSERT_GT(admin, 0);
        // A new database has its own identity at once, and the connection took it.
        const QString dbid = Param("DBID");
        EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(dbid).hasMatch()) << dbid.toStdString();
        EXPECT_EQ(Data::DBID, dbid);
        // No camp word reads as the door's not-found text.
        for (const QString* word : {&Data::CAL2Word, &Data::StktLevel1Word, &Data::StktLevel2Word,
                                    &Data::StktLevel3Word, &Data::StktFlaggedWord})
            EXPECT_FALSE(word->startsWith("ERROR")) << word->toStdString();

        QPointer<frmUsers> users = frmUsers::Instance();
        ASSERT_TRUE(users);
        WindowDriver usersWindow(users);
        usersWindow.type("txtNewPassword", "camp1");
        usersWindow.type("txtVerifyPassword", "camp1");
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
        EXPECT_EQ(vlp::ReportTitle, "Lakeside 2027");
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
        EXPECT_EQ(Data::MaxDay, 13);
        EXPECT_EQ(Data::EndDate.date(), QDate(2027, 7, 10));
    }

    // ---- An area added through the location's pencil, a location, an activity with its location name ----
    qint64 lake = 0, canoe = 0, canoeing = 0;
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
        window.click("cmdOK");
        lake = Id("SELECT LocID FROM loc WHERE Name='Lake'");
        EXPECT_EQ(Value("SELECT area.Name FROM loc INNER JOIN area ON loc.AreaID=area.AreaID WHERE LocID=?", {lake}),
                  "Waterfront")
            << Shown(ui);

        // The activity and its location name through the data layer (the activity editor has its own tests).
        canoeing = Data::AllocItem(RecordCode::Activity);
        Exec(
            "UPDATE act SET Name='Canoeing', NameOnSchedules='Canoeing', Abbrev='CN', MinCampers=1, MaxCampers=12, "
            "TargetCampers=8 "
            "WHERE ActID=?",
            {canoeing});
        canoe = Data::AllocItem(RecordCode::ActivityLocation);
        Exec("UPDATE actloc SET ActID=?, LocID=?, Name='Lake Dock' WHERE ActLocID=?", {canoeing, lake, canoe});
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
        depts.type("txtName", "WF");
        depts.type("txtDescription", "Waterfront");
        depts.click("cmdOK");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM unit WHERE Name='Seniors'"), 1) << Shown(ui);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM dept WHERE Name='WF'"), 1) << Shown(ui);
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
        window.click("cmdOK");
        c1 = Id("SELECT BunkID FROM bunk WHERE Name='C1'");
        c2 = Id("SELECT BunkID FROM bunk WHERE Name='C2'");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM bunksession INNER JOIN session ON bunksession.SessionID="
                        "session.SessionID WHERE session.Name='Full Season'"),
                  2)
            << Shown(ui);
        // The active days made the whole season (the day-range dialog has its own tests); in camp, the main
        // window's selector offers both cabins.
        frmMain::SetActiveDaysDialog([] {
            Data::SetWeeks(1, 2);
            Data::SetDays(0, 13, true);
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
        const auto person = [this](int kind, qint64 bunk, const QString& first, const QString& last) {
            const qint64 id = Data::AllocItem(RecordCode::Person);
            Exec(
                "UPDATE staff SET Active=1, StaffType=?, BunkID=?, Firstname=?, Lastname=?, Pname=?, Gender=1, "
                "StartDate='2027-06-27', EndDate='2027-07-10' WHERE StaffID=?",
                {kind, bunk, first, last, first + " " + last.left(1), id});
            return id;
        };
        ranger = person(1, c1, "Robin", "Ranger");
        const qint64 skill = Data::AllocItem(RecordCode::Skill);
        Exec("UPDATE skill SET StaffID=?, ActID=?, Level=3 WHERE SkillID=?", {ranger, canoeing, skill});
        for (int i = 1; i <= 10; ++i) campers << person(14, i <= 5 ? c1 : c2, QString("Typed%1").arg(i), "Camper");

        QByteArray csv = "ID,Last,First,Gender,Birth,Start,End,Bunk\n";
        for (int i = 1; i <= 10; ++i)
            csv += QString("%1,Imported,Kid%2,M,2014-05-0%3,,,%4\n")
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

    // ---- The main window: the cabin's, the staff member's and the activity-location's grids ----
    {
        SCOPED_TRACE("grids");
        WindowDriver window(main);
        window.choose("cbxSelectBunk", "C1");
        Settle();
        EXPECT_EQ(main->GridItemType, RecordCode::Bunk);
        EXPECT_EQ(main->GridRecordID, c1);
        // Two weeks of day columns from the opening Sunday.
        EXPECT_EQ(main->GetColumnHeading(0), "1 Sun 6/27");
        EXPECT_EQ(Data::DayBegin, 0);
        EXPECT_EQ(Data::DayEnd, 13);
        ShowGrid(RecordCode::Person, ranger);
        EXPECT_EQ(main->GridRecordID, ranger);
        ShowGrid(RecordCode::ActivityLocationView, canoe);
        EXPECT_EQ(main->GridItemType, RecordCode::ActivityLocationView);
    }

    // ---- An event made in the grid opens in the editor; a cabin put on it; drawn in its grids ----
    qint64 event = 0;
    {
        SCOPED_TRACE("event in the grid");
        ASSERT_TRUE(ChooseInMenu(1, 0, "New")) << Shown(ui);
        event = Id("SELECT MAX(EventID) FROM event");
        ASSERT_GT(event, 0);
        EXPECT_EQ(Value("SELECT CONCAT(DayOfCamp, ' ', Week, ' ', ActLocID) FROM event WHERE EventID=?", {event}),
                  QString("1 1 %1").arg(canoe));
        frmEvent* editor = Open<frmEvent>("frmEvent");
        ASSERT_TRUE(editor) << "no event editor opened";
        WindowDriver edit(editor);
        ui.ExpectModal([](QDialog& d) {
            d.show();
            WindowDriver select(&d);
            select.choose("lstSelect", "C1");
            select.click("cmdOK");
            return QDialog::Accepted;
        });
        editor->tabEvent->SetValue(frmEvent::PageBunks);
        edit.click("cmdAddBunks");
        Shot("event-editor");
        edit.click("cmdOK");
        Settle();
        EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE EventID=? AND BunkID=?", {event, c1}), 1) << Shown(ui);

        ShowGrid(RecordCode::ActivityLocationView, canoe);
        EXPECT_EQ(main->CEvents[1][0], event);
        ShowGrid(RecordCode::Bunk, c1);
        EXPECT_EQ(main->CEvents[1][0], event);
        Shot("cabin-grid");
    }

    // ---- The Set Days right given to the administrator; a new login keeps the weeks ----
    {
        SCOPED_TRACE("set days right");
        // Given through the data layer: the users window keeps the logged-in administrator's own rights.
        Exec("UPDATE user SET SetWeeksPriv=1, MedicalPriv=1 WHERE UserID=?", {admin});
        main->_FileLogin_Action();
        ASSERT_EQ(Globals::LoginUser(Globals::kTypedLogin, "Admin", "camp1"), Globals::kLoginDone) << Shown(ui);
        if (QPointer<frmLogin> login = frmLogin::Existing()) delete login.data();
        Settle();
        EXPECT_EQ(Data::DayBegin, 0);
        EXPECT_EQ(Data::DayEnd, 13);
        EXPECT_TRUE(WindowDriver(main).isVisible("tbMedical"));
        EXPECT_TRUE(WindowDriver(main).text("lblStatus").startsWith("Database Administrator logged in to Lakeside"));
    }

    // ---- Cancel in Select Schedule changes nothing ----
    {
        SCOPED_TRACE("select schedule cancelled");
        ui.ExpectModal([](QDialog&) { return int(QDialog::Rejected); });
        main->_DatabaseSelectConnect_Action();
        EXPECT_EQ(Data::CurUser, admin);
        EXPECT_TRUE(WindowDriver(main).text("lblStatus").startsWith("Database Administrator logged in to Lakeside"));
    }

    // ---- The cabin's schedule printed to PDF, its heading the camp's title ----
    {
        SCOPED_TRACE("printout");
        ShowGrid(RecordCode::Bunk, c1);
        Data::PrintTo = vlp::Destination::PDFFile;
        const QString pdf = dir.filePath("c1.pdf");
        ui.NextFile(pdf);
        main->_FilePrint_Action();
        const QString text = PdfText(pdf);
        EXPECT_TRUE(text.contains("Lakeside 2027")) << text.toStdString() << Shown(ui);
        EXPECT_TRUE(text.contains("Canoeing")) << text.toStdString();
        EXPECT_FALSE(text.contains("[New]"));
    }

    // ---- The day log names this database on every line ----
    {
        SCOPED_TRACE("day log");
        const QStringList lines = DayLogLines();
        EXPECT_FALSE(lines.isEmpty());
        for (const QString& line : lines)
            EXPECT_FALSE(line.contains("ERROR: Database parameter")) << line.toStdString();
    }

    // ---- A second user with fewer rights: may look, may not make events ----
    {
        SCOPED_TRACE("second user");
        const qint64 viewer = Data::AllocItem(RecordCode::User);
        Exec(
            "UPDATE user SET Username='Val', Fullname='Val Viewer', PwdMethod=3, Pwd=?, Enabled=1, PrintPriv=1, "
            "UpdatePriv=0, AdminPriv=0 "
            "WHERE UserID=?",
            {Util4::HashPassword(3, "look", "Val"), viewer});
        main->_FileLogin_Action();
        ASSERT_EQ(Globals::LoginUser(Globals::kTypedLogin, "Val", "look"), Globals::kLoginDone) << Shown(ui);
        if (QPointer<frmLogin> login = frmLogin::Existing()) delete login.data();
        Settle();
        EXPECT_TRUE(WindowDriver(main).text("lblStatus").startsWith("Val Viewer logged in to Lakeside 2027"));
        EXPECT_FALSE(WindowDriver(main).isVisible("tbMedical"));
        ShowGrid(RecordCode::ActivityLocationView, canoe);
        EXPECT_EQ(main->CEvents[1][0], event);
        EXPECT_FALSE(ChooseInMenu(2, 0, "New"));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM event"), 1);
    }
}
