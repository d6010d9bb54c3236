// The quality grid shared by the staff and bunk checks: the period index and the layered schedule poured into it.
#include "data/Data_Batch.h"
#include "data/Data_Doors.h"
#include "data/Data_Calendar.h"
#include "events/Events.h"

#include <QSet>

#include <optional>

namespace Events {

// Codes 0 and 1 pass through and all others, such as 5 or -1, become 2. The test is made on the
// 64-bit value before it is narrowed, so 256 gives 2 and does not wrap round to 0.
quint8 NormalGender(qint64 value) {
    // The messages know three cases only, so every other code is read as the third one.
    return value == 0 || value == 1 ? quint8(value) : quint8(2);
}

// Has to run before any row is poured, since pouring looks up PeriodIndex and the First to Last
// range set here. When the read fails it returns before the grid is touched.
bool LoadQualityGrid(QualityGrid& grid, qint64 dayBegin, qint64 dayEnd) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT PeriodID FROM period ORDER BY DisplayOrder"))) return false;
    // Sized from the rows read, not from a separate count: a period added in between cannot overrun the grid.
    grid.PeriodIDs = {0};
    grid.PeriodIndex.clear();
    while (!rs.AtEnd()) {
        const qint64 id = rs.IntegerValue(QStringLiteral("PeriodID"));
        grid.PeriodIDs << id;
        // Positions count from 1 in display order, because slot 0 of PeriodIDs is a filler:
        // periods read as 7, 3, 9 get the indexes 1, 2, 3, and Periods becomes 3.
        grid.PeriodIndex.insert(id, int(grid.PeriodIDs.size() - 1));
        rs.MoveNext();
    }
    grid.Periods = int(grid.PeriodIDs.size() - 1);
    grid.Days = std::max<qint64>(Data::Days.MaxDay + 1, 0);
    // Days outside the season have no cells; the range is narrowed to the days that do.
    grid.First = std::max<qint64>(dayBegin, 0);
    // With no days in the season Last becomes -1 while First is at least 0, so the day loops do
    // not run and every poured row is turned away.
    grid.Last = std::min<qint64>(dayEnd, grid.Days - 1);
    // Each day has one cell more than there are periods, as index 0 is kept: 10 days of 3 periods
    // make 40 cells.
    grid.Cells = QVector<EventQualityRecord>(int(grid.Days * (grid.Periods + 1)));
    return true;
}

void FillQualityGrid(QualityGrid& grid, MySQL::RowSet& rows,
                     const std::function<void(EventQualityRecord&, const MySQL::RowSet&)>& fillCell) {
    for (; !rows.AtEnd(); rows.MoveNext()) PourQualityRow(grid, rows, fillCell);
}

void PourQualityRow(QualityGrid& grid, const MySQL::RowSet& row,
                    const std::function<void(EventQualityRecord&, const MySQL::RowSet&)>& fillCell) {
    PourQualityEvent(grid, row.IntegerValue(QStringLiteral("DayOfCamp")), row.IntegerValue(QStringLiteral("PeriodID")),
                     row.IntegerValue(QStringLiteral("Layer")) == 1,
                     [&](EventQualityRecord& cell) { fillCell(cell, row); });
}

// The first row to reach an empty cell keeps it, so rows must come with the lowest layer first. A
// second row of layer 1 turns the cell into a conflict, marked -1: own events 40 and then 41 in
// one slot leave -1, and later rows change nothing there. A later row of layer 2 or 3 on a taken
// cell is dropped.
void PourQualityEvent(QualityGrid& grid, qint64 day, qint64 periodID, bool ownLayer,
                      const std::function<void(EventQualityRecord&)>& fillCell) {
    const auto p = grid.PeriodIndex.constFind(periodID);
    if (p == grid.PeriodIndex.constEnd() || day < grid.First || day > grid.Last) return;
    EventQualityRecord& cell = grid.At(day, *p);
    if (cell.EventID == 0) {
        fillCell(cell);
    } else if (ownLayer && cell.EventID > 0) {
        // The whole record is reset, not just its EventID, because JudgeDailyLimits compares the
        // ActID of later cells without looking at their EventID; the first event's activity would
        // still be counted.
        cell = EventQualityRecord();
        cell.EventID = -1;
    }
}

