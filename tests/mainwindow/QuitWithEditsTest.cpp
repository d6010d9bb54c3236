// Ending the program or logging out with edits open in a window: each kind of window asks its question first, on
// every way out a user has (the close box of either main window, File > Quit, File > Login), and its answer decides.
#include "mainwindow/MainWindowFixture.h"

#include "app/ConnectSchedule_gui.h"
#include "app/Data_Connect.h"
#include "app/frmDBConnect.h"
#include "app/frmDBNew.h"
#include "controls/SwitchButton.h"
#include "data/Data_Cipher.h"
#include "data/Data_Keys.h"
#include "data/Data_Records.h"
#include "people/People.h"
#include "platform/Guards.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "campers/frmCamperView.h"
#include "campers/frmScan.h"
#include "eventeditor/frmEvent.h"
#include "events/frmEventBatch.h"
#include "eventeditor/frmEventGroup.h"
#include "medical/frmMissingPersons.h"
#include "people/frmCheckIn.h"
#include "people/frmBunk.h"
#include "people/frmCheckOut.h"
#include "people/frmStaffSelect.h"
#include "facilities/frmPermissions.h"
#include "users/frmChangePassword.h"
#include "util/Util4_Password.h"
#include "platform/Clock.h"
#include "facilities/frmActivity.h"
#include "facilities/frmArea.h"
#include "medical/frmMainMed.h"
#include "medical/frmMedication.h"
#include "options/OptionsWindow_gui.h"
#include "options/frmOptions.h"
#include "people/frmStaff.h"
#include "users/frmUsers.h"
#include "util/WindowDoors.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

// A window with one typed edit, and where that edit is stored once saved.
struct Kind {
    const char* name;
    const char* question;
    std::function<QWidget*(const Season&)> open;  // opens the window and makes the edit
    std::function<QString()> stored;
    QString edited;                 // what stored gives once the edit is saved
    std::function<void()> restore;  // puts the stored value back for the next way out
};

enum class Way { MainCloseBox, FileQuit, MedCloseBox, Logout };

const char* WayName(Way way) {
    switch (way) {
        case Way::MainCloseBox:
            return "main window's close box";
        case Way::FileQuit:
            return "File > Quit";
        case Way::MedCloseBox:
            return "Camp Medications' close box";
        case Way::Logout:
            return "File > Login (log out)";
    }
    return "";
}

