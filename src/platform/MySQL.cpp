#include "platform/MySQL.h"

#include <mysql.h>
#include <errmsg.h>

#include <poll.h>

#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <vector>

namespace MySQL {

namespace {

void InitLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        // A write to a socket the server has closed must come back as an error, not end the program.
        std::signal(SIGPIPE, SIG_IGN);
        mysql_library_init(0, nullptr, nullptr);
    });
}

// The longest text value a prepared statement's fetch takes in place; a longer one is fetched on its own.
constexpr unsigned long kFetchBufferBytes = 16384;

bool IsIntegerType(int t) {
    switch (t) {
        case MYSQL_TYPE_TINY:
        case MYSQL_TYPE_SHORT:
        case MYSQL_TYPE_LONG:
        case MYSQL_TYPE_INT24:
        case MYSQL_TYPE_LONGLONG:
        case MYSQL_TYPE_YEAR:
            return true;
        default:
            return false;
    }
}

bool IsFloatType(int t) {
    return t == MYSQL_TYPE_FLOAT || t == MYSQL_TYPE_DOUBLE;
}

bool IsDateTimeType(int t) {
    return t == MYSQL_TYPE_DATETIME || t == MYSQL_TYPE_TIMESTAMP || t == MYSQL_TYPE_DATE || t == MYSQL_TYPE_NEWDATE;
}

QVector<Column> ReadColumns(MYSQL_FIELD* fields, unsigned count) {
    QVector<Column> cols;
    cols.reserve(int(count));
    for (unsigned i = 0; i < count; ++i) {
        const MYSQL_FIELD& f = fields[i];
        Column c;
        c.name = QString::fromUtf8(f.name, int(f.name_length));
        c.orgName = QString::fromUtf8(f.org_name, int(f.org_name_length));
        c.orgTable = QString::fromUtf8(f.org_table, int(f.org_table_length));
        c.database = QString::fromUtf8(f.db, int(f.db_length));
        c.type = f.type;
        c.flags = f.flags;
        c.binary = f.charsetnr == 63 && !IsIntegerType(f.type) && !IsFloatType(f.type) && !IsDateTimeType(f.type) &&
                   f.type != MYSQL_TYPE_NEWDECIMAL && f.type != MYSQL_TYPE_DECIMAL && f.type != MYSQL_TYPE_TIME;
        cols.append(c);
    }
    return cols;
}

QVariant FromTime(const MYSQL_TIME& t, int type) {
    if (t.year == 0 && t.month == 0 && t.day == 0) return QVariant();  // the zero date reads as absent
    QDate d(int(t.year), int(t.month), int(t.day));
    if (type == MYSQL_TYPE_DATE || type == MYSQL_TYPE_NEWDATE) return QVariant(d);
    return QVariant(QDateTime(d, QTime(int(t.hour), int(t.minute), int(t.second), int(t.second_part / 1000))));
}

