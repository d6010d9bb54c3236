/*
 * Fills combo boxes through the choice-list functions and compares every row's ID and text, the
 * selected row and the change signals with what the tables hold. The fixtures build small tables
 * over a setup connection of their own, while the lists are read by the program's code, so a
 * refill has to fetch changed rows from the server. For bunks the result also depends on the
 * program-wide day range, which the fixture sets before a fill. The weekday list and the location
 * name record need no database and are tested without a fixture.
 */
#include "data/Data_Calendar.h"
#include "data/Lists.h"
#include "data/Lists_gui.h"
#include "schema/BackupRestore.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A schedule database with the record tables a test names and the one-row table `none`. Rows are put in with
// only the columns a test cares about, so the setup connection runs without strict mode.
class ListsDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BackupRestore::InitDBInfo();
        setup_ = Other();
        // Strict mode would reject an INSERT that leaves out a NOT NULL column without a default;
        // without it the server fills in 0 or an empty text. The setting belongs to this session,
        // so the program's own connection keeps its mode.
        setup_->Run("SET SESSION sql_mode=''");
        Sql("CREATE TABLE `none` (`ID` int(10) unsigned NOT NULL, `Value` varchar(10) NOT NULL, `Value2` varchar(10) "
            "NOT NULL, `DisplayOrder` int(10) unsigned NOT NULL, PRIMARY KEY (`ID`)) ENGINE=InnoDB DEFAULT "
            "CHARSET=latin1");
        Sql("INSERT INTO `none` (`ID`,`Value`,`Value2`,`DisplayOrder`) VALUES (0,'(None)','(None)',0)");
    }
    void TearDown() override {
        setup_.reset();
        DbTest::TearDown();
    }
    void Tables(std::initializer_list<qint64> codes) {
        // The tables come from the program's own definitions, so the queries under test meet the
        // real columns and not a copy kept here.
        for (qint64 code : codes) BackupRestore::CreateTable(code, true);
    }
    void Sql(const QString& sql, const QVariantList& values = {}) { setup_->Run(sql, values); }

    ScriptedUi ui;

private:
    // Set in SetUp after the skip check, so Sql and Tables can be used once SetUp has run through.
    std::unique_ptr<MySQL::Connection> setup_;
};

struct Row {
    qint64 id;
    QString text;
    // Compares ID and text together, so a right name under a wrong ID still counts as a
    // difference.
    bool operator==(const Row&) const = default;
};

// GoogleTest uses this operator to print rows in a failed comparison; without it the message would
// show raw bytes.
std::ostream& operator<<(std::ostream& os, const Row& r) {
    return os << "{" << r.id << ", " << r.text.toStdString() << "}";
}

std::vector<Row> Rows(const QComboBox& menu) {
    std::vector<Row> rows;
    for (int i = 0; i < menu.count(); ++i) rows.push_back({menu.itemData(i).toLongLong(), menu.itemText(i)});
    return rows;
}

// Bunks and their sessions around the day range 5..8: sessions that touch the range at either end count.
class BunkLists : public ListsDb {
protected:
    void SetUp() override {
        ListsDb::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Tables({10005, 10048, 10049});
        // A session counts when it begins by day 8 and ends on day 5 or later. Early (0 to 4)
        // stops a day short and Late (9 to 20) starts a day after, while First ends on 5 and
        // Second begins on 8.
        Sql("INSERT INTO session (SessionID, Name, DayBegin, DayEnd) VALUES (1,'Early',0,4),(2,'First',0,5),"
            "(3,'Second',8,13),(4,'Late',9,20)");
        Sql("INSERT INTO bunk (BunkID, Name, Description, DisplayOrder) VALUES (11,'Aspen','A',2),(12,'Birch','B',1),"
            "(13,'Cedar','C',3),(14,'Dogwood','D',4),(15,'Elm','E',5)");
        // Aspen ends on the range's first day, Birch starts on its last, Dogwood has both; Cedar and Elm are out.
        Sql("INSERT INTO bunksession (BunkID, SessionID) VALUES (11,2),(12,3),(13,1),(13,4),(14,2),(14,3)");
        Data::Days.DayBegin = 5;
        Data::Days.DayEnd = 8;
    }
};

