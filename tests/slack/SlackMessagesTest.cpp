// The Slack messages window on a real schedule database with the Slack stand-in: today's list with its sorting,
// colouring and view, the token check, the recipients and their header, the counter and the text menus.
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "options/Globals_Login.h"
#include "people/People.h"
#include "people/frmStaffSelect.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "platform/SpellArea.h"
#include "slack/Slack.h"
#include "slack/frmSlackMessages.h"
#include "slack/SlackMessagesFixture.h"
#include "support/FakeSlack.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"
#include "support/CloseMidRun.h"
#include "support/EndWindows.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Inserts seven rows out of time order and expects five back: yesterday's row and another user's
// row are dropped, and the rest follow their times, 07:10, 08:30, 08:45, 08:50, 08:55. Pressing
// the header of column 0 then puts the three unsent rows ahead of the two sent ones, and pressing
// it again reverses the order.
TEST_F(SlackMessagesTest, ListsTodaysMessagesOfTheUserOldestFirstAndSortsUnsentBeforeSentAscending) {
    const qint64 amy = Person("Amy", 1, "U1");
    // The first argument is the message's state: column 0 shows 0 as Waiting, 1 as Sending and 3
    // as Failed, while rows with 2 sort as sent, by their time.
    Message(2, "2026-06-01 08:30:00", amy, "second");
    Message(0, "2026-06-01 08:45:00", amy, "waiting");
    Message(2, "2026-06-01 07:10:00", amy, "first", "thumbsup");
    Message(1, "2026-06-01 08:50:00", amy, "sending");
    Message(3, "2026-06-01 08:55:00", amy, "failed");
    // One second before midnight, so this row checks the lower edge of the day.
    Message(2, "2026-05-31 23:59:59", amy, "yesterday");
    Message(2, "2026-06-01 08:00:00", amy, "other user", "", Data::Session.CurUser + 100);

    frmSlackMessages* w = Open();
    ListBox* list = w->lstMessages;
    EXPECT_EQ(Column(list, 2), QStringList({"first", "second", "waiting", "sending", "failed"}));
    EXPECT_EQ(Column(list, 0).mid(2), QStringList({"Waiting", "Sending", "Failed"}));
    EXPECT_EQ(list->Cell(0, 1), Name(amy));

    w->lstMessages_HeaderPressed(0);
    // Rows of one key come in no set order among themselves.
    const auto unsent = [&](qsizetype from) {
        // Takes the three texts from the given row on and sorts them by name, so the check tests
        // which rows form the block and not how they are ordered inside it.
        QStringList three = Column(list, 2).mid(from, 3);
        three.sort();
        return three;
    };
    const QStringList unsentRows{"failed", "sending", "waiting"};
    EXPECT_EQ(unsent(0), unsentRows);
    EXPECT_EQ(Column(list, 2).mid(3), QStringList({"first", "second"}));
    w->lstMessages_HeaderPressed(0);
    // In descending order the sent rows move to the top with the later one first, so the unsent
    // block now starts at row 2.
    EXPECT_EQ(Column(list, 2).mid(0, 2), QStringList({"second", "first"}));
    EXPECT_EQ(unsent(2), unsentRows);

    // Equal keys never compare equal.
    int result = 0;
    const int waiting = int(Column(list, 2).indexOf("waiting"));
    const int sending = int(Column(list, 2).indexOf("sending"));
    // A true return means the window decided the comparison itself. Waiting and sending share a
    // key and give -1 whichever is passed first, which is why the checks above cannot rely on an
    // order among the unsent rows.
    EXPECT_TRUE(w->lstMessages_RowComparison(waiting, sending, 0, result));
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(w->lstMessages_RowComparison(sending, waiting, 0, result));
    EXPECT_EQ(result, -1);
    // For the message column the window leaves the comparison undecided and returns false.
    EXPECT_FALSE(w->lstMessages_RowComparison(waiting, sending, 2, result));

    // Choosing the first page again refills the list in database order.
    w->tabMessages_PanelChanged();
    // Asserted rather than expected, because the cell read next needs a filled list.
    ASSERT_EQ(list->RowCount(), 5);
    EXPECT_EQ(list->Cell(0, 2), "first");
}

