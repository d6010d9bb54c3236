// Numbers as the tallies print them.
#pragma once

#include <QString>

namespace NumFormat {

// Two fraction digits and no digit before the point of a value below one: 0.5 → ".50", 2 → "2.00", 0 → ".00",
// -0.5 → "-.50".
QString TwoPlaces(double value);
// A whole value without a point, else at most two fraction digits with trailing zeros cut: 3 → "3",
// 1/3 → "0.33", 1.25 → "1.25", 2.5 → "2.5".
QString Plain(double value);

}  // namespace NumFormat
