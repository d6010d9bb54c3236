#include "options/Globals_Login.h"

#include "util/Openers.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "log/Log.h"
#include "util/Util4_Password.h"
#include "util/Util5.h"
#include "data/Data_Transaction.h"
#include "platform/Guards.h"

#include <QByteArray>
#include <QRegularExpression>

#include <map>
#include <utility>
#include <vector>

namespace Globals {

namespace {

constexpr qint64 kCurrentMethod = 3;

std::function<void(qint64)>& StartScreenOpener() {
    static std::function<void(qint64)> opener;
    return opener;
}
std::function<void()>& PrintDestinationsListener() {
    static std::function<void()> listener;
    return listener;
}
std::function<void()>& SessionListener() {
    static std::function<void()> listener;
    return listener;
}

struct LogoutRegistry {
    std::map<qint64, std::function<void()>> closers;  // by key, so in the order of joining
    qint64 lastKey = 0;
    qint64 logouts = 0;
    bool telling = false;
};
LogoutRegistry& Registry() {
    static LogoutRegistry registry;
    return registry;
}

// Digests are hexadecimal or decimal text; a difference in letter case is no difference in the digest. An empty
// stored digest belongs to an account whose password was never set and lets nobody in.
bool DigestMatches(const QString& digest, const QString& stored) {
    return !stored.isEmpty() && QString::compare(digest, stored, Qt::CaseInsensitive) == 0;
}

// A remembered password is always a method-3 digest; anything else was not written by a login of ours.
bool IsCurrentDigest(const QString& digest) {
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return hex.match(digest).hasMatch();
}

QString FromBase64(const QString& text) {
    return QString::fromLatin1(QByteArray::fromBase64(text.toLatin1()));
}

QString ToBase64(const QString& text) {
    return QString::fromLatin1(text.toLatin1().toBase64());
}

void Refuse(qint64 icon, const QString& message) {
    Util5::MessageBox(icon, message);
}

// Users without the set-weeks privilege only ever see the published weeks, whatever range was left by an
// earlier user or restored from the options file.
void ApplyDayRange() {
    if (Data::Session.PrivSetWeeks)
        Data::SetDays(Data::Days.DayBegin, Data::Days.DayEnd, false);
    else
        Data::SetWeeks(Data::CampWeek(Data::Days.DayBegin), Data::CampWeek(Data::Days.DayEnd));
}

void ApplyPrintPrivilege() {
    if (!Data::Session.PrivPrint) {
        Data::Session.PrintTo = 2;
        PrinterAndTextEnabled = false;
    } else {
        // The privilege is per user: a user who has it gets back what an earlier user's login took away.
        PrinterAndTextEnabled = true;
    }
    TellPrintDestinations();
}

}  // namespace

void TakeUser(const MySQL::RowSet& rs) {
    Data::Session.CurUser = rs.IntegerValue(QStringLiteral("UserID"));
    Data::Session.CurUserDeptID = rs.IntegerValue(QStringLiteral("DeptID"));
    LoginUsername = rs.StringValue(QStringLiteral("Username"));
    Data::Session.PrivAdmin = rs.BooleanValue(QStringLiteral("AdminPriv"));
    Data::Session.PrivPrint = rs.BooleanValue(QStringLiteral("PrintPriv"));
    Data::Session.PrivUpdate = rs.BooleanValue(QStringLiteral("UpdatePriv"));
    Data::Session.PrivStaff = rs.BooleanValue(QStringLiteral("StaffPriv"));
    Data::Session.PrivActivity = rs.BooleanValue(QStringLiteral("ActivityPriv"));
    Data::Session.PrivPermission = rs.BooleanValue(QStringLiteral("PermissionPriv"));
    Data::Session.PrivBanker = rs.BooleanValue(QStringLiteral("BankerPriv"));
    Data::Session.PrivMedical = rs.BooleanValue(QStringLiteral("MedicalPriv"));
    Data::Session.PrivSetWeeks = rs.BooleanValue(QStringLiteral("SetWeeksPriv"));
    Data::Session.PrivMealPrep = rs.BooleanValue(QStringLiteral("MealPrepPriv"));
    TellSession();
}

void Logout() {
    LogoutRegistry& registry = Registry();
    ++registry.logouts;
    // The department stays until the next login sets it: with nobody logged in nothing reads it.
    Data::Session.CurUser = 0;
    Data::Session.PrivAdmin = false;
    Data::Session.PrivPrint = false;
    Data::Session.PrivUpdate = false;
    Data::Session.PrivStaff = false;
    Data::Session.PrivActivity = false;
    Data::Session.PrivPermission = false;
    Data::Session.PrivBanker = false;
    Data::Session.PrivMedical = false;
    Data::Session.PrivSetWeeks = false;
    Data::Session.PrivMealPrep = false;
    LoginUsername.clear();
    TellSession();

    // The rights are gone before any window hears of it, so a window closing now can no longer read or write
    // users. A window may log out again from its own close (the new database's users window does): that inner
    // logout tells nobody a second time.
    if (registry.telling) return;
    registry.telling = true;
    std::vector<qint64> keys;
    for (const auto& entry : registry.closers) keys.push_back(entry.first);
    for (qint64 key : keys) {
        const auto at = registry.closers.find(key);
        // An earlier closer may have made this window leave.
        if (at == registry.closers.end()) continue;
        const std::function<void()> closer = at->second;
        closer();
    }
    registry.telling = false;
}

qint64 LogoutCount() {
    return Registry().logouts;
}

qint64 LoginUser(qint64 mode, const QString& username, const QString& password) {
    Logout();
    if (mode != kTypedLogin && mode != kAutomaticLogin) return kLoginDone;
    if (mode == kTypedLogin && password.isEmpty()) return kLoginRetry;
    // Nobody can be looked up without a database. Start-up has already said so before it tries an automatic login.
    if (!Data::DatabaseConnected) {
        if (mode == kTypedLogin)
            Util5::MessageBox(Util5::Icon::Caution, QStringLiteral("Database is not connected."),
                              QStringLiteral("Click Database, then Select/Connect to connect an existing database."));
        return kLoginRefused;
    }

    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM user WHERE Username=?"), {username.trimmed()}))
        return kLoginDone;
    if (rs.AtEnd()) {
        Refuse(Util5::Icon::Stop, QStringLiteral("Username not found"));
        return kLoginRefused;
    }

    const qint64 method = rs.IntegerValue(QStringLiteral("PwdMethod"));
    const QString storedName = rs.StringValue(QStringLiteral("Username"));
    if (mode == kAutomaticLogin && method < kCurrentMethod) {
        rs.Close();
        Refuse(Util5::Icon::Stop,
               QStringLiteral("Your password needs to be reset in order to work with automatic login"));
        return kLoginRetry;
    }
    const bool olderDigest = method < kCurrentMethod;

    QString digest;
    if (mode == kTypedLogin) {
        digest = Util4::HashPassword(method, password, storedName);
    } else {
        const QString computer =
            Util4::HashPassword(kCurrentMethod, Util4::GetComputerName(), Data::Session.AutologinUsername);
        digest = FromBase64(Data::Session.AutologinPassword);
        if (!DigestMatches(computer, FromBase64(Data::Session.AutologinValidate)) || !IsCurrentDigest(digest)) {
            rs.Close();
            Refuse(Util5::Icon::Caution, QStringLiteral("Automatic Login information is invalid"));
            return kLoginRefused;
        }
    }

    qint64 result = kLoginDone;
    if (!DigestMatches(digest, rs.StringValue(QStringLiteral("Pwd")))) {
        Refuse(Util5::Icon::Stop, QStringLiteral("Incorrect password"));
        result = kLoginRetry;
    } else if (!rs.BooleanValue(QStringLiteral("Enabled"))) {
        Refuse(Util5::Icon::Stop, QStringLiteral("You are not allowed to log in"));
        result = kLoginRefused;
    } else {
        TakeUser(rs);
        ApplyPrintPrivilege();
        ApplyDayRange();
        Log::LogItem(Log::Phase::Note, Log::kLoginNote, QString(), 0, rs.StringValue(QStringLiteral("Fullname")));
        const qint64 startScreen = rs.IntegerValue(QStringLiteral("StartScreen"));
        if (StartScreenOpener())
            StartScreenOpener()(startScreen);
        else
            Openers::Missing(QStringLiteral("the start screen"));
    }
    rs.Close();

    // Only a typed login knows the password, so only it can bring an older digest up to date. Not stored, the older
    // digest still opens the account and the next typed login tries again: the login stands either way.
    if (Data::Session.CurUser != 0 && olderDigest) (void)SetUserPassword(Data::Session.CurUser, password);
    return result;
}

bool SetUserPassword(qint64 userID, const QString& password) {
    // The digest and its change-log lines in one unit.
    return Data::RunUnit(QStringLiteral("The password's change"), [&] {
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM user WHERE `UserID`=?"), {userID})) return false;
        // Deleted since the login read it: nothing to bring up to date, and the login stands.
        if (rs.AtEnd()) return false;

        const QString digest =
            Util4::HashPassword(kCurrentMethod, password, rs.StringValue(QStringLiteral("Username")));
        const QString text = QStringLiteral("Updated ") + rs.StringValue(QStringLiteral("Fullname")) +
                             QStringLiteral("; (Changed Password)");
        Log::LogItem(Log::Phase::Before, RecordCode::User, Log::Action::Update, userID, text);
        rs.Edit();
        rs.SetValue(QStringLiteral("PwdMethod"), kCurrentMethod);
        rs.SetValue(QStringLiteral("Pwd"), digest);
        // The same password under the current method: nobody's edit changes, so the row keeps its version.
        const Guards::Excepted same(Guards::Kind::UnversionedUpdate, "password-digest");
        if (!Data::DBSaveRecord(rs)) return false;
        Log::LogItem(Log::Phase::After, RecordCode::User, Log::Action::Update, userID, text);
        rs.Close();
        return true;
    });
}

void RememberLogin(const QString& typedName, const QString& password) {
    // Kept trimmed: the options file trims its lines, so a blank typed around the name would not survive a
    // restart and the automatic login would then fail its own check. Salted as the user row is.
    Data::Session.AutologinUsername = typedName.trimmed();
    const QString salt = LoginUsername.isEmpty() ? typedName.trimmed() : LoginUsername;
    Data::Session.AutologinPassword = ToBase64(Util4::HashPassword(kCurrentMethod, password, salt));
    Data::Session.AutologinValidate =
        ToBase64(Util4::HashPassword(kCurrentMethod, Util4::GetComputerName(), Data::Session.AutologinUsername));
}

void ForgetLogin() {
    Data::Session.AutologinUsername.clear();
    Data::Session.AutologinPassword.clear();
    Data::Session.AutologinValidate.clear();
}

void SetStartScreenOpener(std::function<void(qint64 startScreen)> opener) {
    StartScreenOpener() = std::move(opener);
}

void SetPrintDestinationsListener(std::function<void()> listener) {
    PrintDestinationsListener() = std::move(listener);
}

void TellPrintDestinations() {
    // A copy, so a listener that replaces itself while it runs is not destroyed under its own feet.
    if (const std::function<void()> tell = PrintDestinationsListener()) tell();
}

void SetSessionListener(std::function<void()> listener) {
    SessionListener() = std::move(listener);
}

void TellSession() {
    if (const std::function<void()> tell = SessionListener()) tell();
}

qint64 AddLogoutListener(std::function<void()> closer) {
    LogoutRegistry& registry = Registry();
    const qint64 key = ++registry.lastKey;
    registry.closers.emplace(key, std::move(closer));
    return key;
}

void RemoveLogoutListener(qint64 key) {
    Registry().closers.erase(key);
}

}  // namespace Globals
