// File > Import > "Medications...": medications from an outside system's CSV file, kept apart by that system's
// medication number, their texts enciphered with the key of the person they belong to.
#pragma once

#include <QString>
#include <QtGlobal>

class ProgressSink;

namespace MedicationsImport {

// The most UTF-8 bytes a medication text may hold so that its enciphered form fits its column: "Medication"
// (enciphered with filler, its widest case counted), "Dose" and "Notes"; 0 for any other column.
qint64 TextLimit(const QString& column);

// The command. True when it ran to its closing or error box or was cancelled; False when a query failed or the
// user lacks the rights.
bool Run(ProgressSink& sink);

}  // namespace MedicationsImport
