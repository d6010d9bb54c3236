// The frame every issue report follows: the heading block, the wait cursor, the query, one finding per row (a
// result-list row on the result list, a printed line elsewhere) and the footer. A member gives its departures
// as data and its rows through Emit.
#pragma once

#include "data/Data_Doors.h"
#include "output/ReportParams.h"
#include "platform/Graphics.h"
#include "reports/ReportKit.h"

#include <QString>
#include <QVariantList>
#include <QtGlobal>

#include <functional>

namespace IssueFrame {

// Adds one row to a result list; the desktop installs the result list's own (vlp::Item).
using RowWriter = std::function<void(frmErrors* list, qint64 code, qint64 id, const QString& text)>;
void SetRowWriter(RowWriter writer);

// How a member departs from the frame.
struct Member {
    QString title;                     // the heading's second line
    bool cursorBeforeHeading = false;  // the wait cursor comes on before the heading block
    bool pageBreak = true;             // a page break before the heading block
    qint64 lineEndsAfterQuery = 0;     // after a successful query
    qint64 lineEndsBeforeFooter = 2;
};

// One run of a member. Made, it has printed the heading block with the wait cursor on; the cursor goes off
// however the run ends.
class Report {
public:
    Report(Surface& g, frmErrors* list, const Member& member);
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // Runs the statement; False (the door has shown the error) ends the report with no footer.
    bool Query(Data::RowSet& rs, const QString& sql, const QVariantList& values = {});
    // One finding: a result-list row with its record code and ID, or the text printed on a line of its own.
    void Emit(qint64 code, qint64 id, const QString& text);
    // Each row in order with one turn of the event loop after it.
    void Rows(Data::RowSet& rs, const std::function<void(Data::RowSet&)>& row);
    // One turn of the event loop, as Rows takes after a row, for findings read before the loop.
    void Yield() { run_.Yield(); }
    // The line ends and the footer; a result list given no finding gets a row that says it found none.
    void Finish();

private:
    Surface& g_;
    frmErrors* list_;
    Member member_;
    ReportKit::Run run_;
    bool cursor_ = false;
    bool found_ = false;  // a finding was emitted
};

}  // namespace IssueFrame
