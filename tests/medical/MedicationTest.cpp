// The medication records window on the small season: a camper's records listed, loaded, added, saved and deleted,
// the texts enciphered under the camper's key.
#include "data/Data_Calendar.h"
#include "util/Util5.h"
#include "data/Data_Cipher.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "util/Debug.h"
#include "log/Log.h"
#include "medical/MedicationStore.h"
#include "medical/frmMedication.h"
#include "options/Globals_Login.h"
#include "people/People.h"
#include "platform/BevelButton.h"
#include "platform/Clock.h"
#include "platform/ListBox.h"
#include "platform/Paths.h"
#include "schema/Upgrade.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// One pass is not enough, because handling an event or a deletion can post further ones. When no
// event loop is running, processEvents() does not deliver DeferredDelete events, so they are sent
// explicitly. Without that a window closed by a test would still exist, and its QPointer would not
// turn null.
void Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Fixture with the admin signed in, the medical right given, and one camper of the season as
// person, whose texts are enciphered under key. The window is held in a QPointer and not owned: it
// may delete itself when closed, and w then reads as null.
class MedicationTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        // A failed ASSERT only returns from the function it stands in, so the base SetUp() and
        // BuildSeason() are checked here before season data such as camper[0] is read.
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
        if (HasFatalFailure()) return;
        ui = std::make_unique<ScriptedUi>();
        Data::Session.CurUser = season.admin;
        Data::Session.PrivMedical = true;
        person = season.camper[0];
        key = People::GetMEK(person);
        // The log is closed before its file is removed and then opened again, so LogLines() later
        // sees only what was written since this point.
        Log::CloseLog();
        QFile::remove(LogFile());
        ASSERT_TRUE(Log::OpenLog());
    }
    // The window goes first, while ui still exists to answer whatever the close may ask, and
    // Settle() lets its deletion finish. Only then do the right, the scripted interface, the login
    // and the season go, in that order.
    void TearDown() override {
        if (w) w->close();
        Settle();
        Log::CloseLog();
        Data::Session.PrivMedical = false;
        ui.reset();
        Globals::Logout();
        SeasonTest::TearDown();
    }

    // The file is named after the day, so 1 July 2026 gives 20260701.log. The day is taken anew at
    // each call.
    static QString LogFile() {
        return Paths::PreferencesFolder() + "/" + Clock::Now().date().toString("yyyyMMdd") + ".log";
    }
    // Closing the log first makes sure that all lines are in the file before it is read; opening
    // it again lets the code under test go on logging. A file that cannot be opened gives no
    // lines. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    static QStringList LogLines() {
        Log::CloseLog();
        QFile f(LogFile());
        const QString all = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        EXPECT_TRUE(Log::OpenLog());
        return all.split('\n', Qt::SkipEmptyParts);
    }
    // Matches a part of a line: "Updated Medication" is also found in "Updated Medication; Notes".
    // A test that needs the bare text has to look at the line's end itself.
    static bool Logged(const QString& text) {
        for (const QString& line : LogLines())
            if (line.contains(text)) return true;
        return false;
    }

    frmMedication* Open() {
        w = frmMedication::Instance();
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        Settle();
        return w;
    }
    // The window showing the camper's records.
    frmMedication* OpenFor(qint64 id, qint64 select = 0) {
        // The person is set through the probe instead of the picker, so no modal has to be
        // scripted. PID must be set before the caption and the list are refreshed, as both are
        // about that person. select is the MedID of the record to load; 0 names none.
        Open();
        w->TestProbe().PID = id;
        w->SetFormCaption();
        w->UpdateList(select);
        return w;
    }
    // Puts a record into the table without the window. AllocItem() makes the row and the UPDATE
    // fills it, with two different days and breakfast, so the window can save it as it stands.
    // With rawName the name is stored unenciphered, which gives a text the key cannot read. The
    // last argument of SaveMedData() is true for the name and false for the other texts, and
    // ReadMedData() has to be called with the same value.
    qint64 AddStored(const QString& name, const QString& notes = QString(), bool rawName = false) {
        const qint64 id = Data::AllocItem(RecordCode::Medication, "StaffID", person);
        EXPECT_GT(id, 0);
        Exec(
            "UPDATE medication SET Medication=?, Dose=?, StartDate='2026-07-01', EndDate='2026-07-10', Breakfast=1, "
            "Notes=? WHERE MedID=?",
            {rawName ? name : Data::SaveMedData(name, key, true), Data::SaveMedData("5 mg", key, false),
             notes.isEmpty() ? QString("") : Data::SaveMedData(notes, key, false), id});
        return id;
    }
    // Cells of one list column from top to bottom. Column 0 holds the MedID, 1 the name, 3 the
    // start date, and 5 an asterisk for a record with notes.
    QStringList Column(int c) const {
        QStringList cells;
        for (int r = 0; r < w->lstMedications->RowCount(); ++r) cells << w->lstMedications->Cell(r, c);
        return cells;
    }
    // A valid form: two different days and breakfast.
    void FillValid() {
        w->txtMedication->setText("Aspirin");
        w->txtDose->setText("1 tab");
        w->txtStartDate->setText("7/1/2026");
        w->txtEndDate->setText("7/5/2026");
        w->chBreakfast->setChecked(true);
    }
    // The column's width in the database.
    qint64 Width(const QString& column) {
        // The limit is counted in characters, not bytes, so it can be compared with the length of
        // a stored string.
        return Count(
            "SELECT CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS WHERE TABLE_SCHEMA=DATABASE() AND "
            "TABLE_NAME='medication' AND COLUMN_NAME=?",
            {column});
    }
    // Reads the table itself and not the window, so a test can tell a typed text from a stored
    // one. The column name is joined into the statement because a placeholder can only stand for a
    // value. "(none)" means that the record does not exist, which keeps it apart from an empty
    // text.
    QString Stored(qint64 id, const QString& column) {
        auto rs = Other()->Run("SELECT `" + column + "` FROM medication WHERE MedID=?", {id});
        return rs && !rs->AtEnd() ? rs->StringValue(0) : QString("(none)");
    }

    std::unique_ptr<ScriptedUi> ui;
    QPointer<frmMedication> w;
    qint64 person = 0;
    QString key;
};

