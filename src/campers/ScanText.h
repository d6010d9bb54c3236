// The texts of the barcodes the signup printouts carry: what is printed here is what ScanCode reads back, so both
// sides of the scanning vocabulary meet in these few functions.
#pragma once

#include <QString>
#include <QtGlobal>

namespace ScanText {

// "U" and the EventID: opens that event's signup sheet.
QString Sheet(qint64 eventID);
// "U0000": closes the open signup sheet.
QString SheetClose();
// "V", the choice digit (1 to 3) and the EventID: that event as the camper's choice.
QString ChoiceEvent(qint64 choice, qint64 eventID);
// "E" and the EventID: selects the event, the choice number kept.
QString Event(qint64 eventID);
// "H" and the choice number (1 to 9).
QString Choice(qint64 choice);
// "C" and the person's barcode number: the person's card.
QString Person(qint64 barcode);

}  // namespace ScanText
