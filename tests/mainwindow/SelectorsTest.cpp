// The selector pages: their lists, opening records and sets as tabs, the filters and the activity button.
#include "mainwindow/MainWindowFixture.h"

#include "data/Data_Calendar.h"
#include "data/Data_Records.h"
#include "util/Openers.h"
#include "controls/TabButton.h"
#include "events/Events.h"
#include "facilities/frmActivity.h"
#include "people/frmStaffSelect.h"
#include "platform/ListBox.h"
#include "platform/BevelButton.h"
#include "platform/Canvas.h"
#include "platform/PagePanel.h"
#include "platform/PopupTags.h"
#include "support/EndWindows.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

// Answers the selection window: the rows with these texts chosen (several with Ctrl), then OK.
std::function<int(QDialog&)> ChooseRows(QStringList texts, QStringList* offered = nullptr) {
    return [texts, offered](QDialog& d) {
        d.show();
        WindowDriver drive(&d);
        if (offered) *offered = drive.rows("lstSelect");
        for (qsizetype i = 0; i < texts.size(); ++i)
            drive.choose("lstSelect", texts[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        QTest::mouseClick(drive.control<QPushButton>("cmdOK"), Qt::LeftButton);
        return d.result();
    };
}

}  // namespace

TEST_F(MainWindowTest, TheBunksPageListsTheBunksOfTheActiveDaysInDisplayOrder) {
    // A bunk with no session in camp, and two bunks swapped in the display order.
    const qint64 away = Data::AllocItem(RecordCode::Bunk);
    Exec("UPDATE bunk SET Name='Away', DisplayOrder=1 WHERE BunkID=?", {away});
    Exec("UPDATE bunk SET DisplayOrder=99 WHERE BunkID=?", {season.bunk[0]});
    Open();
    w->tabSelector->SetValue(2);
    w->tabSelector->SetValue(0);
    EXPECT_EQ(form->rows("cbxSelectBunk"), QStringList({BunkName(1), BunkName(2), BunkName(3), BunkName(0)}));
    EXPECT_EQ(w->cbxSelectBunk->currentIndex(), -1);
    EXPECT_TRUE(w->tabMain->Buttons().isEmpty());

    // Choosing a bunk opens its tab; choosing it again later reuses the tab.
    form->choose("cbxSelectBunk", BunkName(2));
    ASSERT_EQ(Captions(), QStringList{BunkName(2)});
    TabButton* first = Current();
    EXPECT_EQ(w->TestProbe().GridRecordID, season.bunk[2]);
    form->choose("cbxSelectBunk", BunkName(3));
    form->choose("cbxSelectBunk", BunkName(2));
    EXPECT_EQ(Captions(), QStringList({BunkName(2), BunkName(3)}));
    EXPECT_EQ(Current(), first);
    EXPECT_EQ(w->cbxSelectBunk->currentText(), BunkName(2));

    // A tab clicked names its own bunk in the list, not the one picked last; the list opens no other tab.
    w->tabMain->SetCurrentButton(w->tabMain->Buttons().at(1));
    EXPECT_EQ(w->TestProbe().GridRecordID, season.bunk[3]);
    EXPECT_EQ(w->cbxSelectBunk->currentText(), BunkName(3));
    EXPECT_EQ(Captions(), QStringList({BunkName(2), BunkName(3)}));
    w->tabMain->SetCurrentButton(first);
    EXPECT_EQ(w->cbxSelectBunk->currentText(), BunkName(2));
}

// Bunks made in another window since the list was filled show when the list is looked at again: pressed to open
// it, or reached by the keyboard; the bunk shown stays shown.
TEST_F(MainWindowTest, TheBunkListShowsBunksMadeSinceItWasFilled) {
    Open();
    w->tabSelector->SetValue(0);
    const QStringList before = form->rows("cbxSelectBunk");
    form->choose("cbxSelectBunk", BunkName(2));
    const auto make = [this](const QString& name, qint64 order) {
        const qint64 bunk = Data::AllocItem(RecordCode::Bunk);
        Exec("UPDATE bunk SET Name=?, DisplayOrder=? WHERE BunkID=?", {name, order, bunk});
        // In camp as the season's first bunk is.
        const qint64 stay = Count("SELECT MIN(BSID) FROM bunksession WHERE BunkID=?", {season.bunk[0]});
        ASSERT_GT(Data::CopyItem(RecordCode::BunkSession, stay, QStringLiteral("BunkID=%1").arg(bunk)), 0);
    };
    make("Hawks", 1000);
    QTest::mousePress(w->cbxSelectBunk, Qt::LeftButton);
    w->cbxSelectBunk->hidePopup();
    EXPECT_EQ(form->rows("cbxSelectBunk"), before + QStringList("Hawks"));
    EXPECT_EQ(w->cbxSelectBunk->currentText(), BunkName(2));

    make("Owls", 1001);
    w->cbxSelectBunk->clearFocus();
    w->cbxSelectBunk->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(form->rows("cbxSelectBunk"), before + QStringList({"Hawks", "Owls"}));
    EXPECT_EQ(w->cbxSelectBunk->currentText(), BunkName(2));
}

// Chosen as a user does: the press opens the popup, a click on a row picks it. The focus the popup gives back to
// the list when it closes must not refill the list under the choice being made.
TEST_F(MainWindowTest, ABunkPickedInTheOpenListIsShown) {
    Open();
    w->tabSelector->SetValue(0);
    QComboBox* list = w->cbxSelectBunk;
    list->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(list, Qt::LeftButton);
    Settle();
    QAbstractItemView* rows = list->view();
    ASSERT_TRUE(rows->isVisible());
    const int row = PopupTags::IndexOfTag(list, QVariant(season.bunk[2]));
    ASSERT_GE(row, 0);
    const QRect cell = rows->visualRect(rows->model()->index(row, 0));
    // A popup takes no release within the double-click time of its opening press.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, cell.center());
    Settle();
    EXPECT_FALSE(rows->isVisible());
    EXPECT_EQ(list->currentText(), BunkName(2));
    EXPECT_EQ(Captions(), QStringList{BunkName(2)});
    EXPECT_EQ(w->TestProbe().GridRecordID, season.bunk[2]);
}

TEST_F(MainWindowTest, SelectButtonsOpenTheChosenRecordsInTheDialogsOrder) {
    Open();
    TabButton* open = Show(RecordCode::Bunk, season.bunk[1]);
    ScriptedUi ui;
    QStringList offered;
    ui.ExpectModal(ChooseRows({BunkName(3), BunkName(0), BunkName(1)}, &offered));
    form->click("cmdSelectBunk");
    EXPECT_EQ(offered, QStringList({BunkName(0), BunkName(1), BunkName(2), BunkName(3)}));
    // New tabs in the dialog's order, the open one where it was; the last in the dialog's order is current.
    EXPECT_EQ(Captions(), QStringList({BunkName(1), BunkName(0), BunkName(3)}));
    EXPECT_EQ(w->tabMain->Buttons().first(), open);
    EXPECT_EQ(Current(), w->tabMain->Buttons().last());
    EXPECT_EQ(w->TestProbe().GridRecordID, season.bunk[3]);

    // Cancelled: nothing changes.
    ui.ExpectModal([](QDialog& d) {
        d.show();
        WindowDriver drive(&d);
        drive.choose("lstSelect", 0);
        QTest::mouseClick(drive.control<QPushButton>("cmdCancel"), Qt::LeftButton);
        return d.result();
    });
    form->click("cmdSelectBunk");
    EXPECT_EQ(Captions().size(), 3);
    EXPECT_EQ(w->TestProbe().GridRecordID, season.bunk[3]);

    w->tabSelector->SetValue(2);
    const QString swim = Events::GetActLocName(season.actLoc[0], true);
    ui.ExpectModal(ChooseRows({swim}));
    form->click("cmdSelectActLoc");
    EXPECT_EQ(w->TestProbe().GridItemType, RecordCode::ActivityLocationView);
    EXPECT_EQ(w->TestProbe().GridRecordID, season.actLoc[0]);
    EXPECT_EQ(Current()->ButtonCaption(), swim);
}

TEST_F(MainWindowTest, ThePersonPickerOpensPeopleAndItsCancelChangesNothing) {
    Open();
    TabButton* bunk = Show(RecordCode::Bunk, season.bunk[0]);
    w->tabSelector->SetValue(1);

    // Cancelled: nobody is chosen and the grid stays. The camp gave the second counselor kind no word: the picker
    // offers no box without a caption for it, and the box keeps its tick, so its persons stay listed.
    const QString word = Data::Days.CAL2Word;
    Data::Days.CAL2Word.clear();
    ScriptedUi ui;
    ui.ExpectModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmStaffSelect");
        auto& picker = static_cast<frmStaffSelect&>(d);
        EXPECT_FALSE(picker.chCAL2->isVisibleTo(&picker));
        EXPECT_TRUE(picker.chCAL2->isChecked());
        EXPECT_TRUE(picker.chCAL1->isVisibleTo(&picker));
        return int(QDialog::Rejected);
    });
    form->click("cmdSelectPeople");
    Data::Days.CAL2Word = word;
    EXPECT_EQ(Current(), bunk);
    EXPECT_EQ(Captions().size(), 1);

    // The picker asks for several persons of both kinds; each chosen person gets a tab in the picker's order, the
    // last one current.
    QList<qint64> picked;
    ui.ExpectModal([&](QDialog& d) {
        auto& picker = static_cast<frmStaffSelect&>(d);
        EXPECT_TRUE(picker.TestProbe().Multiple);
        EXPECT_TRUE(picker.cmdStaff->isEnabled());
        EXPECT_TRUE(picker.cmdCampers->isEnabled());
        for (int row = 0; row < picker.lstStaff->RowCount(); ++row) {
            const qint64 id = picker.lstStaff->Cell(row, 0).toLongLong();
            if (id == season.counselor[1] || id == season.counselor[0])
                picker.lstStaff->topLevelItem(row)->setSelected(true);
        }
        picker.cmdOK_Action();
        picked = picker.PickedIDs();
        return d.result();
    });
    form->click("cmdSelectPeople");
    ASSERT_EQ(picked.size(), 2);
    EXPECT_TRUE(picked.contains(season.counselor[1]));
    EXPECT_TRUE(picked.contains(season.counselor[0]));
    ASSERT_EQ(Captions().size(), 3);
    EXPECT_EQ(w->tabMain->Buttons()[1]->RecordID(), picked[0]);
    EXPECT_EQ(w->TestProbe().GridRecordID, picked[1]);

    ui.ExpectModal([](QDialog&) { return int(QDialog::Rejected); });
    form->click("cmdSelectPeople");
    EXPECT_EQ(Captions().size(), 3);
    EXPECT_EQ(w->TestProbe().GridRecordID, picked[1]);
}

