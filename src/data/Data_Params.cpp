#include "data/Data_Records.h"
#include "data/Data_AfterUnit.h"
#include "data/Data_Change.h"
#include "data/Data_Doors.h"
#include "data/Data_Transaction.h"
#include "util/Util5.h"

namespace Data {

// ---- Database parameters ----

// A name should have one row; should a second one ever appear, the oldest stays the one that counts, for
// reading and writing alike.
QString GetDatabaseParam(const QString& name, const QString& defaultValue) {
    RowSet rs;
    if (!DBSelect(rs, QStringLiteral("SELECT ParamValue FROM db WHERE ParamName=? ORDER BY ID LIMIT 1"), {name}))
        return QString();
    if (rs.AtEnd()) {
        if (!defaultValue.isEmpty()) return defaultValue;
        return QStringLiteral("ERROR: Database parameter '") + name + QStringLiteral("' not found");
    }
    return rs.StringValue("ParamValue");
}

bool SetDatabaseParam(const QString& name, const QString& value) {
    // False until the read has run: a unit that never began (its connection lost, the reconnect told) adds no box.
    bool read = false;
    const bool written = RunUnit(QStringLiteral("The database setting"), [&] {
        RowSet rs;
        read = DBSelect(rs, QStringLiteral("SELECT * FROM db WHERE ParamName=? ORDER BY ID LIMIT 1"), {name});
        if (!read) return false;
        if (rs.AtEnd())
            return DBExecute(QStringLiteral("INSERT INTO db (ParamName,ParamValue) VALUES (?,?)"), {name, value});
        rs.Edit();
        rs.SetValue(QStringLiteral("ParamValue"), value);
        return DBSaveRecord(rs);
    });
    if (written) return true;
    if (!read) return false;
    // The Slack token is a secret and never appears in a message.
    QString message = QStringLiteral("Unable to set Database Parameter ") + name;
    if (name.compare(QStringLiteral("SlackAuthToken"), Qt::CaseInsensitive) != 0)
        message += QStringLiteral(" = ") + value;
    AfterUnit([message] { Util5::MessageBox(Util5::Icon::Caution, message); });
    return false;
}

}  // namespace Data
