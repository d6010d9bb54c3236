// The label sheets and lists: camper barcode stickers (4 × 20 to a sheet), the bunk lists with each camper's card
// barcode, camper name labels (3 × 10 to a sheet) and full-page placards. Each routine reads its ID list as
// integers and binds its dates.
#pragma once

#include "data/Data_Doors.h"
#include "output/ReportParams.h"
#include "platform/Graphics.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QtGlobal>

#include <functional>

namespace Reporting {

// The rows of a select of many bunks, each row led by its bunk as GridOwner, with "%1" where the bunks'
// placeholders go (as often as the select needs them), read a chunk of bunks at a time with the values
// values(chunk) gives. Each bunk of the list is handed to print in list order with its rows (none for a bunk
// without, twice for a bunk listed twice); chunkRead first hears of each chunk that was read. The bunks of a
// chunk whose read failed (told once) are handed over unread, and the next chunk goes on; print returns false to
// stop.
void ForEachBunkRows(const QList<qint64>& bunks, const QString& sql,
                     const std::function<QVariantList(const QList<qint64>& chunk)>& values,
                     const std::function<bool(bool read, Data::RowSet& rows, qint64 bunkID)>& print,
                     const std::function<void(const QList<qint64>& chunk)>& chunkRead = {});

// "LabelsPerCamper" stickers for each camper of each bunk of "BunkList" staying over "DayBegin" to "DayEnd",
// identified by "Identify" (0 none, 1 number, 2 letter, 3 "CustomSequence"); "Skip" leaves a cell between
// campers, "Advance" starts each bunk on a new sheet. Starts at the top left cell. The campers and names of all
// bunks are read a chunk of bunks at a time.
void PrepLabels(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// One bunk's stickers from the current label position on, from the bunk's campers as read and its name.
void LabelsOfBunk(Surface& g, ReportParams& params, Data::RowSet& campers, const QString& bunkName);

// A page per bunk of "BunkList": its campers staying over "DayBegin" to "DayEnd", each name followed by the
// camper's card barcode; read as PrepLabels reads.
void PrepBunkList(Surface& g, ReportParams& params, frmErrors* list = nullptr);
void BunkListOfCampers(Surface& g, Data::RowSet& campers, const QString& bunkName);
// One bunk's page of Reporting::BunkList from its persons as the report reads them (BunkName and the persons'
// columns, in page order); the caller sees to a bunk without persons.
void PrintBunkList(Surface& g, Data::RowSet& persons, qint64 firstDay, qint64 lastDay);

// A name label (3 × 10 to a sheet) for each camper of the bunks of "BunkList" staying over "DayBegin" to
// "DayEnd", in one order by name across the bunks: the bars of the name, the name, the bunk and the birth date.
void LabelsCampers(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// The text a name label's bars carry: the first 12 characters of last name, "," and first name, in the scanners'
// character set (accents dropped, any other character outside it "?").
QString NameLabelBars(const QString& lastName, const QString& firstName);

// A page for each person of "StaffList", in list order: a small heading, the name in 72-point type and the bunk.
// The names of all persons are read in one statement per chunk of them.
void Placards(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// One person's placard page.
void PrintPlacard(Surface& g, const QString& first, const QString& last, const QString& bunk);

// A sociogram page for each bunk of "BunkList": its camper-side persons staying on some day of "DayBegin" to
// "DayEnd" and, with "Counselors", its counselors last; at most 20 persons to a bunk.
void CamperSociograms(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// One bunk's sociogram page from its persons as the report reads them (BunkName, Lastname, Firstname, in page
// order); nothing for none, a box for more than 20.
void PrintSociogram(Surface& g, Data::RowSet& persons, qint64 firstDay, qint64 lastDay);

}  // namespace Reporting
