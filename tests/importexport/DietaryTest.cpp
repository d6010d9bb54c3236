// File > Export > "Dietary Information" and File > Import > "Dietary Information...": the file written for chosen
// persons, byte for byte, read back, and the stop boxes of a file that does not belong to the stored persons.
#include "data/Data_Calendar.h"
#include "data/Data_Session.h"
#include "importexport/DietaryInformation.h"
#include "importexport/ProgressSink.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"

#include <QDir>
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

class Dietary_ : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("DietaryInformation.csv"));
        saved = {Data::Session.PrivMedical, Data::Session.PrivMealPrep};
        savedBunkWord = Data::Days.BunkWord;
        Data::Session.PrivMedical = Data::Session.PrivMealPrep = true;
        Data::Days.BunkWord = QStringLiteral("Cabin");
        a = season.camper[0];
        b = season.camper[1];
        c = season.camper[2];
        Exec("UPDATE bunk SET Name='Oak' WHERE BunkID=?", {season.camperBunk[0]});
        Exec(
            "UPDATE staff SET Lastname='Zed', Firstname='Al', BirthDate='2012-03-04', Diet='Vegan', BunkID=? "
            "WHERE StaffID=?",
            {season.camperBunk[0], a});
        Exec(
            "UPDATE staff SET Lastname='Young', Firstname='Bo', BirthDate='2011-12-25', "
            "Diet='No nuts, \"really\"', BunkID=? WHERE StaffID=?",
            {season.camperBunk[0], b});
        Exec(
            "UPDATE staff SET Lastname='O''Neil', Firstname='Cy', BirthDate='2010-07-09', Diet='', BunkID=0 "
            "WHERE StaffID=?",
            {c});
    }
    void TearDown() override {
        if (saved.size() == 2) {
            Data::Session.PrivMedical = saved[0];
            Data::Session.PrivMealPrep = saved[1];
            Data::Days.BunkWord = savedBunkWord;
        }
        SeasonTest::TearDown();
    }
    QByteArray FileBytes() {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    void Export() {
        ui.NextFile(path);
        // Named with its folder, so that the user finds it.
        ui.ExpectBox(1, QStringLiteral("Dietary Information exported to ") + QDir::toNativeSeparators(path));
        ASSERT_TRUE(DietaryExport::Write({a, b, c}));
    }
    bool Import(const QByteArray& bytes, const QString& closing) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        ui.ExpectBox(1, QStringLiteral("Ready to import?"));
        ui.NextFile(path);
        ui.ExpectBox(1, closing);
        return DietaryImport::Run(sink);
    }
    QString Diet(qint64 id) {
        auto rs = Other()->Run(QStringLiteral("SELECT Diet FROM staff WHERE StaffID=?"), {id});
        return rs && !rs->AtEnd() ? rs->StringValue(0) : QStringLiteral("<none>");
    }
    qint64 Seq(qint64 id) { return Count(QStringLiteral("SELECT Seq FROM staff WHERE StaffID=?"), {id}); }
    QString LastBox() const { return ui.Boxes().isEmpty() ? QString() : ui.Boxes().back().message; }
    QString LastExplanation() const { return ui.Boxes().isEmpty() ? QString() : ui.Boxes().back().explanation; }

    QTemporaryDir dir;
    QString path;
    QList<bool> saved;
    QString savedBunkWord;
    qint64 a = 0, b = 0, c = 0;
    ScriptedUi ui;
    Sink sink;
};

const QByteArray kHeading = "Person ID,Last Name,First Name,Date of Birth,Cabin,Dietary Information\n";
const QByteArray kExportHeading = "ID,\"Last Name\",\"First Name\",\"Date of Birth\",Cabin,\"Dietary Information\"\n";

