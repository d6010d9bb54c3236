#include "config/ConfigParams.h"

#include "data/Data_Doors.h"

namespace Config {

bool ReadStoredParams(QHash<QString, QString>& out, const QStringList& keys, bool lock) {
    out.clear();
    QString sql = QStringLiteral("SELECT ParamName, ParamValue FROM db");
    QVariantList values;
    if (!keys.isEmpty()) {
        QStringList markers;
        for (const QString& key : keys) {
            markers << QStringLiteral("?");
            values << key;
        }
        sql += QStringLiteral(" WHERE ParamName IN (") + markers.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // The first row of a name is the one the program reads, as the parameter reader takes it.
    sql += QStringLiteral(" ORDER BY ID");
    if (lock) sql += QStringLiteral(" FOR UPDATE");
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, values)) return false;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const QString name = rs.StringValue(QStringLiteral("ParamName")).toLower();
        if (!out.contains(name)) out.insert(name, rs.StringValue(QStringLiteral("ParamValue")));
    }
    return true;
}

}  // namespace Config
