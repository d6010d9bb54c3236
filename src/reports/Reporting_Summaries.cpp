// The activity summaries: events of a day range counted by activity label (activity name and event type name)
// and by bunk or unit, as one ruled matrix.
#include "reports/Reporting_Summaries.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "output/vlp.h"
#include "reports/ReportKit.h"
#include "reports/RuledGrid.h"
#include "util/Util5.h"

#include <QHash>
#include <QStringList>
#include <QVector>

#include <cmath>

namespace Reporting {

namespace {

// The rows: one per activity and event type (the joined name keeps DISTINCT and the grouping apart by both); the
// label is made from the two names apart (Label).
const char* const kActName =
    " CONCAT(act.Name, IFNULL(etype.Name, '')) AS ActName, act.Name AS Dummy1, etype.Name AS Dummy2, ";

constexpr qint64 kTurnedAlignment = 4;

// A row's label: the activity's name and its event type's, as every list joins them.
QString Label(const Data::RowSet& rs) {
    return Util5::ActivityWithType(rs.StringValue(QStringLiteral("Dummy1")), rs.StringValue(QStringLiteral("Dummy2")));
}

struct Column {
    qint64 id = 0;
    QString name;
    bool unitStart = false;  // the bunk band's double line
};

// One count of the statement: a cell's column and label, and what it prints.
struct Count {
    qint64 id = 0;
    QString label;
    QString text;
};

// One matrix row: the label and what each column prints (two groups joining to one label may both print into
// a cell, one over the other).
struct MatrixRow {
    QString label;
    QVector<QStringList> cells;
};

// What the twins do differently.
struct Member {
    QString word;  // the camp's word in the heading
    bool bunks = false;
    bool titleLines = true;
    QString listSql;  // the columns, in their order
    QString idColumn;
    // The counts, one row per label and column, in the labels' order; rows of no count (Cnt 0: hidden events,
    // another activity's) print nothing.
    QString countSql;
};

QString Num(qint64 n) {
    return QString::number(n);
}

// The bunk tickets of the range are grouped by activity, event type and bunk first, and only those groups get
// their names and their order; the visible events of the activity asked for are counted. The outer grouping joins
// the event types that have no etype row into one, as the join to etype does. The columns are the bunks with any
// ticket of the range, read apart: a bunk whose only tickets are on custom events (no activity) has no count, yet
// its column.
Member BunkMember(qint64 first, qint64 last, qint64 actID) {
    Member m;
    m.word = Data::Days.BunkWord;
    m.bunks = true;
    m.titleLines = actID == 0;
    const QString days =
        QStringLiteral("event.DayOfCamp>=") + Num(first) + QStringLiteral(" AND event.DayOfCamp<=") + Num(last);
    m.listSql = QStringLiteral(
                    "SELECT BunkID, `Name`, UnitID FROM bunk WHERE BunkID IN (SELECT DISTINCT BunkID FROM btkt INNER "
                    "JOIN event ON btkt.EventID=event.EventID WHERE ") +
                days + QStringLiteral(") ORDER BY DisplayOrder");
    m.idColumn = QStringLiteral("BunkID");
    m.countSql =
        QStringLiteral("SELECT CAST(SUM(cell.Cnt) AS SIGNED) AS Cnt, bunk.BunkID, bunk.`Name` AS BunkName, ") +
        QString::fromLatin1(kActName) +
        QStringLiteral(
            "bunk.DisplayOrder AS Dummy3 FROM (((SELECT event.ActID, event.ETypeID, btkt.BunkID, "
            "SUM(event.HiddenEvent=0") +
        (actID != 0 ? QStringLiteral(" AND event.ActID=") + Num(actID) : QString()) +
        QStringLiteral(") AS Cnt FROM event INNER JOIN btkt ON event.EventID=btkt.EventID WHERE ") + days +
        QStringLiteral(
            " GROUP BY event.ActID, event.ETypeID, btkt.BunkID) AS cell INNER JOIN act ON "
            "cell.ActID=act.ActID) LEFT JOIN etype ON cell.ETypeID=etype.ETypeID) INNER JOIN bunk ON "
            "cell.BunkID=bunk.BunkID GROUP BY act.ActID, etype.ETypeID, cell.BunkID ORDER BY act.Name, etype.Name, "
            "bunk.DisplayOrder, act.ActID, etype.ETypeID");
    return m;
}

Member UnitMember(qint64 first, qint64 last) {
    Member m;
    m.word = Data::Days.UnitWord;
    m.listSql = QStringLiteral("SELECT UnitID, `Name` FROM unit ORDER BY DisplayOrder");
    m.idColumn = QStringLiteral("UnitID");
    m.countSql = QStringLiteral("SELECT Count(*) AS Cnt, unit.UnitID, unit.`Name` AS UnitName, ") +
                 QString::fromLatin1(kActName) +
                 QStringLiteral(
                     "unit.DisplayOrder AS Dummy3 FROM ((((event INNER JOIN act ON event.ActID=act.ActID) LEFT JOIN "
                     "etype ON event.ETypeID=etype.ETypeID) INNER JOIN stkt ON event.EventID=stkt.EventID) INNER "
                     "JOIN staff ON stkt.StaffID=staff.StaffID) INNER JOIN unit ON staff.StaffID=unit.DefaultStaffID "
                     "WHERE event.DayOfCamp>=") +
                 Num(first) + QStringLiteral(" AND event.DayOfCamp<=") + Num(last) +
                 QStringLiteral(
                     " AND event.HiddenEvent=0 GROUP BY act.ActID, etype.ETypeID, unit.UnitID ORDER BY "
                     "act.Name, etype.Name, unit.DisplayOrder, act.ActID, etype.ETypeID");
    return m;
}

class ActSum {
public:
    ActSum(Surface& g, Member member, qint64 first, qint64 last)
        : g_(g), m_(std::move(member)), first_(first), last_(last) {}

