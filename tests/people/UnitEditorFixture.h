// The unit and department editors on a new schedule database with two staff persons, the day log open, and a
// logged-in user who may change everything unless a test says else.
#pragma once

#include "facilities/EditorFixture.h"
#include "people/frmDept.h"
#include "people/frmStaffSelect.h"
#include "people/frmUnit.h"
#include "platform/BevelButton.h"
#include "support/EndWindows.h"

#include <QLineEdit>

class PeopleEditorTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Days.UnitWord = "Unit";
        Data::Days.UnitWordPlural = "Units";
        Data::Days.BunkWord = "Cabin";
        ann = AddPerson("Ann", "Lee");
        bob = AddPerson("Bob", "Ray");
    }
    void TearDown() override {
        TestSupport::DeleteDroppingEdits(frmUnit::Existing());
        TestSupport::DeleteDroppingEdits(frmDept::Existing());
        TestSupport::DeleteDroppingEdits(frmStaffSelect::Existing());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EditorTest::TearDown();
    }

    qint64 AddPerson(const QString& first, const QString& last, const QVariantList& depts = {0, 0, 0}) {
        return Add(RecordCode::Person,
                   "UPDATE staff SET Firstname=?, Lastname=?, StaffType=1, Dept1ID=?, Dept2ID=?, Dept3ID=? "
                   "WHERE StaffID=?",
                   QVariantList{first, last} + depts);
    }
    // The next person pick: typed into the picker's search field, then OK; an empty text cancels the picker.
    static void NextPick(ScriptedUi& ui, const QString& typed) {
        ui.ExpectModal([typed](QDialog& d) {
            d.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
            WindowDriver picker(&d);
            if (typed.isEmpty()) {
                picker.click("cmdCancel");
            } else {
                picker.type("txtInput", typed);
                picker.click("cmdOK");
            }
            return d.result();
        });
    }
    // Types text into a number field of an active window and leaves it with Tab; True when the focus came back.
    static bool Leave(QWidget* window, WindowDriver& driver, const QString& field, const QString& text) {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        QLineEdit* edit = driver.control<QLineEdit>(field);
        edit->setFocus(Qt::OtherFocusReason);
        edit->setText(text);
        driver.pressTab();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return window->focusWidget() == edit;
    }

    qint64 ann = 0, bob = 0;
};
