// What "Prepare Signups" reads and writes: the campers' barcode numbers (missing, shared, assigned) and the
// statements its printouts run, which the reports read their rows with.
#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace PrepSignupStore {

// The camper side: campers and the CIT and CA kinds.
inline constexpr qint64 kFirstCamperKind = 10;

// How many active campers have no barcode number; nullopt when the read failed (the door has told the user).
std::optional<qint64> MissingBarcodes();
// Whether two people share a barcode number; nullopt when the read failed.
std::optional<bool> DuplicateBarcodes();
// Gives every active camper without a barcode number the next free one. False when the door failed.
[[nodiscard]] bool AssignMissingBarcodes();
// The barcode numbers that more than one person holds; nullopt when the read failed.
std::optional<QList<qint64>> DuplicatedNumbers();
// Gives every holder of the number a new one of its own. False when the door failed.
[[nodiscard]] bool Renumber(qint64 barcode);

// ---- The printouts' statements ----
// They carry only the program's own integers (IDs read from the lists, the day range): a report runs its
// statement as text.

// The visible events of the type in the day range with their activity, as the signup sheets print them.
QString SignupSheetsQuery(qint64 etypeID, qint64 dayBegin, qint64 dayEnd);
// The visible events of the type in the day range with their time, place and fill, as the activity list prints.
QString ActivityListQuery(qint64 etypeID, qint64 dayBegin, qint64 dayEnd);
// The first events of the type's chains in the day range, as the scanning sheets list them.
QString EventListQuery(qint64 etypeID, qint64 dayBegin, qint64 dayEnd);
// The requests for events of the types (IDs joined by commas) in the day range, camper by camper.
QString RequestsQuery(const QString& etypeIDs, qint64 dayBegin, qint64 dayEnd);
// Whether a printout's statement finds any row; nullopt when the read failed.
std::optional<bool> AnyRows(const QString& query);

}  // namespace PrepSignupStore
