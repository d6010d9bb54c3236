// The check-in and check-out windows on a new schedule database: a few persons (one with a nickname in use, one
// inactive, two active namesakes), the day log open and a logged-in user unless a test says else.
#pragma once

#include "facilities/EditorFixture.h"
#include "people/frmCheckIn.h"
#include "people/frmCheckOut.h"
#include "people/People.h"
#include "people/frmStaffSelect.h"
#include "platform/Clock.h"
#include "util/Util5.h"
#include "support/EndWindows.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <optional>

class CheckInOutTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Days.BunkWord = "Cabin";
        Data::Display.ShowOutOfCamp = false;
        cole = AddPerson("Cole", "Smith", 1, 77);
        ivy = AddPerson("Ivy", "Old", 0, 1042);
        formerCole = AddPerson("Cole", "Smith", 0, 0);
        dana1 = AddPerson("Dana", "Twin", 1, 0);
        dana2 = AddPerson("Dana", "Twin", 1, 0);
        nick = AddPerson("Robert", "Hale", 1, 0);
        Exec("UPDATE staff SET UseNickname=1, Nickname='Bobby' WHERE StaffID=?", {nick});
    }
    void TearDown() override {
        TestSupport::DeleteDroppingEdits(frmCheckIn::Existing());
        TestSupport::DeleteDroppingEdits(frmCheckOut::Existing());
        TestSupport::DeleteDroppingEdits(frmStaffSelect::Existing());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Data::Display.ShowOutOfCamp = false;
        EditorTest::TearDown();
    }

    qint64 AddPerson(const QString& first, const QString& last, int active, qint64 barcode) {
        return Add(RecordCode::Person,
                   "UPDATE staff SET Firstname=?, Lastname=?, StaffType=1, Active=?, Barcode=? WHERE StaffID=?",
                   {first, last, active, barcode});
    }
    // An open out-of-camp record of the person, as another computer's check-out leaves it.
    qint64 AddOut(qint64 person, const QDateTime& out, const QString& notes = "Medical - Admitted", int inCamp = 1) {
        return Add(RecordCode::OutOfCamp,
                   "UPDATE outofcamp SET StaffID=?, OutDate=?, Notes=?, InCamp=?, OutByUserID=?, Seq=1 WHERE ID=?",
                   {person, out, notes, inCamp, admin});
    }
    // The change-log texts written so far.
    static QStringList Texts() {
        QStringList out;
        for (const QString& line : DayLogLines()) out << line.section('|', 8);
        return out;
    }
    static void Settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    qint64 cole = 0, ivy = 0, formerCole = 0, dana1 = 0, dana2 = 0, nick = 0;
};
