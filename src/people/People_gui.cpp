/*
 * Two helpers for the person windows: one sets up a notes box and limits its text to the stored
 * column, the other hands over to the modal picker.
 */
#include "people/People_gui.h"

#include "data/Data_Fit_gui.h"
#include "data/RecordCodes.h"
#include "people/frmStaffSelect.h"

#include <QPlainTextEdit>

namespace People {

void OutOfCampNotesArea(QPlainTextEdit* notes) {
    notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Data::LimitToColumn(notes, RecordCode::OutOfCamp, QStringLiteral("Notes"));
}

qint64 SelectStaff(bool multiple, qint64 personGroup, bool requiresSlackID) {
    return frmStaffSelect::Ask(multiple, personGroup, requiresSlackID);
}

}  // namespace People