// The text protocol hands every value over as text; turn it into the column's own type.
QVariant FromText(const char* data, unsigned long len, const Column& c) {
    if (!data) return QVariant();
    // Numbers are read from the connector's buffer as they stand; only texts need a copy of their own.
    const QByteArrayView raw(data, qsizetype(len));
    if (IsIntegerType(c.type)) {
        if (c.flags & UNSIGNED_FLAG) return QVariant(qlonglong(raw.toULongLong()));
        return QVariant(qlonglong(raw.toLongLong()));
    }
    if (IsFloatType(c.type)) return QVariant(raw.toDouble());
    if (IsDateTimeType(c.type)) {
        if (raw.startsWith("0000-00-00")) return QVariant();
        if (c.type == MYSQL_TYPE_DATE || c.type == MYSQL_TYPE_NEWDATE)
            return QVariant(QDate::fromString(QString::fromLatin1(raw), QStringLiteral("yyyy-MM-dd")));
        QDateTime dt = QDateTime::fromString(QString::fromLatin1(raw.first(std::min<qsizetype>(raw.size(), 19))),
                                             QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return QVariant(dt);
    }
    if (c.binary) return QVariant(raw.toByteArray());
    return QVariant(QString::fromUtf8(raw));
}

// Storage for bound parameters; sized once so that the pointers handed to the connector stay valid.
struct ParamStore {
    explicit ParamStore(int n)
        : binds(size_t(n)),
          ints(size_t(n)),
          doubles(size_t(n)),
          texts(size_t(n)),
          times(size_t(n)),
          lengths(size_t(n)) {
        for (auto& b : binds) std::memset(&b, 0, sizeof b);
    }
    std::vector<MYSQL_BIND> binds;
    std::vector<long long> ints;
    std::vector<double> doubles;
    std::vector<QByteArray> texts;
    std::vector<MYSQL_TIME> times;
    std::vector<unsigned long> lengths;

    void Bind(size_t i, const QVariant& v) {
        MYSQL_BIND& b = binds[i];
        if (!v.isValid() || v.isNull()) {
            b.buffer_type = MYSQL_TYPE_NULL;
            return;
        }
        switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::Short:
            case QMetaType::Char:
            case QMetaType::SChar:
            case QMetaType::Long:
            case QMetaType::LongLong:
                ints[i] = v.toLongLong();
                b.buffer_type = MYSQL_TYPE_LONGLONG;
                b.buffer = &ints[i];
                return;
            case QMetaType::UInt:
            case QMetaType::UShort:
            case QMetaType::UChar:
            case QMetaType::ULong:
            case QMetaType::ULongLong:
                ints[i] = static_cast<long long>(v.toULongLong());
                b.buffer_type = MYSQL_TYPE_LONGLONG;
                b.buffer = &ints[i];
                b.is_unsigned = 1;
                return;
            case QMetaType::Double:
            case QMetaType::Float:
                doubles[i] = v.toDouble();
                b.buffer_type = MYSQL_TYPE_DOUBLE;
                b.buffer = &doubles[i];
                return;
            case QMetaType::QDateTime:
            case QMetaType::QDate: {
                MYSQL_TIME& t = times[i];
                std::memset(&t, 0, sizeof t);
                const bool dateOnly = v.typeId() == QMetaType::QDate;
                const QDateTime dt = dateOnly ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
                if (!dt.isValid()) {
                    b.buffer_type = MYSQL_TYPE_NULL;
                    return;
                }
                const QDate d = dt.date();
                const QTime tm = dt.time();
                t.year = unsigned(d.year());
                t.month = unsigned(d.month());
                t.day = unsigned(d.day());
                t.hour = unsigned(tm.hour());
                t.minute = unsigned(tm.minute());
                t.second = unsigned(tm.second());
                t.time_type = dateOnly ? MYSQL_TIMESTAMP_DATE : MYSQL_TIMESTAMP_DATETIME;
                b.buffer_type = dateOnly ? MYSQL_TYPE_DATE : MYSQL_TYPE_DATETIME;
                b.buffer = &t;
                return;
            }
            case QMetaType::QByteArray:
                texts[i] = v.toByteArray();
                b.buffer_type = MYSQL_TYPE_BLOB;
                break;
            default:
                texts[i] = v.toString().toUtf8();
                b.buffer_type = MYSQL_TYPE_STRING;
                break;
        }
        lengths[i] = static_cast<unsigned long>(texts[i].size());
        b.buffer = texts[i].data();
        b.buffer_length = lengths[i];
        b.length = &lengths[i];
    }
};

struct StmtDeleter {
    void operator()(MYSQL_STMT* s) const {
        if (s) mysql_stmt_close(s);
    }
};
struct ResultDeleter {
    void operator()(MYSQL_RES* r) const {
        if (r) mysql_free_result(r);
    }
};
using StmtPtr = std::unique_ptr<MYSQL_STMT, StmtDeleter>;
using ResultPtr = std::unique_ptr<MYSQL_RES, ResultDeleter>;

[[noreturn]] void FailStmt(MYSQL_STMT* s) {
    throw DatabaseError(int(mysql_stmt_errno(s)), QString::fromUtf8(mysql_stmt_error(s)));
}

// A row that failed to come: the connector keeps a fault of the rows' stream (a deadlock, a lost connection) on the
// connection rather than on the statement, and without its number a retry or a reconnect would not know it.
[[noreturn]] void FailFetch(MYSQL_STMT* s, MYSQL* m) {
    if (mysql_stmt_errno(s) != 0) FailStmt(s);
    throw DatabaseError(int(mysql_errno(m)), QString::fromUtf8(mysql_error(m)));
}

}  // namespace

