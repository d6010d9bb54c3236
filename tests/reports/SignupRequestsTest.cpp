// The camper requests printout: the block text of each camper, and the blocks under their card barcodes.
#include "SignupFixture.h"
#include "events/Events.h"

#include "data/Data_Calendar.h"

namespace {

using Reporting::RequestBlock;
using Reporting::RequestRow;

class SignupRequests : public SignupTest {
protected:
    static RequestRow Row(qint64 staffID, qint64 barcode, const QString& first, const QString& nickname,
                          const QString& bunk, const QString& type, bool byGroup, qint64 group, qint64 day,
                          const QString& slot, qint64 choice, const QString& act) {
        RequestRow r;
        r.staffID = staffID;
        r.barcode = barcode;
        r.firstName = first;
        r.lastName = QStringLiteral("Lee");
        r.nickname = nickname;
        r.bunkName = bunk;
        r.eTypeDesc = type;
        r.schedCampersForGroup = byGroup;
        r.groupID = group;
        r.dayOfCamp = day;
        r.eventTime = slot;
        r.periodName = QStringLiteral("Morning");
        r.choice = choice;
        r.actName = act;
        return r;
    }
    static QString Entry(qint64 choice, const QString& act) {
        return QString::number(choice) + QLatin1Char(' ') + act + QString(7, QLatin1Char(' '));
    }
    static QString Section(const QString& type) {
        return QStringLiteral("\n\n") + type + QLatin1Char('\n') + QString(13, ' ');
    }
    static QString Slot(qint64 day) {
        return QLatin1Char('\n') + Events::DayPeriodInfo(day, 0, QStringLiteral("Morning")) + QString(5, ' ');
    }

    Params Requests(const QString& types) {
        return Make(
            &Reporting::PrintRequests,
            {{"SQL",
              QStringLiteral(
                  "SELECT staff.StaffID, staff.Barcode, staff.FirstName, staff.LastName, staff.Nickname, bunk.Name AS "
                  "BunkName, etype.Description AS ETypeDesc, etype.SchedCampersForGroup, CONCAT('W', event.Week, "
                  "'D', event.Day, 'P', event.PeriodID) AS EventTime, event.GroupID, event.DayOfCamp, event.Week, "
                  "event.Day, period.Name AS PeriodName, request.Choice, act.Name AS ActName FROM request INNER JOIN "
                  "event ON request.EventID=event.EventID INNER JOIN etype ON event.ETypeID=etype.ETypeID INNER JOIN "
                  "period ON event.PeriodID=period.PeriodID INNER JOIN act ON event.ActID=act.ActID INNER JOIN staff "
                  "ON request.CamperStaffID=staff.StaffID LEFT JOIN bunk ON staff.BunkID=bunk.BunkID WHERE "
                  "etype.ETypeID IN (") +
                  types +
                  QStringLiteral(") AND request.Choice>0 ORDER BY request.CamperStaffID, etype.Description, "
                                 "event.DayOfCamp, period.DisplayOrder, request.Choice")}});
    }
};

TEST_F(SignupRequests, BlocksListGroupsOnceSlotsByLineAndTypesByDescription) {
    const QString w2 = QStringLiteral("W1D2P3"), w3 = QStringLiteral("W1D3P3");
    const QList<RequestRow> rows = {
        // A type that schedules whole groups: group 9 once with its earliest event's choice, no-group events each.
        Row(5, 0, "Ann", "", "B1", "Trip", true, 9, 2, w2, 2, "Hike"),
        Row(5, 0, "Ann", "", "B1", "Trip", true, 0, 2, w2, 3, "Solo"),
        Row(5, 0, "Ann", "", "B1", "Trip", true, 9, 3, w3, 1, "Hike"),
        Row(5, 0, "Ann", "", "B1", "Trip", true, 0, 3, w3, 1, "Solo"),
        // The same description in other letters: the same section, group 9 still listed.
        Row(5, 0, "Ann", "", "B1", "TRIP", true, 9, 4, w3, 1, "Hike"),
        // An ordinary type: a line per time slot, the slot's requests in order.
        Row(5, 0, "Ann", "", "B1", "Zeta", false, 0, 2, w2, 1, "Swim"),
        Row(5, 0, "Ann", "", "B1", "Zeta", false, 0, 2, w2, 2, "Arts"),
        Row(5, 0, "Ann", "", "B1", "Zeta", false, 0, 3, w3, 1, "Golf"),
        // The next camper: a nickname, no bunk.
        Row(9, 56, "Cy", "Bo", "", "Zeta", false, 0, 2, w2, 1, "Swim"),
    };
    const QList<RequestBlock> expected = {
        {0, QStringLiteral("Ann Lee   ") + Data::Days.BunkWord + QStringLiteral(" B1") + Section("Trip") +
                Entry(2, "Hike") + Entry(3, "Solo") + Entry(1, "Solo") + Section("Zeta") + Slot(2) + Entry(1, "Swim") +
                Entry(2, "Arts") + Slot(3) + Entry(1, "Golf")},
        {56, QStringLiteral("Cy Lee (Bo)   ") + Data::Days.BunkWord + QStringLiteral(" ") + Section("Zeta") + Slot(2) +
                 Entry(1, "Swim")},
    };
    const QList<RequestBlock> blocks = Reporting::RequestBlocks(rows);
    ASSERT_EQ(blocks.size(), expected.size());
    for (int i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].barcode, expected[i].barcode);
        EXPECT_EQ(blocks[i].text.toStdString(), expected[i].text.toStdString());
    }
    EXPECT_TRUE(Reporting::RequestBlocks({}).isEmpty());
}