    void Run() {
        ReportKit::Run run;
        QVector<Count> counts;
        if (!ReadCounts(counts) || !ReadColumns()) return;
        const QVector<MatrixRow> rows = Rows(counts);
        if (n_ > 0) c_ = std::trunc(double(vlp::PageWidth() - w_) / double(n_));
        // The first label starts the first page.
        if (!RuledGrid::LineOutput()) vlp::page.y = vlp::PageHeight();
        for (const MatrixRow& row : rows) {
            PrintRow(row);
            run.Yield();
        }
        ReportKit::PrintFooter(g_, 2);
    }

private:
    qint64 X(qint64 c) const { return w_ + qint64(c_ * double(c - 1)); }

    bool ReadCounts(QVector<Count>& counts) {
        Data::RowSet rs;
        if (!Data::DBSelect(rs, m_.countSql)) return false;
        for (; !rs.AtEnd(); rs.MoveNext()) {
            if (rs.IntegerValue(QStringLiteral("Cnt")) == 0) continue;
            counts.append({rs.IntegerValue(m_.idColumn), Label(rs), rs.StringValue(QStringLiteral("Cnt"))});
        }
        return true;
    }

    // Every unit; the bunks with a ticket of the range.
    bool ReadColumns() {
        Data::RowSet rs;
        if (!Data::DBSelect(rs, m_.listSql)) return false;
        // Indices 0 and N + 1 stay empty.
        columns_ = QVector<Column>(1);
        qint64 previousUnit = 0;
        for (; !rs.AtEnd(); rs.MoveNext()) {
            Column col;
            col.id = rs.IntegerValue(m_.idColumn);
            col.name = rs.StringValue(QStringLiteral("Name"));
            if (m_.bunks) {
                const qint64 unit = rs.IntegerValue(QStringLiteral("UnitID"));
                col.unitStart = unit != previousUnit;
                previousUnit = unit;
                band_ = qMax(band_, vlp::StringWidth(g_, col.name));
            }
            if (!byID_.contains(col.id)) byID_.insert(col.id, int(columns_.size()));
            columns_.append(col);
        }
        n_ = columns_.size() - 1;
        columns_.append(Column());
        band_ += 2;
        return true;
    }

    // The counts as matrix rows, and the label column as wide as the widest label of any of them (labels alike
    // but for case join to one row). A count whose ID is among no column (a bunk added between the statements)
    // is dropped: no cell of the matrix is its.
    QVector<MatrixRow> Rows(const QVector<Count>& counts) {
        QVector<MatrixRow> rows;
        QString measured;
        for (const Count& count : counts) {
            const QString& label = count.label;
            // The counts come by label: each label is measured once.
            if (label != measured || rows.isEmpty()) {
                w_ = qMax(w_, vlp::StringWidth(g_, label));
                measured = label;
            }
            if (rows.isEmpty() || rows.last().label.compare(label, Qt::CaseInsensitive) != 0)
                rows.append({label, QVector<QStringList>(int(n_ + 2))});
            const auto column = byID_.constFind(count.id);
            if (column == byID_.constEnd()) continue;
            rows.last().cells[column.value()].append(count.text);
        }
        return rows;
    }

