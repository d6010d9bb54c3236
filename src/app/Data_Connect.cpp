#include "app/Data_Connect.h"

#include "app/App.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/Data_Calendar.h"
#include "data/Data_Records.h"
#include "data/Data_Transaction.h"
#include "events/Events.h"
#include "util/Debug.h"
#include "options/Globals.h"
#include "options/Globals_Login.h"
#include "output/vlp.h"
#include "platform/Clock.h"
#include "platform/Guards.h"
#include "platform/UnsavedEdits.h"
#include "schema/BackupRestore.h"
#include "schema/Upgrade.h"
#include "util/Util5.h"
#include "util/EventLoopTop.h"
#include "util/WindowDoors.h"

#include <QRegularExpression>
#include <QThread>
#include <QTimer>

#include <optional>

namespace Data {

namespace {

constexpr qint64 kMagicNumber = 147;
// The column schema's own default for a person's season dates, used while no season is known.
const QString kNoSeasonDate = QStringLiteral("2000-1-1");

QString Param(const QString& name, const QString& defaultValue = QString()) {
    return GetDatabaseParam(name, defaultValue);
}

QString SqlDate(const QDateTime& date) {
    return date.date().toString(QStringLiteral("yyyy-MM-dd"));
}

// Year-month-day, perhaps followed by a time of day; an absent date for anything else.
QDateTime ParseSqlDate(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T]+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return QDateTime();
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid()) return QDateTime();
    QTime time(0, 0);
    if (m.hasCaptured(4)) time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!time.isValid()) return QDateTime();
    return QDateTime(date, time);
}

// "&c" and six hexadecimal digits; any other text gives the default white.
quint32 ParseColor(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^&c([0-9a-fA-F]{6})$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch()) return 0xFFFFFF;
    return m.captured(1).toUInt(nullptr, 16);
}

// Values that were loaded from the previous database on first use must not answer for the next one.
void ForgetDatabaseValues() {
    Session.SlackAuthToken.clear();
    Session.MedPrepWarning.clear();
    Session.MealPrepWarning.clear();
    Events::ClearCaches();
}

// Without a readable opening date no calendar of another database may stay in use; the identity and title
// are this database's, so the day log never files its changes under another database.
void ForgetCalendar() {
    Days.OpenDate = QDateTime();
    Days.EndDate = QDateTime();
    Days.MaxWeek = 0;
    Days.MaxDay = 0;
    Days.PublishDayBegin = 0;
    Days.PublishDayEnd = 0;
    DBID = Param(QStringLiteral("DBID"));
    vlp::page.ReportTitle = Param(QStringLiteral("DatabaseTitle"));
    FileSeasonDates(kNoSeasonDate, kNoSeasonDate);
}

void LoadWords() {
    Days.BunkWord = Param(QStringLiteral("BunkWord"));
    Days.BunkWordPlural = Param(QStringLiteral("BunkWordPlural"));
    Days.UnitWord = Param(QStringLiteral("UnitWord"));
    Days.UnitWordPlural = Param(QStringLiteral("UnitWordPlural"));
    Days.CAL1Word = Param(QStringLiteral("CALWord"));
    Days.CAL2Word = Param(QStringLiteral("CAL2Word"));
    Days.CAWord = Param(QStringLiteral("CAWord"));
    Days.CITWord = Param(QStringLiteral("CITWord"));
    Days.StktFlaggedWord = Param(QStringLiteral("StktFlaggedWord"));
    Days.StktLevel1Word = Param(QStringLiteral("StktLevel1Word"));
    Days.StktLevel1Indicator = Param(QStringLiteral("StktLevel1Indicator"));
    Days.StktLevel2Word = Param(QStringLiteral("StktLevel2Word"));
    Days.StktLevel2Indicator = Param(QStringLiteral("StktLevel2Indicator"));
    Days.StktLevel3Word = Param(QStringLiteral("StktLevel3Word"));
    Days.StktLevel3Indicator = Param(QStringLiteral("StktLevel3Indicator"));
}

void LoadPublishedDays(const QDateTime& now) {
    const QString today = SqlDate(now);
    const QDateTime begin = ParseSqlDate(Param(QStringLiteral("PublishDateBegin"), today));
    const QDateTime end = ParseSqlDate(Param(QStringLiteral("PublishDateEnd"), today));
    if (begin.isValid() && end.isValid()) {
        Days.PublishDayBegin = CampDay(0, 0, begin);
        Days.PublishDayEnd = CampDay(0, 0, end);
    } else {
        Days.PublishDayBegin = CampDay(0, 0, now);
        Days.PublishDayEnd = Days.PublishDayBegin;
    }
}

