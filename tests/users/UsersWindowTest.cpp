#include "app/App.h"
#include "app/Data_Display.h"
#include "app/Data_Session.h"
#include "controls/SwitchButton.h"
#include "options/Globals_Ini.h"
#include "people/People.h"
#include "users/UserFixture.h"
#include "users/frmUsers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

const QDateTime kSaveTime(QDate(2025, 7, 8), QTime(10, 30, 0));

class UsersWindow : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::CurUser = admin;
        Data::PrivAdmin = true;
        Data::PrivUpdate = true;
        Clock::SetSource([] { return kSaveTime; });
        ann = AddUser("Ann", "Ann Archer", 3, "secret");
        bob = AddUser("Bob", "Bob Baker", 3, "hunter2", false);
        kitchen = Data::AllocItem(10001);
        Exec("UPDATE dept SET Name='Kitchen' WHERE DeptID=?", {kitchen});
    }
    void TearDown() override {
        if (w) delete w.data();
        UserTest::TearDown();
    }
    bool Open() {
        w = frmUsers::ShowWindow();
        return w && QTest::qWaitForWindowExposed(w);
    }
    template <typename T>
    T* Find(const char* name) const {
        return w->findChild<T*>(name);
    }
    QLineEdit* Field(const char* name) const { return Find<QLineEdit>(name); }
    QCheckBox* Check(const char* name) const { return Find<QCheckBox>(name); }
    void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
    QStringList Listed() const {
        QStringList names;
        for (int i = 0; i < w->lstUsers->topLevelItemCount(); ++i) names << w->lstUsers->topLevelItem(i)->text(1);
        return names;
    }
    // Clicks the list row that shows the full name, as the administrator would.
    void Pick(const QString& fullname) {
        for (int i = 0; i < w->lstUsers->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = w->lstUsers->topLevelItem(i);
            if (item->text(1) != fullname) continue;
            const QRect r = w->lstUsers->visualItemRect(item);
            QTest::mouseClick(w->lstUsers->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
            return;
        }
        ADD_FAILURE() << "not listed: " << fullname.toStdString();
    }
    void Type(const char* field, const QString& text) { Field(field)->setText(text); }
    QString ChangeText() {
        const QStringList lines = DayLogLines();
        return lines.isEmpty() ? QString() : lines.last().section('|', 8);
    }

    QPointer<frmUsers> w;
    qint64 ann = 0, bob = 0, kitchen = 0;
};

