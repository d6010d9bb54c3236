// The schedule printouts' tests: a small season, the output module as at program start, the clock and the
// locale fixed, and helpers that add events and tickets to the season.
#pragma once

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "output/vlp.h"
#include "output/vlp_gui.h"
#include "platform/Clock.h"
#include "reports/Reporting.h"
#include "reports/Reporting_ScheduleCells.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

class ScheduleTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Clock::SetSource([] { return QDateTime(QDate(2025, 7, 4), QTime(15, 4, 5)); });
        ASSERT_TRUE(dir.isValid());
        vlp::page.Reset();
        vlp::page.ReportTitle = QStringLiteral("Test Season");
        Globals::Print.Reset();
        Globals::Print.MarginTop = Globals::Print.MarginBottom = Globals::Print.MarginLeft =
            Globals::Print.MarginRight = 0.5;
        Data::Session.PrintTo = vlp::Destination::TextFile;
        vlp::InstallPrinting();
        vlp::SetViewerOpener([this](const std::shared_ptr<ViewerPages>& pages) { viewers.push_back(pages); });
    }

    void TearDown() override {
        if (vlp::ReportOpen()) {
            ADD_FAILURE() << "The test left a report open";
            vlp::CloseOutput();
        }
        vlp::SetPrinterOpener({});
        vlp::SetViewerOpener({});
        vlp::SetCanvasWidthSource({});
        vlp::page.frmV.reset();
        Data::Session.PrintTo = vlp::Destination::Screen;
        QLocale::setDefault(QLocale::c());
        SeasonTest::TearDown();
    }

    // ---- The season's data ----

    // A new event (not hidden) of the activity-location's activity on a camp day and period.
    qint64 AddEvent(qint64 day, qint64 period, qint64 actLoc, qint64 actID, qint64 etype,
                    const QString& custom = QString()) {
        const qint64 id = Data::AllocItem(RecordCode::Event);
        EXPECT_NE(id, 0);
        Exec(
            "UPDATE event SET ActID=?, ActLocID=?, ETypeID=?, DayOfCamp=?, Week=?, Day=?, PeriodID=?, Custom=? "
            "WHERE EventID=?",
            {actID, actLoc, etype, day, season.WeekOf(int(day)), season.WeekdayOf(int(day)), period,
             custom.isNull() ? QStringLiteral("") : custom, id});
        return id;
    }
    // An event of activity a (index) at its own activity-location, type "Activity".
    qint64 AddActivityEvent(qint64 day, qint64 period, int a = 0, const QString& custom = QString()) {
        return AddEvent(day, period, season.actLoc[a], season.actLocActivity[a], season.etypeActivity, custom);
    }
    void AddBunk(qint64 event, qint64 bunk) {
        const qint64 id = Data::AllocItem(RecordCode::BunkTicket, "EventID", event);
        Exec("UPDATE btkt SET BunkID=? WHERE BtktID=?", {bunk, id});
    }
    void AddStaff(qint64 event, qint64 staff, qint64 level = 1) {
        const qint64 id = Data::AllocItem(RecordCode::StaffTicket, "EventID", event);
        Exec("UPDATE stkt SET StaffID=?, Level=? WHERE StktID=?", {staff, level, id});
    }
    void AddCamper(qint64 event, qint64 camper, bool hidden = false) {
        const qint64 id = Data::AllocItem(RecordCode::CamperTicket, "EventID", event);
        Exec("UPDATE ctkt SET CamperStaffID=?, Hidden=? WHERE CtktID=?", {camper, hidden ? 1 : 0, id});
    }
    qint64 Row(qint64 period) const { return season.period.indexOf(period); }

    // ---- The cells ----

    // Runs the header's select and the layers of a record's schedule as the printout does.
    Reporting::ScheduleCall Cells(qint64 kind, qint64 id, qint64 first = 0, qint64 last = 6, qint64 staffType = 0) {
        Reporting::ScheduleCall call;
        call.kind = kind;
        call.id = id;
        call.firstDay = first;
        call.lastDay = last;
        call.staffType = staffType;
        EXPECT_TRUE(Reporting::ReadPeriods(call));
        EXPECT_TRUE(Reporting::FillCells(call));
        return call;
    }
    // The text the cell prints on a text file, bunk lists broken at width characters.
    QString Text(const Reporting::ScheduleCall& call, qint64 day, qint64 period, qint64 width = 1000) {
        Surface none;
        return Reporting::CellText(none, call, day, Row(period), width);
    }

    // ---- Reports ----

    QString Path(const QString& name) const { return dir.filePath(name); }

    // Runs a routine into a file of the current destination (text, PDF), as the report chooser would.
    // Periods R0, R1, ... after the season's own, each with a five-line label and no events: tall rows that fill
    // pages.
    void AddTallPeriods(int count) {
        for (int i = 0; i < count; ++i) {
            const qint64 id = Data::AllocItem(RecordCode::Period);
            const QString r = "R" + QString::number(i);
            Exec(
                "UPDATE period SET Name=?, DisplayOrder=?, Header1=?, Header2=?, Header3=?, Header4=?, Header5=? "
                "WHERE PeriodID=?",
                {r, 100 + i, r + "a", r + "b", r + "c", r + "d", r + "e", id});
        }
    }
    QString RunToFile(const QString& fileName, const Params& params, qint64 orientation = vlp::Orientation::Landscape) {
        ui.NextFile(Path(fileName));
        EXPECT_TRUE(vlp::RunReport(QStringLiteral("Schedules"), orientation, true, params));
        return Path(fileName);
    }
    static Params ScheduleParams(ReportRoutine routine, const QString& key, const QString& list, qint64 first,
                                 qint64 last) {
        Params p = MakeParams(std::move(routine));
        p->SetValue(key, list);
        p->SetValue(QStringLiteral("DayBegin"), first);
        p->SetValue(QStringLiteral("DayEnd"), last);
        p->SetValue(QStringLiteral("ShowStaff"), true);
        return p;
    }

    static QString ReadText(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return QString();
        return QString::fromUtf8(f.readAll());
    }
    // A poppler tool's output; an empty text when it could not run.
    static QString Run(const QString& program, const QStringList& arguments) {
        QProcess p;
        p.start(program, arguments);
        if (!p.waitForFinished(30000) || p.exitCode() != 0) return QString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    static qint64 PageCount(const QString& pdf) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Run(QStringLiteral("pdfinfo"), {pdf}));
        return m.hasMatch() ? m.captured(1).toLongLong() : -1;
    }

    // The words of a PDF file with their page and top, as pdftotext finds them.
    struct Word {
        int page = 0;
        QString text;
        double top = 0;
        double left = 0;
        double right = 0;
    };
    static QList<Word> Words(const QString& pdf) {
        QList<Word> words;
        const QString html = Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        static const QRegularExpression item(QStringLiteral(
            "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)"
            "</word>"));
        int page = 0;
        for (auto it = item.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.captured(0).startsWith(QStringLiteral("<page"))) {
                ++page;
                continue;
            }
            words.append(
                {page, m.captured(4), m.captured(2).toDouble(), m.captured(1).toDouble(), m.captured(3).toDouble()});
        }
        return words;
    }
    static QList<Word> Find(const QList<Word>& words, const QString& text) {
        QList<Word> found;
        for (const Word& w : words)
            if (w.text == text) found << w;
        return found;
    }

    QTemporaryDir dir;
    ScriptedUi ui;
    std::vector<std::shared_ptr<ViewerPages>> viewers;
};