class QuitWithEdits : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SignIn();
        key = People::GetMEK(season.camper[0]);
        // The medication of the first camper, as the nurse enters it.
        medication = Data::AllocItem(RecordCode::Medication, "StaffID", season.camper[0]);
        ASSERT_GT(medication, 0);
        Exec(
            "UPDATE medication SET Medication=?, Dose=?, StartDate='2026-07-01', EndDate='2026-07-10', Breakfast=1 "
            "WHERE MedID=?",
            {Data::SaveMedData("Aspirin", key, true), Data::SaveMedData("1 tab", key, false), medication});
        // An area for the record editors' kind.
        area = Data::AllocItem(RecordCode::Area);
        ASSERT_GT(area, 0);
        Exec("UPDATE area SET Name='Meadow' WHERE AreaID=?", {area});
        // The windows that hold a record without being a record editor: a missing-person report, an absence
        // waiting for its check-in, an event group.
        missing = Data::AllocItem(RecordCode::MissingPerson);
        ASSERT_GT(missing, 0);
        Exec(
            "UPDATE missingperson SET EventID=?, StaffID=?, ReportByUserID=?, ReportDate=?, Resolved=0, Seq=1 "
            "WHERE MPID=?",
            {season.bunkEvent[0], season.camper[1], season.admin, Clock::Now(), missing});
        absence = Data::AllocItem(RecordCode::OutOfCamp);
        ASSERT_GT(absence, 0);
        Exec("UPDATE outofcamp SET StaffID=?, OutDate=?, Notes='Dentist', InCamp=0, OutByUserID=?, Seq=1 WHERE ID=?",
             {season.camper[2], Clock::Now().addSecs(-3600), season.admin, absence});
        group = Data::AllocItem(RecordCode::EventGroup);
        ASSERT_GT(group, 0);
        Exec("UPDATE event SET GroupID=? WHERE EventID IN (?, ?)", {group, season.bunkEvent[1], season.bunkEvent[2]});
        frmEventGroup::InstallOpener();
    }
    void TearDown() override {
        Data::Session.PrivMedical = false;
        MainWindowTest::TearDown();
    }
    QString Value(const QString& sql, const QVariantList& values = {}) {
        auto rs = Other()->Run(sql, values);
        return rs && !rs->AtEnd() ? rs->StringValue(0) : QString("(none)");
    }
    // The administrator with every right, as the season signs in.
    void SignIn() {
        Data::Session.CurUser = season.admin;
        Data::Session.PrivAdmin = Data::Session.PrivPrint = Data::Session.PrivUpdate = Data::Session.PrivStaff =
            Data::Session.PrivActivity = Data::Session.PrivPermission = Data::Session.PrivSetWeeks =
                Data::Session.PrivMedical = true;
    }

    std::vector<Kind> Kinds() {
        const qint64 med = medication;
        return {
            {"person editor", "Do you want to save this record?",
             [](const Season& s) -> QWidget* {
                 frmStaff* e = frmStaff::OpenPerson(s.counselor[0]);
                 if (e) WindowDriver(e).type("txtNickname", "Skipper");
                 return e;
             },
             [this, &s = season] { return Value("SELECT Nickname FROM staff WHERE StaffID=?", {s.counselor[0]}); },
             "Skipper",
             [this, &s = season] { Exec("UPDATE staff SET Nickname='' WHERE StaffID=?", {s.counselor[0]}); }},
            {"event editor", "Do you want to save this Event?",
             [](const Season& s) -> QWidget* {
                 frmEvent* e = frmEvent::Open(s.bunkEvent[0]);
                 if (e) WindowDriver(e).check("chHidden");
                 return e;
             },
             [this, &s = season] { return Value("SELECT HiddenEvent FROM event WHERE EventID=?", {s.bunkEvent[0]}); },
             "1", [this, &s = season] { Exec("UPDATE event SET HiddenEvent=0 WHERE EventID=?", {s.bunkEvent[0]}); }},
            {"activity editor", "Do you want to save this record?",
             [](const Season& s) -> QWidget* {
                 frmActivity* e = frmActivity::OpenActivity(s.activity[2]);
                 if (e) WindowDriver(e).type("txtName", "Night Hike");
                 return e;
             },
             [this, &s = season] { return Value("SELECT Name FROM act WHERE ActID=?", {s.activity[2]}); }, "Night Hike",
             [this, &s = season, name = Value("SELECT Name FROM act WHERE ActID=?", {season.activity[2]})] {
                 Exec("UPDATE act SET Name=? WHERE ActID=?", {name, s.activity[2]});
             }},
            {"medication editor", "Do you want to save the updated medication?",
             [med](const Season& s) -> QWidget* {
                 frmMedication* e = frmMedication::Instance();
                 e->show();
                 e->TestProbe().PID = s.camper[0];
                 e->SetFormCaption();
                 e->UpdateList(med);
                 WindowDriver(e).type("txtDose", "2 tabs");
                 return e;
             },
             [this, med, &s = season] {
                 return Data::ReadMedData(Value("SELECT Dose FROM medication WHERE MedID=?", {med}),
                                          People::GetMEK(s.camper[0]), false);
             },
             "2 tabs",
             [this, med] {
                 Exec("UPDATE medication SET Dose=? WHERE MedID=?", {Data::SaveMedData("1 tab", key, false), med});
             }},
            {"record editor", "Do you want to save this record?",
             [](const Season&) -> QWidget* {
                 frmArea* e = frmArea::ShowWindow();
                 WindowDriver d(e);
                 auto* list = d.control<ListBox>("lstArea");
                 for (int row = 0; list && row < list->RowCount(); ++row)
                     if (list->Cell(row, 1) == "Meadow") list->SetListIndex(row);
                 d.type("txtName", "Upper Field");
                 return e;
             },
             [this] { return Value("SELECT Name FROM area WHERE AreaID=?", {area}); }, "Upper Field",
             [this] { Exec("UPDATE area SET Name='Meadow' WHERE AreaID=?", {area}); }},
            {"missing persons", "Do you want to save the updated record?",
             [id = missing](const Season&) -> QWidget* {
                 WindowDoors::ShowMissingPersons();
                 frmMissingPersons* e = frmMissingPersons::Existing();
                 if (!e) return nullptr;
                 WindowDriver d(e);
                 auto* list = d.control<ListBox>("lstMissing");
                 for (int row = 0; list && row < list->RowCount(); ++row)
                     if (list->RowTag(row).toLongLong() == id) list->SetListIndex(row);
                 d.type("txtNotes1", "Seen at the lake");
                 return e;
             },
             [this] { return Value("SELECT ReportNotes FROM missingperson WHERE MPID=?", {missing}); },
             "Seen at the lake", [this] { Exec("UPDATE missingperson SET ReportNotes='' WHERE MPID=?", {missing}); }},
            {"check-in", "Do you want to save this record?",
             [id = absence](const Season&) -> QWidget* {
                 frmCheckIn* e = frmCheckIn::ShowWindow();
                 if (!e) return nullptr;
                 WindowDriver d(e);
                 auto* list = d.control<ListBox>("lstOut");
                 for (int row = 0; list && row < list->RowCount(); ++row)
                     if (list->RowTag(row).toLongLong() == id) list->SetListIndex(row);
                 d.type("txtNotes", "Dentist - back at four");
                 return e;
             },
             [this] { return Value("SELECT Notes FROM outofcamp WHERE ID=?", {absence}); }, "Dentist - back at four",
             [this] { Exec("UPDATE outofcamp SET Notes='Dentist' WHERE ID=?", {absence}); }},
            {"event group", "Do you want to save this record?",
             [id = group](const Season&) -> QWidget* {
                 frmEventGroup* e = frmEventGroup::Open(id);
                 if (e) e->swLocked->SetValue(true);
                 return e;
             },
             [this] { return Value("SELECT Locked FROM egroup WHERE GroupID=?", {group}); }, "1",
             [this] { Exec("UPDATE egroup SET Locked=0 WHERE GroupID=?", {group}); }},
        };
    }

    // Takes the way out; True when the program ended (or the user was logged out).
    bool Leave(Way way) {
        const int before = quits;
        switch (way) {
            case Way::MainCloseBox:
                w->close();
                break;
            case Way::FileQuit:
                w->MenuItem("FileQuit")->trigger();
                break;
            case Way::MedCloseBox: {
                frmMainMed::ShowWindow();
                QPointer<frmMainMed> med = frmMainMed::Existing();
                EXPECT_TRUE(med);
                if (med) med->close();
                break;
            }
            case Way::Logout:
                w->MenuItem("FileLogin")->trigger();
                Settle();
                if (Data::Session.CurUser != 0) return false;
                // The login window it shows is not this test's business.
                if (QPointer<frmLogin> login = frmLogin::Existing()) delete login.data();
                return true;
        }
        Settle();
        return quits > before;
    }

    qint64 medication = 0;
    qint64 area = 0;
    qint64 missing = 0;
    qint64 absence = 0;
    qint64 group = 0;
    QString key;  // the camper's medical key
};