TEST_F(MainWindowTest, SetsOpenTheActivityLocationsWithEventsOfTheChosenKind) {
    Open();
    TabButton* bunk = Show(RecordCode::Bunk, season.bunk[0]);
    w->tabSelector->SetValue(3);
    EXPECT_EQ(form->rows("cbxSelectDept"), QStringList({"Arts", "Waterfront"}));
    EXPECT_EQ(w->cbxSelectDept->currentIndex(), -1);
    EXPECT_EQ(w->cbxSelectEType->currentIndex(), -1);
    EXPECT_EQ(w->cbxSelectEType->count(), Count("SELECT COUNT(*) FROM etype"));

    // Waterfront: Swim and Climbing, by activity name.
    form->choose("cbxSelectDept", "Waterfront");
    ASSERT_EQ(Captions().size(), 3);
    EXPECT_EQ(w->tabMain->Buttons()[1]->RecordID(), season.actLoc[1]);
    EXPECT_EQ(w->tabMain->Buttons()[2]->RecordID(), season.actLoc[0]);
    EXPECT_EQ(Current(), w->tabMain->Buttons()[2]);
    EXPECT_EQ(w->TestProbe().GridRecordID, season.actLoc[0]);

    // No trips in the active days: no tab, and the grid shows nothing.
    w->tabSelector->SetValue(0);
    w->tabSelector->SetValue(3);
    form->choose("cbxSelectEType",
                 w->cbxSelectEType->itemText(PopupTags::IndexOfTag(w->cbxSelectEType, QVariant(season.etypeTrip))));
    EXPECT_EQ(Captions().size(), 3);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(w->TestProbe().GridItemType, 0);
    EXPECT_TRUE(w->tabMain->Buttons().contains(bunk));
}

