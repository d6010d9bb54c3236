// Saving in the person editor: the skill check, one skill's write and the person's row with its skills.
#include "people/StaffEditorFixture.h"
#include "events/Persons.h"
#include "people/frmStaff_Fields.h"

#include "data/Data_Save.h"
#include "platform/PagePanel.h"
#include "platform/PopupTags.h"
#include "util/Util5.h"
#include "support/EndWindows.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

namespace {

class StaffSave : public StaffEditor {
protected:
    void SetUp() override {
        StaffEditor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Whole dates, so a date field shown and read back equals the stored one.
        Exec("UPDATE staff SET StartDate='2025-06-25', EndDate='2025-08-01', BirthDate='2010-05-04' WHERE StaffID>0");
    }
    // The editor on Ann, with nothing changed.
    frmStaff* OpenAnn() {
        frmStaff* w = Open(ann);
        EXPECT_TRUE(w);
        if (w) {
            EXPECT_FALSE(w->TestProbe().Modified);
        }
        return w;
    }
    // What a save of the form would log now.
    QString TextNow(frmStaff* w, bool withDiet = true) {
        const std::optional<People::PersonRecord> stored = People::PersonStore::Load(w->TestProbe().PID);
        EXPECT_TRUE(stored);
        if (!stored) return QString();
        return People::PersonStore::ChangeText(StaffFields::ReadForm(*w, *stored), *stored, withDiet);
    }
    static void Pick(QComboBox* menu, const QString& text) {
        const int row = menu->findText(text);
        EXPECT_GE(row, 0) << text.toStdString();
        menu->setCurrentIndex(row);
    }
    // A skill entry put in memory as the skill buttons would.
    static void AddEntry(frmStaff* w, qint64 act, const QString& name, qint64 level, qint64 interest, qint64 permission,
                         qint64 source) {
        ++w->TestProbe().LastSkill;
        if (size_t(w->TestProbe().LastSkill) >= w->TestProbe().Skills.size()) {
            w->TestProbe().Skills.resize(size_t(w->TestProbe().LastSkill) + 1);
            w->TestProbe().SkillsUpdateDate.resize(w->TestProbe().Skills.size());
        }
        People::SkillRecord& e = w->TestProbe().Skills[size_t(w->TestProbe().LastSkill)];
        e = People::SkillRecord{};
        e.ActID = act;
        e.SetActName(name);
        e.Level = level;
        e.Interest = interest;
        e.Permission = permission;
        e.Source = source;
        e.UpdateBy = Data::Session.CurUser;
        e.Modified = true;
        w->TestProbe().SkillsUpdateDate[size_t(w->TestProbe().LastSkill)] = kNow;
    }
};

// ---- The skill check ----

TEST_F(StaffSave, CheckSkillAsksForAnActivityThenForSomethingBeyondLevelZero) {
    ScriptedUi ui;
    frmStaff* w = OpenAnn();
    ASSERT_TRUE(w);
    struct Case {
        bool act;
        const char* level;
        int interest;  // 9, 10, 11 or 0 for none on
        bool qualified;
        const char* message;  // nullptr: passes
    };
    const char* kLevel0 = "Level 0 is not valid unless Interest is + or -, or Qualification is checked.";
    const Case cases[] = {
        {false, "3", 11, true, "Select an activity."},
        {true, "0", 10, false, kLevel0},
        {true, "", 0, false, kLevel0},
        {true, "x2", 10, false, kLevel0},
        {true, "0", 11, false, nullptr},
        {true, "0", 9, false, nullptr},
        {true, "0", 10, true, nullptr},
        {true, "2", 0, false, nullptr},
    };
    for (const Case& c : cases) {
        w->cbxAct->setCurrentIndex(c.act ? 0 : -1);
        w->txtLevel->setText(c.level);
        for (int i : {9, 10, 11}) {
            w->radInterest(i)->setAutoExclusive(false);
            w->radInterest(i)->setChecked(i == c.interest);
            w->radInterest(i)->setAutoExclusive(true);
        }
        w->chPermission->setChecked(c.qualified);
        if (c.message) ui.ExpectBox(Util5::Button::First, c.message);
        EXPECT_EQ(w->CheckSkill(), c.message == nullptr) << c.level << " " << c.interest;
    }
}

// ---- One skill's write ----

TEST_F(StaffSave, SaveSkillLogsWhatDiffersFromTheStoredRow) {
    ScriptedUi ui;
    const qint64 stored = AddSkill(ann, swim, 2, 0, 0, 0);
    frmStaff* w = OpenAnn();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->TestProbe().LastSkill, 0);
    const QString head = "Updated Skill Swimming for " + People::GetPersonName(ann) + "; ";
    struct Case {
        std::function<void(People::SkillRecord&)> edit;
        QString text;
    };
    const Case cases[] = {
        {[](People::SkillRecord&) {}, head.chopped(2)},
        {[](People::SkillRecord& e) { e.Level = 3; }, head + "Level: 3"},
        {[](People::SkillRecord& e) {
             e.Permission = 1;
             e.Interest = 1;
         },
         head + "Interest/Qualification: Q"},
        {[this](People::SkillRecord& e) { e.ActID = canoe; }, head + "Activity: Canoe"},
        {[](People::SkillRecord& e) { e.Source = 7; }, head + "Source: "},
    };
    for (const Case& c : cases) {
        // Each case starts from the stored row as loaded.
        Exec("UPDATE skill SET ActID=?, Level=2, Interest=0, Permission=0, Source=0 WHERE SkillID=?", {swim, stored});
        People::SkillRecord& e = w->TestProbe().Skills[0];
        e.ActID = swim, e.Level = 2, e.Interest = 0, e.Permission = 0, e.Source = 0;
        c.edit(e);
        const int before = DayLogLines().size();
        EXPECT_TRUE(w->SaveSkill(0));
        const QStringList lines = Changes();
        ASSERT_EQ(lines.size(), before + 1);
        EXPECT_EQ(lines.last(), "U|10012|" + c.text);
        EXPECT_EQ(w->TestProbe().SkillID, stored);
    }
    EXPECT_EQ(Value("SELECT Source FROM skill WHERE SkillID=?", {stored}), "7");
    EXPECT_EQ(w->UpdateInfo->text(), DispUtil::FormatWhoWhen(admin, kNow));
}

