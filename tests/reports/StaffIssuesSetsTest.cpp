// The staff scheduling issues started from their button in the report chooser: every person judged from a few set
// reads prints the same lines, pages and result rows as judged one by one, in statements that do not grow with the
// staff.
#include "ReportTabFixture.h"
#include "support/JobRecord.h"
#include "support/SchedulesPerRecord.h"

#include "output/frmErrors.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class StaffIssuesSets : public ReportTabTest {
protected:
    struct Output {
        QString text;
        qint64 pages = 0;
        int statements = 0;
    };
    // What the button prints to a file of the destination (or lists, for the result list), as the set form or
    // person by person.
    Output Print(qint64 destination, bool perRecord) {
        std::optional<SchedulesPerRecord::Scope> reference;
        if (perRecord) reference.emplace();
        const bool list = destination == vlp::Destination::ResultList;
        const bool pdf = destination == vlp::Destination::PDFFile;
        w->swItemList->SetValue(list);
        Data::Session.PrintTo = list ? vlp::Destination::Screen : destination;
        const QString file =
            Path(QStringLiteral("staff-issues-%1-%2.%3").arg(++runs).arg(perRecord).arg(pdf ? "pdf" : "txt"));
        if (!list) ui.NextFile(file);
        const QSet<QWidget*> before = Lists();
        Output out;
        {
            const JobRecord::Statements counted;
            Press(QStringLiteral("cmdStaffQuality"));
            out.statements = counted.Count();
        }
        if (list) {
            for (QWidget* top : Lists() - before)
                for (const ListRow& r : Rows(static_cast<frmErrors*>(top)))
                    out.text += QStringLiteral("%1 %2 %3\n").arg(r.code).arg(r.id).arg(r.text);
            return out;
        }
        out.text = pdf ? Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")})
                       : ReadText(file);
        out.pages = pdf ? PageCount(file) : 0;
        return out;
    }
    static QSet<QWidget*> Lists() {
        QSet<QWidget*> lists;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (dynamic_cast<frmErrors*>(top)) lists.insert(top);
        return lists;
    }
    // Both forms on every destination: the same text, rows and pages; the set form's statements on a text file.
    int Compare(const QStringList& expected) {
        int statements = 0;
        for (const qint64 destination :
             {vlp::Destination::TextFile, vlp::Destination::PDFFile, vlp::Destination::ResultList}) {
            SCOPED_TRACE(destination);
            const Output perRecord = Print(destination, true);
            const Output sets = Print(destination, false);
            EXPECT_EQ(sets.text.toStdString(), perRecord.text.toStdString());
            EXPECT_EQ(sets.pages, perRecord.pages);
            EXPECT_LT(sets.statements, perRecord.statements);
            for (const QString& line : expected) EXPECT_TRUE(sets.text.contains(line)) << line.toStdString();
            if (destination == vlp::Destination::TextFile) statements = sets.statements;
        }
        return statements;
    }

    int runs = 0;
};

TEST_F(StaffIssuesSets, EveryPersonJudgedAtOnceListsAsOneByOne) {
    Data::Days.DayBegin = 0;
    Data::Days.DayEnd = 6;
    const int clean = Compare({});

    // A clash, a gender rule, stay dates, a daily limit, too few free periods, a person who may have holes and a
    // unit's default schedule.
    const qint64 c0 = season.counselor[0], c1 = season.counselor[1], s0 = season.specialist[0];
    for (int day = 0; day < 4; ++day)
        for (int p = 0; p < 3; ++p) AddStaff(season.BunkEvent(0, day, p), c0);
    AddStaff(AddActivityEvent(1, season.activityPeriod[0], 1), c0);
    Exec("UPDATE staff SET Gender=1 WHERE StaffID=?", {c1});
    const qint64 girls = AddActivityEvent(2, season.activityPeriod[2], 2);
    Exec("UPDATE event SET GenderStaff=2 WHERE EventID=?", {girls});
    AddStaff(girls, c1);
    Exec("UPDATE staff SET StartDate='2025-06-30 00:00:00', EndDate='2025-07-01 00:00:00' WHERE StaffID=?", {s0});
    AddStaff(season.BunkEvent(1, 0, 0), s0);
    AddStaff(season.BunkEvent(1, 5, 0), s0);
    Exec("UPDATE act SET MaxPerDayStaff=1 WHERE ActID=?", {season.activity[2]});
    Exec("UPDATE event SET ActID=? WHERE EventID IN (?, ?)",
         {season.activity[2], season.BunkEvent(0, 3, 0), season.BunkEvent(0, 3, 1)});
    EXPECT_TRUE(Data::SetDatabaseParam("FreePeriods", "1 period"));
    Exec("UPDATE staff SET AllowHoles=1 WHERE StaffID=?", {season.counselor[2]});
    AddStaff(AddActivityEvent(3, season.activityPeriod[1], 3), season.unitDefaultStaff[0]);
    const int found = Compare({"Multiple Events", "Female staff required", "Event occurs after staff departs",
                               "Not enough unscheduled periods"});
    // The same statements however many findings, and for a range of one day.
    EXPECT_EQ(found, clean);
    Data::Days.DayBegin = Data::Days.DayEnd = 1;
    EXPECT_EQ(Print(vlp::Destination::TextFile, false).statements, clean);
}

}  // namespace