TEST_F(MedicationTest, OpensEmptyAndClosesWithoutPrivilege) {
    Open();
    EXPECT_EQ(w->windowTitle(), "Medications");
    EXPECT_EQ(w->lstMedications->RowCount(), 0);
    // Without a person there is nobody to add a record for; Select stays enabled as the way to get
    // one.
    EXPECT_FALSE(w->cmdAdd->isEnabled());
    EXPECT_FALSE(w->cmdSave->isEnabled());
    EXPECT_TRUE(w->cmdSelect->isEnabled());
    w->close();
    Settle();

    Data::Session.PrivMedical = false;
    // Open() cannot be used here, since it expects the window to become visible. Either outcome is
    // accepted below: the window is already deleted, or it still exists but is hidden.
    QPointer<frmMedication> again = frmMedication::Instance();
    again->show();
    Settle();
    EXPECT_TRUE(again.isNull() || !again->isVisible());
}

TEST_F(MedicationTest, ListsRecordsAndLoadsTheSelectedOne) {
    OpenFor(person);
    // An empty list still has one row, which only carries the text. Selecting it must not load
    // anything: MedID stays 0 and the fields stay disabled.
    EXPECT_EQ(Column(1), QStringList{"No Medications"});
    w->lstMedications->SetListIndex(0);
    EXPECT_EQ(w->TestProbe().MedID, 0);
    EXPECT_FALSE(w->txtMedication->isEnabled());

    const qint64 a = AddStored("Ibuprofen", "with food");
    const qint64 b = AddStored("garbage-not-base64", QString(), true);
    w->UpdateList(a);
    EXPECT_TRUE(w->windowTitle().startsWith("Medications for "));
    EXPECT_EQ(Column(0), (QStringList{QString::number(a), QString::number(b)}));
    // A name that cannot be deciphered is shown as 23 asterisks, whatever its length: the stored
    // text here has 18 characters. The record stays in the list and can be selected.
    EXPECT_EQ(Column(1), (QStringList{"Ibuprofen", QString(23, '*')}));
    EXPECT_EQ(Column(3), (QStringList{"7/1/2026", "7/1/2026"}));
    EXPECT_EQ(Column(5), (QStringList{"*", ""}));
    EXPECT_EQ(w->TestProbe().MedID, a);
    EXPECT_EQ(w->txtMedication->text(), "Ibuprofen");
    EXPECT_EQ(w->txtNotes->toPlainText(), "with food");
    // Loading a record fills the same fields a user types into, and this must not count as an
    // edit.
    EXPECT_FALSE(w->TestProbe().Modified);
    w->lstMedications->SetListIndex(1);
    EXPECT_EQ(w->txtMedication->text(), QString(23, '*'));
    EXPECT_TRUE(ui->Boxes().isEmpty());
}

TEST_F(MedicationTest, ALogoutClosesTheWindowWithItsTextsAndEdits) {
    const qint64 a = AddStored("Ibuprofen", "with food");
    AddStored("Ritalin");
    OpenFor(person, a);
    ASSERT_EQ(w->txtMedication->text(), "Ibuprofen");
    // A window whose user lost the right reads no other record.
    Data::Session.PrivMedical = false;
    // The list moves to the second row, but the fields and MedID stay with the first record,
    // because the right is checked when a record is loaded.
    w->lstMedications->SetListIndex(1);
    EXPECT_EQ(w->txtMedication->text(), "Ibuprofen");
    EXPECT_EQ(w->TestProbe().MedID, a);
    Data::Session.PrivMedical = true;

    // The right is back by now, so the logout alone is what closes the window and drops this edit.
    w->txtDose->setText("edited");
    Globals::Logout();
    Settle();
    // No question about the edit: nobody may save it any more.
    EXPECT_TRUE(ui->Boxes().isEmpty());
    EXPECT_TRUE(w.isNull());
    // The fixture's own copy of the key outlives the logout, so the stored dose can still be
    // deciphered: it is the one AddStored() wrote.
    EXPECT_EQ(Data::ReadMedData(Stored(a, "Dose"), key, false), "5 mg");
}

