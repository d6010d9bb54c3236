/*
 * Checks medication labels at two levels: the command text made from one hand-filled label, and
 * whole runs that start from an event in the season database and leave label files in a folder. A
 * run looks up the medications due at the event's lunch dose, writes files named by a stamp and a
 * four-digit counter, and reports their number in a box. The fixture fixes the clock, so the stamp
 * is known beforehand and expected file names can be written out. Folder, privilege and debug
 * flags are globals shared with other tests, so the fixture sets them up and puts them back.
 */
#include "data/Data_Cipher.h"
#include "data/Data_Records.h"
#include "data/RecordCodes.h"
#include "data/Data_Session.h"
#include "util/Debug.h"
#include "people/People.h"
#include "platform/Clock.h"
#include "reports/LabelFunctions.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"
#include "util/Util5.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using LabelFunctions::MedLabel;

// The heading of a label for Camper1 Bunk1 at lunch on camp day 2.
const char* const kCamperHeading =
    "|Printer 1\n"
    "|User Vellinor\n"
    "|FontName Arial\n"
    "|FontSize 9\n"
    "|Text Camper1 Bunk1 \n"
    "|Text 7/4/2013   \n"
    "|Text Camper Bunk 1\n"
    "|NewLine\n"
    "|Text 6/30/2025 After Lunch           Counselor Initials: _______ \n"
    "|NewLine\n";
// Closes an expected label. The full text is the heading, then a medication line and a "|NewLine"
// per medication, then these two lines.
const char* const kEnd =
    "|Bottom\n"
    "|Text Camper Signature: _____________________________\n";
// MD5 of "2025-06-30 09:15:07vellinor": the fixed clock's second.
const char* const kStamp = "Vellinor0B2B3DE43DC0409FFAE853FBB146BB5A";

// Needs no database or folder, since MedLabelText works from the fields of the label alone. Texts
// are compared whole, so a lost trailing space or a changed order of lines fails too.
TEST(MedLabelText, OneLabelsCommands) {
    MedLabel base;
    base.firstname = "Ada";
    base.lastname = "Lake";
    base.birthDate = QDateTime(QDate(2012, 11, 5), QTime(0, 0));
    base.personKind = "Camper";
    base.bunkname = "Pine";
    base.dayDate = QDateTime(QDate(2025, 7, 1), QTime(0, 0));
    base.medTimeInfo = "Bedtime";
    base.medications = {{"Zyrtec", "10 mg"}};
    // These three parts are the same in every case. What a case can alter are the name, birth
    // date, kind and bunk, and medication lines between them.
    const QString head = "|Printer 1\n|User Vellinor\n|FontName Arial\n|FontSize 9\n";
    const QString day = "|NewLine\n|Text 7/1/2025 Bedtime           Counselor Initials: _______ \n|NewLine\n";
    const QString end = QString(kEnd);

    struct Case {
        const char* what;
        // Applied to a copy of the base label, so a case states just its difference from "plain".
        std::function<void(MedLabel&)> change;
        QString text;
    };
    const Case cases[] = {
        {"plain", [](MedLabel&) {},
         head + "|Text Ada Lake \n|Text 11/5/2012   \n|Text Camper Pine\n" + day + "|Text Zyrtec    10 mg\n|NewLine\n" +
             end},
        {"nickname", [](MedLabel& l) { l.useNickname = true, l.nickname = "Addie"; },
         head + "|Text Ada Lake \n|Text (Addie) \n|Text 11/5/2012   \n|Text Camper Pine\n" + day +
             "|Text Zyrtec    10 mg\n|NewLine\n" + end},
        {"nickname in use but empty", [](MedLabel& l) { l.useNickname = true; },
         head + "|Text Ada Lake \n|Text () \n|Text 11/5/2012   \n|Text Camper Pine\n" + day +
             "|Text Zyrtec    10 mg\n|NewLine\n" + end},
        {"nickname not in use", [](MedLabel& l) { l.nickname = "Addie"; },
         head + "|Text Ada Lake \n|Text 11/5/2012   \n|Text Camper Pine\n" + day + "|Text Zyrtec    10 mg\n|NewLine\n" +
             end},
        {"no bunk, no birth date",
         [](MedLabel& l) {
             // Missing values do not remove their lines. The null birth date leaves just the
             // blanks that follow a date, and the empty bunk leaves "Camper " with its trailing
             // space.
             l.bunkname.clear();
             l.birthDate = QDateTime();
         },
         head + "|Text Ada Lake \n|Text    \n|Text Camper \n" + day + "|Text Zyrtec    10 mg\n|NewLine\n" + end},
        {"two medications",
         [](MedLabel& l) {
             // With an empty dose the four separating spaces still follow the name, and each
             // medication gets its own "|NewLine".
             l.medications << MedLabel::Medication{"Insulin", ""};
         },
         head + "|Text Ada Lake \n|Text 11/5/2012   \n|Text Camper Pine\n" + day +
             "|Text Zyrtec    10 mg\n|NewLine\n|Text Insulin    \n|NewLine\n" + end},
        // No typed text starts a command line of its own; a "|" inside a line stays.
        {"control characters",
         [](MedLabel& l) {
             // Each control character becomes one space, so the CR and LF pair gives two: "Ada
             // |Printer 2". Joined to the line before, "|Printer 2" is no longer at a line start
             // and is printed as text.
             l.firstname = "Ada\r\n|Printer 2";
             l.lastname = "La\tke";
             l.useNickname = true;
             // The Unicode line separator counts as a line break as well, as does the next-line
             // character 0x85 in the bunk name below. Each gives one space.
             l.nickname = QString("Ad") + QChar(0x2028) + "die";
             l.bunkname = QString("Pi") + QChar(0x85) + "ne|";
             l.medications = {{"Amoxicillin\n|Bottom", "5 ml\x07"}};
         },
         head + "|Text Ada  |Printer 2 La ke \n|Text (Ad die) \n|Text 11/5/2012   \n|Text Camper Pi ne|\n" + day +
             "|Text Amoxicillin |Bottom    5 ml \n|NewLine\n" + end},
    };
    for (const Case& c : cases) {
        // A fresh copy per case keeps one case's nickname or medications from leaking into the
        // next.
        MedLabel label = base;
        c.change(label);
        EXPECT_EQ(LabelFunctions::MedLabelText(label).toStdString(), c.text.toStdString()) << c.what;
    }
}

