// The main window on the small season: the administrator logged in, the whole season active, no saved tabs, no
// update due, and quitting counted instead of done.
#pragma once

#include "data/Data_Calendar.h"
#include "options/Globals.h"
#include "data/Data_Display.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "controls/TabButton.h"
#include "controls/TabStrip.h"
#include "mainwindow/frmMain.h"
#include "medical/frmMissingPersons.h"
#include "options/Globals_Login.h"
#include "output/vlp.h"
#include "people/People.h"
#include "people/People_Missing.h"
#include "platform/RestartTimer.h"
#include "platform/Clock.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"
#include "support/WindowDriver.h"
#include "users/StartScreens_gui.h"
#include "users/frmLogin.h"
#include "util/Util5_VersionCheck.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTest>

#include <optional>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// Lets deferred work run as the event loop would: zero timers, deferred deletes.
inline void Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

inline void CloseAllWindows() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) w->close();
    }
    Settle();
    for (QWidget* w : QApplication::topLevelWidgets()) w->deleteLater();
    Settle();
}

// The main window's state that outlives a window, back to the program's defaults.
inline void ResetMainWindowState() {
    Data::Display.RestoreTabs = true;
    Data::Session.TabSaveInfo.clear();
    Data::Session.RestoreTabsDBID.clear();
    Data::Session.RestoreTabsUser = 0;
    Data::Session.UpdatesChecked = Clock::Now();
    Data::Session.AppInitComplete = false;
    Data::Session.PrintTo = 2;
    Globals::Print.PreferredOrientation = 10;
    Data::Display.ShowMeals = false;
    Data::Display.ShowHidden = false;
    Data::Session.ShowDebugInfo = false;
    Data::FreezeDraw = false;
    Data::Display.GridHoverTimer = 750;
    Data::Display.TabsShowClose = true;
    // No place remembered from an earlier window.
    Globals::Geo[0] = Globals::ScreenGeometry{};
    Globals::PrinterAndTextEnabled = true;
    People::MissingPersonsFormVisible = false;
    Util5::UpdateSite.clear();
    // What the windows below reach of the main window goes to the one the test opens.
    frmMain::InstallOpener();
}

class MainWindowTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
        if (HasFatalFailure()) return;
        ResetMainWindowState();
        StartScreens::SetQuitter([this] { ++quits; });
        // The windows the main window opens through the doors below it, as start-up registers them.
        frmLogin::InstallOpener();
        frmMissingPersons::InstallOpener();
    }
    void TearDown() override {
        CloseAllWindows();
        StartScreens::SetQuitter({});
        ResetMainWindowState();
        Globals::Logout();
        SeasonTest::TearDown();
    }

    // The program's main window, opened and shown as a login shows it.
    frmMain* Open() {
        w = frmMain::Instance();
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        form.emplace(w);
        Settle();
        return w;
    }
    TabButton* Current() const { return w->tabMain->CurrentButton(); }
    QStringList Captions() const {
        QStringList captions;
        for (const TabButton* t : w->tabMain->Buttons()) captions << t->ButtonCaption();
        return captions;
    }
    // Shows a record as other windows do: its tab made current.
    TabButton* Show(qint64 type, qint64 id) {
        TabButton* t = w->FindTab(type, id);
        w->tabMain->SetCurrentButton(t);
        return t;
    }
    QString BunkName(int b) const { return QStringLiteral("Bunk %1").arg(b + 1); }

    QPointer<frmMain> w;
    std::optional<WindowDriver> form;
    int quits = 0;
};