TEST_F(StaffSave, SaveSkillOfANewEntryAllocatesItsRowAndNamesNoActivityInTheHead) {
    ScriptedUi ui;
    frmStaff* w = OpenAnn();
    ASSERT_TRUE(w);
    AddEntry(w, canoe, "Canoe", 4, 1, 0, 1);
    EXPECT_TRUE(w->SaveSkill(0));
    EXPECT_GT(w->TestProbe().SkillID, 0);
    EXPECT_EQ(w->TestProbe().Skills[0].SkillID, 0);  // the entry itself is left alone
    EXPECT_EQ(Changes().last(), "U|10012|Updated Skill  for " + People::GetPersonName(ann) +
                                    "; Activity: Canoe; Level: 4; Interest/Qualification: +; Source:  B");
    EXPECT_EQ(Value("SELECT CONCAT(StaffID,'/',ActID,'/',Level,'/',Interest,'/',Source) FROM skill WHERE SkillID=?",
                    {w->TestProbe().SkillID}),
              QString("%1/%2/4/1/1").arg(ann).arg(canoe));
}

// ---- The person's change text ----

TEST_F(StaffSave, ChangeTextListsEachDifferingFieldAsItShowsIt) {
    ScriptedUi ui;
    frmStaff* w = OpenAnn();
    ASSERT_TRUE(w);
    struct Case {
        const char* what;
        std::function<void(frmStaff*)> edit;
        QString listed;  // after "Updated Ann Lee"
    };
    const Case cases[] = {
        {"nothing", [](frmStaff*) {}, ""},
        {"text", [](frmStaff* f) { f->txtNickname->setText("Annie"); }, "; Nickname: Annie"},
        {"check", [](frmStaff* f) { f->chVeteran->setChecked(true); }, "; Camp Veteran: True"},
        {"date", [](frmStaff* f) { f->txtBirthDate->setText(Util5::ShortDate(QDate(2011, 2, 3))); },
         "; Birth Date: " + Util5::ShortDate(QDate(2011, 2, 3))},
        {"popup", [](frmStaff* f) { Pick(f->cbxUnit, "Hill"); }, "; Unit: Hill"},
        {"department and target last",
         [](frmStaff* f) {
             Pick(f->cbxDept1, "Arts");
             f->txtDept1Target->setText("50");
         },
         "; Department 1: Arts; Department 1 Target: 50%"},
        {"kind", [](frmStaff* f) { f->radStaffType(5)->setChecked(true); }, "; Type: Department Specialist"},
        {"gender", [](frmStaff* f) { f->segGenderSegments->button(1)->setChecked(true); }, "; Gender: Female"},
        {"long abbreviation", [](frmStaff* f) { f->txtPName->setText(QString(25, 'p')); },
         "; Abbreviated name: " + QString(25, 'p')},
        {"barcode only", [](frmStaff* f) { f->txtBarcode->setText("123"); }, ""},
    };
    for (const Case& c : cases) {
        w->UpdateForm();
        c.edit(w);
        EXPECT_EQ(TextNow(w), "Updated Ann Lee" + c.listed) << c.what;
    }
    // Without the meal-preparation privilege the diet is not compared.
    w->UpdateForm();
    w->txtDiet->setText("Vegan");
    EXPECT_EQ(TextNow(w, true), "Updated Ann Lee; Diet: Vegan");
    EXPECT_EQ(TextNow(w, false), "Updated Ann Lee");
}