    void PrintRow(const MatrixRow& row) {
        if (pages_ == 0 || RuledGrid::PageDue()) StartPage();
        RuledGrid::NextRow(g_);
        RuledGrid::Rule(g_);
        vlp::Print(g_, row.label);
        for (qint64 c = 1; c <= n_ + 1; ++c) {
            qint64 left = X(c);
            if (!RuledGrid::LineOutput()) {
                left += SeparatorAt(left, c, RuledGrid::kRowHeight);
            }
            if (c > n_) break;
            const QStringList& texts = row.cells[int(c)];
            if (RuledGrid::LineOutput()) {
                // One text per cell on a line: the last count printed into it.
                const QString text = texts.isEmpty() ? QString() : texts.last();
                if (!text.isEmpty()) RuledGrid::PlaceX(g_, RuledGrid::Centred(left, c_, vlp::StringWidth(g_, text)));
                RuledGrid::Cell(g_, text);
                continue;
            }
            for (const QString& text : texts) {
                vlp::page.x = RuledGrid::Centred(left, c_, vlp::StringWidth(g_, text));
                vlp::Print(g_, text);
            }
        }
        // The pen past the last column, so that the next row starts a line of its own. A CSV field leaves the pen
        // where it was, and X of the last edge is 0 on such a file when the widest label's length is a multiple of
        // the column count: the row still ends its record.
        vlp::page.x = X(n_ + 1);
        if (RuledGrid::LineOutput()) vlp::page.x = qMax<qint64>(vlp::page.x, 1);
    }

    // The column's separator at x over height; a unit start gets a second line beside it. The shift it adds.
    qint64 SeparatorAt(qint64 atX, qint64 c, qint64 height) {
        RuledGrid::Separator(g_, atX, height);
        if (!m_.bunks || !columns_[int(c)].unitStart) return 0;
        RuledGrid::Separator(g_, atX + 1, height);
        return 1;
    }

    void StartPage() {
        if (pages_ > 0) {
            vlp::NewPage(g_);
        } else {
            vlp::page.y = 0;
            if (m_.titleLines)
                RuledGrid::TitleLines(
                    g_, m_.word + QStringLiteral(" Activity Summary ") + Data::ReportDaysInfo(first_, last_));
        }
        ++pages_;
        if (RuledGrid::LineOutput())
            LineHeading();
        else if (m_.bunks)
            BunkBand();
        else
            UnitHeading();
    }

    // The bunk names turned upwards in a band as high as the widest name; the first rule closes the band.
    void BunkBand() {
        const qint64 top = vlp::page.y;
        for (qint64 c = 1; c <= n_ + 1; ++c) {
            vlp::DrawLine(g_, X(c), top, X(c), top + band_);
            if (columns_[int(c)].unitStart) vlp::DrawLine(g_, X(c) + 1, top, X(c) + 1, top + band_);
        }
        vlp::page.y = top + band_ - 2;
        for (qint64 c = 1; c <= n_ + 1; ++c) {
            vlp::page.x = X(c) + 2;
            vlp::Print90(g_, columns_[int(c)].name, kTurnedAlignment);
        }
        vlp::page.y -= RuledGrid::kRowHeight - 2;
    }

    // The unit names centred in a row of their own; the first rule falls along its bottom. A name wider than its
    // column is squeezed into it, so that neighbouring names do not run together.
    void UnitHeading() {
        vlp::page.x = w_;
        for (qint64 c = 1; c <= n_ + 1; ++c) {
            RuledGrid::Separator(g_, vlp::page.x);
            const QString& name = columns_[int(c)].name;
            const qint64 room = qint64(c_) - 2;
            const qint64 width = vlp::StringWidth(g_, name);
            if (width > room && room > 0) {
                vlp::page.x += 1;
                vlp::Print(g_, name, double(room), true);
            } else {
                vlp::page.x = RuledGrid::Centred(vlp::page.x, c_, width);
                vlp::Print(g_, name);
            }
            vlp::page.x = w_ + qint64(c_ * double(c));
        }
    }

    // On a text or CSV file the heading is one line of column names after an empty label.
    void LineHeading() {
        RuledGrid::Cell(g_, QString());
        for (qint64 c = 1; c <= n_; ++c) {
            const QString& name = columns_[int(c)].name;
            const qint64 at = m_.bunks ? X(c) : RuledGrid::Centred(X(c), c_, vlp::StringWidth(g_, name));
            RuledGrid::PlaceX(g_, at);
            RuledGrid::Cell(g_, name);
        }
    }

    Surface& g_;
    Member m_;
    qint64 first_;
    qint64 last_;
    qint64 n_ = 0;
    QVector<Column> columns_;
    QHash<qint64, int> byID_;
    qint64 band_ = 0;
    qint64 w_ = 0;
    double c_ = 0;
    qint64 pages_ = 0;
};

}  // namespace

void BunkActSum(Surface& g, ReportParams& params, frmErrors*) {
    const qint64 first = params.IntegerValue(QStringLiteral("DayBegin"));
    const qint64 last = params.IntegerValue(QStringLiteral("DayEnd"));
    const qint64 actID = params.IntegerValue(QStringLiteral("ActID"));
    ActSum(g, BunkMember(first, last, actID), first, last).Run();
}

void UnitActSum(Surface& g, ReportParams& params, frmErrors*) {
    const qint64 first = params.IntegerValue(QStringLiteral("DayBegin"));
    const qint64 last = params.IntegerValue(QStringLiteral("DayEnd"));
    ActSum(g, UnitMember(first, last), first, last).Run();
}

}  // namespace Reporting
