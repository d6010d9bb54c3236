/*
 * Checks logging in and out through Globals by what is left behind: the answer code,
 * Data::Session, the user rows, the day log and the boxes shown. LoginUser takes 1 for a typed
 * login, 2 for an automatic one that works from the remembered values in Data::Session, and 0 to
 * log out. SetUp adds Ann, who may log in, Bob, who is disabled, and Cara, whose digest is of the
 * older method 2. Session state is global, so a test that wants to see it cleared first fills it
 * with PretendLoggedIn.
 */
#include "users/UserFixture.h"
#include "data/Data_Calendar.h"
#include "data/Data_Session.h"

#include "util/Debug.h"

#include <QByteArray>

namespace {

// The form in which the session keeps remembered values. Latin-1 gives one byte for each
// character, so the text must not go beyond that set.
QString B64(const QString& text) {
    return QString::fromLatin1(text.toLatin1().toBase64());
}

// Reads the same ten flags that PretendLoggedIn sets. A new privilege has to be added to both, or
// a logout that forgets to clear it would go unnoticed.
bool AnyPrivilege() {
    return Data::Session.PrivAdmin || Data::Session.PrivPrint || Data::Session.PrivUpdate || Data::Session.PrivStaff ||
           Data::Session.PrivActivity || Data::Session.PrivPermission || Data::Session.PrivBanker ||
           Data::Session.PrivMedical || Data::Session.PrivSetWeeks || Data::Session.PrivMealPrep;
}

// Writes the session directly, without a login, so that a zero or false seen later proves that the
// code under test cleared it.
void PretendLoggedIn() {
    Data::Session.CurUser = 99;
    Data::Session.PrivAdmin = Data::Session.PrivPrint = Data::Session.PrivUpdate = Data::Session.PrivStaff =
        Data::Session.PrivActivity = true;
    Data::Session.PrivPermission = Data::Session.PrivBanker = Data::Session.PrivMedical = Data::Session.PrivSetWeeks =
        Data::Session.PrivMealPrep = true;
}

class Login : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ann = AddUser("Ann", "Ann Archer", 3, "secret");
        bob = AddUser("Bob", "Bob Baker", 3, "hunter2", false);
        cara = AddUser("Cara", "Cara Cole", 2, "Maple");
        // A mix of granted and withheld privileges, with a department and start screen other than
        // 0, lets a test tell values read from the row from cleared ones.
        Exec(
            "UPDATE user SET AdminPriv=1, PrintPriv=0, UpdatePriv=0, StaffPriv=1, MealPrepPriv=1, DeptID=7, "
            "StartScreen=49 "
            "WHERE UserID=?",
            {ann});
    }
    // What "Remember Me" would have stored on a computer of that name.
    static void Remember(const QString& name, const QString& password, const QString& computer) {
        Data::Session.AutologinUsername = name;
        Data::Session.AutologinPassword = B64(Util4::HashPassword(3, password, name));
        // The computer's name is hashed in place of a password and salted with the user's name, so
        // the value fits one user on one computer. The name must be spelled as in the row, since
        // it is the salt.
        Data::Session.AutologinValidate = B64(Util4::HashPassword(3, computer, name));
    }
    qint64 ann = 0, bob = 0, cara = 0;
};

struct Refusal {
    const char* what;
    const char* user;
    const char* password;
    // In these cases 1 means that the user is unknown or not allowed in, and 2 that the password
    // is at fault.
    qint64 result;
    const char* message;  // empty: no box
};

