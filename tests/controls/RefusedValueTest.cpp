// A value an editor's field check refuses is refused by every path that would use it: a save another window
// starts, and an action taken after the user left the field (by Tab or a drop-down) as much as one taken from it.
#include "calendar/frmPeriod.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "facilities/frmActivity.h"
#include "people/frmDept.h"
#include "people/frmStaff.h"
#include "people/frmTimeOffPlan.h"
#include "people/frmUnit.h"
#include "platform/ListBox.h"
#include "platform/UnsavedEdits.h"
#include "support/EndWindows.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"
#include "support/WindowDriver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>

namespace {

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// One editor window, a field of it and a value the field's check refuses.
struct Editor {
    const char* name;
    std::function<QWidget*()> open;  // opens the window on a stored record
    const char* field;
    QString refused;
    const char* action;                            // the window's own button that uses the field
    std::function<QString()> stored;               // what is stored of what the field edits
    std::function<QString(WindowDriver&)> onShow;  // the record on show and what the action would change
    // The save, entered as another window enters it; none where the field is no part of the record (it only
    // stages an entry for the window's own action).
    std::function<void(QWidget*)> enter;
};

class RefusedValue : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
        if (HasFatalFailure()) return;
        Data::Session.CurUser = season.admin;
        Data::Session.PrivAdmin = Data::Session.PrivUpdate = Data::Session.PrivStaff = Data::Session.PrivActivity =
            true;
        plan = Data::AllocItem(RecordCode::TimeOffPlan);
        Exec("UPDATE timeoffplan SET Name='Alpha' WHERE TimeOffPlanID=?", {plan});
    }
    void TearDown() override {
        CloseAll();
        Data::ResetSession();
        SeasonTest::TearDown();
    }
    static void CloseAll() {
        QList<QPointer<QWidget>> open;
        // A window's popups go with it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!w->parentWidget()) open << w;
        for (const QPointer<QWidget>& w : open) TestSupport::DeleteDroppingEdits(w.data());
        Settle();
    }
    QString Value(const QString& sql, const QVariantList& values = {}) {
        auto rs = Other()->Run(sql, values);
        return rs && !rs->AtEnd() ? rs->StringValue(0) : QString("(none)");
    }
    // The record editor on its list's first row, chosen as a click on it chooses it.
    template <class W>
    static std::function<QWidget*()> OnFirst(const char* list) {
        return [list]() -> QWidget* {
            QWidget* w = W::ShowWindow();
            if (auto* rows = WindowDriver(w).control<ListBox>(list)) rows->SetListIndex(0);
            return w;
        };
    }
    // The editor open and active, with what its opening left to run done.
    static QPointer<QWidget> OpenActive(const Editor& e) {
        const QPointer<QWidget> w = e.open();
        if (!w) return w;
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        Settle();
        return w;
    }
    // A record editor's save as the quit, a logout or another schedule enter it: its question answered Save.
    static void Unsaved(QWidget* w) {
        auto* edits = dynamic_cast<QuitClose::UnsavedEdits*>(w);
        ASSERT_TRUE(edits);
        EXPECT_FALSE(edits->SettleUnsavedEdits());
    }

    // Types the refused value, lets attempt use it, and sees it refused: nothing stored, the record and the edit
    // on show.
    void ExpectRefused(const Editor& e, const std::function<void(QWidget*, WindowDriver&)>& attempt) {
        ScriptedUi ui;
        ui.AnswerAll("", 1);
        const QPointer<QWidget> w = OpenActive(e);
        ASSERT_TRUE(w);
        WindowDriver d(w);
        const QString stored = e.stored();
        const QString shown = e.onShow(d);
        d.type(e.field, e.refused);
        attempt(w, d);
        Settle();
        EXPECT_EQ(e.stored(), stored);
        ASSERT_TRUE(w && w->isVisible());
        EXPECT_EQ(e.onShow(d), shown);
        EXPECT_EQ(d.text(e.field), e.refused);
        CloseAll();
    }

    std::vector<Editor> Editors() {
        const Season& s = season;
        const QString swim = Value("SELECT Name FROM act WHERE ActID=?", {s.activity[0]});
        const auto frame = [](const char* list) { return [list](WindowDriver& d) { return d.text(list); }; };
        return {
            {"person editor", [&s]() -> QWidget* { return frmStaff::OpenPerson(s.counselor[0]); }, "txtExternalID",
             "2000000000", "cmdApply",
             [this, &s] { return Value("SELECT ExternalID FROM staff WHERE StaffID=?", {s.counselor[0]}); },
             [](WindowDriver&) { return QString::number(frmStaff::Existing()->TestProbe().PID); },
             [&s](QWidget*) { frmStaff::OpenPerson(s.counselor[1]); }},
            {"activity editor", [&s]() -> QWidget* { return frmActivity::OpenActivity(s.activity[2]); }, "txtName",
             swim, "cmdApply", [this, swim] { return Value("SELECT COUNT(*) FROM act WHERE Name=?", {swim}); },
             frame("lstAct"), [&s](QWidget*) { frmActivity::OpenActivity(s.activity[1]); }},
            {"period editor", OnFirst<frmPeriod>("lstPeriod"), "txtDisplayOrder", "500", "cmdApply",
             [this] { return Value("SELECT GROUP_CONCAT(DisplayOrder ORDER BY PeriodID) FROM period"); },
             frame("lstPeriod"), &Unsaved},
            {"unit editor", OnFirst<frmUnit>("lstUnit"), "txtLevel", "500", "cmdApply",
             [this] { return Value("SELECT GROUP_CONCAT(DisplayOrder ORDER BY UnitID) FROM unit"); }, frame("lstUnit"),
             &Unsaved},
            {"department editor", OnFirst<frmDept>("lstDept"), "txtEventRosterSpacing", "9", "cmdApply",
             [this] { return Value("SELECT GROUP_CONCAT(EventRosterSpacing ORDER BY DeptID) FROM dept"); },
             frame("lstDept"), &Unsaved},
            {"time-off plan editor",
             [] {
                 QWidget* w = OnFirst<frmTimeOffPlan>("lstPlans")();
                 WindowDriver(w).choose("cbxPeriodID", 0);
                 return w;
             },
             "txtEntryDate",
             "31/31/2026",
             "cmdAddEntry",
             [this] { return Value("SELECT COUNT(*) FROM timeoffentry WHERE TimeOffPlanID=?", {plan}); },
             [](WindowDriver& d) { return d.text("lstPlans") + " | " + d.rows("lstEntries").join(", "); },
             {}},
        };
    }

    qint64 plan = 0;
};