// ---- Saving the person ----

TEST_F(StaffSave, SaveWritesTheFormLogsItAndRaisesTheVersion) {
    ScriptedUi ui;
    frmStaff* w = OpenAnn();
    ASSERT_TRUE(w);
    const qint64 seq = w->TestProbe().Seq;
    EXPECT_TRUE(w->SaveRecord());  // nothing changed: nothing read or written
    EXPECT_EQ(w->TestProbe().Seq, seq);

    w->txtPName->setText(QString(25, 'p'));
    w->txtBarcode->setText("4711");
    w->chUseNickname->setChecked(true);
    EXPECT_TRUE(w->SaveRecord());
    EXPECT_FALSE(w->TestProbe().Modified);
    EXPECT_EQ(w->TestProbe().Seq, seq + 1);
    EXPECT_EQ(Value("SELECT CONCAT(Pname,'/',Barcode,'/',UseNickname,'/',Seq) FROM staff WHERE StaffID=?", {ann}),
              QString(20, 'p') + QString("/4711/1/%1").arg(seq + 1));
    EXPECT_EQ(Changes().last(), "U|10002|Updated Ann Lee; Use Nickname: True; Abbreviated name: " + QString(25, 'p'));
    EXPECT_EQ(w->UpdateInfo->text(), DispUtil::FormatWhoWhen(admin, kNow));
    EXPECT_TRUE(w->cmdUpdateOffEventsAll->isEnabled());

    // The field still holds 25 characters, so it is listed again; the version test passes without a reload.
    w->TestProbe().Modified = true;
    EXPECT_TRUE(w->SaveRecord());
    EXPECT_EQ(Changes().last(), "U|10002|Updated Ann Lee; Abbreviated name: " + QString(25, 'p'));
    EXPECT_EQ(w->TestProbe().Seq, seq + 2);
}

