// Person barcodes: resolving a scanned number to its holder.
#include "people/People_Barcode.h"

#include "data/Data_Doors.h"
#include "data/Data_Transaction.h"
#include "people/People.h"

namespace People {

qint64 LookupBarcode(qint64 barcode) {
    // Persons without a barcode hold 0: the number 0 belongs to nobody.
    if (barcode == 0) return 0;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT StaffID FROM staff WHERE Barcode=?;"), {barcode})) return 0;
    const qint64 holder = rs.AtEnd() ? 0 : rs.IntegerValue(QStringLiteral("StaffID"));
    rs.Close();
    return holder;
}

bool CheckBarcodes() {
    Data::RowSet rs;
    if (!Data::DBSelect(
            rs, QStringLiteral("SELECT COUNT(*) AS Count FROM staff WHERE Active<>0 AND Barcode=0 AND StaffType>=?"),
            {qint64(10)}))
        return false;
    // COUNT without GROUP BY returns a row even when nobody matches, so the number decides here,
    // not the row's presence.
    const bool missing = !rs.AtEnd() && rs.IntegerValue(QStringLiteral("Count")) != 0;
    rs.Close();
    if (missing) return false;
    // One row comes back per number held more than once: 500 on an active and an inactive person
    // gives c = 2 and fails the check. Zero is left out because everybody without a barcode shares
    // it.
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT COUNT(*) c FROM staff WHERE Barcode<>0 GROUP BY Barcode HAVING c > 1;")))
        return false;
    const bool shared = !rs.AtEnd();
    rs.Close();
    return !shared;
}

bool LockBarcodes() {
    // Writers must all lock under this same name to exclude each other. Call it before GetBarcode
    // in the same unit: a number drawn first could be drawn by another unit as well.
    return Data::LockGuard(QStringLiteral("BarcodeLock"));
}

qint64 GetBarcode() {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT GetNextBarcode() AS NextBarcode;"))) return 0;
    const qint64 next = rs.AtEnd() ? 0 : rs.IntegerValue(QStringLiteral("NextBarcode"));
    rs.Close();
    return next;
}

}  // namespace People
