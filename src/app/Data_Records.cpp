#include "app/App.h"
#include "app/Data.h"
#include "log/Debug.h"
#include "log/Log.h"
#include "platform/Clock.h"
#include "util/Util5.h"

#include <optional>

namespace Data {

namespace {

constexpr qint64 kFirstSlot = 1;
constexpr qint64 kLastSlot = 54;
constexpr qint64 kTypeText = 0;
constexpr qint64 kTypeDateTime = 1;
constexpr qint64 kTypeFloat = 2;
constexpr qint64 kTypeAutoKey = 33;

// The schema entry of a slot, or nothing when the code lies outside the schema's rows: callers pass
// codes from anywhere, and an unknown one must read as "no columns", never throw.
const BackupRestore::FieldInfo* SchemaSlot(qint64 code, qint64 slot) {
    const qint64 row = code - 10000;
    if (row < 0 || row >= App::FieldTable::kRows) return nullptr;
    // The const table answers unfiled rows without creating them.
    const App::FieldTable& fields = App::Fields;
    return &fields(row, slot);
}

// The in-use columns of a record type in slot order.
QList<const BackupRestore::FieldInfo*> SchemaColumns(qint64 code) {
    QList<const BackupRestore::FieldInfo*> columns;
    for (qint64 slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        const BackupRestore::FieldInfo* f = SchemaSlot(code, slot);
        if (f && f->InUse) columns.append(f);
    }
    return columns;
}

// Number columns take their default bare; text, dates and anything unexpected go in as a quoted literal.
bool IsNumberKind(qint64 type) {
    return type == kTypeFloat || type == 3 || type == 8 || type == 32;
}

bool IsKeyColumn(const BackupRestore::FieldInfo& f) {
    return f.IsKey || f.FieldType == kTypeAutoKey;
}

// The schema column of that name (as MySQL compares column names), or nothing.
const BackupRestore::FieldInfo* FindColumn(qint64 code, const QString& name) {
    if (name.trimmed().isEmpty()) return nullptr;
    for (const BackupRestore::FieldInfo* f : SchemaColumns(code))
        if (f->FieldName.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

// Rows keyed by an event's ID are written by their own statements, and the second bunk code and the
// activity-location view are lookups only: an allocation there would insert a misaligned or keyless row.
bool Allocatable(qint64 code) {
    switch (code) {
        case 10050:
        case 10051:
        case 10052:
        case 10108:
        case 10109:
            return false;
        default:
            break;
    }
    for (const BackupRestore::FieldInfo* f : SchemaColumns(code))
        if (f->IsKey && f->FieldType != kTypeAutoKey) return false;
    return true;
}

void DebugNote(const QString& text) {
    if (ShowDebugInfo) Debug::Print(text);
}

QString SqlDateTime(const QDateTime& moment) {
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString Backquoted(const QString& identifier) {
    return QLatin1Char('`') + identifier + QLatin1Char('`');
}

// A copy that could not be finished is removed again, so that no half-made record is left behind.
void DiscardRow(qint64 code, qint64 id) {
    DBExecute(QStringLiteral("DELETE FROM %1 WHERE %2=?")
                  .arg(Backquoted(GetTableName(code)), Backquoted(GetKeyFieldName(code))),
              {id});
}

struct Assignment {
    QString column;
    QVariant value;
};

// The caller's "column=number, ..." list, checked against the schema; nothing when any part of it is not
// a non-key column of the record type with a number.
std::optional<QList<Assignment>> ParseAssignments(qint64 code, const QString& list) {
    QList<Assignment> result;
    if (list.trimmed().isEmpty()) return result;
    for (const QString& part : list.split(QLatin1Char(','))) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0) return std::nullopt;
        const BackupRestore::FieldInfo* f = FindColumn(code, part.left(eq));
        if (!f || IsKeyColumn(*f)) return std::nullopt;
        const QString number = part.mid(eq + 1).trimmed();
        bool ok = false;
        const qint64 whole = number.toLongLong(&ok);
        if (ok) {
            result.append({f->FieldName, QVariant(whole)});
            continue;
        }
        const double real = number.toDouble(&ok);
        if (!ok) return std::nullopt;
        result.append({f->FieldName, QVariant(real)});
    }
    return result;
}

QString FirstText(const QString& sql, qint64 id, const QString& column) {
    RowSet rs;
    if (!DBSelect(rs, sql, {id}) || rs.AtEnd()) return QString();
    return rs.StringValue(column);
}

QString ETypeName(qint64 eTypeID) {
    return FirstText(QStringLiteral("SELECT `Name` FROM etype WHERE ETypeID=?"), eTypeID, QStringLiteral("Name"));
}

// The activity's name, a blank and the activity-location's name; empty when the row is gone.
QString ActLocNameWithAct(qint64 actLocID) {
    RowSet rs;
    if (!DBSelect(rs, QStringLiteral("SELECT `Name`,ActID FROM actloc WHERE ActLocID=?"), {actLocID}) || rs.AtEnd())
        return QString();
    const QString actName = FirstText(QStringLiteral("SELECT `Name` FROM act WHERE ActID=?"), rs.IntegerValue("ActID"),
                                      QStringLiteral("Name"));
    return actName + QLatin1Char(' ') + rs.StringValue("Name");
}

}  // namespace

// ---- Record-type catalogue ----

QString GetTableName(qint64 code) {
    switch (code) {
        case 10001:
            return QStringLiteral("dept");
        case 10002:
            return QStringLiteral("staff");
        case 10003:
            return QStringLiteral("act");
        case 10004:
            return QStringLiteral("loc");
        case 10005:
            return QStringLiteral("bunk");
        case 10006:
            return QStringLiteral("event");
        case 10007:
            return QStringLiteral("etype");
        case 10011:
            return QStringLiteral("actloc");
        case 10012:
            return QStringLiteral("skill");
        case 10014:
            return QStringLiteral("area");
        case 10015:
            return QStringLiteral("unit");
        case 10017:
            return QStringLiteral("period");
        case 10018:
            return QStringLiteral("stkt");
        case 10019:
            return QStringLiteral("btkt");
        case 10020:
            return QStringLiteral("param");
        case 10022:
            return QStringLiteral("travel");
        case 10025:
            return QStringLiteral("user");
        case 10026:
            return QStringLiteral("egroup");
        case 10028:
            return QStringLiteral("ctkt");
        case 10037:
            return QStringLiteral("outofcamp");
        case 10039:
            return QStringLiteral("request");
        case 10040:
            return QStringLiteral("gowith");
        case 10041:
            return QStringLiteral("category");
        case 10042:
            return QStringLiteral("timeoffplan");
        case 10043:
            return QStringLiteral("timeoffentry");
        case 10044:
            return QStringLiteral("rule");
        case 10046:
            return QStringLiteral("medication");
        case 10047:
            return QStringLiteral("missingperson");
        case 10048:
            return QStringLiteral("session");
        case 10049:
            return QStringLiteral("bunksession");
        case 10050:
            return QStringLiteral("livecheck");
        case 10051:
            return QStringLiteral("medprep");
        case 10052:
            return QStringLiteral("mealprep");
        case 10053:
            return QStringLiteral("signupdesc");
        case 10054:
            return QStringLiteral("signupunit");
        case 10055:
            return QStringLiteral("slackmsg");
        case 10108:
            return QStringLiteral("bunk");
        case 10109:
            return QStringLiteral("actactloc");
        case 11045:
            return QStringLiteral("etypeset");
        default:
            return QStringLiteral("<<GetTableName: Unknown ItemType %1>>").arg(code);
    }
}

QString GetRecordName(qint64 code) {
    switch (code) {
        case 0:
            return QStringLiteral("(None)");
        case 10001:
            return QStringLiteral("Department");
        case 10002:
            return QStringLiteral("Person (Staff or Camper)");
        case 10003:
            return QStringLiteral("Activity");
        case 10004:
            return QStringLiteral("Location");
        case 10005:
        case 10108:
            return BunkWord;
        case 10006:
            return QStringLiteral("Event");
        case 10007:
            return QStringLiteral("Event Type");
        case 10011:
        case 10109:
            return QStringLiteral("Activity/Location");
        case 10012:
            return QStringLiteral("Skill");
        case 10014:
            return QStringLiteral("Area");
        case 10015:
            return UnitWord;
        case 10017:
            return QStringLiteral("Period");
        case 10018:
            return QStringLiteral("Staff Assignment to Event");
        case 10019:
            return BunkWord + QStringLiteral(" Assignment to Event");
        case 10020:
            return QStringLiteral("Automatic Scheduling Parameter Set");
        case 10022:
            return QStringLiteral("Travel Rule");
        case 10025:
            return QStringLiteral("User");
        case 10026:
            return QStringLiteral("Event Group");
        case 10028:
            return QStringLiteral("Camper Assignment to Event");
        // Check-outs are logged, so their lines need a readable name; the three preparation and
        // attendance tables get one too, for whoever logs them later.
        case 10037:
            return QStringLiteral("Out of Camp");
        case 10039:
            return QStringLiteral("Camper Request");
        case 10040:
            return QStringLiteral("Camper Request Go With");
        case 10041:
            return QStringLiteral("Activity Category");
        case 10042:
            return QStringLiteral("Time Off Plan");
        case 10043:
            return QStringLiteral("Time Off Plan Entry");
        case 10044:
            return QStringLiteral("Rule");
        case 10046:
            return QStringLiteral("Medication");
        case 10047:
            return QStringLiteral("Missing Person");
        case 10048:
        case 10049:
            return QStringLiteral("Session");
        case 10050:
            return QStringLiteral("Live Check");
        case 10051:
            return QStringLiteral("Medication Preparation");
        case 10052:
            return QStringLiteral("Meal Preparation");
        case 10053:
            return QStringLiteral("Signup Description");
        case 10054:
            return QStringLiteral("Signup Unit");
        case 10055:
            return QStringLiteral("Slack Message");
        case 11045:
            return QStringLiteral("Event Type Set");
        default:
            return QStringLiteral("<<GetRecordName: Unknown ItemType %1>>").arg(code);
    }
}

QString GetKeyFieldName(qint64 code) {
    switch (code) {
        case 10107:
        case 10109:
            return QStringLiteral("ActLocID");
        case 10111:
            return QStringLiteral("ActID");
        case 10108:
            return QStringLiteral("BunkID");
        default:
            break;
    }
    // Every table's key sits in slot 1; looking a little further costs nothing.
    for (qint64 slot = kFirstSlot; slot <= 4; ++slot) {
        const BackupRestore::FieldInfo* f = SchemaSlot(code, slot);
        if (f && f->InUse && f->IsKey) return f->FieldName;
    }
    return QStringLiteral("<<Can't find key field for record type %1>>").arg(code);
}

QString GetListOrderBy(qint64 code) {
    switch (code) {
        case 10001:
        case 10003:
        case 10004:
        case 10007:
        case 10011:
        case 10014:
        case 10020:
        case 10022:
        case 10041:
        case 10042:
        case 10053:
        case 10109:
            return QStringLiteral("`Name`");
        case 10005:
        case 10015:
        case 10017:
        case 10048:
        case 10108:
            return QStringLiteral("`DisplayOrder`");
        default:
            return QStringLiteral("<<GetListOrderBy: Unknown ItemType>>");
    }
}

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

void SetDatabaseParam(const QString& name, const QString& value) {
    RowSet rs;
    if (!DBSelect(rs, QStringLiteral("SELECT * FROM db WHERE ParamName=? ORDER BY ID LIMIT 1"), {name})) return;
    bool written = false;
    if (rs.AtEnd()) {
        written = DBExecute(QStringLiteral("INSERT INTO db (ParamName,ParamValue) VALUES (?,?)"), {name, value});
    } else {
        rs.Edit();
        rs.SetValue(QStringLiteral("ParamValue"), value);
        written = DBSaveRecord(rs);
    }
    if (written) return;
    // The Slack token is a secret and never appears in a message.
    QString message = QStringLiteral("Unable to set Database Parameter ") + name;
    if (name.compare(QStringLiteral("SlackAuthToken"), Qt::CaseInsensitive) != 0)
        message += QStringLiteral(" = ") + value;
    Util5::MessageBox(1, message);
}

// ---- Allocation and copying ----

qint64 AllocItem(qint64 code, const QString& column, qint64 value) {
    if (!Allocatable(code)) {
        DebugNote(QStringLiteral("AllocItem: record type %1 is not allocated here").arg(code));
        return 0;
    }
    // Only the schema's own spelling of a column ever reaches the statement.
    const BackupRestore::FieldInfo* chosen = FindColumn(code, column);
    QString names;
    QString values;
    for (const BackupRestore::FieldInfo* f : SchemaColumns(code)) {
        if (IsKeyColumn(*f)) continue;
        names += f->FieldName + QLatin1Char(',');
        if (f == chosen)
            values += QString::number(value);
        else if (IsNumberKind(f->FieldType))
            values += f->DefaultValue;
        else
            values += QuoteString(f->DefaultValue);
        values += QLatin1Char(',');
    }
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2UpdateBy,UpdateDate,Seq) VALUE (%3%4,'%5',0)")
            .arg(Backquoted(GetTableName(code)), names, values, QString::number(CurUser), SqlDateTime(Clock::Now()));
    if (!DBExecute(sql)) return 0;
    RowSet rs;
    if (!DBSelect(rs, QStringLiteral("SELECT LAST_INSERT_ID() AS ID;")) || rs.AtEnd()) return 0;
    return rs.IntegerValue("ID");
}

qint64 CopyItem(qint64 code, qint64 id, const QString& assignments) {
    const QDateTime moment = Clock::Now();
    const std::optional<QList<Assignment>> extra = ParseAssignments(code, assignments);
    if (!extra) {
        DebugNote(QStringLiteral("CopyItem: refused assignment list ") + assignments);
        return 0;
    }
    const qint64 newID = AllocItem(code);
    if (newID == 0) return 0;

    const QString table = Backquoted(GetTableName(code));
    const QString key = Backquoted(GetKeyFieldName(code));
    RowSet source;
    if (!DBSelect(source, QStringLiteral("SELECT * FROM %1 WHERE %2=?").arg(table, key), {id}) || source.AtEnd()) {
        // The source is unreadable or was deleted meanwhile: a copy of nothing is no copy.
        DiscardRow(code, newID);
        return 0;
    }

    QString sets;
    QVariantList values;
    for (const BackupRestore::FieldInfo* f : SchemaColumns(code)) {
        if (IsKeyColumn(*f)) continue;
        sets += Backquoted(f->FieldName) + QStringLiteral("=?,");
        switch (f->FieldType) {
            case kTypeText:
                values.append(source.StringValue(f->FieldName));
                break;
            case kTypeDateTime:
                // A zero date reads as absent; it is written back as what it was.
                values.append(source.IsNull(f->FieldName) ? QStringLiteral("0000-00-00 00:00:00")
                                                          : source.StringValue(f->FieldName));
                break;
            case kTypeFloat:
                values.append(source.DoubleValue(f->FieldName));
                break;
            default:
                values.append(source.IntegerValue(f->FieldName));
                break;
        }
    }
    values << CurUser << moment << newID;
    const QString update =
        QStringLiteral("UPDATE %1 SET %2UpdateBy=?,UpdateDate=DATE(?),Seq=0 WHERE %3=?").arg(table, sets, key);
    if (!DBExecute(update, values)) {
        DiscardRow(code, newID);
        return 0;
    }

    if (!extra->isEmpty()) {
        QString assigned;
        QVariantList assignedValues;
        for (const Assignment& a : *extra) {
            if (!assigned.isEmpty()) assigned += QLatin1Char(',');
            assigned += Backquoted(a.column) + QStringLiteral("=?");
            assignedValues.append(a.value);
        }
        assignedValues.append(newID);
        // A copy that stays with its source (a ticket still under the old event) would be a duplicate.
        if (!DBExecute(QStringLiteral("UPDATE %1 SET %2 WHERE %3=?").arg(table, assigned, key), assignedValues)) {
            DiscardRow(code, newID);
            return 0;
        }
    }
    return newID;
}

void DeleteETypeSet(qint64 eTypeSetID) {
    RowSet rs;
    if (!DBSelect(rs, QStringLiteral("SELECT * FROM etypeset WHERE `ETypeSetID`=?"), {eTypeSetID})) return;
    // Another user may have removed the member since the editor loaded it: nothing to log or remove.
    if (rs.AtEnd()) return;
    const qint64 id = rs.IntegerValue("ETypeSetID");
    const QString text = ETypeName(rs.IntegerValue("ETypeID")) + QStringLiteral(" Deleted ") +
                         ActLocNameWithAct(rs.IntegerValue("ActLocID")) + QStringLiteral(" from Event Set");
    rs.Close();
    // The before image is read from the database, so the line goes out while the row still exists.
    Log::LogItem(11, 11045, QStringLiteral("D"), id, text);
    DBExecute(QStringLiteral("DELETE FROM etypeset WHERE ETypeSetID=?"), {id});
}

}  // namespace Data
