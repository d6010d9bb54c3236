// The desktop side of the output module: the printer and the result list. The core module reaches the printer
// through the opener installed here, so the core never needs the print support library.
#pragma once

#include "output/ReportParams.h"
#include "output/ResultItems.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class frmErrors;

namespace vlp {

// Installs the printer (the print dialog and the printer's surface); the program calls it once at start-up.
void InstallPrinting();

// ---- The result list (destination ResultList) ----

// Only on destination ResultList: a new result list into list, titled, keeping the very params object, and
// shown; rerun False hides its refresh, automatic refresh and days controls, and parameters without "DayBegin"
// hide the days button. On any other destination list keeps what it held. Always True.
bool OpenItemList(frmErrors*& list, const QString& title, const Params& params, bool rerun);
// Only on destination ResultList: a row of text whose row tag is itemType and whose first cell's tag is itemID.
void Item(frmErrors* list, qint64 itemType, qint64 itemID, const QString& text);
// Only on destination ResultList: a row as by Item for each finding, added as one insertion.
void AddItems(frmErrors* list, const QList<ResultWindows::Finding>& findings);
// Only on destination ResultList: a row as by Item for each non-empty detail, reading text, ": " and the detail.
void Items(frmErrors* list, qint64 itemType, qint64 itemID, const QString& text, const QStringList& details);

}  // namespace vlp
