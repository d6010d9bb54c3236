// The camp's own rules run over the report's days: each rule's rows printed, or listed as rows that open the item
// of the rule's record type.
#include "data/Data_Rules.h"
#include "options/Globals.h"
#include "output/vlp.h"
#include "reports/IssueFrame.h"
#include "reports/Reporting.h"
#include "util/Util5.h"

namespace Reporting {

namespace {

// The placeholders as the rules editor shows them; any other spelling stays in the text.
QString WithDays(QString sql, qint64 dayBegin, qint64 dayEnd) {
    sql.replace(QStringLiteral("%DAYBEGIN%"), QString::number(dayBegin));
    sql.replace(QStringLiteral("%DAYEND%"), QString::number(dayEnd));
    return sql;
}

}  // namespace

void CustomRules(Surface& g, ReportParams& params, frmErrors* list) {
    Data::RowSet rules;
    const QString ruleKey = QStringLiteral("RuleID");
    const bool read =
        params.HasKey(ruleKey)
            ? Data::DBSelect(rules, QStringLiteral("SELECT * FROM rule WHERE RuleID=?"), {params.IntegerValue(ruleKey)})
            : Data::DBSelect(rules, QStringLiteral("SELECT * FROM rule WHERE Enabled<>0 ORDER BY RuleID"));
    if (!read) return;
    if (rules.AtEnd()) {
        rules.Close();
        Util5::MessageBox(Util5::Icon::Note, QStringLiteral("No Custom Rules are enabled"));
        return;
    }
    const qint64 dayBegin = params.IntegerValue(QStringLiteral("DayBegin"));
    const qint64 dayEnd = params.IntegerValue(QStringLiteral("DayEnd"));

    IssueFrame::Member member;
    member.title = QStringLiteral("Custom Rules");
    IssueFrame::Report report(g, list, member);
    bool failed = false;
    report.Rows(rules, [&](Data::RowSet& rule) {
        if (failed) return;  // the rules after a failing one do not run
        Data::RowSet found;
        try {
            found = Data::RunRule(WithDays(rule.StringValue(QStringLiteral("SQL_Statement")), dayBegin, dayEnd));
        } catch (const MySQL::DatabaseError& e) {
            failed = true;
            Globals::ReadyCursor();
            Util5::MessageBox(Util5::Icon::Stop,
                              QStringLiteral("Error in Rule ") + rule.StringValue(QStringLiteral("Name")), e.message);
            return;
        }
        const qint64 code = rule.IntegerValue(QStringLiteral("RuleRecordType"));
        report.Rows(found, [&](Data::RowSet& row) {
            report.Emit(code, row.IntegerValue(QStringLiteral("ID")), row.StringValue(QStringLiteral("Info")));
        });
        vlp::NewLine(g);
    });
    if (failed) return;
    report.Finish();
}

}  // namespace Reporting