TEST_F(SignupRequests, CampersInIdOrderUnderTheirCardsChoiceZeroNever) {
    const qint64 swim = AddSignup(1, 0, 0, 0, 0, 9);
    const qint64 climb = AddSignup(1, 0, 1, 0, 0, 9);
    // Names that sort the other way from the IDs.
    Exec("UPDATE staff SET FirstName='Zed', Barcode=0 WHERE StaffID=?", {season.camper[0]});
    Exec("UPDATE staff SET FirstName='Abe', Barcode=56 WHERE StaffID=?", {season.camper[1]});
    AddRequest(season.camper[1], climb, 2);
    AddRequest(season.camper[1], swim, 1);
    AddRequest(season.camper[0], swim, 1);
    AddRequest(season.camper[0], climb, 0);
    AddRequest(season.camper[2], swim, 0);  // only a choice 0: no block

    const QString pdf = RunRecordedPdf(Requests(QString::number(season.etypeSignup)));
    EXPECT_EQ(Texts(QStringLiteral("Barcode")), QStringList({QStringLiteral("C0"), QStringLiteral("C56")}));
    const QStringList prints = Texts(QStringLiteral("Print"));
    ASSERT_EQ(prints.size(), 2);
    EXPECT_TRUE(prints[0].startsWith(QStringLiteral("Zed ")));
    EXPECT_FALSE(prints[0].contains(QStringLiteral("0 ")));
    EXPECT_TRUE(prints[1].startsWith(QStringLiteral("Abe ")));
    EXPECT_TRUE(prints[1].contains(QStringLiteral("1 Swim       2 Climbing       ")));
    // Half an inch from the printable area's left edge, 30 units below the pen, through the page margins as the
    // block's text.
    const QList<Drawn> bars = Ops(QStringLiteral("Barcode"));
    EXPECT_EQ(bars[0].x, vlp::page.PrinterMarginLeft + 36);
    EXPECT_EQ(bars[0].y, vlp::page.PrinterMarginTop + 30);
    ExpectBarcodesReadBack(pdf, {QStringLiteral("C0"), QStringLiteral("C56")});
}

TEST_F(SignupRequests, EachCardBarcodeStaysInItsOwnBlockWhateverTheMargins) {
    const qint64 swim = AddSignup(1, 0, 0, 0, 0, 9);
    Exec("UPDATE staff SET FirstName='Zed', Barcode=3 WHERE StaffID=?", {season.camper[0]});
    Exec("UPDATE staff SET FirstName='Abe', Barcode=56 WHERE StaffID=?", {season.camper[1]});
    AddRequest(season.camper[0], swim, 1);
    AddRequest(season.camper[1], swim, 1);
    for (const Margins m : kMarginSets) {
        SCOPED_TRACE(m.top);
        SetMargins(m);
        const QString pdf = RunRecordedPdf(Requests(QString::number(season.etypeSignup)));
        const QList<QList<Seen>> pages = WordBoxes(pdf);
        ASSERT_EQ(pages.size(), 1);
        const Seen* zed = FirstWord(pages[0], QStringLiteral("Zed"));
        const Seen* abe = FirstWord(pages[0], QStringLiteral("Abe"));
        ASSERT_TRUE(zed && abe);
        // A block from its camper's name down to the next camper's; the last one down to the bottom margin.
        const double left = 72 * m.left, right = 612 - 72 * m.left, bottom = 792 - 72 * m.top;
        const QList<QRectF> boxes = {QRectF(QPointF(left, zed->box.top()), QPointF(right, abe->box.top())),
                                     QRectF(QPointF(left, abe->box.top()), QPointF(right, bottom))};
        EXPECT_EQ(BarsIn(pdf, 1, boxes), QStringList({QStringLiteral("C3"), QStringLiteral("C56")}));
    }
}

TEST_F(SignupRequests, ABlockTallerThanTheRoomLeftStartsANewPage) {
    const qint64 swim = AddSignup(1, 0, 0, 0, 0, 9);
    for (int c = 0; c < 3; ++c) AddRequest(season.camper[c], swim, 1);
    const Params params = Requests(QString::number(season.etypeSignup));
    RunWithPageHeight(params, 100000);
    ASSERT_EQ(Ops(QStringLiteral("Print")).size(), 3);
    EXPECT_TRUE(Ops(QStringLiteral("NewPage")).isEmpty());
    // Blocks of one shape: the pen moves one line, the block and five lines from one block to the next.
    const QList<Drawn> bars = Ops(QStringLiteral("Barcode"));
    const qint64 line = vlp::page.PrinterStringHeight;
    const qint64 blockHeight = bars[1].y - bars[0].y - 6 * line;
    ASSERT_GT(blockHeight, line);
    // The page ends one unit short of the third block's bottom: that block moves to a new page.
    RunWithPageHeight(params, bars[2].y - vlp::page.PrinterMarginTop - 30 + blockHeight - 1);
    ASSERT_EQ(Ops(QStringLiteral("NewPage")).size(), 1);
    EXPECT_EQ(Ops(QStringLiteral("Barcode"))[2].page, 2);
    EXPECT_EQ(Ops(QStringLiteral("Barcode"))[2].y, vlp::page.PrinterMarginTop + 30);
    EXPECT_EQ(Ops(QStringLiteral("Barcode"))[1].page, 1);
}

TEST_F(SignupRequests, NoRequestPrintsNothing) {
    ui.AnswerAll("Nothing to print", 1);  // the report tells that it found nothing
    EXPECT_EQ(RunRecordedText(Requests(QString::number(season.etypeSignup))), QString());
}

}  // namespace
