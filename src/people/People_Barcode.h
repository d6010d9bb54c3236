// Person barcodes: the numbers printed on camper cards and read back by scanners. Part of the People module.
#pragma once

#include <QtGlobal>

namespace People {

// The StaffID of the person who carries the barcode, whatever their kind and whether active; 0 for the number 0
// (no query is run), when nobody carries it, or when the query failed (the user has been told). Two holders of
// one number give whichever row the server returns first.
qint64 LookupBarcode(qint64 barcode);

// True when every active camper-side person has a number and no number is held twice (whoever holds it); False
// otherwise or when a query failed (the user has been told). Shows nothing itself and changes nothing.
bool CheckBarcodes();

}  // namespace People
