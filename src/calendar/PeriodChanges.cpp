#include "calendar/PeriodChanges.h"

#include "data/Data_Save.h"
#include "util/Util5.h"

#include <cmath>

namespace PeriodChanges {

namespace {

bool SameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The order as the order field's check reads it; a number beyond any order is passed on whole, so the server
// refuses it instead of storing a wrapped value.
QVariant OrderValue(const QString& text) {
    const double value = Util5::Val(text);
    if (std::isfinite(value) && std::fabs(value) < 1e15) return qint64(std::trunc(value));
    return value;
}

}  // namespace

const QStringList& MedTimeNames() {
    static const QStringList names{QStringLiteral("None"), QStringLiteral("Breakfast"), QStringLiteral("Lunch"),
                                   QStringLiteral("Dinner"), QStringLiteral("Bedtime")};
    return names;
}

Result Compare(const Stored& stored, const Form& form) {
    Result r;
    r.columns.append({QStringLiteral("Name"), QStringLiteral("Name"), form.name, form.name,
                      !SameText(form.name, stored.name), true});
    r.columns.append({QStringLiteral("DisplayOrder"), QStringLiteral("Order"), OrderValue(form.order), form.order,
                      form.order != QString::number(stored.order), true});
    // Only a visible button replaces the stored type, so a type without a button (NULL included) is kept.
    if (form.type == 1 || form.type == 2)
        r.columns.append({QStringLiteral("PeriodType"), QStringLiteral("Period Type"), form.type,
                          form.type == 1 ? QStringLiteral("Activity") : QStringLiteral("Meal"),
                          form.type != stored.type});
    if (form.medTime >= 0 && form.medTime < MedTimeNames().size())
        r.columns.append({QStringLiteral("MedicationTime"), QStringLiteral("Medication Time"), form.medTime,
                          MedTimeNames().at(form.medTime), form.medTime != stored.medTime});
    for (int i = 0; i < 5; ++i)
        r.columns.append({QStringLiteral("Header%1").arg(i + 1), QStringLiteral("Header line %1").arg(i + 1),
                          form.headers[i], form.headers[i], !SameText(form.headers[i], stored.headers[i])});

    Data::ChangeText text(stored.name);
    for (const Column& c : r.columns) {
        text.AddIf(c.changed, c.label, c.logged);
        if (c.changed && c.relist) r.listMark = true;
    }
    r.text = text.Finish();
    return r;
}

}  // namespace PeriodChanges
