// Grid tabs: finding and setting up a record's tab, switching the grid to it, and the strip's events.
#include "mainwindow/MainWindowFixture.h"

#include "util/Debug.h"
#include "platform/BevelButton.h"
#include "platform/Canvas.h"
#include "platform/PagePanel.h"
#include "support/CloseMidRun.h"
#include "util/MainWindowDoor.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <functional>

namespace {

QString LastDebugLine() {
    const QStringList& lines = Debug::Lines();
    return lines.isEmpty() ? QString() : lines.last();
}

}  // namespace

TEST_F(MainWindowTest, FindTabAddsABunkTabThatSwitchesTheGridWhenMadeCurrent) {
    Open();
    Show(RecordCode::ActivityLocationView, season.actLoc[0]);
    ASSERT_EQ(w->tabSelector->Value(), 2);
    w->txtEventDetail->setPlainText("hovered");

    TabButton* t = w->FindTab(RecordCode::Bunk, season.bunk[2]);
    // New tabs join at the right end and are current at once, before they have a record.
    EXPECT_EQ(w->tabMain->Buttons().last(), t);
    EXPECT_EQ(Current(), t);
    EXPECT_EQ(w->TestProbe().GridItemType, 0);
    EXPECT_EQ(w->TestProbe().GridRecordID, 0);
    EXPECT_EQ(t->ButtonCaption(), BunkName(2));
    EXPECT_TRUE(t->AllEvents());
    EXPECT_FALSE(t->AllDept());
    EXPECT_FALSE(t->ExcludeNoStaff());

    w->tabMain->SetCurrentButton(t);
    EXPECT_EQ(w->TestProbe().GridItemType, RecordCode::Bunk);
    EXPECT_EQ(w->TestProbe().GridRecordID, season.bunk[2]);
    EXPECT_EQ(w->tabSelector->Value(), 0);
    EXPECT_EQ(w->PrintItemText(), "Print Bunk " + BunkName(2));
    EXPECT_EQ(w->txtEventDetail->toPlainText(), "");
    EXPECT_TRUE(w->chAllEvents->isChecked());

    // Asked again: the same tab, nothing added.
    const qsizetype tabs = w->tabMain->Buttons().size();
    Data::Session.ShowDebugInfo = true;
    EXPECT_EQ(w->FindTab(RecordCode::Bunk, season.bunk[2]), t);
    EXPECT_EQ(w->tabMain->Buttons().size(), tabs);
    EXPECT_TRUE(LastDebugLine().endsWith("FindTab: Using existing tab " + QString::number(t->DisplayOrder()) +
                                         " for Bunk ID " + QString::number(season.bunk[2])))
        << LastDebugLine().toStdString();
    w->FindTab(RecordCode::ActivityLocationView, season.actLoc[3]);
    EXPECT_TRUE(LastDebugLine().endsWith("FindTab: Creating new tab for Activity/Location ID " +
                                         QString::number(season.actLoc[3])));
}

// Closed while another window has the grid tabs of its records opened (a yield between tabs): the close waits until
// every tab is there and the last one current, and the main window closes after it.
TEST_F(MainWindowTest, AClosePutOffWhileGridTabsOpenRunsOnceTheLastIsCurrent) {
    Open();
    const QList<qint64> bunks = {season.bunk[0], season.bunk[1], season.bunk[2], season.bunk[3]};
    CloseMidRun close(w);
    MainWindowDoor::ShowGridTabs(RecordCode::Bunk, bunks, true);
    ASSERT_TRUE(close.StillOpen());
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->ButtonCaption(), BunkName(3));
    EXPECT_TRUE(close.ClosedAfter());
}