bool IsConnectionLost(int number) {
    return number == NotConnected || number == CR_SERVER_GONE_ERROR || number == CR_SERVER_LOST ||
           number == CR_SSL_CONNECTION_ERROR || number == CR_SERVER_LOST_EXTENDED;
}

bool IsLostBeforeSending(int number) {
    return number == NotConnected || number == CR_SERVER_GONE_ERROR;
}

// ---- RowSet ----

RowSet::RowSet(QVector<Column> columns, QVector<QVariant> cells)
    : columns_(std::move(columns)), cells_(std::move(cells)) {
    rowCount_ = columns_.isEmpty() ? 0 : int(cells_.size() / columns_.size());
}

void RowSet::MoveNext() {
    if (current_ < rowCount_) ++current_;
    editing_ = false;
    changed_.clear();
}

void RowSet::MoveFirst() {
    current_ = 0;
    editing_ = false;
    changed_.clear();
}

void RowSet::Close() {
    cells_.clear();
    rowCount_ = 0;
    current_ = 0;
    editing_ = false;
    changed_.clear();
}

int RowSet::ColumnIndex(const QString& name) const {
    // Every row is read by the same names, mostly literals whose text stays where it is: the place found for a
    // name is kept under the address of its text and used when that column bears the name asked for (then it is
    // also the first column that does, the names being equal). A wide row read by name cost a scan per cell.
    // Names are mostly asked for as the select spells them, which a plain compare tells at once.
    const auto same = [&name](const QString& column) {
        return column == name || column.compare(name, Qt::CaseInsensitive) == 0;
    };
    const void* text = name.constData();
    if (const auto it = places_.constFind(text); it != places_.cend() && same(columns_[*it].name)) return *it;
    for (int i = 0; i < columns_.size(); ++i)
        if (same(columns_[i].name)) {
            places_.insert(text, i);
            return i;
        }
    return -1;
}

int RowSet::RequireColumn(const QString& name) const {
    const int i = ColumnIndex(name);
    // Asking for a column the select did not name is a fault of the program, not of the data.
    if (i < 0) throw std::out_of_range("No column named " + name.toStdString() + " in the result");
    return i;
}

const QVariant& RowSet::Cell(int column) const {
    if (current_ >= rowCount_) throw std::out_of_range("Read past the last row of a result");
    if (column < 0 || column >= columns_.size()) throw std::out_of_range("Column number out of range");
    return cells_[qsizetype(current_) * columns_.size() + column];
}

QVariant RowSet::Value(const QString& column) const {
    return Cell(RequireColumn(column));
}
QVariant RowSet::Value(int column) const {
    return Cell(column);
}
void RowSet::AppendRow(QVector<QVariant>& cells) const {
    for (int c = 0; c < columns_.size(); ++c) cells.append(Cell(c));
}
bool RowSet::IsNull(const QString& column) const {
    return Cell(RequireColumn(column)).isNull();
}

qint64 RowSet::ToInteger(const QVariant& v) {
    // What the connector gives every integer column, read without a conversion.
    if (v.metaType() == QMetaType::fromType<qlonglong>()) return *static_cast<const qlonglong*>(v.constData());
    if (v.isNull()) return 0;
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return qint64(v.toDouble());
        case QMetaType::QString:
        case QMetaType::QByteArray: {
            const QString s = v.toString().trimmed();
            bool ok = false;
            const qint64 n = s.toLongLong(&ok);
            if (ok) return n;
            const double d = s.toDouble(&ok);
            return ok ? qint64(d) : 0;
        }
        default:
            return v.toLongLong();
    }
}

QString RowSet::ToText(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<QString>()) return *static_cast<const QString*>(v.constData());
    if (v.isNull()) return QString();
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        case QMetaType::QDateTime:
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        case QMetaType::QDate:
            return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        case QMetaType::QByteArray:
            return QString::fromUtf8(v.toByteArray());
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        default:
            return v.toString();
    }
}

