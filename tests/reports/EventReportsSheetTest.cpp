// The event sheet of one event.
#include "EventReportsFixture.h"

#include "reports/Events_Report.h"
#include "people/People.h"

#include <gtest/gtest.h>

namespace {

class EventSheet : public EventReportTest {
protected:
    Params Sheet(qint64 event) { return Make(&Events::ReportEvent, {{"EventID", event}}); }
    void SetMarks(qint64 id, int veteran, int xcit) {
        Exec("UPDATE staff SET Veteran=?, XCIT=? WHERE StaffID=?", {veteran, xcit, id});
    }
    void SetDepts(qint64 id, qint64 d1, int t1, qint64 d2, int t2) {
        Exec("UPDATE staff SET Dept1ID=?, Dept1Target=?, Dept2ID=?, Dept2Target=? WHERE StaffID=?",
             {d1, t1, d2, t2, id});
    }
    QString HeadingLine(qint64 event) {
        return Events::GetEventDesc(event, 2, false, false) + QStringLiteral("  ") + Events::GetEventDate(event) +
               QStringLiteral("  ") + Events::GetEventTime(event, false);
    }

    // An event with a CIT (level 1), a veteran counselor who is also marked CIT (level 2) and a specialist named
    // like one of the campers (level 3), and two campers whose name and bunk orders differ.
    qint64 MakeEvent() {
        const qint64 event = AddActivityEvent(kDay, season.activityPeriod[0], 0);
        AddStaff(event, season.counselor[0], 2);
        AddStaff(event, season.cit[0], 1);
        AddStaff(event, season.specialist[0], 3);
        SetMarks(season.counselor[0], 1, 1);
        SetMarks(season.cit[0], 0, 1);
        SetDepts(season.counselor[0], 0, 0, season.dept[1], 30);
        SetDepts(season.cit[0], season.dept[0], 60, season.dept[1], 40);
        SetDepts(season.specialist[0], season.dept[0], 100, 0, 0);
        SetStaff(season.counselor[0], QStringLiteral("Coun1"), QStringLiteral("Bunk1"), QStringLiteral("Vegan"));
        SetStaff(season.specialist[0], QStringLiteral("Amy"), QStringLiteral("Able"), QStringLiteral("Gluten free"));
        SetStaff(season.camper[3], QStringLiteral("Amy"), QStringLiteral("Able"), QStringLiteral("Nut free"));
        SetStaff(season.camper[1], QStringLiteral("Cal"), QStringLiteral("Baker"));
        Exec("UPDATE staff SET UseNickname=1, Nickname='Cally' WHERE StaffID=?", {season.camper[1]});
        AddCamper(event, season.camper[3]);  // Bunk 2
        AddCamper(event, season.camper[1]);  // Bunk 1
        return event;
    }
    QString StaffLines(bool placement) {
        const auto place = [placement](const QString& text) { return placement ? text : QString(); };
        return Cols({{0, QStringLiteral("Cit1 Trainee")},
                     {28, QStringLiteral("x-") + Data::Days.CITWord},
                     {36, place(People::GetPersonTypeName(12) + QStringLiteral(" Bunk 1"))},
                     {60, QStringLiteral("Waterfront 60% / Arts 40%")}}) +
               QStringLiteral("\n") +
               Cols({{0, QStringLiteral("Coun1 Bunk1")},
                     {20, Data::Days.StktLevel2Indicator},
                     {28, QStringLiteral("Vet")},
                     {36, place(QStringLiteral("Bunk 1"))},
                     {60, QStringLiteral(" / Arts 30%")}}) +
               QStringLiteral("\n") +
               Cols({{0, QStringLiteral("Amy Able")},
                     {20, Data::Days.StktLevel3Indicator},
                     {28, QString()},
                     {36, place(QStringLiteral("Department Specialist"))},
                     {60, QStringLiteral("Waterfront 100%")}}) +
               QStringLiteral("\n");
    }
};

TEST_F(EventSheet, PrintsStaffCampersSideBySideAndDiets) {
    const qint64 event = MakeEvent();
    EXPECT_EQ(
        RunText(Sheet(event)),
        HeadingLine(event) + QStringLiteral("\n\nStaff:\n\n") + StaffLines(true) + QStringLiteral("\n\nCampers:\n\n") +
            Cols({{5, QStringLiteral("Alphabetical List")}, {48, QStringLiteral("List by ") + Data::Days.BunkWord}}) +
            QStringLiteral("\n\n") +
            Cols({{0, QStringLiteral("1.")},
                  {5, QStringLiteral("Amy Able   Bunk 2")},
                  {40, QStringLiteral("Bunk 1")},
                  {48, QStringLiteral("Cal Baker (Cally)")}}) +
            QStringLiteral("\n") +
            Cols({{0, QStringLiteral("2.")},
                  {5, QStringLiteral("Cal Baker (Cally)   Bunk 1")},
                  {40, QStringLiteral("Bunk 2")},
                  {48, QStringLiteral("Amy Able")}}) +
            QStringLiteral("\n\n\nDietary Information:\n") +
            // Name order; the namesake camper's diet, stored after the staff member's, wins.
            Cols({{4, QStringLiteral("Amy Able")}, {20, QStringLiteral("Nut free")}}) + QStringLiteral("\n") +
            Cols({{4, QStringLiteral("Coun1 Bunk1")}, {20, QStringLiteral("Vegan")}}) + QStringLiteral("\n\n") +
            Footer());
}

TEST_F(EventSheet, ConfidentialStaffDropsOnlyThePlacement) {
    const qint64 event = MakeEvent();
    ASSERT_TRUE(Data::SetDatabaseParam(QStringLiteral("StaffConfidential"), QStringLiteral("1")));
    const struct {
        bool priv;
        bool placement;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        Data::Session.PrivStaff = c.priv;
        const QString text = RunText(Sheet(event));
        EXPECT_TRUE(text.contains(QStringLiteral("Staff:\n\n") + StaffLines(c.placement))) << text.toStdString();
    }
    Data::Session.PrivStaff = false;
}

TEST_F(EventSheet, WithoutStaffCampersOrDietsPrintsTheBareSheet) {
    const qint64 event = AddActivityEvent(kDay, season.activityPeriod[0], 0);
    EXPECT_EQ(RunText(Sheet(event)),
              HeadingLine(event) + QStringLiteral("\n\nStaff:\n\n\n\nNo Campers\n\n\n") + Footer());
}

TEST_F(EventSheet, BunkCampersAndTicketHoldersAreListedOnce) {
    const qint64 event = AddActivityEvent(kDay, season.activityPeriod[0], 0);
    AddBunk(event, season.bunk[0]);
    AddCamper(event, season.camper[0]);  // also in the ticketed bunk
    // A camper without a bunk comes first in bunk order; the bunk's CIT attends with it.
    Exec("UPDATE staff SET BunkID=0 WHERE StaffID=?", {season.camper[5]});
    AddCamper(event, season.camper[5]);
    const QStringList lines = Lines(RunText(Sheet(event)));
    const QStringList numbered = lines.filter(QRegularExpression(QStringLiteral("^\\d+\\.")));
    ASSERT_EQ(numbered.size(), 5) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(numbered[0], Cols({{0, QStringLiteral("1.")},
                                 {5, QStringLiteral("Camper1 Bunk1   Bunk 1")},
                                 {40, QString()},
                                 {48, QStringLiteral("Camper3 Bunk2")}}));
    EXPECT_EQ(numbered[3], Cols({{0, QStringLiteral("4.")},
                                 {5, QStringLiteral("Camper3 Bunk2   ")},
                                 {40, QStringLiteral("Bunk 1")},
                                 {48, QStringLiteral("Camper3 Bunk1")}}));
}

TEST_F(EventSheet, CsvMakesEachPieceAField) {
    const qint64 event = MakeEvent();
    const QStringList records = Lines(RunText(Sheet(event), vlp::Destination::CSVFile));
    EXPECT_TRUE(records.contains(QStringLiteral("\"Coun1 Bunk1\",\"") + Data::Days.StktLevel2Indicator +
                                 QStringLiteral("\",Vet,\"Bunk 1\",\" / Arts 30%\"")))
        << records.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(
        records.contains(QStringLiteral("\"1.\",\"Amy Able\",\"   Bunk 2\",\"Bunk 1\",\"Cal Baker\",\" (Cally)\"")));
}

TEST_F(EventSheet, FailedStaffReadDrawsNothing) {
    const qint64 event = MakeEvent();
    Exec("RENAME TABLE bunk TO bunk_gone");
    ui.ExpectBox(0, QStringLiteral("Database error "));
    const QString text = RunText(Sheet(event));
    Exec("RENAME TABLE bunk_gone TO bunk");
    EXPECT_TRUE(text.isEmpty()) << text.toStdString();
}

}  // namespace
