// Medication label files for the label-printing service.
#pragma once

#include "options/PrintSettings.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace LabelFunctions {

// What one label shows: the heading from its first row, then its one or two medications, deciphered.
struct MedLabel {
    struct Medication {
        QString name;
        QString dose;
    };
    QString firstname;
    QString lastname;
    bool useNickname = false;
    QString nickname;
    QDateTime birthDate;  // invalid: no date
    QString personKind;   // the kind's name in the camp's words
    QString bunkname;
    QDateTime dayDate;
    QString medTimeInfo;
    QList<Medication> medications;
};

// The label service's command file for one label, each line ended by the system's line end. Control characters
// in the texts become blanks, so no text can break its line into a command of its own.
QString MedLabelText(const MedLabel& label);

// Writes one label file per person, event and pair of due medications of the event's whole chain into
// Globals::Print.LabelsInbox, then tells how many it queued. Needs the medical privilege; says nothing without it.
void ReportMedLabels(qint64 eventID);

}  // namespace LabelFunctions