bool RowSet::ToBoolean(const QVariant& v) {
    if (v.isNull()) return false;
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        const QString s = v.toString().trimmed();
        if (s.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) return true;
        return ToInteger(v) != 0;
    }
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return v.toDouble() != 0.0;
    return v.toLongLong() != 0;
}

double RowSet::ToDouble(const QVariant& v) {
    if (v.isNull()) return 0.0;
    bool ok = false;
    const double d =
        v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()).toDouble(&ok) : v.toDouble(&ok);
    return ok ? d : 0.0;
}

QDateTime RowSet::ToDateTime(const QVariant& v) {
    if (v.isNull()) return QDateTime();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    const QString s = v.toString().trimmed();
    QDateTime dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
    }
    return dt;
}

qint64 RowSet::IntegerValue(const QString& column) const {
    return ToInteger(Cell(RequireColumn(column)));
}
qint64 RowSet::IntegerValue(int column) const {
    return ToInteger(Cell(column));
}
QString RowSet::StringValue(const QString& column) const {
    return ToText(Cell(RequireColumn(column)));
}
QString RowSet::StringValue(int column) const {
    return ToText(Cell(column));
}
bool RowSet::BooleanValue(const QString& column) const {
    return ToBoolean(Cell(RequireColumn(column)));
}
bool RowSet::BooleanValue(int column) const {
    return ToBoolean(Cell(column));
}
double RowSet::DoubleValue(const QString& column) const {
    return ToDouble(Cell(RequireColumn(column)));
}
QDateTime RowSet::DateTimeValue(const QString& column) const {
    return ToDateTime(Cell(RequireColumn(column)));
}
QDate RowSet::DateValue(const QString& column) const {
    return ToDateTime(Cell(RequireColumn(column))).date();
}

void RowSet::Edit() {
    if (AtEnd()) throw std::out_of_range("Edit past the last row of a result");
    editing_ = true;
    changed_.clear();
    keyAtEdit_ = cells_.mid(qsizetype(current_) * columns_.size(), columns_.size());
}

void RowSet::SetValue(const QString& column, const QVariant& value) {
    if (!editing_) throw std::logic_error("SetValue without Edit");
    const int i = RequireColumn(column);
    CellAt(current_, i) = value;
    if (!changed_.contains(i)) changed_.append(i);
}

QStringList RowSet::ChangedColumns() const {
    QStringList names;
    for (int i : changed_) names << columns_[i].name;
    return names;
}

QVariant RowSet::ValueAtEdit(const QString& column) const {
    const int i = ColumnIndex(column);
    if (!editing_ || i < 0 || i >= keyAtEdit_.size()) return {};
    return keyAtEdit_[i];
}

void RowSet::EndEdit() {
    editing_ = false;
    changed_.clear();
}