// Cancel keeps the program (or the login) and the window with its edit, Don't Save then leaves with nothing
// stored; Save stores the edit and then the program ends (or the user is logged out).
TEST_F(QuitWithEdits, EveryKindOfWindowAsksOnEveryWayOut) {
    for (const Kind& kind : Kinds()) {
        for (const Way way : {Way::MainCloseBox, Way::FileQuit, Way::MedCloseBox, Way::Logout}) {
            for (const bool save : {false, true}) {
                SCOPED_TRACE(std::string(kind.name) + ", " + WayName(way) + (save ? ", Save" : ", Cancel"));
                ScriptedUi ui;
                if (Data::Session.CurUser == 0) SignIn();
                if (!w) Open();
                const QString before = kind.stored();
                ASSERT_NE(before, kind.edited);
                const QPointer<QWidget> window = kind.open(season);
                ASSERT_TRUE(window);
                Settle();
                if (save) {
                    ui.ExpectBox(1, kind.question);
                    EXPECT_TRUE(Leave(way));
                    EXPECT_EQ(kind.stored(), kind.edited);
                    kind.restore();
                } else {
                    ui.ExpectBox(3, kind.question);
                    EXPECT_FALSE(Leave(way));
                    EXPECT_TRUE(window && window->isVisible());
                    EXPECT_TRUE(w && w->isVisible());
                    EXPECT_NE(Data::Session.CurUser, 0);
                    ui.ExpectBox(2, kind.question);
                    EXPECT_TRUE(Leave(way));
                    EXPECT_EQ(kind.stored(), before);
                }
                EXPECT_EQ(ui.Boxes().size(), save ? 1 : 2);
                // The question stands over the window it is about, not over the main window the quit began in.
                for (const QPointer<QWidget>& parent : ui.BoxParents()) EXPECT_EQ(parent.data(), window.data());
                CloseAllWindows();
            }
        }
    }
}