void ClampWorkingRange() {
    const qint64 lastDay = Days.MaxWeek * 7 - 1;
    if (Days.DayBegin < 0 || Days.DayBegin > lastDay) Days.DayBegin = 0;
    if (Days.DayEnd < 0 || Days.DayEnd > lastDay) Days.DayEnd = lastDay;
    Days.WeekBegin = CampWeek(Days.DayBegin);
    Days.WeekEnd = CampWeek(Days.DayEnd);
}

// A connection that closes with record windows open leaves them with its schedule's keys.
void GuardRecordWindows(const char* closer, const std::source_location& where) {
    const QStringList open = QuitClose::OpenRecordWindows();
    if (open.isEmpty()) return;
    Guards::Fault(Guards::Kind::CloseWithOpenWindow,
                  open.join(QStringLiteral(", ")) + QStringLiteral(" open when ") + QLatin1String(closer) +
                      QStringLiteral(" closed the connection (called from ") + QString::fromUtf8(where.file_name()) +
                      QLatin1Char(':') + QString::number(where.line()) + QLatin1Char(')'));
}

// The schedule open now as it was opened: the values its connection was made with and the identity it had. A
// reconnect goes back to these, whatever the saved connections have been changed to since.
struct OpenSchedule {
    bool known = false;
    MySQL::ConnectionSettings settings;
    QString dbid;
};
OpenSchedule opened;
// The way out of a schedule the server no longer holds: posted once, not again while it asks its questions.
bool leavePosted = false;
bool leaving = false;

bool SameTarget(const MySQL::ConnectionSettings& a, const MySQL::ConnectionSettings& b) {
    return a.host == b.host && a.port == b.port && a.user == b.user && a.database == b.database;
}

// The identity of the database the connection has reached (empty when it has none), or nothing when it is no
// schedule. Read past the doors: on a reconnect, a lost connection or a missing table is an answer, not a box.
std::optional<QString> ReadIdentity() {
    std::optional<RowSet> rs = ReadIdentityRows();
    QString magic, dbid;
    bool magicSeen = false, dbidSeen = false;
    for (; rs && !rs->AtEnd(); rs->MoveNext()) {
        const QString name = rs->StringValue(QStringLiteral("ParamName"));
        if (!magicSeen && name.compare(QStringLiteral("MagicNumber"), Qt::CaseInsensitive) == 0) {
            magic = rs->StringValue(QStringLiteral("ParamValue"));
            magicSeen = true;
        } else if (!dbidSeen && name.compare(QStringLiteral("DBID"), Qt::CaseInsensitive) == 0) {
            dbid = rs->StringValue(QStringLiteral("ParamValue"));
            dbidSeen = true;
        }
    }
    if (Util5::ValInteger(magic) != kMagicNumber) return std::nullopt;
    return dbid;
}

void TellUnableToConnect(const MySQL::ConnectionSettings& settings, const QString& why) {
    Util5::MessageBox(Util5::Icon::Caution,
                      QStringLiteral("Unable to connect to database ") + settings.database + QStringLiteral(" on ") +
                          settings.host + QStringLiteral(" port ") + QString::number(settings.port),
                      why);
}

void TellUnableToConnect(const MySQL::ConnectionSettings& settings, const MySQL::DatabaseError& e) {
    TellUnableToConnect(settings, e.message);
}

// A server that is still starting, or whose connection went at the handshake, refuses for a moment only; a refused
// login or database does not change by waiting.
bool MayBeStarting(const MySQL::DatabaseError& e) {
    // 2002 and 2003: no server answered the connect (none listening yet, or the connect timed out).
    constexpr int kConnectionError = 2002, kConnHostError = 2003;
    return MySQL::IsConnectionLost(e.number) || e.number == kConnectionError || e.number == kConnHostError;
}
// How long a reconnect waits before its one more try at a server that may be starting.
constexpr unsigned kStartingWaitMs = 1500;