// (a) The refused value typed, the focus still in its field, and the save entered as another window enters it:
// refused, nothing stored, the record and the edit on show.
TEST_F(RefusedValue, ASaveAnotherWindowStartsChecksTheTypedValue) {
    for (const Editor& e : Editors()) {
        if (!e.enter) continue;
        SCOPED_TRACE(e.name);
        ExpectRefused(e, [&e](QWidget* w, WindowDriver&) { e.enter(w); });
    }
}

// (b) The refused value typed and the field left first, by Tab or by a drop-down of the window, then the window's
// own action: refused as if taken from the field, the user back in the field.
TEST_F(RefusedValue, ARefusalHoldsAfterTheFieldIsLeft) {
    for (const bool byDropDown : {false, true}) {
        for (const Editor& e : Editors()) {
            SCOPED_TRACE(std::string(e.name) + (byDropDown ? ", left by a drop-down" : ", left by Tab"));
            ExpectRefused(e, [&e, byDropDown](QWidget* w, WindowDriver& d) {
                QComboBox* dropDown = nullptr;
                for (QComboBox* c : w->findChildren<QComboBox*>())
                    if (byDropDown && !dropDown && c->isVisible() && c->isEnabled()) dropDown = c;
                // A window without one is left by Tab.
                if (dropDown) {
                    QTest::mouseClick(dropDown, Qt::LeftButton, Qt::NoModifier, dropDown->rect().center());
                    Settle();
                    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
                } else {
                    d.key(e.field, Qt::Key_Tab);
                }
                Settle();
                d.click(e.action);
                Settle();
                EXPECT_EQ(d.focusedName(), e.field);
            });
        }
    }
}

}  // namespace