// "Save" whose save is refused (another user saved the record meanwhile) or fails (the medication's table is
// gone): the program stays, the user stays logged in, and the window stays with its edit, which the next way out
// asks about again.
TEST_F(QuitWithEdits, ARefusedOrFailedSaveStopsTheWayOut) {
    const std::vector<std::pair<std::function<void()>, std::function<void()>>> spoil = {
        {[this] { Exec("UPDATE staff SET Seq=Seq+1 WHERE StaffID=?", {season.counselor[0]}); }, {}},
        // The event editor writes over another user's save: its save fails instead.
        {[this] { Exec("RENAME TABLE event TO event_away"); }, [this] { Exec("RENAME TABLE event_away TO event"); }},
        {[this] { Exec("UPDATE act SET Seq=Seq+1 WHERE ActID=?", {season.activity[2]}); }, {}},
        {[this] { Exec("RENAME TABLE medication TO medication_away"); },
         [this] { Exec("RENAME TABLE medication_away TO medication"); }},
        {[this] { Exec("UPDATE area SET Seq=Seq+1 WHERE AreaID=?", {area}); }, {}},
        {[this] { Exec("UPDATE missingperson SET Seq=Seq+1 WHERE MPID=?", {missing}); }, {}},
        {[this] { Exec("UPDATE outofcamp SET Seq=Seq+1 WHERE ID=?", {absence}); }, {}},
        {[this] { Exec("UPDATE egroup SET Seq=Seq+1 WHERE GroupID=?", {group}); }, {}},
    };
    const std::vector<Kind> kinds = Kinds();
    ASSERT_EQ(kinds.size(), spoil.size());
    for (size_t k = 0; k < kinds.size(); ++k) {
        const Kind& kind = kinds[k];
        for (const Way way : {Way::FileQuit, Way::Logout}) {
            SCOPED_TRACE(std::string(kind.name) + ", " + WayName(way));
            ScriptedUi ui;
            if (Data::Session.CurUser == 0) SignIn();
            if (!w) Open();
            const QString before = kind.stored();
            const QPointer<QWidget> window = kind.open(season);
            ASSERT_TRUE(window);
            Settle();
            spoil[k].first();
            ui.ExpectBox(1, kind.question);
            ui.AnswerAll("Database error", 1);
            ui.AnswerAll("Cannot save", 1);
            ui.AnswerAll("This Event", 1);
            const bool left = Leave(way);
            if (spoil[k].second) spoil[k].second();
            ASSERT_FALSE(left);
            EXPECT_GE(ui.Boxes().size(), 2);  // the question and what refused the save
            ASSERT_TRUE(window && window->isVisible());
            ASSERT_TRUE(w && w->isVisible());
            ASSERT_NE(Data::Session.CurUser, 0);
            EXPECT_EQ(kind.stored(), before);
            // Still changed: asked again, and "Don't Save" leaves.
            const qsizetype asked = ui.Boxes().size();
            ui.ExpectBox(2, kind.question);
            EXPECT_TRUE(Leave(way));
            EXPECT_EQ(ui.Boxes().size(), asked + 1);
            EXPECT_EQ(kind.stored(), before);
            CloseAllWindows();
        }
    }
}

