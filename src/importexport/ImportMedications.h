// File > Import > "Medications...": medications from an outside system's CSV file, kept apart by that system's
// medication number, their texts enciphered with the key of the person they belong to.
#pragma once

#include <QString>
#include <QtGlobal>

class ProgressSink;

namespace MedicationsImport {

// The most characters a medication text may hold: "Medication" 99, "Dose" (and the PRN text) 20, "Notes" 255;
// 0 for any other column. The columns hold the enciphered form of the widest text of that many characters.
qint64 TextLimit(const QString& column);

// The command. True when it ran to its closing or error box or was cancelled; False when a query failed or the
// user lacks the rights.
bool Run(ProgressSink& sink);

}  // namespace MedicationsImport
