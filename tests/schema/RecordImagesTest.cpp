/*
 * Checks the binary image of one database row, which BackupRestore::BackupItem writes and
 * BackupRestore::RestoreItem puts back as an update or as an insert. An image holds a four-byte
 * type code, the columns, then UpdateBy and UpdateDate. The helpers take names, types and sizes
 * from Data::Fields, so one loop can run through the record types, while other tests compare bytes
 * worked out by hand. Further tests cover taken keys, vanished rows, unknown types and damaged
 * images. The last ones need no database and check the one-byte text that images use.
 */
#include "app/App.h"
#include "data/Data_Schema.h"
#include "data/Data_Records.h"
#include "platform/Clock.h"
#include "schema/BackupRestore.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace {

using Data::FieldInfo;

// Data::Fields is indexed by the code less 10000 and by a slot counted from 1; slots not in use
// are skipped. The pointers lead into that shared table, so nothing here is owned or freed.
QList<const FieldInfo*> Columns(qint64 code) {
    QList<const FieldInfo*> list;
    const Data::FieldTable& fields = Data::Fields;
    for (qint64 slot = 1; slot <= 54; ++slot)
        if (fields(code - 10000, slot).InUse) list << &fields(code - 10000, slot);
    return list;
}

// Codes without columns are gaps in the numbering and drop out. 11045 lies outside the range
// walked and is added by hand.
QList<qint64> TableCodes() {
    QList<qint64> codes;
    for (qint64 code = 10001; code <= 10055; ++code)
        if (!Columns(code).isEmpty()) codes << code;
    codes << 11045;
    return codes;
}

// Lets a table or column name that is also an SQL keyword stand in a statement.
QString Tick(const QString& name) {
    return '`' + name + '`';
}

// Two different sets of values that reach the edges of every column kind: cp1252 and Latin-1 letters, quotes
// and backslashes, negative and top-bit integers, a float that is not exact, a leap day.
QVariant Sample(const FieldInfo& f, int variant) {
    // The types are 0 text, 1 date and time, 2 float, 3 signed, 8 one byte, and otherwise four
    // bytes unsigned. The larger samples need the top bit: 200 is above 127 and 4000000000 above
    // 2147483647, so a reader that took them as signed would bring back negative numbers.
    switch (f.FieldType) {
        case 0: {
            const QString text = variant == 0 ? QStringLiteral("Ré€–“O'Neil”\\ é x abcdefghijklmnopqrstuvwxyz")
                                              : QStringLiteral("Other");
            // Cut to the column's size, then trimmed, because a cut can end on a blank and reading
            // an image strips blanks at the ends; the row could then not compare equal.
            return text.left(f.FieldSize).trimmed();
        }
        case 1:
            return variant == 0 ? QStringLiteral("2024-02-29 13:45:07") : QStringLiteral("2001-01-01 00:00:00");
        case 2:
            return variant == 0 ? 0.1 : -2.75;
        case 3:
            return variant == 0 ? qint64(-1) : qint64(12345);
        case 8:
            return variant == 0 ? qint64(200) : qint64(1);
        default:
            return variant == 0 ? qint64(4000000000) : qint64(7);
    }
}

// Takes ints so that values above 127, such as 0xE9, can be listed without a narrowing error where
// char is signed.
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values) b.append(char(v));
    return b;
}

QByteArray Image(qint64 code, qint64 id, bool* ok = nullptr) {
    QByteArray image;
    QDataStream out(&image, QIODevice::WriteOnly);
    const bool written = BackupRestore::BackupItem(out, code, id);
    if (ok) *ok = written;
    return image;
}

// Works on a copy because QBuffer wants an array it may change. A code of 0 makes RestoreItem take
// the type from the image. Its result is dropped here: the callers judge by the rows, the boxes
// and, through endPos, by how far it read.
void Restore(const QByteArray& image, qint64 code, bool insert, qint64* endPos = nullptr) {
    QByteArray copy = image;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    (void)BackupRestore::RestoreItem(in, code, insert);
    if (endPos) *endPos = buffer.pos();
}