// A person typed in the editor keeps the new row's "[F.Last]" unless "F.Last" is pressed; the short name prints
// on schedules, so the save makes it. A short name the user typed stays.
TEST_F(StaffSave, APlaceholderOrEmptyShortNameIsMadeFromTheNamesOnSave) {
    // The bunk popup lists only bunks in camp during the active days.
    const qint64 session =
        Add(RecordCode::Session, "UPDATE session SET Name='All', DayBegin=0, DayEnd=20 WHERE SessionID=?");
    Add(RecordCode::BunkSession, "UPDATE bunksession SET BunkID=?, SessionID=? WHERE BSID=?", {bunk, session});
    const struct {
        const char* name;
        int kind;           // the bunk is chosen in every case
        const char* typed;  // nullptr: the stored placeholder as loaded
        const char* stored;
    } cases[] = {
        {"placeholder, staff member", 1, nullptr, "J.Smith"},
        {"emptied, camper in a bunk", 12, "", "J.Smith (Pine)"},
        {"typed by the user", 12, "Jojo", "Jojo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::DeleteDroppingEdits(frmStaff::Existing());
        driver.reset();
        Exec("UPDATE staff SET Pname='[F.Last]', BunkID=0 WHERE StaffID=?", {ann});
        ScriptedUi ui;
        frmStaff* w = OpenAnn();
        ASSERT_TRUE(w);
        ASSERT_EQ(w->txtPName->text(), "[F.Last]");
        w->txtFirstname->setText("Jo");
        w->txtLastname->setText("Smith");
        w->radStaffType(c.kind)->setChecked(true);
        ASSERT_TRUE(PopupTags::SelectTag(w->cbxBunk, bunk));
        if (c.typed) w->txtPName->setText(c.typed);
        EXPECT_TRUE(w->SaveRecord()) << ui.Messages().join('\n').toStdString();
        EXPECT_EQ(Value("SELECT Pname FROM staff WHERE StaffID=?", {ann}), c.stored);
        EXPECT_EQ(w->txtPName->text(), c.stored);
        EXPECT_TRUE(Changes().last().contains(QString("Abbreviated name: ") + c.stored))
            << Changes().last().toStdString();
    }
}

// Nobody typed a birth date: none is stored, shown or printed (not the day the person was typed), and an emptied
// date field is none again rather than today.
TEST_F(StaffSave, ABirthDateNobodyGaveIsNone) {
    const struct {
        const char* name;
        const char* stored;  // nullptr: a new person as allocated
        const char* typed;
    } cases[] = {
        {"new person, field left empty", nullptr, ""},
        {"birth date emptied", "2012-05-04", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::DeleteDroppingEdits(frmStaff::Existing());
        driver.reset();
        const qint64 id = Data::AllocItem(RecordCode::Person);
        ASSERT_GT(id, 0);
        if (c.stored) Exec("UPDATE staff SET BirthDate=? WHERE StaffID=?", {QString(c.stored), id});
        ScriptedUi ui;
        frmStaff* w = Open(id);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->txtBirthDate->text(), c.stored ? Util5::ShortDate(QDate::fromString(c.stored, "yyyy-MM-dd")) : "");
        w->txtFirstname->setText("Kit");
        w->txtLastname->setText("Vale");
        w->radStaffType(1)->setChecked(true);
        w->txtBirthDate->setText(c.typed);
        EXPECT_TRUE(w->SaveRecord()) << ui.Messages().join('\n').toStdString();
        EXPECT_EQ(Value("SELECT DATE(BirthDate) FROM staff WHERE StaffID=?", {id}), "1900-01-01");
        EXPECT_EQ(People::GetPersonName(id, true, false), "Kit Vale");
        EXPECT_EQ(w->txtBirthDate->text(), "");
        if (c.stored) {
            EXPECT_TRUE(Changes().last().contains("Birth Date: ")) << Changes().last().toStdString();
        }
        EXPECT_FALSE(Changes().last().contains("1900")) << Changes().last().toStdString();
    }
}

TEST_F(StaffSave, ABunkChangeReachesTheQualityOfTheOldBunksEvents) {
    ScriptedUi ui;
    // Ann and Bob are campers of Pine, whose swim takes one camper at most.
    Exec("UPDATE staff SET StaffType=14, Gender=1, BunkID=? WHERE StaffID IN (?,?)", {bunk, ann, bob});
    Exec("UPDATE act SET MaxCampersHardLimit=1, MinStaff=1, MaxBunks=1 WHERE ActID=?", {swim});
    const qint64 event =
        Add(RecordCode::Event, "UPDATE event SET ActID=?, DayOfCamp=7, MaxCampers=1 WHERE EventID=?", {swim});
    Add(RecordCode::BunkTicket, "UPDATE btkt SET EventID=?, BunkID=? WHERE BtktID=?", {event, bunk});
    const qint64 lifeguard = AddPerson("Cy", "Guard");
    Add(RecordCode::StaffTicket, "UPDATE stkt SET EventID=?, StaffID=?, Level=1 WHERE StktID=?", {event, lifeguard});
    const QString quality = QStringLiteral("SELECT CONCAT(GetEventQuality(?), ':', GetEventQualityInfo(?))");
    ASSERT_EQ(Value(quality, {event, event}), "0:Too many campers 2/1");

    // Ann leaves Pine: she holds no ticket of Pine's swim, yet it has one camper less.
    frmStaff* w = OpenAnn();
    ASSERT_TRUE(w);
    const int none = w->cbxBunk->findText("(None)");
    ASSERT_GE(none, 0);
    w->cbxBunk->setCurrentIndex(none);
    ASSERT_TRUE(w->SaveRecord());
    EXPECT_EQ(Value("SELECT BunkID FROM staff WHERE StaffID=?", {ann}), "0");
    EXPECT_NE(Value(quality, {event, event}), "0:Too many campers 2/1");
}

TEST_F(StaffSave, RefusalsComeInOrderAndWriteNothing) {
    ScriptedUi ui;
    frmStaff* w = OpenAnn();
    ASSERT_TRUE(w);
    const qint64 seq = w->TestProbe().Seq;
    const int lines = DayLogLines().size();

    w->TestProbe().StaffType = 0;
    w->txtBirthDate->setText("nonsense");
    ui.ExpectBox(Util5::Button::First, "Cannot save record: choose one of Counselor, Camper, etc.");
    EXPECT_FALSE(w->SaveRecord());

    w->TestProbe().StaffType = 1;
    ui.ExpectBox(Util5::Button::First, "Invalid date format for Birthdate");
    EXPECT_FALSE(w->SaveRecord());

    // A date, but none a camp means: the years taken are named.
    const QString range = QStringLiteral(" must be a date between ") + Util5::ShortDate(QDate(1900, 1, 1)) +
                          QStringLiteral(" and ") + Util5::ShortDate(QDate(2100, 12, 31));
    for (const auto& [field, label] : {std::pair{w->txtBirthDate, "Birthdate"}, {w->txtEndDate, "End Date"}}) {
        const QString was = field->text();
        if (field != w->txtBirthDate) w->txtBirthDate->setText(Util5::ShortDate(QDate(2010, 5, 4)));
        field->setText(Util5::ShortDate(QDate(9999, 12, 31)));
        ui.ExpectBox(Util5::Button::First, QString::fromLatin1(label) + range);
        EXPECT_FALSE(w->SaveRecord());
        EXPECT_EQ(ui.Boxes().last().message, QString::fromLatin1(label) + range);
        if (field != w->txtBirthDate) field->setText(was);
    }

    w->txtBirthDate->setText(Util5::ShortDate(QDate(2010, 5, 4)));
    Pick(w->cbxDept1, "Arts");
    Pick(w->cbxDept3, "Water");
    w->cbxDept2->setCurrentIndex(-1);
    ui.ExpectBox(Util5::Button::First,
                 "Cannot save record: Invalid Department selection, you must select "
                 "Department 1 if you have 2, and 2 if you have 3.");
    EXPECT_FALSE(w->SaveRecord());

    Pick(w->cbxDept2, "Crafts");
    w->txtDept1Target->setText("50");
    w->txtDept2Target->setText("40");
    w->txtDept3Target->setText("");
    ui.ExpectBox(Util5::Button::Third, "Department percents do not total 100%.  Save anyway?");
    EXPECT_FALSE(w->SaveRecord());
    EXPECT_TRUE(w->TestProbe().Modified);
    EXPECT_EQ(DayLogLines().size(), lines);
    EXPECT_EQ(Value("SELECT Seq FROM staff WHERE StaffID=?", {ann}), QString::number(seq));

    // 50 and 50 ask nothing.
    w->txtDept2Target->setText("50");
    EXPECT_TRUE(w->SaveRecord());
    EXPECT_EQ(ui.Boxes().size(), 6);
    // 50 and 40 with "Save" pressed.
    w->txtDept2Target->setText("40");
    ui.ExpectBox(Util5::Button::First, "Department percents");
    EXPECT_TRUE(w->SaveRecord());
}

// "(None)" is no department: a later department needs the earlier ones, whichever way a box came to be empty. The
// boxes are chosen through their lists, as a user does.
TEST_F(StaffSave, TheDepartmentOrderCountsNoneAsNoDepartment) {
    struct Case {
        const char* d1;
        const char* d2;
        const char* d3;
        const char* stored;  // which of Dept1ID, Dept2ID, Dept3ID are set; empty: refused
    };
    const Case cases[] = {
        {"Arts", "(None)", "Water", ""},       {"(None)", "Arts", "(None)", ""},
        {"(None)", "(None)", "Water", ""},     {"Arts", "(None)", "(None)", "1|0|0"},
        {"Arts", "Crafts", "(None)", "1|1|0"}, {"Arts", "Crafts", "Water", "1|1|1"},
    };
    ScriptedUi ui;
    frmStaff* w = OpenAnn();
    ASSERT_TRUE(w);
    w->TabPanel1->SetValue(1);  // "Camp"
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.d1) + ", " + c.d2 + ", " + c.d3);
        driver->choose("cbxDept1", c.d1);
        driver->choose("cbxDept2", c.d2);
        driver->choose("cbxDept3", c.d3);
        const bool refused = !*c.stored;
        if (refused)
            ui.ExpectBox(Util5::Button::First,
                         "Cannot save record: Invalid Department selection, you must select "
                         "Department 1 if you have 2, and 2 if you have 3.");
        EXPECT_EQ(w->SaveRecord(), !refused);
        if (!refused) {
            EXPECT_EQ(
                Value("SELECT CONCAT_WS('|', Dept1ID<>0, Dept2ID<>0, Dept3ID<>0) FROM staff WHERE StaffID=?", {ann}),
                c.stored);
        }
        EXPECT_EQ(w->TestProbe().Modified, refused);
    }
    EXPECT_EQ(ui.Boxes().size(), 3);
}

