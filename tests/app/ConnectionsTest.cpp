/*
 * Checks App's connection functions against fixed results: six values are joined into a
 * comma-separated text, kept as Base64 in numbered slots, enciphered for the options file, and
 * exported to or imported from a connection file. The slots and the current index are globals, so
 * the Connections fixture clears them before each of its tests. A ScriptedUi answers dialogs and
 * message boxes, and its answers have to be queued before the call that asks for them. A last test
 * without the fixture covers the file type list and dialog filters.
 */
#include "app/App.h"
#include "util/FileTypes.h"
#include "support/ScriptedUi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The pinned text, Base64, file and options entries below derive from these values, so changing
// one character here breaks them. No value holds a comma, since export refuses those.
const App::ConnectionValues kOffice{"Camp Office", "db.example.org", "3306", "office", "s3cret!", "camp2025"};
// The file the shipped keys give for kOffice. It must never change: connection files already sent to other
// computers are read with the same keys.
const QByteArray kOfficeFile =
    "[Camp Office]\n==hIzX4K9iWMKyCTYFPTWfFzaztX6rIRCx6gOQT5ETH+mq9FRZaM7EH7pZmzfqkHNOMTJ04VsACQ==\n";

App::ConnectionValues Numbered(int n) {
    return {QStringLiteral("Camp %1").arg(n), "h", "3306", "u", "p", QStringLiteral("db%1").arg(n)};
}

