// What the result list reads to open a finding: the records a finding about one record leads to.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace ResultWindows {

// The one row of a result list whose check found nothing: it says so and opens nothing.
inline constexpr qint64 kNothingFound = -1;
inline const QString kNothingFoundText = QStringLiteral("Nothing found: the report found no rows.");

// One finding as a result list shows it: its text, with the record code and ID that choosing it opens.
struct Finding {
    qint64 code = 0;
    qint64 id = 0;
    QString text;
};

// The activity-locations at a location, whose grid tabs a finding about the location opens; nullopt when the read
// failed (the door has told the user).
std::optional<QList<qint64>> ActivityLocationsAt(qint64 locID);

}  // namespace ResultWindows