// Runs ReportMedLabels against a freshly built season, with a temporary folder as the label inbox
// and the medical privilege granted. Tests that need a refusal or a bad folder change those
// globals after SetUp.
class MedLabels : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so without
        // this check the season would be built on a setup that never finished.
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
        ASSERT_TRUE(inbox.isValid());
        Globals::Print.LabelsInbox = inbox.path();
        Data::Session.PrivMedical = true;
        // Both morning activity periods are followed by the lunch dose, the last by the bedtime dose.
        Exec("UPDATE period SET MedicationTime=2 WHERE PeriodID IN (?,?)",
             {season.activityPeriod[0], season.activityPeriod[1]});
        Exec("UPDATE period SET MedicationTime=4 WHERE PeriodID=?", {season.activityPeriod[2]});
        // File names contain a hash of the current second and the user. With the time held at
        // 9:15:07 that hash equals the one in kStamp, and repeated runs in a test produce the same
        // names.
        Clock::SetSource([] { return QDateTime(QDate(2025, 6, 30), QTime(9, 15, 7)); });
    }
    // Runs even when SetUp stopped early, so the globals are reset on that path too. They outlive
    // the fixture, and a leftover privilege or inbox path would change later tests.
    void TearDown() override {
        Data::Session.PrivMedical = false;
        Data::Session.ShowDebugInfo = Data::Session.ShowDebugSQL = false;
        Globals::Print.LabelsInbox = QStringLiteral("C:\\LabelsToPrint");
        SeasonTest::TearDown();
    }

    // A medication due at lunch from start to end (an empty text: the zero date of an empty field), its texts
    // stored enciphered.
    inline static const QString kNoDate = "0000-00-00";
    // Allocates the medication row for the person first, then fills it by its id. The ASSERT
    // inside leaves just this helper, so a test goes on after a failed allocation, though it is
    // marked as failed.
    void AddLunchMedication(qint64 person, const QString& name, const QString& dose,
                            const QString& start = "2025-06-28", const QString& end = "2025-07-04") {
        // The key belongs to the person, so both texts must be enciphered with the key of the same
        // person the row is allocated for.
        const QString key = People::GetMEK(person);
        const qint64 id = Data::AllocItem(RecordCode::Medication, "StaffID", person);
        ASSERT_GT(id, 0);
        Exec("UPDATE medication SET Medication=?, Dose=?, Lunch=1, StartDate=?, EndDate=? WHERE MedID=?",
             {Data::SaveMedData(name, key, true), Data::SaveMedData(dose, key, false),
              start.isEmpty() ? kNoDate : start, end.isEmpty() ? kNoDate : end, id});
    }

    // The folder's files, by name, with their text.
    QMap<QString, QString> Files() const {
        // QMap sorts by key. As names in a test share the stamp, first() is the file with the
        // lowest counter and last() the one with the highest.
        QMap<QString, QString> files;
        // Hidden files are listed too, so a temporary dot file left behind by a run would show up
        // in the counts.
        for (const QString& name : QDir(inbox.path()).entryList(QDir::Files | QDir::Hidden)) {
            QFile f(inbox.filePath(name));
            // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function
            // that returns a value.
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
            files.insert(name, QString::fromUtf8(f.readAll()));
        }
        return files;
    }

    // A run that ends with the count box; the boxes it showed.
    QList<Ui::MessageBoxRequest> Run(qint64 eventID, qint64 count) {
        // Local to the run, so the returned list holds the boxes of this run and none from an
        // earlier one.
        ScriptedUi ui;
        ui.ExpectBox(1, QString::number(count) + " Labels queued for printing");
        LabelFunctions::ReportMedLabels(eventID);
        return ui.Boxes();
    }

    // Links the first event to the second and leaves the second's own ChainEventID alone, so a run
    // started from the second has to find the first through the link pointing at it.
    void ChainLunchEvents() { Exec("UPDATE event SET ChainEventID=? WHERE EventID=?", {LunchEvent(1), LunchEvent(0)}); }
    // Bunk 1's events of the two lunch-dose periods on camp day 2.
    qint64 LunchEvent(int period) const { return season.BunkEvent(0, 2, period); }

    // Each test gets its own empty folder, which is deleted with its contents when the fixture is
    // destroyed.
    QTemporaryDir inbox;
};

