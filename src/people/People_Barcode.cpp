// Person barcodes: resolving a scanned number to its holder.
#include "people/People_Barcode.h"

#include "app/Data_Doors.h"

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

}  // namespace People