// Everything after the server took the connection: the schedule's marker, its identity, the upgrade, the session's
// settings and the parameters. Database errors the doors do not handle are left to the caller. again: a reconnect
// to the schedule open, whose identity was just read: a read that fails here is the connection lost again, not a
// database that is no schedule, and the reconnect says so itself.
bool LoadSchedule(const MySQL::ConnectionSettings& settings, const QDateTime& now, bool again = false) {
    if (Util5::ValInteger(Param(QStringLiteral("MagicNumber"))) != kMagicNumber) {
        // Nothing may be run against a database that is not a schedule.
        CloseConnection();
        if (again) return false;
        Util5::MessageBox(Util5::Icon::Caution, QStringLiteral("Database '") + settings.database +
                                                    QStringLiteral("' is not a valid Vellinor database"));
        return false;
    }
    opened = {true, settings, ReadIdentity().value_or(QString())};

    UpgradeDatabase();
    // The program's statements are written for these settings: without them the connection is not used (the door
    // has told the user).
    if (!DBExecute(QStringLiteral("SET SESSION sql_mode=(SELECT REPLACE(@@sql_mode,'ONLY_FULL_GROUP_BY',''));"), {}) ||
        !DBExecute(QStringLiteral("SET @@session.group_concat_max_len = 4096;"), {})) {
        CloseConnection();
        return false;
    }
    DatabaseConnected = true;

    LoadWords();
    dbColor = ParseColor(Param(QStringLiteral("dbColor"), QStringLiteral("&cffffff")));

    const QDateTime opening = ParseSqlDate(Param(QStringLiteral("OpenDate")));
    if (!opening.isValid() && again) {
        // The schedule's calendar as it was opened stays in use for its windows until the next reconnect.
        CloseConnection();
        return false;
    }
    if (!opening.isValid()) {
        ForgetCalendar();
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Cannot read camp opening date, it may be in the wrong "
                                                            "format.  Contact your data administrator."));
        return false;
    }
    Days.OpenDate = opening;
    Days.MaxWeek = Util5::ValInteger(Param(QStringLiteral("MaxWeek")));
    Days.MaxDay = Util5::ValInteger(Param(QStringLiteral("MaxDay"), QStringLiteral("-1")));
    if (Days.MaxDay == -1) UpdateMaxDay();
    LoadPublishedDays(now);
    DBID = Param(QStringLiteral("DBID"));
    ClampWorkingRange();
    vlp::page.ReportTitle = Param(QStringLiteral("DatabaseTitle"));
    SeasonChanged();
    return true;
}

// The windows' questions, then the login; a user who stays keeps the schedule, and the next action tries again.
void LeaveUnreachedSchedule() {
    // Posted from inside a handler, it may come in that handler's Yield or box; it closes the record windows, so it
    // waits until the handler has returned to the event loop.
    if (!AtTopOfEventLoop()) {
        QTimer::singleShot(50, [] { LeaveUnreachedSchedule(); });
        return;
    }
    leavePosted = false;
    if (!ReconnectPending) return;  // connected again meanwhile, or already left
    leaving = true;
    const bool left = LeaveSchedule();
    leaving = false;
    if (!left) return;
    CloseSchedule();
    Globals::Logout();
    WindowDoors::ShowLogin(false);
}

// Goes back to the schedule open, on the values it was opened with, and only when the database reached is that
// schedule: the windows still hold its keys, and the user's rights are its own.
Reconnected ReconnectSchedule() {
    if (!HasConnection() || !(DatabaseConnected || ReconnectPending))
        return Reconnected::Failed;  // no schedule to go back to
    // A connection that reached another database, or was lost again at once, is closed here while the windows stay
    // on the schedule: they leave it by its one way out, or a later reconnect brings it back.
    const Guards::Excepted same(Guards::Kind::CloseWithOpenWindow, "Data::InstallDoorHooks.reconnect");
    struct Told {
        ~Told() { Globals::TellSession(); }
    } told;
    const MySQL::ConnectionSettings settings = ConnectionSettings();
    // A connection the program opened without connecting a schedule (a database being built) has no identity yet.
    const bool identityKnown = opened.known && SameTarget(opened.settings, settings);
    const QString expected = opened.dbid;
    if (Session.ShowDebugInfo)
        Debug::Print(QStringLiteral("Connecting to database ") + settings.database + QStringLiteral(" on server ") +
                     settings.host);
    // Until the schedule is loaded again it stays the one to go back to: every failure below is a failed reconnect,
    // told once, and the next action tries again.
    ReconnectPending = true;
    try {
        OpenConnection(settings);
    } catch (const MySQL::DatabaseError& first) {
        // A server started again a moment ago may still refuse: waited for briefly, and tried once more.
        if (!MayBeStarting(first)) {
            TellUnableToConnect(settings, first);
            return Reconnected::Refused;
        }
        QThread::msleep(kStartingWaitMs);
        try {
            OpenConnection(settings);
        } catch (const MySQL::DatabaseError& e) {
            TellUnableToConnect(settings, e);
            return Reconnected::Refused;
        }
    }
    try {
        std::optional<QString> reached;
        try {
            reached = ReadIdentity();
        } catch (const MySQL::DatabaseError& e) {
            // Lost again at once: still the same schedule to go back to, at the next action.
            if (MySQL::IsConnectionLost(e.number)) {
                CloseConnection();
                TellUnableToConnect(settings, e);
                return Reconnected::Refused;
            }
        }
        if (identityKnown && reached != expected) {
            CloseConnection();
            // Said once: the doors met while the way out is pending or asks its questions are refused quietly.
            if (!leavePosted && !leaving) {
                Util5::MessageBox(Util5::Icon::Stop,
                                  QStringLiteral("The database server answered with another database than the "
                                                 "schedule that was open, so nothing was stored and the program "
                                                 "leaves this schedule."));
                leavePosted = true;
                QTimer::singleShot(0, [] { LeaveUnreachedSchedule(); });
            }
            return Reconnected::Refused;
        }
        ForgetDatabaseValues();
        if (!identityKnown) {
            // Nothing to compare with: the load's own checks speak, as at a first connect.
            ReconnectPending = false;
            DatabaseConnected = false;
            return LoadSchedule(settings, Clock::Now()) ? Reconnected::Connected : Reconnected::Failed;
        }
        bool loaded = false;
        {
            // The connection lost again during the load gives one sentence, below, not a box per read.
            const QuietFailures quiet;
            loaded = LoadSchedule(settings, Clock::Now(), true);
        }
        if (loaded) {
            ReconnectPending = false;
            return Reconnected::Connected;
        }
        CloseConnection();
        TellUnableToConnect(settings, QStringLiteral("The connection was lost again while the schedule was being "
                                                     "loaded. The next action connects again."));
        return Reconnected::Refused;
    } catch (const MySQL::DatabaseError& e) {
        CloseConnection();
        TellUnableToConnect(settings, e);
        return Reconnected::Refused;
    }
}

}  // namespace