void PourQualityRows(QHash<qint64, QualityGrid>& grids, MySQL::RowSet& rows, bool toEvery,
                     const std::function<void(EventQualityRecord&, const MySQL::RowSet&)>& fillCell) {
    for (; !rows.AtEnd(); rows.MoveNext()) {
        if (toEvery) {
            // The row read once for all the grids: its cell is made the first time an empty one takes it.
            const qint64 day = rows.IntegerValue(QStringLiteral("DayOfCamp"));
            const qint64 periodID = rows.IntegerValue(QStringLiteral("PeriodID"));
            const bool ownLayer = rows.IntegerValue(QStringLiteral("Layer")) == 1;
            std::optional<EventQualityRecord> made;
            for (auto grid = grids.begin(); grid != grids.end(); ++grid)
                PourQualityEvent(*grid, day, periodID, ownLayer, [&](EventQualityRecord& cell) {
                    // fillCell runs at most once per row here and its result is copied to the
                    // other grids, so it must not depend on which grid the cell belongs to.
                    if (!made) fillCell(made.emplace(), rows);
                    cell = *made;
                });
            continue;
        }
        // The Owner column is needed only on this path; a row whose owner has no grid is skipped.
        const auto grid = grids.find(rows.IntegerValue(QStringLiteral("Owner")));
        if (grid != grids.end()) PourQualityRow(*grid, rows, fillCell);
    }
}

// Empty and conflict cells are left out, and the set asks for each activity once. Names are added
// to what the caller's hash already holds.
bool QualityGridActNames(const QHash<qint64, QualityGrid>& grids, QHash<qint64, QString>& names) {
    QSet<qint64> acts;
    for (const QualityGrid& grid : grids)
        for (const EventQualityRecord& cell : grid.Cells)
            if (cell.EventID > 0) acts.insert(cell.ActID);
    return Data::DBSelectIn(QStringLiteral("SELECT ActID, `Name` FROM act WHERE ActID IN (%1)"),
                            QList<qint64>(acts.cbegin(), acts.cend()), [&](Data::RowSet& rs) {
                                for (; !rs.AtEnd(); rs.MoveNext())
                                    names.insert(rs.IntegerValue(QStringLiteral("ActID")),
                                                 rs.StringValue(QStringLiteral("Name")));
                            });
}

// Order and duplicates are kept, and blank entries vanish: "12abc, ,x,-3" gives 12, 0, -3.
QList<qint64> NormalIDList(const QString& text) {
    QList<qint64> ids;
    for (const QString& entry : text.split(QLatin1Char(','))) {
        const QString t = entry.trimmed();
        if (t.isEmpty()) continue;
        // Like the typed number it stands for: the leading digits count, anything else reads as 0.
        int n = 0;
        if (n < t.size() && (t[n] == QLatin1Char('-') || t[n] == QLatin1Char('+'))) ++n;
        while (n < t.size() && t[n].isDigit() && t[n].unicode() < 128) ++n;
        bool ok = false;
        // A lone sign, or a number too large for 64 bits, fails to convert and also reads as 0.
        const qint64 v = t.left(n).toLongLong(&ok);
        ids << (ok ? v : 0);
    }
    return ids;
}

// Refers to stkt, so it has to follow a join that brings that table in.
const QString DefaultStaffMatch =
    QStringLiteral("INNER JOIN db ON db.ParamName='DefaultStaff' AND stkt.StaffID=CAST(db.ParamValue AS UNSIGNED)");

