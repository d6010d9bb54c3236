// File > Export > "Dietary Information" and File > Import > "Dietary Information...": the dietary texts of chosen
// persons written to a CSV file, and such a file read back, every line proven to belong to its stored person.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class ProgressSink;

namespace DietaryExport {

// The command, open to every user: the person picker, then Write. True unless a query or the file failed.
bool Run();
// The file for these persons: the save dialog, the lines, the closing box. False when a query or the file failed.
bool Write(const QList<qint64>& staffIDs);

}  // namespace DietaryExport

namespace DietaryImport {

// The command. True when it ran to its closing box or was cancelled; False when a line was refused, a query
// failed or the user lacks the rights.
bool Run(ProgressSink& sink);

}  // namespace DietaryImport
