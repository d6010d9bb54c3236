#include "calendar/SessionChanges.h"

#include "data/Data_Save.h"
#include "util/Util5.h"

namespace SessionChanges {

bool WeeksValid(const QString& weekBegin, const QString& weekEnd, qint64 maxWeek) {
    const double begin = Util5::Val(weekBegin);
    const double end = Util5::Val(weekEnd);
    return begin > 0 && begin <= end && end <= double(maxWeek);
}

Result Compare(const Stored& stored, const Form& form) {
    Result r;
    r.columns = {
        {QStringLiteral("Name"), QStringLiteral("Name"), form.name, form.name,
         form.name.compare(stored.name, Qt::CaseInsensitive) != 0, true},
        {QStringLiteral("DayBegin"), QStringLiteral("First Day"), form.dayBegin, form.beginDate,
         form.dayBegin != stored.dayBegin},
        {QStringLiteral("DayEnd"), QStringLiteral("Last Day"), form.dayEnd, form.endDate, form.dayEnd != stored.dayEnd},
        {QStringLiteral("WeekBegin"), QStringLiteral("Week Begin"), Util5::ValInteger(form.weekBegin), form.weekBegin,
         form.weekBegin != QString::number(stored.weekBegin)},
        {QStringLiteral("WeekEnd"), QStringLiteral("Week End"), Util5::ValInteger(form.weekEnd), form.weekEnd,
         form.weekEnd != QString::number(stored.weekEnd)},
        {QStringLiteral("DisplayOrder"), QStringLiteral("Display Order"), Util5::ValInteger(form.order), form.order,
         form.order != QString::number(stored.order), true},
    };
    Data::ChangeText text(stored.name);
    for (const Column& c : r.columns) {
        text.AddIf(c.changed, c.label, c.logged);
        if (c.changed && c.relist) r.listMark = true;
    }
    r.text = text.Finish();
    return r;
}

}  // namespace SessionChanges