TEST_F(Dietary_, ExportIsByteForByteAndImportsBackUnchanged) {
    Export();
    const QByteArray expected = kExportHeading + QByteArray::number(c) + ",\"O'Neil\",Cy,\"7/9/2010\",,\n" +
                                QByteArray::number(b) + ",Young,Bo,\"12/25/2011\",Oak,\"No nuts, \"\"really\"\"\"\n" +
                                QByteArray::number(a) + ",Zed,Al,\"3/4/2012\",Oak,Vegan\n";
    EXPECT_EQ(FileBytes(), expected);

    const qint64 seqB = Seq(b);
    ASSERT_TRUE(Import(expected, QStringLiteral("Updated ")));
    EXPECT_EQ(LastBox(), "Updated 0 records");
    EXPECT_EQ(Seq(b), seqB);

    // The stored text changed since: the file's text goes back in, comma and quotes included.
    Exec("UPDATE staff SET Diet='Gluten free' WHERE StaffID=?", {b});
    ASSERT_TRUE(Import(expected, QStringLiteral("Updated ")));
    EXPECT_EQ(LastBox(), "Updated 1 record");
    EXPECT_EQ(Diet(b), "No nuts, \"really\"");
    EXPECT_EQ(Seq(b), seqB + 1);
}

TEST_F(Dietary_, CancelledSaveDialogWritesNothing) {
    ui.NextFile(QString());
    EXPECT_TRUE(DietaryExport::Write({a}));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(Dietary_, StopBoxesInOrderWithTheLineAsExplanation) {
    const QByteArray id = QByteArray::number(a);
    struct Case {
        QByteArray line;
        QString message;
    };
    const Case cases[] = {
        {"   ", "Incorrect number of columns (1)"},
        {id + ",Zed,Al,\"3/4/2012\",Oak,\"a, b\",x", "Incorrect number of columns (7)"},
        {"999999,Zed,Al,\"3/4/2012\",Oak,Vegan", "Import cancelled: Person ID 999999 does not exist."},
        {id + ",Zed ,Al,\"3/4/2012\",Oak,Vegan", "Import cancelled: Last Name (Zed) does not match."},
        {id + ",ZED,Alf,\"3/4/2012\",Oak,Vegan", "Import cancelled: First Name (Al) does not match."},
        {id + ",ZED,al,\"3/5/2012\",Oak,Vegan", "Import cancelled: Birth Date (3/4/2012) does not match."},
        {id + ",Zed,Al,soon,Oak,Vegan", "Import cancelled: Birth Date (3/4/2012) does not match."},
        {id + ",Zed,Al,\"3/4/2012\",Oak,", "Import cancelled: You cannot remove existing dietary information (Vegan)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line.toStdString());
        // A good line before the bad one is not written either.
        const QByteArray good = QByteArray::number(b) + ",Young,Bo,12/25/2011,,Changed\n";
        EXPECT_FALSE(Import(kHeading + good + k.line + "\n", k.message));
        EXPECT_EQ(LastBox(), k.message);
        // The line as read, its double quotes removed, and nothing else.
        EXPECT_EQ(LastExplanation(), QString::fromUtf8(k.line).remove(QLatin1Char('"')));
        EXPECT_EQ(Diet(b), "No nuts, \"really\"");
    }
}

// Another user renames or deletes a person of the file while it is checked: the import, which resolves its persons
// again inside the unit that writes, stops as the check would have, and writes no line.
TEST_F(Dietary_, APersonChangedWhileTheFileIsCheckedStopsTheImport) {
    struct Case {
        const char* what;
        QString sql;
        QString message;
    };
    const Case cases[] = {
        {"renamed", "UPDATE staff SET Lastname='Zee', Seq=Seq+1 WHERE StaffID=?",
         "Import cancelled: Last Name (Zee) does not match."},
        {"deleted", "DELETE FROM staff WHERE StaffID=?",
         "Import cancelled: Person ID " + QString::number(a) + " does not exist."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const QByteArray good = QByteArray::number(b) + ",Young,Bo,12/25/2011,,Changed\n";
        const QByteArray line = QByteArray::number(a) + ",Zed,Al,3/4/2012,Oak,Vegan and more";
        Exec("UPDATE staff SET Lastname='Zed' WHERE StaffID=?", {a});
        sink.meanwhile = [&] { Exec(k.sql, {a}); };
        EXPECT_FALSE(Import(kHeading + good + line + "\n", k.message));
        EXPECT_EQ(LastBox(), k.message);
        EXPECT_EQ(LastExplanation(), QString::fromUtf8(line));
        EXPECT_EQ(Diet(b), "No nuts, \"really\"");
        EXPECT_NE(Diet(a), "Vegan and more");
    }
}

TEST_F(Dietary_, CaseOnlyChangeAndNewTextAndBlankLines) {
    const qint64 seqA = Seq(a);
    ASSERT_TRUE(Import(kHeading + "\n" + QByteArray::number(a) + ",zed,AL,3/4/2012,anything,VEGAN\n\n" +
                           QByteArray::number(c) + ",O'Neil,Cy,7/9/2010,,Halal\n",
                       QStringLiteral("Updated ")));
    EXPECT_EQ(LastBox(), "Updated 1 record");
    EXPECT_EQ(Diet(a), "Vegan");
    EXPECT_EQ(Seq(a), seqA);
    EXPECT_EQ(Diet(c), "Halal");

    ASSERT_TRUE(Import(kHeading, QStringLiteral("Updated ")));
    EXPECT_EQ(LastBox(), "Updated 0 records");
}

// Each line in turn is compared with the text the lines before it left, and counted when it changes it; the last
// one is stored.
TEST_F(Dietary_, LinesAboutOnePersonAreWrittenAndCountedInTurn) {
    const QByteArray line = QByteArray::number(c) + ",O'Neil,Cy,7/9/2010,,";
    ASSERT_TRUE(Import(kHeading + line + "Halal\n" + line + "halal\n" + line + "Kosher\n" + line + "Halal\n",
                       QStringLiteral("Updated ")));
    EXPECT_EQ(LastBox(), "Updated 3 records");
    EXPECT_EQ(Diet(c), "Halal");
}

// The import writes and asks its rights again; the export is open to every user, as the person editor shows the
// diet to all and the file is made for the kitchen.
TEST_F(Dietary_, TheImportRetestsItsRightsAndTheExportNeedsNone) {
    Data::Session.PrivMealPrep = false;
    ui.ExpectBox(1, QStringLiteral("You do not have the rights for this command"));
    EXPECT_FALSE(DietaryImport::Run(sink));
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].explanation, QStringLiteral("It needs these rights: Update and Meal Prep."));

    Data::Session.PrivMedical = false;
    bool picker = false;
    ui.ExpectModal([&picker](QDialog&) {
        picker = true;
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(DietaryExport::Run());
    EXPECT_TRUE(picker);
    EXPECT_EQ(ui.Boxes().size(), 1);
}

// The file holds health data and is opened in a spreadsheet: it is its owner's alone, even when it replaces a file
// others could read, and no text of it starts a formula there; the import takes the texts back as they were.
TEST_F(Dietary_, ExportIsOwnerOnlyWithoutFormulasAndImportsBack) {
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        ASSERT_TRUE(old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                       QFileDevice::ReadOther));
    }
    Exec("UPDATE staff SET Diet='=SUM(A1)' WHERE StaffID=?", {a});
    Exec("UPDATE staff SET Diet='-5' WHERE StaffID=?", {b});
    Exec("UPDATE staff SET Diet='@cmd', Firstname='+Cy' WHERE StaffID=?", {c});
    Export();
    const QByteArray expected = kExportHeading + QByteArray::number(c) +
                                ",\"O'Neil\",\"'+Cy\",\"7/9/2010\",,\"'@cmd\"\n" + QByteArray::number(b) +
                                ",Young,Bo,\"12/25/2011\",Oak,\"-5\"\n" + QByteArray::number(a) +
                                ",Zed,Al,\"3/4/2012\",Oak,\"'=SUM(A1)\"\n";
    EXPECT_EQ(FileBytes(), expected);
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(path) & others, QFileDevice::Permissions());

    ASSERT_TRUE(Import(expected, QStringLiteral("Updated ")));
    EXPECT_EQ(LastBox(), "Updated 0 records");
    EXPECT_EQ(Diet(a), "=SUM(A1)");
    EXPECT_EQ(Diet(c), "@cmd");
}

}  // namespace
