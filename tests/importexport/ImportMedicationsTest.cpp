// File > Import > "Medications...": real files read into the small season, with the boxes they give and the
// records they leave, read back with the person's key.
#include "data/Data_Cipher.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "importexport/ImportMedications.h"
#include "importexport/ProgressSink.h"
#include "people/People.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

namespace {

class Sink : public ProgressSink {
public:
    // Runs once, when the last line has been checked: what another user does meanwhile.
    std::function<void()> meanwhile;
    void SetProgress(double percent) override {
        if (percent >= 100 && meanwhile) std::exchange(meanwhile, nullptr)();
    }
    void SetStatus(const QString&) override {}
};

const QByteArray kHeading = "PID,Last,First,MedID,Name,Dose,Time,Start,End,Notes\n";
const QString kRefused =
    QStringLiteral("Cannot import medications because the following errors. Correct the import data and try again.");

class ImportMedications_ : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("meds.csv"));
        savedMedical = Data::Session.PrivMedical;
        Data::Session.PrivMedical = true;
        person = season.camper[0];
        other = season.camper[1];
        Exec("UPDATE staff SET ExternalID=501, Lastname='Moss', Active=1 WHERE StaffID=?", {person});
        Exec("UPDATE staff SET ExternalID=502, Lastname='Reed', Active=1 WHERE StaffID=?", {other});
    }
    void TearDown() override {
        Data::Session.PrivMedical = savedMedical;
        SeasonTest::TearDown();
    }
    // The introduction answered "Next", the file chosen, then one closing box answered.
    bool Import(const QByteArray& rows, const QString& closing) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(kHeading + rows);
        f.close();
        ui.ExpectBox(1, QStringLiteral("Ready to import?"));
        ui.NextFile(path);
        ui.ExpectBox(1, closing);
        return MedicationsImport::Run(sink);
    }
    QString LastBox() const { return ui.Boxes().isEmpty() ? QString() : ui.Boxes().back().message; }
    QString LastExplanation() const { return ui.Boxes().isEmpty() ? QString() : ui.Boxes().back().explanation; }
    qint64 Records() { return Count(QStringLiteral("SELECT COUNT(*) FROM medication")); }
    QString Column(const char* column, qint64 medID) {
        auto rs = Other()->Run(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM medication WHERE MedID=?"),
                               {medID});
        return rs && !rs->AtEnd() ? rs->StringValue(0) : QStringLiteral("<none>");
    }
    qint64 ByNumber(qint64 number) {
        return Count(QStringLiteral("SELECT MedID FROM medication WHERE ExternalMedID=?"), {number});
    }

    QTemporaryDir dir;
    QString path;
    bool savedMedical = false;
    qint64 person = 0;
    qint64 other = 0;
    ScriptedUi ui;
    Sink sink;
};

