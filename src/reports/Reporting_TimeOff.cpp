// The time-off tallies: staff counted by weekday off (day and night) or by time-off plan, in one ruled grid of
// unit rows, department rows and the whole camp.
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "output/vlp.h"
#include "reports/ReportKit.h"
#include "reports/Reporting_Summaries.h"
#include "reports/RuledGrid.h"
#include "util/NumFormat.h"
#include "util/Util4.h"

#include <QHash>
#include <QVector>

#include <cmath>

namespace Reporting {

namespace {

// Person types from 10 up are the camper side.
constexpr qint64 kFirstCamperType = 10;
constexpr qint64 kRowPad = 5;
constexpr qint64 kRuleOverhang = 3;
constexpr qint64 kLongNameIndent = 2;

// One kind of tally: the staff column counted, the staff it counts and the name of its count.
struct Tally {
    QString field;
    QString condition;
    QString count;
};

// The rows' scope: a unit, a department, or the whole camp.
struct Scope {
    QString label;
    qint64 unitID = 0;
    qint64 deptID = 0;
    bool dept = false;
    bool camp = false;
};

struct Column {
    qint64 key = 0;  // weekday or TimeOffPlanID
    QString heading;
};

// What the twins do differently.
struct Member {
    QString title;
    QVector<Tally> tallies;
    QVector<Column> columns;
    bool plans = false;
};

// The tally of every unit (grouped by UnitID as TallyScope), of every department (grouped by DeptID as
// TallyScope: a person counts once in each department of his three, weighted by his share there) or of the whole
// camp: one statement for all the rows of a kind, not one per unit or department.
QString Statement(const Tally& t, const Scope& kind) {
    const QString base = QStringLiteral(" WHERE staff.Active<>0 AND ") + t.condition +
                         QStringLiteral(" AND staff.StaffType<") + QString::number(kFirstCamperType);
    const QString counted = t.field + QStringLiteral(", Count(") + t.field + QStringLiteral(") AS ") + t.count;
    if (kind.dept)
        return QStringLiteral("SELECT d.TallyScope, ") + counted +
               QStringLiteral(
                   ", Sum(IF(staff.Dept1ID=d.TallyScope, staff.Dept1Target/100, 0)+IF(staff.Dept2ID="
                   "d.TallyScope, staff.Dept2Target/100, 0)+IF(staff.Dept3ID=d.TallyScope, "
                   "staff.Dept3Target/100, 0)) AS ") +
               t.count +
               QStringLiteral(
                   "P FROM staff INNER JOIN (SELECT DeptID AS TallyScope FROM dept) AS d ON "
                   "d.TallyScope IN (staff.Dept1ID, staff.Dept2ID, staff.Dept3ID)") +
               base + QStringLiteral(" GROUP BY d.TallyScope, ") + t.field;
    if (kind.camp)
        return QStringLiteral("SELECT 0 AS TallyScope, ") + counted + QStringLiteral(" FROM staff") + base +
               QStringLiteral(" GROUP BY ") + t.field;
    return QStringLiteral("SELECT staff.UnitID AS TallyScope, ") + counted + QStringLiteral(" FROM staff") + base +
           QStringLiteral(" GROUP BY staff.UnitID, ") + t.field;
}

// Each row's tallies: by scope key (UnitID, DeptID, 0 for the camp), then tally, then the counted value.
using Tallies = QHash<qint64, QVector<QHash<qint64, double>>>;

class TimeOffGrid {
public:
    TimeOffGrid(Surface& g, Member m, bool weighted) : g_(g), m_(std::move(m)), weighted_(weighted) {}