TEST_F(MedicationTest, CancelledPickerEmptiesTheListAndCloseAsksNothing) {
    AddStored("Ibuprofen");
    OpenFor(person);
    w->lstMedications->SetListIndex(0);
    w->txtDose->setText("edited");
    // Boxes are scripted before the click that raises them, in the order they come. The first
    // argument is the answer given: in this question 1 saves, while 3 drops the edits and lets the
    // action go on. The modal that follows is the picker, and its result 0 stands for a cancel.
    ui->ExpectBox(3, "Do you want to save the updated medication?");
    ui->ExpectModal([](QDialog&) { return 0; });
    w->cmdSelect->click();
    EXPECT_EQ(w->windowTitle(), "Medications");
    // A cancelled picker does not return to the camper shown before: person, key and list are all
    // cleared, as in a window just opened.
    EXPECT_EQ(w->TestProbe().PID, 0);
    EXPECT_TRUE(w->TestProbe().MEK.isEmpty());
    EXPECT_EQ(w->lstMedications->RowCount(), 0);
    EXPECT_FALSE(w->TestProbe().Modified);
    EXPECT_FALSE(w->cmdAdd->isEnabled());
    // The question above is already counted, so only a box raised by the close itself would change
    // the number.
    const int boxes = ui->Boxes().size();
    w->cmdClose->click();
    Settle();
    EXPECT_EQ(ui->Boxes().size(), boxes);
    EXPECT_TRUE(w.isNull());
}

// One text for one field. The field is given by its column name, so the same value picks the
// control to fill and the column to read back.
struct Bound {
    const char* field;
    QString text;
    bool refused;
};

// The bounds are 99, 20, 20 and 255 characters as a reader counts them, not bytes or QString
// units. The name of 99 smiles has 198 units and 396 bytes and is accepted, while 100 accented
// letters with 100 units and 200 bytes are refused.
TEST_F(MedicationTest, TextBoundsKeepEveryStoredFormInItsColumn) {
    const QString e = QString::fromUtf8("\xC3\xA9");              // one character, two bytes
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, four bytes
    const QList<Bound> cases = {
        {"Medication", "Methylphenidate extended-release", false},
        {"Medication", QString(99, 'a'), false},
        {"Medication", smile.repeated(99), false},
        {"Medication", QString(100, 'a'), true},
        {"Medication", e.repeated(100), true},
        {"Dose", smile.repeated(20), false},
        {"Dose", QString(21, 'd'), true},
        {"PRNInfo", e.repeated(20), false},
        {"PRNInfo", QString(21, 'p'), true},
        {"Notes", smile.repeated(255), false},
        {"Notes", QString(256, 'n'), true},
    };
    OpenFor(person);
    for (const Bound& c : cases) {
        SCOPED_TRACE(QString("%1 %2 bytes").arg(c.field).arg(c.text.toUtf8().size()).toStdString());
        // A refused case leaves its edits: the add asks, and "Cancel" drops them.
        if (w->TestProbe().Modified) ui->ExpectBox(3, "Do you want to save the updated medication?");
        w->cmdAdd->click();
        // Add stores a row at once, so the record has its MedID before anything is typed or saved.
        const qint64 id = w->TestProbe().MedID;
        ASSERT_GT(id, 0);
        // The form is made valid first and then one field is overwritten, so a refusal can only
        // come from that field.
        FillValid();
        if (QString(c.field) == "Medication") w->txtMedication->setText(c.text);
        if (QString(c.field) == "Dose") w->txtDose->setText(c.text);
        if (QString(c.field) == "PRNInfo") w->txtPRNInfo->setText(c.text);
        if (QString(c.field) == "Notes") w->txtNotes->setPlainText(c.text);
        // Boxes collect over all the cases, so each case compares with the count before its own
        // save.
        const int boxes = ui->Boxes().size();
        if (c.refused) ui->ExpectBox(1, "Medication record cannot be saved:");
        w->cmdSave->click();
        if (c.refused) {
            ASSERT_EQ(ui->Boxes().size(), boxes + 1);
            EXPECT_TRUE(w->TestProbe().Modified);
            EXPECT_TRUE(ui->Boxes().last().explanation.contains("exceeds"))
                << ui->Boxes().last().explanation.toStdString();
            continue;
        }
        EXPECT_EQ(ui->Boxes().size(), boxes);
        EXPECT_FALSE(w->TestProbe().Modified);
        // The column is checked against the enciphered text, which is longer than the typed one;
        // reading it back then shows that nothing was cut off.
        const QString stored = Stored(id, c.field);
        EXPECT_LE(stored.size(), Width(c.field));
        EXPECT_EQ(Data::ReadMedData(stored, key, QString(c.field) == "Medication"), c.text);
    }
}

