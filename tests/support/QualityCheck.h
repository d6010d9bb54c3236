// The event quality cache checked against the rows it was computed from.
#pragma once

#include <QString>
#include <QStringList>

namespace TestDb {

// The event quality cache holds what the server computed from the rows, and every change of what it reads drops what
// it touched: each cached value is what a fresh computation from the stored rows gives, or a path left it stale.
// Empty when it is, or when the database has no cache; else the events that differ, each with both values. The
// cache holds the fresh values of those events afterwards. DbTest checks it at every test's end.
QStringList StaleQuality(const QString& database);

}  // namespace TestDb
