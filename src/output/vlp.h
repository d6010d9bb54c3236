// The output module: one report at a time to the printer, the screen viewer, text, CSV, PDF or a canvas.
#pragma once

#include <QString>
#include <QtGlobal>

namespace vlp {

// The first heading line of every report: the connected database's title.
inline QString ReportTitle;

// Page margins of printed and PDF reports, in inches; the options file turns 0 into 0.5.
inline double MarginTop = 0;
inline double MarginBottom = 0;
inline double MarginLeft = 0;
inline double MarginRight = 0;
inline QString PrinterFontName = QStringLiteral("Arial");
// Points.
inline qint64 PrinterFontSize = 10;
// 10 automatic, 11 portrait, 12 landscape.
inline qint64 PreferredOrientation = 10;

}  // namespace vlp
