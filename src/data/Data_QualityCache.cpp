// The event quality cache's drops: kept by the open unit and run when it has ended, or at once outside one; a drop
// that cannot run waits for the next. Every change the doors send that reaches the quality's inputs registers the
// drop of the events it touches, so that no writer has to remember it.
#include "data/Data_Batch.h"
#include "data/Data_Change.h"
#include "data/Data_Connection.h"
#include "data/Data_Derived.h"
#include "data/Data_Session.h"
#include "data/Data_UnitState.h"
#include "platform/Guards.h"
#include "util/Debug.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <utility>

namespace Data {

namespace Internal {

namespace {

// ---- What the quality reads ----
//
// GetEventQuality (schema/BackupRestore_Functions.cpp, with GetEventCamperCount, GetEventCamperGender, the gender
// counts and DayOfCamp) reads exactly these tables and columns; a change of one of them changes the quality of the
// events its rows touch, as the find beside each names them. Keep the two together.
//   event   ActID, ETypeID, GenderCamper, MaxCampers, DayOfCamp, PeriodID: the event itself, and, as a camper with a
//           ticket in it is not counted in his bunk's event of the same day and period, those bunk events
//   act     SameGenderStaff, MaxCampersHardLimit, MaxBunks, MinStaff, MinSkilledStaff, StaffRatio, SkillReq,
//           MinGenderMixedCampers, AltSkillActID: the activity's events
//   etype   MinGenderMixedCampers, NoStaffRequired, CamperSignup: the type's events
//   btkt    EventID, BunkID: the ticket's event
//   stkt    EventID, StaffID: the ticket's event
//   ctkt    EventID, CamperStaffID, Hidden: the ticket's event and the camper's bunk's events in its day and period
//   staff   StaffType, Gender, Active, BunkID, StartDate, EndDate: the events of the person's tickets and of his
//           bunk's tickets
//   bunk    Gender: the bunk's events
//   skill   StaffID, ActID, Level: the events of the staff member's tickets
//   db      ParamValue of OpenDate (the day of camp of a camper's stay): every event
// The links are the columns that tie a row to the events it touches: a change of them touches the events of the
// row as it stood and as it stands; a change of the other inputs only those of the row as it stands.
// What a find names instead of an event when its change touches every event (a row's event key 0 names none).
constexpr qint64 kEveryEvent = -1;

struct Input {
    const char* table;
    const char* key;
    QStringList columns;
    QStringList links;
    bool ownEvent;      // the row's EventID names all it touches
    QStringList finds;  // the select's union parts: %1 the rows' table, %2 its name; each ends before the rows' where
};

const QList<Input>& Inputs() {
    static const QString bunkEventsOfSlot = QStringLiteral(
        "INNER JOIN event q_e ON q_e.DayOfCamp=%1.DayOfCamp AND q_e.PeriodID=%1.PeriodID "
        "INNER JOIN btkt q_t ON q_t.EventID=q_e.EventID AND q_t.BunkID=q_s.BunkID WHERE ");
    static const QList<Input> inputs{
        {"event",
         "EventID",
         {"ActID", "ETypeID", "GenderCamper", "MaxCampers", "DayOfCamp", "PeriodID"},
         {"DayOfCamp", "PeriodID"},
         false,
         {"SELECT %2.EventID FROM %1 WHERE ",
          "SELECT q_t.EventID FROM %1 INNER JOIN ctkt q_c ON q_c.EventID=%2.EventID INNER JOIN staff q_s ON "
          "q_s.StaffID=q_c.CamperStaffID " +
              bunkEventsOfSlot.arg(QStringLiteral("%2"))}},
        {"act",
         "ActID",
         {"SameGenderStaff", "MaxCampersHardLimit", "MaxBunks", "MinStaff", "MinSkilledStaff", "StaffRatio", "SkillReq",
          "MinGenderMixedCampers", "AltSkillActID"},
         {},
         false,
         {"SELECT q_e.EventID FROM %1 INNER JOIN event q_e ON q_e.ActID=%2.ActID WHERE "}},
        {"etype",
         "ETypeID",
         {"MinGenderMixedCampers", "NoStaffRequired", "CamperSignup"},
         {},
         false,
         {"SELECT q_e.EventID FROM %1 INNER JOIN event q_e ON q_e.ETypeID=%2.ETypeID WHERE "}},
        {"btkt", "BtktID", {"EventID", "BunkID"}, {"EventID", "BunkID"}, true, {"SELECT %2.EventID FROM %1 WHERE "}},
        {"stkt", "StktID", {"EventID", "StaffID"}, {"EventID", "StaffID"}, true, {"SELECT %2.EventID FROM %1 WHERE "}},
        {"ctkt",
         "CtktID",
         {"EventID", "CamperStaffID", "Hidden"},
         {"EventID", "CamperStaffID"},
         false,
         {"SELECT %2.EventID FROM %1 WHERE ",
          "SELECT q_t.EventID FROM %1 INNER JOIN staff q_s ON q_s.StaffID=%2.CamperStaffID INNER JOIN event q_x ON "
          "q_x.EventID=%2.EventID " +
              bunkEventsOfSlot.arg(QStringLiteral("q_x"))}},
        {"staff",
         "StaffID",
         {"StaffType", "Gender", "Active", "BunkID", "StartDate", "EndDate"},
         {"BunkID"},
         false,
         {"SELECT q_k.EventID FROM %1 INNER JOIN stkt q_k ON q_k.StaffID=%2.StaffID WHERE ",
          "SELECT q_c.EventID FROM %1 INNER JOIN ctkt q_c ON q_c.CamperStaffID=%2.StaffID WHERE ",
          "SELECT q_t.EventID FROM %1 INNER JOIN btkt q_t ON q_t.BunkID=%2.BunkID WHERE "}},
        {"bunk",
         "BunkID",
         {"Gender"},
         {},
         false,
         {"SELECT q_t.EventID FROM %1 INNER JOIN btkt q_t ON q_t.BunkID=%2.BunkID WHERE "}},
        {"skill",
         "SkillID",
         {"StaffID", "ActID", "Level"},
         {"StaffID"},
         false,
         {"SELECT q_k.EventID FROM %1 INNER JOIN stkt q_k ON q_k.StaffID=%2.StaffID WHERE "}},
        {"db",
         "ID",
         {"ParamName", "ParamValue"},
         {"ParamName"},
         false,
         {"SELECT -1 AS EventID FROM %1 WHERE %2.ParamName='OpenDate' AND "}},
    };
    return inputs;
}

QString Bare(const QString& name) {
    QString bare = name;
    bare.remove(QLatin1Char('`'));
    return bare.trimmed();
}

bool Same(const QString& a, const QString& b) {
    return Bare(a).compare(Bare(b), Qt::CaseInsensitive) == 0;
}

bool Among(const QString& column, const QStringList& columns) {
    return std::any_of(columns.begin(), columns.end(), [&](const QString& c) { return Same(c, column); });
}

// The caches of derived values above the doors, and the tables of theirs that changes have reached since their
// drops last ran.
struct Derived {
    QStringList tables;
    std::function<void()> drop;
};
QList<Derived>& DerivedCaches() {
    static QList<Derived> caches;
    return caches;
}
QSet<QString>& DerivedChanged() {
    static QSet<QString> tables;
    return tables;
}

void NoteDerived(const QString& table) {
    const QString name = Bare(table).toLower();
    for (const Derived& d : DerivedCaches())
        if (d.tables.contains(name)) DerivedChanged().insert(name);
}

void RunDerivedDrops() {
    if (DerivedChanged().isEmpty()) return;
    const QSet<QString> changed = std::exchange(DerivedChanged(), {});
    for (const Derived& d : DerivedCaches())
        if (std::any_of(d.tables.begin(), d.tables.end(), [&](const QString& t) { return changed.contains(t); }))
            d.drop();
}

const Input* InputOf(const QString& table) {
    const QString bare = Bare(table);
    if (State().temporaryTables.contains(bare.toLower())) return nullptr;
    for (const Input& in : Inputs())
        if (bare.compare(QLatin1String(in.table), Qt::CaseInsensitive) == 0) return &in;
    return nullptr;
}

// The rows a change reaches, as the finds name them.
struct Reached {
    QString from;
    QString ref;
    QString where;
    QVariantList values;  // the from-part's, then the where-part's
};

// The select of the events the rows touch (one statement; each union part binds the rows' values again). The rows
// stand in a derived table of their own, so that the change's own where-part, which names its columns bare, reads
// only its table's columns, whatever the parts join.
QualityFind FindOf(const Input& in, const Reached& rows) {
    QualityFind find;
    const QString source = QStringLiteral("(SELECT %1.* FROM %2 WHERE %3) AS %1")
                               .arg(rows.ref, rows.from, rows.where.isEmpty() ? QStringLiteral("1=1") : rows.where);
    QStringList parts;
    for (const QString& part : in.finds) {
        parts << part.arg(source, rows.ref) + QStringLiteral("1=1");
        find.values << rows.values;
    }
    find.sql = parts.join(QStringLiteral(" UNION "));
    return find;
}

// The where-part of a row choice over one chunk of its keys, its columns under ref.
void AddChoice(const QString& ref, const RowChoice& rows, const QList<qint64>& chunk, bool withRest, Reached& r) {
    QStringList parts;
    const QString column = ref + QLatin1Char('.') + rows.keyColumn;
    if (!rows.keyColumn.isEmpty()) {
        if (rows.byKeys) {
            parts << column + QStringLiteral(" IN (") + Placeholders(chunk.size()) + QLatin1Char(')');
            r.values << KeyValues(chunk);
        } else {
            parts << column + QStringLiteral("=?");
            r.values << rows.keyValue;
        }
    }
    if (withRest && rows.atVersion) {
        parts << ref + QStringLiteral(".`Seq`=?");
        r.values << rows.version;
    }
    if (withRest && !rows.where.text.isEmpty()) {
        parts << QLatin1Char('(') + rows.where.text + QLatin1Char(')');
        r.values << rows.where.values;
    }
    r.where = parts.join(QStringLiteral(" AND "));
}

QList<QList<qint64>> ChunksOf(const RowChoice& rows) {
    if (!rows.byKeys) return {QList<qint64>()};
    return Chunks(rows.keys);
}

// The finds by the table's key, run once the unit has ended.
void FindByKeys(const Input& in, const QString& table, const QList<qint64>& keys, QualityTouch& touch) {
    RowChoice rows;
    rows.keyColumn = QLatin1String(in.key);
    rows.byKeys = true;
    rows.keys = keys;
    for (const QList<qint64>& chunk : Chunks(keys)) {
        Reached r{table, table, {}, {}};
        AddChoice(table, rows, chunk, false, r);
        touch.finds << FindOf(in, r);
    }
}

// Runs a read now, inside the unit, as the doors run their own statements: a consistent read that waits on no lock.
// False when it failed; then the caller touches every event, and the change goes on (a database that lacks a table
// the read joins has no value of it to keep either).
bool ReadNow(const QString& sql, const QVariantList& values, QList<qint64>& ids) {
    try {
        if (!db || !db->IsConnected()) return false;
        Echo(sql);
        std::optional<RowSet> rs = db->Run(sql, values);
        for (; rs && !rs->AtEnd(); rs->MoveNext()) ids << rs->IntegerValue(0);
        return true;
    } catch (const DatabaseError& e) {
        if (Session.ShowDebugInfo) Debug::Print(QStringLiteral("Quality cache read failed: ") + e.message);
        return false;
    }
}

bool FindNow(const QualityFind& find, QualityTouch& touch) {
    QList<qint64> ids;
    if (!ReadNow(find.sql, find.values, ids)) return false;
    for (qint64 id : ids) {
        if (id == kEveryEvent) touch.all = true;
        if (id > 0) touch.events << id;
    }
    return true;
}

// The events the rows a change reaches touch as they stand now (unless keysOnly), and, when keys is set, the rows'
// keys.
bool FindBefore(const Input& in, const Reached& base, const RowChoice& rows, QualityTouch& touch,
                QList<qint64>* keys = nullptr, bool keysOnly = false) {
    for (const QList<qint64>& chunk : ChunksOf(rows)) {
        Reached r = base;
        AddChoice(base.ref, rows, chunk, true, r);
        if (in.ownEvent && Same(rows.keyColumn, QStringLiteral("EventID")) && !keys) {
            // The rows' events are their key: nothing to read.
            touch.events << (rows.byKeys ? chunk : QList<qint64>{rows.keyValue.toLongLong()});
            continue;
        }
        if (!keysOnly && !FindNow(FindOf(in, r), touch)) return false;
        if (!keys) continue;
        const QString sql =
            QStringLiteral("SELECT %1.%2 FROM %3 WHERE ").arg(base.ref, QLatin1String(in.key), base.from) +
            (r.where.isEmpty() ? QStringLiteral("1=1") : r.where);
        if (!ReadNow(sql, r.values, *keys)) return false;
    }
    return true;
}

// Whether a change reaches every row of its table: then it touches every event, found without a read.
bool EveryRow(const RowChoice& rows) {
    return rows.keyColumn.isEmpty() && rows.where.text.isEmpty() && !rows.atVersion;
}

// A failed read leaves nothing to find by: every event is touched (the unit has failed anyway).
QualityTouch Everything() {
    QualityTouch touch;
    touch.all = true;
    return touch;
}

}  // namespace

QualityTouch QualityBefore(const Update& update) {
    NoteDerived(update.Table());
    const Input* in = InputOf(update.Table());
    if (!in) return {};
    QStringList assigned;
    for (const Assignment& a : update.Assignments()) assigned << a.column;
    const bool reads =
        std::any_of(assigned.begin(), assigned.end(), [&](const QString& c) { return Among(c, in->columns); });
    const RowChoice& rows = update.Rows();
    if (rows.byKeys && rows.keys.isEmpty()) return {};
    const bool byKey = Same(rows.keyColumn, QLatin1String(in->key));
    const bool isEvent = Same(in->table, QStringLiteral("event"));
    // An event written is rated anew whatever it changed, as its save always had it: a new version is a new event
    // for whoever reads it; but one only regrouped or hidden keeps its value for the grid, as those writers always
    // had it. The other tables' rows touch no quality through what the quality does not read.
    static const QStringList kept{QStringLiteral("GroupID"), QStringLiteral("HiddenEvent")};
    const bool regroupedOrHidden =
        std::any_of(assigned.begin(), assigned.end(), [&](const QString& c) { return Among(c, kept); });
    if (!reads && (!isEvent || regroupedOrHidden)) return {};
    const bool linked =
        std::any_of(assigned.begin(), assigned.end(), [&](const QString& c) { return Among(c, in->links); });
    const QString table = Bare(update.Table());
    const QString ref = update.Alias().isEmpty() ? table : update.Alias();
    QString from = update.Database().isEmpty()
                       ? update.Table()
                       : QLatin1Char('`') + Bare(update.Database()) + QStringLiteral("`.`") + table + QLatin1Char('`');
    if (!update.Alias().isEmpty()) from += QStringLiteral(" AS ") + update.Alias();
    if (!update.Joined().text.isEmpty()) from += QLatin1Char(' ') + update.Joined().text;
    const Reached base{from, ref, {}, update.Joined().values};
    QualityTouch touch;
    if (EveryRow(rows) && update.Joined().text.isEmpty()) return Everything();
    if ((!reads || !linked) && isEvent) {
        // An event's own values: the events alone.
        if (byKey) {
            for (const QList<qint64>& chunk : ChunksOf(rows))
                touch.events << (rows.byKeys ? chunk : QList<qint64>{rows.keyValue.toLongLong()});
        } else if (!FindBefore(*in, base, rows, touch, &touch.events, true)) {
            return Everything();
        }
        return touch;
    }
    // As the rows stood, when the change moves what ties them to their events.
    QList<qint64> keys;
    const bool keyKept = !rows.keyColumn.isEmpty() && !Among(rows.keyColumn, assigned);
    if (linked || !keyKept) {
        if (!FindBefore(*in, base, rows, touch, byKey || keyKept ? nullptr : &keys, !linked)) return Everything();
    }
    // A ticket's event is its key here, and stays.
    if (in->ownEvent && keyKept && Same(rows.keyColumn, QStringLiteral("EventID"))) return touch;
    // As they stand once the unit has ended: found by the key, which the change leaves.
    if (byKey) {
        FindByKeys(*in, table, rows.byKeys ? rows.keys : QList<qint64>{rows.keyValue.toLongLong()}, touch);
    } else if (keyKept) {
        for (const QList<qint64>& chunk : ChunksOf(rows)) {
            Reached r{table, table, {}, {}};
            AddChoice(table, rows, chunk, false, r);
            touch.finds << FindOf(*in, r);
        }
    } else if (!keys.isEmpty()) {
        FindByKeys(*in, table, keys, touch);
    }
    return touch;
}

QualityTouch QualityBefore(const Delete& del) {
    NoteDerived(del.Table());
    const Input* in = InputOf(del.Table());
    if (!in) return {};
    const RowChoice& rows = del.Rows();
    if (rows.byKeys && rows.keys.isEmpty()) return {};
    const QString table = Bare(del.Table());
    if (EveryRow(rows)) return Everything();
    QualityTouch touch;
    if (!FindBefore(*in, Reached{del.Table(), table, {}, {}}, rows, touch)) return Everything();
    return touch;
}

QualityTouch QualityBefore(const Insert& insert) {
    NoteDerived(insert.Table());
    const Input* in = InputOf(insert.Table());
    // A new event, activity, type or bunk has no events yet that read it.
    if (!in || in->links.isEmpty()) return {};
    if (!insert.Selected().text.isEmpty()) return Everything();  // rows not known before they are made
    for (const Assignment& a : insert.OnDuplicateAssignments())
        if (Among(a.column, in->columns)) return Everything();  // an existing row's links may move
    // The link columns the rows give, and their values row by row.
    QStringList columns;
    QList<QVariantList> rows;
    if (!insert.Assignments().isEmpty()) {
        QVariantList row;
        for (const Assignment& a : insert.Assignments()) {
            if (!Among(a.column, in->links)) continue;
            if (a.isExpression) return Everything();
            columns << Bare(a.column);
            row << a.value;
        }
        rows << row;
    } else {
        QList<int> at;
        for (int i = 0; i < insert.ColumnList().size(); ++i)
            if (Among(insert.ColumnList()[i], in->links)) {
                columns << Bare(insert.ColumnList()[i]);
                at << i;
            }
        for (const QVariantList& values : insert.RowList()) {
            QVariantList row;
            for (int i : at) row << values.value(i);
            rows << row;
        }
    }
    // A row that gives none of its links keeps their defaults, which name no event.
    if (columns.isEmpty() || rows.isEmpty()) return {};
    // An event made under a new key holds no tickets yet: no camper of its slot is placed in it, so it moves no
    // other event's count, and no cached value stands under its key. Only one made under a key it is given may
    // find tickets (or a cached value) waiting for it.
    if (Same(in->table, QStringLiteral("event"))) {
        const auto givesKey = [](const QStringList& names) {
            return std::any_of(names.begin(), names.end(),
                               [](const QString& c) { return Same(c, QStringLiteral("EventID")); });
        };
        QStringList given;
        for (const Assignment& a : insert.Assignments()) given << a.column;
        if (!givesKey(given) && !givesKey(insert.ColumnList())) return {};
    }
    QualityTouch touch;
    qsizetype eventAt = -1;
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (Same(columns[i], QStringLiteral("EventID"))) eventAt = i;
    if (in->ownEvent && eventAt >= 0) {
        for (const QVariantList& row : rows) touch.events << row.value(eventAt).toLongLong();
        return touch;
    }
    // The rows made, by the links they were given: a row of one link by its value, of several by the tuple.
    const QString table = Bare(insert.Table());
    QStringList qualified;
    for (const QString& c : columns) qualified << table + QLatin1Char('.') + c;
    const QString tuple = QLatin1Char('(') + Placeholders(columns.size()) + QLatin1Char(')');
    for (const QList<QVariantList>& chunk : Chunks(rows)) {
        Reached r{table, table, {}, {}};
        QList<QVariantList> distinct;
        for (const QVariantList& row : chunk)
            if (!distinct.contains(row)) distinct << row;
        if (columns.size() == 1)
            r.where = qualified[0] + QStringLiteral(" IN (") + Placeholders(distinct.size()) + QLatin1Char(')');
        else
            r.where = QLatin1Char('(') + qualified.join(QLatin1Char(',')) + QStringLiteral(") IN (") +
                      QStringList(distinct.size(), tuple).join(QLatin1Char(',')) + QLatin1Char(')');
        for (const QVariantList& row : distinct) r.values << row;
        touch.finds << FindOf(*in, r);
    }
    return touch;
}

namespace {

// INSERT [IGNORE] INTO table (columns) VALUES (or VALUE) (...), ... with each value a ?, a number, a quoted text or
// NULL, as the program's allocations send it; anything else is not read (nullopt).
std::optional<Insert> PlainInsert(const QString& sql, const QVariantList& values) {
    static const QRegularExpression head(
        QStringLiteral("^\\s*INSERT\\s+(?:IGNORE\\s+)?INTO\\s+([`\\w]+)\\s*\\(([^()]*)\\)\\s*VALUES?\\s*"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression value(
        QStringLiteral("\\G\\s*(\\?|-?\\d+(?:\\.\\d+)?|'(?:[^'\\\\]|''|\\\\.)*'|NULL)\\s*([,)])"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(sql);
    if (!m.hasMatch()) return std::nullopt;
    Insert insert(m.captured(1));
    QStringList columns;
    for (const QString& c : m.captured(2).split(QLatin1Char(','))) columns << Bare(c);
    insert.Columns(columns);
    qsizetype at = m.capturedEnd(0);
    qsizetype bound = 0;
    while (true) {
        while (at < sql.size() && sql[at].isSpace()) ++at;
        if (at >= sql.size() || sql[at] != QLatin1Char('(')) return std::nullopt;
        ++at;
        QVariantList row;
        while (true) {
            // The head's match checked the whole text once; checking what follows the offset again for every
            // value made a statement of thousands of rows cost its length squared.
            const QRegularExpressionMatch v = value.match(
                sql, at, QRegularExpression::NormalMatch,
                QRegularExpression::AnchorAtOffsetMatchOption | QRegularExpression::DontCheckSubjectStringMatchOption);
            if (!v.hasMatch()) return std::nullopt;
            const QString text = v.captured(1);
            if (text == QLatin1String("?")) {
                if (bound >= values.size()) return std::nullopt;
                row << values[bound++];
            } else if (text.startsWith(QLatin1Char('\''))) {
                row << text.mid(1, text.size() - 2);
            } else if (text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
                row << QVariant();
            } else {
                row << text.toLongLong();
            }
            at = v.capturedEnd(0);
            if (v.captured(2) == QLatin1String(")")) break;
        }
        if (row.size() != columns.size()) return std::nullopt;
        insert.Row(row);
        while (at < sql.size() && sql[at].isSpace()) ++at;
        if (at < sql.size() && sql[at] == QLatin1Char(';')) ++at;
        while (at < sql.size() && sql[at].isSpace()) ++at;
        if (at >= sql.size()) break;
        if (sql[at] != QLatin1Char(',')) return std::nullopt;
        ++at;
    }
    if (bound != values.size()) return std::nullopt;
    return insert;
}

}  // namespace

QualityTouch QualityBefore(const QString& sql, const QVariantList& values, const StatementAnalysis& analysis) {
    QStringList tables;
    for (const QString& t : analysis.changedTables + analysis.removedTables) {
        NoteDerived(t);
        if (InputOf(t)) tables << t;
    }
    if (tables.isEmpty()) return {};
    if (const std::optional<Insert> insert = PlainInsert(sql, values); insert && InputOf(insert->Table()))
        return QualityBefore(*insert);
    // DELETE FROM table WHERE column=?: the rows of one key, read as the structured delete is.
    static const QRegularExpression byKey(
        QStringLiteral("^\\s*DELETE\\s+FROM\\s+([`\\w]+)\\s+WHERE\\s+([`\\w]+)\\s*=\\s*\\?\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = byKey.match(sql); m.hasMatch() && values.size() == 1)
        return QualityBefore(Delete(m.captured(1)).Key(m.captured(2), values[0]));
    // An update that assigns none of the inputs changes no quality; any other change of an input table may touch
    // any event, as its rows are not known here.
    if (!analysis.assignedColumns.isEmpty() && analysis.removedTables.isEmpty()) {
        const bool reads =
            std::any_of(analysis.assignedColumns.begin(), analysis.assignedColumns.end(), [](const QString& tc) {
                const Input* in = InputOf(tc.section(QLatin1Char('.'), 0, 0));
                return in && Among(tc.section(QLatin1Char('.'), 1), in->columns);
            });
        if (!reads) return {};
    }
    return Everything();
}

void QualityAfter(QualityTouch touch) {
    UnitState& unit = Unit();
    if (!unit.Open()) RunDerivedDrops();
    if (!touch.all && touch.events.isEmpty() && touch.finds.isEmpty()) return;
    if (!unit.Open()) {
        RunQualityDrops(touch.events, touch.all, touch.finds);
        return;
    }
    if (touch.all) {
        unit.dropAllQuality = true;
        unit.qualityDrops.clear();
        unit.qualityFinds.clear();
    }
    if (unit.dropAllQuality) return;
    unit.qualityDrops += touch.events;
    unit.qualityFinds += touch.finds;
}

// Drops the cache rows of ids (all: every row) and of the events the finds name, with those whose drop is pending,
// without a word: the change they follow is stored whatever becomes of them, so a failure is no news for the user.
// What cannot be dropped now stays pending; a find that cannot run leaves every row to drop. False when something
// stays pending.
bool RunQualityDrops(QList<qint64> ids, bool all, QList<QualityFind> finds) {
    RunDerivedDrops();
    DoorState& state = State();
    all = all || std::exchange(state.pendingAll, false);
    ids += std::exchange(state.pendingDrops, {});
    try {
        // The finds run after the change is stored, so a cache that is empty now holds nothing they could name:
        // what is cached from here on is computed from the stored rows. A big job on a cold cache pays one read.
        if (!all && !finds.isEmpty()) {
            if (!db || !db->IsConnected())
                throw DatabaseError(MySQL::NotConnected, QStringLiteral("Not connected to the database server"));
            const QString sql = QStringLiteral("SELECT EXISTS(SELECT 1 FROM evq) AS Cached");
            Echo(sql);
            std::optional<RowSet> rs = db->Run(sql);
            if (rs && !rs->AtEnd() && rs->IntegerValue(0) == 0) return true;
        }
        for (const QualityFind& find : finds) {
            if (all) break;
            if (!db || !db->IsConnected())
                throw DatabaseError(MySQL::NotConnected, QStringLiteral("Not connected to the database server"));
            Echo(find.sql);
            std::optional<RowSet> rs = db->Run(find.sql, find.values);
            for (; rs && !rs->AtEnd(); rs->MoveNext()) {
                const qint64 id = rs->IntegerValue(0);
                if (id == kEveryEvent) all = true;
                if (id > 0) ids.append(id);
            }
        }
    } catch (const DatabaseError& e) {
        if (Session.ShowDebugInfo) Debug::Print(QStringLiteral("Quality cache drop postponed: ") + e.message);
        state.pendingAll = true;
        state.pendingDrops.clear();
        return false;
    }
    if (all) ids.clear();
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    if (!all && ids.isEmpty()) return true;
    qsizetype done = 0;
    try {
        if (!db || !db->IsConnected())
            throw DatabaseError(MySQL::NotConnected, QStringLiteral("Not connected to the database server"));
        if (all) {
            const QString sql = QStringLiteral("DELETE FROM evq WHERE EventID>0");
            Echo(sql);
            db->Run(sql);
        }
        for (; !all && done < ids.size(); done += kKeysPerStatement) {
            const QList<qint64> chunk = ids.mid(done, kKeysPerStatement);
            const QString sql = QStringLiteral("DELETE FROM evq WHERE EventID IN (%1)").arg(Placeholders(chunk.size()));
            Echo(sql);
            db->Run(sql, KeyValues(chunk));
        }
    } catch (const DatabaseError& e) {
        if (Session.ShowDebugInfo) Debug::Print(QStringLiteral("Quality cache drop postponed: ") + e.message);
        state.pendingAll = all;
        if (!all) state.pendingDrops = ids.mid(done);
        return false;
    }
    return true;
}

}  // namespace Internal

using namespace Internal;

void KeepDerived(const QStringList& tables, std::function<void()> drop) {
    QStringList names;
    for (const QString& t : tables) names << t.toLower();
    DerivedCaches().append({names, std::move(drop)});
}

bool ResetAllEventQuality() {
    // The cache is in no unit (see above), so that none of its statements waits on a unit's row lock.
    const Guards::Excepted cache(Guards::Kind::ChangeOutsideUnit, "quality-cache");
    if (!DBExecute(QStringLiteral("DELETE FROM evq WHERE EventID>0"))) return false;
    // Whatever was still to be dropped is gone with the rest.
    State().pendingAll = false;
    State().pendingDrops.clear();
    return true;
}

}  // namespace Data
