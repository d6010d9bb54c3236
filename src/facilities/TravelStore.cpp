/*
 * Supplies the travel rules' queries and turns a list of period or area IDs into names with one
 * statement, which joins the IDs, numbered by position, to their table.
 */
#include "facilities/TravelStore.h"

#include "data/Data_Doors.h"
#include "util/Util5.h"

namespace Facilities {

Data::RecordTable TravelStore::Table() {
    return {QStringLiteral("SELECT TravelID,`Name` FROM travel ORDER BY `Name`"),
            QStringLiteral("SELECT * FROM travel WHERE `TravelID`=?"), QString()};
}

bool TravelStore::LookUpNames(const QStringList& entries, bool periods, QString& names) {
    const QString id = periods ? QStringLiteral("PeriodID") : QStringLiteral("AreaID");
    QStringList rows;
    QVariantList values;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Entries 7 and 3 give two SELECTs bound to 7, 0, 3, 1. The first names the columns for
        // the whole union.
        rows << (i == 0 ? QStringLiteral("SELECT ? AS %1, ? AS TR_DisplayOrder").arg(id)
                        : QStringLiteral("SELECT ?, ?"));
        if (periods)
            values << Util5::Val(entries[i]);
        else
            values << Util5::ValInteger(entries[i]);
        values << qint64(i);
    }
    // An ID without a stored row drops out through the inner join, and a repeated ID repeats its
    // name.
    const QString sql = QStringLiteral(
                            "SELECT GROUP_CONCAT(x.`Name` ORDER BY t.TR_DisplayOrder) AS %1 FROM (%2) AS t "
                            "JOIN %3 AS x ON x.`%4`=t.%4")
                            .arg(periods ? QStringLiteral("Periods") : QStringLiteral("Areas"),
                                 rows.join(QStringLiteral(" UNION ALL ")),
                                 periods ? QStringLiteral("period") : QStringLiteral("area"), id);
    Data::RowSet rs;
    // On failure names keeps the caller's value.
    if (!Data::DBSelect(rs, sql, values)) return false;
    names = rs.AtEnd() ? QString() : rs.StringValue(0);
    rs.Close();
    return true;
}

}  // namespace Facilities
