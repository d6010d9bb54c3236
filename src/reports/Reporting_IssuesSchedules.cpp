// The bunk and staff scheduling issues: every bunk in session (or every active staff member) judged by the
// schedule quality check, listing the check's lines for each schedule that is not clean.
#include "data/Data_Calendar.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "output/vlp.h"
#include "people/People_Sets.h"
#include "reports/IssueFrame.h"
#include "reports/Reporting_Issues.h"

#include <QHash>
#include <QStringList>

#include <functional>

namespace Reporting {

namespace {

template <class Result>
struct Judged {
    QString title;
    QString sql;
    QVariantList values;
    qint64 code;
    const char* idColumn;
    const char* nameColumn;  // null: the person's name, as GetPersonName gives it
    // The check of every listed record at once: its result and text by ID.
    std::function<QHash<qint64, Result>(const QList<qint64>&, qint64, qint64)> checkAll;
};

template <class Result>
void ScheduleIssues(Surface& g, ReportParams& params, frmErrors* list, const Judged<Result>& judged) {
    IssueFrame::Member member;
    member.title = judged.title;
    IssueFrame::Report report(g, list, member);
    Data::RowSet rs;
    if (!report.Query(rs, judged.sql, judged.values)) return;
    QList<qint64> ids;
    for (; !rs.AtEnd(); rs.MoveNext()) ids << rs.IntegerValue(QString::fromLatin1(judged.idColumn));
    rs.MoveFirst();
    // The persons' names in one read, before the first is judged.
    QHash<qint64, QString> names;
    if (!judged.nameColumn) names = People::GetPersonNames(ids);
    // The set check runs for the days the params hold when a row is judged, again should they change.
    QHash<qint64, Result> all;
    qint64 allBegin = 0, allEnd = -1;
    bool judgedAll = false;
    report.Rows(rs, [&](Data::RowSet& row) {
        const qint64 id = row.IntegerValue(QString::fromLatin1(judged.idColumn));
        // Read for every row: the days are the params', never a copy taken before the loop.
        const qint64 first = params.IntegerValue(QStringLiteral("DayBegin"));
        const qint64 last = params.IntegerValue(QStringLiteral("DayEnd"));
        if (!judgedAll || first != allBegin || last != allEnd) {
            all = judged.checkAll(ids, first, last);
            allBegin = first;
            allEnd = last;
            judgedAll = true;
        }
        const Result result = all.value(id);
        if (result.quality == 1) return;
        const QString& info = result.info;
        const QString name =
            judged.nameColumn ? row.StringValue(QString::fromLatin1(judged.nameColumn)) : names.value(id);
        const QStringList lines = info.split(QLatin1Char('\n'));
        if (Data::Session.PrintTo == vlp::Destination::ResultList) {
            for (const QString& line : lines)
                if (!line.isEmpty()) report.Emit(judged.code, id, name + QStringLiteral(": ") + line);
            return;
        }
        vlp::Print(g, name);
        // The empty last element leaves a blank line after each listed row.
        for (const QString& line : lines) {
            vlp::Tab(g, 20);
            vlp::Print(g, line);
            vlp::NewLine(g);
        }
    });
    report.Finish();
}

}  // namespace

void BunkIssues(Surface& g, ReportParams& params, frmErrors* list) {
    // A bunk in two sessions of the range is judged once.
    const Judged<Events::BunkQualityResult> judged{
        Data::Days.BunkWord + QStringLiteral(" Scheduling Issues"),
        QStringLiteral("SELECT DISTINCT bunk.BunkID, bunk.Name, bunk.DisplayOrder FROM bunk INNER JOIN bunksession ON "
                       "bunk.BunkID=bunksession.BunkID INNER JOIN session ON bunksession.SessionID=session.SessionID "
                       "WHERE session.DayBegin<=? AND session.DayEnd>=? ORDER BY bunk.DisplayOrder"),
        {params.IntegerValue(QStringLiteral("DayEnd")), params.IntegerValue(QStringLiteral("DayBegin"))},
        RecordCode::Bunk,
        "BunkID",
        "Name",
        &Events::BunkQualities,
    };
    ScheduleIssues(g, params, list, judged);
}

void StaffIssues(Surface& g, ReportParams& params, frmErrors* list) {
    StaffIssuesBy(g, params, list, &Events::StaffQualities);
}

void StaffIssuesBy(Surface& g, ReportParams& params, frmErrors* list, const StaffChecks& checkAll) {
    const Judged<Events::StaffQualityResult> judged{
        QStringLiteral("Staff Scheduling Issues"),
        QStringLiteral("SELECT StaffID, Lastname, Firstname FROM staff WHERE Active<>0 AND StaffType<10 ORDER BY "
                       "Lastname, Firstname"),
        {},
        RecordCode::Person,
        "StaffID",
        nullptr,
        checkAll,
    };
    ScheduleIssues(g, params, list, judged);
}

}  // namespace Reporting
