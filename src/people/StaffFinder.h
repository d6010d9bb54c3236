// The staff finder's candidate query, built from the filters alone so it can be checked without the window.
#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QtGlobal>

namespace StaffFinder {

struct Filter {
    qint64 dayOfCamp = 0;
    qint64 periodID = 0;
    qint64 actID = 0;
    qint64 deptID = 0;  // the activity's department; 0: none, so the department filter keeps everybody
    QDate date;         // the event's date: free staff must be in camp then
    qint64 minLevel = 4;
    bool interest = false;
    bool inDept = true;
    bool available = true;
};

// The minimum level as the finder reads its field: the number the text starts with, 0 when it starts with none.
qint64 LeadingNumber(const QString& text);

// The statement and its bound values: busy staff (scheduled at that time in a visible event) and, or only, free
// staff, with the unit's name in each row, best skill and interest first.
void BuildQuery(const Filter& filter, QString& sql, QVariantList& values);

}  // namespace StaffFinder