// Call it after the layers 1 and 2 are poured: it fills only cells still empty, and poured first
// it would take their places and make a following row of layer 1 a conflict.
bool PourDefaultStaffLayer(QHash<qint64, QualityGrid>& grids, const QString& part, const QVariantList& range,
                           const std::function<void(EventQualityRecord&, const MySQL::RowSet&)>& fillCell) {
    Data::RowSet rows;
    if (!Data::DBSelect(
            rows,
            QString(part).arg(QStringLiteral("3"),
                              QStringLiteral("INNER JOIN stkt ON stkt.EventID=event.EventID ") + DefaultStaffMatch,
                              QStringLiteral("1=1"), QStringLiteral("0")),
            range))
        return false;
    PourQualityRows(grids, rows, true, fillCell);
    return true;
}

// The closing ORDER BY covers the whole union, and the first-come rule of PourQualityEvent rests
// on it.
QString LayeredSelect(const QString& part, const QString& ownJoins, const QString& ownWhere, const QString& unitJoins,
                      const QString& unitWhere, const QString& campJoins) {
    return part.arg(QStringLiteral("1"), ownJoins, ownWhere) + QStringLiteral("\nUNION ALL\n") +
           part.arg(QStringLiteral("2"), unitJoins, unitWhere) + QStringLiteral("\nUNION ALL\n") +
           part.arg(QStringLiteral("3"), campJoins, QStringLiteral("1=1")) + QStringLiteral("\nORDER BY Layer;");
}

// Each cell counts itself and the later cells of its day with the same activity. With a limit of 1
// and the activity in periods 1, 2 and 4, period 1 reports (3), period 2 reports (2) and period 4
// nothing. A MaxPerDay of 0 skips both the limit and the consecutive rule. Texts are appended to
// QualityInfo, which is not cleared here.
bool JudgeDailyLimits(const QualityGrid& grid, bool consecutiveRule, const std::function<QString(qint64)>& actName) {
    const QString eol = QStringLiteral("\n");
    const auto name = [&](qint64 id) { return actName ? actName(id) : GetActName(id); };
    bool found = false;
    const int n = grid.Periods;
    for (qint64 d = grid.First; d <= grid.Last; ++d) {
        for (int p = 1; p <= n; ++p) {
            const EventQualityRecord& cell = grid.At(d, p);
            if (cell.EventID <= 0 || cell.MaxPerDay == 0) continue;
            int count = 1;
            for (int q = p + 1; q <= n; ++q) {
                if (grid.At(d, q).ActID != cell.ActID) continue;
                ++count;
                // Neighbours are adjacent in display order, not by PeriodID, and the earlier
                // cell's Consecutive flag decides.
                if (consecutiveRule && q == p + 1 && !cell.Consecutive) {
                    QualityInfo += QStringLiteral("Consecutive ") + name(cell.ActID) + QStringLiteral(" not allowed ") +
                                   Data::DayInfo(d) + eol;
                    found = true;
                }
            }
            if (cell.MaxPerDay < count) {
                QualityInfo += QStringLiteral("Too many ") + name(cell.ActID) + QStringLiteral(" (") +
                               QString::number(count) + QStringLiteral(") ") + Data::DayInfo(d) + eol;
                found = true;
            }
        }
    }
    return found;
}

bool AppendTravel(qint64 itemType, qint64 id, qint64 dayBegin, qint64 dayEnd) {
    const QString travel = CheckTravel(itemType, id, dayBegin, dayEnd);
    QualityInfo += travel;
    return !travel.isEmpty();
}

// The order must match the placeholders of LayeredSelect's three parts: range and id for layers 1
// and 2, the range alone for layer 3. The range is the one LoadQualityGrid narrowed, so the grid
// must be loaded first.
QVariantList LayeredValues(const QualityGrid& grid, qint64 id) {
    return {grid.First, grid.Last, id, grid.First, grid.Last, id, grid.First, grid.Last};
}

}  // namespace Events
