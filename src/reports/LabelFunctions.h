// Medication label files for the label-printing service.
#pragma once

#include <QString>

namespace LabelFunctions {

// The folder the label-printing service picks medication label files up from.
inline QString LabelsInbox = QStringLiteral("C:\\LabelsToPrint");

}  // namespace LabelFunctions
