// The pieces every report routine shares: the heading block and the footer as data, the row loop that lets the
// event loop run after each row while keeping the run's destination, and the small texts several reports print.
#pragma once

#include "data/Data_Doors.h"
#include "data/Data_ReadsAhead.h"
#include "output/ReportParams.h"
#include "platform/Graphics.h"

#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>

class ProgressSink;

namespace ReportKit {

// The destination of one run, taken when the run starts. Another window may set Data::Session.PrintTo while the run
// yields (the main window puts its toolbar's choice back when it is activated); the run puts its own back after
// each yield, or the next row would draw for a destination that has no surface, and on its end leaves the
// latest choice of the others in place.
class Run {
public:
    Run();
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    qint64 Destination() const { return destination_; }
    bool ToResultList() const;
    // Lets the event loop run once, then holds the destination again.
    void Yield();
    // Yield, but only once a slice of work has passed since the last turn (the first call turns at once), with
    // beforeTurn run just before the turn. A turn costs what the windows do in it, a result list laying out all its
    // rows again, so a turn after each of many rows grew with their square. A slice lasts some times as long as
    // the last turn took, so the turns stay a small share of the run however much they cost.
    void Pace(const std::function<void()>& beforeTurn = {});

private:
    qint64 destination_ = 0;
    QElapsedTimer sinceTurn_;
    qint64 sliceNs_ = 0;
    bool changed_ = false;
    qint64 latest_ = 0;
};

// A report's heading block. The reports differ in whether a page break comes first and whether the size is
// restored before or after the closing line ends; the lines are centred at the larger size, one line end apart.
// A few headings depart further: no camp title, a wider gap under the title, only the title larger, texts at
// either side of the last line, or more drawn at the heading's size under it.
struct Heading {
    QStringList lines;  // after vlp::page.ReportTitle
    bool pageBreak = true;
    bool restoreBeforeEnds = false;
    qint64 lineEnds = 2;
    qint64 sizeChange = 2;
    bool title = true;        // false: no camp title, the first line takes its place
    qint64 titleGap = 1;      // the line ends between the title and the first line
    bool linesLarger = true;  // false: only the title is larger, its size restored after its line end
    // Printed on the last line: left from the pen before its centred text, right flush right after it.
    std::optional<QString> left;
    std::optional<QString> right;
    // Drawn at the heading's size after the closing line ends, before the size is restored (column heads, a
    // unit's leaders).
    std::function<void(Surface&)> below;
};
void PrintHeading(Surface& g, const Heading& heading);
// lineEnds line ends (none for 0), then vlp::page.ReportFooter at the left edge.
void PrintFooter(Surface& g, qint64 lineEnds);

// A grid on a text or CSV file: there the pen moved by hand writes nothing, so a grid row is one line (one
// record, ended by the next line) whose cells follow one another apart by a tab (a field each on a CSV file), a
// cell of several lines joined by "; ".
bool TextGrid();
// The cell at the end of the line: a tab first unless it is the line's first, then the cell on one line; on a CSV
// file a field (an empty one first when a cell that is not the first starts the line).
void TextCell(Surface& g, const QString& text, bool first = false);
// The Code 128 bars of text (no text under them, the default height) at the pen through the page margins, as a
// line's text is placed, so a list's bars stand on paper by the line they belong to; bars that would run past the
// printable width end at its right edge. The pen is kept.
void LineBarcode(Surface& g, const QString& text);

// Every row of rs in order: row(rs), then the next row, the event loop let run as Run::Pace lets it. The row set
// is closed at the end.
void ForEachRow(Run& run, Data::RowSet& rs, const std::function<void(Data::RowSet&)>& row);

// The rows of sql for every chunk of keys, split by the key column named: each key's rows in the order read, a key
// without rows missing. "%1" in sql stands for the chunk's placeholders wherever it stands, the chunk bound there
// each time, between before and after. The set forms read a chunk of bunks, persons or activities per statement
// this way instead of one statement each. False when a read failed (the user has been told).
bool ReadByKey(QHash<qint64, Data::RowSet>& byKey, const QString& sql, const QList<qint64>& keys,
               const QString& keyColumn, const QVariantList& before = {}, const QVariantList& after = {});
// The rows of rs split by the key column named, as ReadByKey splits them; rs is read to its end.
void SplitByKey(Data::RowSet& rs, const QString& keyColumn, QHash<qint64, Data::RowSet>& byKey);
// Read n of reads taken and split so. False when it failed (the user has been told).
bool TakeByKey(Data::ReadsAhead& reads, int n, const QString& keyColumn, QHash<qint64, Data::RowSet>& byKey);
// Each key once, in the order first given.
QList<qint64> Distinct(const QList<qint64>& keys);

// ---- Shared pieces ----

// first, a blank and last, and with the nickname in use " (" nickname ")": two prints, as the lists set them.
void PrintName(Surface& g, const QString& first, const QString& last, bool useNickname, const QString& nickname);
// A camp day as an SQL date text ("2025-07-04"), for statements that carry their days as text.
QString SqlDate(qint64 day);
// The IDs of a list parameter ("BunkList" ...) read once as integers, in list order.
QList<qint64> IDList(const ReportParams& params, const QString& key);

// The main window's bar and status line for reports that run long; the main window registers where they are
// (nullptr while there is none). Without a registration the reports show no progress.
void SetProgressSink(std::function<ProgressSink*()> sink);

// One long report's progress on that channel: the status while it runs, the bar after each of total parts; however
// it ends, the bar is cleared and the status line shows the session's line as it is then (a nested one: the outer's).
class Progress {
public:
    Progress(const QString& status, qint64 total);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    void Done();  // one more part done
    // Whether the user asked the report to stop, or its PDF file can no longer be made (the report then ends after
    // the part it has done).
    bool Stopped() const;

private:
    qint64 total_ = 0;
    qint64 done_ = 0;
    QString before_;
};

}  // namespace ReportKit