    void Run() {
        ReportKit::Heading heading;
        heading.lines = {m_.title};
        if (weighted_) heading.lines << QStringLiteral("Adjusted for Part Time Departments");
        heading.pageBreak = false;
        {
            // The grid's rows are the finding; over no plan there is none.
            const vlp::HeadingScope noFinding;
            ReportKit::PrintHeading(g_, heading);
        }

        if (m_.plans && !ReadPlans()) return;
        const qint64 n = m_.columns.size();
        // Without a plan the grid has no column to count in: the report found nothing, and says so.
        if (m_.plans && n == 0) {
            ReportKit::PrintFooter(g_, 1);
            return;
        }
        l_ = qint64(std::trunc(double(vlp::PageWidth()) * 0.25));
        if (n > 0) w_ = qint64(std::trunc(double(vlp::PageWidth()) * 0.75 / double(n)));
        h_ = vlp::StringHeight(g_, QStringLiteral("0"), 0) + kRowPad;
        HeadingRow();

        QVector<Scope> scopes;
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT UnitID, `Name` FROM unit ORDER BY DisplayOrder"))) return;
        for (; !rs.AtEnd(); rs.MoveNext()) {
            Scope s;
            s.label = Data::Days.UnitWord + QLatin1Char(' ') + rs.StringValue(QStringLiteral("Name"));
            s.unitID = rs.IntegerValue(QStringLiteral("UnitID"));
            scopes << s;
        }
        rs.Close();
        // Units first, read before their rows are printed; departments likewise.
        if (!PrintRows(scopes)) return;
        scopes.clear();
        if (!Data::DBSelect(rs, QStringLiteral("SELECT DeptID, `Description` FROM dept ORDER BY `Description`")))
            return;
        for (; !rs.AtEnd(); rs.MoveNext()) {
            Scope s;
            s.label = rs.StringValue(QStringLiteral("Description"));
            s.deptID = rs.IntegerValue(QStringLiteral("DeptID"));
            s.dept = true;
            scopes << s;
        }
        rs.Close();
        if (!PrintRows(scopes)) return;
        Scope camp;
        camp.label = QStringLiteral("Camp");
        camp.camp = true;
        if (!PrintRows({camp})) return;

        ReportKit::PrintFooter(g_, 1);
    }

private:
    qint64 X(qint64 c) const { return l_ + w_ * (c - 1); }

    bool ReadPlans() {
        Data::RowSet rs;
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT TimeOffPlanID, `Name` AS PlanName FROM timeoffplan ORDER BY Name")))
            return false;
        for (; !rs.AtEnd(); rs.MoveNext())
            m_.columns << Column{rs.IntegerValue(QStringLiteral("TimeOffPlanID")),
                                 rs.StringValue(QStringLiteral("PlanName"))};
        return true;
    }

    // The text centred in column c on the row whose top is at y.
    void CentreIn(qint64 c, qint64 atY, const QString& text) {
        const qint64 at =
            qint64(std::trunc(double(X(c)) + double(w_) / 2.0 - double(vlp::StringWidth(g_, text)) / 2.0));
        if (RuledGrid::LineOutput()) {
            RuledGrid::PlaceX(g_, at);
            RuledGrid::Cell(g_, text);
            return;
        }
        vlp::MoveTo(g_, at, atY);
        vlp::Print(g_, text);
    }

    void HeadingRow() {
        const qint64 top = vlp::page.y;
        if (RuledGrid::LineOutput()) RuledGrid::Cell(g_, QString());
        for (qint64 c = 1; c <= m_.columns.size(); ++c) {
            const QString& heading = m_.columns[int(c - 1)].heading;
            if (m_.plans && vlp::StringWidth(g_, heading) >= w_ && !RuledGrid::LineOutput()) {
                // A name as wide as its column: from just right of the rule, squeezed into the column.
                vlp::MoveTo(g_, X(c) + kLongNameIndent, top);
                vlp::Print(g_, heading, double(w_ - kLongNameIndent), true);
            } else {
                CentreIn(c, top, heading);
            }
            if (!RuledGrid::LineOutput()) vlp::DrawLine(g_, X(c), top, X(c), top + h_);
        }
        r_ = top + h_;
        if (!RuledGrid::LineOutput()) vlp::MoveTo(g_, 0, r_);
    }