// Closed while the main window's tab group folds or takes a dropped tab (a yield per tab of the row): the close waits
// for the fold or the drop, so neither goes on in a deleted window (the sanitizer build catches that), and the window
// closes after it.
TEST_F(MainWindowTest, AClosePutOffWhileTheTabGroupFoldsOrTakesADropRunsOnceItIsDone) {
    Data::Display.RestoreTabs = false;
    const struct {
        const char* what;
        std::function<void(TabButton* group, TabButton* tab)> act;
        std::function<bool(TabButton* group, TabButton* tab)> done;
    } cases[] = {
        {"fold",
         [](TabButton* group, TabButton*) {
             QTest::mousePress(group->cvTab, Qt::LeftButton, Qt::NoModifier, QPoint(20, 12));
             QTest::mouseRelease(group->cvTab, Qt::LeftButton, Qt::NoModifier, QPoint(20, 12));
         },
         [](TabButton* group, TabButton* tab) { return !group->GroupExpanded() && !tab->Visible(); }},
        {"drop",
         [this](TabButton* group, TabButton* tab) {
             tab->SetGroupNumber(0);
             w->tabMain->SetMoveButton(tab);
             tab->SetMoving(true);
             Globals::TabMoveInProgress = true;
             group->DropHere();
         },
         [](TabButton* group, TabButton* tab) {
             return tab->GroupNumber() == group->GroupNumber() && !Globals::TabMoveInProgress;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        TabButton* group = w->tabMain->CreateGroup();
        QList<QPointer<TabButton>> members;
        for (int b = 0; b < 3; ++b) {
            members << w->FindTab(RecordCode::Bunk, season.bunk[b]);
            members.last()->SetGroupNumber(group->GroupNumber());
        }
        w->tabMain->Redraw();
        Settle();
        CloseMidRun close(w);
        c.act(group, members.last());
        ASSERT_TRUE(close.StillOpen());
        EXPECT_TRUE(c.done(group, members.last()));
        EXPECT_TRUE(close.ClosedAfter());
        Globals::TabMoveInProgress = false;
    }
}

TEST_F(MainWindowTest, AGroupTabNeverStandsForARecordAndUnknownKindsGetQuestionMarks) {
    Open();
    Show(RecordCode::Bunk, season.bunk[0]);
    // A new group is made current: it carries no record, so the grid shows none and the page and the print item
    // stay as they were.
    TabButton* group = w->tabMain->CreateGroup();
    EXPECT_EQ(Current(), group);
    EXPECT_EQ(w->TestProbe().GridItemType, 0);
    EXPECT_EQ(w->TestProbe().GridRecordID, 0);
    EXPECT_EQ(w->tabSelector->Value(), 0);
    EXPECT_EQ(w->PrintItemText(), "Print Bunk " + BunkName(0));

    group->SetRecordID(season.bunk[1]);
    group->SetRecordType(RecordCode::Bunk);
    TabButton* t = w->FindTab(RecordCode::Bunk, season.bunk[1]);
    EXPECT_NE(t, group);
    EXPECT_FALSE(t->IsGroup());

    w->tabSelector->SetValue(1);
    TabButton* other = Show(RecordCode::Location, 3);
    EXPECT_EQ(other->ButtonCaption(), "???");
    EXPECT_EQ(w->TestProbe().GridItemType, RecordCode::Location);
    EXPECT_EQ(w->tabSelector->Value(), 1);
    EXPECT_EQ(w->PrintItemText(), "Print Bunk " + BunkName(0));
}

TEST_F(MainWindowTest, APersonsKindDecidesTheViewAndWhetherItCanBeSwitched) {
    const qint64 ca = season.cit[1];
    Exec("UPDATE staff SET StaffType=13 WHERE StaffID=?", {ca});
    Open();
    struct Case {
        const char* what;
        qint64 person;
        bool camperView;  // the radio selected
        bool switchable;  // both radios enabled
        bool isCamperAfterSetup;
    };
    const Case cases[] = {
        {"counselor (kind 1)", season.counselor[0], false, false, false},
        {"camper (kind 14)", season.camper[0], true, false, true},
        {"CIT (kind 12)", season.cit[0], true, true, true},
        {"CA (kind 13)", ca, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TabButton* t = Show(RecordCode::Person, c.person);
        EXPECT_EQ(t->IsCamper(), c.isCamperAfterSetup);
        EXPECT_EQ(t->ButtonCaption(), People::GetPersonName(c.person, false, true));
        EXPECT_EQ(w->tabSelector->Value(), 1);
        EXPECT_EQ(w->radCamper(1)->isChecked(), c.camperView);
        EXPECT_EQ(w->radCamper(0)->isChecked(), !c.camperView);
        EXPECT_EQ(w->radCamper(0)->isEnabled(), c.switchable);
        EXPECT_EQ(w->radCamper(1)->isEnabled(), c.switchable);
        EXPECT_EQ(form->isVisible("cmdQuick"), !c.camperView);
        EXPECT_EQ(form->isVisible("txtQuickMode"), !c.camperView);
        EXPECT_EQ(form->isVisible("cmdSignups"), c.camperView);
        EXPECT_EQ(w->PrintItemText(), "Print " + t->ButtonCaption());
    }

    // A CA seen as staff: the tab remembers the view it was left in.
    TabButton* caTab = w->FindTab(RecordCode::Person, ca);
    w->tabMain->SetCurrentButton(caTab);
    form->click("radCamper(0)");
    EXPECT_FALSE(caTab->IsCamper());
    Show(RecordCode::Person, season.camper[0]);
    w->tabMain->SetCurrentButton(caTab);
    EXPECT_TRUE(w->radCamper(0)->isChecked());
    EXPECT_TRUE(w->radCamper(0)->isEnabled());
    EXPECT_TRUE(form->isVisible("cmdQuick"));
    EXPECT_TRUE(form->isVisible("txtQuickMode"));
}

TEST_F(MainWindowTest, AmpersandsAreDoubledInActivityLocationCaptionsOnly) {
    Exec("UPDATE act SET Name='Arts & Crafts' WHERE ActID=?", {season.actLocActivity[0]});
    Exec("UPDATE bunk SET Name='R&R' WHERE BunkID=?", {season.bunk[0]});
    Open();
    TabButton* actLoc = Show(RecordCode::ActivityLocationView, season.actLoc[0]);
    EXPECT_TRUE(actLoc->ButtonCaption().startsWith("Arts && Crafts ")) << actLoc->ButtonCaption().toStdString();
    EXPECT_EQ(w->PrintItemText(), "Print " + actLoc->ButtonCaption());
    EXPECT_EQ(w->tabSelector->Value(), 2);
    TabButton* bunk = Show(RecordCode::Bunk, season.bunk[0]);
    EXPECT_EQ(bunk->ButtonCaption(), "R&R");
    EXPECT_EQ(w->PrintItemText(), "Print Bunk R&R");
}

TEST_F(MainWindowTest, ATabSwitchAskedForWhileDrawingIsFrozenFollowsWhenTheFreezeEnds) {
    Open();
    TabButton* bunk = Show(RecordCode::Bunk, season.bunk[0]);
    TabButton* actLoc = w->FindTab(RecordCode::ActivityLocationView, season.actLoc[1]);
    actLoc->SetAllEvents(false);
    actLoc->SetExcludeNoStaff(true);
    TabButton* person = w->FindTab(RecordCode::Person, season.counselor[0]);
    w->tabMain->SetCurrentButton(bunk);
    ASSERT_EQ(w->TestProbe().GridRecordID, season.bunk[0]);

    Data::FreezeDraw = true;
    w->tabMain->SetCurrentButton(person);
    w->tabMain->SetCurrentButton(actLoc);
    Settle();
    // The strip shows the new tab; the grid and the controls have not moved yet.
    EXPECT_EQ(Current(), actLoc);
    EXPECT_EQ(w->TestProbe().GridItemType, RecordCode::Bunk);
    EXPECT_EQ(w->TestProbe().GridRecordID, season.bunk[0]);
    EXPECT_TRUE(w->chAllEvents->isChecked());
    EXPECT_FALSE(w->chExcludeNoStaff->isChecked());
    EXPECT_EQ(w->tabSelector->Value(), 0);

    Data::FreezeDraw = false;
    QTest::qWait(200);
    EXPECT_EQ(w->TestProbe().GridItemType, RecordCode::ActivityLocationView);
    EXPECT_EQ(w->TestProbe().GridRecordID, season.actLoc[1]);
    EXPECT_FALSE(w->chAllEvents->isChecked());
    EXPECT_TRUE(w->chExcludeNoStaff->isChecked());
    EXPECT_EQ(w->tabSelector->Value(), 2);

    // A remembered switch whose tab is no longer current by the time the freeze ends is dropped.
    Data::FreezeDraw = true;
    w->tabMain->SetCurrentButton(person);
    Data::FreezeDraw = false;
    w->tabMain->SetCurrentButton(bunk);
    Settle();
    EXPECT_EQ(w->TestProbe().GridItemType, RecordCode::Bunk);
    EXPECT_EQ(w->TestProbe().GridRecordID, season.bunk[0]);
}

TEST_F(MainWindowTest, SearchCriteriaFollowTheMarkedTabsInStripOrder) {
    Open();
    TabButton* bunk = Show(RecordCode::Bunk, season.bunk[3]);
    TabButton* actLoc = Show(RecordCode::ActivityLocationView, season.actLoc[0]);
    TabButton* person = Show(RecordCode::Person, season.counselor[1]);
    w->GetSearchCriteria();
    EXPECT_TRUE(w->TestProbe().SearchCriteria.isEmpty());

    const QPixmap before = w->Grid->Backdrop();
    person->SetSearchEnabled(true);
    bunk->SetSearchEnabled(true);
    const QList<std::pair<qint64, qint64>> expected{{RecordCode::Bunk, season.bunk[3]},
                                                    {RecordCode::Person, season.counselor[1]}};
    EXPECT_EQ(w->TestProbe().SearchCriteria, expected);
    // Each change of a mark redraws the grid.
    EXPECT_NE(w->Grid->Backdrop().cacheKey(), before.cacheKey());

    // Closing the current tab: no record, then the criteria without it.
    w->tabMain->RemoveTab(person);
    EXPECT_EQ(w->TestProbe().GridItemType, 0);
    EXPECT_EQ(w->TestProbe().GridRecordID, 0);
    const QList<std::pair<qint64, qint64>> left{{RecordCode::Bunk, season.bunk[3]}};
    EXPECT_EQ(w->TestProbe().SearchCriteria, left);
    EXPECT_EQ(w->tabMain->Buttons().size(), 2);
    Q_UNUSED(actLoc);
}

TEST_F(MainWindowTest, ADropOnTheStripItselfIsOnlyNoted) {
    Open();
    Show(RecordCode::Bunk, season.bunk[0]);
    Data::Session.ShowDebugInfo = false;
    QMimeData data;
    data.setData("text", "x");
    ASSERT_TRUE(w->tabMain->cvTabs->DropObject);
    w->tabMain->cvTabs->DropObject(data, 700, 5);
    EXPECT_TRUE(LastDebugLine().endsWith("Drop on tabMain"));
    EXPECT_EQ(w->tabMain->Buttons().size(), 1);
    EXPECT_EQ(w->TestProbe().GridRecordID, season.bunk[0]);
}