RowSet::Update RowSet::BuildUpdate() const {
    if (!editing_ || AtEnd()) throw DatabaseError(0, QStringLiteral("The row was not opened for editing"));
    QString table;
    QString database;
    int key = -1;
    for (int i = 0; i < columns_.size(); ++i) {
        const Column& c = columns_[i];
        if (c.orgTable.isEmpty()) continue;
        if (table.isEmpty()) {
            table = c.orgTable;
            database = c.database;
        } else if (c.orgTable != table || c.database != database) {
            throw DatabaseError(0, QStringLiteral("The row comes from more than one table"));
        }
        if ((c.flags & PRI_KEY_FLAG) && key < 0) key = i;
    }
    if (table.isEmpty() || key < 0)
        throw DatabaseError(0, QStringLiteral("The row has no key column to write it back by"));
    auto quoteId = [](QString s) {
        return QLatin1Char('`') + s.replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`');
    };
    Update u;
    u.database = database;
    u.table = table;
    for (int i : changed_) {
        const Column& c = columns_[i];
        if (c.orgName.isEmpty()) throw DatabaseError(0, QStringLiteral("Column %1 is computed").arg(c.name));
        // Identifiers come from the server's own metadata, not from the caller; backquotes inside are doubled.
        u.columns << quoteId(c.orgName);
        u.values << Cell(i);
    }
    u.keyColumn = quoteId(columns_[key].orgName);
    u.key = keyAtEdit_[key];
    return u;
}

// ---- Connection ----

Connection::Connection() {
    InitLibrary();
}

Connection::~Connection() {
    // At the end of the program, when the windows are gone: nothing to tell.
    CloseHandle();
}

namespace {
Connection::CloseHook closeHook = nullptr;
}  // namespace

void Connection::SetCloseHook(CloseHook hook) {
    closeHook = hook;
}

void Connection::Close(std::source_location where) {
    if (handle_ && closeHook) closeHook(where);
    CloseHandle();
}

void Connection::CloseHandle() {
    if (handle_) {
        mysql_close(handle_);
        handle_ = nullptr;
    }
}

MYSQL* Connection::Handle() {
    if (!handle_) throw DatabaseError(NotConnected, QStringLiteral("Not connected to the database server"));
    return handle_;
}

void Connection::Fail() {
    const int n = int(mysql_errno(handle_));
    const QString msg = QString::fromUtf8(mysql_error(handle_));
    throw DatabaseError(n, msg);
}

void Connection::Connect(const ConnectionSettings& s) {
    // The caller that connects over an open connection answers for its windows (ConnectToData does).
    CloseHandle();
    settings_ = s;
    MYSQL* m = mysql_init(nullptr);
    if (!m) throw DatabaseError(CR_OUT_OF_MEMORY, QStringLiteral("Out of memory"));
    my_bool on = 1;
    my_bool verify = s.caFile.isEmpty() ? 0 : 1;
    unsigned timeout = s.connectTimeoutSeconds;
    unsigned readTimeout = 600;  // a dead peer must not freeze the program forever
    unsigned writeTimeout = 60;
    // Always TCP: the connector's "localhost" would be a Unix socket, which carries no TLS.
    unsigned protocol = MYSQL_PROTOCOL_TCP;
    mysql_optionsv(m, MYSQL_OPT_PROTOCOL, &protocol);
    mysql_optionsv(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_optionsv(m, MYSQL_OPT_READ_TIMEOUT, &readTimeout);
    mysql_optionsv(m, MYSQL_OPT_WRITE_TIMEOUT, &writeTimeout);
    mysql_optionsv(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // Every statement of a unit of work reads the rows as last stored, as a statement outside one does: a value
    // the server computes and caches (the event quality) then never stems from an older view than the statement's
    // own, and units take no gap locks that would make them wait on one another.
    mysql_optionsv(m, MYSQL_INIT_COMMAND, "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
    // Run on every connect, a reconnect too; the connector runs its start commands in the order given.
    const QByteArray lockWait =
        QByteArrayLiteral("SET SESSION innodb_lock_wait_timeout=") + QByteArray::number(s.lockWaitSeconds);
    if (s.lockWaitSeconds > 0) mysql_optionsv(m, MYSQL_INIT_COMMAND, lockWait.constData());
    mysql_optionsv(m, MYSQL_OPT_SSL_ENFORCE, &on);
    mysql_optionsv(m, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &verify);
    const QByteArray ca = s.caFile.toLocal8Bit();
    if (verify) mysql_optionsv(m, MYSQL_OPT_SSL_CA, ca.constData());

    const QByteArray host = s.host.toUtf8();
    const QByteArray user = s.user.toUtf8();
    const QByteArray pass = s.password.toUtf8();
    const QByteArray db = s.database.toUtf8();
    if (!mysql_real_connect(m, host.constData(), user.constData(), pass.constData(),
                            db.isEmpty() ? nullptr : db.constData(), s.port, nullptr, 0)) {
        const DatabaseError e(int(mysql_errno(m)), QString::fromUtf8(mysql_error(m)));
        mysql_close(m);
        throw e;
    }
    // The connector may fall back to plain text when it does not verify; refuse that.
    if (!mysql_get_ssl_cipher(m)) {
        mysql_close(m);
        throw DatabaseError(CR_SSL_CONNECTION_ERROR,
                            QStringLiteral("The server did not accept an encrypted connection"));
    }
    handle_ = m;
    if (mysql_autocommit(handle_, 1)) {
        try {
            Fail();
        } catch (...) {
            CloseHandle();  // never opened for the program: nobody's close
            throw;
        }
    }
}

void Connection::Reconnect() {
    Connect(settings_);
}

QString Connection::Cipher() const {
    const char* c = handle_ ? mysql_get_ssl_cipher(handle_) : nullptr;
    return c ? QString::fromLatin1(c) : QString();
}

qint64 Connection::ThreadId() const {
    return handle_ ? qint64(mysql_thread_id(handle_)) : 0;
}

QString Connection::ServerVersion() const {
    return handle_ ? QString::fromLatin1(mysql_get_server_info(handle_)) : QString();
}

void Connection::Commit() {
    if (mysql_commit(Handle())) Fail();
}

void Connection::Rollback() {
    if (handle_) mysql_rollback(handle_);
}

// Between statements the server sends nothing, so an idle socket with something to read (its close, or the
// notice of a kill) belongs to a connection that is gone. Without this look a killed connection would take
// the statement and only fail on the reply, and nobody could tell whether it ran.
void Connection::CheckAlive() {
    const my_socket fd = mysql_get_socket(Handle());
    bool gone = fd == my_socket(-1);
    if (!gone) {
        pollfd p{};
        p.fd = fd;
        p.events = POLLIN;
        int ready;
        do ready = ::poll(&p, 1, 0);
        while (ready < 0 && errno == EINTR);
        gone = ready != 0;
    }
    if (gone) {
        // Lost, not closed: the doors tell the loss and connect again.
        CloseHandle();
        throw DatabaseError(CR_SERVER_GONE_ERROR, QStringLiteral("Server has gone away"));
    }
}

std::optional<RowSet> Connection::Run(const QString& sql, const QVariantList& values) {
    CheckAlive();
    const QByteArray text = sql.toUtf8();
    if (values.isEmpty()) return RunText(text);
    return RunPrepared(text, values);
}

std::optional<RowSet> Connection::RunText(const QByteArray& sql) {
    MYSQL* m = Handle();
    if (mysql_real_query(m, sql.constData(), static_cast<unsigned long>(sql.size()))) Fail();
    // Rows are taken as they arrive, all of them before this returns: the server sends while they are converted,
    // and no second copy of the result is made in the client library first.
    ResultPtr res(mysql_use_result(m));
    if (!res) {
        // No result: either the statement returns none, or reading it failed (e.g. a killed query).
        if (mysql_field_count(m) != 0 || mysql_errno(m) != 0) Fail();
        affectedRows_ = qint64(mysql_affected_rows(m));
        lastInsertId_ = qint64(mysql_insert_id(m));
        return std::nullopt;
    }
    const unsigned n = mysql_num_fields(res.get());
    QVector<Column> cols = ReadColumns(mysql_fetch_fields(res.get()), n);
    QVector<QVariant> cells;
    qint64 count = 0;
    while (MYSQL_ROW row = mysql_fetch_row(res.get())) {
        unsigned long* lens = mysql_fetch_lengths(res.get());
        for (unsigned i = 0; i < n; ++i) cells.append(FromText(row[i], lens[i], cols[int(i)]));
        ++count;
    }
    // The end of the rows and a connection lost on the way both end the loop.
    if (mysql_errno(m) != 0) Fail();
    affectedRows_ = count;
    return RowSet(std::move(cols), std::move(cells));
}

std::optional<RowSet> Connection::RunPrepared(const QByteArray& sql, const QVariantList& values) {
    MYSQL* m = Handle();
    StmtPtr st(mysql_stmt_init(m));
    if (!st) Fail();
    if (mysql_stmt_prepare(st.get(), sql.constData(), static_cast<unsigned long>(sql.size()))) FailStmt(st.get());
    const unsigned long paramCount = mysql_stmt_param_count(st.get());
    if (paramCount != static_cast<unsigned long>(values.size()))
        throw DatabaseError(CR_PARAMS_NOT_BOUND,
                            QStringLiteral("The statement has %1 placeholders but %2 values were given")
                                .arg(paramCount)
                                .arg(values.size()));
    ParamStore params(int(values.size()));
    for (int i = 0; i < values.size(); ++i) params.Bind(size_t(i), values[i]);
    if (mysql_stmt_bind_param(st.get(), params.binds.data())) FailStmt(st.get());
    if (mysql_stmt_execute(st.get())) FailStmt(st.get());

    ResultPtr meta(mysql_stmt_result_metadata(st.get()));
    if (!meta) {
        if (mysql_stmt_errno(st.get())) FailStmt(st.get());
        affectedRows_ = qint64(mysql_stmt_affected_rows(st.get()));
        lastInsertId_ = qint64(mysql_stmt_insert_id(st.get()));
        return std::nullopt;
    }
    // Rows are fetched as they arrive, as the text form takes them: a text column's buffer is sized by its declared
    // length up to a bound, and a longer value is fetched whole when it comes.
    const unsigned n = mysql_num_fields(meta.get());
    MYSQL_FIELD* fields = mysql_fetch_fields(meta.get());
    QVector<Column> cols = ReadColumns(fields, n);

    std::vector<MYSQL_BIND> binds(n);
    std::vector<long long> ints(n);
    std::vector<double> doubles(n);
    std::vector<MYSQL_TIME> times(n);
    std::vector<QByteArray> buffers(n);
    std::vector<unsigned long> lengths(n);
    std::vector<my_bool> nulls(n), errors(n);
    for (unsigned i = 0; i < n; ++i) {
        MYSQL_BIND& b = binds[i];
        std::memset(&b, 0, sizeof b);
        b.is_null = &nulls[i];
        b.error = &errors[i];
        b.length = &lengths[i];
        const int t = cols[int(i)].type;
        if (IsIntegerType(t)) {
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &ints[i];
            b.is_unsigned = (cols[int(i)].flags & UNSIGNED_FLAG) ? 1 : 0;
        } else if (IsFloatType(t)) {
            b.buffer_type = MYSQL_TYPE_DOUBLE;
            b.buffer = &doubles[i];
        } else if (IsDateTimeType(t)) {
            b.buffer_type = MYSQL_TYPE_DATETIME;
            b.buffer = &times[i];
        } else {
            buffers[i].resize(qsizetype(std::clamp<unsigned long>(fields[i].length, 1, kFetchBufferBytes) + 1));
            b.buffer_type = cols[int(i)].binary ? MYSQL_TYPE_BLOB : MYSQL_TYPE_STRING;
            b.buffer = buffers[i].data();
            b.buffer_length = static_cast<unsigned long>(buffers[i].size());
        }
    }
    if (mysql_stmt_bind_result(st.get(), binds.data())) FailStmt(st.get());

    QVector<QVariant> cells;
    qint64 count = 0;
    for (;;) {
        const int rc = mysql_stmt_fetch(st.get());
        if (rc == MYSQL_NO_DATA) break;
        if (rc == 1) FailFetch(st.get(), m);
        for (unsigned i = 0; i < n; ++i) {
            if (nulls[i]) {
                cells.append(QVariant());
                continue;
            }
            const Column& c = cols[int(i)];
            if (IsIntegerType(c.type)) {
                cells.append(QVariant(qlonglong(ints[i])));
            } else if (IsFloatType(c.type)) {
                cells.append(QVariant(doubles[i]));
            } else if (IsDateTimeType(c.type)) {
                cells.append(FromTime(times[i], c.type));
            } else if (lengths[i] > static_cast<unsigned long>(buffers[i].size())) {
                // Longer than the size the server announced: fetch the whole value.
                QByteArray value(qsizetype(lengths[i]), Qt::Uninitialized);
                MYSQL_BIND one;
                std::memset(&one, 0, sizeof one);
                one.buffer_type = binds[i].buffer_type;
                one.buffer = value.data();
                one.buffer_length = lengths[i];
                if (mysql_stmt_fetch_column(st.get(), &one, i, 0)) FailStmt(st.get());
                cells.append(c.binary ? QVariant(value) : QVariant(QString::fromUtf8(value)));
            } else {
                // A text is made straight from the fetch buffer; a binary value takes a copy of its bytes.
                const QByteArrayView value(buffers[i].constData(), qsizetype(lengths[i]));
                cells.append(c.binary ? QVariant(value.toByteArray()) : QVariant(QString::fromUtf8(value)));
            }
        }
        ++count;
    }
    affectedRows_ = count;
    return RowSet(std::move(cols), std::move(cells));
}

}  // namespace MySQL