TEST_F(MedicationTest, AnUpgradedDatabaseStoresTheLongestTextsToo) {
    // The columns as databases made before were given them, with a record stored then.
    Exec(
        "ALTER TABLE medication MODIFY COLUMN Medication varchar(100) NOT NULL, MODIFY COLUMN Dose varchar(20) NOT "
        "NULL, MODIFY COLUMN PRNInfo varchar(20) NOT NULL, MODIFY COLUMN Notes varchar(255) NOT NULL");
    // Stored while the columns are still narrow; these short texts fit even enciphered. The checks
    // after the upgrade show that widening leaves them readable.
    const qint64 before = AddStored("Aspirin", "With food");
    // Connecting runs the upgrade: at this version without a question or a box.
    Data::UpgradeDatabase();
    EXPECT_TRUE(ui->Boxes().isEmpty());
    // Twenty characters of four bytes are 80 bytes, or 108 characters in Base64, the width of Dose
    // and PRNInfo. The 255 of Notes are 1020 bytes and give 1360. The 99 of the name are 396 bytes
    // and give 528, which fits within 532.
    EXPECT_EQ(Width("Medication"), 532);
    EXPECT_EQ(Width("Dose"), 108);
    EXPECT_EQ(Width("PRNInfo"), 108);
    EXPECT_EQ(Width("Notes"), 1360);
    EXPECT_EQ(Data::ReadMedData(Stored(before, "Medication"), key, true), "Aspirin");
    EXPECT_EQ(Data::ReadMedData(Stored(before, "Notes"), key, false), "With food");

    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    OpenFor(person);
    w->cmdAdd->click();
    const qint64 id = w->TestProbe().MedID;
    ASSERT_GT(id, 0);
    FillValid();
    w->txtMedication->setText(smile.repeated(99));
    w->txtDose->setText(smile.repeated(20));
    w->cmdSave->click();
    EXPECT_FALSE(w->TestProbe().Modified);
    EXPECT_EQ(Data::ReadMedData(Stored(id, "Medication"), key, true), smile.repeated(99));
    EXPECT_EQ(Data::ReadMedData(Stored(id, "Dose"), key, false), smile.repeated(20));
}

// A new medication's dates are the person's stay, not the day it was typed twice over: with a name and a time it
// saves as it stands. A person without a stay in the season gets the season.
TEST_F(MedicationTest, ANewMedicationsDatesCanBeSavedAsTheyStand) {
    const QDate open = Data::Days.OpenDate.date();
    // The opening day counts as the first day, hence the minus one: a season of 2 weeks ends 13
    // days after it opens, on its 14th day.
    const QDate last = open.addDays(Data::Days.MaxWeek * 7 - 1);
    struct Case {
        const char* what;
        QDate stayStart, stayEnd;
        QDate start, end;
    };
    // The second stay begins and ends on 1 January 2000, which stands for no stay, so the season's
    // first and last day are expected in its place.
    const Case cases[] = {
        {"a stay in the season", open.addDays(1), open.addDays(4), open.addDays(1), open.addDays(4)},
        {"the placeholder stay", QDate(2000, 1, 1), QDate(2000, 1, 1), open, last},
    };
    OpenFor(person);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stay changes while the window is already open, so the second round passes only if
        // Add takes the stay as it is at that moment.
        Exec("UPDATE staff SET StartDate=?, EndDate=? WHERE StaffID=?",
             {QDateTime(c.stayStart, QTime(0, 0)), QDateTime(c.stayEnd, QTime(0, 0)), person});
        w->cmdAdd->click();
        const qint64 id = w->TestProbe().MedID;
        ASSERT_GT(id, 0);
        EXPECT_EQ(w->txtStartDate->text(), Util5::ShortDate(c.start));
        EXPECT_EQ(w->txtEndDate->text(), Util5::ShortDate(c.end));
        // The dates are left alone, since they are what is tested. The dose stays empty too, and
        // the save accepts that.
        w->txtMedication->setText("Aspirin");
        w->chBreakfast->setChecked(true);
        w->cmdSave->click();
        EXPECT_TRUE(ui->Boxes().isEmpty()) << ui->Messages().join('\n').toStdString();
        EXPECT_FALSE(w->TestProbe().Modified);
        // DATE() cuts off any time of day, so the comparison is by day only. The MedID names one
        // row, so the count is 1 if both dates match and 0 if not.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM medication WHERE MedID=? AND DATE(StartDate)=? AND DATE(EndDate)=?",
                        {id, c.start.toString("yyyy-MM-dd"), c.end.toString("yyyy-MM-dd")}),
                  1);
    }
}

