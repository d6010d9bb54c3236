// What a statement the doors send does to stored rows, read from its text: whether it changes rows, which tables it
// changes, and which of the tables an UPDATE changes it gives a new version. The doors keep their rules with it.
// Part of the Data module.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <source_location>

namespace Data {

// What the doors' rules read from a statement's text, all read in one pass over it: what the functions below give.
struct StatementAnalysis {
    bool change = false;          // IsChangeStatement
    QStringList changedTables;    // ChangedTables
    QStringList removedTables;    // RemovedTables
    QStringList unraisedTables;   // TablesLeftUnversioned before asking which tables carry `Seq`
    QStringList assignedColumns;  // AssignedColumns
    QString hidden;               // HiddenPart
};
StatementAnalysis AnalyseStatement(const QString& sql);

// The analysis of sql sent from the call site where: read once per site and text and kept, so that a statement a
// place sends again is not read again. A site that sends several texts (keys in chunks, a condition of the caller's)
// has each analysed for itself; a very long text, which is seldom sent twice, is analysed each time.
std::shared_ptr<const StatementAnalysis> StatementAt(const QString& sql, const std::source_location& where);

// TablesLeftUnversioned from an analysis.
QStringList LeftUnversioned(const StatementAnalysis& analysis,
                            const std::function<bool(const QString& table)>& versioned);

// What would hide the statement's change from the guards, who read its text: "an executable comment" (/*! ... */ or
// /*M! ... */, which the server runs), "EXECUTE IMMEDIATE", "PREPARE" or "EXECUTE" (a text run as a statement of its
// own); empty for a statement the guards read whole. The body of a stored routine a CREATE makes is the routine's.
QString HiddenPart(const QString& sql);

// INSERT, UPDATE, DELETE or REPLACE (by its first word, as the server reads it; SET STATEMENT ... FOR stmt is read
// as stmt, here and below).
bool IsChangeStatement(const QString& sql);

// The tables a change writes (the table named after INSERT INTO, REPLACE INTO, UPDATE or DELETE FROM, and every
// table of a multi-table UPDATE or DELETE), without their database; empty for a statement that changes nothing.
QStringList ChangedTables(const QString& sql);

// The tables whose rows a DELETE (in every form ChangedTables reads) or a TRUNCATE [TABLE] removes, without their
// database; empty for every other statement.
QStringList RemovedTables(const QString& sql);

// The tables a change leaves without a new version, of those versioned() says carry `Seq`: each table an UPDATE
// changes (a bare column of an UPDATE of several tables may change any of them) that gets no assignment raising its
// Seq (Seq+1, qualified as the table is; Seq=Seq or Seq=1 raises nothing), the table of an INSERT ... ON DUPLICATE
// KEY UPDATE whose assignments do not raise Seq, and the table of every REPLACE. Empty for every other statement.
QStringList TablesLeftUnversioned(const QString& sql, const std::function<bool(const QString& table)>& versioned);

// The columns an UPDATE assigns, each as table.Column (a bare column of an UPDATE of several tables under each of
// them); empty for every other statement.
QStringList AssignedColumns(const QString& sql);

}  // namespace Data
