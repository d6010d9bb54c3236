// The font families the program names ("Arial" for reports, "Arial Narrow" for labels, "Geneva" for the date
// picker) and the installed family that stands for each. Left to fontconfig, a missing family becomes whatever
// alias a machine's font packages happen to set, so the same report would measure differently from one desktop
// to the next. Here each named family has one fixed order of stand-ins; the first installed one is used:
//   "Arial"        Arial, Liberation Sans, Arimo, DejaVu Sans
//   "Arial Narrow" Arial Narrow, Liberation Sans Narrow, Liberation Sans, Arimo, DejaVu Sans
//   "Geneva"       Geneva, Liberation Sans, Arimo, DejaVu Sans
//   any other      the family itself, Liberation Sans, Arimo, DejaVu Sans
// Liberation (fonts-liberation) has Arial's metrics and is installed with the program; DejaVu Sans
// (fonts-dejavu-core) is on every Debian machine. Only when none of them is installed does the platform's
// default font serve.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace Fonts {

// The stand-ins of a named family, in the order they are tried.
QStringList Candidates(const QString& family);
// The installed family used for a named family; empty when none of its stand-ins is installed.
QString Resolve(const QString& family);
// A font of the resolved family (the platform's default font when none is installed).
QFont Make(const QString& family);
// Forgets what was resolved, for a test that changes the installed fonts.
void Reset();

}  // namespace Fonts