// Compares all six fields at once through their joined text. The values compared in this file hold
// no commas, which could shift the field borders unnoticed.
bool Same(const App::ConnectionValues& a, const App::ConnectionValues& b) {
    return App::ConnectionText(a) == App::ConnectionText(b);
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// Group and other bits must all be clear, and the owner's read and write bits both set; the
// owner's execute bit is not looked at. Adding ReadGroup alone is enough to fail.
bool OwnerOnly(const QString& path) {
    const QFileDevice::Permissions p = QFileInfo(path).permissions();
    const QFileDevice::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    return (p & others) == QFileDevice::Permissions() && p.testFlag(QFile::ReadOwner) && p.testFlag(QFile::WriteOwner);
}

// A failed ASSERT_TRUE leaves only this helper, so the calling test runs on with the failure
// recorded. The file is closed when f goes out of scope, which flushes the bytes before the caller
// needs them.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class Connections : public ::testing::Test {
protected:
    // Both globals outlive a test, so entries left by one would take up slots in the next and
    // shift the expected numbers. A fatal failure here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        App::DatabaseConnection.fill(QString());
        App::DatabaseConnectionIndex = 0;
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(Connections, StoredFormIsTheBase64OfTheConnectionText) {
    EXPECT_EQ(App::ConnectionText(kOffice), "Camp Office,db.example.org,3306,office,s3cret!,camp2025");
    const QString stored = App::StoreConnection(kOffice);
    EXPECT_EQ(stored, "Q2FtcCBPZmZpY2UsZGIuZXhhbXBsZS5vcmcsMzMwNixvZmZpY2UsczNjcmV0ISxjYW1wMjAyNQ==");
    // Entries wrapped at 76 characters read like single-line ones.
    QString wrapped = stored;
    // The text has 55 characters, so its Base64 has 76 and position 76 is the end. The later
    // position is filled first because an insertion at 30 would move it.
    wrapped.insert(76, "\r\n");
    wrapped.insert(30, "\n");
    ASSERT_TRUE(App::ReadConnection(wrapped));
    EXPECT_TRUE(Same(*App::ReadConnection(wrapped), kOffice));
}

// Six values need exactly five commas. Six commas make seven empty values and are refused; five
// make six empty values and are accepted, so emptiness is not checked at this level. The comma
// inside "Camp, 2025" counts as a separator and brings that text to seven.
TEST_F(Connections, TextsWithoutExactlySixValuesHaveNoReading) {
    const QString texts[] = {"",
                             "a",
                             "name,host,3306,user,secret",
                             "name,host,3306,user,pass,word,db",
                             ",,,,,,",
                             "Camp, 2025,host,3306,user,secret,db"};
    for (const QString& t : texts) {
        EXPECT_FALSE(App::ParseConnectionText(t)) << t.toStdString();
        EXPECT_FALSE(App::ReadConnection(QString::fromLatin1(t.toUtf8().toBase64()))) << t.toStdString();
    }
    EXPECT_TRUE(App::ParseConnectionText(",,,,,"));
    // The name is whatever precedes the first comma and needs no complete entry: this text has
    // only three values.
    EXPECT_EQ(App::ConnectionName(QString::fromLatin1(QByteArray("Camp, 2025,host").toBase64())), "Camp");

    // Slots run from 1 to 25, so 0 means nothing is current, and -1 and 26 lie outside on either
    // side.
    for (qint64 index : {0, -1, 26, 1}) {  // slot 1 is empty
        App::DatabaseConnectionIndex = index;
        EXPECT_FALSE(App::CurrentConnection()) << index;
    }
}

// AddConnection returns the slot it filled, or 0 when all 25 are taken. Slot 0 stays empty because
// counting starts at 1.
TEST_F(Connections, TwentyFiveSlotsStayWithoutAGap) {
    for (int n = 1; n <= 25; ++n) EXPECT_EQ(App::AddConnection(App::StoreConnection(Numbered(n))), n);
    EXPECT_EQ(App::AddConnection(App::StoreConnection(Numbered(26))), 0);
    EXPECT_EQ(App::ConnectionCount(), 25);
    EXPECT_TRUE(App::DatabaseConnection[0].isEmpty());

    App::DeleteConnection(3);
    EXPECT_EQ(App::ConnectionCount(), 24);
    EXPECT_TRUE(App::DatabaseConnection[25].isEmpty());
    for (int slot = 1; slot <= 24; ++slot) {
        // Deleting slot 3 moves the later entries down by one: slot 2 keeps Camp 2, slot 3 now
        // holds Camp 4 and slot 24 holds Camp 25.
        const int n = slot < 3 ? slot : slot + 1;
        EXPECT_TRUE(Same(*App::ReadConnection(App::DatabaseConnection[size_t(slot)]), Numbered(n))) << slot;
    }
    App::DeleteConnection(0);
    App::DeleteConnection(26);
    EXPECT_EQ(App::ConnectionCount(), 24);
    EXPECT_EQ(App::AddConnection(App::StoreConnection(Numbered(30))), 25);
}

// The order ignores case; by character code "archive" would come last. The index has to move with
// its entry, here from 1 to 2, or another connection would become current. An index of 0 refers to
// no entry and stays 0.
TEST_F(Connections, SortingByNameFollowsTheCurrentConnection) {
    for (const char* name : {"Lakeside", "archive", "Main"})
        App::AddConnection(App::StoreConnection({name, "h", "1", "u", "p", "d"}));
    App::DatabaseConnectionIndex = 1;  // "Lakeside"
    App::SortConnections();
    QStringList names;
    for (qint64 slot = 1; slot <= App::ConnectionCount(); ++slot)
        names << App::ConnectionName(App::DatabaseConnection[size_t(slot)]);
    EXPECT_EQ(names, QStringList({"archive", "Lakeside", "Main"}));
    EXPECT_EQ(App::DatabaseConnectionIndex, 2);
    EXPECT_TRUE(App::DatabaseConnection[4].isEmpty());

    App::DatabaseConnectionIndex = 0;
    App::SortConnections();
    EXPECT_EQ(App::DatabaseConnectionIndex, 0);
}

TEST_F(Connections, OptionsEntriesAreEncipheredPerSlot) {
    const QString stored = App::StoreConnection(kOffice);
    // Pinned like the connection file: options files already written are read with the same keys.
    EXPECT_EQ(App::EncodeConnectionEntry(1, stored),
              "==PLh2Vf5PMqOCptVKgoSbXdDEBdZ9VoZH0Md+IgYwEZGM7WHtSExq2ZtIXauqJxwvMgrKDEiY8wHGYGyrIv05z2XyO2+92T6tz/"
              "NmyQ==");
    EXPECT_EQ(
        App::EncodeConnectionEntry(25, stored),
        "==R6eIMi+FdDrgolXrA24W2f4luPEaJenLk93pzYc/aLH1fMpUQyJ5Xe3ClbmBRVqQX2tNj2Dq4gKJLGsIxYvzSjK6OnmNO9ft0IJXNw==");
    // The set drops duplicates, so two slots giving the same entry would leave fewer than 25 in
    // it. Because an entry decodes only with its own slot's key, as the check with slots 1 and 2
    // shows, one that moves to another slot has to be encoded anew.
    QSet<QString> entries;
    for (qint64 slot = 1; slot <= 25; ++slot) {
        const QString entry = App::EncodeConnectionEntry(slot, stored);
        EXPECT_FALSE(entry.contains('\n'));
        EXPECT_FALSE(entry.contains("s3cret"));
        entries.insert(entry);
        EXPECT_EQ(App::DecodeConnectionEntry(slot, entry), stored) << slot;
    }
    EXPECT_EQ(entries.size(), 25);  // every slot has a key of its own
    EXPECT_NE(App::DecodeConnectionEntry(2, App::EncodeConnectionEntry(1, stored)), stored);
    // Entries of older options files are stored connections as they stand.
    EXPECT_EQ(App::DecodeConnectionEntry(4, stored), stored);
}

TEST_F(Connections, ExportWritesTheFileByteForByteOwnerOnly) {
    ScriptedUi ui;
    const QString path = Path("Camp Office.DatabaseConnection");
    // The target already exists and is readable by group and others, so the test shows that export
    // also narrows the rights of a file it overwrites.
    WriteFile(path, "an older file, readable by everyone");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    ui.NextFile(path);
    ui.ExpectBox(1, "Database configuration saved to Camp Office.DatabaseConnection");
    ASSERT_TRUE(App::ExportConnectionFile(kOffice));

    EXPECT_EQ(ReadAll(path), kOfficeFile);
    EXPECT_TRUE(OwnerOnly(path));
    ASSERT_EQ(ui.FileRequests().size(), 1);
    EXPECT_EQ(ui.FileRequests()[0].kind, Ui::FileRequest::Save);
    EXPECT_EQ(ui.FileRequests()[0].suggestedName, "Camp Office.DatabaseConnection");
    EXPECT_EQ(ui.FileRequests()[0].filter, "Database Connection (*.DatabaseConnection)");
    const Ui::MessageBoxRequest& box = ui.Boxes()[0];
    EXPECT_EQ(box.icon, 0);
    EXPECT_EQ(box.message, "Database configuration saved to Camp Office.DatabaseConnection");
    EXPECT_EQ(box.explanation,
              "You can send this file to another person so they can connect to this schedule "
              "database.");

    // A new file is owner-only from the start.
    const QString fresh = Path("fresh.DatabaseConnection");
    ui.NextFile(fresh);
    ui.ExpectBox(1, "Database configuration saved to fresh.DatabaseConnection");
    ASSERT_TRUE(App::ExportConnectionFile(kOffice));
    EXPECT_TRUE(OwnerOnly(fresh));
}

// Both refusals come before the save dialog, as the empty request list shows. The boxes are kept
// in order, so index 1 belongs to the second refusal, and the cancelled export leaves the count at
// 2.
TEST_F(Connections, ExportRefusesMissingValuesAndCommas) {
    ScriptedUi ui;
    App::ConnectionValues noPassword = kOffice;
    noPassword.Password.clear();
    ui.ExpectBox(1, "Cannot save connection file: required data is missing.");
    EXPECT_FALSE(App::ExportConnectionFile(noPassword));
    EXPECT_EQ(ui.Boxes()[0].icon, 2);

    App::ConnectionValues comma = kOffice;
    comma.Name = "Office, main";
    ui.ExpectBox(1, "Cannot save connection file: a value contains a comma.");
    EXPECT_FALSE(App::ExportConnectionFile(comma));
    EXPECT_EQ(ui.Boxes()[1].explanation, "Remove the comma from the friendly name and try again.");
    EXPECT_TRUE(ui.FileRequests().isEmpty());

    ui.NextFile(QString());  // cancelled: no file, no box
    EXPECT_FALSE(App::ExportConnectionFile(kOffice));
    EXPECT_EQ(ui.Boxes().size(), 2);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// The first line may hold another name or nothing, since all the values, the name included, come
// from the second. Lines may end in LF, CRLF or a single CR, and the second may also end with the
// file.
TEST_F(Connections, ImportReadsTheSecondLineWhateverFollows) {
    const QByteArray second = kOfficeFile.mid(kOfficeFile.indexOf('\n') + 1);
    const QByteArray files[] = {
        kOfficeFile,
        kOfficeFile + "[Autologin]\nUsername\tnurse\nPassword\t==abc\nValidation\txyz\n",
        "\n" + second,
        "[Another Name]\r\n" + second.chopped(1) + "\r\n",
        "[Old Mac]\r" + second.chopped(1),
    };
    ScriptedUi ui;
    int n = 0;
    for (const QByteArray& bytes : files) {
        const QString path = Path(QStringLiteral("f%1.DatabaseConnection").arg(++n));
        WriteFile(path, bytes);
        ui.NextFile(path);
        const auto values = App::ImportConnectionFile();
        ASSERT_TRUE(values) << bytes.toStdString();
        EXPECT_TRUE(Same(*values, kOffice)) << bytes.toStdString();
    }
    EXPECT_TRUE(ui.Boxes().isEmpty());
    ASSERT_FALSE(ui.FileRequests().isEmpty());
    EXPECT_EQ(ui.FileRequests()[0].kind, Ui::FileRequest::Open);
    EXPECT_EQ(ui.FileRequests()[0].title, "Select the Database Connection file");
    EXPECT_TRUE(ui.FileRequests()[0].filter.isEmpty());
}

TEST_F(Connections, ExportThenImportGivesTheSameValues) {
    // Letters outside ASCII, spaces, quotes and a backslash have to survive the way out and back.
    // A comma is left out because export refuses it.
    const App::ConnectionValues unusual{"Zürich Camp", "10.0.0.7", "33060", "Ünïcode", "p@ss w0rd;'\"\\", "camp_db"};
    ScriptedUi ui;
    const QString path = Path("roundtrip.DatabaseConnection");
    ui.NextFile(path);
    ui.ExpectBox(1, "Database configuration saved to ");
    ASSERT_TRUE(App::ExportConnectionFile(unusual));
    ui.NextFile(path);
    const auto values = App::ImportConnectionFile();
    ASSERT_TRUE(values);
    EXPECT_EQ(App::ConnectionText(*values).toUtf8(), App::ConnectionText(unusual).toUtf8());
}

// A missing second line, a missing mark and a text that does not decipher to a connection give the
// same message. The final count of 5 is one box for each of the four files and one for the
// nonexistent path; the cancelled dialog adds none.
TEST_F(Connections, ImportRefusesFilesThatAreNoConnection) {
    const QByteArray files[] = {
        "[Camp Office]\n",                          // ends after its first line
        "[Camp Office]\nhIzX4K9iWMKyCTYF\n",        // no "==" mark
        "",                                         // empty
        "[Camp Office]\n==bm90IGVuY2lwaGVyZWQ=\n",  // enciphered under other keys, or damaged
    };
    ScriptedUi ui;
    int n = 0;
    for (const QByteArray& bytes : files) {
        const QString path = Path(QStringLiteral("bad%1").arg(++n));
        WriteFile(path, bytes);
        ui.NextFile(path);
        ui.ExpectBox(1, "Invalid connection information format");
        EXPECT_FALSE(App::ImportConnectionFile()) << bytes.toStdString();
    }
    for (const Ui::MessageBoxRequest& box : ui.Boxes()) EXPECT_EQ(box.icon, 2);

    ui.NextFile(QString());
    EXPECT_FALSE(App::ImportConnectionFile());
    ui.NextFile(Path("does-not-exist"));
    ui.ExpectBox(1, "Unable to read the connection file does-not-exist");
    EXPECT_FALSE(App::ImportConnectionFile());
    EXPECT_EQ(ui.Boxes().size(), 5);
}

}  // namespace

namespace {

TEST(FileTypes, SevenKindsAndTheFiltersDialogsUse) {
    const QList<FileTypes::Kind>& kinds = FileTypes::AllFileTypes();
    EXPECT_EQ(&FileTypes::AllFileTypes(), &kinds);  // made once
    ASSERT_EQ(kinds.size(), 7);
    EXPECT_EQ(kinds.first()->Name, "sdb");
    EXPECT_EQ(kinds.last()->Name, "Database Connection");
    // Each named kind is the one of the list at its declared place.
    const QList<FileTypes::Kind> named{FileTypes::sdb(), FileTypes::Log(), FileTypes::Text(), FileTypes::Sql(),
                                       FileTypes::csv(), FileTypes::txt(), FileTypes::dbc()};
    EXPECT_EQ(named, kinds);
    EXPECT_EQ(FileTypes::Text()->ExtensionList().size(), 17);
    EXPECT_EQ(FileTypes::Log()->MacType, "LOG");
    for (const auto& kind : {FileTypes::csv(), FileTypes::txt(), FileTypes::dbc()}) EXPECT_EQ(kind->MacCreator, "");
    for (const auto& kind : {FileTypes::sdb(), FileTypes::Log(), FileTypes::Text(), FileTypes::Sql()})
        EXPECT_EQ(kind->MacCreator, "????");

    // A known kind gives its own description, so csv becomes "Comma Separated Values". pdf is none
    // of the seven named above and gets a filter made from the text itself; an empty text gives an
    // empty filter.
    const std::pair<const char*, const char*> filters[] = {
        {"Database Connection", "Database Connection (*.DatabaseConnection)"},
        {"csv", "Comma Separated Values (*.csv)"},
        {"txt", "txt (*.txt)"},
        {"Log", "log (*.log)"},
        {"pdf", "pdf (*.pdf)"},
        {"", ""},
    };
    for (const auto& [text, filter] : filters) EXPECT_EQ(FileTypes::DialogFilter(text), filter) << text;
    EXPECT_EQ(FileTypes::DefaultExtension("csv"), ".csv");
    EXPECT_EQ(FileTypes::DefaultExtension("Database Connection"), ".DatabaseConnection");
}

}  // namespace
