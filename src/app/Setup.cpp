/*
 * Brings a database server to the point where it holds a schedule database with an Admin password
 * and the options file has a connection to it. The database is first classified over a separate
 * probe connection; a missing or empty one is built through the application's own connection, a
 * finished one is left alone, and a foreign one ends the run. Saving the connection comes last, so
 * a failed build never reaches the options file. Building borrows global state (session user,
 * connected flag, log), which is put back before the outcome is decided.
 */
#include "app/Setup.h"

#include "app/App.h"
#include "data/Data_Change.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "log/Log.h"
#include "options/Globals_Ini.h"
#include "options/Globals_Login.h"
#include "platform/Clock.h"
#include "schema/BackupRestore.h"
#include "util/Util4_Password.h"
#include "data/Data_Transaction.h"

namespace Setup {

namespace {

// The same number goes to Util4::HashPassword and into PwdMethod, so the stored row names the
// method its digest was made with.
constexpr qint64 kCurrentMethod = 3;
constexpr qint64 kMagicNumber = 147;

// Missing and Empty lead to a build, Schedule skips it, and Foreign stops the run before anything
// is written.
enum class DatabaseState { Missing, Empty, Schedule, Foreign };

// The database name is our own (a constant, or a test's), never typed by a user; it is still quoted.
QString Quoted(const QString& database) {
    // A copy, because QString::replace changes the string in place. A name such as a`b comes out
    // as `a``b`, so a backtick inside it cannot end the identifier.
    QString name = database;
    return QLatin1Char('`') + name.replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`');
}

// Each query relies on the one before: the marker can be read from the table db only once that
// table is known to exist, otherwise the server would raise an error instead of giving an answer.
// Errors are not caught here but pass to the caller.
DatabaseState StateOf(MySQL::Connection& server, const QString& database) {
    auto rs =
        server.Run(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME=?"), {database});
    if (!rs || rs->IntegerValue(0) == 0) return DatabaseState::Missing;
    rs = server.Run(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=?"), {database});
    if (!rs || rs->IntegerValue(0) == 0) return DatabaseState::Empty;
    rs = server.Run(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=? AND "
                                   "TABLE_NAME='db'"),
                    {database});
    if (!rs || rs->IntegerValue(0) == 0) return DatabaseState::Foreign;
    // The name goes into the text through Quoted because a placeholder can stand for a value, not
    // for an identifier. With several marker rows the one with the lowest ID decides.
    rs = server.Run(QStringLiteral("SELECT ParamValue FROM ") + Quoted(database) +
                        QStringLiteral(".db WHERE ParamName='MagicNumber' ORDER BY ID LIMIT 1"),
                    {});
    if (rs && !rs->AtEnd() && rs->StringValue(0).trimmed() == QString::number(kMagicNumber))
        return DatabaseState::Schedule;
    return DatabaseState::Foreign;
}

// The Admin password, stored as the users window stores a new one: the current digest method salted with the
// user name, the row's version counted up, the change-log lines before and after.
bool StoreAdminPassword(qint64 userID, const QString& password) {
    return Data::RunUnit(QStringLiteral("The password's change"), [&] {
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT Username, Fullname FROM user WHERE UserID=?"), {userID}))
            return false;
        if (rs.AtEnd()) return false;
        // Read before the digest is made, since the user name is its salt; a digest made with
        // another name would not match.
        const QString username = rs.StringValue(QStringLiteral("Username"));
        const QString text = QStringLiteral("Updated ") + rs.StringValue(QStringLiteral("Fullname")) +
                             QStringLiteral("; Password Changed");
        rs.Close();
        const QString digest = Util4::HashPassword(kCurrentMethod, password, username);
        Log::LogItem(Log::Phase::Before, RecordCode::User, Log::Action::Update, userID, text);
        if (!Data::DBChange(Data::Update(QStringLiteral("user"))
                                .Set(QStringLiteral("PwdMethod"), kCurrentMethod)
                                .Set(QStringLiteral("Pwd"), digest)
                                .Key(QStringLiteral("UserID"), userID)))
            return false;
        Log::LogItem(Log::Phase::After, RecordCode::User, Log::Action::Update, userID, text);
        return true;
    });
}

// User and password are left out on purpose: an entry whose credentials have changed is still
// recognised, and is rewritten in its slot instead of being added a second time.
bool SameDatabase(const App::ConnectionValues& a, const App::ConnectionValues& b) {
    return a.Name == b.Name && a.Host == b.Host && a.Port == b.Port && a.Database == b.Database;
}

// Saves the connection, as the current one when makeCurrent or when no usable connection is chosen: a schedule the
// user chose since (Supporting Data > Select Schedule) stays the current one on a later start. True when the
// options file had to change (and was written).
bool SaveConnection(const App::ConnectionValues& wanted, const QString& caFile, bool makeCurrent, bool& failed) {
    failed = false;
    const QString stored = App::StoreConnection(wanted);
    qint64 slot = 0;
    for (qint64 i = 1; i <= App::MaxConnections && slot == 0; ++i) {
        const auto saved = App::ReadConnection(App::DatabaseConnection[size_t(i)]);
        if (saved && SameDatabase(*saved, wanted)) slot = i;
    }
    const qint64 chosen = App::DatabaseConnectionIndex;
    const bool chosenUsable = chosen >= 1 && chosen <= App::MaxConnections && App::CurrentConnection().has_value();
    // Say slot 2 holds this database and slot 1 is chosen and usable: without makeCurrent the
    // result is false, so slot 2 may get new text while the choice and its CA file stay. If slot 2
    // is the chosen one, the result is true and a new CA file is taken over too.
    const bool current = makeCurrent || !chosenUsable || (slot != 0 && chosen == slot);
    // The CA file counts only when this connection is to be the current one, because there is one
    // such setting and it belongs to the chosen connection.
    const bool unchanged = slot != 0 && App::DatabaseConnection[size_t(slot)] == stored &&
                           (!current || (chosen == slot && App::DatabaseCAFile == caFile));
    if (unchanged) return false;
    if (slot == 0) slot = App::AddConnection(stored);
    // Slots count from 1, so 0 means that no place was found. The caller tells this from "nothing
    // to do" by failed, as both return false.
    if (slot == 0) {
        failed = true;
        return false;
    }
    App::DatabaseConnection[size_t(slot)] = stored;
    if (current) {
        App::DatabaseConnectionIndex = slot;
        App::DatabaseCAFile = caFile;
    }
    // The flag is raised just for this write and then gets its earlier value back, whether or not
    // the write succeeded.
    const bool was = Data::Session.AppInitComplete;
    Data::Session.AppInitComplete = true;
    const bool written = Globals::WriteIni(true);
    Data::Session.AppInitComplete = was;
    failed = !written;
    return written;
}

}  // namespace

std::optional<MySQL::ConnectionSettings> ServerFromEnvironment(QString& problem) {
    MySQL::ConnectionSettings s;
    s.host = qEnvironmentVariable("VT_DB_HOST", QStringLiteral("127.0.0.1"));
    bool ok = false;
    const uint port = qEnvironmentVariable("VT_DB_PORT").toUInt(&ok);
    s.user = qEnvironmentVariable("VT_DB_USER");
    s.password = qEnvironmentVariable("VT_DB_PASSWORD");
    s.caFile = qEnvironmentVariable("VT_DB_CA");
    // toUInt clears ok for an unset or non-numeric port, and the range check refuses 0 and values
    // such as 70000. Password and CA file may be empty.
    if (!ok || port == 0 || port > 65535 || s.user.isEmpty()) {
        problem = QStringLiteral(
            "The database server is not given: VT_DB_PORT and VT_DB_USER must be set "
            "(as scripts/local-db env prints them).");
        return std::nullopt;
    }
    s.port = port;
    return s;
}

Outcome MakeLocalDatabase(const MySQL::ConnectionSettings& server, const QString& database,
                          const std::function<std::optional<QString>()>& adminPassword,
                          const std::function<void(const QString&)>& report) {
    MySQL::ConnectionSettings serverOnly = server;
    // The probe must be able to connect before the database exists, so it names none.
    serverOnly.database.clear();
    const App::ConnectionValues wanted{kConnectionName, server.host,     QString::number(server.port),
                                       server.user,     server.password, database};

    DatabaseState state = DatabaseState::Missing;
    MySQL::Connection probe;
    try {
        probe.Connect(serverOnly);
        state = StateOf(probe, database);
    } catch (const MySQL::DatabaseError& e) {
        report(QStringLiteral("Unable to reach the database server on ") + server.host + QStringLiteral(" port ") +
               QString::number(server.port) + QStringLiteral(": ") + e.message);
        return Outcome::Failed;
    }
    if (state == DatabaseState::Foreign) {
        report(QStringLiteral("Database '") + database +
               QStringLiteral("' exists but is not a valid Vellinor database; nothing was changed."));
        return Outcome::Failed;
    }

    // Comes before SaveConnection, which compares the saved slots with the wanted connection and
    // may write the options back.
    Globals::ReadIni();
    bool made = false;
    if (state != DatabaseState::Schedule) {
        // Asked before anything exists, so a missing password leaves nothing half made.
        const std::optional<QString> password = adminPassword();
        if (!password) return Outcome::Failed;
        if (!Log::OpenLog()) return Outcome::Failed;  // it has said why
        // Remembers whether this run creates the database. One that was already there but empty
        // leaves this false and is therefore never dropped below.
        const bool created = state == DatabaseState::Missing;
        try {
            if (created)
                probe.Run(QStringLiteral("CREATE DATABASE ") + Quoted(database) +
                              QStringLiteral(" CHARACTER SET latin1 COLLATE latin1_swedish_ci"),
                          {});
            MySQL::ConnectionSettings target = serverOnly;
            target.database = database;
            Data::NewConnection();
            Data::OpenConnection(target);
        } catch (const MySQL::DatabaseError& e) {
            report(QStringLiteral("Unable to make database '") + database + QStringLiteral("': ") + e.message);
            Log::CloseLog();
            return Outcome::Failed;
        }
        BackupRestore::InitDBInfo();
        Data::DatabaseConnected = true;
        const qint64 adminID = BackupRestore::InitDatabase();
        Data::Session.CurUser = adminID;
        // An ID of 0 or less means the build failed, and the password step is then skipped.
        const bool stored = adminID > 0 && StoreAdminPassword(adminID, *password);
        Data::Session.CurUser = 0;
        Data::CloseConnection();
        Data::DatabaseConnected = false;
        Log::CloseLog();
        if (!stored) {
            report(QStringLiteral("Database initialization failed."));
            // A half-built database would pass for a schedule next time; one we made ourselves goes again.
            if (created) {
                try {
                    // Runs on the probe, as the application's connection is already closed. A
                    // failed drop is ignored because the run reports failure either way.
                    probe.Run(QStringLiteral("DROP DATABASE ") + Quoted(database), {});
                } catch (const MySQL::DatabaseError&) {
                }
            }
            return Outcome::Failed;
        }
        made = true;
        report(QStringLiteral("Made the schedule database '") + database + QStringLiteral("' on ") + server.host +
               QStringLiteral(" port ") + QString::number(server.port) + QStringLiteral("."));
    }

    bool failed = false;
    // Passing made means that a newly built database becomes the current one, while an existing
    // schedule respects the user's choice.
    const bool saved = SaveConnection(wanted, server.caFile, made, failed);
    if (failed) {
        report(QStringLiteral("Unable to save the connection \"") + kConnectionName +
               QStringLiteral("\" in the options file ") + Globals::OptionsFile() + QStringLiteral("."));
        return Outcome::Failed;
    }
    if (saved) {
        const auto current = App::CurrentConnection();
        report(QStringLiteral("Saved the connection \"") + kConnectionName +
               (current && SameDatabase(*current, wanted)
                    ? QStringLiteral("\" as the current one in ") + Globals::OptionsFile() + QLatin1Char('.')
                    : QStringLiteral("\" in ") + Globals::OptionsFile() +
                          QStringLiteral("; the chosen connection stays the current one.")));
    }
    // An existing schedule whose connection had to be written also counts as Made; AlreadyReady
    // needs both to be untouched.
    return made || saved ? Outcome::Made : Outcome::AlreadyReady;
}

void GrantAdministratorRights(qint64 adminID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM user WHERE UserID=?"), {adminID})) return;
    // A failed read and an absent row both leave before TakeUser, so the session's rights stay as
    // they were.
    if (rs.AtEnd()) return;
    Globals::TakeUser(rs);
    rs.Close();
}

}  // namespace Setup
