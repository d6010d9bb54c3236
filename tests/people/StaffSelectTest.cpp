// The person picker on the small season: what each caller's person group lists, the filters, the type-ahead and
// its completion, the answer of OK, Cancel and the close box, and its refresh after another database.
#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "util/Debug.h"
#include "events/Events_gui.h"
#include "people/People_gui.h"
#include "people/frmStaffSelect.h"
#include "platform/Clock.h"
#include "platform/ListBox.h"
#include "support/ScriptedUi.h"
#include "support/JobRecord.h"
#include "support/Season.h"
#include "support/WindowDriver.h"
#include "util/Util5.h"
#include "support/EndWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

class StaffSelectTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
        Data::Session.PrivMedical = false;
        // After the season: its builder's own scripted answers leave no modal runner behind.
        scripted.emplace();
    }
    void TearDown() override {
        if (frmStaffSelect* w = frmStaffSelect::Existing()) TestSupport::DeleteDroppingEdits(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Debug::SetListener(nullptr);
        Data::Session.ShowDebugSQL = false;
        scripted.reset();
        SeasonTest::TearDown();
    }

    // One pick: the handler works the shown window, its return is the window's result.
    qint64 Pick(bool multiple, qint64 group, const std::function<void(frmStaffSelect&, WindowDriver&)>& work,
                bool slack = false) {
        scripted->ExpectModal([&work](QDialog& d) {
            d.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
            auto& picker = static_cast<frmStaffSelect&>(d);
            WindowDriver form(&d);
            work(picker, form);
            return d.result();
        });
        return People::SelectStaff(multiple, group, slack);
    }
    static QStringList Rows(frmStaffSelect& w) { return WindowDriver(&w).rows("lstStaff"); }
    // Statements sent through the doors while run runs.
    int Statements(const std::function<void()>& run) {
        const JobRecord::Statements counted;
        run();
        return counted.Count();
    }

    std::optional<ScriptedUi> scripted;
};

TEST_F(StaffSelectTest, StaffPickListsTheStaffKindsAndTypeAheadCompletesWhatTheSelectedNamesShare) {
    QStringList listed;
    int perKeystroke = -1;
    const qint64 result = Pick(true, 1, [&](frmStaffSelect& w, WindowDriver& form) {
        EXPECT_EQ(form.text("lblSelect"), "Select one or more:");
        EXPECT_TRUE(form.isEnabled("cmdSelectAll") && form.isEnabled("cmdInvert"));
        EXPECT_FALSE(form.isEnabled("chCamper"));
        EXPECT_FALSE(form.isEnabled("cmdCampers"));
        EXPECT_EQ(form.focusedName(), "txtInput");
        listed = Rows(w);
        // Typing runs no statement: the list is matched where it stands.
        perKeystroke = Statements([&] { form.type("txtInput", "bunk"); });
        EXPECT_EQ(form.selectedRows("lstStaff"),
                  QStringList({"Bunk1, Coun1", "Bunk2, Coun1", "Bunk3, Coun1", "Bunk4, Coun1"}));
        EXPECT_TRUE(form.isEnabled("cmdOK"));
        w.Timer1_Action();
        // The names part at the digit, so the field keeps what was typed.
        EXPECT_EQ(form.text("txtInput"), "bunk");
        form.type("txtInput", "bunk3");
        w.Timer1_Action();
        EXPECT_EQ(form.text("txtInput"), "Bunk3, Coun1");
        form.pressReturn();
    });
    EXPECT_EQ(perKeystroke, 0);
    // Staff kinds only, by last name: no CIT and no camper.
    EXPECT_EQ(listed, QStringList({"Bunk1, Coun1", "Bunk2, Coun1", "Bunk3, Coun1", "Bunk4, Coun1", "Default, Camp",
                                   "Default, Unit1", "Default, Unit2", "Specialist, Spec1", "Specialist, Spec2"}));
    EXPECT_EQ(result, -1);
    frmStaffSelect* w = frmStaffSelect::Existing();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->PickedIDs(), QList<qint64>({season.counselor[2]}));
    EXPECT_EQ(w->TestProbe().SelectedStaffIDList, QString::number(season.counselor[2]));
    EXPECT_TRUE(scripted->Boxes().isEmpty()) << scripted->Messages().join('\n').toStdString();
}

