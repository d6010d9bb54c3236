// Password digests and the computer name. Neither touches the database nor shows anything.
#pragma once

#include <QString>
#include <QtGlobal>

namespace Util4 {

// Method 2's constants. They are this program's own: a method-2 digest written by another program verifies
// only if that program used the same values.
struct LegacyDigestSettings {
    int keyLength;
    double reductionBound;
    double reductionDivisor;  // greater than 1
};
inline constexpr LegacyDigestSettings kLegacyDigest{5, 2147483647.0, 7.0};

// The digest of text and salt by method: 3 MD5 of text + lower-cased salt as 32 upper-case hex digits (what
// every writer uses; shared with the signup application), 4 MD5 of the text alone in lower-case hex, 2 the
// legacy whole-number digest of the upper-cased text + salt. Any other method gives "<<INVALID", ten random
// digits and ">>", which matches no stored digest.
QString HashPassword(qint64 method, const QString& text, const QString& salt);

// This computer's host name as the system gives it; empty when it gives none.
QString GetComputerName();

}  // namespace Util4
