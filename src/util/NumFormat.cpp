#include "util/NumFormat.h"

#include <cmath>

namespace NumFormat {

namespace {

// Rounded to cents, so that a value just below a whole number prints as that number, and without a negative zero.
double Cents(double value) {
    const double rounded = std::round(value * 100.0) / 100.0;
    return rounded == 0.0 ? 0.0 : rounded;
}

}  // namespace

QString TwoPlaces(double value) {
    QString text = QString::number(Cents(value), 'f', 2);
    if (text.startsWith(QStringLiteral("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QStringLiteral("-0.")))
        text.remove(1, 1);
    return text;
}

QString Plain(double value) {
    QString text = QString::number(Cents(value), 'f', 2);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

}  // namespace NumFormat
