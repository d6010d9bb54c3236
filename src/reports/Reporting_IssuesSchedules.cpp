// The bunk and staff scheduling issues: every bunk in session (or every active staff member) judged by the
// schedule quality check, listing the check's lines for each schedule that is not clean.
#include "data/Data_Calendar.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "output/vlp.h"
#include "people/People_Sets.h"
#include "reports/IssueFrame.h"
#include "reports/Reporting_Issues.h"

#include <QHash>
#include <QStringList>

#include <functional>

namespace Reporting {

namespace {

struct Judged {
    QString title;
    QString sql;
    QVariantList values;
    qint64 code;
    const char* idColumn;
    std::function<qint64(qint64, qint64, qint64)> check;
    const char* nameColumn;  // null: the person's name, as GetPersonName gives it
};

void ScheduleIssues(Surface& g, ReportParams& params, frmErrors* list, const Judged& judged) {
    IssueFrame::Member member;
    member.title = judged.title;
    IssueFrame::Report report(g, list, member);
    Data::RowSet rs;
    if (!report.Query(rs, judged.sql, judged.values)) return;
    // The persons' names in one read, before the first is judged.
    QHash<qint64, QString> names;
    if (!judged.nameColumn) {
        QList<qint64> ids;
        for (; !rs.AtEnd(); rs.MoveNext()) ids << rs.IntegerValue(QString::fromLatin1(judged.idColumn));
        rs.MoveFirst();
        names = People::GetPersonNames(ids);
    }
    report.Rows(rs, [&](Data::RowSet& row) {
        const qint64 id = row.IntegerValue(QString::fromLatin1(judged.idColumn));
        // Read for every row: the days are the params', never a copy taken before the loop.
        if (judged.check(id, params.IntegerValue(QStringLiteral("DayBegin")),
                         params.IntegerValue(QStringLiteral("DayEnd"))) == 1)
            return;
        const QString name =
            judged.nameColumn ? row.StringValue(QString::fromLatin1(judged.nameColumn)) : names.value(id);
        const QStringList lines = Events::QualityInfo.split(QLatin1Char('\n'));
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
    const Judged judged{
        Data::Days.BunkWord + QStringLiteral(" Scheduling Issues"),
        QStringLiteral("SELECT DISTINCT bunk.BunkID, bunk.Name, bunk.DisplayOrder FROM bunk INNER JOIN bunksession ON "
                       "bunk.BunkID=bunksession.BunkID INNER JOIN session ON bunksession.SessionID=session.SessionID "
                       "WHERE session.DayBegin<=? AND session.DayEnd>=? ORDER BY bunk.DisplayOrder"),
        {params.IntegerValue(QStringLiteral("DayEnd")), params.IntegerValue(QStringLiteral("DayBegin"))},
        RecordCode::Bunk,
        "BunkID",
        &Events::BunkQuality,
        "Name",
    };
    ScheduleIssues(g, params, list, judged);
}

void StaffIssues(Surface& g, ReportParams& params, frmErrors* list) {
    const Judged judged{
        QStringLiteral("Staff Scheduling Issues"),
        QStringLiteral("SELECT StaffID, Lastname, Firstname FROM staff WHERE Active<>0 AND StaffType<10 ORDER BY "
                       "Lastname, Firstname"),
        {},
        RecordCode::Person,
        "StaffID",
        &Events::StaffQuality,
        nullptr,
    };
    ScheduleIssues(g, params, list, judged);
}

}  // namespace Reporting