TEST_F(SlackMessagesTest, ViewShowsRecipientMessageAndReactionsAndReactedCellIsFilledAlsoWhenSelected) {
    const qint64 amy = Person("Amy", 1, "U1");
    Message(2, "2026-06-01 07:00:00", amy, "plain");
    Message(2, "2026-06-01 08:00:00", amy, "liked", ":+1: Bob");
    frmSlackMessages* w = Open();
    WindowDriver form(w);
    EXPECT_EQ(form.text("txtViewMessage"), "");

    w->lstMessages->SetListIndex(0);
    // A message without reactions ends after its text; the reactions line is added only when there
    // is something to show, as the next row does.
    EXPECT_EQ(form.text("txtViewMessage"), Name(amy) + "\nplain");
    w->lstMessages->SetListIndex(1);
    EXPECT_EQ(form.text("txtViewMessage"), Name(amy) + "\nliked\n:+1: Bob");

    w->lstMessages->viewport()->repaint();
    const QImage image = w->lstMessages->viewport()->grab().toImage();
    const auto pixel = [&](int row, int column) {
        // The cell rectangle is in viewport coordinates and the image is a grab of that same
        // viewport, so the point can be looked up directly at a device pixel ratio of 1. Three
        // pixels in from the right edge at mid height, a short text does not reach it and the
        // background is read.
        const QRect r = w->lstMessages->visualRect(w->lstMessages->model()->index(row, column));
        return image.pixelColor(r.right() - 3, r.center().y());
    };
    const QColor fill(0xCC, 0xFF, 0x22);
    // Row 1 is still the selected row here, so the reaction colour has to win over the selection
    // highlight. Column 1 of the same row must stay unfilled: the colour belongs to the cell, not
    // to the row.
    EXPECT_EQ(pixel(1, 2), fill);  // selected
    EXPECT_NE(pixel(0, 2), fill);
    EXPECT_NE(pixel(1, 1), fill);
    w->lstMessages->SetListIndex(-1);
    EXPECT_EQ(form.text("txtViewMessage"), "");
}

TEST_F(SlackMessagesTest, RefusedOrMissingTokenDisablesOnlySend) {
    struct Case {
        const char* name;
        bool tokenInDatabase;
        QByteArray reply;
    };
    for (const Case& c : {Case{"refused", true, R"({"ok":false,"error":"invalid_auth"})"},
                          Case{"no ok member", true, R"({"user":"x"})"}, Case{"missing", false, ""}}) {
        SCOPED_TRACE(c.name);
        // Each case starts without a token in the session, so its outcome rests on its own
        // database row and reply.
        Data::Session.SlackAuthToken.clear();
        // The loop does not put this row back, so the case that deletes it comes last.
        if (!c.tokenInDatabase) Exec("DELETE FROM db WHERE ParamName='SlackAuthToken'");
        // Announced before the window opens, since the token check starts with the window and its
        // box can appear from then on.
        ui->ExpectBox(1, "Invalid Slack Auth Token");
        frmSlackMessages* w = Open(c.reply, c.tokenInDatabase);
        // The answer to the token check can arrive after Open returns, so the test waits up to
        // five seconds for the box.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ui->Boxes().isEmpty(); }, 5000));
        // The box says where the token is set.
        EXPECT_EQ(ui->Boxes().last().explanation,
                  "Messages cannot be viewed or sent. The Slack Auth Token is set on the Slack tab of Supporting "
                  "Data > Configure.");
        EXPECT_FALSE(w->TestProbe().AuthOK);
        EXPECT_FALSE(w->cmdSend->isEnabled());
        EXPECT_TRUE(w->cmdReaction->isEnabled());
        EXPECT_TRUE(w->lstMessages->isEnabled());
        TestSupport::DeleteDroppingEdits(w);
    }
    EXPECT_TRUE(fake->ForMethod("auth.test").size() == 2);  // none for the missing token
}

TEST_F(SlackMessagesTest, NobodySignedInListsNothingAndRefusesSend) {
    const qint64 amy = Person("Amy", 1, "U1");
    Message(2, "2026-06-01 08:00:00", amy, "mine");
    // Makes the sender equal to the user number 0 set next. A plain match on the sender would list
    // this row, so the empty list shows that 0 is treated as nobody and not as a user.
    Exec("UPDATE slackmsg SET SentByUserID=0");
    Data::Session.CurUser = 0;
    frmSlackMessages* w = Open();
    EXPECT_EQ(w->lstMessages->RowCount(), 0);
    EXPECT_FALSE(w->cmdSend->isEnabled());
}