TEST_F(BunkLists, BunksInSessionWithNoneInItsPlaceAndTheChosenOneSelected) {
    QComboBox menu;
    QSignalSpy changes(&menu, &QComboBox::currentIndexChanged);
    Lists::UpdateChoice(&menu, 10005, true, 11);
    // The order is DisplayOrder, not name or ID: None has 0, Birch 1, Aspen 2, Dogwood 4. Dogwood
    // belongs to two matching sessions and still appears once.
    const std::vector<Row> expected{{0, "(None)"}, {12, "Birch"}, {11, "Aspen"}, {14, "Dogwood"}};
    EXPECT_EQ(Rows(menu), expected);
    EXPECT_EQ(menu.currentText(), "Aspen");
    EXPECT_EQ(menu.currentData().toLongLong(), 11);
    // Only the chosen row is announced, not the rows the refill passed through.
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.first().first().toInt(), 2);
}

// This code pays no attention to the day range: Cedar, whose sessions lie outside it, and Elm,
// which has no session, are both listed.
TEST_F(BunkLists, EveryBunkForTheSecondCodeAndNoneOnlyWhenAsked) {
    QComboBox menu;
    Lists::UpdateChoice(&menu, 10108, false, 0);
    const std::vector<Row> expected{{12, "Birch"}, {11, "Aspen"}, {13, "Cedar"}, {14, "Dogwood"}, {15, "Elm"}};
    EXPECT_EQ(Rows(menu), expected);
}

