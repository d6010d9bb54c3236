// The spell-checked text area with the system's en_US dictionary: red marks on unknown words as they are typed,
// the spelling items of the contextual menu, the user's word list shared by every area and kept for the next run,
// plain areas without a dictionary, and every window's area that checks spelling.
#include "data/Data_Session.h"
#include "campers/frmSignupDesc.h"
#include "eventeditor/frmEvent.h"
#include "facilities/frmActivity.h"
#include "util/Debug.h"
#include "log/Log.h"
#include "medical/frmMedication.h"
#include "medical/frmMissingPersons.h"
#include "people/frmStaff.h"
#include "platform/SpellArea.h"
#include "platform/SpellChecker.h"
#include "slack/frmSlackMessages.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <functional>
#include <memory>

namespace {

// Looked up once, before the tests run. Where the file is missing, both fixtures skip their tests
// instead of failing them.
const bool kHaveDictionary = QFile::exists(QStringLiteral("/usr/share/hunspell/en_US.dic"));

// The words an area shows with the red wavy underline.
QStringList Marked(const QPlainTextEdit* area) {
    // The marks are read from the layout of each text block, where they lie over the text without
    // being part of the document. They come out in text order, cut from the block's text by start
    // and length. The colour is checked too, so another kind of underline does not count.
    QStringList out;
    for (QTextBlock b = area->document()->begin(); b.isValid(); b = b.next())
        for (const QTextLayout::FormatRange& r : b.layout()->formats())
            if (r.format.underlineStyle() == QTextCharFormat::WaveUnderline && r.format.underlineColor() == Qt::red)
                out << b.text().mid(r.start, r.length);
    return out;
}

// A viewport point inside the first occurrence of word.
QPoint PointIn(const QPlainTextEdit* area, const QString& word) {
    QTextCursor c(area->document());
    // One past the word's start is the position after its first letter, so the point lies within
    // the word and not on the space before it. The word must be in the text: a failed search gives
    // -1 and so position 0.
    c.setPosition(int(area->toPlainText().indexOf(word)) + 1);
    return area->cursorRect(c).center();
}

// Takes the path of a right click on the word: viewport coordinates go in, and the finished menu
// comes back without being shown. The caller owns the menu, and the actions taken from it last
// only as long as it does.
std::unique_ptr<QMenu> MenuAt(SpellArea* area, const QString& word) {
    const QPoint at = PointIn(area, word);
    return area->BuildContextualMenu(at.x(), at.y());
}

// The menu's captions; a separator is "-".
QStringList Captions(const QMenu& menu) {
    QStringList out;
    for (const QAction* a : menu.actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// A missing caption fails the test but does not stop it, and the caller gets null. The caption
// must match in full, mnemonic and shortcut included.
QAction* Item(const QMenu& menu, const QString& caption) {
    for (QAction* a : menu.actions())
        if (a->text() == caption) return a;
    ADD_FAILURE() << "no menu item " << caption.toStdString();
    return nullptr;
}

// Each test starts a run of its own: a fresh preferences folder (the user's word list) and a fresh checker.
class SpellAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!kHaveDictionary) GTEST_SKIP() << "no en_US dictionary (hunspell-en-us)";
        savedConfig_ = qgetenv("XDG_CONFIG_HOME");
        // The folder is set before the checker is reset, so the checker that starts next looks for
        // the word list in this test's folder and not in the one of the account running the tests.
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
        SpellChecker::Reset();
    }
    void TearDown() override {
        // GoogleTest calls this after a skipped SetUp as well. savedConfig_ is then still null,
        // and the environment is left alone.
        SpellChecker::Reset();
        // Takes away the notice that the test without a dictionary installs, so it does not reach
        // the tests after it.
        SpellChecker::SetNotice({});
        if (!savedConfig_.isNull()) qputenv("XDG_CONFIG_HOME", savedConfig_);
    }
    // The area is sized and shown before it gets its text, because the menu tests ask it for the
    // place of a word on screen.
    static std::unique_ptr<SpellArea> Area(const QString& text = QString()) {
        auto area = std::make_unique<SpellArea>();
        area->resize(400, 200);
        area->show();
        area->setPlainText(text);
        return area;
    }

private:
    // GoogleTest builds a new fixture object for each test, so each has an empty folder of its
    // own, deleted along with the object.
    QTemporaryDir config_;
    QByteArray savedConfig_;
};