TEST_F(SlackMessagesTest, StaffAndCampersAddEachPersonOnceAndMissingCounselorsAreNamed) {
    const qint64 unit = Record(RecordCode::Unit, "unit", "UnitID", "Pines");
    const qint64 bunk = Record(RecordCode::Bunk, "bunk", "BunkID", "Cabin 4");
    const qint64 bare = Record(RecordCode::Bunk, "bunk", "BunkID", "Cabin 9");
    const qint64 counselor = Person("Cora", 1, "U1", bunk, unit);
    Person("Nox", 1, "", bunk, unit);  // no Slack ID
    Person("Loose", 1, "U5");          // a counselor without a bunk
    const qint64 leader = Person("Lee", 2, "U2");
    const qint64 staff = Person("Sam", 2, "U3");
    // One person holds both leader posts of the unit and must still be added once.
    Exec("UPDATE unit SET LeaderStaffID=?, AsstLeaderStaffID=? WHERE UnitID=?", {leader, leader, unit});
    const qint64 camper1 = Person("Kid", 10, "", bunk, unit);
    const qint64 camper2 = Person("Kim", 10, "", bunk, unit);
    const qint64 lonely = Person("Lone", 10, "", bare, 0);
    const qint64 nobunk = Person("Nob", 10, "", 0, 0);

    frmSlackMessages* w = Open();
    Picks({staff, counselor});
    w->cmdToStaff_Pressed();
    // The first camper brings in Lee through the unit; Cora is listed already and Nox has no Slack
    // ID. The third camper adds nobody new but is not reported, because counselors were found. The
    // bunk without staff and the camper without a bunk yield nobody, so those two are named, in
    // the order picked.
    Picks({camper1, lonely, camper2, nobunk});
    ui->ExpectBox(1, "No counselors found for the following camper(s):");
    w->cmdToCamper_Pressed();
    EXPECT_EQ(ui->Boxes().last().explanation, Name(lonely) + "\n" + Name(nobunk) + "\n");
    EXPECT_TRUE(Name(lonely).contains("Cabin 9"));
    EXPECT_EQ(Column(w->lstTo, 0), QStringList({Name(staff), Name(counselor), Name(leader)}));
    // The recipient's Slack ID travels as the tag of the name cell.
    EXPECT_EQ(w->lstTo->CellTag(2, 0).toString(), "U2");

    // A camper's unit leader with a Slack ID is enough, and a database failure adds nobody.
    Exec("UPDATE staff SET SlackID='' WHERE StaffID=?", {counselor});
    // True although Lee is already in the list: the result tells whether someone was found, not
    // whether a row was added.
    EXPECT_TRUE(w->AddCounselors(camper1, true));
    EXPECT_FALSE(w->AddCounselors(camper1, false));
}

