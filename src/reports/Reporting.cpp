// Helpers that the schedule and master schedule printouts share.
#include "reports/Reporting.h"

#include "output/vlp.h"

#include <QStringList>

namespace Reporting {

QString SplitBunkList(Surface& g, const QString& bunkList, qint64 width) {
    if (bunkList.trimmed().isEmpty()) return QString();
    QString result;
    if (vlp::StringWidth(g, bunkList) <= width) {
        result = bunkList;
    } else {
        const QString comma = QStringLiteral(",");
        const QStringList items = bunkList.split(comma);
        QString line = items.first() + comma;
        const auto close = [&] { result = result.isEmpty() ? line : result + QStringLiteral("\n") + line; };
        // The first name of a line is always taken; every further one is measured with the line it would join.
        for (qsizetype i = 1; i < items.size(); ++i) {
            const QString candidate = line + items.at(i) + comma;
            if (vlp::StringWidth(g, candidate) > width) {
                close();
                line = items.at(i) + comma;
            } else {
                line = candidate;
            }
        }
        close();
    }
    if (result.endsWith(QLatin1Char(','))) result.chop(1);
    return result;
}

}  // namespace Reporting
