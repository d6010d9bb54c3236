// The camper schedule issues: six checks in turn, each a heading and its findings, from the statements the
// caller built (the day range is written into them).
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_ReadsAhead.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "output/vlp.h"
#include "people/People_Sets.h"
#include "reports/IssueFrame.h"
#include "reports/ReportKit.h"
#include "reports/Reporting_Issues.h"
#include "util/Util5.h"
#include "platform/Guards.h"

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>

namespace Reporting {

namespace {

// The names and event texts of one section's findings, read for all its rows at once.
struct Lookups {
    QHash<qint64, QString> names;
    QHash<qint64, QString> events;
    QString Name(qint64 id) const { return names.value(id); }
    QString Event(qint64 id) const { return events.value(id); }
};

// One section of the report: its heading, the optional list filling the scratch table, its select and what
// each row adds; blank lines after it.
struct Section {
    const char* heading;
    const char* fill;  // a key ending in 1, or null
    const char* select;
    qint64 lineEndsAfter;
    bool tab;  // the printed line's right part at 30 % of the width
    // The events' texts as GetEventDesc(id, detail, True, chainArrows) gives them.
    qint64 detail;
    bool chainArrows;
    // The persons and events a row names.
    std::function<void(Data::RowSet&, QList<qint64>& persons, QList<qint64>& events)> named;
    // Each finding of a row: the code, ID and result-row text, and the printed line's two parts.
    std::function<void(Data::RowSet&, const Lookups&,
                       const std::function<void(qint64, qint64, const QString&, const QString&, const QString&)>&)>
        row;
};

qint64 Column(Data::RowSet& rs, const char* column) {
    return rs.IntegerValue(QString::fromLatin1(column));
}

// The person and event of a row by their columns (null for none).
std::function<void(Data::RowSet&, QList<qint64>&, QList<qint64>&)> Named(const char* person, const char* event) {
    return [person, event](Data::RowSet& rs, QList<qint64>& persons, QList<qint64>& events) {
        if (person) persons << Column(rs, person);
        if (event) events << Column(rs, event);
    };
}

// Each ID once, for the reads by ID.
QList<qint64> Distinct(QList<qint64> ids) {
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// The campers of a continued event missing from one of its two lists.
QList<qint64> Differences(Data::RowSet& rs) {
    return Util5::CompareLists(rs.StringValue(QStringLiteral("E1List")), rs.StringValue(QStringLiteral("E2List")));
}

QString Num(Data::RowSet& rs, const char* column) {
    return QString::number(rs.IntegerValue(QString::fromLatin1(column)));
}

}  // namespace

void CamperIssues(Surface& g, ReportParams& params, frmErrors* list) {
    using Finding =
        std::function<void(qint64 code, qint64 id, const QString& text, const QString& left, const QString& right)>;
    const QString blank = QStringLiteral(" ");
    IssueFrame::Member member;
    member.title = QStringLiteral("Camper Schedule Issues");
    member.lineEndsBeforeFooter = 0;  // the last section's blank lines stand before the footer
    IssueFrame::Report report(g, list, member);
    const Section sections[] = {
        {"Unscheduled:", nullptr, "sql_unscheduled", 3, true, 1, true, Named("StaffID", "EventID"),
         [&](Data::RowSet& rs, const Lookups& l, const Finding& add) {
             const qint64 person = rs.IntegerValue(QStringLiteral("StaffID"));
             const QString event = l.Event(rs.IntegerValue(QStringLiteral("EventID")));
             add(RecordCode::Camper, person, l.Name(person) + QStringLiteral(" Unscheduled ") + event, l.Name(person),
                 event);
         }},
        {"Multiple events at the same time:", nullptr, "sql_multi", 3, true, 1, true, Named("CamperStaffID", nullptr),
         [&](Data::RowSet& rs, const Lookups& l, const Finding& add) {
             const qint64 person = rs.IntegerValue(QStringLiteral("CamperStaffID"));
             const QString when = Num(rs, "Cnt") + QStringLiteral(" Events ") +
                                  Events::DayPeriodInfo(rs.IntegerValue(QStringLiteral("DayOfCamp")),
                                                        rs.IntegerValue(QStringLiteral("PeriodID")), QString());
             add(RecordCode::Camper, person, l.Name(person) + blank + when, l.Name(person), when);
         }},
        {"Continued event has different campers:", "sql_different_campers1", "sql_different_campers2", 3, false, 2,
         false,
         [](Data::RowSet& rs, QList<qint64>& persons, QList<qint64>& events) {
             persons << Differences(rs);
             events << Column(rs, "EventID");
         },
         [&](Data::RowSet& rs, const Lookups& l, const Finding& add) {
             const QString event = l.Event(rs.IntegerValue(QStringLiteral("EventID")));
             for (qint64 person : Differences(rs)) {
                 add(RecordCode::Camper, person,
                     event + blank + l.Name(person) + QStringLiteral(" Continued event has different campers"),
                     l.Name(person) + blank + event, QString());
                 // Guarded like every other report's turn: no input, and the output stays the run's own.
                 report.Yield();
             }
         }},
        {"Too many of the same activty:", "sql_toomuch1", "sql_toomuch2", 0, true, 1, true,
         Named("CamperStaffID", nullptr),
         [&](Data::RowSet& rs, const Lookups& l, const Finding& add) {
             const qint64 limit = rs.IntegerValue(QStringLiteral("MaxPerDayCamper"));
             const qint64 count = rs.IntegerValue(QStringLiteral("Cnt"));
             if (count <= limit) return;
             const qint64 person = rs.IntegerValue(QStringLiteral("CamperStaffID"));
             const QString what =
                 QStringLiteral("%1/%2 ").arg(count).arg(limit) + rs.StringValue(QStringLiteral("ScheduledActName")) +
                 QStringLiteral("  ") +
                 Util5::ShortDayDate(Data::CampDate(0, rs.IntegerValue(QStringLiteral("DayOfCamp"))).date());
             add(RecordCode::Camper, person, l.Name(person) + blank + what, l.Name(person), what);
         }},
        {"Wrong gender in event:", nullptr, "sql_gender", 0, true, 1, true, Named("StaffID", "EventID"),
         [&](Data::RowSet& rs, const Lookups& l, const Finding& add) {
             const qint64 person = rs.IntegerValue(QStringLiteral("StaffID"));
             const qint64 eventID = rs.IntegerValue(QStringLiteral("EventID"));
             const QString event = l.Event(eventID);
             add(RecordCode::Event, eventID, l.Name(person) + QStringLiteral(" incorrect gender in ") + event,
                 l.Name(person), event);
         }},
        {"Too many campers (over safety or equipment limits):", "sql_overmaxcampers1", "sql_overmaxcampers2", 3, false,
         1, true, Named(nullptr, "EventID"),
         [&](Data::RowSet& rs, const Lookups& l, const Finding& add) {
             const qint64 eventID = rs.IntegerValue(QStringLiteral("EventID"));
             const QString event = l.Event(eventID);
             const QString counts = Num(rs, "CamperCount") + QStringLiteral(" / ") + Num(rs, "MaxCampers");
             add(RecordCode::Event, eventID,
                 QStringLiteral("Too many campers: ") + counts + QStringLiteral("   ") + event,
                 event + QStringLiteral("  ") + counts, QString());
         }},
    };

    // The plain selects go to the server at once, each on a connection of its own, while the scratch-table checks
    // run here one after another on the connection that holds the table; then every section is shown in its order
    // (the member prints nothing after a query, so the frame's Query has nothing to add).
    constexpr std::size_t kSections = std::size(sections);
    // The checks of a big season take a few seconds: the bar moves once per section shown.
    ReportKit::Progress progress(QStringLiteral("Checking camper schedules ..."), kSections);
    Data::ReadsAhead ahead;
    std::array<int, kSections> started{};
    for (std::size_t i = 0; i < kSections; ++i)
        if (!sections[i].fill) started[i] = ahead.Start(params.StringValue(QString::fromLatin1(sections[i].select)));
    std::array<Data::RowSet, kSections> kept;
    std::size_t failed = kSections;  // the first scratch-table check that failed: it and all after it stay unshown
    for (std::size_t i = 0; i < kSections && failed == kSections; ++i) {
        const Section& section = sections[i];
        if (!section.fill) continue;
        bool filled = false;
        {
            // The scratch table is the user's own (named by the user) and made by statements that end any unit.
            const Guards::Excepted scratch(Guards::Kind::ChangeOutsideUnit, "scratch-table");
            filled = Data::DBExecuteAll(params.Value(QString::fromLatin1(section.fill)).toStringList());
        }
        if (!filled || !Data::DBSelect(kept[i], params.StringValue(QString::fromLatin1(section.select)))) failed = i;
    }

    for (std::size_t i = 0; i < kSections; ++i) {
        const Section& section = sections[i];
        if (i == failed) return;
        Data::RowSet rs = std::move(kept[i]);
        if (!section.fill && !ahead.Take(started[i], rs)) return;
        vlp::Print(g, QString::fromLatin1(section.heading));
        vlp::NewLine(g);
        const Finding add = [&](qint64 code, qint64 id, const QString& text, const QString& left,
                                const QString& right) {
            if (Data::Session.PrintTo == vlp::Destination::ResultList) {
                report.Emit(code, id, text);
                return;
            }
            vlp::Print(g, left);
            if (section.tab) {
                vlp::Tab(g, 30);
                vlp::Print(g, right);
            }
            vlp::NewLine(g);
        };
        // The names and event texts of all the section's findings in one read each, before the first is shown.
        QList<qint64> persons, events;
        for (; !rs.AtEnd(); rs.MoveNext()) section.named(rs, persons, events);
        rs.MoveFirst();
        const Lookups lookups{People::GetPersonNames(Distinct(persons)),
                              Events::GetEventDescs(Distinct(events), section.detail, true, section.chainArrows)};
        report.Rows(rs, [&](Data::RowSet& row) { section.row(row, lookups, add); });
        rs.Close();
        if (section.lineEndsAfter > 0) vlp::NewLine(g, section.lineEndsAfter);
        progress.Done();
    }
    report.Finish();
}

}  // namespace Reporting
