/*
 * Turns a click on a camper's cell into a filled chooser, in stages that each need the one before.
 * The bunk's signup event gives an event type, that type gives the candidate events, and the held
 * ticket, the requests and the camper counts complete them. All of it is gathered in locals and
 * handed over as one offer at the end, so every early return leaves the chooser as it was.
 */
#include "mainwindow/SignupChoice.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "events/Events.h"
#include "events/Events_gui.h"
#include "mainwindow/GridMenu.h"
#include "platform/ListBox.h"
#include "util/Util5.h"
#include "util/Yield.h"

#include <QLabel>
#include <QList>

#include <utility>

namespace SignupChoice {

namespace {

// One event on offer. The limits are display text, minimum/target/maximum such as 4/8/12, while
// max is kept as a number to compare with count, which stays 0 until the counting loop fills it.
struct Candidate {
    qint64 event = 0;
    QString name;
    QString limits;
    qint64 max = 0;
    qint64 count = 0;
};

// The row set must stand on a row and carry the aliases ActName, ETypeName and ActLocName; both
// queries using this need them because the three tables each call their column Name.
QString EventName(const Data::RowSet& rs) {
    return Util5::ActivityWithType(rs.StringValue(QStringLiteral("ActName")),
                                   rs.StringValue(QStringLiteral("ETypeName"))) +
           QLatin1Char(' ') + rs.StringValue(QStringLiteral("ActLocName"));
}

}  // namespace

// False means a failed read only. A cell with nothing to offer, or a user without the update
// right, is a handled click and gives true.
bool Choose(const GridDialogs::SignupCell& cell) {
    const QVariantList when{cell.DayOfCamp, cell.PeriodID};
    qint64 bunkType = 0;
    QString bunkTypeDescription;
    {
        Data::RowSet rs;
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT etype.ETypeID, etype.Description FROM ((event INNER JOIN etype ON "
                                           "event.ETypeID=etype.ETypeID) INNER JOIN btkt ON "
                                           "event.EventID=btkt.EventID) INNER JOIN (staff INNER JOIN bunk ON "
                                           "staff.BunkID=bunk.BunkID) ON btkt.BunkID=bunk.BunkID WHERE "
                                           "staff.StaffID=? AND event.DayOfCamp=? AND event.PeriodID=? AND "
                                           "event.HiddenEvent=0"),
                            {cell.CamperStaffID, cell.DayOfCamp, cell.PeriodID}))
            return false;
        // A camper without a bunk ends here too, since the inner joins then give no row.
        if (rs.AtEnd()) {
            Util5::MessageBox(Util5::Icon::Caution,
                              Data::Days.BunkWord + QStringLiteral(" does not have a signup event in this Period"));
            return true;
        }
        bunkType = rs.IntegerValue(QStringLiteral("ETypeID"));
        bunkTypeDescription = rs.StringValue(QStringLiteral("Description"));
    }
    // Checked after the message above, so a user who may not update still learns that the bunk has
    // no signup event.
    if (!Data::Session.PrivUpdate) return true;

    QList<Candidate> candidates;
    {
        Data::RowSet rs;
        // Candidates are the visible events whose type has the bunk's signup type as parent. An
        // event that already has a bunk ticket is left out.
        if (!Data::DBSelect(
                rs,
                QStringLiteral("SELECT event.EventID, etype.`Name` AS ETypeName, act.`Name` AS ActName, actloc.`Name` "
                               "AS ActLocName, event.MinCampers, event.TargetCampers, event.MaxCampers FROM ((event "
                               "INNER JOIN act ON event.ActID=act.ActID) INNER JOIN actloc ON "
                               "event.ActLocID=actloc.ActLocID) INNER JOIN etype ON event.ETypeID=etype.ETypeID WHERE "
                               "event.HiddenEvent=0 AND etype.ParentETypeID=? AND DayOfCamp=? AND PeriodID=? AND "
                               "event.EventID NOT IN (SELECT EventID FROM btkt) ORDER BY etype.`Name`, act.`Name`, "
                               "actloc.`Name`"),
                {bunkType, cell.DayOfCamp, cell.PeriodID}))
            return false;
        if (rs.AtEnd()) {
            Util5::MessageBox(Util5::Icon::Caution, QStringLiteral("No events found"));
            return true;
        }
        for (; !rs.AtEnd(); rs.MoveNext())
            candidates << Candidate{.event = rs.IntegerValue(QStringLiteral("EventID")),
                                    .name = EventName(rs),
                                    .limits = rs.StringValue(QStringLiteral("MinCampers")) + QLatin1Char('/') +
                                              rs.StringValue(QStringLiteral("TargetCampers")) + QLatin1Char('/') +
                                              rs.StringValue(QStringLiteral("MaxCampers")),
                                    .max = rs.IntegerValue(QStringLiteral("MaxCampers"))};
    }

