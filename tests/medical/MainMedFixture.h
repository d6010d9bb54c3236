// The medical main window on the small season: the administrator logged in with the medical privilege, the whole
// season active, no update due, and quitting counted instead of done. Trips are made by moving bunk events to an
// activity that needs medications.
#pragma once

#include "data/Data_Calendar.h"
#include "options/Globals.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/RecordCodes.h"
#include "data/Data_Session.h"
#include "controls/SwitchButton.h"
#include "mainwindow/frmMain.h"
#include "medical/frmMainMed.h"
#include "reports/frmReports.h"
#include "slack/frmSlackID.h"
#include "options/Globals_Login.h"
#include "output/vlp.h"
#include "platform/BevelButton.h"
#include "platform/Clock.h"
#include "platform/ListBox.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"
#include "support/WindowDriver.h"
#include "users/StartScreens_gui.h"
#include "util/Util5_VersionCheck.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QPointer>
#include <QTest>

#include <optional>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

inline void SettleMed() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

class MainMedTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        // The windows the medical main window opens.
        frmMain::InstallOpener();
        frmReports::InstallOpener();
        frmSlackID::InstallOpener();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
        if (HasFatalFailure()) return;
        Reset();
        Data::Session.PrivMedical = true;
        Data::Session.PrivSetWeeks = true;
        StartScreens::SetQuitter([this] { ++quits; });
    }
    void TearDown() override {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible()) t->close();
        SettleMed();
        for (QWidget* t : QApplication::topLevelWidgets()) t->deleteLater();
        SettleMed();
        StartScreens::SetQuitter({});
        Reset();
        Clock::SetSource({});
        Globals::Logout();
        SeasonTest::TearDown();
    }
    static void Reset() {
        Data::Session.UpdatesChecked = Clock::Now();
        Data::Session.AppInitComplete = false;
        Data::Session.PrintTo = 2;
        Globals::Print.PreferredOrientation = 10;
        Data::Session.ShowDebugInfo = false;
        Data::FreezeDraw = false;
        Globals::Geo[49] = Globals::ScreenGeometry{};
        Util5::UpdateSite.clear();
    }

    // The window as the login shows it.
    frmMainMed* Open() {
        frmMainMed::ShowWindow();
        w = frmMainMed::Existing();
        if (!w) return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        form.emplace(w);
        SettleMed();
        return w;
    }

    // An activity at a location of its own that needs medications; returns its ActLocID.
    qint64 MedicalPlace(const QString& activity, const QString& place) {
        const qint64 act = Data::AllocItem(RecordCode::Activity, "MedsNeeded", 1);
        const qint64 loc = Data::AllocItem(RecordCode::Location, "MedsNeeded", 0);
        const qint64 actLoc = Data::AllocItem(RecordCode::ActivityLocation, "ActID", act);
        EXPECT_TRUE(act > 0 && loc > 0 && actLoc > 0);
        Exec("UPDATE act SET Description=? WHERE ActID=?", {activity, act});
        Exec("UPDATE loc SET `Name`=? WHERE LocID=?", {place + " Site", loc});
        Exec("UPDATE actloc SET LocID=?, `Name`=? WHERE ActLocID=?", {loc, place, actLoc});
        tripAct = act;
        return actLoc;
    }
    // Moves the event to the medical place: a trip once it is the first of its chain.
    void MakeTrip(qint64 eventID, qint64 actLoc, qint64 etype = 0) {
        Exec("UPDATE event SET ActID=?, ActLocID=?, ETypeID=?, Custom='' WHERE EventID=?",
             {tripAct, actLoc, etype, eventID});
    }
    void Chain(qint64 from, qint64 to) { Exec("UPDATE event SET ChainEventID=? WHERE EventID=?", {to, from}); }
    qint64 Day(qint64 eventID) { return Count("SELECT DayOfCamp FROM event WHERE EventID=?", {eventID}); }

    ListBox* List() const { return w->lstTrips; }
    QStringList Column(int column) const {
        QStringList cells;
        for (int r = 0; r < w->lstTrips->RowCount(); ++r) cells << w->lstTrips->Cell(r, column);
        return cells;
    }

    QPointer<frmMainMed> w;
    std::optional<WindowDriver> form;
    int quits = 0;
    qint64 tripAct = 0;
};