TEST_F(SpellAreaTest, MarksTheWordsTheDictionaryDoesNotKnow) {
    // html says whether the text is handed over as HTML source, and marked lists the expected
    // words in text order.
    struct Case {
        const char* name;
        QString text;
        bool html;
        QStringList marked;
    };
    // The two accented words look alike but are stored differently: one has a single character for
    // the last letter, the other a plain e followed by a combining accent. Each must be marked
    // whole, not cut off before the accent. The last case shows the difference the html flag
    // makes: the reference skipped in HTML source is here an unknown word, "nbsp".
    const QList<Case> cases = {
        {"right words", "The campers swim after breakfast.", false, {}},
        {"one misspelt", "The campres swim after breakfast.", false, {"campres"}},
        {"several lines", "Bring towels\nand sunscrean\n\nand a hatt", false, {"sunscrean", "hatt"}},
        {"apostrophes", "Don't forget the camper\u2019s bag; it's Sam's.", false, {}},
        {"numbers and codes", "Cabin 3rd B12 room_no 2nd-floor", false, {}},
        {"addresses", "See https://exmaple.org/lnk or write to jo@exmaple.org, www.exmaple.org", false, {}},
        {"accents belong to the word", "A caf\u00e9 visit and a cafe\u0301 visit", false, {"caf\u00e9", "cafe\u0301"}},
        {"HTML source: tags and references skipped",
         "<p class=\"intro\">Canoeing &amp; <b>kayaking</b>&nbsp;lessns</p>",
         true,
         {"lessns"}},
        {"HTML source: a tag over two lines", "<a\nhref=\"x\" clas=\"y\">Archery</a> fieldd", true, {"fieldd"}},
        {"plain text keeps what looks like tags", "<b>bold</b> &nbsp;", false, {"nbsp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This area is never shown; the marks must be there without it.
        auto area = std::make_unique<SpellArea>();
        area->SetHtmlSource(c.html);
        area->setPlainText(c.text);
        EXPECT_EQ(Marked(area.get()), c.marked);
    }
}

TEST_F(SpellAreaTest, WordsAreCheckedAsTheyAreTyped) {
    auto area = Area();
    area->setFocus();
    QTest::keyClicks(area.get(), "We swim tomorow");
    EXPECT_EQ(Marked(area.get()), QStringList{"tomorow"});
    // Mending the word takes the mark away; typing does not count as a change of anything but the text.
    QTest::keyClick(area.get(), Qt::Key_Left);
    // Two steps left from the end stand between "tomor" and "ow", where one more r makes
    // "tomorrow".
    QTest::keyClick(area.get(), Qt::Key_Left);
    QTest::keyClicks(area.get(), "r");
    EXPECT_EQ(area->toPlainText(), "We swim tomorrow");
    EXPECT_EQ(Marked(area.get()), QStringList());
}

TEST_F(SpellAreaTest, MenuOffersSuggestionsIgnoreAndAddAboveTheStandardItems) {
    auto area = Area("We swim tomorow at ten");
    const std::unique_ptr<QMenu> menu = MenuAt(area.get(), "tomorow");
    ASSERT_TRUE(menu);
    const QStringList items = Captions(*menu);
    // The suggestions come first, so the index of Ignore is also their number: at least one and at
    // most five. It is the base for the other positions checked here.
    const qsizetype ignore = items.indexOf("Ignore");
    ASSERT_GE(ignore, 1);
    EXPECT_LE(ignore, 5);
    EXPECT_EQ(items[0], "tomorrow");
    EXPECT_EQ(items.mid(ignore, 3), (QStringList{"Ignore", "Add to Dictionary", "-"}));
    // Then the area's standard editing items.
    EXPECT_TRUE(items.mid(ignore + 3).filter("Select All").size() == 1) << items.join('|').toStdString();

    // The first suggestion replaces the word, and only it.
    QSignalSpy changed(area.get(), &QPlainTextEdit::textChanged);
    // The first action is the suggestion "tomorrow". The return value tells that the area handled
    // the item itself.
    EXPECT_TRUE(area->ContextualMenuItemSelected(menu->actions().first()));
    EXPECT_EQ(area->toPlainText(), "We swim tomorrow at ten");
    EXPECT_EQ(Marked(area.get()), QStringList());
    // One replacement may raise the signal more than once, so only a lower limit is checked.
    EXPECT_GE(changed.size(), 1);

    // A right word has no spelling items; a read-only area offers no replacement.
    const std::unique_ptr<QMenu> right = MenuAt(area.get(), "swim");
    ASSERT_TRUE(right);
    EXPECT_FALSE(Captions(*right).contains("Ignore"));
    area->setPlainText("Tenis at ten");
    area->setReadOnly(true);
    const std::unique_ptr<QMenu> readOnly = MenuAt(area.get(), "Tenis");
    ASSERT_TRUE(readOnly);
    // Ignore now stands at the very top, so no suggestion precedes it. Ignore and Add remain, as
    // neither edits the text.
    EXPECT_EQ(Captions(*readOnly).mid(0, 3), (QStringList{"Ignore", "Add to Dictionary", "-"}));
}

// The menu opened with the insertion point right after a word's last letter (a click on the right half of the
// letter, or the keyboard's menu key after typing the word) is that word's menu, before punctuation and at the very
// end of the text; its replacement changes that word only.
TEST_F(SpellAreaTest, MenuOpenedRightAfterAWordsLastLetterIsThatWordsMenu) {
    // The first "tomorow" covers positions 8 to 14, so 15 lies between its w and the comma. The
    // second ends with the text, at position 31. The same misspelling twice shows which of the two
    // gets replaced.
    const QString text = QStringLiteral("We swim tomorow, at ten tomorow");
    struct Case {
        const char* name;
        int position;
        QString after;
    };
    const Case cases[] = {
        {"before the comma", 15, QStringLiteral("We swim tomorrow, at ten tomorow")},
        {"at the end of the text", int(text.size()), QStringLiteral("We swim tomorow, at ten tomorrow")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto area = Area(text);
        QTextCursor at(area->document());
        at.setPosition(c.position);
        area->setTextCursor(at);
        // The point is taken from the insertion point itself, not from inside the word as MenuAt
        // does, so it lies on the word's right edge.
        const QPoint point = area->cursorRect(at).center();
        const std::unique_ptr<QMenu> menu = area->BuildContextualMenu(point.x(), point.y());
        ASSERT_TRUE(menu);
        const QStringList items = Captions(*menu);
        // Stops here on an empty menu, since the lines below read its first caption and its first
        // action.
        ASSERT_FALSE(items.isEmpty());
        EXPECT_EQ(items[0], "tomorrow") << items.join('|').toStdString();
        EXPECT_TRUE(items.contains("Ignore"));
        EXPECT_TRUE(area->ContextualMenuItemSelected(menu->actions().first()));
        EXPECT_EQ(area->toPlainText(), c.after);
    }
}

// Suggestions are looked for up to 40 characters (the dictionary takes seconds over longer runs of letters): a
// 40-letter run of two known words is offered the two words apart, a 41-letter one nothing, though its menu still
// offers Ignore and Add.
TEST_F(SpellAreaTest, TheLongestWordThatGetsSuggestionsAndTheFirstThatDoesNot) {
    // Twenty letters twice make exactly the longest word that gets suggestions; one more s goes
    // past the limit.
    const QString forty = QStringLiteral("internationalizationinternationalization");
    const QString fortyOne = forty + QStringLiteral("s");
    ASSERT_EQ(forty.size(), 40);
    SpellChecker& checker = SpellChecker::Shared();
    // Both runs must count as misspelt. Otherwise the empty list for the longer one would say
    // nothing about the limit.
    EXPECT_FALSE(checker.IsCorrect(forty));
    EXPECT_FALSE(checker.IsCorrect(fortyOne));
    EXPECT_TRUE(checker.Suggestions(forty).contains("internationalization internationalization"))
        << checker.Suggestions(forty).join('|').toStdString();
    EXPECT_EQ(checker.Suggestions(fortyOne), QStringList());
    auto area = Area(QStringLiteral("See ") + fortyOne);
    const std::unique_ptr<QMenu> menu = MenuAt(area.get(), fortyOne);
    ASSERT_TRUE(menu);
    EXPECT_EQ(Captions(*menu).mid(0, 3), (QStringList{"Ignore", "Add to Dictionary", "-"}));
}

TEST_F(SpellAreaTest, ReplacementWaitsForTheWordItWasOfferedFor) {
    auto area = Area("Swim tomorow");
    const std::unique_ptr<QMenu> menu = MenuAt(area.get(), "tomorow");
    ASSERT_TRUE(menu);
    // The text changed while the menu was open: the word is no longer where it was.
    area->setPlainText("We hike tomorow");
    // The word stood at position 5 when the menu was built, and it now stands at 8. Replacing by
    // the old place would overwrite "ke tomo" and leave "We hitomorrowrow". The item still counts
    // as handled, though the text stays as it is.
    EXPECT_TRUE(area->ContextualMenuItemSelected(menu->actions().first()));
    EXPECT_EQ(area->toPlainText(), "We hike tomorow");
}

TEST_F(SpellAreaTest, AddedWordIsRightInEveryAreaAndInTheNextRun) {
    auto first = Area("Lunch at Wakondah lodge");
    auto second = Area("Meet at Wakondah");
    ASSERT_EQ(Marked(first.get()), QStringList{"Wakondah"});
    ASSERT_EQ(Marked(second.get()), QStringList{"Wakondah"});
    // Made after the text was set, so it sees only what adding the word in the first area does to
    // the second.
    QSignalSpy secondChanged(second.get(), &QPlainTextEdit::textChanged);

    const std::unique_ptr<QMenu> menu = MenuAt(first.get(), "Wakondah");
    ASSERT_TRUE(menu);
    EXPECT_TRUE(first->ContextualMenuItemSelected(Item(*menu, "Add to Dictionary")));
    EXPECT_EQ(Marked(first.get()), QStringList());
    EXPECT_EQ(Marked(second.get()), QStringList());
    // Checking again is no edit of the other area's text.
    EXPECT_EQ(secondChanged.size(), 0);
    EXPECT_EQ(first->toPlainText(), "Lunch at Wakondah lodge");

    // One word a line in the preferences folder.
    QFile list(SpellChecker::PersonalWordsFile());
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    // The whole file is compared, so the word must be there once, with a line end and nothing
    // else.
    EXPECT_EQ(list.readAll(), "Wakondah\n");
    list.close();

    // The next run reads the list.
    first.reset();
    // Both areas are gone before the checker is reset, as they would be at the end of a real run.
    second.reset();
    SpellChecker::Reset();
    auto next = Area("Wakondah again");
    EXPECT_EQ(Marked(next.get()), QStringList());
}

TEST_F(SpellAreaTest, WordListEditedByHandKeepsItsLastWord) {
    {
        // The inner block closes the file, so the word is on disk before the checker is reset and
        // reads the list.
        QFile list(SpellChecker::PersonalWordsFile());
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("Quillamook");  // no line end after the last word
    }
    SpellChecker::Reset();
    auto area = Area("Quillamook and Wakondah");
    EXPECT_EQ(Marked(area.get()), QStringList{"Wakondah"});
    const std::unique_ptr<QMenu> menu = MenuAt(area.get(), "Wakondah");
    ASSERT_TRUE(menu);
    area->ContextualMenuItemSelected(Item(*menu, "Add to Dictionary"));
    QFile list(SpellChecker::PersonalWordsFile());
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    // The new word must get a line of its own. Appended straight to the old last word it would
    // make "QuillamookWakondah", and both words would be lost for the next run.
    EXPECT_EQ(list.readAll(), "Quillamook\nWakondah\n");
}

TEST_F(SpellAreaTest, IgnoredWordIsRightInEveryAreaForThisRunOnly) {
    auto first = Area("Practice the jstroke");
    auto second = Area("jstroke drills");
    const std::unique_ptr<QMenu> menu = MenuAt(first.get(), "jstroke");
    ASSERT_TRUE(menu);
    EXPECT_TRUE(first->ContextualMenuItemSelected(Item(*menu, "Ignore")));
    EXPECT_EQ(Marked(first.get()), QStringList());
    EXPECT_EQ(Marked(second.get()), QStringList());
    // A missing file and an empty one are both accepted; what matters is that no word was written.
    EXPECT_FALSE(QFile::exists(SpellChecker::PersonalWordsFile()) &&
                 QFile(SpellChecker::PersonalWordsFile()).size() > 0);

    first.reset();
    second.reset();
    SpellChecker::Reset();
    auto next = Area("jstroke drills");
    // The file and the folder are the same as before the reset, so the mark coming back shows that
    // the ignored word lived only in the checker.
    EXPECT_EQ(Marked(next.get()), QStringList{"jstroke"});
}

TEST_F(SpellAreaTest, PastedStyledTextArrivesAsItsText) {
    auto area = Area("Notes: ");
    QTextCursor end = area->textCursor();
    // Setting the text leaves the insertion point at the start, so it is moved to the end for the
    // paste to follow "Notes: ".
    end.movePosition(QTextCursor::End);
    area->setTextCursor(end);
    // The clipboard takes over the object with setMimeData, so it is not deleted here.
    auto* styled = new QMimeData;
    styled->setHtml("<p><b>Bold</b> <span style=\"color:red\">campres</span></p>");
    styled->setText("Bold campres");
    QApplication::clipboard()->setMimeData(styled);
    area->paste();
    EXPECT_EQ(area->toPlainText(), "Notes: Bold campres");
    // The red of the pasted span alone would not be found, as Marked asks for a wavy underline
    // too. The word is listed because it is misspelt.
    EXPECT_EQ(Marked(area.get()), QStringList{"campres"});
}

TEST_F(SpellAreaTest, WithoutADictionaryAreasArePlainAndTheDebugWindowSaysWhyOnce) {
    QTemporaryDir empty;
    // Points the checker at a folder with no dictionary in it. The notice is set before the first
    // area is made, so the message has somewhere to go.
    SpellChecker::Reset(empty.path());
    SpellChecker::SetNotice(&Debug::Print);
    Debug::Clear();
    auto first = Area("The campres swim");
    auto second = Area("tomorow");
    EXPECT_EQ(Marked(first.get()), QStringList());
    EXPECT_EQ(Marked(second.get()), QStringList());
    const QStringList notes = Debug::Lines().filter("Spell checking is off");
    // Two areas were made and filled, but only one note may appear. The check also guards the
    // reading of notes[0] below.
    ASSERT_EQ(notes.size(), 1) << Debug::Lines().join('\n').toStdString();
    EXPECT_TRUE(notes[0].contains("hunspell-en-us"));
    // The menu is the standard one.
    const std::unique_ptr<QMenu> menu = MenuAt(first.get(), "campres");
    ASSERT_TRUE(menu);
    const QStringList items = Captions(*menu);
    EXPECT_FALSE(items.contains("Ignore"));
    EXPECT_FALSE(items.contains("Add to Dictionary"));
    EXPECT_EQ(items.filter("Select All").size(), 1);
    // Leaves no lines behind for later tests that look at the debug window's text.
    Debug::Clear();
}

// ---- Every window's spell-checked area ----

struct WindowArea {
    // One case of the parameterised test. The name also becomes the last part of the test's name.
    const char* name;
    // Makes a new window that the caller owns. It is a function so that the window is built inside
    // the test, after SetUp has prepared the database and the session.
    std::function<QWidget*()> make;
    QString area;
    QString firstOwnItem;  // the first item after the spelling items: the window's own menu, or the standard one
};

// GoogleTest finds this by the type's namespace and uses it when it reports a parameter. Without
// it the report would show the raw bytes of the struct.
void PrintTo(const WindowArea& c, std::ostream* os) {
    *os << c.name;
}

// Runs each case against a test database with a signed-in user, as the windows are the program's
// own and not bare areas.
class SpellWindowsTest : public DbTest, public ::testing::WithParamInterface<WindowArea> {
protected:
    void SetUp() override {
        if (!kHaveDictionary) GTEST_SKIP() << "no en_US dictionary (hunspell-en-us)";
        DbTest::SetUp();
        // A skip or a fatal failure in the base's SetUp only returns from that function. Without
        // this check the lines below would go on without a database.
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Session.CurUser = InitScheduleDatabase(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
        ASSERT_TRUE(Log::OpenLog());
        // All three rights are given, so that none of the windows is held back for lack of one.
        // TearDown takes them away again, because the session is shared by all tests.
        Data::Session.PrivAdmin = Data::Session.PrivUpdate = Data::Session.PrivMedical = true;
        SpellChecker::Reset();
    }
    void TearDown() override {
        // The window goes first, while the session, the log and the database it may use are still
        // there.
        window_.reset();
        // Objects given to deleteLater wait for an event loop, and none runs here. Sending the
        // event now frees them before the database is taken down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Data::Session.CurUser = 0;
        Data::Session.PrivAdmin = Data::Session.PrivUpdate = Data::Session.PrivMedical = false;
        Log::CloseLog();
        DbTest::TearDown();
    }
    std::unique_ptr<QWidget> window_;
};

TEST_P(SpellWindowsTest, AreaMarksMisspeltWordsAndOffersTheSpellingItemsFirst) {
    const WindowArea& c = GetParam();
    // Stands before the window is made, so it is already in place while the window's constructor
    // runs.
    ScriptedUi ui;
    window_.reset(c.make());
    WindowDriver drv(window_.get());
    auto* area = drv.control<SpellArea>(c.area);
    ASSERT_TRUE(area);
    // Gives the area a known size whatever the window's layout made of it, with room for the short
    // text and the point taken in it.
    area->resize(300, 100);
    area->setPlainText("Bring towels tomorow");
    EXPECT_EQ(Marked(area), QStringList{"tomorow"});

    const std::unique_ptr<QMenu> menu = MenuAt(area, "tomorow");
    ASSERT_TRUE(menu);
    const QStringList items = Captions(*menu);
    const qsizetype ignore = items.indexOf("Ignore");
    ASSERT_GE(ignore, 1) << items.join('|').toStdString();
    EXPECT_EQ(items[0], "tomorrow");
    // Makes sure an item follows the separator before it is read. With one suggestion, Ignore is
    // at 1, the separator at 3 and the window's own first item at 4.
    ASSERT_GT(items.size(), ignore + 3);
    EXPECT_EQ(items.mid(ignore, 3), (QStringList{"Ignore", "Add to Dictionary", "-"}));
    EXPECT_EQ(items[ignore + 3], c.firstOwnItem);
}

// The caption as Qt's standard text menu writes it: the mnemonic's ampersand, then a tab and the
// shortcut. The comparison is exact, so all of it is needed.
const QString kStandardFirst = QStringLiteral("&Undo\tCtrl+Z");

// Windows with two spell-checked areas appear twice, and each case makes a window of its own.
// Areas with a menu of their own expect its first item, "Cut" or "Copy"; the others expect Qt's
// standard menu. The last argument turns the case names into test names, so they must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    EveryArea, SpellWindowsTest,
    ::testing::Values(
        WindowArea{"EventNotes", [] { return new frmEvent; }, "txtNotes", "Cut"},
        WindowArea{"ActivitySignupDesc", [] { return new frmActivity; }, "txtSignupDesc", kStandardFirst},
        WindowArea{"PersonNotes", [] { return new frmStaff; }, "txtNotes", kStandardFirst},
        WindowArea{"SignupDescription", [] { return new frmSignupDesc; }, "txtDesc", kStandardFirst},
        WindowArea{"MedicationNotes", [] { return new frmMedication; }, "txtNotes", kStandardFirst},
        WindowArea{"MissingReportNotes", [] { return new frmMissingPersons; }, "txtNotes1", kStandardFirst},
        WindowArea{"MissingResolvedNotes", [] { return new frmMissingPersons; }, "txtNotes2", kStandardFirst},
        WindowArea{"SlackViewMessage", [] { return new frmSlackMessages; }, "txtViewMessage", "Copy"},
        WindowArea{"SlackNewMessage", [] { return new frmSlackMessages; }, "txtNewMessage", "Cut"}),
    [](const ::testing::TestParamInfo<WindowArea>& param) { return std::string(param.param.name); });

}  // namespace
