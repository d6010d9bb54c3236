// The list chooser's answer, for the windows of other folders, which never include the chooser itself.
#pragma once

#include <QList>
#include <QtGlobal>

#include <optional>

namespace Data {

// The IDs of the last confirmed multiple choice of Data::SelectItem, in list order; none when the chooser is gone.
std::optional<QList<qint64>> ChosenIDs();

}  // namespace Data
