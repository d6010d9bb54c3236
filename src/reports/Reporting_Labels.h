// The label sheets and lists: camper barcode stickers (4 × 20 to a sheet), the bunk lists with each camper's card
// barcode, camper name labels (3 × 10 to a sheet) and full-page placards. Each routine reads its ID list as
// integers and binds its dates.
#pragma once

#include "data/Data_Doors.h"
#include "output/ReportParams.h"
#include "platform/Graphics.h"

#include <QString>
#include <QtGlobal>

namespace Reporting {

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
void PrintBunkSociogram(Surface& g, qint64 bunkID, bool counselors, qint64 firstDay, qint64 lastDay);

}  // namespace Reporting