TEST_F(StaffSelectTest, CampersThenStaffLeavesTheStaffBoxesClearedAndAllChecksOnlyTheEnabledGroup) {
    QStringList campers;
    Pick(true, 3, [&](frmStaffSelect& w, WindowDriver& form) {
        campers = Rows(w);
        EXPECT_FALSE(form.isEnabled("chBunk"));
        EXPECT_FALSE(form.isEnabled("cmdStaff"));
        form.click("cmdCancel");
    });
    // Twelve campers and the two CITs.
    EXPECT_EQ(campers.size(), 14);
    int queries = -1;
    const qint64 result = Pick(true, 1, [&](frmStaffSelect& w, WindowDriver& form) {
        EXPECT_TRUE(form.isEnabled("chBunk"));
        for (const auto& [box, kind] : w.KindBoxes()) EXPECT_FALSE(box->isChecked()) << kind;
        EXPECT_TRUE(Rows(w).isEmpty());
        queries = Statements([&] { form.click("cmdAll"); });
        for (const auto& [box, kind] : w.KindBoxes()) EXPECT_EQ(box->isChecked(), kind < 10) << kind;
        EXPECT_EQ(Rows(w).size(), 9);
        // "Campers" sets disabled boxes too, with one statement for the ten boxes.
        EXPECT_EQ(Statements([&] { form.click("cmdCampers"); }), 0) << "disabled button";
        EXPECT_EQ(Statements([&] { w.cmdCampers_Action(); }), 1);
        EXPECT_TRUE(w.chCamper->isChecked());
        EXPECT_EQ(Statements([&] { form.click("cmdNone"); }), 0);
        EXPECT_TRUE(Rows(w).isEmpty());
        form.click("cmdCancel");
    });
    EXPECT_EQ(queries, 1);
    EXPECT_EQ(result, 0);
}

TEST_F(StaffSelectTest, NicknameRowsAreListedTwiceAndSelectAllAndInvertTakeOnlyNameRows) {
    Exec("UPDATE staff SET UseNickname=1, Nickname='Ace' WHERE StaffID=?", {season.specialist[0]});
    const qint64 result = Pick(true, 1, [&](frmStaffSelect& w, WindowDriver& form) {
        EXPECT_TRUE(Rows(w).contains("Ace (Specialist, Spec1)"));
        EXPECT_TRUE(Rows(w).contains("Specialist, Spec1"));
        form.click("cmdInvert");
        EXPECT_EQ(form.selectedRows("lstStaff").size(), 9);
        EXPECT_FALSE(form.selectedRows("lstStaff").contains("Ace (Specialist, Spec1)"));
        form.click("cmdInvert");
        EXPECT_TRUE(form.selectedRows("lstStaff").isEmpty());
        // Typed text matches both rows of a person by their shown names.
        form.type("txtInput", "a");
        EXPECT_EQ(form.selectedRows("lstStaff"), QStringList({"Ace (Specialist, Spec1)"}));
        form.click("cmdSelectAll");
        EXPECT_EQ(form.selectedRows("lstStaff").size(), 10);
        form.click("cmdOK");
    });
    EXPECT_EQ(result, -1);
    // Picked on both rows, the person comes twice, in list order.
    const QList<qint64> picked = frmStaffSelect::Existing()->PickedIDs();
    EXPECT_EQ(picked.size(), 10);
    EXPECT_EQ(picked.first(), season.specialist[0]);
    EXPECT_EQ(picked.count(season.specialist[0]), 2);
}