TEST_F(Login, RefusedTypedLoginsLogOutAndChangeNoRow) {
    // The two cases for Bob fix the order of the checks: the password comes first, so a wrong one
    // answers 2 and only the right one reveals that he is disabled. An empty password is refused
    // with 2 and no box.
    const Refusal cases[] = {
        {"unknown user", "Zed", "secret", 1, "Username not found"},
        {"wrong password", "Ann", "wrong", 2, "Incorrect password"},
        {"password in other case", "Ann", "SECRET", 2, "Incorrect password"},
        {"disabled, right password", "Bob", "hunter2", 1, "You are not allowed to log in"},
        {"disabled, wrong password", "Bob", "nope", 2, "Incorrect password"},
        {"empty password", "Ann", "", 2, ""},
        {"never-set digest", "Admin", "anything", 2, "Incorrect password"},
    };
    const QString before = Users();
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUi ui;
        if (*c.message) ui.ExpectBox(1, c.message);
        // Filled again for each case, because the refusal before it has already cleared the
        // session.
        PretendLoggedIn();
        EXPECT_EQ(Globals::LoginUser(1, c.user, c.password), c.result);
        EXPECT_EQ(Data::Session.CurUser, 0);
        EXPECT_FALSE(AnyPrivilege());
        ASSERT_EQ(ui.Boxes().size(), *c.message ? 1 : 0);
        if (*c.message) {
            EXPECT_EQ(ui.Boxes()[0].icon, 2);
            EXPECT_EQ(ui.Boxes()[0].explanation, "");
        }
    }
    EXPECT_EQ(Users(), before);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(DayLogLines().isEmpty());
}

