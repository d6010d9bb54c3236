/*
 * Keeps report values in a map under lower-cased keys, with the routine held beside it in
 * Callback; the typed readers all go through Value.
 */
#include "output/ReportParams.h"

#include <stdexcept>
#include <utility>

namespace {

// Compared with a key already in lower case, so it must be lower case itself.
const QString kCallback = QStringLiteral("callback");

}  // namespace

// The routine is not in values_: a true answer for "Callback" does not mean that Value finds it.
bool ReportParams::HasKey(const QString& key) const {
    const QString k = key.toLower();
    if (k == kCallback) return bool(Callback);
    return values_.contains(k);
}

QVariant ReportParams::Value(const QString& key) const {
    const auto it = values_.constFind(key.toLower());
    if (it == values_.constEnd()) throw std::out_of_range("The report's parameters have no key " + key.toStdString());
    return it.value();
}

// The fallback stands in only for a missing key; a stored null value comes back as it is.
QVariant ReportParams::Lookup(const QString& key, const QVariant& fallback) const {
    return values_.value(key.toLower(), fallback);
}

void ReportParams::SetValue(const QString& key, const QVariant& value) {
    values_.insert(key.toLower(), value);
}

void ReportParams::Remove(const QString& key) {
    values_.remove(key.toLower());
}

// A value that does not convert gives 0; only a missing key throws.
qint64 ReportParams::IntegerValue(const QString& key) const {
    return Value(key).toLongLong();
}

QString ReportParams::StringValue(const QString& key) const {
    return Value(key).toString();
}

bool ReportParams::BooleanValue(const QString& key) const {
    return Value(key).toBool();
}

Params MakeParams(ReportRoutine routine) {
    auto params = std::make_shared<ReportParams>();
    params->Callback = std::move(routine);
    return params;
}
