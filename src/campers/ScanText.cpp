#include "campers/ScanText.h"

namespace ScanText {

namespace {

// Plain decimal digits: no sign, grouping or leading zeros, whatever the locale.
QString Code(QChar letter, qint64 number) {
    return QString(letter) + QString::number(number);
}

}  // namespace

QString Sheet(qint64 eventID) {
    return Code(QLatin1Char('U'), eventID);
}

QString SheetClose() {
    return QStringLiteral("U0000");
}

QString ChoiceEvent(qint64 choice, qint64 eventID) {
    return Code(QLatin1Char('V'), choice) + QString::number(eventID);
}

QString Event(qint64 eventID) {
    return Code(QLatin1Char('E'), eventID);
}

QString Choice(qint64 choice) {
    return Code(QLatin1Char('H'), choice);
}

QString Person(qint64 barcode) {
    return Code(QLatin1Char('C'), barcode);
}

}  // namespace ScanText