// A value the person's columns cannot hold is refused before the save with the field's caption: a number out of
// its column's range (no database box with the statement), a control character typed or pasted into a text.
TEST_F(StaffSave, AValueItsColumnCannotHoldIsRefusedWithTheCaption) {
    struct Case {
        const char* name;
        std::function<void(frmStaff&)> set;
        QString message;
    };
    const Case cases[] = {
        {"negative years of service", [](frmStaff& w) { w.txtYearsOfService->setText("-3"); },
         "Years of Service must be a whole number between 0 and 4294967295"},
        {"a NUL in the first name",
         [](frmStaff& w) { w.txtFirstname->setText(QStringLiteral("An") + QChar(0) + QStringLiteral("n")); },
         "First name holds a control character"},
        {"an escape in the notes", [](frmStaff& w) { w.txtNotes->setPlainText("late \x1b arrival"); },
         "Notes holds a control character"},
    };
    ScriptedUi ui;
    frmStaff* w = OpenAnn();
    ASSERT_TRUE(w);
    const qint64 seq = w->TestProbe().Seq;
    const int lines = DayLogLines().size();
    const QString years = w->txtYearsOfService->text(), first = w->txtFirstname->text(),
                  notes = w->txtNotes->toPlainText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->txtYearsOfService->setText(years);
        w->txtFirstname->setText(first);
        w->txtNotes->setPlainText(notes);
        c.set(*w);
        const qsizetype boxes = ui.Boxes().size();
        ui.ExpectBox(Util5::Button::First, c.message);
        EXPECT_FALSE(w->SaveRecord());
        ASSERT_EQ(ui.Boxes().size(), boxes + 1);
        EXPECT_EQ(ui.Boxes().back().message, c.message);
        EXPECT_TRUE(w->TestProbe().Modified);
        EXPECT_EQ(Value("SELECT Seq FROM staff WHERE StaffID=?", {ann}), QString::number(seq));
        EXPECT_EQ(DayLogLines().size(), lines);
    }
}

