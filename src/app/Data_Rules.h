// The camp's own rules: the one place where SQL that a user wrote runs as written.
#pragma once

#include "platform/MySQL.h"

#include <QString>
#include <QtGlobal>

namespace Data {

// How long one rule may run on the server, in seconds; a longer run fails like any failing rule.
inline qint64 RuleTimeLimit = 30;

// Runs a rule's statement (placeholders already replaced) on the open connection as it stands: no reconnect, no
// retry, no box and no echo to the debug window, since the text is the camp's own. A rule must be one query whose
// result has the columns ID and Info; anything else is refused before it runs. Throws MySQL::DatabaseError with the
// server's message, or with why the rule was refused.
MySQL::RowSet RunRule(const QString& sql);

}  // namespace Data