    // The rows of one kind (units, departments or the camp), their tallies read for all of them first.
    bool PrintRows(const QVector<Scope>& scopes) {
        if (scopes.isEmpty()) return true;
        const bool weighted = weighted_ && scopes.first().dept;
        Tallies tallies;
        for (int k = 0; k < m_.tallies.size(); ++k) {
            const Tally& t = m_.tallies[k];
            Data::RowSet rs;
            if (!Data::DBSelect(rs, Statement(t, scopes.first()))) return false;
            for (; !rs.AtEnd(); rs.MoveNext()) {
                QVector<QHash<qint64, double>>& row = tallies[rs.IntegerValue(QStringLiteral("TallyScope"))];
                row.resize(m_.tallies.size());
                row[k][rs.IntegerValue(t.field)] =
                    weighted ? rs.DoubleValue(t.count + QStringLiteral("P")) : double(rs.IntegerValue(t.count));
            }
        }
        for (const Scope& s : scopes) {
            QVector<QHash<qint64, double>> row = tallies.value(s.dept ? s.deptID : s.unitID);
            row.resize(m_.tallies.size());
            PrintRow(s, row);
            run_.Yield();
        }
        return true;
    }

    void PrintRow(const Scope& s, const QVector<QHash<qint64, double>>& tallies) {
        if (RuledGrid::LineOutput()) vlp::NewLine(g_, 0);
        vlp::page.x = 0;
        vlp::Print(g_, s.label);
        const bool weighted = weighted_ && s.dept;
        for (qint64 c = 1; c <= m_.columns.size(); ++c) {
            const qint64 key = m_.columns[int(c - 1)].key;
            if (!RuledGrid::LineOutput()) vlp::DrawLine(g_, X(c), r_, X(c), r_ + h_ + kRuleOverhang);
            QString text;
            if (m_.plans) {
                const double v = tallies[0].value(key, 0.0);
                text = weighted ? NumFormat::TwoPlaces(v) : NumFormat::Plain(v);
            } else {
                text = NumFormat::Plain(tallies[0].value(key, 0.0)) + QStringLiteral("  +  ") +
                       NumFormat::Plain(tallies[1].value(key, 0.0));
            }
            CentreIn(c, r_, text);
        }
        if (RuledGrid::LineOutput()) return;
        vlp::DrawLine(g_, 0, r_, vlp::PageWidth(), r_);
        r_ += h_;
        if (vlp::PageHeight() < r_ + h_) {
            vlp::NewPage(g_);
            r_ = 0;
        }
        vlp::MoveTo(g_, 0, r_);
    }

    Surface& g_;
    Member m_;
    bool weighted_;
    ReportKit::Run run_;
    qint64 l_ = 0;
    qint64 w_ = 0;
    qint64 h_ = 0;
    qint64 r_ = 0;
};

}  // namespace

void TimeOffDayNight(Surface& g, ReportParams& params, frmErrors*) {
    Member m;
    m.title = QStringLiteral("Days & Nights Off");
    m.tallies = {{QStringLiteral("DayOff"), QStringLiteral("DayOff>=1 AND DayOff<=7"), QStringLiteral("DayOffCount")},
                 {QStringLiteral("NitOff"), QStringLiteral("NitOff>=1 AND NitOff<=7"), QStringLiteral("NitOffCount")}};
    // The week as the camp lives it: from the opening weekday on.
    const qint64 first = Data::Days.OpenDate.isValid() ? Data::Days.OpenDate.date().dayOfWeek() % 7 + 1 : 1;
    for (qint64 i = 0; i < 7; ++i) {
        const qint64 weekday = (first - 1 + i) % 7 + 1;
        m.columns << Column{weekday, Util4::GetDayName(weekday, 2)};
    }
    TimeOffGrid(g, std::move(m), params.BooleanValue(QStringLiteral("AdjustPartTime"))).Run();
}

void TimeOffPlans(Surface& g, ReportParams& params, frmErrors*) {
    Member m;
    m.title = QStringLiteral("Time Off Plans");
    m.plans = true;
    m.tallies = {{QStringLiteral("TimeOffPlanID"), QStringLiteral("TimeOffPlanID<>0"), QStringLiteral("PCount")}};
    TimeOffGrid(g, std::move(m), params.BooleanValue(QStringLiteral("AdjustPartTime"))).Run();
}

}  // namespace Reporting
