// The main window's life cycle: saved tabs, activation, keys, the weekly update check and closing.
#include "mainwindow/MainWindowFixture.h"
#include "options/Globals.h"

#include "log/frmLog.h"
#include "util/Debug.h"
#include "log/Debug_gui.h"
#include "options/frmOptions.h"
#include "platform/WindowGeometry.h"
#include "platform/BevelButton.h"
#include "platform/Canvas.h"
#include "platform/PagePanel.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// A one-page web site on 127.0.0.1 that answers every request with body and counts the requests.
class Site {
public:
    explicit Site(QByteArray body) : body_(std::move(body)) {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* s = server_.nextPendingConnection();
            ++requests;
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                if (!s->readAll().contains("\r\n\r\n")) return;
                s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                         QByteArray::number(body_.size()) + "\r\n\r\n" + body_);
                s->disconnectFromHost();
            });
        });
    }
    QString Address() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()); }
    int requests = 0;

private:
    QTcpServer server_;
    QByteArray body_;
};

class SavedTabs : public MainWindowTest {
protected:
    // Saved lines for this database and user.
    void Saved(const QStringList& lines) {
        Data::Session.TabSaveInfo = lines;
        Data::Session.RestoreTabsDBID = Data::DBID;
        Data::Session.RestoreTabsUser = Data::Session.CurUser;
    }
    QString Record(qint64 type, qint64 id, const QString& rest) const {
        return QString::number(type) + "|" + QString::number(id) + "|" + rest;
    }
};

}  // namespace

