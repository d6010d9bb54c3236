// The frame every issue report follows: the heading block, the wait cursor, the query, one finding per row (a
// result-list row on the result list, a printed line elsewhere) and the footer. A member gives its departures
// as data and its rows through Emit.
#pragma once

#include "data/Data_Doors.h"
#include "output/ReportParams.h"
#include "output/ResultItems.h"
#include "platform/Graphics.h"
#include "reports/ReportKit.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QtGlobal>

#include <functional>

namespace IssueFrame {

// Adds rows to a result list, as one insertion; the desktop installs the result list's own (vlp::AddItems).
using RowWriter = std::function<void(frmErrors* list, const QList<ResultWindows::Finding>& findings)>;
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
    // One finding: a result-list row with its record code and ID, or the text printed on a line of its own. The
    // rows of a result list are held and added together at the next turn of the event loop (and at the end).
    void Emit(qint64 code, qint64 id, const QString& text);
    // Each row in order, the event loop let run between rows as Yield lets it.
    void Rows(Data::RowSet& rs, const std::function<void(Data::RowSet&)>& row);
    // The event loop let run once a slice of work has passed since its last turn (ReportKit::Run::Pace), the rows
    // held added first; for findings read before the loop, and between rows.
    void Yield();
    // The line ends and the footer; a result list given no finding gets a row that says it found none.
    void Finish();

private:
    Surface& g_;
    frmErrors* list_;
    Member member_;
    ReportKit::Run run_;
    bool cursor_ = false;
    bool found_ = false;                  // a finding was emitted
    QList<ResultWindows::Finding> held_;  // result-list rows not yet added

    void AddHeld();
};

}  // namespace IssueFrame
