// A change of a record table built as data (its table, what it assigns, which rows) and rendered to SQL by the doors
// alone, so that the rules of a change are a lookup in the structure, not a reading of its text. Reads stay text;
// a read's lock is the structure's too. Part of the Data module.
#pragma once

#include "data/Data_Doors.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <source_location>

namespace Data {

// The program's own SQL text with a "?" for each of its values, in order.
struct Expression {
    QString text;
    QVariantList values;
};

// One column's new value: a bound value, or an expression of the program's own text (GetNextBarcode(), a column
// of a joined row, a CASE) with its own bound values.
struct Assignment {
    QString column;  // a column of the change's table, as the program's statements spell it (backquoted or not)
    QVariant value;  // bound, unless isExpression
    bool isExpression = false;
    Expression expression;
};

// Tables are named as the record catalogue names them (backquoted or not). Which rows a change reaches: a key column
// equal to one value, a key column in a list of keys (sent in chunks of kKeysPerStatement, one statement each), and/or
// a where-part of the program's own text, all of them together.
struct RowChoice {
    QString keyColumn;
    QVariant keyValue;  // the key when keyColumn is set and keys is not used
    bool byKeys = false;
    QList<qint64> keys;  // byKeys: the keys; none: the change reaches no row and sends nothing
    Expression where;    // empty text: no where-part
    bool atVersion = false;
    qint64 version = 0;  // atVersion: only a row whose Seq is this one
};

// UPDATE <table> [AS alias] [join] SET <assignments> WHERE <rows>. An update of a versioned table (a record table
// that carries Seq, tickets apart) gets the version assignments from the doors — UpdateBy the current user and
// UpdateDate now, unless the update sets them, and Seq raised by one — once per row and unit for an update by one
// key alone: a row the open unit has versioned already keeps that version (with a where-part too, every row reached
// is raised, as the where-part may reach none). An update that keeps the version on purpose
// says so (KeepVersion) and needs an open Guards exception of kind UnversionedUpdate that covers it, or the doors
// refuse it as they refuse any update of a versioned table that leaves its version. Seq is never assigned by hand.
class Update {
public:
    explicit Update(QString table, QString alias = {});

    Update& Set(const QString& column, const QVariant& value);
    Update& SetExpression(const QString& column, const QString& text, const QVariantList& values = {});
    // WHERE column=value.
    Update& Key(const QString& column, const QVariant& value);
    // WHERE column IN (keys), in chunks.
    Update& KeyIn(const QString& column, const QList<qint64>& keys);
    // A where-part of the program's own text, ANDed with the key.
    Update& Where(const QString& text, const QVariantList& values = {});
    // Only a row still at version seq (its Seq): a versioned save's update, which an editor holding an older version
    // does not reach. It always raises the version of the row it reaches.
    Update& AtVersion(qint64 seq);
    // Joined rows after the table (" INNER JOIN x ON ..."), their values bound before the assignments'.
    Update& Join(const QString& text, const QVariantList& values = {});
    // The rows keep their version: see above.
    Update& KeepVersion();
    // The rows get a new version even where their table's Seq is no version an editor holds (a ticket's): a
    // restored row moves on whatever its table.
    Update& AlwaysNewVersion();
    // The table in another database than the connection's (a row's save names the one its row was read from).
    Update& InDatabase(const QString& database);

    const QString& Table() const { return table_; }
    const QString& Alias() const { return alias_; }
    const QList<Assignment>& Assignments() const { return assignments_; }
    const RowChoice& Rows() const { return rows_; }
    const Expression& Joined() const { return join_; }
    bool KeepsVersion() const { return keepVersion_; }
    const QString& Database() const { return database_; }
    bool AlwaysVersioned() const { return alwaysVersion_; }
    // Whether the update assigns column (in any letter case).
    bool Assigns(const QString& column) const;
    // The assigned columns as table.Column, for the guards' exceptions.
    QStringList ScopeColumns() const;

private:
    QString table_;
    QString alias_;
    QList<Assignment> assignments_;
    RowChoice rows_;
    Expression join_;
    bool keepVersion_ = false;
    QString database_;
    bool alwaysVersion_ = false;
};

// INSERT [IGNORE] INTO <table> (<columns>) VALUES (...),(...) or ... SELECT <text>, with ON DUPLICATE KEY UPDATE
// assignments when given. One row by Set/SetExpression, or many by Columns and Row (every row as wide as the
// columns, bound). A new row takes the version a new row has. A stored row of a versioned table that the duplicate
// part changes gets its new version from the doors, as an update's row does; Seq assigned there by hand needs an
// open Guards exception of kind UnversionedUpdate, or the doors refuse it.
// Every change names its table by its bare name (backquoted or not): an alias or a database in the table's string
// is refused (Guards HiddenChange), as the rules would not know the table; Update has its alias and InDatabase.
class Insert {
public:
    explicit Insert(QString table);