TEST_F(MainWindowTest, FilterBoxesExcludeEachOtherAndKeepTheCurrentTabsFlags) {
    Open();
    // With no tab a box changes only itself.
    const qint64 drawn = w->Grid->Backdrop().cacheKey();
    w->tabSelector->SetValue(2);
    form->check("chAllEvents");
    form->check("chAllDept");
    EXPECT_TRUE(w->chAllEvents->isChecked());
    w->tabSelector->SetValue(1);
    form->click("radCamper(1)");
    EXPECT_TRUE(w->radCamper(1)->isChecked());
    EXPECT_FALSE(form->control<QWidget>("cmdSignups")->isVisibleTo(w));
    EXPECT_EQ(w->Grid->Backdrop().cacheKey(), drawn);

    TabButton* t = Show(RecordCode::ActivityLocationView, season.actLoc[2]);
    EXPECT_TRUE(w->chAllEvents->isChecked());
    EXPECT_FALSE(w->chAllDept->isChecked());
    form->check("chAllDept");
    EXPECT_FALSE(w->chAllEvents->isChecked());
    EXPECT_TRUE(t->AllDept());
    EXPECT_FALSE(t->AllEvents());
    form->check("chAllEvents");
    EXPECT_FALSE(w->chAllDept->isChecked());
    EXPECT_TRUE(t->AllEvents());
    EXPECT_FALSE(t->AllDept());
    const qint64 before = w->Grid->Backdrop().cacheKey();
    form->check("chExcludeNoStaff");
    EXPECT_TRUE(t->ExcludeNoStaff());
    EXPECT_NE(w->Grid->Backdrop().cacheKey(), before);

    // Another tab brings its own flags; coming back brings these again.
    Show(RecordCode::ActivityLocationView, season.actLoc[3]);
    EXPECT_FALSE(w->chExcludeNoStaff->isChecked());
    w->tabMain->SetCurrentButton(t);
    EXPECT_TRUE(w->chExcludeNoStaff->isChecked());
    EXPECT_TRUE(w->chAllEvents->isChecked());
}