// A number typed just before Apply, the focus still in its field, is checked as leaving the field would check it:
// out of range, the check's one box, the focus back in the field and nothing stored; in range, it is stored.
TEST_F(StaffSave, ANumberTypedJustBeforeApplyIsCheckedFirst) {
    struct Case {
        const char* field;
        const char* column;
        const char* bad;
        const char* message;
        const char* good;
    };
    const Case cases[] = {
        {"txtDept1Target", "Dept1Target", "101", "Department % must be a whole number between 0 and 100", "60"},
        {"txtYearsOfService", "YearsOfService", "101", "Years of Service must be a whole number between 0 and 100",
         "7"},
        {"txtExternalID", "ExternalID", "1000000001", "ExternalID must be a whole number between 0 and 1000000000",
         "4321"},
    };
    ScriptedUi ui;
    // The percentages of the other departments are no part of this.
    ui.AnswerAll("Department percents do not total 100%", Util5::Button::First);
    frmStaff* w = OpenAnn();
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        QWidget* field = driver->control<QLineEdit>(c.field);
        for (int page = 0; !field->isVisibleTo(w) && page < w->TabPanel1->count(); ++page) w->TabPanel1->SetValue(page);
        const QString stored = Value(QString("SELECT %1 FROM staff WHERE StaffID=?").arg(c.column), {ann});
        const qsizetype boxes = ui.Boxes().size();
        driver->type(c.field, c.bad);
        ui.ExpectBox(Util5::Button::First, c.message);
        driver->click("cmdApply");
        QCoreApplication::processEvents();
        ASSERT_EQ(ui.Boxes().size(), boxes + 1);
        EXPECT_EQ(ui.Boxes().back().message, c.message);
        EXPECT_EQ(driver->focusedName(), c.field);
        EXPECT_EQ(Value(QString("SELECT %1 FROM staff WHERE StaffID=?").arg(c.column), {ann}), stored);

        driver->type(c.field, c.good);
        driver->click("cmdApply");
        QCoreApplication::processEvents();
        for (qsizetype i = boxes + 1; i < ui.Boxes().size(); ++i)
            EXPECT_TRUE(ui.Boxes()[i].message.startsWith("Department percents")) << ui.Boxes()[i].message.toStdString();
        EXPECT_EQ(Value(QString("SELECT %1 FROM staff WHERE StaffID=?").arg(c.column), {ann}), c.good);
    }
}

TEST_F(StaffSave, ASaveOverAnotherUsersKeepsTheEditsAndWritesNoSkill) {
    ScriptedUi ui;
    frmStaff* w = OpenAnn();
    ASSERT_TRUE(w);
    w->txtNickname->setText("Annie");
    AddEntry(w, canoe, "Canoe", 3, 0, 0, 0);
    Other()->Run("UPDATE staff SET Seq=Seq+1, UpdateBy=? WHERE StaffID=?", {bea, ann});
    ui.ExpectBox(Util5::Button::First, "Cannot save this record because it has been changed by Bea Baker");
    EXPECT_FALSE(w->SaveRecord());
    EXPECT_TRUE(w->TestProbe().Modified);
    EXPECT_EQ(w->txtNickname->text(), "Annie");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM skill WHERE StaffID=?", {ann}), "0");
    EXPECT_TRUE(w->TestProbe().Skills[0].Modified);
    EXPECT_EQ(Value("SELECT Nickname FROM staff WHERE StaffID=?", {ann}), "");
}