TEST_F(UsersWindow, OpensEmptyListsByFullNameAndTheSwitchShowsActiveOnly) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    EXPECT_EQ(w->windowTitle(), "Users");
    EXPECT_EQ(Listed(), QStringList({"Ann Archer", "Bob Baker", "Database Administrator"}));
    EXPECT_TRUE(w->lstUsers->selectedItems().isEmpty());
    EXPECT_FALSE(Field("txtUsername")->isEnabled());
    EXPECT_FALSE(Check("chAdminPriv")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("cmdAutoLogin")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>("cmdOK")->isEnabled());
    EXPECT_EQ(Find<QComboBox>("cbxDept")->currentIndex(), -1);
    EXPECT_EQ(Find<QComboBox>("cbxStartScreen")->count(), 3);
    EXPECT_EQ(Find<QComboBox>("cbxStartScreen")->currentIndex(), -1);

    auto* sw = Find<SwitchButton>("swActive");
    EXPECT_TRUE(sw->TwoWay());
    EXPECT_EQ(sw->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(sw, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(Listed(), QStringList({"Ann Archer", "Database Administrator"}));
    QTest::mouseClick(sw, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(Listed().size(), 3);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(UsersWindow, WithoutTheAdministratorPrivilegeItClosesAtOnceAndSaysNothing) {
    AddUser("Dup", "Dup One", 3, "x");
    AddUser("Dup", "Dup Two", 3, "x");
    Data::PrivAdmin = false;
    ScriptedUi ui;
    EXPECT_EQ(frmUsers::ShowWindow(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ui.Boxes().isEmpty());
    EXPECT_EQ(Data::Geo[1].FormName, "frmUsers");
}

TEST_F(UsersWindow, WithoutUpdateUsersLoadButNothingCanBeSaved) {
    Data::PrivUpdate = false;
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    for (const char* b : {"cmdOK", "cmdApply", "cmdAdd", "cmdDelete"}) EXPECT_FALSE(Find<QPushButton>(b)->isEnabled());
    Pick("Ann Archer");
    EXPECT_TRUE(Field("txtFullname")->isEnabled());
    Type("txtFullname", "Changed");
    Pick("Bob Baker");  // no question: the change is dropped
    EXPECT_EQ(Field("txtFullname")->text(), "Bob Baker");
    EXPECT_EQ(Column(ann, "Fullname"), "Ann Archer");
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(UsersWindow, LoadingFillsEveryFieldAndLeavesTheFormUnchanged) {
    struct Case {
        qint64 startScreen;
        QString shown;
    };
    const Case cases[] = {{49, "Medical"}, {54, "Check In"}, {0, "Scheduling"}, {7, "Scheduling"}};
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    for (const Case& c : cases) {
        Exec("UPDATE user SET StartScreen=?, DeptID=?, MedicalPriv=1, PrintPriv=0 WHERE UserID=?",
             {c.startScreen, kitchen, ann});
        Pick("Bob Baker");
        Pick("Ann Archer");
        EXPECT_EQ(Find<QComboBox>("cbxStartScreen")->currentText(), c.shown);
        EXPECT_EQ(Find<QComboBox>("cbxDept")->currentText(), "Kitchen");
        EXPECT_TRUE(Check("chMedicalPriv")->isChecked());
        EXPECT_FALSE(Check("chPrintPriv")->isChecked());
        EXPECT_TRUE(Check("chEnabled")->isChecked());
        EXPECT_EQ(Field("txtUsername")->text(), "Ann");
        EXPECT_EQ(w->UserID, ann);
        EXPECT_FALSE(w->Modified);
    }
    EXPECT_EQ(Find<QLabel>("UpdateInfo")->text(), DispUtil::FormatWhoWhen(admin, kSaveTime));
    EXPECT_TRUE(Find<QPushButton>("cmdAutoLogin")->isEnabled());

    // A department that no longer exists selects no row; a password typed for one user never carries over.
    Exec("UPDATE user SET DeptID=999 WHERE UserID=?", {bob});
    Type("txtNewPassword", "typed");
    ui.ExpectBox(3, "Do you want to save this record?");
    Pick("Bob Baker");
    EXPECT_EQ(Find<QComboBox>("cbxDept")->currentIndex(), -1);
    EXPECT_TRUE(Field("txtNewPassword")->text().isEmpty());
}

TEST_F(UsersWindow, AddCreatesAUserWithTheDefaultsAndShowsIt) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    QTest::mouseClick(Find<SwitchButton>("swActive"), Qt::LeftButton);  // active users only
    Click("cmdAdd");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM user"), 4);
    const qint64 id = w->UserID;
    EXPECT_EQ(Column(id, "UpdateBy"), QString::number(admin));
    EXPECT_EQ(w->lstUsers->selectedItems().value(0)->text(0), QString::number(id));
    EXPECT_EQ(Field("txtUsername")->text(), "[New]");
    EXPECT_EQ(Field("txtFullname")->text(), "[New]");
    EXPECT_TRUE(Check("chEnabled")->isChecked());
    EXPECT_TRUE(Check("chPrintPriv")->isChecked());
    EXPECT_TRUE(Check("chUpdatePriv")->isChecked());
    EXPECT_FALSE(Check("chAdminPriv")->isChecked());
    EXPECT_EQ(Find<QComboBox>("cbxDept")->currentText(), "(None)");
    EXPECT_EQ(Find<QComboBox>("cbxStartScreen")->currentText(), "Scheduling");
    EXPECT_FALSE(w->Modified);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(UsersWindow, SaveWritesTheRowAndLogsEachChangedField) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Ann Archer");
    Type("txtFullname", "Ann Manager");
    Check("chEnabled")->setChecked(false);
    Find<QComboBox>("cbxDept")->setCurrentIndex(Find<QComboBox>("cbxDept")->findText("Kitchen"));
    Check("chStaffPriv")->setChecked(true);
    Check("chPrintPriv")->setChecked(false);
    Check("chSetWeeksPriv")->setChecked(true);
    Check("chMealPrepPriv")->setChecked(true);
    Find<QComboBox>("cbxStartScreen")->setCurrentIndex(2);
    Click("cmdApply");

    EXPECT_EQ(ChangeText(),
              "Updated Ann Archer; Full name: Ann Manager; Enabled: False; Department: Kitchen; Print: "
              "False; Staff: True; Set Weeks: True; Meal Prep: True; Start Screen: 54");
    auto rs = Other()->Run(
        "SELECT Fullname, Enabled, DeptID, PrintPriv, StaffPriv, SetWeeksPriv, MealPrepPriv, "
        "AdminPriv, StartScreen, Seq, UpdateBy, UpdateDate, Pwd FROM user WHERE UserID=?",
        {ann});
    ASSERT_TRUE(rs && !rs->AtEnd());
    EXPECT_EQ(rs->StringValue("Fullname"), "Ann Manager");
    const std::pair<const char*, qint64> columns[] = {
        {"Enabled", 0},      {"DeptID", kitchen}, {"PrintPriv", 0},    {"StaffPriv", 1}, {"SetWeeksPriv", 1},
        {"MealPrepPriv", 1}, {"AdminPriv", 0},    {"StartScreen", 54}, {"Seq", 1},       {"UpdateBy", admin},
    };
    for (const auto& [column, value] : columns) EXPECT_EQ(rs->IntegerValue(column), value) << column;
    EXPECT_EQ(rs->DateTimeValue("UpdateDate"), kSaveTime);
    EXPECT_EQ(rs->StringValue("Pwd"), Util4::HashPassword(3, "secret", "Ann"));
    EXPECT_EQ(w->Seq, 1);
    EXPECT_FALSE(w->Modified);
    EXPECT_EQ(Find<QLabel>("UpdateInfo")->text(), DispUtil::FormatWhoWhen(admin, kSaveTime));
    // The full name changed: the list is refilled and the form goes on showing the saved user.
    EXPECT_TRUE(w->lstUsers->selectedItems().isEmpty());
    EXPECT_EQ(Listed(), QStringList({"Ann Manager", "Bob Baker", "Database Administrator"}));
    EXPECT_EQ(w->UserID, ann);

    // A save that changes nothing still writes the row and says so.
    Check("chStaffPriv")->setChecked(false);
    Check("chStaffPriv")->setChecked(true);
    Click("cmdApply");
    EXPECT_EQ(ChangeText(), "Updated Ann Manager");
    EXPECT_EQ(Column(ann, "Seq"), "2");
    EXPECT_TRUE(ui.Boxes().isEmpty());

    // With nothing changed OK writes nothing and closes.
    Click("cmdOK");
    EXPECT_TRUE(!w || !w->isVisible());
    EXPECT_EQ(Column(ann, "Seq"), "2");
}

TEST_F(UsersWindow, ASaveOverAnotherUsersChangeIsRefusedAndNamesThem) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Ann Archer");
    Exec("UPDATE user SET Seq=Seq+1, UpdateBy=?, Fullname='Ann Other' WHERE UserID=?", {bob, ann});
    Type("txtFullname", "Ann Mine");
    ui.ExpectBox(1, "Cannot save this record because it has been changed by Bob Baker");
    Click("cmdOK");
    EXPECT_TRUE(w && w->isVisible());
    EXPECT_EQ(Column(ann, "Fullname"), "Ann Other");
    EXPECT_TRUE(DayLogLines().isEmpty());
    EXPECT_EQ(Listed().first(), "Ann Other");  // the names differed, so the list was refilled

    // Loading the user again takes the other user's version, and the save then goes through.
    ui.ExpectBox(3, "Do you want to save this record?");
    Pick("Ann Other");
    EXPECT_EQ(Field("txtFullname")->text(), "Ann Other");
    Type("txtFullname", "Ann Mine");
    Click("cmdApply");
    EXPECT_EQ(Column(ann, "Fullname"), "Ann Mine");
    EXPECT_EQ(Column(ann, "Seq"), "2");
}

TEST_F(UsersWindow, RenamingNeedsANewPasswordUnlessOnlyTheLetterCaseChanges) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    const QString refused = "The password must be reset when changing the username";
    // Active or not, the stored digest was made for the old name.
    for (const char* who : {"Ann Archer", "Bob Baker"}) {
        Pick(who);
        Type("txtUsername", "Renamed");
        ui.ExpectBox(1, refused);
        Click("cmdApply");
        EXPECT_EQ(w->focusWidget(), Field("txtNewPassword"));
        EXPECT_TRUE(w->Modified);
        ui.ExpectBox(3, "Do you want to save this record?");
    }
    Pick("Ann Archer");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM user WHERE Username='Renamed'"), 0);

    Type("txtUsername", "ANN");
    Click("cmdApply");
    EXPECT_EQ(Column(ann, "Username"), "ANN");
    EXPECT_EQ(ChangeText(), "Updated Ann Archer");
    EXPECT_EQ(Globals::LoginUser(Globals::kTypedLogin, "ann", "secret"), Globals::kLoginDone);
    EXPECT_EQ(Data::CurUser, ann);
    Data::CurUser = admin;
    Data::PrivAdmin = Data::PrivUpdate = true;

    // With a new password the rename goes through; the verification may differ in letter case.
    Type("txtUsername", " Annie ");
    Type("txtNewPassword", "fresh1");
    Type("txtVerifyPassword", "FRESH1");
    Click("cmdApply");
    EXPECT_EQ(Column(ann, "Username"), "Annie");
    EXPECT_EQ(Column(ann, "Pwd"), Util4::HashPassword(3, "fresh1", "annie"));
    EXPECT_EQ(ChangeText(), "Updated Ann Archer; Username: Annie; Password Changed");
    EXPECT_TRUE(Field("txtNewPassword")->text().isEmpty());
    EXPECT_EQ(Globals::LoginUser(Globals::kTypedLogin, "Annie", "fresh1"), Globals::kLoginDone);
    EXPECT_EQ(ui.Boxes().size(), 4);
}

TEST_F(UsersWindow, RefusedSavesKeepWhatWasTyped) {
    struct Case {
        QString password, verify;
        bool medical;
        qint64 screen;
        QString message;
    };
    const Case cases[] = {
        {"one", "two", false, 0, "Passwords do not match, please re-enter the new password and verification"},
        {"", "two", false, 0, "Passwords do not match, please re-enter the new password and verification"},
        {"", "", false, 1, "Medical Start Screen is not valid without Medical Privilege"},
    };
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Ann Archer");
    for (const Case& c : cases) {
        Type("txtNewPassword", c.password);
        Type("txtVerifyPassword", c.verify);
        Check("chMedicalPriv")->setChecked(c.medical);
        Find<QComboBox>("cbxStartScreen")->setCurrentIndex(int(c.screen));
        ui.ExpectBox(1, c.message);
        Click("cmdApply");
        EXPECT_EQ(Field("txtNewPassword")->text(), c.password);
        EXPECT_EQ(Field("txtVerifyPassword")->text(), c.verify);
        EXPECT_EQ(Column(ann, "Seq"), "0");
    }
    // The check-in start screen needs no privilege.
    Find<QComboBox>("cbxStartScreen")->setCurrentIndex(2);
    Click("cmdApply");
    EXPECT_EQ(Column(ann, "StartScreen"), "54");
    EXPECT_TRUE(DayLogLines().size() == 1);
}

TEST_F(UsersWindow, DuplicateUserNamesAreSavedAndReportedAfterTheSaveAndOnClosing) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Bob Baker");
    Type("txtUsername", "ann");
    Type("txtNewPassword", "pw");
    Type("txtVerifyPassword", "pw");
    ui.ExpectBox(1, "The following Usernames are not unique:");
    Click("cmdApply");
    EXPECT_EQ(Column(bob, "Username"), "ann");
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].explanation.toLower(), "ann");
    EXPECT_EQ(ui.Boxes()[0].icon, 1);
    ui.ExpectBox(1, "The following Usernames are not unique:");
    Click("cmdCancel");
    EXPECT_EQ(ui.Boxes().size(), 2);
}

