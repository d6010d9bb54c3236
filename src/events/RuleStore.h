// The camp's custom rules: the record the rules editor loads and compares, and the statements its frame lists
// and reads them with.
#pragma once

#include "data/Data_Doors.h"

#include <QString>
#include <QtGlobal>

namespace Events {

struct RuleRecord {
    QString Name;
    bool Enabled = false;
    qint64 RuleRecordType = 0;
    QString Description;
    QString SQL_Statement;
};

class RuleStore {
public:
    // The editor's list: key, name and description by name.
    static QString ListQuery();
    // One rule by its key.
    static QString RecordQuery();
    // The record of a row the record query read.
    static RuleRecord FromRow(const Data::RowSet& rs);
};

}  // namespace Events