// ---- One skill row through two windows ----

// Another user (the camper qualifications window writes the same rows) changed or deleted a skill row between the
// editor's load and its save. A save that writes or removes that row is refused, naming the user and the row, and
// nothing of it is stored; the edits stay. Removing a row that is gone already is what was asked for.
TEST_F(StaffSave, ASkillRowAnotherUserChangedOrDeletedRefusesTheWholeSave) {
    struct Case {
        const char* name;
        bool otherDeletes;    // else the other user raises the level
        bool removeHere;      // else this user sets a level
        const char* message;  // nullptr: stored
    };
    const Case cases[] = {
        {"raised there, changed here", false, false,
         "Cannot save this record because it has been changed by Bea Baker"},
        {"raised there, removed here", false, true, "Cannot save this record because it has been changed by Bea Baker"},
        {"deleted there, changed here", true, false, "Cannot save this record because it no longer exists"},
        {"deleted there, removed here", true, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM skill");
        Exec("UPDATE staff SET Nickname='' WHERE StaffID=?", {ann});
        const qint64 row = AddSkill(ann, swim, 1, 0, 0, 0);
        ScriptedUi ui;
        frmStaff* w = OpenAnn();
        ASSERT_TRUE(w);
        ASSERT_EQ(w->TestProbe().LastSkill, 0);
        w->txtNickname->setText("Annie");
        People::SkillRecord& e = w->TestProbe().Skills[0];
        e.Modified = true;
        if (c.removeHere)
            e.Delete = true;
        else
            e.Level = 2;
        AddEntry(w, canoe, "Canoe", 3, 0, 0, 0);
        if (c.otherDeletes)
            Other()->Run("DELETE FROM skill WHERE SkillID=?", {row});
        else
            Other()->Run("UPDATE skill SET Level=3, Seq=Seq+1, UpdateBy=? WHERE SkillID=?", {bea, row});

        if (c.message) ui.ExpectBox(Util5::Button::First, c.message);
        EXPECT_EQ(w->SaveRecord(), c.message == nullptr);
        if (c.message) {
            ASSERT_EQ(ui.Boxes().size(), 1);
            // Changed there: the next save stores this user's skill over Bea's, and the box says so.
            const QString skill = "Skill Swimming of " + People::GetPersonName(ann);
            EXPECT_EQ(ui.Boxes()[0].explanation,
                      c.otherDeletes ? skill : skill + "\n\n" + Data::SaveOverExplanation("Bea Baker"));
            EXPECT_TRUE(w->TestProbe().Modified);
            EXPECT_TRUE(w->TestProbe().Skills[0].Modified);
            EXPECT_EQ(w->txtNickname->text(), "Annie");
            // Nothing of the save: neither the person's row nor the other skill.
            EXPECT_EQ(Value("SELECT Nickname FROM staff WHERE StaffID=?", {ann}), "");
            EXPECT_EQ(Value("SELECT COUNT(*) FROM skill WHERE StaffID=? AND ActID=?", {ann, canoe}), "0");
            EXPECT_EQ(Value("SELECT COALESCE(MAX(Level),-1) FROM skill WHERE SkillID=?", {row}),
                      c.otherDeletes ? "-1" : "3");
        } else {
            EXPECT_TRUE(ui.Boxes().isEmpty());
            EXPECT_EQ(Value("SELECT Nickname FROM staff WHERE StaffID=?", {ann}), "Annie");
            EXPECT_EQ(Value("SELECT COUNT(*) FROM skill WHERE StaffID=?", {ann}), "1");
        }
        TestSupport::DeleteDroppingEdits(frmStaff::Existing());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A skill the editor writes gets a new version, so the other window holding the row as it was is refused.
TEST_F(StaffSave, ASavedSkillRaisesItsRowsVersion) {
    ScriptedUi ui;
    const qint64 row = AddSkill(ann, swim, 1, 0, 0, 0);
    frmStaff* w = OpenAnn();
    ASSERT_TRUE(w);
    const QString seq = Value("SELECT Seq FROM skill WHERE SkillID=?", {row});
    w->TestProbe().Skills[0].Level = 2;
    w->TestProbe().Skills[0].Modified = true;
    w->TestProbe().Modified = true;
    EXPECT_TRUE(w->SaveRecord());
    EXPECT_EQ(Value("SELECT Seq FROM skill WHERE SkillID=?", {row}), QString::number(seq.toLongLong() + 1));
    // Reloaded with the new version: the next save of the row goes through.
    w->TestProbe().Skills[0].Level = 3;
    w->TestProbe().Skills[0].Modified = true;
    w->TestProbe().Modified = true;
    EXPECT_TRUE(w->SaveRecord());
    EXPECT_EQ(Value("SELECT Level FROM skill WHERE SkillID=?", {row}), "3");
}

TEST_F(StaffSave, ASavedPersonWritesItsChangedSkillsAfterwards) {
    ScriptedUi ui;
    const qint64 gone = AddSkill(ann, swim, 2, 0, 0, 0);
    frmStaff* w = OpenAnn();
    ASSERT_TRUE(w);
    w->TestProbe().Skills[0].Delete = true;
    w->TestProbe().Skills[0].Modified = true;
    AddEntry(w, canoe, "Canoe", 3, 0, 0, 0);
    w->TestProbe().Modified = true;
    EXPECT_TRUE(w->SaveRecord());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM skill WHERE SkillID=?", {gone}), "0");
    EXPECT_EQ(Value("SELECT CONCAT(ActID,'/',Level) FROM skill WHERE StaffID=?", {ann}), QString("%1/3").arg(canoe));
    EXPECT_EQ(w->TestProbe().LastSkill, 0);  // reloaded
    EXPECT_FALSE(w->TestProbe().Skills[0].Modified);
}

TEST_F(StaffSave, AFailedWriteKeepsTheChangesAndTheVersion) {
    ScriptedUi ui;
    frmStaff* w = OpenAnn();
    ASSERT_TRUE(w);
    const qint64 seq = w->TestProbe().Seq;
    w->txtLastname->setText(QString::fromUtf8("Łee"));
    ui.ExpectBox(Util5::Button::First, "Unable to save record");
    EXPECT_FALSE(w->SaveRecord());
    EXPECT_TRUE(w->TestProbe().Modified);
    EXPECT_EQ(w->TestProbe().Seq, seq);
    EXPECT_EQ(Value("SELECT Lastname FROM staff WHERE StaffID=?", {ann}), "Lee");

    // The server refuses the row's write: the record door's box with the server's reason, nothing stored.
    Exec(
        "CREATE TRIGGER vt_staff_refused BEFORE UPDATE ON staff FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
        "MESSAGE_TEXT='vt write refused'");
    w->txtLastname->setText(QStringLiteral("Lea"));
    // The refused save above made the short name from the name it could not store.
    w->txtPName->setText(QStringLiteral("A.Lea"));
    ui.ExpectBox(Util5::Button::First, "Unable to save record");
    EXPECT_FALSE(w->SaveRecord());
    Exec("DROP TRIGGER vt_staff_refused");
    ASSERT_FALSE(ui.Boxes().isEmpty());
    EXPECT_EQ(ui.Boxes().last().message, QStringLiteral("Unable to save record"));
    EXPECT_TRUE(ui.Boxes().last().explanation.contains(QStringLiteral("vt write refused")))
        << ui.Boxes().last().explanation.toStdString();
    EXPECT_TRUE(w->TestProbe().Modified);
    EXPECT_EQ(w->TestProbe().Seq, seq);
    EXPECT_EQ(Value("SELECT CONCAT(Lastname,'/',Seq) FROM staff WHERE StaffID=?", {ann}),
              QStringLiteral("Lee/%1").arg(seq));
}

TEST_F(StaffSave, WithoutTheMealPrivilegeTheDietIsLeftAlone) {
    ScriptedUi ui;
    Exec("UPDATE staff SET Diet='Nuts' WHERE StaffID=?", {ann});
    Data::Session.PrivMealPrep = false;
    frmStaff* w = OpenAnn();
    ASSERT_TRUE(w);
    w->txtDiet->setText("None");
    w->txtNickname->setText("Annie");
    EXPECT_TRUE(w->SaveRecord());
    EXPECT_EQ(Value("SELECT CONCAT(Diet,'/',Nickname) FROM staff WHERE StaffID=?", {ann}), "Nuts/Annie");
    EXPECT_EQ(Changes().last(), "U|10002|Updated Ann Lee; Nickname: Annie; Abbreviated name: A.Lee");
}

TEST_F(StaffSave, WithoutTheUpdatePrivilegeNothingIsWritten) {
    ScriptedUi ui;
    frmStaff* w = OpenAnn();
    ASSERT_TRUE(w);
    Data::Session.PrivUpdate = false;
    w->txtNickname->setText("Annie");
    EXPECT_FALSE(w->SaveRecord());
    EXPECT_EQ(Value("SELECT Nickname FROM staff WHERE StaffID=?", {ann}), "");
}

}  // namespace
