// Choice lists of records: the field lists every choice list is built from, reading a list from the database,
// and the activity editor's working entry of an activity-location. Filling a widget is in Lists_gui.h.
#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QtGlobal>

#include <array>

namespace Lists {

// The select list of a record type's choice list: key, `Name`, `Description`, `DisplayOrder` in that order, with
// the name or 0 standing in where a table lacks a column. A code without a choice list gives a marker text.
QString GetListFields(qint64 itemType);

// One row of a choice list: the record's key and the text shown for it.
struct Choice {
    qint64 ID = 0;
    QString Text;
};

// The query of a choice list and the values bound to it. column is the column shown and ordered by; empty means
// `Name` in the record type's list order. An empty sql means the column is not one a choice list has.
struct ChoiceQuery {
    QString sql;
    QVariantList values;
    QString column;  // the result column that holds the text shown
};
ChoiceQuery BuildChoiceQuery(qint64 itemType, bool withNone, const QString& column = QString());

// Reads a choice list through the select door. False when the door failed (the user has been told) or the column
// is not one a choice list has; rows is then left as it was.
bool ReadChoices(qint64 itemType, bool withNone, const QString& column, QList<Choice>& rows);

// One activity-location in the activity editor's working list.
struct ActLocRecord {
    qint64 ActLocID = 0;  // 0 for an entry added in the editor and not saved yet
    qint64 LocID = 0;
    qint64 LocationQuality = 0;
    qint64 ScheduleMethod = 0;
    qint64 ScheduleOrder = 0;
    qint64 UpdateBy = 0;
    bool RainyDay = false;
    bool HotDay = false;
    bool Findable = false;
    bool Modified = false;  // has a change to save; the list shows " (Update)"
    bool Deleted = false;   // the change to save is the deletion; the list shows " (Delete)"

    // The name is kept in a fixed field of 20 bytes (UTF-8); a longer name is cut to what fits, never inside a
    // character.
    QString Name() const;
    void SetName(const QString& name);

    static constexpr int kNameBytes = 20;

private:
    std::array<char, kNameBytes> name_{};
    int nameLength_ = 0;
};

}  // namespace Lists