TEST_F(MedLabels, OnePersonOneMedicationIsOneFile) {
    AddLunchMedication(season.camper[0], "Ibuprofen 200 mg", "1 tab");
    // Logging must be on for the last checks to mean anything: with an empty debug window, the
    // absence of the medication's name would prove nothing.
    Data::Session.ShowDebugInfo = Data::Session.ShowDebugSQL = true;
    Debug::Clear();
    const auto boxes = Run(LunchEvent(0), 1);

    const auto files = Files();
    ASSERT_EQ(files.keys(), QStringList{QString(kStamp) + "0001.label"});
    EXPECT_EQ(files.first().toStdString(),
              std::string(kCamperHeading) + "|Text Ibuprofen 200 mg    1 tab\n|NewLine\n" + kEnd);
    // The mask covers read, write and execute for group and others in Qt's permission bits, while
    // the owner's bits are left out of the check.
    EXPECT_EQ(QFile::permissions(inbox.filePath(files.firstKey())) & 0x0077, 0) << "readable by others";
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].icon, Util5::Icon::Note);
    EXPECT_EQ(boxes[0].message, "1 Labels queued for printing");
    // Both captions are joined so that one comparison shows that neither a second nor a third
    // button was offered.
    EXPECT_EQ(boxes[0].caption2 + boxes[0].caption3, "");

    // The texts stay out of the debug window (the query itself is there).
    EXPECT_TRUE(Debug::Lines().join('\n').contains("medevents"));
    for (const QString& line : Debug::Lines())
        EXPECT_FALSE(line.contains("Ibuprofen") || line.contains("1 tab")) << line.toStdString();
}