    Insert& Set(const QString& column, const QVariant& value);
    Insert& SetExpression(const QString& column, const QString& text, const QVariantList& values = {});
    Insert& Columns(const QStringList& columns);
    Insert& Row(const QVariantList& values);
    // The rows a select of the program's own text gives, in the order of Columns.
    Insert& FromSelect(const QString& text, const QVariantList& values = {});
    Insert& Ignore();
    // ON DUPLICATE KEY UPDATE column=text (VALUES(column), say).
    Insert& OnDuplicate(const QString& column, const QString& text, const QVariantList& values = {});

    const QString& Table() const { return table_; }
    const QList<Assignment>& Assignments() const { return assignments_; }
    const QStringList& ColumnList() const { return columns_; }
    const QList<QVariantList>& RowList() const { return rows_; }
    const Expression& Selected() const { return select_; }
    bool Ignores() const { return ignore_; }
    const QList<Assignment>& OnDuplicateAssignments() const { return duplicate_; }

private:
    QString table_;
    QList<Assignment> assignments_;
    QStringList columns_;
    QList<QVariantList> rows_;
    Expression select_;
    bool ignore_ = false;
    QList<Assignment> duplicate_;
};

// DELETE FROM <table> WHERE <rows>. A record's rows go through the deletion's door or a listed set job, as for any
// delete (Guards DeleteOutsideDoor), told by the table's name.
class Delete {
public:
    explicit Delete(QString table);

    Delete& Key(const QString& column, const QVariant& value);
    Delete& KeyIn(const QString& column, const QList<qint64>& keys);
    Delete& Where(const QString& text, const QVariantList& values = {});

    const QString& Table() const { return table_; }
    const RowChoice& Rows() const { return rows_; }

private:
    QString table_;
    RowChoice rows_;
};

// The version assignments a rendering carries: who and when, as the doors give them.
struct VersionStamp {
    bool raise = false;  // UpdateBy (unless set), UpdateDate (unless set) and Seq raised
    QVariant updateBy;
    QDateTime updateDate;
};

// A change as the server gets it: one statement per chunk of its keys.
struct Rendered {
    QString sql;
    QVariantList values;
};

// The statements of a change, in order; none for a change that reaches no row. For an update, stamp says whether
// the doors add the version and with what values (the doors decide it: see Update).
QList<Rendered> Render(const Update& update, const VersionStamp& stamp);
QList<Rendered> Render(const Insert& insert);
// An upsert of a versioned table with the version the doors give the stored row it meets (see TakeVersion).
QList<Rendered> Render(const Insert& insert, const VersionStamp& stamp);
QList<Rendered> Render(const Delete& del);

// The change doors: the change rendered, its rules kept by lookup, sent as a change through the doors (a unit of its
// own outside a unit, as every change). False when a door failed or the change was refused (the user has been told).
[[nodiscard]] bool DBChange(const Update& update, std::source_location where = std::source_location::current());
// The same, telling in stamp the version the doors gave the rows (raise false: none).
[[nodiscard]] bool DBChange(const Update& update, VersionStamp& stamp,
                            std::source_location where = std::source_location::current());
[[nodiscard]] bool DBChange(const Insert& insert, std::source_location where = std::source_location::current());
[[nodiscard]] bool DBChange(const Delete& del, std::source_location where = std::source_location::current());

// A read's lock, added by the doors at the read's end: none, shared (LOCK IN SHARE MODE, which also holds the gaps)
// or for update.
enum class Lock { None, Share, Update };

// A read of the program's own text and its lock.
struct LockedRead {
    QString text;
    QVariantList values;
    Lock lock = Lock::None;
};
// The read's text as the server gets it.
QString RenderRead(const LockedRead& read);
// Runs the read through the select door.
[[nodiscard]] bool DBRead(RowSet& rs, const LockedRead& read,
                          std::source_location where = std::source_location::current());

}  // namespace Data