// Edits a window keeps apart from its record's fields (a list of rows, a typed form that is no record yet, fields
// not yet taken into a list): each, with nothing else changed, is asked about on the way out of the schedule or the
// program. Cancel stays with nothing stored, Save stores it and the way goes on.
TEST_F(QuitWithEdits, EditsKeptApartFromTheFieldsAskToo) {
    struct Apart {
        const char* name;
        const char* question;
        std::function<QWidget*(ScriptedUi&)> open;  // opens the window and changes that part alone
        std::function<QString()> stored;
        std::function<void()> restore;
    };
    const Season& s = season;
    // A camper's permission for "Climbing", which the qualifications window lists.
    const auto grant = [this, &s] {
        const qint64 id = Data::AllocItem(RecordCode::Skill);
        Exec("UPDATE skill SET StaffID=?, ActID=?, Permission=1, Level=0 WHERE SkillID=?",
             {s.camper[1], s.activity[1], id});
    };
    grant();
    const QString user = Value("SELECT Username FROM user WHERE UserID=?", {s.admin});
    const auto password = [this, &s, user](const QString& text) {
        Exec("UPDATE user SET PwdMethod=3, Pwd=? WHERE UserID=?", {Util4::HashPassword(3, text, user), s.admin});
    };
    password("old secret");
    const QString barcode = Value("SELECT Barcode FROM staff WHERE StaffID=?", {s.camper[3]});
    // A camper at bunk 0's first event, whose row the event editor lists.
    const qint64 ticket = Data::AllocItem(RecordCode::CamperTicket);
    Exec("UPDATE ctkt SET EventID=?, CamperStaffID=?, Choice=1 WHERE CtktID=?", {s.bunkEvent[0], s.camper[0], ticket});
    const Apart parts[] = {
        {"bunk editor, its session list", "Do you want to save this record?",
         [&s](ScriptedUi&) -> QWidget* {
             frmBunk* e = frmBunk::ShowWindow();
             WindowDriver d(e);
             auto* list = d.control<ListBox>("lstBunk");
             for (int row = 0; list && row < list->RowCount(); ++row)
                 if (list->Cell(row, 0).toLongLong() == s.bunk[3]) list->SetListIndex(row);
             e->lstSessions->SetListIndex(0);
             d.click("cmdRemoveSession");
             return e;
         },
         [this, &s] { return Value("SELECT COUNT(*) FROM bunksession WHERE BunkID=?", {s.bunk[3]}); },
         [this, &s] {
             const qint64 id = Data::AllocItem(RecordCode::BunkSession);
             Exec("UPDATE bunksession SET BunkID=?, SessionID=? WHERE BSID=?", {s.bunk[3], s.session[0], id});
         }},
        {"check-out, a typed check-out", "Do you want to save this record?",
         [barcode](ScriptedUi&) -> QWidget* {
             frmCheckOut* e = frmCheckOut::Open();
             WindowDriver d(e);
             d.click("cmdScanID");
             d.control<QLineEdit>("txtScanID")->setText("C" + barcode);
             d.key("txtScanID", Qt::Key_Return);
             d.click("optReason(0)");
             return e;
         },
         [this, &s] { return Value("SELECT COUNT(*) FROM outofcamp WHERE StaffID=?", {s.camper[3]}); },
         [this, &s] { Exec("DELETE FROM outofcamp WHERE StaffID=?", {s.camper[3]}); }},
        {"camper qualifications, a camper added", "Do you want to save the camper qualifications?",
         [&s](ScriptedUi& ui) -> QWidget* {
             frmPermissions* e = frmPermissions::Open(s.activity[1]);
             ui.ExpectModal([id = s.camper[2]](QDialog& d) {
                 auto& picker = static_cast<frmStaffSelect&>(d);
                 picker.TestProbe().SelectedStaffIDs = {id};
                 picker.TestProbe().Cancelled = false;
                 return 1;
             });
             WindowDriver(e).click("cmdAdd");
             return e;
         },
         [this, &s] {
             return Value("SELECT COUNT(*) FROM skill WHERE StaffID=? AND ActID=?", {s.camper[2], s.activity[1]});
         },
         [this, &s] {
             Exec("DELETE FROM skill WHERE StaffID=? AND ActID=?", {s.camper[2], s.activity[1]});
         }},
        {"camper qualifications, a row marked", "Do you want to save the camper qualifications?",
         [&s](ScriptedUi&) -> QWidget* {
             frmPermissions* e = frmPermissions::Open(s.activity[1]);
             for (int row = 0; row < e->lstCampers->RowCount(); ++row)
                 e->lstCampers->topLevelItem(row)->setSelected(e->lstCampers->CellTag(row, 0).toLongLong() ==
                                                               s.camper[1]);
             WindowDriver(e).click("cmdRemove");
             return e;
         },
         [this, &s] {
             return Value("SELECT COUNT(*) FROM skill WHERE StaffID=? AND ActID=? AND Permission<>0",
                          {s.camper[1], s.activity[1]});
         },
         grant},
        {"activity editor, a location name typed without Update", "Do you want to save this record?",
         [&s](ScriptedUi&) -> QWidget* {
             frmActivity* e = frmActivity::OpenActivity(s.activity[2]);
             if (!e) return nullptr;
             WindowDriver d(e);
             d.choose("lstLocNames", 0);
             d.type("txtLocName", "North Dock");
             return e;
         },
         [this, &s] { return Value("SELECT Name FROM actloc WHERE ActLocID=?", {s.actLoc[2]}); },
         [this, &s] { Exec("UPDATE actloc SET Name='Place 3' WHERE ActLocID=?", {s.actLoc[2]}); }},
        {"event editor, a staff level not yet updated", "Do you want to save this Event?",
         [&s](ScriptedUi&) -> QWidget* {
             frmEvent* e = frmEvent::Open(s.mealEvent[0]);
             if (!e) return nullptr;
             e->tabEvent->SetValue(frmEvent::PageStaff);
             WindowDriver d(e);
             d.choose("lstStaff", 0);
             d.click("radStaffLevel(2)");
             return e;
         },
         [this, &s] { return Value("SELECT Level FROM stkt WHERE EventID=?", {s.mealEvent[0]}); },
         [this, &s] { Exec("UPDATE stkt SET Level=1 WHERE EventID=?", {s.mealEvent[0]}); }},
        {"event editor, a camper's choice not yet updated", "Do you want to save this Event?",
         [&s](ScriptedUi&) -> QWidget* {
             frmEvent* e = frmEvent::Open(s.bunkEvent[0]);
             if (!e) return nullptr;
             e->tabEvent->SetValue(frmEvent::PageCampers);
             WindowDriver d(e);
             d.choose("lstCampers", 0);
             d.click("radChoice(2)");
             return e;
         },
         [this, &s] { return Value("SELECT Choice FROM ctkt WHERE EventID=?", {s.bunkEvent[0]}); },
         [this, &s] { Exec("UPDATE ctkt SET Choice=1 WHERE EventID=?", {s.bunkEvent[0]}); }},
        {"change password, typed", "Do you want to save the new password?",
         [](ScriptedUi&) -> QWidget* {
             frmChangePassword* e = frmChangePassword::ShowWindow();
             if (!e) return nullptr;
             WindowDriver d(e);
             d.type("OldPassword", "old secret");
             d.type("NewPassword", "new secret");
             d.type("VerifyPassword", "new secret");
             return e;
         },
         [this, &s] { return Value("SELECT Pwd FROM user WHERE UserID=?", {s.admin}); },
         [password] { password("old secret"); }},
    };
    for (const Apart& part : parts) {
        for (const Way way : {Way::Logout, Way::FileQuit}) {
            SCOPED_TRACE(std::string(part.name) + ", " + WayName(way));
            ScriptedUi ui;
            if (Data::Session.CurUser == 0) SignIn();
            if (!w) Open();
            const QString before = part.stored();
            const QPointer<QWidget> window = part.open(ui);
            ASSERT_TRUE(window);
            Settle();
            ui.ExpectBox(3, part.question);
            // Without the question the way would have gone on, the program or the login with it.
            ASSERT_FALSE(Leave(way));
            EXPECT_TRUE(window && window->isVisible());
            EXPECT_NE(Data::Session.CurUser, 0);
            EXPECT_EQ(part.stored(), before);
            ui.ExpectBox(1, part.question);
            EXPECT_TRUE(Leave(way));
            EXPECT_NE(part.stored(), before);
            EXPECT_EQ(ui.Messages().filter("Do you want to save").size(), 2) << ui.Messages().join('\n').toStdString();
            part.restore();
            CloseAllWindows();
        }
    }
}

}  // namespace