bool LeaveSchedule() {
    return Events::SettleAutoGroupAll() && QuitClose::CloseRecordWindows();
}

void CloseSchedule(std::source_location where) {
    // An open connection's Close tells the guard itself (InstallDoorHooks); one already closed or lost is the
    // schedule's end all the same.
    if (!ConnectionOpen()) GuardRecordWindows("CloseSchedule", where);
    CloseConnection(where);
    DatabaseConnected = false;
    ReconnectPending = false;
    opened = {};
}

bool ConnectToData(std::source_location where) {
    // The connection open now closes before the next one opens.
    if (ConnectionOpen()) GuardRecordWindows("ConnectToData", where);
    // However the attempt ends, the connection changed: the menus follow it.
    struct Told {
        ~Told() { Globals::TellSession(); }
    } told;
    DatabaseConnected = false;
    ReconnectPending = false;
    opened = {};
    ForgetDatabaseValues();
    if (App::DatabaseConnectionIndex == 0) return false;
    const QDateTime now = Clock::Now();

    // An entry that does not come apart into its six values has no sound reading; it is never guessed at.
    const auto chosen = App::CurrentConnection();
    if (!chosen) {
        Util5::MessageBox(Util5::Icon::Caution,
                          QStringLiteral("The chosen database connection is incomplete or damaged."),
                          QStringLiteral("Click Database, then Select/Connect to correct or choose a connection."));
        return false;
    }
    MySQL::ConnectionSettings settings;
    settings.host = chosen->Host;
    const qint64 port = Util5::ValInteger(chosen->Port);
    settings.port = port >= 0 && port <= 65535 ? unsigned(port) : 0;
    settings.user = chosen->User;
    settings.password = chosen->Password;
    settings.database = chosen->Database;
    settings.caFile = App::DatabaseCAFile;
    settings.lockWaitSeconds = kLockWaitSeconds;

    if (Session.ShowDebugInfo)
        Debug::Print(QStringLiteral("Connecting to database ") + settings.database + QStringLiteral(" on server ") +
                     settings.host);
    try {
        OpenConnection(settings);
        return LoadSchedule(settings, now);
    } catch (const MySQL::DatabaseError& e) {
        TellUnableToConnect(settings, e);
        return false;
    }
}

void InstallDoorHooks() {
    DoorHooks hooks;
    hooks.reconnect = [] { return ReconnectSchedule(); };
    hooks.installFunctions = [] { BackupRestore::InitProcedures(true); };
    hooks.readyCursor = [] { Globals::ReadyCursor(); };
    hooks.waiting = [](bool on) { Globals::DoorWait(on); };
    hooks.waitingStatus = [](const QString& text) { Globals::WaitingStatus(text); };
    SetDoorHooks(std::move(hooks));
    // Every close of the connection, whoever calls the driver's Close, leaves no record window behind.
    MySQL::Connection::SetCloseHook([](const std::source_location& where) { GuardRecordWindows("Close", where); });
    // A broken rule is for the developer: the debug log, never a box of its own.
    Guards::SetHandler([](Guards::Kind kind, const QString& what) {
        Debug::Print(QStringLiteral("Rule broken: ") + Guards::KindName(kind) + QStringLiteral(" - ") + what);
    });
}

}  // namespace Data
