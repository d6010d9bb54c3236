// The print settings the options file keeps: page margins, the printer font, the preferred orientation and the
// label inbox. They live with the options that read and write them; the output and the label files use them under
// their own names, and output/vlp.h and reports/LabelFunctions.h include this header.
#pragma once

#include <QString>
#include <QtGlobal>

namespace vlp {

namespace Orientation {
enum : qint64 { Automatic = 10, Portrait = 11, Landscape = 12 };
}

// Page margins of printed and PDF reports, in inches; the options file turns 0 into 0.5.
inline double MarginTop = 0;
inline double MarginBottom = 0;
inline double MarginLeft = 0;
inline double MarginRight = 0;
inline QString PrinterFontName = QStringLiteral("Arial");
// Points.
inline qint64 PrinterFontSize = 10;
// The toolbar's choice: Orientation::Automatic (the report's own), Portrait or Landscape.
inline qint64 PreferredOrientation = Orientation::Automatic;

}  // namespace vlp

namespace LabelFunctions {

// The folder the label-printing service picks medication label files up from.
inline QString LabelsInbox = QStringLiteral("C:\\LabelsToPrint");

}  // namespace LabelFunctions