namespace {

// Every way out of the open schedule a user has, each with what its dialogs are answered.
enum class Out { MainSelect, MainOpen, MainLogin, MedSelect, MedLogin, ConnectionsOK, Options, NewSchedule };

struct OutCase {
    const char* what;
    Out out;
    bool reconnects;  // the way closes the connection (else it only logs out)
};

class LeaveSchedule : public QuitWithEdits {
protected:
    void SetUp() override {
        QuitWithEdits::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::InstallScheduleConnector();
        frmDBConnect::InstallOpener();
        frmDBNew::InstallOpener();
    }
    void TearDown() override {
        frmOptions::SetMainWindowLink({});
        QuitWithEdits::TearDown();
    }

    // The connection dialog: its own OK where that is the way, else the scripted OK; the login after it cancelled.
    void AnswerDialogs(ScriptedUi& ui, Out out, bool through) {
        switch (out) {
            case Out::MainSelect:
            case Out::MainOpen:
            case Out::MedSelect:
                ui.ExpectModal([](QDialog&) { return int(QDialog::Accepted); });
                break;
            case Out::ConnectionsOK:
                ui.ExpectModal([](QDialog& d) {
                    EXPECT_EQ(d.objectName(), "frmDBConnect");
                    d.findChild<QPushButton*>("cmdOK")->click();
                    return d.result();
                });
                break;
            case Out::NewSchedule:
                ui.ExpectBox(1, "Are you sure?");
                return;
            default:
                return;
        }
        if (through)
            ui.ExpectModal([](QDialog& d) {
                EXPECT_EQ(d.objectName(), "frmLogin");
                return int(QDialog::Rejected);
            });
    }