TEST_F(MedicationTest, SeveralProblemsInOneBoxInOrder) {
    OpenFor(person);
    // The new record comes with valid dates, which are overwritten below to provoke the third
    // problem. No time is ticked, which gives the fourth.
    w->cmdAdd->click();
    w->txtMedication->setText(QString(100, 'a'));
    w->txtNotes->setPlainText(QString(256, 'n'));
    w->txtStartDate->setText("7/3/2026");
    w->txtEndDate->setText("7/3/2026");
    ui->ExpectBox(1, "Medication record cannot be saved:");
    w->cmdSave->click();
    ASSERT_EQ(ui->Boxes().size(), 1);
    EXPECT_EQ(ui->Boxes()[0].icon, 2);
    // All problems are collected before the box is shown: first the texts, then the dates, then
    // the times, with a line break after each one including the last.
    EXPECT_EQ(ui->Boxes()[0].explanation,
              "Medication name exceeds 99 characters\nNotes exceeds 255 characters\n"
              "Start and End date are the same\nNo time has been selected\n");
}

// One combination of dates and times. Each has at most one fault, because the whole explanation is
// compared and not just a part of it.
struct DateCase {
    QString start, end;
    bool breakfast, prn;
    QString problem;  // empty: saved
};

TEST_F(MedicationTest, DatesAndTimes) {
    // In the first case the hours differ but the day does not, and it is refused: dates are
    // compared by day. The last case has no meal ticked, yet PRN alone is enough for a time.
    const QList<DateCase> cases = {
        {"7/3/2026 8:00 AM", "7/3/2026 5:00 PM", true, false, "Start and End date are the same\n"},
        {"7/5/2026", "7/3/2026", true, false, "End date is before the start date\n"},
        {"7/1/2026", "7/3/2026", false, false, "No time has been selected\n"},
        {"7/1/2026", "7/3/2026", false, true, ""},
    };
    OpenFor(person);
    for (const DateCase& c : cases) {
        SCOPED_TRACE((c.start + " " + c.end).toStdString());
        if (w->TestProbe().Modified) ui->ExpectBox(3, "Do you want to save the updated medication?");
        // No name is typed in this test, and no message about it is expected.
        w->cmdAdd->click();
        w->txtStartDate->setText(c.start);
        w->txtEndDate->setText(c.end);
        w->chBreakfast->setChecked(c.breakfast);
        w->chPRN->setChecked(c.prn);
        const int boxes = ui->Boxes().size();
        if (!c.problem.isEmpty()) ui->ExpectBox(1, "Medication record cannot be saved:");
        w->cmdSave->click();
        if (c.problem.isEmpty()) {
            EXPECT_EQ(ui->Boxes().size(), boxes);
            EXPECT_FALSE(w->TestProbe().Modified);
        } else {
            ASSERT_EQ(ui->Boxes().size(), boxes + 1);
            EXPECT_EQ(ui->Boxes().last().explanation, c.problem);
        }
    }
}

TEST_F(MedicationTest, ATypedDateThatIsNoDateIsRefusedAndNothingStored) {
    struct Case {
        QString start, end;
        const char* message;
        QString explanation;
    };
    // A text that cannot be read as a date gets its own message with the typed text as
    // explanation, and the first bad one ends the check: with "abc" twice only the start date is
    // named. An empty text, or one of blanks only, goes into the general refusal instead.
    const QList<Case> cases = {
        {"13/45/2026", "7/5/2026", "Invalid date format for Start Date", "13/45/2026"},
        {"7/1/2026", "abc", "Invalid date format for End Date", "abc"},
        {"abc", "abc", "Invalid date format for Start Date", "abc"},
        {"", "7/5/2026", "Medication record cannot be saved:", "Start Date is empty"},
        {"7/1/2026", "  ", "Medication record cannot be saved:", "End Date is empty"},
    };
    OpenFor(person);
    w->cmdAdd->click();
    const qint64 id = w->TestProbe().MedID;
    ASSERT_GT(id, 0);
    // The dates written by Add are the yardstick: after every refused save the row must still hold
    // them.
    const QString start = Stored(id, "StartDate"), end = Stored(id, "EndDate");
    for (const Case& c : cases) {
        SCOPED_TRACE((c.start + " | " + c.end).toStdString());
        // Name and breakfast become valid here, so that only the dates set next can stop the save.
        FillValid();
        w->txtStartDate->setText(c.start);
        w->txtEndDate->setText(c.end);
        const qsizetype boxes = ui->Boxes().size();
        ui->ExpectBox(1, c.message);
        w->cmdSave->click();
        ASSERT_EQ(ui->Boxes().size(), boxes + 1);
        EXPECT_EQ(ui->Boxes().last().explanation, c.explanation);
        EXPECT_TRUE(w->TestProbe().Modified);
        // The typed text stays in the field as it was, so the user can correct it.
        EXPECT_EQ(w->txtStartDate->text(), c.start);
        EXPECT_EQ(Stored(id, "StartDate"), start);
        EXPECT_EQ(Stored(id, "EndDate"), end);
    }
}