// Closed while picked staff or campers' counselors are added (a yield each): the close waits until every recipient
// is added and the header follows them, and the window closes after it.
TEST_F(SlackMessagesTest, AClosePutOffWhileRecipientsAreAddedRunsOnceAllAreAdded) {
    const qint64 unit = Record(RecordCode::Unit, "unit", "UnitID", "Pines");
    const qint64 bunk = Record(RecordCode::Bunk, "bunk", "BunkID", "Cabin 4");
    const qint64 cora = Person("Cora", 1, "U1", bunk, unit);
    const qint64 cody = Person("Cody", 1, "U4", bunk, unit);
    const qint64 sam = Person("Sam", 2, "U3");
    const qint64 kid = Person("Kid", 10, "", bunk, unit);
    const struct {
        const char* button;
        QList<qint64> picked;
        // A pointer to the button's handler lets one loop drive both ways of adding recipients.
        void (frmSlackMessages::*press)();
    } cases[] = {
        {"staff", {sam, cora, cody}, &frmSlackMessages::cmdToStaff_Pressed},
        {"campers", {kid}, &frmSlackMessages::cmdToCamper_Pressed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        frmSlackMessages* w = Open();
        Picks(c.picked);
        // Set up before the press, so that the close falls into the run the press starts.
        CloseMidRun close(w);
        (w->*c.press)();
        // Asserted because the window is read in the next lines; it must outlive the handler and
        // go away only in the last check. The camper case ends with two recipients, Cora and Cody,
        // just enough for a header to be written.
        ASSERT_TRUE(close.StillOpen());
        EXPECT_GE(w->lstTo->RowCount(), 2);
        EXPECT_TRUE(w->txtNewMessage->toPlainText().startsWith("[To: "));
        EXPECT_TRUE(close.ClosedAfter());
    }
}

TEST_F(SlackMessagesTest, HeaderFollowsTheRecipientsAtEachPickAndRemoveNeedsASelection) {
    const qint64 a = Person("Ann", 2, "U1");
    const qint64 b = Person("Ben", 2, "U2");
    frmSlackMessages* w = Open();
    w->tabMessages->SetValue(1);
    WindowDriver form(w);
    form.type("txtNewMessage", "Hello");
    Picks({a});
    w->cmdToStaff_Pressed();
    // A single recipient gets no header; it appears with the second name.
    EXPECT_EQ(form.text("txtNewMessage"), "Hello");
    Picks({b});
    w->cmdToStaff_Pressed();
    EXPECT_EQ(form.text("txtNewMessage"), "[To: " + Name(a) + ", " + Name(b) + "]\nHello");

    // Swaps the two recipients, so the header written by the next pick shows that names follow the
    // list order and not the order of picking.
    w->MoveRecipient(1, 0);
    Picks({});
    w->cmdToStaff_Pressed();  // cancelled: still refreshes
    EXPECT_EQ(form.text("txtNewMessage"), "[To: " + Name(b) + ", " + Name(a) + "]\nHello");

    ui->ExpectBox(1, "Select a name to remove");
    // With no row selected, removing shows the box and leaves the list as it was.
    w->lstTo->SetListIndex(-1);
    w->cmdRemoveTo_Pressed();
    EXPECT_EQ(ui->Boxes().last().icon, 2);
    w->lstTo->SetListIndex(0);
    w->cmdRemoveTo_Pressed();
    EXPECT_EQ(Column(w->lstTo, 0), QStringList({Name(a)}));
    // Removing a recipient leaves the header alone: it still names Ben until the next pick
    // refreshes it.
    EXPECT_TRUE(form.text("txtNewMessage").startsWith("[To: " + Name(b)));
    Picks({});
    w->cmdToCamper_Pressed();
    // One name is left, so the header is taken out, but the line break that followed it stays in
    // the text.
    EXPECT_EQ(form.text("txtNewMessage"), "\nHello");
}

TEST(SlackMessagesHeader, UpdateCCTable) {
    struct Case {
        const char* text;
        QStringList names;
        const char* expected;
    };
    // An old header runs from a leading "[To: " to the first "]" and is cut before the new one
    // goes in front. A line break is added only if the remaining text does not start with one:
    // "[To: A, B]\nHi" leaves "\nHi" and gains none, while "[To: A, B]Hi" leaves "Hi" and gets
    // one. The prefix is matched by case, and fewer than two names write no header.
    const Case cases[] = {
        {"Hi", {"A"}, "Hi"},
        {"Hi", {"A", "B"}, "[To: A, B]\nHi"},
        {"", {"A", "B"}, "[To: A, B]\n"},
        {"[To: A, B]\nHi", {"A", "B", "C"}, "[To: A, B, C]\nHi"},
        {"[To: A, B]\nHi", {"A"}, "\nHi"},
        {"[To: A, B]Hi", {"B", "C"}, "[To: B, C]\nHi"},
        {"[To: A, B\nHi", {"B", "C"}, "[To: B, C]\n[To: A, B\nHi"},  // no "]": no header to replace
        {"[To: A], B]\nHi", {"B", "C"}, "[To: B, C]\n, B]\nHi"},     // a "]" in a name ends the old header early
        {"[to: A, B]\nHi", {"B", "C"}, "[To: B, C]\n[to: A, B]\nHi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(frmSlackMessages::UpdateCC(c.text, c.names), QString(c.expected));
    }
}

TEST(SlackMessagesCounter, CountsCharactersNotUnits) {
    EXPECT_EQ(frmSlackMessages::LengthText(""), "0 / 255 Characters");
    EXPECT_EQ(frmSlackMessages::LengthText(QString(255, 'x')), "255 / 255 Characters");
    // 255 is still within the limit; from 256 on the counter changes to the warning and gives the
    // actual length in brackets.
    EXPECT_EQ(frmSlackMessages::LengthText(QString(256, 'x')), "EXCEEDED MAXIMUM LENGTH OF 255 CHARACTERS (256)");
    EXPECT_EQ(frmSlackMessages::LengthText(QString::fromUtf8("é")), "1 / 255 Characters");
    // QString stores the last character as two UTF-16 units, so its size would be 3 where the
    // counter must say 2.
    EXPECT_EQ(frmSlackMessages::LengthText(QString::fromUtf8("a\xF0\x9F\x98\x80")), "2 / 255 Characters");
}

TEST_F(SlackMessagesTest, CounterFollowsTheTextAndMenusActOnTheSelection) {
    frmSlackMessages* w = Open();
    w->tabMessages->SetValue(1);
    WindowDriver form(w);
    form.type("txtNewMessage", QString::fromUtf8("héllo"));
    EXPECT_EQ(w->lblMsgLength->text(), "5 / 255 Characters");

    QMenu menu;
    w->txtNewMessage_ConstructContextualMenu(menu);
    QStringList items;
    for (QAction* a : menu.actions()) items << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(items, QStringList({"Cut", "Copy", "Paste", "Delete", "-", "Select All"}));

    // A marker text: Cut and Delete without a selection must leave both the message and the
    // clipboard as they are.
    QApplication::clipboard()->setText("kept");
    QTextCursor cursor = w->txtNewMessage->textCursor();
    cursor.clearSelection();
    // textCursor() returns a copy, so a changed cursor takes effect only once it is set back on
    // the editor.
    w->txtNewMessage->setTextCursor(cursor);
    for (const char* item : {"Cut", "Delete"}) {
        w->txtNewMessage_ContextualMenuItemSelected(item);
        EXPECT_EQ(form.text("txtNewMessage"), QString::fromUtf8("héllo"));
        EXPECT_EQ(QApplication::clipboard()->text(), "kept");
    }
    w->txtNewMessage_ContextualMenuItemSelected("Copy");
    // Copy differs from Cut here: without a selection it still writes, and replaces the clipboard
    // with an empty text.
    EXPECT_EQ(QApplication::clipboard()->text(), "");

    cursor.setPosition(1);
    // Keeping the anchor at 1 while moving to 3 selects the second and third characters of the
    // message, "él".
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    w->txtNewMessage->setTextCursor(cursor);
    w->txtNewMessage_ContextualMenuItemSelected("Cut");
    EXPECT_EQ(form.text("txtNewMessage"), "hlo");
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("él"));
    EXPECT_EQ(w->lblMsgLength->text(), "3 / 255 Characters");
    // The cursor stays where the cut text was, so the Paste that follows restores the original
    // word.
    EXPECT_EQ(w->txtNewMessage->textCursor().position(), 1);
    w->txtNewMessage_ContextualMenuItemSelected("Paste");
    EXPECT_EQ(form.text("txtNewMessage"), QString::fromUtf8("héllo"));
    w->txtNewMessage_ContextualMenuItemSelected("Select All");
    w->txtNewMessage_ContextualMenuItemSelected("Delete");
    EXPECT_EQ(form.text("txtNewMessage"), "");
}

TEST_F(SlackMessagesTest, EscapeAndALogoutCloseTheWindow) {
    frmSlackMessages* w = Open();
    WindowDriver(w).pressEscape();
    // Closing only schedules the window's deletion, and the test does not return to an event loop
    // that would carry it out. Delivering the deferred deletes by hand is what lets Existing()
    // report no window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmSlackMessages::Existing(), nullptr);

    // A fresh window is needed, since the first is gone; this time the logout has to close it
    // without any key press.
    Open();
    Globals::Logout();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmSlackMessages::Existing(), nullptr);
}

}  // namespace