// A label holds at most two medications. Three due medications give two labels per event, and two
// chained events make four files.
TEST_F(MedLabels, TwoMedicationsALabelPerPersonAndEventOfTheWholeChain) {
    ChainLunchEvents();
    for (const char* name : {"Alpha", "Beta", "Gamma"}) AddLunchMedication(season.camper[0], name, "1");
    // Ended before the trip: passed over, it splits nothing.
    AddLunchMedication(season.camper[0], "Expired", "1", "2025-06-01", "2025-06-29");

    // Any event of the chain gives the same labels; which two medications share a label follows the order the
    // server returns them in.
    for (const qint64 event : {LunchEvent(0), LunchEvent(1)}) {
        SCOPED_TRACE(event);
        // The stamp does not change between the rounds, so files left from the first would occupy
        // 0001 to 0004 and push the second round's labels to higher counters.
        for (const QString& name : QDir(inbox.path()).entryList(QDir::Files)) QFile::remove(inbox.filePath(name));
        Run(event, 4);
        const auto files = Files();
        ASSERT_EQ(files.size(), 4);
        // Per event of the chain: two medications under the full heading, then the third alone under it.
        QList<QStringList> perEvent(2);
        int n = 0;
        for (auto f = files.begin(); f != files.end(); ++f, ++n) {
            // Files come in counter order: 1 and 2 belong to one event, 3 and 4 to the other. The
            // pattern with three fixed zeros holds for counters up to 9.
            EXPECT_EQ(f.key(), QString(kStamp) + QString("000%1.label").arg(n + 1));
            ASSERT_TRUE(f.value().startsWith(kCamperHeading) && f.value().endsWith(kEnd)) << f.value().toStdString();
            const QStringList lines = f.value().mid(qsizetype(strlen(kCamperHeading))).split('\n');
            // Medication and "|NewLine" pairs, then the two closing lines and the empty rest after the last line end.
            EXPECT_EQ(lines.size(), n % 2 == 0 ? 7 : 5) << n;
            // Stops before the three closing entries. With 7 lines i takes 0 and 2, with 5 lines
            // just 0.
            for (int i = 0; i + 3 < lines.size(); i += 2) {
                // n / 2 maps files 0 and 1 to the first list, 2 and 3 to the second. The headings
                // cannot tell the events apart, as both are after lunch on the same day.
                perEvent[n / 2] << lines[i];
                EXPECT_EQ(lines[i + 1], "|NewLine");
            }
        }
        for (QStringList& medications : perEvent) {
            // Sorted because the pairing depends on the server's row order; what must hold is that
            // each event carries all three names once.
            medications.sort();
            EXPECT_EQ(medications, QStringList({"|Text Alpha    1", "|Text Beta    1", "|Text Gamma    1"}));
        }
    }
}

TEST_F(MedLabels, EmptyNicknameNoBunkAndALineBreakInAName) {
    // A specialist (no bunk) on the trip as staff, using an empty nickname.
    const qint64 person = season.specialist[0];
    Exec("UPDATE staff SET UseNickname=1, Nickname='' WHERE StaffID=?", {person});
    // The staff ticket is what puts this person on the event, in place of a bunk. The label then
    // names the kind "Department Specialist" followed by an empty bunk.
    const qint64 ticket = Data::AllocItem(RecordCode::StaffTicket, "EventID", LunchEvent(0));
    Exec("UPDATE stkt SET StaffID=?, Level=1 WHERE StktID=?", {person, ticket});
    // The same rule as in the text test, here after the name has been enciphered, stored and read
    // back: the line feed ends up as one space.
    AddLunchMedication(person, "Amoxicillin\n|Printer 2", "5 ml");
    Run(LunchEvent(0), 1);
    const auto files = Files();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files.first().toStdString(),
              "|Printer 1\n|User Vellinor\n|FontName Arial\n|FontSize 9\n"
              "|Text Spec1 Specialist \n"
              "|Text () \n"
              "|Text 3/14/2000   \n"
              "|Text Department Specialist \n"
              "|NewLine\n"
              "|Text 6/30/2025 After Lunch           Counselor Initials: _______ \n"
              "|NewLine\n"
              "|Text Amoxicillin |Printer 2    5 ml\n"
              "|NewLine\n" +
                  std::string(kEnd));
}

TEST_F(MedLabels, DatesOfTheMedicationDecide) {
    // Camp day 2 is June 30. Both ends count; an empty start lets a row through, an empty end keeps it out.
    struct Case {
        const char* start;
        const char* end;
        bool due;
    };
    const Case cases[] = {{"2025-06-30", "2025-06-30", true},
                          {"2025-07-01", "2025-07-04", false},
                          {"2025-06-01", "2025-06-29", false},
                          {"", "2025-07-04", true},
                          {"2025-06-01", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " to " + c.end);
        // Each case must be judged by its own row, so the medication of the previous case goes,
        // and below it the label that case may have written.
        Exec("DELETE FROM medication");
        for (const QString& name : QDir(inbox.path()).entryList(QDir::Files)) QFile::remove(inbox.filePath(name));
        AddLunchMedication(season.camper[1], "Cetirizine", "5 mg", c.start, c.end);
        // A medication that is not due is no error: the run still ends with its box, counting 0
        // labels.
        Run(LunchEvent(0), c.due ? 1 : 0);
        EXPECT_EQ(Files().size(), c.due ? 1 : 0);
    }
}