TEST_F(ImportMedications_, EveryFailedCheckListedAndNothingWritten) {
    const qint64 before = Records();
    ASSERT_TRUE(
        Import("501,Moss,Amy,7,Ibuprofen,200mg,Breakfast,6/28/2025,7/4/2025,\n"
               "999,Moss,Amy,8,X,1,Breakfest,6/28/2025,7/4/2025,\n"
               "501,Moss,Amy,9,X,1,Bedtime ,6/28/2025,,\n"
               ",,,,,,,,,\n"
               "501,Moss,Amy,10,X\n"
               "0,Moss,Amy,0,X,1,BEDTIME,6/28/2025,7/4/2025,\n"
               "501,Moss,Amy,11,X,123456789012345678901,Lunch,6/28/2025,7/4/2025,\n",
               kRefused));
    EXPECT_EQ(LastBox(), kRefused);
    const QStringList lines = LastExplanation().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList expected = {
        "Amy Moss (Last name doesn't match ID, or invalid ID)",
        "Amy Moss (Invalid delivery time: Breakfest)",
        "Amy Moss (Invalid End Date )",
        "Amy Moss (Invalid delivery time: Bedtime )",
        "  (Last name doesn't match ID, or invalid ID)",
        "  (Invalid Start Date )",
        "  (Invalid End Date )",
        "  (Invalid delivery time: )",
        "  (Invalid Medication ID )",
        "Line 6 \"501,Moss,Amy,10,X\" (5 fields, 10 needed)",
        "Amy Moss (Last name doesn't match ID, or invalid ID)",
        "Amy Moss (Invalid Medication ID 0)",
        "Amy Moss (Dose longer than 20 characters)",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(Records(), before);
}

// Counts count lines: two lines of one medication number (two times of day) make one record, and the box counts
// both. A new record is stored as its first version.
TEST_F(ImportMedications_, SameNumberTwiceMakesOneRecordAndSecondRunUpdates) {
    const qint64 before = Records();
    const QByteArray rows =
        "501,Moss,Amy,7,Ibuprofen,200mg,Breakfast,6/28/2025,7/4/2025,with food\n"
        "501,Moss,Amy,7,\"Ibuprofen, forte\",400mg,dinner,6/29/2025,7/5/2025,\"after \\\"meal\\\"\"\n";
    ASSERT_TRUE(Import(rows, QStringLiteral("Imported ")));
    EXPECT_EQ(LastBox(), "Imported 2 Medications");
    EXPECT_EQ(Records(), before + 1);
    const qint64 med = ByNumber(7);
    ASSERT_NE(med, 0);
    const QString key = People::GetMEK(person);
    EXPECT_EQ(Column("StaffID", med).toLongLong(), person);
    EXPECT_EQ(Data::ReadMedData(Column("Medication", med), key, true), "Ibuprofen, forte");
    EXPECT_EQ(Data::ReadMedData(Column("Dose", med), key, false), "400mg");
    EXPECT_EQ(Data::ReadMedData(Column("Notes", med), key, false), "after \"meal\"");
    EXPECT_EQ(Column("Breakfast", med), "1");
    EXPECT_EQ(Column("Dinner", med), "1");
    EXPECT_EQ(Column("Lunch", med), "0");
    EXPECT_EQ(Column("Seq", med), "1");
    EXPECT_TRUE(Column("StartDate", med).startsWith("2025-06-29")) << Column("StartDate", med).toStdString();

    // Again, with the time changed: nothing new, the old time kept.
    ASSERT_TRUE(Import("501,Moss,Amy,7,Ibuprofen,200mg,Lunch,6/28/2025,7/4/2025,\n", QStringLiteral("Imported ")));
    EXPECT_EQ(LastBox(), "Imported 1 Medications");
    EXPECT_EQ(Records(), before + 1);
    EXPECT_EQ(Column("Lunch", med), "1");
    EXPECT_EQ(Column("Dinner", med), "1");
    EXPECT_EQ(Column("Seq", med), "2");

    // Two identical lines: one record, both lines counted.
    ASSERT_TRUE(
        Import("501,Moss,Amy,8,Aspirin,1,Lunch,6/28/2025,7/4/2025,\n"
               "501,Moss,Amy,8,Aspirin,1,Lunch,6/28/2025,7/4/2025,\n",
               QStringLiteral("Imported ")));
    EXPECT_EQ(LastBox(), "Imported 2 Medications");
    EXPECT_EQ(Records(), before + 2);
}

// Another user stores a record of the file's medication number, or removes the one stored, while the file is
// checked: insert or update is decided from what is stored when the import writes.
TEST_F(ImportMedications_, InsertOrUpdateIsDecidedWhenTheImportWrites) {
    const QByteArray row = "501,Moss,Amy,7,Ibuprofen,200mg,Lunch,6/28/2025,7/4/2025,\n";
    // Made meanwhile: updated, not made a second time.
    const qint64 before = Records();
    qint64 theirs = 0;
    sink.meanwhile = [&] {
        theirs = Data::AllocItem(RecordCode::Medication);
        Exec("UPDATE medication SET StaffID=?, ExternalMedID=7, Dinner=1, Seq=1 WHERE MedID=?", {person, theirs});
    };
    ASSERT_TRUE(Import(row, QStringLiteral("Imported ")));
    EXPECT_EQ(LastBox(), "Imported 1 Medications");
    EXPECT_EQ(Records(), before + 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM medication WHERE ExternalMedID=7"), 1);
    EXPECT_EQ(Column("Lunch", theirs), "1");
    EXPECT_EQ(Column("Dinner", theirs), "1");
    // Removed meanwhile: made again, as for a number not stored.
    sink.meanwhile = [&] { Exec("DELETE FROM medication WHERE MedID=?", {theirs}); };
    ASSERT_TRUE(Import(row, QStringLiteral("Imported ")));
    EXPECT_EQ(Records(), before + 1);
    const qint64 made = ByNumber(7);
    EXPECT_NE(made, theirs);
    EXPECT_EQ(Column("StaffID", made).toLongLong(), person);
    EXPECT_EQ(Data::ReadMedData(Column("Medication", made), People::GetMEK(person), true), "Ibuprofen");
}

// New records get their keys in the order of the file's lines, whatever dose time each line sets.
TEST_F(ImportMedications_, NewRecordsTakeKeysInLineOrder) {
    ASSERT_TRUE(
        Import("501,Moss,Amy,21,A,1,Lunch,6/28/2025,7/4/2025,\n"
               "501,Moss,Amy,22,B,1,Breakfast,6/28/2025,7/4/2025,\n"
               "501,Moss,Amy,23,C,1,Lunch,6/28/2025,7/4/2025,\n",
               QStringLiteral("Imported ")));
    EXPECT_EQ(LastBox(), "Imported 3 Medications");
    EXPECT_LT(ByNumber(21), ByNumber(22));
    EXPECT_LT(ByNumber(22), ByNumber(23));
    EXPECT_EQ(Column("Breakfast", ByNumber(21)), "0");
    EXPECT_EQ(Column("Lunch", ByNumber(22)), "0");
}

TEST_F(ImportMedications_, HandEnteredAndOtherPersonsRecordsAreNeverTouched) {
    const qint64 hand = Data::AllocItem(RecordCode::Medication, QStringLiteral("StaffID"), person);
    const qint64 theirs = Data::AllocItem(RecordCode::Medication, QStringLiteral("StaffID"), other);
    Exec("UPDATE medication SET ExternalMedID=70 WHERE MedID=?", {theirs});
    ASSERT_TRUE(
        Import("501,Moss,Amy,,X,1,Lunch,6/28/2025,7/4/2025,\n"
               "501,Moss,Amy,70,X,1,Lunch,6/28/2025,7/4/2025,\n",
               kRefused));
    EXPECT_EQ(LastExplanation(),
              "Amy Moss (Invalid Medication ID )\nAmy Moss (Medication ID 70 belongs "
              "to another person)\n");
    EXPECT_EQ(Column("Seq", hand), "0");
    EXPECT_EQ(Column("Seq", theirs), "0");
    // A new number named for two persons in one file would put one person's texts under the other's key.
    const qint64 before = Records();
    ASSERT_TRUE(
        Import("501,Moss,Amy,71,X,1,Lunch,6/28/2025,7/4/2025,\n"
               "502,Reed,Bo,71,Y,1,Lunch,6/28/2025,7/4/2025,\n",
               kRefused));
    EXPECT_EQ(LastExplanation(), "Bo Reed (Medication ID 71 belongs to another person)\n");
    EXPECT_EQ(Records(), before);
}

TEST_F(ImportMedications_, TextLimitsCountCharactersAndTheLongestTextsAreStored) {
    // 99 and 20 characters of four UTF-8 bytes each, 255 of two: the widest texts the limits let through.
    QByteArray emoji99, emoji20, accented255;
    for (int i = 0; i < 99; ++i) emoji99 += "\xF0\x9F\x98\x80";
    for (int i = 0; i < 20; ++i) emoji20 += "\xF0\x9F\x98\x80";
    for (int i = 0; i < 255; ++i) accented255 += "\xC3\xA9";
    ASSERT_TRUE(Import("501,Moss,Amy,12," + emoji99 + "," + emoji20 + ",Lunch,6/28/2025,7/4/2025," + accented255 + "\n",
                       QStringLiteral("Imported ")));
    const qint64 med = ByNumber(12);
    ASSERT_GT(med, 0);
    const QString key = People::GetMEK(person);
    EXPECT_EQ(Data::ReadMedData(Column("Medication", med), key, true), QString::fromUtf8(emoji99));
    EXPECT_EQ(Data::ReadMedData(Column("Dose", med), key, false), QString::fromUtf8(emoji20));
    EXPECT_EQ(Data::ReadMedData(Column("Notes", med), key, false), QString::fromUtf8(accented255));

    ASSERT_TRUE(
        Import("501,Moss,Amy,13," + QByteArray(100, 'n') + ",1,Lunch,6/28/2025,7/4/2025," + QByteArray(256, 'x') + "\n",
               kRefused));
    EXPECT_EQ(LastExplanation(),
              "Amy Moss (Medication Name longer than 99 characters)\nAmy Moss "
              "(Notes longer than 255 characters)\n");
}

// The exporting system's quoting: a doubled quote inside quotes yields nothing, a backslash takes the next character
// as it is; lines end at any of the usual ends, and lines of length zero between the records are no medications.
TEST_F(ImportMedications_, LinesConvertedByTheFilesOwnQuotingAndBlankLinesNotCounted) {
    ASSERT_TRUE(
        Import("\n501,Moss,Amy,31,\"Cream, \"\"strong\"\"\",1,Lunch,6/28/2025,7/4/2025,a\\,b \\\\ c\\\n\n\r\n"
               "\r502,Reed,Bo,32,X,\"1, twice\",\"Dinner\",6/28/2025,7/4/2025,say \\\"hi\\\"\r\n\n",
               QStringLiteral("Imported ")));
    EXPECT_EQ(LastBox(), "Imported 2 Medications");
    const qint64 cream = ByNumber(31);
    const qint64 x = ByNumber(32);
    ASSERT_GT(cream, 0);
    ASSERT_GT(x, 0);
    EXPECT_EQ(Data::ReadMedData(Column("Medication", cream), People::GetMEK(person), true), "Cream, strong");
    EXPECT_EQ(Data::ReadMedData(Column("Notes", cream), People::GetMEK(person), false), "a,b \\ c");
    EXPECT_EQ(Data::ReadMedData(Column("Dose", x), People::GetMEK(other), false), "1, twice");
    EXPECT_EQ(Data::ReadMedData(Column("Notes", x), People::GetMEK(other), false), "say \"hi\"");
    EXPECT_EQ(Column("Dinner", x), "1");
}

TEST_F(ImportMedications_, EmptyFileCountsNothing) {
    ASSERT_TRUE(Import("", QStringLiteral("Imported ")));
    EXPECT_EQ(LastBox(), "Imported 0 Medications");
}

}  // namespace
