// The options file "Options.ini": every per-user option, the saved connections and the automatic login.
// Part of the Globals module; include options/Globals.h.
#pragma once

#include <QString>
#include <QtGlobal>

namespace Globals {

// Where the options file lives: "Options.ini" in the preferences folder.
QString OptionsFile();

// Fills the option properties from the options file. A missing or unreadable file leaves them at their defaults;
// in every case the remembered day ranges start empty and a print margin of 0 or below becomes 0.5.
void ReadIni();
// Rewrites the options file whole from the option properties; with sort the saved connections are first put in
// order of friendly name (the current one followed). Does nothing (and answers True) until
// Data::Session.AppInitComplete. When the file cannot be written the user is told, the earlier file stays as it was and
// the answer is False.
bool WriteIni(bool sort);

// 1 for True, 0 for False: Booleans going into tiny-integer columns.
quint8 CBoolByte(bool value);
// "Yes" or "No", for change-log texts.
QString YesNo(bool value);

}  // namespace Globals