TEST_F(MedicationTest, AnotherUsersSaveFirstIsNamedAndEditsKept) {
    const qint64 id = AddStored("Ibuprofen");
    OpenFor(person, id);
    w->txtDose->setText("10 mg");
    // Raising Seq is what makes the loaded record out of date. UpdateBy only supplies the name for
    // the message: it is the signed-in admin here, and the save is refused all the same.
    Other()->Run("UPDATE medication SET Seq=Seq+1, UpdateBy=? WHERE MedID=?", {season.admin, id});
    const QString name = Other()->Run("SELECT Fullname FROM user WHERE UserID=?", {season.admin})->StringValue(0);
    ui->ExpectBox(1, "Cannot save this record because it has been changed by ");
    w->cmdSave->click();
    ASSERT_EQ(ui->Boxes().size(), 1);
    EXPECT_EQ(ui->Boxes()[0].message, "Cannot save this record because it has been changed by " + name);
    EXPECT_EQ(w->txtDose->text(), "10 mg");
    EXPECT_TRUE(w->TestProbe().Modified);
    // The refused save wrote nothing: the row still has the dose from AddStored().
    EXPECT_EQ(Data::ReadMedData(Stored(id, "Dose"), key, false), "5 mg");
    // Seen: the next save stores the typed dose over that save.
    w->cmdSave->click();
    EXPECT_EQ(ui->Boxes().size(), 1);
    EXPECT_FALSE(w->TestProbe().Modified);
    EXPECT_EQ(Data::ReadMedData(Stored(id, "Dose"), key, false), "10 mg");
}

TEST_F(MedicationTest, ChangeTextsNameOnlyWhatChanged) {
    const qint64 id = AddStored("Ibuprofen");
    // The stay starts on the day the stored record already has as its start date, which the second
    // half of the test relies on.
    Exec("UPDATE staff SET StartDate='2026-07-01' WHERE StaffID=?", {person});
    OpenFor(person, id);
    w->txtNotes->setPlainText("at night");
    w->cmdSave->click();
    EXPECT_TRUE(ui->Boxes().isEmpty());
    EXPECT_TRUE(Logged("Updated Medication; Notes"));
    // The log names the field that changed but never gets its text, which is medical data.
    EXPECT_FALSE(Logged("at night"));
    EXPECT_EQ(w->txtNotes->toPlainText(), "at night");

    // The button puts the first day of the stay into the start date. It is the same 7/1/2026 as
    // before, yet the record counts as modified. The save then finds no changed field to name and
    // logs the bare line.
    w->cmdFirstDay->Action();
    EXPECT_TRUE(w->TestProbe().Modified);
    EXPECT_EQ(w->txtStartDate->text(), "7/1/2026");
    w->cmdSave->click();
    bool plain = false;
    for (const QString& line : LogLines())
        if (line.endsWith("Updated Medication")) plain = true;
    EXPECT_TRUE(plain);
}

TEST_F(MedicationTest, AddDeleteAndNoRecord) {
    const qint64 id = AddStored("Ibuprofen");
    OpenFor(person, id);
    w->txtDose->setText("edited");
    ui->ExpectBox(3, "Do you want to save the updated medication?");
    w->cmdAdd->click();
    const qint64 added = w->TestProbe().MedID;
    EXPECT_GT(added, id);
    EXPECT_EQ(Column(0), (QStringList{QString::number(id), QString::number(added)}));
    EXPECT_EQ(w->lstMedications->ListIndex(), 1);
    // Answer 3 dropped the typed dose before the new record was added, so the first record is
    // stored unchanged.
    EXPECT_EQ(Data::ReadMedData(Stored(id, "Dose"), key, false), "5 mg");
    EXPECT_TRUE(Logged("Added Medication"));

    w->lstMedications->SetListIndex(0);
    // The question names the medication: the debug window does not get it.
    QStringList debug;
    // The listener refers to a local list, so it has to be removed again before the test ends.
    Debug::SetListener([&debug](const QString& line) { debug << line; });
    Data::Session.ShowDebugInfo = true;
    ui->ExpectBox(1, "Really delete Ibuprofen?");
    w->cmdDelete->click();
    Data::Session.ShowDebugInfo = false;
    Debug::SetListener(nullptr);
    EXPECT_FALSE(debug.join('\n').contains("Ibuprofen"));
    EXPECT_EQ(Stored(id, "Dose"), "(none)");
    EXPECT_TRUE(Logged("Medication Deleted"));
    EXPECT_EQ(Column(0), QStringList{QString::number(added)});
    EXPECT_EQ(w->TestProbe().MedID, 0);

    ui->ExpectBox(1, "Select a medication");
    // A disabled button ignores click(), so it is enabled by hand to reach the check for a
    // selected record behind it.
    w->cmdDelete->setEnabled(true);
    w->cmdDelete->click();
    EXPECT_EQ(ui->Boxes().last().message, "Select a medication");
}

