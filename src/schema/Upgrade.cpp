/*
 * Brings the connected database up to SchemaVersion, or repairs a few indexes and column widths
 * when it is already there. UpgradeDatabase reads the stored version, asks the user, gives the
 * database a new identity, runs the steps, and then writes the version and rebuilds functions and
 * views where a step asked for it. The helpers in UpgradeSteps look up the present state in
 * information_schema before they alter anything, so steps built on them can run again after an
 * interruption. A Run object passes through the calls and counts failed reads and statements for
 * the closing message.
 */
#include "schema/Upgrade.h"
#include "data/Data_Schema.h"

#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/RecordCodes.h"
#include "platform/Clock.h"
#include "schema/BackupRestore.h"
#include "schema/SqlObjects.h"
#include "util/Util4_Password.h"
#include "util/Util5.h"
#include "platform/Guards.h"

#include <QStringList>

namespace Data {

namespace UpgradeSteps {

namespace {

// The name is not escaped, so it must hold no backtick; callers pass names, not user input.
QString Quoted(const char* name) {
    return QLatin1Char('`') + QString::fromLatin1(name) + QLatin1Char('`');
}

// Ends in a space so that clauses can be appended directly. Several clauses joined with commas
// make one statement, which succeeds or fails as a whole.
QString AlterTable(const char* table) {
    return QStringLiteral("ALTER TABLE ") + Quoted(table) + QLatin1Char(' ');
}

// STATISTICS has one row for each column of an index, so a four-column index counts as 4; Any asks
// only for more than 0. Just the name is compared: an index of that name over other columns also
// passes as present.
std::optional<bool> HasIndex(Run& run, const char* table, const char* index) {
    return Any(run,
               QStringLiteral("SELECT COUNT(*) AS n FROM information_schema.STATISTICS "
                              "WHERE TABLE_SCHEMA=DATABASE() AND TABLE_NAME=? AND INDEX_NAME=?"),
               {QString::fromLatin1(table), QString::fromLatin1(index)});
}

}  // namespace

// Built from the database's title and the start time to the second, so that a later upgrade of the
// same database starts from a different text.
QString NewIdentity(const QDateTime& start) {
    return Util4::HashPassword(3, GetDatabaseParam(QStringLiteral("DatabaseTitle"), QString()),
                               start.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// Counts a refused statement and reports it, but does not end the run; the caller decides whether
// its next statement still makes sense.
bool Execute(Run& run, const QString& sql) {
    if (DBExecute(sql)) return true;
    ++run.failed;
    return false;
}

// Has three answers: yes, no, and nothing when the read itself failed. Callers must test for the
// empty answer before using the value, or a lost connection would look like a missing column. The
// failure is already counted here, so callers must not count it again.
std::optional<bool> Any(Run& run, const QString& sql, const QVariantList& values) {
    RowSet rs;
    if (!DBSelect(rs, sql, values)) {
        ++run.failed;
        return std::nullopt;
    }
    return !rs.AtEnd() && rs.IntegerValue(0) > 0;
}

// DATABASE() limits the search to the connected schema, as another one on the same server may have
// a table of the same name.
std::optional<bool> HasTable(Run& run, const char* table) {
    return Any(run,
               QStringLiteral("SELECT COUNT(*) AS n FROM information_schema.TABLES "
                              "WHERE TABLE_SCHEMA=DATABASE() AND TABLE_NAME=?"),
               {QString::fromLatin1(table)});
}

// A missing table gives false, the same as a missing column; only a failed read gives no answer.
std::optional<bool> HasColumn(Run& run, const char* table, const char* column) {
    return Any(run,
               QStringLiteral("SELECT COUNT(*) AS n FROM information_schema.COLUMNS "
                              "WHERE TABLE_SCHEMA=DATABASE() AND TABLE_NAME=? AND COLUMN_NAME=?"),
               {QString::fromLatin1(table), QString::fromLatin1(column)});
}

// Adds the missing columns in one ALTER TABLE. True means that the statement ran; false covers
// both nothing to add and a failure, which only run.failed tells apart.
bool AddColumns(Run& run, const char* table, std::initializer_list<NewColumn> columns) {
    QStringList parts;
    QStringList added;
    for (const NewColumn& c : columns) {
        const std::optional<bool> there = HasColumn(run, table, c.name);
        // One failed look-up gives up the whole call before anything is altered, rather than
        // adding part of the list.
        if (!there) return false;
        if (*there) continue;
        QString part =
            QStringLiteral("ADD COLUMN ") + Quoted(c.name) + QLatin1Char(' ') + QString::fromLatin1(c.definition);
        if (c.after) {
            // A column whose neighbour is missing from an odd old table still gets added, at the end.
            bool neighbour = added.contains(QString::fromLatin1(c.after), Qt::CaseInsensitive);
            // A column added by this same statement is not in information_schema yet, so the names
            // collected so far are asked first. With A new and B to follow A, B finds A in the
            // list and keeps its AFTER clause. This works only when A stands before B in the call.
            if (!neighbour) {
                const std::optional<bool> afterThere = HasColumn(run, table, c.after);
                if (!afterThere) return false;
                neighbour = *afterThere;
            }
            if (neighbour) part += QStringLiteral(" AFTER ") + Quoted(c.after);
        }
        parts << part;
        added << QString::fromLatin1(c.name);
    }
    if (parts.isEmpty()) return false;
    return Execute(run, AlterTable(table) + parts.join(QStringLiteral(", ")));
}

// The braces pick the overload that takes a list; without them this function would call itself.
bool AddIndex(Run& run, const char* table, const char* index, const char* column) {
    return AddIndex(run, table, index, {column});
}

// The order of the columns is the order in the index and decides which searches can use it. An
// existing index of this name is left as it is and gives false.
bool AddIndex(Run& run, const char* table, const char* index, std::initializer_list<const char*> columns) {
    const std::optional<bool> there = HasIndex(run, table, index);
    if (!there || *there) return false;
    QStringList parts;
    for (const char* column : columns) parts << Quoted(column) + QStringLiteral(" ASC");
    // Indexes are visible by default on both servers; MariaDB knows no VISIBLE option.
    return Execute(run, AlterTable(table) + QStringLiteral("ADD INDEX ") + Quoted(index) + QStringLiteral(" (") +
                            parts.join(QStringLiteral(", ")) + QLatin1Char(')'));
}

// Without the table test, a database that has no event table would be sent an ALTER that must fail
// and be counted.
bool AddLocationSlotIndex(Run& run) {
    const std::optional<bool> table = HasTable(run, "event");
    if (!table || !*table) return false;
    return AddIndex(run, "event", BackupRestore::kLocationSlotIndex, {"ActLocID", "Week", "Day", "PeriodID"});
}

bool AddCamperTicketEventIndex(Run& run) {
    const std::optional<bool> table = HasTable(run, "ctkt");
    if (!table || !*table) return false;
    return AddIndex(run, "ctkt", BackupRestore::kCamperTicketEventIndex, {"EventID", "Hidden"});
}

// Only ever widens. With a schema size of 255, a column of 100 is changed and one of 300 is left
// alone, so no text is cut. A missing table or column counts 0 and is passed over.
bool WidenMedicationTexts(Run& run) {
    QStringList parts;
    for (const char* column : {"Medication", "Dose", "PRNInfo", "Notes"}) {
        const Data::FieldInfo* f = FindSchemaColumn(RecordCode::Medication, QString::fromLatin1(column));
        // The size comes from the schema table, the same source new tables are built from; a
        // column without a size there is skipped.
        if (!f || f->FieldSize <= 0) continue;
        const std::optional<bool> narrow =
            Any(run,
                QStringLiteral("SELECT COUNT(*) AS n FROM information_schema.COLUMNS WHERE TABLE_SCHEMA=DATABASE() "
                               "AND TABLE_NAME='medication' AND COLUMN_NAME=? AND CHARACTER_MAXIMUM_LENGTH<?"),
                {QString::fromLatin1(column), f->FieldSize});
        if (!narrow) return false;
        if (*narrow)
            parts << QStringLiteral("MODIFY COLUMN ") + Quoted(column) + QStringLiteral(" varchar(") +
                         QString::number(f->FieldSize) + QStringLiteral(") NOT NULL");
    }
    if (parts.isEmpty()) return false;
    return Execute(run, AlterTable("medication") + parts.join(QStringLiteral(", ")));
}

// Acts only when the old name exists and the new one does not. After a successful rename a second
// call does nothing, and with both columns present neither is touched, so no data is overwritten.
bool RenameColumn(Run& run, const char* table, const char* from, const char* to, const char* definition) {
    const std::optional<bool> old = HasColumn(run, table, from);
    if (!old || !*old) return false;
    const std::optional<bool> renamed = HasColumn(run, table, to);
    if (!renamed || *renamed) return false;
    // CHANGE COLUMN sets the column's whole definition, so an attribute missing from the text,
    // such as NOT NULL, is lost.
    return Execute(run, AlterTable(table) + QStringLiteral("CHANGE COLUMN ") + Quoted(from) + QLatin1Char(' ') +
                            Quoted(to) + QLatin1Char(' ') + QString::fromLatin1(definition));
}

// Does not compare the present type: the statement is sent whenever the column exists, also on a
// repeated run. As with CHANGE COLUMN, the definition must be complete.
bool ModifyColumn(Run& run, const char* table, const char* column, const char* definition) {
    const std::optional<bool> there = HasColumn(run, table, column);
    if (!there || !*there) return false;
    return Execute(run, AlterTable(table) + QStringLiteral("MODIFY COLUMN ") + Quoted(column) + QLatin1Char(' ') +
                            QString::fromLatin1(definition));
}

// Columns already gone are passed over and the rest go in one statement. A failed look-up drops
// nothing.
bool DropColumns(Run& run, const char* table, std::initializer_list<const char*> columns) {
    QStringList parts;
    for (const char* column : columns) {
        const std::optional<bool> there = HasColumn(run, table, column);
        if (!there) return false;
        if (*there) parts << QStringLiteral("DROP COLUMN ") + Quoted(column);
    }
    if (parts.isEmpty()) return false;
    return Execute(run, AlterTable(table) + parts.join(QStringLiteral(", ")));
}

bool CreateRecordTable(Run& run, qint64 code) {
    // The byte array is kept in a variable because HasTable receives a pointer into it.
    const QByteArray table = GetTableName(code).toLatin1();
    const std::optional<bool> there = HasTable(run, table.constData());
    // This test protects the rows: the statements fetched below begin with DROP TABLE IF EXISTS,
    // so running them on an existing table would empty it.
    if (!there || *there) return false;
    const QStringList statements = BackupRestore::CreateTableStatements(code);
    // An empty list means that the code has no table name or no schema columns. No statement was
    // sent that could have been counted, so the failure is counted here.
    if (statements.isEmpty()) {
        ++run.failed;
        return false;
    }
    for (const QString& sql : statements)
        if (!Execute(run, sql)) return false;
    return true;
}

// The table name serves only the look-up; it must be the one the statement creates, or the test
// guards the wrong table.
bool CreateTableText(Run& run, const char* table, const QString& sql) {
    const std::optional<bool> there = HasTable(run, table);
    if (!there || *there) return false;
    return Execute(run, sql);
}

// Writes a parameter only when it has no row yet, so a value already set in the database survives
// a repeated upgrade.
void WriteNewParam(Run& run, const QString& name, const QString& value) {
    const std::optional<bool> there =
        Any(run, QStringLiteral("SELECT COUNT(*) AS n FROM db WHERE ParamName=?"), {name});
    if (there && !*there && !SetDatabaseParam(name, value)) ++run.failed;
}

}  // namespace UpgradeSteps

// Leaves without changes when the version cannot be read, when it is newer, or when the user
// declines. An equal version gets only the silent repairs.
void UpgradeDatabase() {
    // An upgrade changes the tables themselves, with statements that end any unit, and rewrites rows as a whole
    // while everyone is asked to stay out.
    const Guards::Excepted upgrading(Guards::Kind::ChangeOutsideUnit, "upgrade");
    const Guards::Excepted rewriting(Guards::Kind::UnversionedUpdate, "upgrade");
    UpgradeSteps::Run run;
    run.start = Clock::Now();

    // Read through the select door itself: a failed read must not pass for version 0 and offer an upgrade.
    RowSet rs;
    if (!DBSelect(rs, QStringLiteral("SELECT ParamValue FROM db WHERE ParamName=? ORDER BY ID LIMIT 1"),
                  {QStringLiteral("DBVersion")}))
        return;
    // A database without a DBVersion row counts as version 0 and is offered the upgrade; a failed
    // read has already returned above.
    run.storedVersion = rs.AtEnd() ? 0 : Util5::ValInteger(rs.StringValue("ParamValue"));
    rs.Close();

    if (run.storedVersion > SchemaVersion) {
        Util5::MessageBox(Util5::Icon::Caution,
                          QStringLiteral("The database you have connected to has been updated with a newer version "
                                         "of Vellinor."),
                          QStringLiteral("This version of Vellinor may not function correctly."));
        return;
    }
    if (run.storedVersion == SchemaVersion) {
        // A database of this version made before the indexes or the wider medication columns gets them now; they
        // change no data, so no new identity and no question. Nothing is sent when nothing is missing, and an
        // account that may not alter tables is not told so at every connection: the repair waits for one that may.
        const QuietFailures quiet;
        // Failures still add to run.failed, but this path returns without reading the count.
        UpgradeSteps::AddLocationSlotIndex(run);
        UpgradeSteps::AddCamperTicketEventIndex(run);
        UpgradeSteps::WidenMedicationTexts(run);
        return;
    }

    const qint64 answer = Util5::MessageBox(
        Util5::Icon::Question,
        QStringLiteral("This database needs to be upgraded. Before you proceed, we recommend that everyone exit from "
                       "this database. After you upgrade, you will not be able to Undo or Redo any operations prior "
                       "to the upgrade."),
        QStringLiteral("OK to upgrade?"), Util5::ButtonSet::UpgradeCancel);
    // Any answer other than the first button counts as a refusal.
    if (answer != Util5::Button::First) {
        Util5::MessageBox(Util5::Icon::Caution,
                          QStringLiteral("The database you have connected to needs to be upgraded, but you did not "
                                         "authorize the upgrade."),
                          QStringLiteral("Vellinor may not function correctly with this database."));
        return;
    }

    // Day-log lines written before the upgrade carry the old identity, so they can no longer be undone.
    DBID = UpgradeSteps::NewIdentity(run.start);
    // Without its new identity the old day-log lines could still be undone over the upgraded rows: no step runs,
    // and the upgrade is offered again (the user has been told).
    if (!SetDatabaseParam(QStringLiteral("DBID"), DBID)) return;

    // The steps run in rising order on the same run, so later ones find the tables as earlier ones
    // left them. They can also set the two reset flags read below.
    UpgradeSteps::StepsUpTo20(run);
    UpgradeSteps::StepsUpTo41(run);
    UpgradeSteps::WidenMedicationTexts(run);

    // Closing: the version is written only here, so an interrupted upgrade is offered again.
    if (!SetDatabaseParam(QStringLiteral("DBVersion"), QString::number(SchemaVersion))) ++run.failed;
    // The rebuild waits until the tables have their final columns, because a view keeps the column
    // list that its star stood for when it was created.
    if (run.resetProcedures) BackupRestore::InitProcedures(true);
    if (run.resetViews) BackupRestore::InitViews(true);
    if (run.failed == 0)
        Util5::MessageBox(Util5::Icon::Note, QStringLiteral("Database upgrade is complete."));
    else
        Util5::MessageBox(Util5::Icon::Caution, QStringLiteral("Database upgrade is complete, but %1 %2 failed.")
                                                    .arg(run.failed)
                                                    .arg(Util5::Plural(QStringLiteral("statement"), run.failed)));
}

}  // namespace Data
