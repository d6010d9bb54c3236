// The camp's own rules: the one place where SQL that a user wrote runs as written.
#pragma once

#include "platform/MySQL.h"

#include <QList>
#include <QString>
#include <QtGlobal>

namespace Data {

// How long one rule may run on the server, in seconds; a longer run fails like any failing rule.
inline qint64 RuleTimeLimit = 30;

// Runs a rule's statement (placeholders already replaced) on the open connection: no reconnect, no retry, no box
// and no echo to the debug window, since the text is the camp's own. A rule must be one query whose result has the
// columns ID and Info (others are ignored), with blanks or semicolons after it; anything else is refused before it
// runs. It runs inside a read-only transaction that is rolled back (the quality functions fill a session copy of
// their cache; no stored table takes a write), under the time limit, with named locks released afterwards and the
// secrets of the database (password digests, the Slack token) blanked for it; a rule that names a view or function
// reading them past the blanked copies is refused. Throws MySQL::DatabaseError with the
// server's message, or with why the rule was refused or stopped.
MySQL::RowSet RunRule(const QString& sql);

// The rule's statement as it is sent: without the blanks and semicolons it ends in.
QString RuleText(const QString& sql);

// A table whose secret columns a rule never sees, and the assignment that blanks them.
struct ShadowTable {
    QString table;
    QString blank;
};
QList<ShadowTable> Shadows();

// A statement under the time limit as one server kind takes it: an optional statement before and after it, and the
// session status counter that rises when the limit stopped a statement.
struct RuleStatements {
    QString before;
    QString statement;
    QString after;
    QString stoppedStatus;
};
RuleStatements LimitedRule(const QString& sql, bool mariaDB, qint64 seconds);

}  // namespace Data
