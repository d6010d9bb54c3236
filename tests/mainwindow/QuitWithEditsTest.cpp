// Ending the program or logging out with edits open in a window: each kind of window asks its question first, on
// every way out a user has (the close box of either main window, File > Quit, File > Login), and its answer decides.
#include "mainwindow/MainWindowFixture.h"

#include "data/Data_Cipher.h"
#include "data/Data_Keys.h"
#include "data/Data_Records.h"
#include "people/People.h"
#include "platform/ListBox.h"
#include "events/frmEvent.h"
#include "facilities/frmActivity.h"
#include "facilities/frmArea.h"
#include "medical/frmMainMed.h"
#include "medical/frmMedication.h"
#include "people/frmStaff.h"
#include "users/frmUsers.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>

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

}  // namespace