    void Take(Out out) {
        switch (out) {
            case Out::MainSelect:
            case Out::ConnectionsOK:
                w->MenuItem("DatabaseSelectConnect")->trigger();
                break;
            case Out::MainOpen:
                w->MenuItem("FileOpenDatabase")->trigger();
                break;
            case Out::MainLogin:
                w->MenuItem("FileLogin")->trigger();
                break;
            case Out::MedSelect:
            case Out::MedLogin: {
                frmMainMed::ShowWindow();
                QPointer<frmMainMed> med = frmMainMed::Existing();
                ASSERT_TRUE(med);
                if (out == Out::MedSelect)
                    med->_DatabaseSelectConnect_Action();
                else
                    med->_FileLogin_Action();
                break;
            }
            case Out::Options: {
                Data::Session.FirstTimeOptions = true;  // its first-time notes were read long ago
                Globals::ShowOptions();
                QPointer<frmOptions> options = frmOptions::Existing();
                ASSERT_TRUE(options);
                WindowDriver(options).click("cmdDatabase");
                break;
            }
            case Out::NewSchedule: {
                QPointer<frmDBNew> fresh = frmDBNew::Instance();
                WindowDriver driver(fresh);
                TypeConnection(driver, "Next Summer");
                // No such database: were the way to go on, it would only fail to connect.
                driver.type("txtDBName", dbName + "_next");
                driver.click("cmdOK");
                break;
            }
        }
        Settle();
    }
};

// Before the schedule goes, by any way a user has, every window with edits asks its question (Cancel stays, the
// windows, their edits, the login and the connection as they were), and once answered every record window is
// closed before the connection closes: none keeps the old schedule's keys, nothing dropped without a word.
TEST_F(LeaveSchedule, EveryWayOutAsksEveryWindowAndClosesThemAllFirst) {
    const OutCase cases[] = {
        {"Select Schedule", Out::MainSelect, true},
        {"File > Open Schedule", Out::MainOpen, true},
        {"File > Login", Out::MainLogin, false},
        {"Camp Medications' Select Schedule", Out::MedSelect, true},
        {"Camp Medications' File > Login", Out::MedLogin, false},
        {"the connection window's OK", Out::ConnectionsOK, true},
        {"Options' database button", Out::Options, true},
        {"New Schedule", Out::NewSchedule, true},
    };
    for (const OutCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (Data::Session.CurUser == 0) SignIn();
        if (!w) Open();
        const std::vector<Kind> kinds = Kinds();
        std::vector<QPointer<QWidget>> windows;
        QStringList before;
        for (const Kind& kind : kinds) {
            before << kind.stored();
            windows.emplace_back(kind.open(season));
            ASSERT_TRUE(windows.back());
        }
        // Windows without edits that list the schedule's records: they close too, asking nothing.
        std::vector<QPointer<QWidget>> lists{frmScan::ShowWindow(), frmEventBatch::Open(), frmCamperView::ShowWindow()};
        for (const QPointer<QWidget>& list : lists) ASSERT_TRUE(list && list->isVisible());
        Settle();
        const qint64 connection = TestDb::ProgramConnection()->ThreadId();
        const qint64 user = Data::Session.CurUser;
        {
            // Cancel at the first question: nothing changes.
            ScriptedUi ui;
            AnswerDialogs(ui, c.out, false);
            ui.ExpectBox(3, "Do you want to save");
            Take(c.out);
            EXPECT_EQ(ui.Boxes().size(), c.out == Out::NewSchedule ? 2 : 1);
            for (size_t k = 0; k < kinds.size(); ++k) {
                SCOPED_TRACE(kinds[k].name);
                EXPECT_TRUE(windows[k] && windows[k]->isVisible());
                EXPECT_EQ(kinds[k].stored(), before[k]);
            }
            for (const QPointer<QWidget>& list : lists) EXPECT_TRUE(list && list->isVisible());
            EXPECT_EQ(Data::Session.CurUser, user);
            EXPECT_TRUE(Data::DatabaseConnected);
            EXPECT_EQ(TestDb::ProgramConnection()->ThreadId(), connection);
        }
        if (c.out != Out::NewSchedule) {
            // Don't Save in every window: each asked once, all closed, nothing stored, and the way goes on.
            ScriptedUi ui;
            AnswerDialogs(ui, c.out, c.reconnects);
            ui.AnswerAll("Do you want to save", 2);
            Take(c.out);
            EXPECT_EQ(ui.Messages().filter("Do you want to save").size(), qsizetype(kinds.size()))
                << ui.Messages().join('\n').toStdString();
            for (size_t k = 0; k < kinds.size(); ++k) {
                SCOPED_TRACE(kinds[k].name);
                EXPECT_FALSE(windows[k] && windows[k]->isVisible());
                EXPECT_EQ(kinds[k].stored(), before[k]);
            }
            for (const QPointer<QWidget>& list : lists) EXPECT_FALSE(list && list->isVisible());
            // Another connection logs out, except from Options when it reached the same schedule.
            EXPECT_EQ(Data::Session.CurUser == 0, c.out != Out::Options);
            EXPECT_TRUE(Data::DatabaseConnected);
            if (c.reconnects) {
                EXPECT_NE(TestDb::ProgramConnection()->ThreadId(), connection);
            }
        }
        if (QPointer<frmLogin> login = frmLogin::Existing()) delete login.data();
        CloseAllWindows();
    }
}

// A way out that skipped the door would leave record windows on the old schedule: the connection's close says so.
TEST_F(LeaveSchedule, ClosingTheConnectionWithARecordWindowOpenIsAFault) {
    const Kind kind = Kinds().front();
    const QPointer<QWidget> window = kind.open(season);
    ASSERT_TRUE(window);
    Settle();
    struct Closer {
        const char* what;
        std::function<void()> close;
    };
    const Closer closers[] = {
        {"CloseSchedule", [] { Data::CloseSchedule(); }},
        {"ConnectToData", [] { Data::ConnectToData(); }},
        // The driver's own close, past every door of the program.
        {"the driver's Close", [] { TestDb::ProgramConnection()->Close(); }},
    };
    for (const Closer& closer : closers) {
        SCOPED_TRACE(closer.what);
        Guards::Capture faults;
        closer.close();
        ASSERT_EQ(faults.Faults().size(), 1);
        EXPECT_TRUE(faults.Has(Guards::Kind::CloseWithOpenWindow));
        // It names the window and where the close was started.
        EXPECT_TRUE(faults.Faults()[0].contains("frmStaff open when")) << faults.Faults()[0].toStdString();
        EXPECT_TRUE(faults.Faults()[0].contains("QuitWithEditsTest.cpp:")) << faults.Faults()[0].toStdString();
        // Closed, it reconnects without a word.
        if (!Data::DatabaseConnected || !TestDb::ProgramConnection()->IsConnected()) {
            ASSERT_TRUE(Data::ConnectToData());
        }
    }
    // The doors reconnecting the same schedule after its connection was lost: the windows go on showing it.
    {
        Guards::Capture faults;
        Exec(QStringLiteral("KILL CONNECTION %1").arg(TestDb::ProgramConnection()->ThreadId()));
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, "SELECT 1", {}));
        EXPECT_TRUE(faults.Faults().isEmpty()) << faults.Faults().join('\n').toStdString();
    }
    // With the window closed through the door, nothing is reported.
    {
        ScriptedUi ui;
        ui.AnswerAll("Do you want to save", 2);
        ASSERT_TRUE(Data::LeaveSchedule());
    }
    Guards::Capture faults;
    Data::CloseSchedule();
    EXPECT_TRUE(Data::ConnectToData());
    EXPECT_TRUE(faults.Faults().isEmpty());
}