class RecordImages : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A newly allocated row carries this time as its UpdateDate; the damaged-image test
        // searches an image for exactly this text.
        Clock::SetSource([] { return QDateTime(QDate(2025, 7, 8), QTime(10, 0, 0)); });
        BackupRestore::InitDBInfo();
    }

    // The schema columns, UpdateBy and UpdateDate of one row as text; empty when there is no such row.
    QStringList Row(qint64 code, qint64 id) {
        // Seq is not among the columns read, because a restore changes it on purpose; it has its
        // own reader below.
        QStringList names;
        for (const FieldInfo* f : Columns(code)) names << Tick(f->FieldName);
        names << "UpdateBy"
              << "UpdateDate";
        const QString sql =
            QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
                .arg(names.join(','), Tick(Data::GetTableName(code)), Tick(Data::GetKeyFieldName(code)));
        auto rs = Other()->Run(sql, {id});
        QStringList cells;
        if (!rs || rs->AtEnd()) return cells;
        for (int i = 0; i < rs->ColumnCount(); ++i) cells << rs->StringValue(i);
        return cells;
    }

    qint64 Seq(qint64 code, qint64 id) {
        return Count(QStringLiteral("SELECT Seq FROM %1 WHERE %2=?")
                         .arg(Tick(Data::GetTableName(code)), Tick(Data::GetKeyFieldName(code))),
                     {id});
    }

    qint64 Rows(qint64 code) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Tick(Data::GetTableName(code))));
    }

    // Sets every column but the key, and the row's writer and date, to one of the sample sets.
    void Fill(qint64 code, qint64 id, int variant) {
        QStringList sets;
        QVariantList values;
        for (const FieldInfo* f : Columns(code)) {
            // The key stays as it is, so the row can still be found under the same ID after each
            // fill.
            if (f->IsKey) continue;
            sets << Tick(f->FieldName) + "=?";
            values << Sample(*f, variant);
        }
        sets << "UpdateBy=?"
             << "UpdateDate=?";
        values << (variant == 0 ? qint64(3000000000) : qint64(5))
               << (variant == 0 ? QStringLiteral("2023-07-08 09:10:11") : QStringLiteral("2020-01-02 03:04:05"));
        // Bound last, for the key in the WHERE clause that follows all the SET marks.
        values << id;
        Exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3=?")
                 .arg(Tick(Data::GetTableName(code)), sets.join(','), Tick(Data::GetKeyFieldName(code))),
             values);
    }

    // A new row of the type: allocated where the program allocates, inserted by its event's ID otherwise.
    qint64 NewRow(qint64 code) {
        // Types whose key is an event's ID get no row from AllocItem. It has to decline without a
        // box, since the round-trip test expects none; the row is then inserted under the made-up
        // key 77.
        const qint64 id = Data::AllocItem(code);
        if (id > 0) return id;
        QStringList names;
        QStringList marks;
        QVariantList values;
        for (const FieldInfo* f : Columns(code)) {
            names << Tick(f->FieldName);
            marks << "?";
            values << (f->IsKey ? QVariant(qint64(77)) : Sample(*f, 1));
        }
        Exec(QStringLiteral("INSERT INTO %1 (%2,UpdateBy,UpdateDate,Seq) VALUES (%3,0,'2000-01-01 00:00:00',0)")
                 .arg(Tick(Data::GetTableName(code)), names.join(','), marks.join(',')),
             values);
        return 77;
    }

    // The length the schema gives an image of the sample set 0.
    qint64 ExpectedLength(qint64 code) {
        // Starts with the type code. The sum at the end adds four bytes for UpdateBy and a
        // two-byte count with the 19 characters of UpdateDate. A dept row with a five-character
        // name and no description comes to 56 bytes in all.
        qint64 n = 4;
        for (const FieldInfo* f : Columns(code)) {
            switch (f->FieldType) {
                case 0:
                    // A text takes its two-byte count and one byte per character. Counting in
                    // UCS-4 makes a surrogate pair one character, as the writer does.
                    n += 2 + Sample(*f, 0).toString().toUcs4().size();
                    break;
                case 1:
                    n += 2 + 19;
                    break;
                case 8:
                    n += 1;
                    break;
                // Floats fall in here too: they are stored in four bytes, not as eight-byte
                // doubles.
                default:
                    n += 4;
                    break;
            }
        }
        return n + 4 + 2 + 19;
    }
};

