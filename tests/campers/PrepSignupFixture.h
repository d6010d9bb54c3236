// The Prepare Signups window on a two-week season of eight bunks, with every launch recorded and the screen
// viewer kept from opening windows.
#pragma once

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "campers/frmPrepSignup.h"
#include "output/vlp.h"
#include "output/vlp_gui.h"
#include "reports/ReportLaunch.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QPointer>

#include <memory>

class PrepSignupTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SeasonSize size;
        size.weeks = 2;
        size.bunks = 8;
        size.actLocs = 8;
        BuildSeason(size);
        scripted = std::make_unique<ScriptedUi>();
        Data::Days.BunkWord = "Cabin";
        Data::Days.BunkWordPlural = "Cabins";
        Data::Session.PrivUpdate = true;
        Data::Session.PrintTo = vlp::Destination::Screen;
        vlp::InstallPrinting();
        vlp::SetViewerOpener([](const std::shared_ptr<ViewerPages>&) {});
        ReportLaunch::SetLaunchRecorder([this](const ReportLaunch::LaunchRecord& r) { launches.append(r); });
    }
    void TearDown() override {
        form.reset();
        if (w) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ReportLaunch::SetLaunchRecorder({});
        vlp::SetViewerOpener({});
        // The last viewer's pages hold the report's parameters: let them go before the program's statics do.
        vlp::page.frmV.reset();
        Data::Session.PrintTo = vlp::Destination::Screen;
        Data::Session.PrivUpdate = false;
        scripted.reset();
        SeasonTest::TearDown();
    }

    frmPrepSignup* Open() {
        w = frmPrepSignup::ShowWindow();
        form = std::make_unique<WindowDriver>(w);
        return w;
    }

    // A visible event of a type at an activity-location, camp day and period.
    qint64 NewEvent(int actLocIndex, qint64 etype, int day, qint64 period, qint64 chainEventID = 0) {
        const qint64 id = Data::AllocItem(10006);
        Exec(
            "UPDATE event SET ActID=?, ActLocID=?, ETypeID=?, DayOfCamp=?, Week=?, Day=?, PeriodID=?, "
            "ChainEventID=? WHERE EventID=?",
            {season.actLocActivity[actLocIndex], season.actLoc[actLocIndex], etype, day, season.WeekOf(day),
             season.WeekdayOf(day), period, chainEventID, id});
        return id;
    }

    // The rows a launched report's statement gives, one column of each joined by blanks.
    QStringList Run(const QString& sql, const QString& column) {
        QStringList values;
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, sql)) << sql.toStdString();
        for (; !rs.AtEnd(); rs.MoveNext()) values << rs.StringValue(column);
        rs.Close();
        return values;
    }

    // Made after the season, whose own scripted answers take the modal runner with them.
    std::unique_ptr<ScriptedUi> scripted;
    QPointer<frmPrepSignup> w;
    std::unique_ptr<WindowDriver> form;
    QList<ReportLaunch::LaunchRecord> launches;
};
