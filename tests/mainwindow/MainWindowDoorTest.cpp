// What the windows below the main window reach of it through its door: tabs, the event clipboard, the progress
// bar and bringing it up.
#include "mainwindow/MainWindowFixture.h"

#include "util/MainWindowDoor.h"
#include "util/Openers.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QProgressBar>

namespace {

// Gives the record ids in strip order, so comparing the list checks order and duplicates as well
// as which tabs are there.
QList<qint64> TabRecords(const frmMain* w) {
    QList<qint64> ids;
    for (const TabButton* t : w->tabMain->Buttons()) ids << t->RecordID();
    return ids;
}

TEST_F(MainWindowTest, TheDoorsTabsComeInOrderAndTheLastIsCurrent) {
    Open();
    Show(RecordCode::Bunk, season.bunk[0]);
    const qint64 a = season.counselor[0];
    const qint64 b = season.counselor[1];
    const qint64 c = season.camper[0];
    const struct {
        const char* what;
        QList<qint64> ids;
        bool yieldBetween;
        QList<qint64> tabsAfter;  // the bunk's tab first
        qint64 current;           // 0: no current tab
    } cases[] = {
        {"two new tabs", {a, b}, false, {season.bunk[0], a, b}, b},
        // A tab already open is found again, not opened twice; the last one is current even when it was open.
        {"an open tab last, yielding", {c, a}, true, {season.bunk[0], a, b, c}, a},
        {"no records", {}, false, {season.bunk[0], a, b, c}, 0},
    };
    // The cases share one window and build on each other. The second starts from bunk, a, b: c is
    // new and goes to the end, a keeps its place and becomes current, so the strip reads bunk, a,
    // b, c.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        MainWindowDoor::ShowGridTabs(RecordCode::Person, k.ids, k.yieldBetween);
        EXPECT_EQ(TabRecords(w), k.tabsAfter);
        if (k.current == 0) {
            // An empty list still takes the selection away: a was current after the case before,
            // and its tab stays in the strip.
            EXPECT_EQ(Current(), nullptr);
        } else {
            ASSERT_NE(Current(), nullptr);
            EXPECT_EQ(Current()->RecordID(), k.current);
            // The grid has to follow the tab; a highlighted tab over another record's grid would
            // pass the check above.
            EXPECT_EQ(w->TestProbe().GridRecordID, k.current);
        }
    }
}

TEST_F(MainWindowTest, TheDoorCopiesAnEventAndFindsTheProgressBarOnlyOfAnOpenWindow) {
    // No main window yet: no bar, and asking makes none.
    EXPECT_EQ(MainWindowDoor::ProgressBar(), nullptr);
    EXPECT_EQ(frmMain::Existing(), nullptr);

    Open();
    EXPECT_EQ(MainWindowDoor::ProgressBar(), w->pbarMain);
    // A cut is set first so that the copy is seen to clear it; otherwise the zero below could be
    // just the starting value.
    w->TestProbe().CutEventID = season.bunkEvent[0];
    MainWindowDoor::CopyEvent(season.bunkEvent[1]);
    EXPECT_EQ(w->TestProbe().CopyEventID, season.bunkEvent[1]);
    EXPECT_EQ(w->TestProbe().CutEventID, 0);

    // Hidden, not closed: the same window has to come back, and comparing the pointers rules out a
    // second one.
    w->hide();
    MainWindowDoor::Show();
    EXPECT_EQ(frmMain::Existing(), w.data());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(MainWindowTest, EscapeStopsALongJobAndOtherInputMeanwhileGoesNowhere) {
    Open();
    // A button's clicks, counted instead of running its command.
    QPushButton* button = w->cmdSelectPeople;
    // Removes every receiver of the signal, so the counter has to be connected after this line.
    QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    // Posts the press and release instead of sending them, so they wait in the queue until
    // something processes events.
    const auto click = [button] {
        const QPointF at = QRectF(button->rect()).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(button, new QMouseEvent(type, at, button->mapToGlobal(at), Qt::LeftButton,
                                                                Qt::LeftButton, Qt::NoModifier));
    };
    // Shows that the posted pair reaches the button while no job runs; without this, an unchanged
    // count later would prove nothing.
    click();
    QCoreApplication::processEvents();
    ASSERT_EQ(clicks, 1);

    w->SetStatus(QStringLiteral("Printing schedules ..."));
    EXPECT_FALSE(w->StopRequested());
    click();
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    // Escape is still queued here, so the question itself has to take in the waiting input. Asking
    // again shows that the answer holds after the key is used up.
    EXPECT_TRUE(w->StopRequested());
    EXPECT_TRUE(w->StopRequested());
    // A click merely left in the queue would arrive now and make the count 2.
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 1);
    // The next job starts unstopped.
    w->SetStatus(QString());
    EXPECT_FALSE(w->StopRequested());
}

TEST_F(MainWindowTest, WithoutTheMainWindowsOpenersTheDoorSaysSoAndDoesNothing) {
    QStringList missing;
    // The handler refers to a local list, so it has to be replaced before the test returns.
    Openers::SetMissingHandler([&missing](const QString& window) { missing << window; });
    MainWindowDoor::SetGridTabsOpener({});
    MainWindowDoor::SetProgressBarOpener({});
    MainWindowDoor::SetShowOpener({});
    MainWindowDoor::ShowGridTabs(RecordCode::Person, {season.counselor[0]}, false);
    EXPECT_EQ(MainWindowDoor::ProgressBar(), nullptr);
    MainWindowDoor::Show();
    Openers::SetMissingHandler(
        [](const QString& window) { ADD_FAILURE() << "No window is registered to open " << window.toStdString(); });
    // One entry for each of the three calls: tabs, progress bar and show.
    EXPECT_EQ(missing, QStringList(3, "the main window"));
    EXPECT_EQ(frmMain::Existing(), nullptr);
}

}  // namespace
