// The desktop side of the output module: the printer. The core module reaches it through the opener installed
// here, so the core never needs the print support library.
#pragma once

namespace vlp {

// Installs the printer (the print dialog and the printer's surface); the program calls it once at start-up.
void InstallPrinting();

}  // namespace vlp