TEST_F(UsersWindow, LeavingAChangedUserAsksAndFindsTheChosenUserAgain) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Ann Archer");
    Type("txtFullname", "Zed Archer");
    ui.ExpectBox(1, "Do you want to save this record?");
    Pick("Bob Baker");
    EXPECT_EQ(Column(ann, "Fullname"), "Zed Archer");
    // The save refilled the list; the clicked user is loaded and selected all the same.
    EXPECT_EQ(Field("txtFullname")->text(), "Bob Baker");
    EXPECT_EQ(w->lstUsers->selectedItems().value(0)->text(1), "Bob Baker");

    Type("txtFullname", "Bob Changed");
    ui.ExpectBox(3, "Do you want to save this record?");
    Pick("Zed Archer");
    EXPECT_EQ(Column(bob, "Fullname"), "Bob Baker");
    EXPECT_EQ(Field("txtFullname")->text(), "Zed Archer");
    EXPECT_EQ(ui.Boxes()[0].caption1, "Save");
    EXPECT_EQ(ui.Boxes()[0].caption3, "Cancel");
}

TEST_F(UsersWindow, DeleteIsRefusedWhileRowsNameTheUserAsLastWriter) {
    const qint64 msg = Data::AllocItem(10055);
    ASSERT_GT(msg, 0);
    struct Case {
        QString tag, untag;
    };
    const Case cases[] = {
        {"UPDATE dept SET UpdateBy=? WHERE DeptID=" + QString::number(kitchen),
         "UPDATE dept SET UpdateBy=0 WHERE DeptID=" + QString::number(kitchen)},
        {"UPDATE user SET UpdateBy=? WHERE Username='Ann'", "UPDATE user SET UpdateBy=0 WHERE Username='Ann'"},
        {"UPDATE slackmsg SET SentByUserID=?, UpdateBy=0 WHERE MessageID=" + QString::number(msg),
         "UPDATE slackmsg SET SentByUserID=0, UpdateBy=0 WHERE MessageID=" + QString::number(msg)},
    };
    Exec("UPDATE slackmsg SET UpdateBy=0 WHERE MessageID=?", {msg});
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Ann Archer");
    for (const Case& c : cases) {
        Exec(c.tag, {ann});
        ui.ExpectBox(1, "Ann Archer cannot be deleted");
        Click("cmdDelete");
        EXPECT_EQ(ui.Boxes().last().explanation, "There are records tagged by this user.");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM user WHERE UserID=?", {ann}), 1);
        Exec(c.untag);
    }
    EXPECT_TRUE(DayLogLines().isEmpty());

    ui.ExpectBox(3, "Really delete Ann Archer?");
    Click("cmdDelete");
    EXPECT_EQ(ui.Boxes().last().caption1, "Delete");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM user WHERE UserID=?", {ann}), 1);

    ui.ExpectBox(1, "Really delete Ann Archer?");
    Click("cmdDelete");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM user WHERE UserID=?", {ann}), 0);
    const QStringList lines = DayLogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].section('|', 3, 4), "D|10025");
    EXPECT_EQ(lines[0].section('|', 8), "Ann Archer Deleted");
    EXPECT_EQ(Listed(), QStringList({"Bob Baker", "Database Administrator"}));
    EXPECT_FALSE(Field("txtUsername")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("cmdAutoLogin")->isEnabled());
    EXPECT_FALSE(w->Modified);
    // Nobody is loaded any more: Delete has nothing to do.
    Click("cmdDelete");
    EXPECT_EQ(ui.Boxes().size(), 5);
}