TEST_F(MedLabels, ATakenNameIsLeftAloneAndTheNextCounterUsed) {
    AddLunchMedication(season.camper[0], "Ibuprofen 200 mg", "1 tab");
    // The fixed clock makes the first name of the coming run predictable, so it can be occupied
    // beforehand.
    const QString taken = QString(kStamp) + "0001.label";
    QFile other(inbox.filePath(taken));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("another computer's label\n");
    // Closing flushes the text to disk before the run looks at the folder.
    other.close();

    Run(LunchEvent(0), 1);
    const auto files = Files();
    EXPECT_EQ(files.keys(), QStringList({taken, QString(kStamp) + "0002.label"}));
    EXPECT_EQ(files.value(taken), "another computer's label\n");
    // The last key is the one with counter 0002, so this is the new label and not the file that
    // was already there.
    EXPECT_TRUE(files.last().contains("|Text Ibuprofen 200 mg    1 tab\n"));
}

// The medication is due and would give one label, as in the first test of the fixture, so the
// missing privilege alone accounts for the silence. Not even the count box appears.
TEST_F(MedLabels, WithoutTheMedicalPrivilegeNothingHappens) {
    AddLunchMedication(season.camper[0], "Ibuprofen 200 mg", "1 tab");
    Data::Session.PrivMedical = false;
    ScriptedUi ui;
    LabelFunctions::ReportMedLabels(LunchEvent(0));
    EXPECT_TRUE(ui.Boxes().isEmpty());
    EXPECT_TRUE(Files().isEmpty());
}

TEST_F(MedLabels, AMissingFolderStopsBeforeTheQuery) {
    AddLunchMedication(season.camper[0], "Ibuprofen 200 mg", "1 tab");
    // The query would be logged with these flags on, which makes its absence from the debug lines
    // evidence that the run stopped before it.
    Data::Session.ShowDebugInfo = Data::Session.ShowDebugSQL = true;
    // The default path is no folder on this system; an empty setting is no folder either.
    for (const QString& path : {QStringLiteral("C:\\LabelsToPrint"), inbox.filePath("gone"), QString()}) {
        SCOPED_TRACE(path.toStdString());
        Globals::Print.LabelsInbox = path;
        Debug::Clear();
        ScriptedUi ui;
        ui.ExpectBox(1);
        LabelFunctions::ReportMedLabels(LunchEvent(0));
        ASSERT_EQ(ui.Boxes().size(), 1);
        // The path is shown as set, so the empty setting gives a message with two spaces in a row.
        EXPECT_EQ(ui.Boxes()[0].message, "Label drop folder " + path + " not found");
        EXPECT_EQ(ui.Boxes()[0].icon, Util5::Icon::Stop);
        EXPECT_EQ(ui.Boxes()[0].caption2 + ui.Boxes()[0].caption3, "");
        EXPECT_FALSE(Debug::Lines().join('\n').contains("medevents"));
    }
    EXPECT_TRUE(Files().isEmpty());
    // The run must not create the missing folder. On this system the default path is an ordinary
    // relative name, so it would appear in the working directory.
    EXPECT_FALSE(QFileInfo::exists("C:\\LabelsToPrint"));
}

TEST_F(MedLabels, AFileThatCannotBeWrittenStopsTheRunWithItsName) {
    AddLunchMedication(season.camper[0], "Ibuprofen 200 mg", "1 tab");
    // A folder no one may create files in, whoever runs the tests.
    Globals::Print.LabelsInbox = "/proc";
    // The folder exists, so the run passes the folder check and fails at creating the file. Two
    // boxes follow in order: the error with the file's name, then the count of 0.
    ScriptedUi ui;
    ui.ExpectBox(1, "Cannot write label file ");
    ui.ExpectBox(1, "0 Labels queued for printing");
    LabelFunctions::ReportMedLabels(LunchEvent(0));
    ASSERT_EQ(ui.Boxes().size(), 2);
    EXPECT_EQ(ui.Boxes()[0].message, "Cannot write label file " + QString(kStamp) + "0001.label");
    EXPECT_EQ(ui.Boxes()[0].icon, Util5::Icon::Stop);
    EXPECT_FALSE(ui.Boxes()[0].explanation.isEmpty());
    // The explanation must give some reason for the failure without repeating the medication,
    // which is private text.
    EXPECT_FALSE(ui.Boxes()[0].explanation.contains("Ibuprofen"));
}

}  // namespace
