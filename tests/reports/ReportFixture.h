// The report routines' tests: the schedule printouts' season and output set-up, plus runs of one routine to a
// text, CSV or PDF file and into a result list, and the rows the bunk and issue reports read.
#pragma once

#include "ScheduleFixture.h"

#include "importexport/ProgressSink.h"
#include "output/ResultItems.h"
#include "output/frmErrors.h"
#include "platform/ListBox.h"
#include "reports/IssueFrame.h"
#include "support/EndWindows.h"

#include <QPointer>
#include <QStringList>

#include <initializer_list>
#include <utility>

// Records what a report shows in the main window's bar and status line.
class RecordingSink : public ProgressSink {
public:
    void SetProgress(double percent) override { progress << int(percent + 0.5); }
    void SetStatus(const QString& text) override { status << text; }
    QList<int> progress;
    QStringList status;
};

class ReportTest : public ScheduleTest {
protected:
    void SetUp() override {
        ScheduleTest::SetUp();
        IssueFrame::SetRowWriter(&vlp::AddItems);
    }
    void TearDown() override {
        for (const QPointer<frmErrors>& list : lists) TestSupport::DeleteDroppingEdits(list.data());
        IssueFrame::SetRowWriter({});
        ScheduleTest::TearDown();
    }

    static Params Make(ReportRoutine routine, std::initializer_list<std::pair<const char*, QVariant>> values) {
        Params p = MakeParams(std::move(routine));
        for (const auto& [key, value] : values) p->SetValue(QString::fromLatin1(key), value);
        return p;
    }

    // The routine's output on a text (or CSV) file.
    QString RunText(const Params& params, qint64 destination = vlp::Destination::TextFile) {
        Data::Session.PrintTo = destination;
        const QString name =
            QStringLiteral("report%1.%2")
                .arg(++runs)
                .arg(destination == vlp::Destination::CSVFile ? QStringLiteral("csv") : QStringLiteral("txt"));
        return ReadText(RunToFile(name, params, vlp::Orientation::Portrait));
    }
    // The routine's output as a PDF file; its path.
    QString RunPdf(const Params& params) {
        Data::Session.PrintTo = vlp::Destination::PDFFile;
        return RunToFile(QStringLiteral("report%1.pdf").arg(++runs), params, vlp::Orientation::Portrait);
    }
    // The routine run into a new result list, as the result list's callers do.
    frmErrors* RunList(const Params& params) {
        frmErrors* list = nullptr;
        {
            vlp::RunGuard guard(vlp::Destination::ResultList);
            vlp::OpenItemList(list, QStringLiteral("Issues"), params, true);
            lists << list;
            Surface none;
            params->Callback(none, *params, list);
            vlp::CloseOutput();
        }
        return list;
    }
    struct ListRow {
        QString text;
        qint64 code = 0;
        qint64 id = 0;
        bool operator==(const ListRow&) const = default;
    };
    // What a result list shows when its check found nothing: one row that says so and opens nothing.
    static QList<ListRow> NothingFound() {
        return {{ResultWindows::kNothingFoundText, ResultWindows::kNothingFound, 0}};
    }
    static QList<ListRow> Rows(const frmErrors* list) {
        QList<ListRow> rows;
        for (int r = 0; r < list->lstItems->RowCount(); ++r)
            rows.append({list->lstItems->Cell(r, 0), list->lstItems->RowTag(r).toLongLong(),
                         list->lstItems->CellTag(r, 0).toLongLong()});
        return rows;
    }

    // ---- Rows the cases need ----

    // A person's name, nickname and stay.
    void SetPerson(qint64 id, const QString& first, const QString& last, const QString& nickname, bool useNickname,
                   const QDate& start, const QDate& end) {
        Exec(
            "UPDATE staff SET Firstname=?, Lastname=?, Nickname=?, UseNickname=?, StartDate=?, EndDate=? "
            "WHERE StaffID=?",
            {first, last, nickname, useNickname ? 1 : 0, start, end, id});
    }
    // A missing-person record of a person at an event.
    qint64 AddMissing(qint64 person, qint64 event, bool extra, const QDateTime& reported, const QString& notes) {
        const qint64 id = Data::AllocItem(RecordCode::MissingPerson);
        EXPECT_NE(id, 0);
        Exec(
            "UPDATE missingperson SET StaffID=?, EventID=?, Extra=?, ReportByUserID=?, ReportDate=?, "
            "ReportNotes=? WHERE MPID=?",
            {person, event, extra ? 1 : 0, season.admin, reported, notes, id});
        return id;
    }
    void Resolve(qint64 missing, const QDateTime& when, const QString& notes) {
        Exec("UPDATE missingperson SET Resolved=1, ResolvedByUserID=?, ResolvedDate=?, ResolvedNotes=? WHERE MPID=?",
             {season.admin, when, notes, missing});
    }
    QDate Day(qint64 day) const { return season.openDate.addDays(day); }

    int runs = 0;
    QList<QPointer<frmErrors>> lists;
};