TEST_F(SavedTabs, TabsComeBackForTheSameDatabaseAndUserOnly) {
    const QStringList lines{Record(RecordCode::Bunk, season.bunk[1], "0|False|True|False|False|False")};
    struct Case {
        const char* what;
        QString dbid;
        qint64 user;
        bool restoreOn;
        bool restored;
    };
    const Case cases[] = {
        {"same database and user", Data::DBID, season.admin, true, true},
        {"another database", "season-elsewhere", season.admin, true, false},
        {"another user", Data::DBID, season.admin + 1000, true, false},
        {"restoring off", Data::DBID, season.admin, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data::Session.TabSaveInfo = lines;
        Data::Session.RestoreTabsDBID = c.dbid;
        Data::Session.RestoreTabsUser = c.user;
        Data::Display.RestoreTabs = c.restoreOn;
        Open();
        EXPECT_EQ(w->tabMain->Buttons().size(), c.restored ? 1 : 0);
        EXPECT_EQ(w->TestProbe().GridRecordID, c.restored ? season.bunk[1] : 0);
        // Another database's lines stay until the window closes; then this window's tabs replace them, unless
        // restoring is off.
        EXPECT_EQ(Data::Session.TabSaveInfo, lines);
        Show(RecordCode::ActivityLocationView, season.actLoc[2]);
        w->close();
        Settle();
        if (c.restoreOn)
            EXPECT_EQ(Data::Session.TabSaveInfo.last(),
                      Record(RecordCode::ActivityLocationView, season.actLoc[2], "0|False|True|False|False|False"));
        else
            EXPECT_EQ(Data::Session.TabSaveInfo, lines);
    }
    EXPECT_EQ(quits, 4);
}

TEST_F(SavedTabs, SavedLinesRestoreGroupsFlagsAndTheLastTabAsCurrent) {
    Saved({
        "G|2|Water|False",
        Record(RecordCode::ActivityLocationView, season.actLoc[0], "2|True|False|True|False|True"),
        Record(RecordCode::Person, season.cit[0], "2|False|True|False|False|False"),
        Record(RecordCode::Bunk, season.bunk[0], "0|False|True|False|False|False"),
        // The same record again: one tab, with the later line's flags.
        Record(RecordCode::Bunk, season.bunk[0], "0|True|False|True|True|True"),
        // Five fields: the tab and the first flags are set, the rest stay as set up.
        Record(RecordCode::ActivityLocationView, season.actLoc[1], "0|True|False"),
        // A record line that ends after its ID: a tab for record type 0.
        "abc|7",
        // Too short to name a record at all: nothing.
        "G",
        "15",
        "G|3|Arts|Crafts|True",
    });
    Open();
    const QList<TabButton*> tabs = w->tabMain->Buttons();
    ASSERT_EQ(tabs.size(), 7);

    TabButton* water = tabs[0];
    EXPECT_TRUE(water->IsGroup());
    EXPECT_EQ(water->ButtonCaption(), "Water");
    EXPECT_EQ(water->GroupNumber(), 2);
    EXPECT_FALSE(water->GroupExpanded());
    EXPECT_EQ(water->RecordID(), 0);

    TabButton* actLoc = tabs[1];
    EXPECT_EQ(actLoc->RecordID(), season.actLoc[0]);
    EXPECT_EQ(actLoc->GroupNumber(), 2);
    EXPECT_TRUE(actLoc->AllDept());
    EXPECT_FALSE(actLoc->AllEvents());
    EXPECT_TRUE(actLoc->ExcludeNoStaff());
    EXPECT_FALSE(actLoc->IsCamper());
    EXPECT_TRUE(actLoc->SearchEnabled());
    EXPECT_EQ(tabs[2]->RecordID(), season.cit[0]);
    EXPECT_FALSE(tabs[2]->IsCamper());  // as saved, though a CIT is set up in the camper view
    EXPECT_EQ(tabs[2]->GroupNumber(), 2);

    TabButton* bunk = tabs[3];
    EXPECT_EQ(bunk->RecordID(), season.bunk[0]);
    EXPECT_TRUE(bunk->AllDept());
    EXPECT_FALSE(bunk->AllEvents());
    EXPECT_TRUE(bunk->IsCamper());
    EXPECT_TRUE(bunk->SearchEnabled());

    TabButton* shortLine = tabs[4];
    EXPECT_EQ(shortLine->RecordID(), season.actLoc[1]);
    EXPECT_TRUE(shortLine->AllDept());
    EXPECT_FALSE(shortLine->AllEvents());
    EXPECT_FALSE(shortLine->ExcludeNoStaff());  // from the set-up: the line ended before its own value

    EXPECT_EQ(tabs[5]->RecordType(), 0);
    EXPECT_EQ(tabs[5]->RecordID(), 7);
    EXPECT_EQ(tabs[5]->ButtonCaption(), "???");

    // A "|" in a group's name: the name ends there and the rest is read as the folded state.
    TabButton* arts = tabs[6];
    EXPECT_TRUE(arts->IsGroup());
    EXPECT_EQ(arts->ButtonCaption(), "Arts");
    EXPECT_FALSE(arts->GroupExpanded());
    // The last line decides the current tab, a group line too.
    EXPECT_EQ(Current(), arts);
    EXPECT_EQ(w->TestProbe().GridItemType, 0);
    const QList<std::pair<qint64, qint64>> search{{RecordCode::ActivityLocationView, season.actLoc[0]},
                                                  {RecordCode::Bunk, season.bunk[0]}};
    EXPECT_EQ(w->TestProbe().SearchCriteria, search);

    // Closing writes the tabs back in the strip's order; the group's name comes back without what followed "|".
    w->close();
    Settle();
    ASSERT_EQ(Data::Session.TabSaveInfo.size(), 7);
    EXPECT_EQ(Data::Session.TabSaveInfo[0], "G|2|Water|False");
    EXPECT_EQ(Data::Session.TabSaveInfo[3], Record(RecordCode::Bunk, season.bunk[0], "0|True|False|True|True|True"));
    EXPECT_EQ(Data::Session.TabSaveInfo[4],
              Record(RecordCode::ActivityLocationView, season.actLoc[1], "0|True|False|False|False|False"));
    EXPECT_EQ(Data::Session.TabSaveInfo[5], "0|7|0|False|True|False|False|False");
    EXPECT_EQ(Data::Session.TabSaveInfo[6], "G|3|Arts|False");
}

TEST_F(SavedTabs, TheLastRecordLineDecidesTheCurrentTabAndNoLinesLeaveNone) {
    Saved({Record(RecordCode::Bunk, season.bunk[0], "0|False|True|False|False|False"),
           Record(RecordCode::Person, season.counselor[1], "0|False|True|False|False|False")});
    Open();
    EXPECT_EQ(w->TestProbe().GridItemType, RecordCode::Person);
    EXPECT_EQ(w->TestProbe().GridRecordID, season.counselor[1]);
    EXPECT_EQ(w->tabSelector->Value(), 1);
    // Closing with every tab closed empties the saved list.
    w->ClearAllGrids();
    w->close();
    Settle();
    EXPECT_TRUE(Data::Session.TabSaveInfo.isEmpty());

    Saved({});
    Open();
    EXPECT_TRUE(w->tabMain->Buttons().isEmpty());
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(w->TestProbe().GridItemType, 0);
}

TEST_F(MainWindowTest, ActivationShowsTheActiveDaysAndTheOutputChoice) {
    Open();
    struct Case {
        qint64 printTo;
        const char* on;
        qint64 printToAfter;
    };
    const Case cases[] = {{1, "tbPrinter", 1}, {2, "tbScreen", 2}, {3, "tbText", 3},  {4, "tbCSV", 4},
                          {6, "tbPDF", 6},     {5, "tbScreen", 2}, {7, "tbScreen", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printTo);
        Data::Session.PrintTo = c.printTo;
        w->Event_Activate();
        EXPECT_EQ(Data::Session.PrintTo, c.printToAfter);
        for (const char* name : {"tbPrinter", "tbScreen", "tbText", "tbCSV", "tbPDF"})
            EXPECT_EQ(form->control<BevelButton>(name)->Value(), QString(name) == c.on) << name;
    }
    struct Orientation {
        qint64 value;
        const char* on;  // none: nullptr
    };
    for (const Orientation o : {Orientation{10, "tbAutoOrient"}, Orientation{11, "tbPortrait"},
                                Orientation{12, "tbLandscape"}, Orientation{13, nullptr}}) {
        SCOPED_TRACE(o.value);
        Globals::Print.PreferredOrientation = o.value;
        w->Event_Activate();
        EXPECT_EQ(Globals::Print.PreferredOrientation, o.value);
        for (const char* name : {"tbAutoOrient", "tbPortrait", "tbLandscape"})
            EXPECT_EQ(form->control<BevelButton>(name)->Value(), o.on && QString(name) == o.on) << name;
    }

    // A real activation does the same: a single report's destination has no toggle.
    Data::SetDays(1, 3, false);
    Data::Session.PrintTo = 5;
    auto* other = new QWidget();
    other->show();
    other->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    Settle();
    EXPECT_EQ(Data::Session.PrintTo, 2);
    EXPECT_TRUE(w->tbScreen->Value());
    EXPECT_EQ(form->text("lblWeeks"), Data::WeeksInfo(0, 0) + "\n" + Data::DaysInfo(0, 0));
    EXPECT_TRUE(form->text("lblWeeks").endsWith(Data::DaysInfo(1, 3)));
    delete other;
}

TEST_F(MainWindowTest, CtrlZThatNoControlTakesOpensTheChangeLog) {
    Open();
    Data::Session.FirstTimeUndoInfo = true;
    Data::Session.ShowDebugInfo = true;
    ScriptedUi ui;
    ui.NextFile(QString());
    QString opened;
    ui.ExpectModal([&opened](QDialog& d) {
        opened = d.objectName();
        return int(QDialog::Rejected);
    });
    w->tbCanvas->setFocus();
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(opened, "frmLog");
    EXPECT_EQ(Debug::Lines().filter("Key down in window: 26").size(), 1);
    // Any other key only leaves its line.
    QTest::keyClick(w, Qt::Key_Q);
    EXPECT_EQ(Debug::Lines().filter("Key down in window: 113").size(), 1);
}

TEST_F(MainWindowTest, TheWeeklyUpdateCheckRunsAfterOpeningWithoutWaiting) {
    Site site("999999");
    Util5::UpdateSite = site.Address();
    const QDateTime now = Clock::Now();

    // Six days: no check, the last check's time stays.
    Data::Session.UpdatesChecked = now.addDays(-6);
    Open();
    QTest::qWait(100);
    EXPECT_EQ(site.requests, 0);
    EXPECT_EQ(Data::Session.UpdatesChecked, now.addDays(-6));
    w->close();
    Settle();

    // Eight days: the time is the opening moment at once; the offer shows when the reply has come.
    Data::Session.UpdatesChecked = now.addDays(-8);
    ScriptedUi ui;
    w = frmMain::Instance();
    EXPECT_EQ(Data::Session.UpdatesChecked, now);
    EXPECT_TRUE(ui.Boxes().isEmpty());
    ui.ExpectBox(2, "A newer version of Vellinor is available");
    w->show();
    for (int i = 0; i < 50 && ui.Boxes().isEmpty(); ++i) QTest::qWait(50);
    EXPECT_EQ(site.requests, 1);
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].explanation, "Would you like to download it?");
}

