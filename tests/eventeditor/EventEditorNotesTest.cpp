// The Notes page: the length line against the 2,000 characters of the Notes column, the notes' change box and the
// notes menu.
#include "EventEditorFixture.h"

#include "platform/PagePanel.h"
#include "platform/SpellArea.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

// The fixture opens the editor on the Notes page and gives the tests two ways to act on the text.
// Select and Caret place the cursor, and Menu then runs an entry against whatever is selected at
// that moment, so the selection has to be set first. The tests write the Notes column before
// opening or reloading the form, then compare the text, length line, tick box and page caption
// with what was stored or typed.
class EventEditorNotes : public EventEditorTest {
protected:
    // Returns null when Edit gives no window, so each caller asserts the result before using it.
    frmEvent* OpenNotes(qint64 id) {
        frmEvent* w = Edit(id);
        if (w) w->tabEvent->SetValue(frmEvent::PageNotes);
        return w;
    }
    // Carries out a menu entry as the notes menu offers it.
    static void Menu(frmEvent& w, const QString& entry) {
        QMenu menu;
        // A failed assertion here ends only this helper; the calling test runs on with the failure
        // recorded.
        ASSERT_TRUE(w.txtNotes_ConstructContextualMenu(menu, 10, 10));
        for (QAction* item : menu.actions())
            if (item->text() == entry) {
                EXPECT_TRUE(w.txtNotes_ContextualMenuItemSelected(item));
                return;
            }
        // Without this, a renamed or missing entry would pass unnoticed in cases that expect no
        // change.
        ADD_FAILURE() << "no entry " << entry.toStdString();
    }
    // The anchor stays at from and the caret ends at to, so selecting 0..5 reports position 5
    // afterwards. textCursor() hands out a copy; the selection takes effect only through
    // setTextCursor.
    static void Select(frmEvent& w, int from, int to) {
        QTextCursor c = w.txtNotes->textCursor();
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        w.txtNotes->setTextCursor(c);
    }
    static void Caret(frmEvent& w, int at) { Select(w, at, at); }
};

// The Notes page's mark follows the notes as stored: an Apply that stored notes marks the page, one that stored
// none clears the mark; editing alone leaves it.
TEST_F(EventEditorNotes, AnApplyThatStoredTheNotesMarksThePageAsTheyAreStored) {
    struct Case {
        const char *stored, *typed, *whileEditing, *afterApply;
    };
    // Notes cleared, notes first written, and notes replaced by others.
    for (const Case& c : {Case{"Bring towels", "", "* Notes", "Notes"}, Case{"", "Bring hats", "Notes", "* Notes"},
                          Case{"Bring towels", "Bring hats", "* Notes", "* Notes"}}) {
        SCOPED_TRACE(c.typed);
        // Stored before the window opens, because the caption shown while editing comes from the
        // loaded value.
        Exec("UPDATE event SET Notes=? WHERE EventID=?", {c.stored, swim});
        ScriptedUi ui;
        frmEvent* w = OpenNotes(swim);
        ASSERT_TRUE(w);
        w->txtNotes->setPlainText(c.typed);
        EXPECT_EQ(w->tabEvent->Caption(frmEvent::PageNotes), c.whileEditing);
        WindowDriver(w).click("cmdApply");
        Data::RowSet rs;
        ASSERT_TRUE(Data::DBSelect(rs, "SELECT Notes FROM event WHERE EventID=?", {swim}));
        EXPECT_EQ(rs.StringValue(0), c.typed);
        EXPECT_EQ(w->tabEvent->Caption(frmEvent::PageNotes), c.afterApply);
        w->close();
    }
}

