// The person editor on the people fixture: departments, a unit, a bunk, a time-off plan and two activities.
#pragma once

#include "people/UnitEditorFixture.h"
#include "people/People.h"
#include "people/frmStaff.h"
#include "support/EndWindows.h"

#include <QRadioButton>

#include <optional>

// Sets the camp calendar, session rights and skill parameters that the editor reads, then adds the
// rows its lists offer. Tests open the window with Open and work it through the driver.
class StaffEditor : public PeopleEditorTest {
protected:
    void SetUp() override {
        PeopleEditorTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked again before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        savedOpen = Data::Days.OpenDate;
        Data::Days.OpenDate = QDateTime(QDate(2025, 6, 25), QTime(0, 0));
        // Day 7 counted from June 25 is July 2, and the last day, 20, is July 15; the captions of
        // the off-event buttons are built from these dates.
        Data::Days.DayBegin = 7;
        Data::Days.DayEnd = 7;
        Data::Days.MaxDay = 20;
        Data::Days.CAL1Word = "Floater";
        Data::Days.CAL2Word = "Rover";
        Data::Days.CITWord = "CIT";
        Data::Days.CAWord = "Junior";
        Data::Session.PrivStaff = true;
        Data::Session.PrivMealPrep = true;
        Data::Session.SkillSourceIndex = 1;
        // The fraction is deliberate: the editor must come out with a highest level of 3.
        ASSERT_TRUE(Data::SetDatabaseParam("MaxSkillLevel", "3.9"));
        ASSERT_TRUE(Data::SetDatabaseParam("SkillSources", "A, B"));
        arts = Add(RecordCode::Department, "UPDATE dept SET Name='Arts', Description='Arts' WHERE DeptID=?");
        crafts = Add(RecordCode::Department, "UPDATE dept SET Name='Crafts', Description='Crafts' WHERE DeptID=?");
        water = Add(RecordCode::Department, "UPDATE dept SET Name='Water', Description='Water' WHERE DeptID=?");
        unit = Add(RecordCode::Unit, "UPDATE unit SET Name='Hill' WHERE UnitID=?");
        plan = Add(RecordCode::TimeOffPlan, "UPDATE timeoffplan SET Name='Weekly' WHERE TimeOffPlanID=?");
        bunk = Add(RecordCode::Bunk, "UPDATE bunk SET Name='Pine' WHERE BunkID=?");
        swim = AddAct("Swimming", "SW");
        canoe = AddAct("Canoe", "CN");
    }
    void TearDown() override {
        TestSupport::DeleteDroppingEdits(frmStaff::Existing());
        // Runs the pending deletions now, while the calendar and rights the windows were opened
        // with are still set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Data::Days.OpenDate = savedOpen;
        Data::Days.DayBegin = Data::Days.DayEnd = -1;
        Data::Days.MaxDay = 0;
        Data::Session.PrivStaff = Data::Session.PrivMealPrep = false;
        Data::Session.SkillSourceIndex = 0;
        PeopleEditorTest::TearDown();
    }
    // The SQL has one placeholder more than the values passed: Add supplies the new row's key for
    // the last one and returns it.
    qint64 AddAct(const QString& name, const QString& abbrev) {
        return Add(RecordCode::Activity, "UPDATE act SET Name=?, Abbrev=? WHERE ActID=?", {name, abbrev});
    }
    // Values go in unchecked, so tests can store an interest or source outside the valid range.
    // The row counts as last updated by admin.
    qint64 AddSkill(qint64 person, qint64 act, qint64 level, qint64 interest, qint64 permission, qint64 source) {
        return Add(RecordCode::Skill,
                   "UPDATE skill SET StaffID=?, ActID=?, Level=?, Interest=?, Permission=?, Source=?, UpdateBy=? "
                   "WHERE SkillID=?",
                   {person, act, level, interest, permission, source, admin});
    }
    // Returns null if the editor refuses to open, and then leaves the driver as it was. Person 0
    // opens the window with nobody loaded.
    frmStaff* Open(qint64 person = 0) {
        frmStaff* w = frmStaff::OpenPerson(person);
        if (w) driver.emplace(w);
        return w;
    }
    QRadioButton* KindOn(frmStaff* w) {
        // The index is the kind code, and not every code has a button, hence the null check.
        // Returns null when no button is on.
        for (int i = 0; i < w->radStaffType.Count(); ++i)
            if (w->radStaffType(i) && w->radStaffType(i)->isChecked()) return w->radStaffType(i);
        return nullptr;
    }

    QDateTime savedOpen;
    qint64 arts = 0, crafts = 0, water = 0, unit = 0, plan = 0, bunk = 0, swim = 0, canoe = 0;
    // Empty until Open succeeds.
    std::optional<WindowDriver> driver;
};
