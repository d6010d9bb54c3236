#include "reports/ReportKit.h"

#include "data/Data_Calendar.h"
#include "data/Data_Session.h"
#include "output/vlp.h"
#include "util/Util5.h"
#include "util/Yield.h"

namespace ReportKit {

Run::Run() : destination_(Data::PrintTo) {}

Run::~Run() {
    if (changed_) Data::PrintTo = latest_;
}

bool Run::ToResultList() const {
    return destination_ == vlp::Destination::ResultList;
}

void Run::Yield() {
    ::Yield();
    if (Data::PrintTo != destination_) {
        changed_ = true;
        latest_ = Data::PrintTo;
        Data::PrintTo = destination_;
    }
}

void PrintHeading(Surface& g, const Heading& heading) {
    if (heading.pageBreak) vlp::NewPage(g);
    vlp::ChangeFontSize(g, heading.sizeChange);
    vlp::Center(g, vlp::ReportTitle, false);
    for (const QString& line : heading.lines) {
        vlp::NewLine(g);
        vlp::Center(g, line, false);
    }
    if (heading.restoreBeforeEnds) vlp::RestoreFontSize(g);
    if (heading.lineEnds > 0) vlp::NewLine(g, heading.lineEnds);
    if (!heading.restoreBeforeEnds) vlp::RestoreFontSize(g);
}

void PrintFooter(Surface& g, qint64 lineEnds) {
    if (lineEnds > 0) vlp::NewLine(g, lineEnds);
    vlp::Print(g, vlp::ReportFooter);
}

void ForEachRow(Run& run, Data::RowSet& rs, const std::function<void(Data::RowSet&)>& row) {
    while (!rs.AtEnd()) {
        row(rs);
        rs.MoveNext();
        run.Yield();
    }
    rs.Close();
}

void PrintName(Surface& g, const QString& first, const QString& last, bool useNickname, const QString& nickname) {
    vlp::Print(g, first + QLatin1Char(' ') + last);
    if (useNickname) vlp::Print(g, QStringLiteral(" (") + nickname + QLatin1Char(')'));
}

QString SqlDate(qint64 day) {
    return Data::CampDate(0, day).date().toString(QStringLiteral("yyyy-MM-dd"));
}

QList<qint64> IDList(const ReportParams& params, const QString& key) {
    QList<qint64> ids;
    for (const QString& entry : params.StringValue(key).split(QLatin1Char(','))) ids << Util5::ValInteger(entry);
    return ids;
}

}  // namespace ReportKit