TEST_F(MainWindowTest, ClosingSavesThePlaceClosesTheDebugWindowAndQuits) {
    Open();
    Debug::ShowWindow();
    ASSERT_NE(Debug::Window::Existing(), nullptr);
    w->move(40, 30);
    // The stored size is the area below the menu bar.
    w->resize(900, 500 + Globals::MenuBarHeight(w));
    Settle();
    w->close();
    Settle();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(Globals::Geo[0].FormName, "frmMain");
    EXPECT_EQ(Globals::Geo[0].LayoutVersion, 2);
    EXPECT_EQ(Globals::Geo[0].Width, 900);
    EXPECT_EQ(Globals::Geo[0].Height, 500);
    EXPECT_EQ(Debug::Window::Existing(), nullptr);
    EXPECT_EQ(frmMain::Existing(), nullptr);

    // The next window comes back where the last one was, no wider than the screen allows.
    const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
    Open();
    EXPECT_EQ(w->pos(), QPoint(40, 30));
    EXPECT_EQ(w->centralWidget()->size(), QSize(std::max(830, std::min(900, screenWidth)), 500));
}

TEST_F(MainWindowTest, TheOptionsWindowReachesTheOpenMainWindowOnly) {
    Data::Display.TabsShowClose = true;
    Open();
    Data::Session.FirstTimeOptions = true;
    const auto confirmOptions = [](const QString& hover, bool showClose) {
        Globals::ShowOptions();
        QPointer<frmOptions> o = frmOptions::Existing();
        ASSERT_TRUE(o);
        o->txtGridHoverTimer->setText(hover);
        o->chShowTabClose->setChecked(showClose);
        QTest::mouseClick(o->cmdOK, Qt::LeftButton);
        Settle();
        EXPECT_FALSE(o && o->isVisible());
    };
    confirmOptions("1.5", false);
    EXPECT_EQ(w->timGrid->Period(), 1500);
    EXPECT_FALSE(Data::Display.TabsShowClose);

    // Once the main window has closed, the options only store their values.
    w->close();
    Settle();
    confirmOptions("2", true);
    EXPECT_EQ(Data::Display.GridHoverTimer, 2000);
    EXPECT_TRUE(Data::Display.TabsShowClose);
}