TEST_F(RecordImages, EveryRecordTypeRoundTripsThroughUpdateAndInsert) {
    ScriptedUi ui;
    const QList<qint64> codes = TableCodes();
    // Guards the loop: were the field table empty or short, the test would otherwise pass with
    // little or nothing checked.
    ASSERT_GE(codes.size(), 37);
    for (qint64 code : codes) {
        SCOPED_TRACE(code);
        // A user's image leaves the password out (its own test below).
        if (code == RecordCode::User) continue;
        BackupRestore::CreateTable(code, true);
        const qint64 id = NewRow(code);
        ASSERT_GT(id, 0);
        Fill(code, id, 0);
        const QStringList before = Row(code, id);
        ASSERT_FALSE(before.isEmpty());

        bool ok = false;
        const QByteArray image = Image(code, id, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(image.size(), ExpectedLength(code));

        // Undo of an update: the old values come back onto the row, and Seq moves on.
        Fill(code, id, 1);
        // The second fill must really differ, or the restore below would prove nothing.
        ASSERT_NE(Row(code, id), before);
        const qint64 seq = Seq(code, id);
        qint64 end = 0;
        Restore(image, 0, false, &end);
        // The reader has to stop exactly at the end of the image, since images in a journal follow
        // each other with nothing between them.
        EXPECT_EQ(end, image.size());
        EXPECT_EQ(Row(code, id), before);
        // The values go back but Seq goes forward, so an undo counts as one more change of the
        // row.
        EXPECT_EQ(Seq(code, id), seq + 1);

        // Undo of a delete: the row comes back under its own key.
        Exec(QStringLiteral("DELETE FROM %1").arg(Tick(Data::GetTableName(code))));
        Restore(image, 0, true);
        EXPECT_EQ(Row(code, id), before);
        // Seq is not part of the image; a row put back by an insert starts again at 1.
        EXPECT_EQ(Seq(code, id), 1);
        EXPECT_EQ(Rows(code), 1);
    }
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

// The journals are plain files beside the day log: a user's image holds no password digest, undoing a change of a
// user leaves the stored password as it is, and a deleted user comes back without one.
TEST_F(RecordImages, UserImagesHoldNoPasswordAndUndoWritesNone) {
    ScriptedUi ui;
    const QString digest = "0123456789ABCDEF0123456789ABCDEF";
    BackupRestore::CreateTable(RecordCode::User, true);
    const qint64 id = Data::AllocItem(RecordCode::User);
    ASSERT_GT(id, 0);
    Exec("UPDATE user SET Username='ann', Fullname='Ann Lee', PwdMethod=3, Pwd=? WHERE UserID=?", {digest, id});
    bool ok = false;
    const QByteArray image = Image(RecordCode::User, id, &ok);
    ASSERT_TRUE(ok);
    // The digest is looked for in both cases of its hexadecimal letters, and the name as well, so
    // that an empty image could not pass.
    EXPECT_FALSE(image.contains(digest.toLatin1()));
    EXPECT_FALSE(image.contains(digest.toLower().toLatin1()));
    EXPECT_TRUE(image.contains("Ann Lee"));

    // Undo of an update: the name comes back, the password set since stays.
    const QString later = "FEDCBA9876543210FEDCBA9876543210";
    Exec("UPDATE user SET Fullname='Ann Other', PwdMethod=3, Pwd=? WHERE UserID=?", {later, id});
    Restore(image, 0, false);
    // Cell 2 is Fullname, after UserID and Username; value() gives an empty text where the row is
    // missing, so the test fails without a crash.
    EXPECT_EQ(Row(RecordCode::User, id).value(2), "Ann Lee");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM user WHERE UserID=? AND Pwd=?", {id, later}), 1);

    // Undo of a delete: the user is back, without a password (so nobody logs in with an old one).
    Exec("DELETE FROM user WHERE UserID=?", {id});
    Restore(image, 0, true);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM user WHERE UserID=? AND Fullname='Ann Lee' AND Pwd=''", {id}), 1);
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

TEST_F(RecordImages, DeptImageHasTheDocumentedBytes) {
    ScriptedUi ui;
    BackupRestore::CreateTable(10001, true);
    const qint64 id = Data::AllocItem(10001);
    // The key is part of the bytes expected below, so it must be 1 and not merely above 0.
    ASSERT_EQ(id, 1);
    Exec(
        "UPDATE dept SET Name=?, Description='', HeadStaffID=5, AsstHeadStaffID=4294967295, EventRosterSpacing=3, "
        "PrintDeptRosters=200, ShowRecurring=1, UpdateBy=9, UpdateDate='2024-07-08 09:10:11'",
        {QStringLiteral("é€“x”")});
    // In order: type code 0x2711 = 10001, key 1, the name as count 5 and five cp1252 bytes, an
    // empty description as count 0, then 5, 4294967295 and 3 in four bytes each, 200 and 1 in one
    // byte each, UpdateBy 9, and count 19 for the date. Numbers stand with their low byte first.
    QByteArray expected =
        Bytes({0x11, 0x27, 0,    0,    1,    0,    0, 0, 5, 0, 0xE9, 0x80, 0x93, 'x', 0x94, 0, 0,  5, 0,
               0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 0xC8, 1,    9,    0,   0,    0, 19, 0});
    expected += "2024-07-08 09:10:11";
    // Compared as spaced hexadecimal so that a failure prints readable bytes.
    EXPECT_EQ(Image(10001, id).toHex(' '), expected.toHex(' '));
}

TEST_F(RecordImages, FloatsAndSignedValuesHaveTheirWidths) {
    ScriptedUi ui;
    BackupRestore::CreateTable(10020, true);
    const qint64 id = Data::AllocItem(10020);
    ASSERT_GT(id, 0);
    // param: slot 3 Available is signed, slot 10 Skill a float.
    Exec("UPDATE param SET Available=-1, Skill=0.1");
    const QByteArray image = Image(10020, id);
    // Found by their bytes rather than by restating the layout: -1, and the float nearest 0.1 as binary32.
    EXPECT_TRUE(image.contains(Bytes({0xFF, 0xFF, 0xFF, 0xFF})));
    // As binary32, 0.1 is 0x3DCCCCCD, stored from its low byte up. As a double it would be
    // 0x3FB999999999999A, whose first four stored bytes are the ones excluded on the next line.
    EXPECT_TRUE(image.contains(Bytes({0xCD, 0xCC, 0xCC, 0x3D})));
    EXPECT_FALSE(image.contains(Bytes({0x9A, 0x99, 0x99, 0x99})));  // no eight-byte double
}

TEST_F(RecordImages, InsertComesBackUnderItsOwnKeyAndIsRefusedWhileItIsTaken) {
    ScriptedUi ui;
    BackupRestore::CreateTable(10001, true);
    const qint64 id = Data::AllocItem(10001);
    Exec("UPDATE dept SET Name='Arts'");
    const QByteArray image = Image(10001, id);

    // The row still exists: no duplicate under a new key, the server's refusal instead.
    ui.ExpectBox(1, "Database error ");
    Restore(image, 0, true);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM dept"), 1);

    // Once the key is free again, it comes back under it.
    Exec("DELETE FROM dept WHERE DeptID=?", {id});
    Restore(image, 0, true);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM dept WHERE DeptID=? AND Name='Arts'", {id}), 1);
    // Still the one box from the refused attempt: the insert under the freed key raised none.
    EXPECT_EQ(ui.Boxes().size(), 1);
}

// Here the key is the event's own ID, so a second row for the same event must be refused like any
// taken key.
TEST_F(RecordImages, EventKeyedRowIsRefusedWhileItsEventHasOne) {
    ScriptedUi ui;
    BackupRestore::CreateTable(10050, true);
    const qint64 id = NewRow(10050);
    const QByteArray image = Image(10050, id);
    ui.ExpectBox(1, "Database error ");
    Restore(image, 0, true);
    EXPECT_EQ(Rows(10050), 1);
}

TEST_F(RecordImages, UpdateOfAVanishedRowChangesNothing) {
    ScriptedUi ui;
    BackupRestore::CreateTable(10001, true);
    const qint64 id = Data::AllocItem(10001);
    const QByteArray image = Image(10001, id);
    Exec("DELETE FROM dept");
    // An UPDATE that matches no row is no error to the server: no box appears, and the row is not
    // made again, which only a restore as an insert does.
    Restore(image, 0, false);
    EXPECT_EQ(Rows(10001), 0);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(RecordImages, NoImageForAMissingRowOrAnUnknownType) {
    ScriptedUi ui;
    BackupRestore::CreateTable(10001, true);
    // The first code has a table but no row. Under the subtraction used in Columns, 99 would
    // become -9901 and 30000 become 20000, so such codes have to be turned away quietly before
    // they are used as an index.
    for (qint64 code : {qint64(10001), qint64(10013), qint64(10099), qint64(99), qint64(-5), qint64(30000)}) {
        SCOPED_TRACE(code);
        // Starts as true, so the false checked below must come from BackupItem.
        bool ok = true;
        EXPECT_TRUE(Image(code, 1, &ok).isEmpty());
        EXPECT_FALSE(ok);
    }
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(RecordImages, ImagesBackToBackAndAGivenTypeCode) {
    ScriptedUi ui;
    BackupRestore::CreateTable(10001, true);
    const qint64 a = Data::AllocItem(10001);
    const qint64 b = Data::AllocItem(10001);
    // Each name is built from its own key, so values restored onto the wrong row would show in the
    // counts below.
    Exec("UPDATE dept SET Name=CONCAT('Dept ', DeptID)");
    QByteArray journal;
    {
        QDataStream out(&journal, QIODevice::WriteOnly);
        ASSERT_TRUE(BackupRestore::BackupItem(out, 10001, a));
        const qint64 second = out.device()->pos();
        ASSERT_TRUE(BackupRestore::BackupItem(out, 10001, b));
        // The second image opens with its own type code right where the first one ended.
        EXPECT_EQ(journal.mid(second, 4), Bytes({0x11, 0x27, 0, 0}));
    }
    Exec("UPDATE dept SET Name='x'");
    QBuffer buffer(&journal);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    EXPECT_TRUE(BackupRestore::RestoreItem(in, 0, false));
    EXPECT_TRUE(BackupRestore::RestoreItem(in, 0, false));
    EXPECT_EQ(buffer.pos(), journal.size());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM dept WHERE Name=CONCAT('Dept ', DeptID)"), 2);

    // With the type given, the reader starts at the first column value.
    Exec("UPDATE dept SET Name='x'");
    // Skips the type code of the first image. Only that image is read this time, so one row gets
    // its name back and the other keeps 'x'.
    buffer.seek(4);
    EXPECT_TRUE(BackupRestore::RestoreItem(in, 10001, false));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM dept WHERE Name=CONCAT('Dept ', DeptID)"), 1);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(RecordImages, DamagedImagesChangeNothing) {
    BackupRestore::CreateTable(10001, true);
    const qint64 id = Data::AllocItem(10001);
    Exec("UPDATE dept SET Name='Arts'");
    const QByteArray image = Image(10001, id);
    QByteArray badDate = image;
    // Month 13 keeps the length of the text, so the counts still fit and only the date itself is
    // wrong.
    badDate.replace("2025-07-08 10:00:00", "2025-13-08 10:00:00");
    QByteArray unknownType = image;
    // Changing the low byte turns 0x2711 into 0x2799, which is 10137 and beyond the codes in use.
    unknownType[0] = char(0x99);
    // The first case loses the last three characters of the date, so the lack shows only after all
    // the columns have been read; even then nothing may be written.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"cut short", image.left(image.size() - 3)},
        {"cut inside a text", image.left(14)},
        {"empty", QByteArray()},
        {"not a date", badDate},
        {"unknown type", unknownType},
    };
    // The row now differs from the image, so a restore that got even partly through would bring
    // back 'Arts'.
    Exec("UPDATE dept SET Name='Now'");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new one for each case, so the two boxes counted are those of its own update and
        // insert.
        ScriptedUi ui;
        ui.ExpectBox(1, "This record image cannot be restored.");
        ui.ExpectBox(1, "This record image cannot be restored.");
        Restore(c.bytes, 0, false);
        Restore(c.bytes, 0, true);
        EXPECT_EQ(ui.Boxes().size(), 2);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM dept WHERE Name='Now'"), 1);
        EXPECT_EQ(Rows(10001), 1);
    }
}

// ---- The one-byte text of an image ----

QByteArray Written(const QString& text) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    Data::WriteBinaryString(out, text);
    return bytes;
}

// ReadBinaryString takes the count as an argument, so the caller reads it first. QDataStream
// starts out big-endian; without the change of order the bytes 1, 0 would be read as 256.
QString ReadBack(const QByteArray& bytes) {
    QByteArray copy = bytes;
    QDataStream in(&copy, QIODevice::ReadOnly);
    qint16 count = 0;
    in.setByteOrder(QDataStream::LittleEndian);
    in >> count;
    return Data::ReadBinaryString(in, count);
}

TEST(ImageText, CharactersMapThroughWindows1252) {
    // Mapping may lose characters: what cp1252 lacks becomes a question mark and stays one. U+0080
    // becomes one too, because the byte 0x80 already means the euro sign. Blanks at the ends are
    // written, 13 bytes in the last case, and stripped only on reading.
    const struct {
        QString text;
        QByteArray bytes;
        QString back;
    } cases[] = {
        {"", Bytes({0, 0}), ""},
        {"é", Bytes({1, 0, 0xE9}), "é"},
        {"€–—“”‘’…", Bytes({8, 0, 0x80, 0x96, 0x97, 0x93, 0x94, 0x91, 0x92, 0x85}), "€–—“”‘’…"},
        {"a\u00A0", Bytes({2, 0, 'a', 0xA0}), "a\u00A0"},                         // a no-break space stays
        {QString(QChar(0x81)), Bytes({1, 0, 0x81}), QString(QChar(0x81))},        // unassigned in 1252: itself
        {"中" + QString(QChar(0x80)), Bytes({2, 0, '?', '?'}), "??"},             // outside, or a C1 control
        {QString::fromUtf8("x\xF0\x9F\x98\x80"), Bytes({2, 0, 'x', '?'}), "x?"},  // one character, one byte
        {"  O'Neil\\ \t\r\n", Bytes({13, 0, ' ', ' ', 'O', '\'', 'N', 'e', 'i', 'l', '\\', ' ', '\t', '\r', '\n'}),
         "O'Neil\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(Written(c.text).toHex(' '), c.bytes.toHex(' '));
        EXPECT_EQ(ReadBack(c.bytes), c.back);
    }
}

TEST(ImageText, LimitsOfTheCount) {
    const QByteArray longest = Written(QString(40000, 'a'));
    // The count is a signed 16-bit number, so 40000 characters are cut to 32767, which is 0x7FFF
    // with its low byte first.
    EXPECT_EQ(longest.size(), 2 + 32767);
    EXPECT_EQ(longest.left(2), Bytes({0xFF, 0x7F}));

    QByteArray bytes("abc");
    QDataStream in(&bytes, QIODevice::ReadOnly);
    EXPECT_EQ(Data::ReadBinaryString(in, 0), "");
    EXPECT_EQ(Data::ReadBinaryString(in, -4), "");
    // A count of zero or less reads nothing, so the stream has not moved.
    EXPECT_EQ(in.device()->pos(), 0);
    EXPECT_EQ(Data::ReadBinaryString(in, 5), "abc");
    // Asked for five bytes with three left, it returns those three, and only the stream's status
    // tells the caller that the text was cut short.
    EXPECT_EQ(in.status(), QDataStream::ReadPastEnd);
}

}  // namespace
