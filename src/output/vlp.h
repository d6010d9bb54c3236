// The output module: one report at a time to the printer, the screen viewer, text, CSV, PDF or a canvas.
#pragma once

#include <QString>

namespace vlp {

// The first heading line of every report: the connected database's title.
inline QString ReportTitle;

}  // namespace vlp
