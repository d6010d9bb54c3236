/*
 * Runs an issue report from heading to footer and sends its findings one of two ways. Emit prints
 * a finding at once on a printed report but holds it for a result list; AddHeld passes the held
 * rows to the installed writer from Yield, Finish and the destructor. Finish belongs last, as it
 * prints the footer and releases the wait cursor.
 */
#include "reports/IssueFrame.h"

#include "options/Globals.h"
#include "output/ResultItems.h"
#include "output/vlp.h"

#include <utility>

namespace IssueFrame {

namespace {

RowWriter& Writer() {
    // Empty until SetRowWriter is called, so the writer is tested before it is called: calling an
    // empty std::function throws.
    static RowWriter writer;
    return writer;
}

}  // namespace

void SetRowWriter(RowWriter writer) {
    Writer() = std::move(writer);
}

Report::Report(Surface& g, frmErrors* list, const Member& member) : g_(g), list_(list), member_(member) {
    if (member_.cursorBeforeHeading) {
        Globals::WaitCursor();
        cursor_ = true;
    }
    ReportKit::Heading heading;
    heading.lines = {member_.title};
    heading.pageBreak = member_.pageBreak;
    heading.restoreBeforeEnds = true;
    ReportKit::PrintHeading(g_, heading);
    if (!cursor_) {
        Globals::WaitCursor();
        cursor_ = true;
    }
}

Report::~Report() {
    // A run that ends early still shows what it found.
    AddHeld();
    if (cursor_) Globals::ReadyCursor();
}

bool Report::Query(Data::RowSet& rs, const QString& sql, const QVariantList& values) {
    if (!Data::DBSelect(rs, sql, values)) return false;
    if (member_.lineEndsAfterQuery > 0) vlp::NewLine(g_, member_.lineEndsAfterQuery);
    return true;
}

void Report::Emit(qint64 code, qint64 id, const QString& text) {
    found_ = true;
    if (run_.ToResultList()) {
        if (list_ && Writer()) held_.append({code, id, text});
        return;
    }
    vlp::Print(g_, text);
    vlp::NewLine(g_);
}

void Report::Rows(Data::RowSet& rs, const std::function<void(Data::RowSet&)>& row) {
    while (!rs.AtEnd()) {
        row(rs);
        rs.MoveNext();
        Yield();
    }
    rs.Close();
}

void Report::Yield() {
    run_.Pace([this] { AddHeld(); });
}

void Report::AddHeld() {
    if (held_.isEmpty()) return;
    // Emptied before the writer runs, so a nested call finds nothing held and no row is added
    // twice.
    const QList<ResultWindows::Finding> rows = std::exchange(held_, {});
    if (list_ && Writer()) Writer()(list_, rows);
}

void Report::Finish() {
    // An empty list reads as a check that did not run.
    AddHeld();
    if (!found_ && run_.ToResultList() && list_ && Writer())
        Writer()(list_, {{ResultWindows::kNothingFound, 0, ResultWindows::kNothingFoundText}});
    ReportKit::PrintFooter(g_, member_.lineEndsBeforeFooter);
    Globals::ReadyCursor();
    // Keeps the destructor from restoring the cursor a second time.
    cursor_ = false;
}

}  // namespace IssueFrame
