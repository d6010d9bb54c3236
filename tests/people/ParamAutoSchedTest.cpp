// "Schedule Events" and the weight-set editor it opens: the sets changed in the editor show at the next activation.
#include "AutoSchedFixture.h"

#include "people/frmAutoSched.h"
#include "people/frmParam.h"
#include "platform/ChoiceBox.h"
#include "platform/ListBox.h"
#include "support/WindowDriver.h"
#include "support/EndWindows.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The driver of each window clicks through the real form, while the fixture closes both windows
// before the database fixture below it goes down.
class ParamAutoSchedTest : public AutoSchedTest {
protected:
    void TearDown() override {
        // The editor goes first, then the window that opened it. The pointer to that window is a
        // QPointer, so it reads null if the window was never opened or is already deleted.
        TestSupport::DeleteDroppingEdits(frmParam::Existing());
        if (w) w->close();
        // Windows that delete themselves later only post the deletion, and processEvents does not
        // deliver it here, so it is sent by hand. Further rounds catch deletions posted by earlier
        // ones.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        AutoSchedTest::TearDown();
    }
    static void Choose(ListBox* list, const QString& text) {
        for (int row = 0; row < list->RowCount(); ++row)
            if (list->Cell(row, 1) == text) return list->SetListIndex(row);
        ADD_FAILURE() << "not listed: " << text.toStdString();
    }
    static QStringList Shown(ChoiceBox* box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
        return texts;
    }

    ScriptedUi ui;
    QPointer<frmAutoSched> w;
};

TEST_F(ParamAutoSchedTest, ActivationListsRenamedSetsAndDropsDeletedOnes) {
    Weights("Day staff", {.Available = 1});
    const qint64 night = Weights("Night staff", {.Available = 2});
    w = frmAutoSched::Open(season.actLoc[2]);
    if (!QTest::qWaitForWindowActive(w)) w->Event_Activate();
    WindowDriver sched(w);
    w->cbxParam->SetListIndex(w->cbxParam->findText("Night staff"));
    // The set deleted below has to be the session's current one, or the missing selection at the
    // end would prove nothing.
    ASSERT_EQ(Data::Session.CurrentParamID, night);

    sched.click("cmdParameters");
    frmParam* p = frmParam::Existing();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    WindowDriver editor(p);
    Choose(p->lstParam, "Day staff");
    editor.type("txtName", "Morning staff");
    editor.click("cmdApply");
    Choose(p->lstParam, "Night staff");
    // Left unsaved on purpose: the 7 must survive both the deletion and the second showing of the
    // window.
    editor.type("txtAvailable", "7");
    ui.ExpectBox(1, "Really delete Scheduling Parameter Night staff?");
    editor.click("cmdDelete");

    // Shown again while open: the same window, its fields as they were.
    sched.click("cmdParameters");
    EXPECT_EQ(frmParam::Existing(), p);
    EXPECT_EQ(editor.text("txtAvailable"), "7");

    w->Event_Activate();
    EXPECT_EQ(Shown(w->cbxParam), QStringList{"Morning staff"});
    EXPECT_EQ(w->cbxParam->ListIndex(), -1);
}

}  // namespace
