#include "reports/ReportKit.h"

#include "importexport/ProgressSink.h"

#include <algorithm>
#include <utility>

#include "data/Data_Batch.h"
#include "data/Data_Calendar.h"
#include "data/Data_Session.h"
#include "output/Code128.h"
#include "output/vlp.h"
#include "users/UserStore.h"
#include "util/Util5.h"
#include "util/Yield.h"

#include <QRegularExpression>
#include <QSet>
#include <QVector>

namespace ReportKit {

Run::Run() : destination_(Data::Session.PrintTo) {}

Run::~Run() {
    if (changed_) Data::Session.PrintTo = latest_;
}

bool Run::ToResultList() const {
    return destination_ == vlp::Destination::ResultList;
}

void Run::Yield() {
    ::Yield();
    if (Data::Session.PrintTo != destination_) {
        changed_ = true;
        latest_ = Data::Session.PrintTo;
        Data::Session.PrintTo = destination_;
    }
}

void Run::Pace(const std::function<void()>& beforeTurn) {
    // The window stays answering: at least a turn every few hundredths of a second while the turns are cheap.
    constexpr qint64 kMinSliceNs = 20'000'000;
    constexpr qint64 kSlicesPerTurn = 4;
    if (sinceTurn_.isValid() && sinceTurn_.nsecsElapsed() < sliceNs_) return;
    QElapsedTimer turn;
    turn.start();
    if (beforeTurn) beforeTurn();
    Yield();
    sliceNs_ = std::max(kMinSliceNs, kSlicesPerTurn * turn.nsecsElapsed());
    sinceTurn_.start();
}

void PrintHeading(Surface& g, const Heading& heading) {
    if (heading.pageBreak) vlp::NewPage(g);
    QStringList texts = heading.lines;
    if (heading.title) texts.prepend(vlp::page.ReportTitle);
    vlp::ChangeFontSize(g, heading.sizeChange);
    bool larger = true;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0) {
            vlp::NewLine(g, i == 1 && heading.title ? heading.titleGap : 1);
            if (larger && !heading.linesLarger) {
                vlp::RestoreFontSize(g);
                larger = false;
            }
        }
        const bool last = i + 1 == texts.size();
        if (last && heading.left) vlp::Print(g, *heading.left);
        vlp::Center(g, texts.at(i), false);
        if (last && heading.right) vlp::Right(g, *heading.right);
    }
    if (larger && heading.restoreBeforeEnds) {
        vlp::RestoreFontSize(g);
        larger = false;
    }
    if (heading.lineEnds > 0) vlp::NewLine(g, heading.lineEnds);
    if (heading.below) heading.below(g);
    if (larger) vlp::RestoreFontSize(g);
}

void PrintFooter(Surface& g, qint64 lineEnds) {
    if (lineEnds > 0) vlp::NewLine(g, lineEnds);
    vlp::Print(g, vlp::page.ReportFooter);
}

bool TextGrid() {
    return Data::Session.PrintTo == vlp::Destination::TextFile || Data::Session.PrintTo == vlp::Destination::CSVFile;
}

void TextCell(Surface& g, const QString& text, bool first) {
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    static const QRegularExpression rule(QStringLiteral("^-+$"));
    // The rule between two events of a cell becomes " | ".
    QString oneLine;
    QString gap;
    for (const QString& line : text.split(lineBreaks, Qt::SkipEmptyParts)) {
        const QString piece = line.trimmed();
        if (rule.match(piece).hasMatch()) {
            if (!oneLine.isEmpty()) gap = QStringLiteral(" | ");
            continue;
        }
        if (piece.isEmpty()) continue;
        oneLine += (oneLine.isEmpty() ? QString() : gap.isEmpty() ? QStringLiteral("; ") : gap) + piece;
        gap.clear();
    }
    if (Data::Session.PrintTo == vlp::Destination::CSVFile) {
        // A field of its own; a cell that is not the row's first keeps the empty field before it at a line's start
        // (the corner above the row labels), as the tab does on a text file.
        if (!first && vlp::page.x == 0) vlp::Print(g, QString());
        vlp::Print(g, oneLine);
        return;
    }
    vlp::Print(g, first ? oneLine : QLatin1Char('\t') + oneLine);
}

void LineBarcode(Surface& g, const QString& text) {
    const qint64 x = vlp::page.x, y = vlp::page.y;
    // Bars that would run past the printable width end at its edge instead: a code cut by the paper's edge (or
    // printed into the margin the printer cannot reach) does not scan.
    const qint64 width = Code128::Encode(text).size();
    if (g && vlp::page.x + width > vlp::PageWidth()) vlp::page.x = qMax<qint64>(0, vlp::PageWidth() - width);
    vlp::page.x += vlp::page.PrinterMarginLeft;
    vlp::page.y += vlp::page.PrinterMarginTop;
    vlp::Barcode(g, text, false, 0);
    vlp::page.x = x;
    vlp::page.y = y;
}

