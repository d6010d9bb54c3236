// Asking the maker's site whether a newer version exists. Part of the Util5 module.
#pragma once

#include <QString>

class QNetworkAccessManager;

namespace Util5 {

// The maker's site, ending in "/"; its "version.txt" holds the current version text. The options file's
// UpdateSite key, empty unless set: while it is empty no check can be made.
inline QString UpdateSite;
// How long the check waits for the site's reply.
inline int VersionCheckTimeoutMs = 10000;

// Fetches the site's version text and compares it with AppVersion. Failures and odd replies are always reported;
// an equal version only when reportCurrent. The wait is synchronous.
void CheckVersion(QNetworkAccessManager* connection, bool reportCurrent);
// The same check without waiting: the request goes out now and the same messages show when the reply comes (or
// the time-out passes). Nothing shows when the connection is deleted before that.
void StartVersionCheck(QNetworkAccessManager* connection, bool reportCurrent);
// Opens the maker's site in the user's browser.
void UpdateProgram();

}  // namespace Util5