TEST_F(StaffSelectTest, FiltersNarrowTheListAndAnInvalidDateIsToldAndChangesNothing) {
    Exec("UPDATE skill SET StaffID=?, ActID=?, Level=3, Interest=1 WHERE SkillID=?",
         {season.specialist[1], season.activity[0], Data::AllocItem(10012)});
    Pick(false, 2, [&](frmStaffSelect& w, WindowDriver& form) {
        EXPECT_EQ(form.text("lblSelect"), "Select one:");
        EXPECT_FALSE(form.isEnabled("cmdSelectAll"));
        form.click("cmdAll");
        form.choose("cbxBunk", "Bunk 2");
        EXPECT_TRUE(w.chByBunk->isChecked());
        EXPECT_EQ(Rows(w),
                  QStringList({"Bunk2, Camper1", "Bunk2, Camper2", "Bunk2, Camper3", "Bunk2, Coun1", "Trainee, Cit2"}));
        form.choose("cbxUnit", 0);
        EXPECT_TRUE(w.chByUnit->isChecked());
        EXPECT_FALSE(w.chByBunk->isChecked());
        form.uncheck("chByUnit");
        // A skill filter without a level adds nothing; with one, only those skilled at least that well.
        w.cbxSkill->setCurrentIndex(w.cbxSkill->findData(season.activity[0]));
        EXPECT_TRUE(w.chBySkill->isChecked());
        const int everyone = Rows(w).size();
        EXPECT_GT(everyone, 10);
        form.type("txtSkillLevel", "2");
        EXPECT_EQ(Rows(w), QStringList({"Specialist, Spec2"}));
        form.type("txtSkillLevel", "4");
        EXPECT_TRUE(Rows(w).isEmpty());
        form.uncheck("chBySkill");
        EXPECT_EQ(Rows(w).size(), everyone);

        // Single mode: OK only with exactly one row.
        form.choose("lstStaff", 0);
        form.choose("lstStaff", 1, Qt::ControlModifier);
        EXPECT_FALSE(form.isEnabled("cmdOK"));

        scripted->ExpectBox(Util5::Button::First, "Invalid date format for Arrival Date");
        const QStringList before = Rows(w);
        w.txtArrival->setText("not a date");
        form.check("chByArrival");
        EXPECT_EQ(Rows(w), before);
        w.txtArrival->setText(Util5::ShortDate(season.openDate));
        w.UpdateList();
        EXPECT_EQ(Rows(w).size(), everyone);
        form.click("cmdCancel");
    });
}

// The arrival and departure filters start at tomorrow, held to the season: outside it nobody arrives or leaves.
TEST_F(StaffSelectTest, DateFiltersStartTomorrowHeldToTheSeason) {
    const QDate open = Data::Days.OpenDate.date();
    const QDate end = Data::Days.EndDate.date();
    ASSERT_TRUE(open.isValid() && end > open);
    const struct {
        QDate today;
        QDate shown;
    } cases[] = {{open.addDays(-30), open}, {open, open.addDays(1)}, {end, end}, {end.addDays(40), end}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        Clock::SetSource([today = c.today] { return QDateTime(today, QTime(9, 30)); });
        TestSupport::DeleteDroppingEdits(frmStaffSelect::Existing());
        Pick(false, 1, [&](frmStaffSelect&, WindowDriver& form) {
            const QString shown = Util5::ShortDate(QDateTime(c.shown, QTime(9, 30)));
            EXPECT_EQ(form.text("txtArrival"), shown);
            EXPECT_EQ(form.text("txtDeparture"), shown);
            form.click("cmdCancel");
        });
    }
    Clock::SetSource({});
}

// A date typed just before OK, the focus still in its field, filters the list OK picks from.
TEST_F(StaffSelectTest, OKPicksFromTheListADateTypedJustBeforeFilters) {
    const QDateTime later = Data::Days.OpenDate.addDays(2);
    Exec("UPDATE staff SET StartDate=? WHERE StaffID=?", {later, season.specialist[0]});
    Pick(true, 1, [&](frmStaffSelect& w, WindowDriver& form) {
        form.type("txtArrival", Util5::ShortDate(Data::Days.OpenDate));
        form.check("chByArrival");
        ASSERT_GT(Rows(w).size(), 1);
        form.choose("lstStaff", 0);
        form.choose("lstStaff", 1, Qt::ControlModifier);
        ASSERT_TRUE(form.isEnabled("cmdOK"));
        form.type("txtArrival", Util5::ShortDate(later));
        form.click("cmdOK");
        // The list the date filters holds the one person; the rows chosen before are no pick.
        EXPECT_EQ(Rows(w).size(), 1);
        for (const qint64 id : w.PickedIDs()) EXPECT_EQ(id, season.specialist[0]);
        form.click("cmdCancel");
    });
}

