// Connection to a MySQL-compatible server over MariaDB Connector/C, and the buffered row sets it returns.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <optional>
#include <source_location>
#include <stdexcept>

typedef struct st_mysql MYSQL;

namespace MySQL {

// Our own number for "there is no live connection"; the doors treat it like a lost connection.
inline constexpr int NotConnected = -1;

struct DatabaseError : std::runtime_error {
    DatabaseError(int num, const QString& msg) : std::runtime_error(msg.toStdString()), number(num), message(msg) {}
    int number;
    QString message;
};

// 2006 server gone, 2013 lost during query, 2026 the TLS layer's report of the same, 2055 its extended form.
bool IsConnectionLost(int number);
// A lost connection found before the statement left us (2006 at sending, or no connection): the server
// cannot have run it. The other lost-connection numbers come while waiting for the reply, after it may have.
bool IsLostBeforeSending(int number);

struct ConnectionSettings {
    QString host;
    unsigned port = 3306;
    QString user;
    QString password;
    QString database;
    QString caFile;  // when set, the server's certificate is verified against it
    unsigned connectTimeoutSeconds = 10;
    // How long a statement of this session waits on another session's row lock before it gives up (error 1205);
    // 0 leaves the server's setting. A session value, so other programs on the server keep their own.
    unsigned lockWaitSeconds = 0;
};

struct Column {
    QString name;      // the name the select gave the column
    QString orgName;   // the table column behind it, empty for computed columns
    QString orgTable;  // the table behind it, empty for computed columns
    QString database;
    int type = 0;  // enum_field_types
    unsigned flags = 0;
    bool binary = false;
};

// A buffered result: read front to back, columns by name without regard to case.
// A row of a one-table select can be edited and written back by its key, touching only the columns set.
class RowSet {
public:
    RowSet() = default;
    // The rows' cells one row after another, as many to a row as there are columns.
    RowSet(QVector<Column> columns, QVector<QVariant> cells);

    bool AtEnd() const { return current_ >= rowCount_; }
    void MoveNext();
    void MoveFirst();
    int RowCount() const { return rowCount_; }
    int ColumnCount() const { return int(columns_.size()); }
    int Position() const { return current_; }
    const QVector<Column>& Columns() const { return columns_; }
    int ColumnIndex(const QString& name) const;  // -1 when the result has no such column
    // The column of that name; a name the select did not give is the program's fault, and throws.
    int RequireColumn(const QString& name) const;
    bool HasColumn(const QString& name) const { return ColumnIndex(name) >= 0; }
    void Close();

    // Typed readers of the current row; NULL reads as 0, "", False or an invalid date.
    QVariant Value(const QString& column) const;
    QVariant Value(int column) const;
    // The current row's cells added to cells, in column order: a row set of chosen rows is made from them.
    void AppendRow(QVector<QVariant>& cells) const;
    bool IsNull(const QString& column) const;
    qint64 IntegerValue(const QString& column) const;
    qint64 IntegerValue(int column) const;
    QString StringValue(const QString& column) const;
    QString StringValue(int column) const;
    bool BooleanValue(const QString& column) const;
    bool BooleanValue(int column) const;
    double DoubleValue(const QString& column) const;
    QDateTime DateTimeValue(const QString& column) const;
    QDate DateValue(const QString& column) const;

    static qint64 ToInteger(const QVariant& v);
    static QString ToText(const QVariant& v);
    static bool ToBoolean(const QVariant& v);
    static double ToDouble(const QVariant& v);
    static QDateTime ToDateTime(const QVariant& v);

    // Editing the current row. SetValue also updates what the readers return.
    void Edit();
    bool IsEditing() const { return editing_; }
    void SetValue(const QString& column, const QVariant& value);
    QStringList ChangedColumns() const;
    // A column's value as the row held it when Edit began (null when no edit is open or the column is unknown).
    QVariant ValueAtEdit(const QString& column) const;

    // What writes the edited row back by its key: its table, the columns set (backquoted, from the server's own
    // metadata) with their values, and the key column with the key as the row was read; no columns when none was
    // set. Throws DatabaseError when the result cannot be written back (no key column, several tables, computed
    // column set).
    struct Update {
        QString database;
        QString table;
        QStringList columns;
        QVariantList values;
        QString keyColumn;
        QVariant key;
    };
    Update BuildUpdate() const;
    void EndEdit();  // after a successful write

private:
    const QVariant& Cell(int column) const;
    QVariant& CellAt(int row, int column) { return cells_[qsizetype(row) * columns_.size() + column]; }

    QVector<Column> columns_;
    // One block for every cell: a row of its own per row cost an allocation and a pointer walk per row read.
    QVector<QVariant> cells_;
    int rowCount_ = 0;
    int current_ = 0;
    bool editing_ = false;
    QVector<int> changed_;
    QVector<QVariant> keyAtEdit_;
    // Where each asked-for name was found, by where the name's text lives (see ColumnIndex).
    mutable QHash<const void*, int> places_;
};

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Throws DatabaseError. A connection that did not come up encrypted is refused.
    void Connect(const ConnectionSettings& settings);
    void Reconnect();  // closes and connects again with the last settings
    // Closes an open connection, told first to the close hook with where it was called from.
    void Close(std::source_location where = std::source_location::current());
    // Told of every Close of an open connection, whoever calls it (the program checks its windows there).
    using CloseHook = void (*)(const std::source_location& where);
    static void SetCloseHook(CloseHook hook);
    bool IsConnected() const { return handle_ != nullptr; }
    const ConnectionSettings& Settings() const { return settings_; }
    QString Cipher() const;
    qint64 ThreadId() const;
    QString ServerVersion() const;

    // Runs one statement; statements with values go as server-side prepared statements.
    // Returns the rows, or nothing for a statement without a result set. Throws DatabaseError.
    // A connection the server has already closed is found before sending and reported as 2006.
    std::optional<RowSet> Run(const QString& sql, const QVariantList& values = {});
    qint64 AffectedRows() const { return affectedRows_; }
    qint64 LastInsertID() const { return lastInsertId_; }

    void Commit();
    void Rollback();  // errors ignored: a lost connection rolls back on the server by itself

private:
    [[noreturn]] void Fail();
    void CheckAlive();
    std::optional<RowSet> RunText(const QByteArray& sql);
    std::optional<RowSet> RunPrepared(const QByteArray& sql, const QVariantList& values);
    MYSQL* Handle();
    void CloseHandle();

    MYSQL* handle_ = nullptr;
    ConnectionSettings settings_;
    qint64 affectedRows_ = 0;
    qint64 lastInsertId_ = 0;
};

}  // namespace MySQL