TEST_F(MainWindowTest, TheStaffOrCamperViewShowsItsOwnTools) {
    Open();
    TabButton* cit = Show(RecordCode::Person, season.cit[0]);
    ASSERT_TRUE(w->radCamper(1)->isChecked());
    const char* staffTools[] = {"cmdQuick", "txtQuickMode", "cmdBunk", "slLevel"};
    for (const bool camper : {false, true}) {
        SCOPED_TRACE(camper);
        form->click(camper ? "radCamper(1)" : "radCamper(0)");
        EXPECT_EQ(cit->IsCamper(), camper);
        for (const char* name : staffTools) EXPECT_EQ(form->isVisible(name), !camper) << name;
        EXPECT_EQ(form->isVisible("cmdSignups"), camper);
    }
}

TEST_F(MainWindowTest, TheEditActivityButtonNeedsAnActivityLocationGrid) {
    Open();
    Show(RecordCode::Bunk, season.bunk[0]);
    w->tabSelector->SetValue(2);
    {
        ScriptedUi ui;
        ui.ExpectBox(1, "Select an Activity");
        form->click("cmdEditAct");
        ASSERT_EQ(ui.Boxes().size(), 1);
        EXPECT_EQ(ui.Boxes()[0].icon, 2);
        EXPECT_EQ(ui.Boxes()[0].explanation, "");
    }
    EXPECT_EQ(frmActivity::Existing(), nullptr);

    Show(RecordCode::ActivityLocationView, season.actLoc[1]);
    {
        ScriptedUi ui;
        form->click("cmdEditAct");
    }
    const QPointer<frmActivity> editor = frmActivity::Existing();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->TestProbe().ActID, season.actLocActivity[1]);

    // Renamed there, the activity's tab takes the new name at once.
    TabButton* tab = w->FindTab(RecordCode::ActivityLocationView, season.actLoc[1]);
    ASSERT_TRUE(tab);
    const QString before = tab->ButtonCaption();
    {
        ScriptedUi ui;
        WindowDriver activity(editor);
        activity.type("txtName", "Kayaking");
        activity.click("cmdApply");
        EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join(" / ").toStdString();
    }
    EXPECT_TRUE(tab->ButtonCaption().startsWith("Kayaking "))
        << before.toStdString() << " became " << tab->ButtonCaption().toStdString();
    TestSupport::DeleteDroppingEdits(editor.data());
}
