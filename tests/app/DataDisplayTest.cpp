/*
 * Checks the display helpers: colours by role in light and dark mode, ampersands in menu texts,
 * short names, the whole-number check, and the "who and when" text. Most tests walk a table of
 * cases and need no database; the user names come from a small table that the fixture creates. The
 * display options, the application palette and the default locale are global, so a test sets the
 * ones it depends on before it calls a helper.
 */
#include "data/Data_Display.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPalette>

#include <gtest/gtest.h>

namespace {

// Stands in for the system's appearance: light text on a dark window means dark, the reverse
// light.
QPalette SystemPalette(bool dark) {
    QPalette p;
    p.setColor(QPalette::Window, dark ? QColor(0x20, 0x20, 0x20) : QColor(0xF0, 0xF0, 0xF0));
    p.setColor(QPalette::WindowText, dark ? QColor(0xF0, 0xF0, 0xF0) : QColor(0x10, 0x10, 0x10));
    return p;
}

TEST(DataDisplay, GetColorInLightAndDarkPalettes) {
    // Two distinct colours, so that role 103 shows clearly whether the light or the dark one was
    // returned.
    Data::Display.GridColorSearch = 0x112233;
    Data::Display.GridColorSearchD = 0x445566;
    struct Case {
        qint64 role;
        quint32 light;
        quint32 dark;
    };
    // Role 100 turns from black to white in dark mode. Roles without a colour (0, 201, -1) give
    // black in both modes, so an unknown role does not follow the palette.
    const Case cases[] = {
        {100, 0x000000, 0xFFFFFF},
        {101, Data::Display.GridColorActivityBG, Data::Display.GridColorActivityBGD},
        {102, Data::Display.GridColorMealBG, Data::Display.GridColorMealBGD},
        {103, 0x112233, 0x445566},
        {200, Data::Display.GridColorNormal, Data::Display.GridColorNormalD},
        {204, Data::Display.GridColorWarning, Data::Display.GridColorWarningD},
        {205, Data::Display.GridColorDefault, Data::Display.GridColorDefaultD},
        {206, Data::Display.GridColorError, Data::Display.GridColorErrorD},
        {307, Data::Display.GridColorSmudge, Data::Display.GridColorSmudgeD},
        {308, Data::Display.GridColorGroup, Data::Display.GridColorGroupD},
        {0, 0x000000, 0x000000},
        {201, 0x000000, 0x000000},
        {-1, 0x000000, 0x000000},
    };
    // Which palette applies: the option alone, or the system's appearance while the option follows the system.
    struct Mode {
        bool followSystem;
        bool darkOption;
        bool systemDark;
        bool dark;
    };
    // In every row the input that must be ignored says the opposite of the expected result. The
    // first has a dark system but does not follow it, so the light option wins.
    const Mode modes[] = {
        {false, false, true, false},
        {false, true, false, true},
        {true, true, false, false},
        {true, false, true, true},
    };
    for (const Mode& m : modes) {
        Data::Display.DarkModeSystem = m.followSystem;
        Data::Display.DarkMode = m.darkOption;
        // Set before IsDarkMode is called, which has to notice the new palette while the option
        // follows the system.
        QGuiApplication::setPalette(SystemPalette(m.systemDark));
        EXPECT_EQ(Data::IsDarkMode(), m.dark);
        for (const Case& c : cases)
            EXPECT_EQ(Data::GetColor(c.role), m.dark ? c.dark : c.light)
                << "role " << c.role << " system " << m.followSystem << " option " << m.darkOption;
    }
}

// In menu texts a single & marks the shortcut letter and && shows one ampersand. Text that already
// has two gets four, so the function must be applied just once to a name.
TEST(DataDisplay, MenuAmpersandDoublesEveryAmpersand) {
    EXPECT_EQ(Data::MenuAmpersand("Arts && Crafts"), "Arts &&&& Crafts");
    EXPECT_EQ(Data::MenuAmpersand("Arts & Crafts"), "Arts && Crafts");
    EXPECT_EQ(Data::MenuAmpersand("&Lake&"), "&&Lake&&");
    EXPECT_EQ(Data::MenuAmpersand("Archery"), "Archery");
    EXPECT_EQ(Data::MenuAmpersand(""), "");
}

TEST(DataDisplay, ShortNamesFitTwentyCharacters) {
    struct Case {
        const char* first;
        QString last;
        const char* paren;
        QString name;
    };
    // A name that is too long is shortened in steps: first its blanks go, then its punctuation
    // too, and at last the last name is cut. "O'Neil-VanderBerg" with "A." has 19 characters and
    // stops at the second step; "O'Neil-VanderBergen" would have 21, so it goes on to the third.
    const Case cases[] = {
        {"John", "Smith", "", "J.Smith"},
        {"John", "Smith", "Pine", "J.Smith (Pine)"},
        {"Ann", "Van der Berg", "Oak", "A.Van der Berg (Oak)"},           // exactly 20 in try 1
        {"Ann", "Van der Berg-Smithson", "", "A.VanderBergSmithson"},     // try 3
        {"Ann", "O'Neil-Van der Berg", "", "A.O'Neil-VanderBerg"},        // try 2, 19
        {"Ann", "O'Neil-Van der Bergen", "", "A.ONeilVanderBergen"},      // try 3
        {"Ann", "Van der Berg", "Maple Ridge", "A.Van d(Maple Ridge)"},   // try 4 keeps the paren's blank
        {"Bob", "Abcdefghijklmnopqrstuvwx", "", "B.Abcdefghijklmnopqr"},  // try 4, 18 letters
        {"", "Smith", "", ".Smith"},
        {"", "", "", "."},
        // A parenthesis longer than 16 characters leaves no room for the last name and is cut itself.
        {"Ann", "Van der Berg", "Seventeen Letters", "A.(Seventeen Letter)"},
        {"Ann", "Van der Berg", "A very long cabin name indeed", "A.(A very long cabi)"},
    };
    for (const Case& c : cases) {
        const QString name = Data::GetPName(c.first, c.last, c.paren);
        EXPECT_EQ(name, c.name) << c.first << " / " << c.last.toStdString() << " / " << c.paren;
        // The limit covers the initial, its dot and the parenthesis. With a 16-letter parenthesis
        // that is 2 + 18 = 20, which leaves nothing for the last name.
        EXPECT_LE(name.size(), 20);
    }
}

TEST(DataDisplay, WholeNumberCheck) {
    struct Case {
        const char* text;
        const char* label;
        qint64 low, high;
        bool ok;
    };
    // The value must be whole, not the spelling: "12.0" passes and "12.5" does not. Trailing
    // letters are ignored ("15abc"), and empty text counts as 0, so it passes for 0 to 100 and
    // fails for 8 to 36. The twenty-digit number is beyond 64 bits and must be refused, not
    // wrapped into the range.
    const Case cases[] = {
        {"8", "Font Size", 8, 36, true},
        {"36", "Font Size", 8, 36, true},
        {"12.0", "Font Size", 8, 36, true},
        {"7", "Font Size", 8, 36, false},
        {"37", "Font Size", 8, 36, false},
        {"12.5", "Font Size", 8, 36, false},
        {"", "Department %", 0, 100, true},
        {"", "Font Size", 8, 36, false},
        {"15abc", "Week", 1, 20, true},
        {"abc", "Week", 1, 20, false},
        {"-3", "Offset", -5, 5, true},
        {"&h10", "Grid Size", 10, 20, true},
        {"99999999999999999999", "Week", 1, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptedUi ui;
        // Just a refused text opens a box, and it is queued before the call.
        if (!c.ok) ui.ExpectBox(1);
        EXPECT_EQ(Data::ValidateInteger(c.text, c.label, c.low, c.high), c.ok);
        if (c.ok) {
            EXPECT_TRUE(ui.Boxes().isEmpty());
            continue;
        }
        ASSERT_EQ(ui.Boxes().size(), 1);
        const Ui::MessageBoxRequest& box = ui.Boxes()[0];
        EXPECT_EQ(box.icon, 2);
        // The box names the field and both limits, so each label and range in the table is checked
        // in the text as well.
        EXPECT_EQ(box.message, QStringLiteral("%1 must be a whole number between %2 and %3")
                                   .arg(QString::fromLatin1(c.label))
                                   .arg(c.low)
                                   .arg(c.high));
        EXPECT_EQ(box.explanation, "");
        EXPECT_EQ(box.caption1, "");
        EXPECT_EQ(box.defaultButton, 1);
    }
}

// Creates a user table with just the two columns the name lookup needs, holding users 3 and 4.
class DisplayUsers : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Exec(
            "CREATE TABLE user (UserID INT UNSIGNED NOT NULL PRIMARY KEY, Fullname VARCHAR(60) NOT NULL) "
            "DEFAULT CHARSET=latin1");
        // The second name is written as UTF-8 bytes into a latin1 table, so reading it back tests
        // the character conversion both ways.
        Exec("INSERT INTO user VALUES (3, 'Pat Jones'), (4, 'Ren\xc3\xa9 M\xc3\xbcller')");
    }
    void TearDown() override {
        // The default locale is shared by the whole process, so it is put back for later tests.
        QLocale::setDefault(QLocale::c());
        DbTest::TearDown();
    }
};

