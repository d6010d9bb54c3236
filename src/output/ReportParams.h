// A report's parameters: the routine that draws it and the values it reads on every run ("DayBegin", "DayEnd",
// its options). The screen viewer and the result list keep the very object they were given and run the report
// again from it, after changing its days when the user asks for other ones.
#pragma once

#include "platform/Graphics.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

// The result list window; the core only passes it on to the routine and to the row operations.
class frmErrors;

class ReportParams;

// A report routine draws its report on the surface from the parameters alone. An issue report also writes its
// findings as rows of list, which is given only while the destination is the result list; a result list's rerun
// passes no surface. Routines that make no rows ignore list.
using ReportRoutine = std::function<void(Surface& g, ReportParams& params, frmErrors* list)>;

class ReportParams {
public:
    // The routine itself ("Callback"), for reruns.
    ReportRoutine Callback;

    // Keys match without regard to letter case. "Callback" counts as a key once a routine is set.
    bool HasKey(const QString& key) const;
    // The value under key; a missing key is a fault of the caller, not of the user (std::out_of_range).
    QVariant Value(const QString& key) const;
    QVariant Lookup(const QString& key, const QVariant& fallback) const;
    void SetValue(const QString& key, const QVariant& value);
    void Remove(const QString& key);

    // Typed readers of Value: they too fail on a missing key.
    qint64 IntegerValue(const QString& key) const;
    QString StringValue(const QString& key) const;
    bool BooleanValue(const QString& key) const;

private:
    QMap<QString, QVariant> values_;  // by the key in lower case
};

// Shared by the handler that starts a report and by the windows that keep it.
using Params = std::shared_ptr<ReportParams>;

// A new, empty parameters object holding routine as its "Callback".
Params MakeParams(ReportRoutine routine);