    // The ticket and the requests are read before the chooser changes, so a failed read leaves an open chooser
    // with the earlier click's data whole, never a mix that would delete the earlier click's ticket.
    qint64 ticket = 0;
    {
        QList<qint64> tickets;
        if (!GridMenu::ReadIDs(
                QStringLiteral("SELECT CtktID FROM ctkt WHERE ctkt.Hidden=0 AND EventID=? AND CamperStaffID=?"),
                {cell.EventID, cell.CamperStaffID}, QStringLiteral("CtktID"), tickets))
            return false;
        // Only a single visible ticket is named for deletion. With none, or with two, ticket stays
        // 0 and the offer names none.
        if (tickets.size() == 1) ticket = tickets.first();
    }
    // Each entry pairs an event with its choice number and name, lowest choice first. The query
    // does not filter by event type, so a request may name an event that is not among the
    // candidates; an empty list is fine.
    QList<std::pair<qint64, QStringList>> requests;
    {
        Data::RowSet rs;
        if (!Data::DBSelect(
                rs,
                QStringLiteral("SELECT event.EventID, etype.`Name` AS ETypeName, act.`Name` AS ActName, actloc.`Name` "
                               "AS ActLocName, request.RequestID, request.Choice FROM (((request INNER JOIN event ON "
                               "request.EventID=event.EventID) INNER JOIN act ON event.ActID=act.ActID) INNER JOIN "
                               "actloc ON event.ActLocID=actloc.ActLocID) INNER JOIN etype ON "
                               "event.ETypeID=etype.ETypeID WHERE request.CamperStaffID=? AND request.Choice>0 AND "
                               "event.HiddenEvent=0 AND event.DayOfCamp=? AND event.PeriodID=? ORDER BY "
                               "request.Choice, act.`Name`, actloc.`Name`"),
                {cell.CamperStaffID, cell.DayOfCamp, cell.PeriodID}))
            return false;
        for (; !rs.AtEnd(); rs.MoveNext())
            requests.append({rs.IntegerValue(QStringLiteral("EventID")),
                             {rs.StringValue(QStringLiteral("Choice")), EventName(rs)}});
    }

    // One count per candidate, with a turn of the event loop after each. The cell is read again
    // below, so the caller must keep it alive across these turns.
    for (Candidate& c : candidates) {
        c.count = Events::GetEventCamperCount(c.event);
        Yield();
    }

    Events::CamperEventOffer offer{.camperStaffID = cell.CamperStaffID,
                                   .ctktToDelete = ticket,
                                   .heading = bunkTypeDescription + QStringLiteral("   ") +
                                              Events::DayPeriodInfo(cell.DayOfCamp, cell.PeriodID, QString()),
                                   .events = {},
                                   .requests = requests};
    // The last value tells whether there is room: 11 campers of 12 shows 11/12 and true, 12 of 12
    // shows 12/12 and false.
    for (const Candidate& c : candidates)
        offer.events.append({c.event, c.name, c.limits,
                             QString::number(c.count) + QLatin1Char('/') + QString::number(c.max), c.count < c.max});
    Events::ShowSelectCamperEvent(offer);
    return true;
}

void Install() {
    GridDialogs::SetSignupChooser(&Choose);
}

}  // namespace SignupChoice