TEST_F(DisplayUsers, FullNamesAndWhoWhen) {
    ScriptedUi ui;
    QLocale::setDefault(QLocale("en_US"));
    EXPECT_EQ(DispUtil::GetUserFullname(3), "Pat Jones");
    EXPECT_EQ(DispUtil::GetUserFullname(4), QString::fromUtf8("Ren\xc3\xa9 M\xc3\xbcller"));
    // No user has the key 0; a missing row gives this text and, as the last line checks, no box.
    EXPECT_EQ(DispUtil::GetUserFullname(0), "(Unknown)");
    const QDateTime when(QDate(2025, 7, 2), QTime(15, 5));
    EXPECT_EQ(DispUtil::FormatWhoWhen(3, when), "Pat Jones\n7/2/2025 3:05 PM");
    EXPECT_EQ(DispUtil::FormatWhoWhen(99, when), "(Unknown)\n7/2/2025 3:05 PM");
    QLocale::setDefault(QLocale("en_GB"));
    // Just the time follows the locale: 3:05 PM becomes 15:05, while the date stays month first,
    // 7/2/2025 for 2 July.
    EXPECT_EQ(DispUtil::FormatWhoWhen(3, when), "Pat Jones\n7/2/2025 15:05");
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(DisplayUsers, FailedQueryGivesUnknown) {
    // Without its table the query itself fails, unlike a lookup that finds no row.
    Exec("DROP TABLE user");
    ScriptedUi ui;
    ui.ExpectBox(1, "Database error ");
    // The caller gets the same text as for an unknown user; the box is what tells the two cases
    // apart.
    EXPECT_EQ(DispUtil::GetUserFullname(3), "(Unknown)");
}

}  // namespace