void ForEachRow(Run& run, Data::RowSet& rs, const std::function<void(Data::RowSet&)>& row) {
    while (!rs.AtEnd()) {
        row(rs);
        rs.MoveNext();
        // A turn per row of a season's grid cost more than the rows themselves.
        run.Pace();
    }
    rs.Close();
}

bool ReadByKey(QHash<qint64, Data::RowSet>& byKey, const QString& sql, const QList<qint64>& keys,
               const QString& keyColumn, const QVariantList& before, const QVariantList& after) {
    const QList<qint64> all = Distinct(keys);
    const qsizetype times = std::max<qsizetype>(1, sql.count(QStringLiteral("%1")));
    const qsizetype perStatement = std::max<qsizetype>(1, Data::kKeysPerStatement / times);
    for (const QList<qint64>& chunk : Data::Chunks(all, perStatement)) {
        QVariantList values = before;
        for (qsizetype t = 0; t < times; ++t) values += Data::KeyValues(chunk);
        values += after;
        Data::RowSet rs;
        if (!Data::DBSelect(rs, sql.arg(Data::Placeholders(chunk.size())), values)) return false;
        SplitByKey(rs, keyColumn, byKey);
    }
    return true;
}

void SplitByKey(Data::RowSet& rs, const QString& keyColumn, QHash<qint64, Data::RowSet>& byKey) {
    // Each key's rows, their cells one row after another.
    QHash<qint64, QVector<QVariant>> cells;
    const int key = rs.ColumnIndex(keyColumn);
    for (; !rs.AtEnd(); rs.MoveNext()) rs.AppendRow(cells[rs.IntegerValue(key)]);
    for (auto it = cells.begin(); it != cells.end(); ++it)
        byKey.insert(it.key(), Data::RowSet(rs.Columns(), std::move(it.value())));
}

bool TakeByKey(Data::ReadsAhead& reads, int n, const QString& keyColumn, QHash<qint64, Data::RowSet>& byKey) {
    Data::RowSet rs;
    if (!reads.Take(n, rs)) return false;
    SplitByKey(rs, keyColumn, byKey);
    return true;
}

QList<qint64> Distinct(const QList<qint64>& keys) {
    QList<qint64> distinct;
    QSet<qint64> seen;
    for (const qint64 key : keys)
        if (!seen.contains(key)) {
            seen.insert(key);
            distinct << key;
        }
    return distinct;
}

void PrintName(Surface& g, const QString& first, const QString& last, bool useNickname, const QString& nickname) {
    vlp::Print(g, first + QLatin1Char(' ') + last);
    if (useNickname) vlp::Print(g, QStringLiteral(" (") + nickname + QLatin1Char(')'));
}

QString SqlDate(qint64 day) {
    return Data::CampDate(0, day).date().toString(QStringLiteral("yyyy-MM-dd"));
}

QList<qint64> IDList(const ReportParams& params, const QString& key) {
    QList<qint64> ids;
    for (const QString& entry : params.StringValue(key).split(QLatin1Char(','))) ids << Util5::ValInteger(entry);
    return ids;
}

namespace {
std::function<ProgressSink*()> progressSink;
ProgressSink* Sink() {
    return progressSink ? progressSink() : nullptr;
}
// The reports' progress shown now, one inside another.
int progressDepth = 0;
}  // namespace

void SetProgressSink(std::function<ProgressSink*()> sink) {
    progressSink = std::move(sink);
}

Progress::Progress(const QString& status, qint64 total) : total_(total) {
    ++progressDepth;
    if (ProgressSink* sink = Sink()) {
        before_ = sink->Status();
        sink->SetProgress(0);
        sink->SetStatus(status);
    }
}

Progress::~Progress() {
    --progressDepth;
    if (ProgressSink* sink = Sink()) {
        sink->SetProgress(0);
        // The session's line as it is now: a reconnect or a login while the report ran changed it. A report inside
        // another gives back the outer one's status.
        sink->SetStatus(progressDepth > 0 ? before_ : Users::UserStore::StatusLine());
    }
}

void Progress::Done() {
    ++done_;
    if (ProgressSink* sink = Sink())
        sink->SetProgress(total_ > 0 ? std::clamp(double(done_) * 100.0 / double(total_), 0.0, 100.0) : 0.0);
}

bool Progress::Stopped() const {
    // A PDF file that can no longer be made is not worth the rest of the report: its reason is told at the close.
    if (vlp::OutputFailed()) return true;
    ProgressSink* sink = Sink();
    if (!sink || !sink->StopRequested()) return false;
    vlp::StopReport();
    return true;
}

}  // namespace ReportKit
