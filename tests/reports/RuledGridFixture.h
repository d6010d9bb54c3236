// The ruled tables' tests: a season without events, bunks named B1 to B4, Swim and Climb, the type "Lesson", and
// runs on a recording printer page (lines and texts by their page coordinates, margins 0).
#pragma once

#include "ReportFixture.h"

#include "reports/Reporting_Summaries.h"
#include "support/DrawingRecorder.h"

#include <algorithm>
#include <set>
#include <vector>

inline constexpr int kPageWidth = 792;
inline constexpr int kPageHeight = 612;

class RuledGridTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* table : {"ctkt", "stkt", "btkt", "event"}) Exec(QStringLiteral("DELETE FROM ") + table);
        Globals::Print.MarginTop = Globals::Print.MarginBottom = Globals::Print.MarginLeft =
            Globals::Print.MarginRight = 0;
        swim = season.actLocActivity[0];
        climb = season.actLocActivity[1];
        Exec("UPDATE act SET Name='Swim' WHERE ActID=?", {swim});
        Exec("UPDATE act SET Name='Climb' WHERE ActID=?", {climb});
        Exec("UPDATE etype SET Name='Lesson' WHERE ETypeID=?", {season.etypeActivity});
        for (int b = 0; b < season.bunk.size(); ++b)
            Exec("UPDATE bunk SET Name=? WHERE BunkID=?", {QStringLiteral("B%1").arg(b + 1), season.bunk[b]});
    }
    void TearDown() override {
        vlp::SetPrinterOpener({});
        ReportTest::TearDown();
    }

    // An event of activity a (0 Swim, 1 Climb) on a day; etype 0 means none.
    qint64 Event(qint64 day, int a, qint64 etype, bool hidden = false) {
        const qint64 id = AddEvent(day, season.activityPeriod[0], season.actLoc[a], season.actLocActivity[a], etype);
        if (hidden) Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {id});
        return id;
    }
    qint64 BunkEvent(qint64 day, int a, qint64 etype, int bunk, bool hidden = false) {
        const qint64 id = Event(day, a, etype, hidden);
        AddBunk(id, season.bunk[bunk]);
        return id;
    }

    static Params Bunks(qint64 first, qint64 last, qint64 actID = 0) {
        return Make(Reporting::BunkActSum, {{"DayBegin", first}, {"DayEnd", last}, {"ActID", actID}});
    }
    static Params Units(qint64 first, qint64 last) {
        return Make(Reporting::UnitActSum, {{"DayBegin", first}, {"DayEnd", last}});
    }
    static Params Coverage(qint64 first, qint64 last) {
        return Make(Reporting::BunkCounselorCoverage, {{"DayBegin", first}, {"DayEnd", last}});
    }

    // The report drawn on a landscape page of the recording printer.
    Drawing Recorded(const Params& params, int pageHeight = kPageHeight, int pageWidth = kPageWidth) {
        auto drawing = std::make_shared<Drawing>();
        vlp::SetPrinterOpener(
            [drawing, pageHeight, pageWidth](bool) { return RecordingSurface(pageWidth, pageHeight, drawing); });
        Data::Session.PrintTo = vlp::Destination::Printer;
        EXPECT_TRUE(vlp::RunReport(QStringLiteral("Activity Summary"), vlp::Orientation::Landscape, true, params));
        return *drawing;
    }

    // The distinct x of the vertical lines that start at top.
    static std::vector<double> EdgesFrom(const Drawing& d, double top) {
        std::set<double> xs;
        for (const QLineF& l : d.lines)
            if (l.x1() == l.x2() && std::min(l.y1(), l.y2()) == top) xs.insert(l.x1());
        return {xs.begin(), xs.end()};
    }
    // The tops of the rules across the page, in drawing order.
    static std::vector<double> Rules(const Drawing& d) {
        std::vector<double> ys;
        for (const QLineF& l : d.Horizontal())
            if (l.x1() == 0 && l.x2() == kPageWidth) ys.push_back(l.y1());
        return ys;
    }

    qint64 swim = 0;
    qint64 climb = 0;
};