// A lost connection that comes back to another database under the schedule's name (one restored over it, say) is
// refused, and the schedule is left by its one way out: every window with edits asks first (Cancel stays, still not
// connected, and the next action is refused again), then the login. Nothing reaches the other database.
TEST_F(LeaveSchedule, AReconnectReachingAnotherDatabaseLeavesTheScheduleByItsOneWayOut) {
    if (!w) Open();
    const Kind kind = Kinds().front();
    const QPointer<QWidget> window = kind.open(season);
    ASSERT_TRUE(window);
    Settle();
    const QString before = kind.stored();
    Exec("UPDATE db SET ParamValue='restored-over-it' WHERE ParamName='DBID'");
    KillProgramConnection();
    const QString refusal = "The database server answered with another database than the schedule that was open";
    for (const qint64 answer : {3, 2}) {
        SCOPED_TRACE(answer == 3 ? "Cancel" : "Don't Save");
        ScriptedUi ui;
        ui.ExpectBox(1, refusal);
        ui.ExpectBox(answer, "Do you want to save");
        Data::RowSet rs;
        EXPECT_FALSE(Data::DBSelect(rs, "SELECT COUNT(*) FROM staff"));
        // The way out comes once the door has returned to its caller.
        EXPECT_TRUE(window && window->isVisible());
        Settle();
        EXPECT_EQ(ui.Boxes().size(), 2);
        EXPECT_EQ(kind.stored(), before);
        EXPECT_EQ(window && window->isVisible(), answer == 3);
        EXPECT_EQ(Data::DatabaseConnected, answer == 3);
        EXPECT_EQ(Data::ReconnectPending, answer == 3);
        EXPECT_EQ(Data::Session.CurUser, answer == 3 ? season.admin : 0);
        EXPECT_EQ(bool(frmLogin::Existing()), answer == 2);
    }
    if (QPointer<frmLogin> login = frmLogin::Existing()) delete login.data();
    Exec("UPDATE db SET ParamValue=? WHERE ParamName='DBID'", {season.dbid});
}

}  // namespace