// A medication another user deleted while it was on show: Delete says it no longer exists, and the list no longer
// offers it.
TEST_F(MedicationTest, DeleteOfAMedicationGoneMeanwhileRefillsTheList) {
    const qint64 id = AddStored("Ibuprofen");
    const qint64 other = AddStored("Aspirin");
    OpenFor(person, id);
    Other()->Run("DELETE FROM medication WHERE MedID=?", {id});
    ui->ExpectBox(1, "Really delete Ibuprofen?");
    // The question still comes first, because the window learns that the record is gone only when
    // it tries the delete. The refusal has the same wording as for a save.
    ui->ExpectBox(1, "Cannot save this record because it no longer exists");
    w->cmdDelete->click();
    EXPECT_EQ(ui->Boxes().size(), 2);
    EXPECT_EQ(Column(0), QStringList{QString::number(other)});
    EXPECT_EQ(w->TestProbe().MedID, 0);
    EXPECT_FALSE(w->TestProbe().Modified);
}

// The delete's line names a delete that was stored: refused by the database, nothing is logged.
TEST_F(MedicationTest, ARefusedDeleteWritesNoLine) {
    const qint64 id = AddStored("Ibuprofen");
    // A signal with SQLSTATE 45000 raised before the delete makes the server abort the statement.
    // The store is called directly, so no question comes before the error box.
    Exec(
        "CREATE TRIGGER refuse BEFORE DELETE ON medication FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
        "'refused'");
    ui->ExpectBox(1, "Database error");
    EXPECT_FALSE(Medical::MedicationStore::Delete(id).Saved());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM medication WHERE MedID=?", {id}), 1);
    EXPECT_FALSE(Logged("Medication Deleted"));
    // The trigger belongs to the table and would refuse later deletes too. With it gone the same
    // call succeeds and writes its line, which shows that only the refusal kept it away.
    Exec("DROP TRIGGER refuse");
    EXPECT_TRUE(Medical::MedicationStore::Delete(id).Saved());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM medication WHERE MedID=?", {id}), 0);
    EXPECT_TRUE(Logged("Medication Deleted"));
}

TEST_F(MedicationTest, RecordGoneMeanwhileWritesNothing) {
    const qint64 id = AddStored("Ibuprofen");
    OpenFor(person, id);
    w->txtDose->setText("10 mg");
    Other()->Run("DELETE FROM medication WHERE MedID=?", {id});
    ui->ExpectBox(1, "Cannot save this record because it no longer exists");
    w->cmdSave->click();
    EXPECT_EQ(ui->Boxes().size(), 1);
    EXPECT_FALSE(Logged("Updated Medication"));
    // The edit stays marked as unsaved, since the typed dose is now found only in the window.
    EXPECT_TRUE(w->TestProbe().Modified);
}

TEST_F(MedicationTest, ChangingRowsWithEditsAsksAndDontSaveDropsThem) {
    const qint64 a = AddStored("Ibuprofen");
    const qint64 b = AddStored("Aspirin");
    OpenFor(person, a);
    w->txtDose->setText("edited");
    // In this question answer 2 is the one that does not save. The box has to be scripted first,
    // because SetListIndex() raises it before it returns.
    ui->ExpectBox(2, "Do you want to save this record?");
    w->lstMedications->SetListIndex(1);
    EXPECT_EQ(w->TestProbe().MedID, b);
    EXPECT_EQ(w->txtMedication->text(), "Aspirin");
    EXPECT_FALSE(w->TestProbe().Modified);
    EXPECT_EQ(Data::ReadMedData(Stored(a, "Dose"), key, false), "5 mg");
}

// Save in the question stores the edits, and the refill that follows selects the saved record again: the row the
// user chose is loaded all the same, so what is typed next goes into it.
TEST_F(MedicationTest, ChangingRowsWithEditsAndSaveLoadsTheRowChosen) {
    const qint64 a = AddStored("Ibuprofen");
    const qint64 b = AddStored("Aspirin");
    OpenFor(person, a);
    w->txtDose->setText("edited");
    ui->ExpectBox(1, "Do you want to save this record?");
    w->lstMedications->SetListIndex(1);
    // The edit goes into the record it was typed for, although the list already stood on the other
    // row when the question came.
    EXPECT_EQ(Data::ReadMedData(Stored(a, "Dose"), key, false), "edited");
    EXPECT_EQ(w->TestProbe().MedID, b);
    EXPECT_EQ(w->txtMedication->text(), "Aspirin");
    EXPECT_EQ(w->lstMedications->ListIndex(), 1);
    EXPECT_FALSE(w->TestProbe().Modified);
    EXPECT_EQ(ui->Boxes().size(), 1);
}