TEST_F(BunkLists, SelectionFollowsTheIDAskedFor) {
    struct Case {
        const char* name;
        qint64 selectID;
        int index;  // expected current row after the refill
    };
    const Case cases[] = {
        {"present", 14, 3},
        {"absent", 99, -1},
        {"in the table but out of the range", 13, -1},
        {"none asked: the row Qt lands on", 0, 0},
        {"negative: the same", -5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QComboBox menu;
        menu.addItems({"old 1", "old 2", "old 3"});
        // The menu starts on its third row, so an index carried over from the old contents would
        // differ from each expected one.
        menu.setCurrentIndex(2);
        QSignalSpy changes(&menu, &QComboBox::currentIndexChanged);
        Lists::UpdateChoice(&menu, 10005, true, c.selectID);
        // Four rows are None plus the three bunks in range; the three old entries must be gone and
        // not added to.
        EXPECT_EQ(menu.count(), 4);
        EXPECT_EQ(menu.currentIndex(), c.index);
        // Without an ID to select nothing is announced: nobody chose the row the refill left.
        if (c.selectID <= 0) {
            EXPECT_EQ(changes.size(), 0);
        }
    }
}

TEST_F(BunkLists, AnUnknownCodeOrAFailedQueryLeavesTheMenuAsItWas) {
    QComboBox menu;
    // A good fill with Birch selected comes first, so that there are contents and a selection for
    // the failing calls to damage.
    Lists::UpdateChoice(&menu, 10005, false, 12);
    const std::vector<Row> before = Rows(menu);
    ASSERT_EQ(menu.currentData().toLongLong(), 12);

    ui.ExpectBox(1, "Database error ");
    Lists::UpdateChoice(&menu, 12345, false, 0);
    EXPECT_TRUE(ui.Boxes().last().explanation.contains("<<GetListFields: Unknown ItemType 12345>>"));

    // With the table gone the code is known but its query fails on the server, which is the second
    // way for a fill to go wrong.
    Sql("DROP TABLE bunksession");
    ui.ExpectBox(1, "Database error ");
    Lists::UpdateChoice(&menu, 10005, true, 11);

    // A column no choice list has is refused before anything reaches the server.
    Lists::UpdateChoice(&menu, 10108, false, 11, "Name`; DROP TABLE bunk; --");

    // One comparison covers the three failed calls: had any of them cleared or partly refilled the
    // menu, the rows would no longer match.
    EXPECT_EQ(Rows(menu), before);
    EXPECT_EQ(menu.currentData().toLongLong(), 12);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM bunk"), 5);
}

class DeptLists : public ListsDb {
protected:
    void SetUp() override {
        ListsDb::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Tables({10001, 10003});
        Sql("INSERT INTO dept (DeptID, Name, Description) VALUES (1,'Waterfront','Zodiac & Sails'),"
            "(2,'Arts & Crafts','Making things'),(3,'Sports','Balls')");
        // The abbreviations sort as ARC, BOA, ZIP while the names would sort as Abseiling,
        // Archery, Canoe, so the expected order shows which of the two was used.
        Sql("INSERT INTO act (ActID, Name, Abbrev, Description) VALUES (1,'Archery','ARC','x'),(2,'Canoe','BOA','y'),"
            "(3,'Abseiling','ZIP','z')");
    }
};

// An empty column name means the list's usual text. The ampersands must come back single, since a
// doubled one would show up as a different row text.
TEST_F(DeptLists, ColumnsShownAndOrderedAndAmpersandsKeptPlain) {
    struct Case {
        const char* name;
        qint64 code;
        bool withNone;
        QString column;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {"names by name", 10001, true, "", {{0, "(None)"}, {2, "Arts & Crafts"}, {3, "Sports"}, {1, "Waterfront"}}},
        {"descriptions by description",
         10001,
         false,
         "Description",
         {{3, "Balls"}, {2, "Making things"}, {1, "Zodiac & Sails"}}},
        {"activities by abbreviation",
         10003,
         false,
         "",
         {{1, "ARC (Archery)"}, {2, "BOA (Canoe)"}, {3, "ZIP (Abseiling)"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QComboBox menu;
        Lists::UpdateChoice(&menu, c.code, c.withNone, 0, c.column);
        EXPECT_EQ(Rows(menu), c.rows);
    }
}

TEST_F(DeptLists, ANewFillShowsTheTablesPresentRows) {
    QComboBox menu;
    Lists::UpdateChoice(&menu, 10001, false, 3);
    // The change goes over the setup connection, so the program is not told of it. A list kept
    // from the first fill would still say Waterfront.
    Sql("UPDATE dept SET Name='Aquatics' WHERE DeptID=1");
    Lists::UpdateChoice(&menu, 10001, false, 3);
    const std::vector<Row> expected{{1, "Aquatics"}, {2, "Arts & Crafts"}, {3, "Sports"}};
    EXPECT_EQ(Rows(menu), expected);
    EXPECT_EQ(menu.currentText(), "Sports");
}

TEST(DayList, SevenWeekdaysAfterAnOptionalNone) {
    QComboBox menu;
    Lists::UpdateDayList(&menu, false, 0);
    const std::vector<Row> week{{1, "Sunday"},   {2, "Monday"}, {3, "Tuesday"}, {4, "Wednesday"},
                                {5, "Thursday"}, {6, "Friday"}, {7, "Saturday"}};
    EXPECT_EQ(Rows(menu), week);

    // Refilling the same menu must give 8 rows, not 15. With None in front, Tuesday's ID 3 is also
    // its index.
    Lists::UpdateDayList(&menu, true, 3);
    ASSERT_EQ(menu.count(), 8);
    EXPECT_EQ(menu.itemData(0).toLongLong(), 0);
    EXPECT_EQ(menu.itemText(0), "(None)");
    EXPECT_EQ(menu.currentText(), "Tuesday");

    // There is no weekday 9, so the refill ends with nothing selected instead of falling back to
    // None.
    Lists::UpdateDayList(&menu, true, 9);
    EXPECT_EQ(menu.currentIndex(), -1);
}

// The limit counts UTF-8 bytes, not characters. Nineteen digits and "é" make 21 bytes, so "é"
// goes; eighteen digits and "é" make exactly 20, so "é" stays and the x after it goes.
TEST(ActLocRecord, NameKeepsAtMostTwentyBytesAndNeverHalfACharacter) {
    struct Case {
        QString in;
        QString out;
    };
    const Case cases[] = {
        {"Lake", "Lake"},
        {"Lakeside Climbing Wall", "Lakeside Climbing Wa"},
        {"12345678901234567890", "12345678901234567890"},
        // "é" takes two bytes; the one that would straddle byte 20 is left out whole.
        {QString::fromUtf8("1234567890123456789\xC3\xA9"), "1234567890123456789"},
        {QString::fromUtf8("123456789012345678\xC3\xA9x"), QString::fromUtf8("123456789012345678\xC3\xA9")},
        {"", ""},
    };
    for (const Case& c : cases) {
        Lists::ActLocRecord r;
        r.SetName(c.in);
        EXPECT_EQ(r.Name(), c.out) << c.in.toStdString();
    }
    Lists::ActLocRecord shorter;
    shorter.SetName("Lakeside Climbing Wall");
    // The second name is shorter than the first on the same record, so remains of the longer one
    // behind "Pool" would show.
    shorter.SetName("Pool");
    EXPECT_EQ(shorter.Name(), "Pool");
}

}  // namespace