TEST_F(EventEditorNotes, TheLengthLineCountsCharactersAgainstTheLimitAndEveryChangeTicksTheBox) {
    // 12 characters, one line break and 8 more give the 21 expected below.
    Exec("UPDATE event SET Notes=? WHERE EventID=?", {"Bring towels\nand hats", swim});
    ScriptedUi ui;
    frmEvent* w = OpenNotes(swim);
    ASSERT_TRUE(w);
    WindowDriver drv(w);
    // Loaded: its count, and the box clear.
    EXPECT_EQ(drv.text("lblNotesLength"), "21 / 2000 Characters");
    EXPECT_FALSE(w->chModNotes->isChecked());

    struct Case {
        QString text;
        QString line;
    };
    // The fourth text is 2001 UTF-16 units long, 1999 plus a surrogate pair, so a count taken from
    // QString::size() would wrongly report it as too long.
    const Case cases[] = {
        {QString(2000, 'a'), "2000 / 2000 Characters"},
        {QString(2001, 'a'), "EXCEEDED MAXIMUM LENGTH OF 2000 CHARACTERS (2001)"},
        // Two bytes each in UTF-8, one character each.
        {QString(2000, QChar(0x00e9)), "2000 / 2000 Characters"},
        // A letter beyond one UTF-16 unit still counts once.
        {QString(1999, 'a') + QString::fromUtf8("\xf0\x9f\x8c\xb2"), "2000 / 2000 Characters"},
        {"", "0 / 2000 Characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // Cleared before each text, so that the tick checked below can come only from this change.
        w->chModNotes->setChecked(false);
        w->txtNotes->setPlainText(c.text);
        EXPECT_EQ(drv.text("lblNotesLength"), c.line);
        EXPECT_TRUE(w->chModNotes->isChecked());
        // Nothing is cut at the limit.
        EXPECT_EQ(drv.text("txtNotes"), c.text);
    }

    // One character typed past the limit and taken back again; the box stays ticked.
    w->txtNotes->setPlainText(QString(2000, 'a'));
    w->chModNotes->setChecked(false);
    // With the caret behind the last character, the key adds number 2001 and Backspace removes
    // that same one.
    Caret(*w, 2000);
    QTest::keyClick(w->txtNotes, Qt::Key_B);
    EXPECT_EQ(drv.text("lblNotesLength"), "EXCEEDED MAXIMUM LENGTH OF 2000 CHARACTERS (2001)");
    QTest::keyClick(w->txtNotes, Qt::Key_Backspace);
    EXPECT_EQ(drv.text("lblNotesLength"), "2000 / 2000 Characters");
    EXPECT_TRUE(w->chModNotes->isChecked());
    // Going over the limit is told by the length line alone, without a message box.
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

TEST_F(EventEditorNotes, TheMenuOffersTheEditingCommandsAndChangesOnlyWhatIsSelected) {
    Exec("UPDATE event SET Notes='Bring towels' WHERE EventID=?", {swim});
    ScriptedUi ui;
    frmEvent* w = OpenNotes(swim);
    ASSERT_TRUE(w);
    QMenu menu;
    ASSERT_TRUE(w->txtNotes_ConstructContextualMenu(menu, 0, 0));
    QStringList entries;
    for (const QAction* item : menu.actions()) entries << (item->isSeparator() ? "-" : item->text());
    EXPECT_EQ(entries, QStringList({"Cut", "Copy", "Paste", "Delete", "-", "Select All"}));

    QClipboard* clipboard = QGuiApplication::clipboard();
    struct Case {
        const char* entry;
        int from, to;  // the selection before
        QString notes;
        int caret;
        QString clipboard;
        bool ticked;
    };
    // With nothing selected, Cut and Delete leave text, clipboard and box alone, while Copy
    // empties the clipboard. Paste at 5..5 puts the 4 characters of "kept" between "Bring" and "
    // towels", leaving the caret at 5 + 4 = 9; over 0..5 it replaces "Bring" and ends at 4.
    const Case cases[] = {
        {"Cut", 3, 3, "Bring towels", 3, "kept", false}, {"Delete", 3, 3, "Bring towels", 3, "kept", false},
        {"Copy", 3, 3, "Bring towels", 3, "", false},    {"Copy", 0, 5, "Bring towels", 5, "Bring", false},
        {"Cut", 5, 12, "Bring", 5, " towels", true},     {"Delete", 0, 6, "towels", 0, "kept", true},
        {"Delete", 5, 12, "Bring", 5, "kept", true},     {"Paste", 5, 5, "Bringkept towels", 9, "kept", true},
        {"Paste", 0, 5, "kept towels", 4, "kept", true}, {"Select All", 2, 2, "Bring towels", 12, "kept", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + std::to_string(c.from) + ".." + std::to_string(c.to));
        // Reloading brings back "Bring towels" and clears the box, so no case depends on the one
        // before. It must precede Select, since loading replaces the text the selection refers to.
        w->UpdateForm();
        // Set anew for each case, as Cut and Copy overwrite it; finding "kept" afterwards shows
        // that the entry left the clipboard alone.
        clipboard->setText("kept");
        Select(*w, c.from, c.to);
        Menu(*w, c.entry);
        EXPECT_EQ(w->txtNotes->toPlainText(), c.notes);
        EXPECT_EQ(w->txtNotes->textCursor().position(), c.caret);
        EXPECT_EQ(clipboard->text(), c.clipboard);
        EXPECT_EQ(w->chModNotes->isChecked(), c.ticked);
    }
    // Select All takes every character; Delete then empties the notes.
    w->UpdateForm();
    Menu(*w, "Select All");
    EXPECT_EQ(w->txtNotes->textCursor().selectedText(), "Bring towels");
    Menu(*w, "Delete");
    EXPECT_EQ(WindowDriver(w).text("lblNotesLength"), "0 / 2000 Characters");
    EXPECT_TRUE(w->chModNotes->isChecked());

    // An entry of any other caption does nothing.
    w->UpdateForm();
    QAction other(QStringLiteral("Insert Date"));
    // The handler returns true for an unknown entry too, so its result does not tell whether
    // anything was done.
    EXPECT_TRUE(w->txtNotes_ContextualMenuItemSelected(&other));
    EXPECT_EQ(w->txtNotes->toPlainText(), "Bring towels");
    EXPECT_FALSE(w->chModNotes->isChecked());
}

TEST_F(EventEditorNotes, LineEndsCountAndTheCopyCarriesThemAsPlainLineEnds) {
    ScriptedUi ui;
    frmEvent* w = OpenNotes(swim);
    ASSERT_TRUE(w);
    EXPECT_EQ(WindowDriver(w).text("lblNotesLength"), "0 / 2000 Characters");
    // Loading an event with empty notes does not count as a change.
    EXPECT_FALSE(w->chModNotes->isChecked());
    w->txtNotes->setPlainText("one\ntwo\nthree");
    // 3 + 1 + 3 + 1 + 5: each line break counts as one character.
    EXPECT_EQ(WindowDriver(w).text("lblNotesLength"), "13 / 2000 Characters");
    // Positions 2 to 6 cover "e", the line break, "t" and "w". QTextCursor::selectedText() gives
    // such a break as U+2029, so the copy has to turn it into "\n" to match.
    Select(*w, 2, 6);
    Menu(*w, "Copy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "e\ntw");
}

}  // namespace
