// Record tables built from the column schema.
#include "schema/BackupRestore.h"

#include "data/Data_Schema.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/Data_Records.h"
#include "util/Debug.h"

namespace BackupRestore {

namespace {

constexpr qint64 kFirstSlot = 1;
constexpr qint64 kLastSlot = 54;

QString Quoted(const QString& name) {
    return QLatin1Char('`') + name + QLatin1Char('`');
}

// The column definition that follows the column's name; empty for a type code the schema does not use.
QString ColumnDefinition(const FieldInfo& e) {
    switch (e.FieldType) {
        case 0:
            return QStringLiteral("varchar(") + QString::number(e.FieldSize) + QStringLiteral(") NOT NULL,");
        case 1:
            return QStringLiteral("datetime NOT NULL,");
        case 2:
            return QStringLiteral("float NOT NULL,");
        case 3:
            return QStringLiteral("int(11) NOT NULL,");
        case 8:
            return QStringLiteral("tinyint(3) unsigned NOT NULL,");
        case 32:
            return QStringLiteral("int(10) unsigned NOT NULL,");
        case 33:
            return QStringLiteral("int(10) unsigned NOT NULL auto_increment,");
        default:
            return QString();
    }
}

struct TableText {
    QString name;
    QString drop;
    QString create;       // the whole text when a column's type was not understood
    bool marked = false;  // create begins with the "Can't handle data type" marker, which replaced the drop
    bool hasColumns = false;
};

TableText Build(qint64 code) {
    TableText t;
    t.name = Data::GetTableName(code);
    t.drop = QStringLiteral("DROP TABLE IF EXISTS ") + Quoted(t.name) + QLatin1Char(';');
    QString text = QStringLiteral("CREATE TABLE ") + Quoted(t.name) + QStringLiteral(" (");

    const qint64 row = RecordCode::SchemaRow(code);
    // A code outside the table has no columns; reading it would throw.
    const bool inTable = row >= 0 && row < Data::FieldTable::kRows;
    const Data::FieldTable& fields = Data::Fields;
    for (qint64 slot = kFirstSlot; inTable && slot <= kLastSlot; ++slot) {
        const FieldInfo& e = fields(row, slot);
        if (!e.InUse) continue;
        t.hasColumns = true;
        const QString column = Quoted(e.FieldName);
        const QString definition = ColumnDefinition(e);
        if (definition.isEmpty()) {
            // The marker takes the place of everything built so far, so the server refuses the text whole
            // and neither drops nor creates the table.
            text = QStringLiteral("<<Can't handle data type ") + QString::number(e.FieldType) + QStringLiteral(">> ");
            t.marked = true;
        } else {
            text += QLatin1Char('\n') + column + QLatin1Char(' ') + definition;
        }
        if (e.IsKey) text += QStringLiteral("\nPRIMARY KEY (") + column + QStringLiteral("),");
        if (e.IsIndexed)
            text += QStringLiteral("\nKEY ") + column + QStringLiteral(" (") + column + QStringLiteral("),");
        if (!e.ForeignKeyTable.isEmpty())
            text += QStringLiteral("\nCONSTRAINT ") + column + QStringLiteral(" FOREIGN KEY (") + column +
                    QStringLiteral(") REFERENCES ") + Quoted(e.ForeignKeyTable) + QStringLiteral(" (") + column +
                    QStringLiteral(") ON DELETE CASCADE ON UPDATE CASCADE,");
    }
    text += QStringLiteral(
        "\n`UpdateBy` int(10) unsigned NOT NULL,"
        "\n`UpdateDate` datetime NOT NULL,"
        "\n`Seq` int(10) unsigned NOT NULL"
        "\n) ENGINE=InnoDB DEFAULT CHARSET=latin1;");
    t.create = text;
    return t;
}

QString Joined(const TableText& t) {
    return t.marked ? t.create : t.drop + QLatin1Char('\n') + t.create;
}

QStringList Statements(const TableText& t) {
    // A code the catalogue does not know, or one without schema columns, would make a table named after the
    // marker text holding only the row-version columns: nothing is run for it.
    if (!t.hasColumns || t.name.startsWith(QStringLiteral("<<"))) return {};
    if (t.marked) return {t.create};
    return {t.drop, t.create};
}

}  // namespace

QStringList CreateTableStatements(qint64 code) {
    return Statements(Build(code));
}

QString CreateTable(qint64 code, bool execute) {
    const TableText t = Build(code);
    if (execute) {
        const QStringList statements = Statements(t);
        if (statements.isEmpty()) {
            if (Data::Session.ShowDebugInfo)
                Debug::Print(QStringLiteral("No table to create for record type %1").arg(code));
        } else {
            // A refused statement has shown the door's box; callers go on with their next table.
            (void)Data::DBExecuteAll(statements);
        }
    }
    return Joined(t);
}

}  // namespace BackupRestore
