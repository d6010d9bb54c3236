// The print settings the options file keeps: page margins, the printer font, the preferred orientation and the
// label inbox. They live with the options that read and write them; the output and the label files read them
// from here, and output/vlp.h and reports/LabelFunctions.h include this header.
#pragma once

#include <QString>
#include <QtGlobal>

namespace vlp {

namespace Orientation {
enum : qint64 { Automatic = 10, Portrait = 11, Landscape = 12 };
}

}  // namespace vlp

namespace Globals {

// The print settings as the options file and the toolbar left them; the reset gives a test the start-up values.
struct PrintSettings {
    // Page margins of printed and PDF reports, in inches; the options file turns 0 into 0.5.
    double MarginTop = 0;
    double MarginBottom = 0;
    double MarginLeft = 0;
    double MarginRight = 0;
    QString PrinterFontName = QStringLiteral("Arial");
    // Points.
    qint64 PrinterFontSize = 10;
    // The toolbar's choice: vlp::Orientation::Automatic (the report's own), Portrait or Landscape.
    qint64 PreferredOrientation = vlp::Orientation::Automatic;
    // The folder the label-printing service picks medication label files up from.
    QString LabelsInbox = QStringLiteral("C:\\LabelsToPrint");

    void Reset() { *this = PrintSettings{}; }
};
inline PrintSettings Print;

}  // namespace Globals
