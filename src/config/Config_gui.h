// The database configuration window, opened for the windows of other folders, which never include it.
#pragma once

namespace Config {

// Shows the configuration window (administrators only); false when it was refused and nothing opened.
bool ShowConfigure();

}  // namespace Config