TEST_F(StaffSelectTest, CancelAndTheCloseBoxAnswerZeroAndKeepAnEarlierPick) {
    Pick(true, 1, [](frmStaffSelect&, WindowDriver& form) {
        form.type("txtInput", "spec");
        form.click("cmdOK");
    });
    const QList<qint64> earlier = frmStaffSelect::Existing()->PickedIDs();
    EXPECT_EQ(earlier, QList<qint64>({season.specialist[0], season.specialist[1]}));
    EXPECT_EQ(Pick(true, 1, [](frmStaffSelect&, WindowDriver& form) { form.click("cmdCancel"); }), 0);
    EXPECT_EQ(frmStaffSelect::Existing()->PickedIDs(), earlier);
    EXPECT_EQ(Pick(false, 1,
                   [](frmStaffSelect&, WindowDriver& form) {
                       form.type("txtInput", "specialist, spec2");
                       form.click("cmdCancel");
                   }),
              0);
    EXPECT_EQ(Pick(true, 1,
                   [](frmStaffSelect& w, WindowDriver& form) {
                       form.type("txtInput", "spec");
                       w.close();
                   }),
              0);
}

TEST_F(StaffSelectTest, AnotherDatabaseRefillsThePopupsAndRebuildsOnceAtTheNextActivation) {
    Pick(true, 1, [](frmStaffSelect&, WindowDriver& form) { form.click("cmdCancel"); });
    frmStaffSelect* w = frmStaffSelect::Existing();
    ASSERT_TRUE(w);
    const int units = w->cbxUnit->count();
    // What a connection to another database looks like to the picker: another identity, other records.
    Exec("UPDATE unit SET Name='Lakeside', DisplayOrder=9 WHERE UnitID=?", {Data::AllocItem(10015)});
    Data::DBID = "another-database";
    EXPECT_EQ(Statements([w] { w->Event_Activate(); }), 6);
    EXPECT_EQ(w->cbxUnit->count(), units + 1);
    EXPECT_EQ(w->cbxUnit->findText("Lakeside"), units);
    EXPECT_EQ(w->cbxUnit->currentIndex(), -1);
    EXPECT_FALSE(w->TestProbe().ListStale);
    EXPECT_EQ(Statements([w] { w->Event_Activate(); }), 0);
    // Another window's change asks for one rebuild.
    w->MarkListStale();
    EXPECT_EQ(Statements([w] { w->Event_Activate(); }), 1);
    EXPECT_EQ(Statements([w] { w->Event_Activate(); }), 0);
}

TEST_F(StaffSelectTest, FillsTheEventWindowsPersonPickerDoor) {
    frmStaffSelect::InstallOpener();
    const auto pickAll = [](QDialog& d) {
        auto& w = static_cast<frmStaffSelect&>(d);
        w.txtInput->setText("Default, U");
        w.cmdSelectAll_Action();
        w.cmdOK_Action();
        return d.result();
    };
    scripted->ExpectModal(pickAll);
    const std::optional<QList<qint64>> chosen = Events::PickPersons(2);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->size(), 9);
    // The main window's way: the count of a multiple pick, then its persons from the people door.
    scripted->ExpectModal(pickAll);
    EXPECT_EQ(People::SelectStaff(true, 2, false), -1);
    EXPECT_EQ(People::PickedStaffIDs(), *chosen);

    scripted->ExpectModal([](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(Events::PickPersons(2));
}

}  // namespace
