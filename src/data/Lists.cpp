#include "data/Lists.h"

#include "data/Data_Doors.h"
#include "data/Data_Calendar.h"
#include "data/Data_Records.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace Lists {

namespace {

// Every choice list has these result columns, so a caller may show or order by any of them; anything else is
// refused rather than pasted into SQL.
QString ChoiceColumn(const QString& column) {
    for (const char* known : {"Name", "Description", "DisplayOrder"})
        if (column.compare(QLatin1String(known), Qt::CaseInsensitive) == 0) return QLatin1String(known);
    return QString();
}

}  // namespace

QString GetListFields(qint64 itemType) {
    const RecordCode::Entry* e = RecordCode::Find(itemType);
    if (!e || !e->listFields) return QStringLiteral("<<GetListFields: Unknown ItemType %1>>").arg(itemType);
    return QLatin1String(e->listFields);
}

ChoiceQuery BuildChoiceQuery(qint64 itemType, bool withNone, const QString& column) {
    ChoiceQuery q;
    QString order;
    if (column.isEmpty()) {
        q.column = QStringLiteral("Name");
        order = Data::GetListOrderBy(itemType);
    } else {
        q.column = ChoiceColumn(column);
        if (q.column.isEmpty()) return q;
        order = QLatin1Char('`') + q.column + QLatin1Char('`');
    }

    if (itemType == RecordCode::Bunk) {
        // Only the bunks in camp during the active day range: those with a session that overlaps it.
        q.sql = QStringLiteral(
            "SELECT DISTINCT bunk.BunkID,bunk.Name,bunk.Description,bunk.DisplayOrder FROM (bunk INNER JOIN "
            "bunksession ON bunk.BunkID = bunksession.BunkID) INNER JOIN session ON bunksession.SessionID = "
            "session.SessionID WHERE session.DayBegin<=? AND session.DayEnd>=?");
        q.values = {Data::Days.DayEnd, Data::Days.DayBegin};
    } else {
        q.sql = QStringLiteral("SELECT ") + GetListFields(itemType) + QStringLiteral(" FROM ") +
                Data::GetTableName(itemType);
    }
    // The "(None)" row takes the list's column names and sorts among the other rows.
    q.sql += withNone ? QStringLiteral(" UNION ALL SELECT * FROM none ORDER BY ") : QStringLiteral(" ORDER BY ");
    q.sql += order;
    return q;
}

bool ReadChoices(qint64 itemType, bool withNone, const QString& column, QList<Choice>& rows) {
    const ChoiceQuery q = BuildChoiceQuery(itemType, withNone, column);
    if (q.sql.isEmpty()) {
        qWarning("Lists: %s is not a column of a choice list", qPrintable(column));
        return false;
    }
    Data::RowSet rs;
    if (!Data::DBSelect(rs, q.sql, q.values)) return false;
    const QString key = Data::GetKeyFieldName(itemType);
    QList<Choice> read;
    read.reserve(rs.RowCount());
    for (; !rs.AtEnd(); rs.MoveNext()) read.append(Choice{rs.IntegerValue(key), rs.StringValue(q.column)});
    rows = std::move(read);
    return true;
}

QString ActLocRecord::Name() const {
    return QString::fromUtf8(name_.data(), nameLength_);
}

void ActLocRecord::SetName(const QString& name) {
    const QByteArray bytes = name.toUtf8();
    qsizetype n = std::min<qsizetype>(bytes.size(), kNameBytes);
    // Never keep half a character: back up over UTF-8 continuation bytes when the cut falls inside one.
    if (n < bytes.size())
        while (n > 0 && (static_cast<unsigned char>(bytes[n]) & 0xC0) == 0x80) --n;
    name_.fill('\0');
    std::memcpy(name_.data(), bytes.constData(), size_t(n));
    nameLength_ = int(n);
}

}  // namespace Lists