// Each path that saves the medication on show and then goes on: after another user's save of the record the save is
// refused, the path stops with the record and the typed dose on show, and the next Save stores it.
TEST_F(MedicationTest, ARefusedSaveStopsEveryPathThatGoesOn) {
    const qint64 a = AddStored("Ibuprofen");
    const qint64 b = AddStored("Aspirin");
    // Looks a row up by its MedID, so the test does not depend on the order of the list; -1 means
    // that the record is not listed.
    const auto rowOf = [this](qint64 id) {
        for (int row = 0; row < w->lstMedications->RowCount(); ++row)
            if (w->lstMedications->Cell(row, 0).toLongLong() == id) return row;
        return -1;
    };
    // One way to leave the record on show: the question it asks first, and the user's action that
    // starts it.
    struct Path {
        const char* name;
        QString question;
        std::function<void()> goOn;
    };
    const QString kAsk = QStringLiteral("Do you want to save the updated medication?");
    const Path paths[] = {
        {"list switch", "Do you want to save this record?",
         [&] {
             QTreeWidgetItem* item = w->lstMedications->topLevelItem(rowOf(b));
             // A real click goes through the list's own selection handling, which SetListIndex()
             // might not. visualItemRect() gives viewport coordinates, so the click is sent to the
             // viewport.
             QTest::mouseClick(w->lstMedications->viewport(), Qt::LeftButton, Qt::NoModifier,
                               w->lstMedications->visualItemRect(item).center());
         }},
        {"Select", kAsk, [&] { w->cmdSelect->click(); }},
        {"Add", kAsk, [&] { w->cmdAdd->click(); }},
        {"Close", kAsk, [&] { w->cmdClose->click(); }},
    };
    int round = 0;
    for (const Path& p : paths) {
        SCOPED_TRACE(p.name);
        // The rounds type 10, 11, 12 and 13 mg, so every dose is a real change and the final check
        // cannot be met by the dose of an earlier round.
        const QString dose = QStringLiteral("%1 mg").arg(10 + round++);
        OpenFor(person, a);
        ASSERT_EQ(w->TestProbe().MedID, a);
        w->txtDose->setText(dose);
        Other()->Run("UPDATE medication SET Seq=Seq+1, UpdateBy=? WHERE MedID=?", {season.admin, a});
        const int boxes = ui->Boxes().size();
        // Two boxes for each path: answer 1 asks for the save, then the refusal is acknowledged.
        // Both are scripted before the path starts.
        ui->ExpectBox(1, p.question);
        ui->ExpectBox(1, "Cannot save this record because it has been changed by ");
        // No picker opens: the scripted seams would refuse it.
        p.goOn();
        Settle();
        // Close must not have destroyed the window; the lines below use it, so the test stops here
        // if it has.
        ASSERT_FALSE(w.isNull());
        EXPECT_EQ(ui->Boxes().size(), boxes + 2);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->TestProbe().PID, person);
        EXPECT_EQ(w->TestProbe().MedID, a);
        EXPECT_EQ(w->lstMedications->ListIndex(), rowOf(a));
        EXPECT_EQ(w->txtDose->text(), dose);
        EXPECT_TRUE(w->txtDose->isEnabled());
        EXPECT_TRUE(w->TestProbe().Modified);
        // Still the two records from the start: a refused save must keep Add from putting a third
        // into the table.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM medication WHERE StaffID=?", {person}), 2);
        // Seen: the next Save stores the dose over that save.
        w->cmdSave->click();
        EXPECT_EQ(ui->Boxes().size(), boxes + 2);
        EXPECT_FALSE(w->TestProbe().Modified);
        EXPECT_EQ(Data::ReadMedData(Stored(a, "Dose"), key, false), dose);
    }
}

TEST_F(MedicationTest, ResizingKeepsTheSeparatorAndMovesTheRightSide) {
    Open();
    const QRect list = w->lstMedications->geometry();
    const QRect close = w->cmdClose->geometry();
    const QRect save = w->cmdSave->geometry();
    w->resize(w->width() + 100, w->height());
    Settle();
    EXPECT_EQ(w->lstMedications->width(), list.width() + 100);
    EXPECT_EQ(w->cmdClose->x(), close.x() + 100);
    EXPECT_EQ(w->cmdSave->geometry(), save);
    // The separator keeps 20 pixels free on both sides and lies 60 above the lower edge: a window
    // 600 wide has a line of 560.
    EXPECT_EQ(w->rectBottom->geometry(), QRect(20, w->height() - 60, w->width() - 40, 1));
}

}  // namespace
