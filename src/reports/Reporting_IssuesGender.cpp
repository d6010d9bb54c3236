// The bunk gender issues: active persons of a bunk in session whose gender is not the bunk's.
#include "data/Data_Calendar.h"
#include "data/Data_Session.h"
#include "output/vlp.h"
#include "reports/IssueFrame.h"
#include "reports/Reporting_Issues.h"

namespace Reporting {

namespace {

// A person row of the result list opens the person editor.
constexpr qint64 kPersonInEditor = 10110;

}  // namespace

void BunkGender(Surface& g, ReportParams& params, frmErrors* list) {
    IssueFrame::Member member;
    member.title = Data::Days.BunkWord + QStringLiteral(" Gender Issues");
    IssueFrame::Report report(g, list, member);
    // The days are whole numbers from the params, written in as integers.
    const qint64 dayBegin = params.IntegerValue(QStringLiteral("DayBegin"));
    const qint64 dayEnd = params.IntegerValue(QStringLiteral("DayEnd"));
    // DISTINCT: a bunk with several sessions in the range lists each person once.
    const QString sql =
        QStringLiteral(
            "SELECT DISTINCT bunk.BunkID, bunk.Name AS BunkName, bunk.DisplayOrder, staff.StaffID, staff.StaffType,"
            " staff.Firstname, staff.Lastname FROM bunk INNER JOIN bunksession ON bunk.BunkID=bunksession.BunkID"
            " INNER JOIN session ON bunksession.SessionID=session.SessionID"
            " INNER JOIN staff ON staff.BunkID=bunk.BunkID"
            " WHERE session.DayBegin<=%1 AND session.DayEnd>=%2 AND staff.Active<>0"
            " AND ((bunk.Gender=1 AND staff.Gender<>1) OR (bunk.Gender=2 AND staff.Gender<>2))"
            " ORDER BY bunk.DisplayOrder, staff.StaffType, staff.Lastname, staff.Firstname")
            .arg(dayEnd)
            .arg(dayBegin);
    Data::RowSet rs;
    if (!report.Query(rs, sql)) return;
    report.Rows(rs, [&](Data::RowSet& row) {
        report.Emit(kPersonInEditor, row.IntegerValue(QStringLiteral("StaffID")),
                    Data::Days.BunkWord + QLatin1Char(' ') + row.StringValue(QStringLiteral("BunkName")) +
                        QStringLiteral(": ") + row.StringValue(QStringLiteral("Firstname")) + QLatin1Char(' ') +
                        row.StringValue(QStringLiteral("Lastname")));
    });
    report.Finish();
}

}  // namespace Reporting