TEST_F(Login, TypedLoginSetsUserPrivilegesScreenAndLogLine) {
    ScriptedUi ui;
    // Starts at a destination other than 2, so that the 2 expected below shows the login changing
    // it.
    Data::Session.PrintTo = 1;
    // Blanks around the typed name find the row; the digest is salted with the stored name.
    EXPECT_EQ(Globals::LoginUser(1, "  ann ", "secret"), 0);
    EXPECT_EQ(Data::Session.CurUser, ann);
    EXPECT_EQ(Globals::LoginUsername, "Ann");
    EXPECT_TRUE(Data::Session.PrivAdmin && Data::Session.PrivStaff && Data::Session.PrivMealPrep);
    EXPECT_FALSE(Data::Session.PrivPrint || Data::Session.PrivUpdate || Data::Session.PrivActivity ||
                 Data::Session.PrivPermission || Data::Session.PrivBanker || Data::Session.PrivMedical ||
                 Data::Session.PrivSetWeeks);
    EXPECT_EQ(Data::Session.CurUserDeptID, 7);
    // Without the print privilege: the screen viewer, printer and text file switched off.
    EXPECT_EQ(Data::Session.PrintTo, 2);
    EXPECT_FALSE(Globals::PrinterAndTextEnabled);
    EXPECT_EQ(printNotices, 1);
    EXPECT_EQ(opened, QList<qint64>({49}));
    EXPECT_EQ(DayLogLines(), QStringList({"camp1|2025-07-08 09:00:00|0| |10103|0|0|Login|Ann Archer"}));
    EXPECT_TRUE(ui.Boxes().isEmpty());

    // A later user with the print privilege gets the printer and text file back; the destination stays.
    Exec("UPDATE user SET Pwd=? WHERE UserID=?", {Util4::HashPassword(3, "pw", "Admin"), admin});
    EXPECT_EQ(Globals::LoginUser(1, "Admin", "pw"), 0);
    EXPECT_EQ(Data::Session.CurUser, admin);
    EXPECT_TRUE(Data::Session.PrivPrint);
    EXPECT_TRUE(Globals::PrinterAndTextEnabled);
    EXPECT_EQ(Data::Session.PrintTo, 2);
    // One entry for each login, in order: 49 from Ann's row, then 0 from Admin's.
    EXPECT_EQ(opened, QList<qint64>({49, 0}));

    // Logging out clears everything that names the user and what the user may do.
    EXPECT_EQ(Globals::LoginUser(0, "", ""), 0);
    EXPECT_EQ(Data::Session.CurUser, 0);
    EXPECT_FALSE(AnyPrivilege());
    EXPECT_EQ(Globals::LoginUsername, "");
    // LoginUser with 0 clears the department too, whereas a bare Globals::Logout leaves it alone,
    // as the last test shows.
    EXPECT_EQ(Data::Session.CurUserDeptID, 0);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(Login, StartScreenByRow) {
    ScriptedUi ui;
    // The row is rewritten before each login, so the value must be read afresh every time; 12 is
    // passed on unchanged like the others.
    for (const qint64 screen : {54, 49, 0, 12}) {
        Exec("UPDATE user SET StartScreen=? WHERE UserID=?", {screen, ann});
        EXPECT_EQ(Globals::LoginUser(1, "Ann", "secret"), 0);
    }
    // The opener is told the row's value; 49 and 54 are the medical and check-in screens, anything else the main.
    EXPECT_EQ(opened, QList<qint64>({54, 49, 0, 12}));
}

TEST_F(Login, OlderDigestIsUpgradedOnTypedLoginWithLogLineAndImages) {
    ScriptedUi ui;
    // Joined into one text because the three are only compared as a whole: the upgrade must not
    // look like a save of the row, which would raise Seq.
    const QString seqBefore = Column(cara, "Seq") + Column(cara, "UpdateBy") + Column(cara, "UpdateDate");
    const QString oldDigest = Column(cara, "Pwd");
    EXPECT_EQ(Globals::LoginUser(1, "cara", "Maple"), 0);
    EXPECT_EQ(Data::Session.CurUser, cara);
    EXPECT_EQ(Column(cara, "PwdMethod"), "3");
    // Typed as "cara" but salted with the stored "Cara"; a digest salted with the typed spelling
    // would not match here.
    EXPECT_EQ(Column(cara, "Pwd"), Util4::HashPassword(3, "Maple", "Cara"));
    // Only the digest and its method change.
    EXPECT_EQ(Column(cara, "Seq") + Column(cara, "UpdateBy") + Column(cara, "UpdateDate"), seqBefore);

    const QStringList lines = DayLogLines();
    // The login line comes first and the upgrade line second, and the checks below rely on that
    // order. A user already on method 3 gets the login line alone.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "camp1|2025-07-08 09:00:00|0| |10103|0|0|Login|Cara Cole");
    const QStringList f = lines[1].split('|');
    ASSERT_EQ(f.size(), 9);
    // Fields 5 and 6 are left out because they vary; they tell RestoreFrom which before and after
    // image to read.
    EXPECT_EQ(QStringList({f[0], f[1], f[2], f[3], f[4], f[7], f[8]}),
              QStringList({"camp1", "2025-07-08 09:00:00", "1", "U", "10025", Data::GetRecordName(10025),
                           "Updated Cara Cole; (Changed Password)"}));

    // The images are the row before and after without its password: undo and redo leave the new digest as it is
    // and never write the old one back.
    RestoreFrom(".bij", f[5].toLongLong());
    EXPECT_EQ(Column(cara, "PwdMethod"), "3");
    EXPECT_EQ(Column(cara, "Pwd"), Util4::HashPassword(3, "Maple", "Cara"));
    RestoreFrom(".aij", f[6].toLongLong());
    EXPECT_EQ(Column(cara, "PwdMethod"), "3");
    EXPECT_EQ(Column(cara, "Pwd"), Util4::HashPassword(3, "Maple", "Cara"));
    EXPECT_NE(Column(cara, "Pwd"), oldDigest);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

struct AutoCase {
    const char* what;
    const char* user;
    const char* password;  // the password remembered
    // True remembers the login under another computer's name, so the validation value does not fit
    // this one.
    bool otherComputer;
    const char* overridePassword;  // nullptr: as remembered; else the raw AutologinPassword
    qint64 result;
    qint64 icon;
    const char* message;
};

TEST_F(Login, AutomaticLogin) {
    // Some cases have two possible faults, to fix which is reported. Cara has both the older
    // method and another computer, and hears about the method with answer 2; Ann, whose method is
    // current, hears about the computer with answer 1.
    const AutoCase cases[] = {
        {"valid", "Ann", "secret", false, nullptr, 0, 0, ""},
        {"other computer", "Ann", "secret", true, nullptr, 1, 1, "Automatic Login information is invalid"},
        {"password changed since", "Ann", "old-secret", false, nullptr, 2, 2, "Incorrect password"},
        {"older method, before the computer is checked", "Cara", "Maple", true, nullptr, 2, 2,
         "Your password needs to be reset in order to work with automatic login"},
        {"never-set stored digest", "Admin", "", false, nullptr, 2, 2, "Incorrect password"},
        {"empty remembered digest", "Admin", "", false, "", 1, 1, "Automatic Login information is invalid"},
        {"remembered value not a digest", "Ann", "secret", false, "c2VjcmV0", 1, 1,
         "Automatic Login information is invalid"},
        {"disabled user", "Bob", "hunter2", false, nullptr, 1, 2, "You are not allowed to log in"},
    };
    for (const AutoCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUi ui;
        if (*c.message) ui.ExpectBox(1, c.message);
        Remember(c.user, c.password, c.otherComputer ? "another-computer" : Util4::GetComputerName());
        // Tests the pointer, not the text: an empty string still replaces the remembered digest,
        // while nullptr keeps the one Remember made.
        if (c.overridePassword) Data::Session.AutologinPassword = c.overridePassword;
        const QString before = Users();
        EXPECT_EQ(Globals::LoginUser(2, Data::Session.AutologinUsername, ""), c.result);
        // Somebody is logged in exactly when the answer is 0 and no message is expected, which
        // only the first case meets.
        EXPECT_EQ(Data::Session.CurUser != 0, c.result == 0 && !*c.message);
        if (*c.message) {
            ASSERT_EQ(ui.Boxes().size(), 1);
            EXPECT_EQ(ui.Boxes()[0].icon, c.icon);
        }
        EXPECT_EQ(Users(), before);  // never an upgrade or any other write
    }
    // Gathered over all the cases: only the valid login opens a screen, the one from Ann's row.
    EXPECT_EQ(opened, QList<qint64>({49}));
}

TEST_F(Login, DayRangeFollowsTheSetWeeksPrivilege) {
    ScriptedUi ui;
    Data::Days.OpenDate = QDateTime(QDate(2025, 6, 29), QTime(0, 0));
    Data::Days.MaxWeek = 8;
    Data::Days.MaxDay = 55;
    Data::Days.PublishDayBegin = 7;
    Data::Days.PublishDayEnd = 20;
    // A range restored from the options file, beyond what is published.
    Data::Days.DayBegin = 0;
    Data::Days.DayEnd = 55;
    // Ann lacks the privilege at this point, so 0-55 is cut to the published days 7-20.
    EXPECT_EQ(Globals::LoginUser(1, "Ann", "secret"), 0);
    EXPECT_EQ(QString("%1-%2").arg(Data::Days.DayBegin).arg(Data::Days.DayEnd), "7-20");

    Exec("UPDATE user SET SetWeeksPriv=1 WHERE UserID=?", {ann});
    // The first login has narrowed the range, so it must be widened again; otherwise the second
    // could not show that 0-55 is left alone.
    Data::Days.DayBegin = 0;
    Data::Days.DayEnd = 55;
    EXPECT_EQ(Globals::LoginUser(1, "Ann", "secret"), 0);
    EXPECT_EQ(QString("%1-%2").arg(Data::Days.DayBegin).arg(Data::Days.DayEnd), "0-55");
}

TEST_F(Login, FailingUserQueryAnswersDoneWithNobodyLoggedIn) {
    ScriptedUi ui;
    Exec("DROP TABLE user");
    ui.ExpectBox(1, "Database error");
    PretendLoggedIn();
    // The answer is 0, the same as for a successful login, so a caller that must know whether
    // somebody is logged in has to look at CurUser.
    EXPECT_EQ(Globals::LoginUser(1, "Ann", "secret"), 0);
    EXPECT_EQ(Data::Session.CurUser, 0);
    EXPECT_FALSE(AnyPrivilege());
    EXPECT_EQ(ui.Boxes().size(), 1);
}

TEST_F(Login, SecretsReachNeitherDebugWindowNorDebugLog) {
    ScriptedUi ui;
    QStringList printed;
    // The listener holds a reference to the local list, so it has to be taken off before the list
    // goes out of scope.
    Debug::SetListener([&printed](const QString& line) { printed << line; });
    Data::Session.ShowDebugInfo = Data::Session.ShowDebugSQL = Data::Session.ShowDebugLog = true;
    ASSERT_TRUE(Log::OpenDebugLog());
    ui.AnswerAll("", 1);
    Globals::LoginUser(1, "Ann", "wrong-secret");
    Globals::LoginUser(1, "Cara", "Maple");
    Remember("Ann", "secret", Util4::GetComputerName());
    Globals::LoginUser(2, "Ann", "");
    Debug::SetListener({});
    // Closed before the file is read, so that lines still held in a buffer are in it.
    Log::CloseDebugLog();
    QFile f(Paths::PreferencesFolder() + "/debug.log");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString everything = printed.join('\n') + QString::fromUtf8(f.readAll()) + ui.Messages().join('\n');
    // Without any output the checks below would pass while proving nothing.
    EXPECT_FALSE(printed.isEmpty());
    // The search is for substrings and minds case, so "secret" alone would also catch
    // "wrong-secret". The new digest and both remembered values count as secrets too.
    for (const QString& secret :
         {QStringLiteral("wrong-secret"), QStringLiteral("Maple"), QStringLiteral("secret"),
          Util4::HashPassword(3, "Maple", "Cara"), Data::Session.AutologinPassword, Data::Session.AutologinValidate})
        EXPECT_FALSE(everything.contains(secret)) << secret.toStdString();
}

TEST_F(Login, LogoutClearsTheDepartmentAndClosesJoinedWindowsOnceInOrder) {
    // A closer may log out again (the new database's users window does) and may make a later window leave; the
    // inner logout tells nobody twice and a window that left is not called.
    QStringList heard;
    // Declared before the first listener because that one captures it by reference; it gets its
    // real number only when the second listener joins, before any logout runs.
    qint64 second = 0;
    const qint64 first = Globals::AddLogoutListener([&] {
        heard << "first";
        EXPECT_EQ(Data::Session.CurUser, 0);  // the rights are gone before any window hears of it
        Globals::Logout();
        Globals::RemoveLogoutListener(second);
    });
    second = Globals::AddLogoutListener([&] { heard << "second"; });
    const qint64 third = Globals::AddLogoutListener([&] { heard << "third"; });
    PretendLoggedIn();
    Data::Session.CurUserDeptID = 7;
    const qint64 before = Globals::LogoutCount();
    Globals::Logout();
    // The second listener leaves only after the inner logout has returned, yet it is not heard. So
    // the inner call must not notify those still waiting, and the outer one goes on to the third.
    EXPECT_EQ(heard, QStringList({"first", "third"}));
    // The department is the next login's to set.
    EXPECT_EQ(Data::Session.CurUserDeptID, 7);
    EXPECT_FALSE(AnyPrivilege());
    // The inner logout counts as well, although it notifies nobody: one for the outer call and one
    // for the inner.
    EXPECT_EQ(Globals::LogoutCount(), before + 2);

    // Left windows hear nothing; a login logs out first, so it closes what is still joined.
    Globals::RemoveLogoutListener(first);
    // Removing a listener twice, or the number 0, must do nothing; the third is still joined and
    // is heard at the login below.
    Globals::RemoveLogoutListener(first);
    Globals::RemoveLogoutListener(0);
    heard.clear();
    ScriptedUi ui;
    ASSERT_EQ(Globals::LoginUser(Globals::kTypedLogin, "Ann", "secret"), Globals::kLoginDone);
    EXPECT_EQ(Data::Session.CurUserDeptID, 7);
    EXPECT_EQ(heard, QStringList({"third"}));
    Globals::RemoveLogoutListener(third);
    // Ann's row also holds 7, so the earlier checks could not tell a kept department from one read
    // at login. With 3 here, logout must keep 3 and the next login must bring back 7.
    Data::Session.CurUserDeptID = 3;
    Globals::Logout();
    EXPECT_EQ(heard, QStringList({"third"}));
    EXPECT_EQ(Data::Session.CurUserDeptID, 3);
    // A login takes the department of its user's row.
    ASSERT_EQ(Globals::LoginUser(Globals::kTypedLogin, "Ann", "secret"), Globals::kLoginDone);
    EXPECT_EQ(Data::Session.CurUserDeptID, 7);
}

}  // namespace