class SignupSection : public UsersWindow {
protected:
    void SetUp() override {
        UsersWindow::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath("Camp.DatabaseConnection");
        connection = App::ConnectionFileContents({"Camp", "db.example", "3306", "office", "pw", "camp"});
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(connection);
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                         QFileDevice::ReadOther);
    }
    static QByteArray Section(const QString& name, const QString& digest) {
        return "[Autologin]\nUsername\t" + name.toUtf8() + "\nPassword\t" + digest.toLatin1().toBase64() +
               "\nValidation\t" +
               Util4::HashPassword(3, "VellinorSignupAutoLogin1", name.toLower()).toLatin1().toBase64() + "\n";
    }
    static QByteArray Contents(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    QString path;
    QByteArray connection;
};

TEST_F(SignupSection, IsAppendedOwnerOnlyInTheFileFormat) {
    EXPECT_EQ(People::InstallationKeys().SignupAutologinText.size(), 24);
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Ann Archer");
    ui.NextFile(path);
    ui.ExpectBox(1, "Automatic login information appended to Camp.DatabaseConnection");
    Click("cmdAutoLogin");
    const QString digest = Util4::HashPassword(3, "secret", "Ann");
    EXPECT_EQ(Contents(path), connection + Section("Ann", digest));
    EXPECT_EQ(Section("Ann", digest).split('\n')[2].size(), QByteArray("Password\t").size() + 44);
    EXPECT_EQ(QFile::permissions(path),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    ASSERT_EQ(ui.FileRequests().size(), 1);
    EXPECT_EQ(ui.FileRequests()[0].kind, Ui::FileRequest::Save);
    EXPECT_EQ(ui.FileRequests()[0].suggestedName, "Signup.DatabaseConnection");
    EXPECT_EQ(ui.FileRequests()[0].filter, "Database Connection (*.DatabaseConnection)");
    EXPECT_EQ(ui.Boxes().last().icon, 0);

    // A cancelled dialog writes nothing; a second use adds a second section.
    ui.NextFile(QString());
    Click("cmdAutoLogin");
    ui.NextFile(path);
    ui.ExpectBox(1, "Automatic login information appended to");
    Click("cmdAutoLogin");
    EXPECT_EQ(Contents(path), connection + Section("Ann", digest) + Section("Ann", digest));
    EXPECT_EQ(ui.Boxes().size(), 2);
}

TEST_F(SignupSection, CarriesTheNameAndDigestSavedLast) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Ann Archer");
    // Typed but not saved: the section stays with the stored name and digest, which belong together.
    Type("txtUsername", "Someone");
    const QString fresh = folder.filePath("new.DatabaseConnection");
    ui.NextFile(fresh);
    ui.ExpectBox(1, "Automatic login information appended to new.DatabaseConnection");
    Click("cmdAutoLogin");
    EXPECT_EQ(Contents(fresh), Section("Ann", Util4::HashPassword(3, "secret", "Ann")));
    EXPECT_EQ(QFile::permissions(fresh),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);

    Type("txtUsername", "Ann ");
    Type("txtNewPassword", "next");
    Type("txtVerifyPassword", "next");
    Click("cmdApply");
    ui.NextFile(path);
    ui.ExpectBox(1, "Automatic login information appended to");
    Click("cmdAutoLogin");
    EXPECT_EQ(Contents(path), connection + Section("Ann", Util4::HashPassword(3, "next", "ann")));
    // Neither the digest nor the fixed text ever shows in a box.
    for (const auto& box : ui.Boxes())
        for (const QString& secret :
             {Util4::HashPassword(3, "next", "ann"), People::InstallationKeys().SignupAutologinText})
            EXPECT_FALSE(box.message.contains(secret) || box.explanation.contains(secret));
}

}  // namespace
