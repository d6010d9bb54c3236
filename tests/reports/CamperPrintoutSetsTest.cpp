// The bunk lists, sociograms and the parents' activity list of many bunks, read for a chunk of bunks at a time:
// the same text and pages as bunk by bunk through the statements they used to send (kept here as the reference),
// in statements that do not grow with the bunks.
#include "ReportFixture.h"

#include "data/Data_Calendar.h"
#include "reports/ReportKit.h"
#include "reports/Reporting_Campers.h"
#include "reports/Reporting_Labels.h"
#include "support/JobRecord.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>

namespace {

// StaffType of a counselor. The parents' list matches it exactly, so a type between this and
// kCamperSide is neither named in the page's heading nor given a page.
constexpr qint64 kCounselorKind = 1;
// Lowest StaffType on the camper side. It is used with >=, so higher types such as 12 count as
// campers too.
constexpr qint64 kCamperSide = 10;

// ---- The references: one bunk, one camper at a time ----

void BunkListPerBunk(Surface& g, ReportParams& params, frmErrors*) {
    // A stay counts when it overlaps the range: it starts by the last day and ends no earlier than
    // the first. For days 2 to 4, a stay of 0 to 1 drops out, while one of 3 to 6 is kept.
    const qint64 firstDay = params.IntegerValue(QStringLiteral("DayBegin"));
    const qint64 lastDay = params.IntegerValue(QStringLiteral("DayEnd"));
    // The loop follows the list as it stands, so a bunk listed twice is read and printed twice.
    for (const qint64 bunkID : ReportKit::IDList(params, QStringLiteral("BunkList"))) {
        Data::RowSet rs;
        // The values follow the order of the question marks, which puts the last day before the
        // first. A failed read ends the whole list here, whereas the sociogram reference goes on
        // with the next bunk.
        if (!Data::DBSelect(
                rs,
                QStringLiteral(
                    "SELECT bunk.`Name` AS BunkName, staff.Firstname, staff.Lastname, staff.UseNickname, "
                    "staff.Nickname, staff.StaffType, staff.Diet, staff.BirthDate, staff.StartDate, staff.EndDate "
                    "FROM staff RIGHT JOIN bunk ON staff.BunkID = bunk.BunkID WHERE staff.Active<>0 AND "
                    "staff.StaffType>=? AND bunk.BunkID=? AND staff.StartDate<=? AND staff.EndDate>=? ORDER BY "
                    "staff.Lastname, staff.Firstname"),
                {kCamperSide, bunkID, Data::CampDate(0, lastDay).date(), Data::CampDate(0, firstDay).date()}))
            return;
        // The WHERE on staff columns removes the empty row a RIGHT JOIN would give, so an unknown
        // bunk or one without matching campers has no rows. It is skipped here before a page is
        // begun for it.
        if (rs.AtEnd()) continue;
        Reporting::PrintBunkList(g, rs, firstDay, lastDay);
    }
}

void SociogramsPerBunk(Surface& g, ReportParams& params, frmErrors*) {
    const bool counselors = params.BooleanValue(QStringLiteral("Counselors"));
    const qint64 first = params.IntegerValue(QStringLiteral("DayBegin"));
    const qint64 last = params.IntegerValue(QStringLiteral("DayEnd"));
    for (const qint64 bunkID : ReportKit::IDList(params, QStringLiteral("BunkList"))) {
        QString sql = QStringLiteral(
            "SELECT staff.StaffID, staff.StaffType, staff.Lastname, staff.Firstname, bunk.Name AS BunkName FROM "
            "staff INNER JOIN bunk ON staff.BunkID=bunk.BunkID WHERE staff.Active<>0 AND staff.StaffType>=10 AND "
            "bunk.BunkID=? AND staff.StartDate<=DATE(?) AND staff.EndDate>=DATE(?)");
        // Bound in the order of the question marks: bunk, last day, first day. Swapping the two
        // dates would keep only stays that span the entire range.
        QVariantList values = {bunkID, ReportKit::SqlDate(last), ReportKit::SqlDate(first)};
        // The counselors' half has no date condition, so an active counselor of the bunk is
        // included whatever his stay, unlike the campers above.
        if (counselors) {
            sql += QStringLiteral(
                " UNION ALL SELECT staff.StaffID, staff.StaffType, staff.Lastname, staff.Firstname, bunk.Name AS "
                "BunkName FROM staff INNER JOIN bunk ON staff.BunkID=bunk.BunkID WHERE staff.Active<>0 AND "
                "staff.StaffType=1 AND bunk.BunkID=?");
            // The second half has one more question mark, again for the bunk. It must be appended
            // in the same branch as the SQL, or the count of values no longer matches.
            values << bunkID;
        }
        // Added last so that it sorts the joined result and not one half of it. With StaffType
        // descending, campers (10 and up) come before counselors (1).
        sql += QStringLiteral(" ORDER BY StaffType DESC, Lastname, Firstname");
        Data::RowSet rs;
        if (!Data::DBSelect(rs, sql, values)) continue;
        // There is no test for an empty set here: PrintSociogram is also called for a bunk without
        // rows, such as 999999, and decides itself what comes of it.
        Reporting::PrintSociogram(g, rs, first, last);
    }
}

void ParentsListPerCamper(Surface& g, ReportParams& params, frmErrors*) {
    const QDate first = Data::CampDate(0, params.IntegerValue(QStringLiteral("DayBegin"))).date();
    const QDate last = Data::CampDate(0, params.IntegerValue(QStringLiteral("DayEnd"))).date();
    // Kept with its time of day, because it is compared below with the full end of the stay and
    // not with the date alone.
    const QDateTime departs = params.Value(QStringLiteral("DepartDate")).toDateTime();
    for (const qint64 bunkID : ReportKit::IDList(params, QStringLiteral("BunkList"))) {
        Data::RowSet rs;
        // The range picks persons by overlap. StaffID as the last sort key settles the order of
        // namesakes, so that both forms print their pages in the same order.
        if (!Data::DBSelect(
                rs,
                QStringLiteral("SELECT bunk.`Name` AS BunkName, staff.StaffID, staff.Firstname, staff.Lastname, "
                               "staff.StaffType, staff.StartDate, staff.EndDate FROM staff RIGHT JOIN bunk ON "
                               "staff.BunkID = bunk.BunkID WHERE staff.Active<>0 AND staff.StartDate<=? AND "
                               "staff.EndDate>=? AND bunk.BunkID=? ORDER BY staff.Firstname, staff.LastName, "
                               "staff.StaffID"),
                {last, first, bunkID}))
            return;
        // Counselors and leaving campers are gathered before anything is printed. The rows come by
        // first name, so a camper Al is read before a counselor Amy, and a page printed at once
        // would lack her name in its heading.
        QStringList counselors;
        struct Leaving {
            qint64 id;
            QString name;
            qint64 arrival, departure;
        };
        QList<Leaving> leaving;
        QString bunkName;
        for (; !rs.AtEnd(); rs.MoveNext()) {
            bunkName = rs.StringValue(QStringLiteral("BunkName"));
            const qint64 kind = rs.IntegerValue(QStringLiteral("StaffType"));
            const QDateTime end = rs.DateTimeValue(QStringLiteral("EndDate"));
            // A counselor is listed for overlapping the range, but a camper must also end the stay
            // exactly at the departure. With a departure on day 4, a camper staying to day 6 gets
            // no page.
            if (kind == kCounselorKind)
                counselors << rs.StringValue(QStringLiteral("Firstname"));
            else if (kind >= kCamperSide && end == departs)
                leaving.append({rs.IntegerValue(QStringLiteral("StaffID")),
                                rs.StringValue(QStringLiteral("Firstname")) + QLatin1Char(' ') +
                                    rs.StringValue(QStringLiteral("Lastname")),
                                Data::CampDay(0, 0, rs.DateTimeValue(QStringLiteral("StartDate"))),
                                Data::CampDay(0, 0, end)});
        }
        for (const Leaving& camper : leaving) {
            QList<Reporting::ParentsActivity> activities;
            // Appends the rows of one statement to the camper's list. A statement that fails adds
            // nothing, and the page is still printed with what the other one gave.
            const auto take = [&](const QString& sql, const QVariantList& values) {
                Data::RowSet acts;
                if (!Data::DBSelect(acts, sql, values)) return;
                for (; !acts.AtEnd(); acts.MoveNext())
                    activities.append(
                        {acts.StringValue(QStringLiteral("Info")), acts.StringValue(QStringLiteral("Activity"))});
            };
            // The activities of the camper's present bunk, labelled with the camp's word for a
            // bunk, which fills the first question mark. The days are those of the camper's own
            // stay, not of the report's range. DISTINCT turns several events of one activity into
            // one line.
            take(QStringLiteral(
                     "SELECT DISTINCT staff.StaffID, act.Description AS Activity, ? AS Info FROM act INNER JOIN "
                     "event ON act.ActID=event.ActID INNER JOIN btkt ON event.EventID=btkt.EventID INNER JOIN "
                     "staff ON btkt.BunkID = staff.BunkID WHERE event.DayOfCamp>=? AND event.DayOfCamp<=? AND "
                     "event.HiddenEvent=0 AND staff.StaffID=? ORDER BY staff.StaffID, Activity"),
                 {Data::Days.BunkWord, camper.arrival, camper.departure, camper.id});
            // The camper's own tickets, read second so that they follow the bunk's lines. A hidden
            // ticket is left out as well as a hidden event. An activity that came through both
            // ways appears twice, once under each label.
            take(QStringLiteral(
                     "SELECT DISTINCT staff.StaffID, act.Description AS Activity, 'Camper' AS Info FROM act INNER "
                     "JOIN event ON act.ActID=event.ActID INNER JOIN ctkt ON event.EventID=ctkt.EventID INNER JOIN "
                     "staff ON ctkt.CamperStaffID = staff.StaffID WHERE event.DayOfCamp>=? AND event.DayOfCamp<=? "
                     "AND event.HiddenEvent=0 AND ctkt.Hidden=0 AND staff.StaffID=? ORDER BY staff.StaffID, "
                     "Activity"),
                 {camper.arrival, camper.departure, camper.id});
            Reporting::PrintParentsPage(g, camper.name, bunkName, counselors, activities);
        }
    }
}

class CamperPrintoutSets : public ReportTest {
protected:
    // What one routine gave: its text file, the text and page count of its PDF, and the statements
    // sent for the text run.
    struct Output {
        QString text, pdfText;
        qint64 pages = 0;
        int statements = 0;
    };
    // Runs the routine twice, with parameters made anew for each run, because text and PDF are
    // separate outputs.
    Output Print(ReportRoutine routine, std::initializer_list<std::pair<const char*, QVariant>> values) {
        Output out;
        {
            // The inner block ends the count before the PDF run, so that statements holds the cost
            // of one run and not of two.
            const JobRecord::Statements counted;
            out.text = RunText(Make(routine, values));
            out.statements = counted.Count();
        }
        const QString pdf = RunPdf(Make(routine, values));
        out.pages = PageCount(pdf);
        // With -layout the text keeps its place on the page, so a shifted column shows up as a
        // difference. The final dash sends the result to standard output.
        out.pdfText = Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        return out;
    }
    // The set form and the reference on a text file and a PDF file: the same text and pages; the set form's output.
    Output Compare(ReportRoutine sets, ReportRoutine reference,
                   std::initializer_list<std::pair<const char*, QVariant>> values) {
        const Output mine = Print(sets, values);
        const Output theirs = Print(reference, values);
        // Two empty outputs would be equal, so the set form must first have printed something.
        EXPECT_FALSE(mine.text.trimmed().isEmpty());
        EXPECT_EQ(mine.text.toStdString(), theirs.text.toStdString());
        EXPECT_EQ(mine.pdfText.toStdString(), theirs.pdfText.toStdString());
        EXPECT_EQ(mine.pages, theirs.pages);
        // Strictly fewer, which needs a list of several bunks. With a single bunk both forms could
        // send the same number.
        EXPECT_LT(mine.statements, theirs.statements);
        return mine;
    }
    // The bunks out of their order, one of them twice and one that does not exist.
    QString Listed() const {
        // Both %2 markers are filled by the one arg call for bunk[0], as arg replaces every place
        // of the lowest number left. The indexes come out as 2, 0, the unknown one, 3, 0, 1.
        return QStringLiteral("%1,%2,999999,%3,%2,%4")
            .arg(season.bunk[2])
            .arg(season.bunk[0])
            .arg(season.bunk[3])
            .arg(season.bunk[1]);
    }
    // Stays, names and bunks that set the bunks apart: a camper moved to another bunk, one who left before the
    // range, one who arrives during it, an inactive one, a second counselor in a bunk, a CIT, a nickname and a diet.
    void Mix() {
        // The last two values are the first and last day of the stay. Those ending on day 4 leave
        // on the date the parents' list asks for. Al, who stays to day 6, must not get a page
        // there.
        SetPerson(season.camper[0], "Zoe", "Able", "Zo", true, Day(0), Day(4));
        SetPerson(season.camper[1], "Sam", "Baker", "", false, Day(2), Day(4));
        SetPerson(season.camper[2], "Ina", "Gone", "", false, Day(0), Day(1));
        SetPerson(season.camper[3], "Bo", "Cole", "", false, Day(1), Day(4));
        SetPerson(season.camper[4], "Al", "Dunn", "", false, Day(0), Day(6));
        SetPerson(season.camper[5], "Cy", "Ames", "", false, Day(0), Day(4));
        SetPerson(season.camper[8], "Eve", "Late", "", false, Day(3), Day(6));  // in camp for part of the range
        Exec("UPDATE staff SET Active=0 WHERE StaffID=?", {season.camper[7]});
        Exec("UPDATE staff SET BunkID=? WHERE StaffID=?", {season.bunk[3], season.camper[0]});
        Exec("UPDATE staff SET Diet='No nuts' WHERE StaffID=?", {season.camper[4]});
        // A specialist becomes the counselor Amy of the third bunk, a name the tests can look for
        // to see whether counselors were printed.
        Exec("UPDATE staff SET StaffType=1, BunkID=?, Firstname='Amy' WHERE StaffID=?",
             {season.bunk[2], season.specialist[0]});
        // This stay also ends on day 4, which adds a person of a higher StaffType than a camper's
        // to those leaving.
        Exec("UPDATE staff SET StartDate=?, EndDate=? WHERE StaffID=?", {Day(0), Day(4), season.cit[1]});
    }
    QString ListedOnce() const {
        QStringList ids;
        for (const qint64 bunk : season.bunk) ids << QString::number(bunk);
        return ids.join(QLatin1Char(','));
    }
};

TEST_F(CamperPrintoutSets, BunkListsPrintAsBunkByBunk) {
    Mix();
    const Output all =
        Compare(&Reporting::BunkList, &BunkListPerBunk, {{"BunkList", Listed()}, {"DayBegin", 2}, {"DayEnd", 4}});
    EXPECT_TRUE(all.text.contains(QStringLiteral("Zoe Able (Zo)"))) << all.text.toStdString();
    EXPECT_TRUE(all.text.contains(QStringLiteral("No nuts")));
    EXPECT_TRUE(all.text.contains(QStringLiteral("Eve Late")));
    EXPECT_FALSE(all.text.contains(QStringLiteral("Gone")));
    // Six IDs are listed: the unknown one prints nothing and the repeated one prints twice, which
    // leaves five pages.
    EXPECT_EQ(all.pages, 5);
    const Output one =
        Print(&Reporting::BunkList, {{"BunkList", QString::number(season.bunk[0])}, {"DayBegin", 2}, {"DayEnd", 4}});
    // The same number for one bunk as for six IDs shows that the statements do not grow within a
    // chunk.
    EXPECT_EQ(all.statements, one.statements);
}

TEST_F(CamperPrintoutSets, SociogramsPrintAsBunkByBunkWithAndWithoutCounselors) {
    Mix();
    for (const bool counselors : {false, true}) {
        SCOPED_TRACE(counselors);
        const Output all =
            Compare(&Reporting::CamperSociograms, &SociogramsPerBunk,
                    {{"BunkList", Listed()}, {"DayBegin", 2}, {"DayEnd", 4}, {"Counselors", counselors}});
        // Amy must appear with the switch on and be missing with it off, so one comparison checks
        // both rounds.
        EXPECT_EQ(all.text.contains(QStringLiteral("Amy")), counselors) << all.text.toStdString();
        EXPECT_FALSE(all.text.contains(QStringLiteral("Gone")));
        const Output one = Print(&Reporting::CamperSociograms, {{"BunkList", QString::number(season.bunk[0])},
                                                                {"DayBegin", 2},
                                                                {"DayEnd", 4},
                                                                {"Counselors", counselors}});
        EXPECT_EQ(all.statements, one.statements);
    }
}

TEST_F(CamperPrintoutSets, ParentsListPrintsAsCamperByCamper) {
    Mix();
    // Each bunk's own events over the season; tickets of campers' own, one hidden and one of a hidden event, one
    // before a later arrival; campers of two bunks arriving on different days.
    for (int a = 0; a < 4; ++a)
        Exec("UPDATE act SET Description=? WHERE ActID=?",
             {QStringList{"Swimming", "Climbing wall", "Archery", "Painting"}[a], season.activity[a]});
    // Gives a camper a ticket of his own on an event made for it. Either flag alone must keep the
    // activity off the page: one hides the ticket, the other the event.
    const auto own = [&](qint64 day, int a, qint64 camper, bool hiddenTicket = false, bool hiddenEvent = false) {
        const qint64 id = AddActivityEvent(day, season.activityPeriod[0], a);
        AddCamper(id, camper, hiddenTicket);
        if (hiddenEvent) Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {id});
    };
    // Bunks with activities of their own: the fourth (where Zoe moved) paints, the second swims and shoots.
    Exec("DELETE FROM btkt WHERE BunkID IN (?, ?)", {season.bunk[1], season.bunk[3]});
    // These fall on day 2, which lies within the stays of the leaving campers of both bunks, so
    // their pages carry them.
    for (const auto& [bunk, a] :
         QList<std::pair<qint64, int>>{{season.bunk[3], 3}, {season.bunk[1], 0}, {season.bunk[1], 2}})
        AddBunk(AddActivityEvent(2, season.activityPeriod[1], a), bunk);
    // The same activity as her new bunk's, so that Painting must appear under both labels.
    own(3, 3, season.camper[0]);
    own(2, 2, season.camper[1]);
    own(1, 3, season.camper[1]);  // before Sam arrives
    own(3, 1, season.camper[3], true);
    own(4, 2, season.camper[5], false, true);
    own(4, 0, season.camper[5]);
    // The third bunk's counselors head its camper's page.
    Exec("UPDATE staff SET EndDate=? WHERE StaffID=?", {Day(4), season.camper[6]});
    // Midnight of day 4 equals an end date that has no time of day. Any other hour would match
    // nobody, as the reference compares with ==.
    const QDateTime departs(Day(4), QTime(0, 0));
    const Output all = Compare(&Reporting::ActivityListParents, &ParentsListPerCamper,
                               {{"BunkList", Listed()}, {"DayBegin", 0}, {"DayEnd", 6}, {"DepartDate", departs}});
    // Runs of blanks and line breaks become single spaces, so an expectation can span neighbouring
    // lines of a page. Ending it with Printed proves that no further activity follows.
    const QString shown = all.text.simplified();
    const QString w = Data::Days.BunkWord;
    EXPECT_TRUE(shown.contains(w + QStringLiteral(" Painting Camper Painting Printed"))) << all.text.toStdString();
    // This is Cy's page: the bunk's two activities by name, then his own. Archery from the hidden
    // event would stand between Camper and Swimming and break the match.
    EXPECT_TRUE(shown.contains(QStringLiteral("Counselors: Coun1 ") + w + QStringLiteral(" Archery ") + w +
                               QStringLiteral(" Swimming Camper Swimming Printed")))
        << all.text.toStdString();
    EXPECT_TRUE(all.text.contains(QStringLiteral("Amy"))) << all.text.toStdString();
    EXPECT_FALSE(all.text.contains(QStringLiteral("Al Dunn"))) << all.text.toStdString();
    // Zoe, Sam (his bunk listed twice), Bo, Cy, the third bunk's camper and the leaving CIT.
    EXPECT_EQ(all.text.count(QStringLiteral("Camper Activities")), 7) << all.text.toStdString();
    // One read of the persons and two for each of the three stays, however many bunks and campers.
    EXPECT_EQ(all.statements, 7);
}

}  // namespace
