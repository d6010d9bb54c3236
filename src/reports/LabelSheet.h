// Label sheets: where a label cell of a sheet stands on the page and how the next-label position
// (Reporting::gridState.Row / Col) moves on, shared by the barcode stickers and the name labels. Also the text of
// one camper sticker, kept free of the output so its width rule can be checked on its own.
#pragma once

#include "platform/Graphics.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

namespace LabelSheet {

// One coordinate of a cell: origin inches + pitch inches × index + units, at resolution units per inch. The
// whole-number product resolution × index comes first, the rest in floating point, truncated toward zero.
qint64 CellCoord(double originInches, double pitchInches, qint64 resolution, qint64 index, double units = 0);

// The sheet's size in cells.
struct Sheet {
    qint64 columns = 0;
    qint64 rows = 0;
};

// Reporting::gridState.Row and Reporting::gridState.Col back to the top left cell.
void Reset();
// Reporting::gridState.Row := Row + 1, then the wrap: the next column after the last row, and after the last column
// a page break (vlp::NewPage) and column 0.
void Advance(Surface& g, const Sheet& sheet);
// The wrap alone (Row already moved on).
void Wrap(Surface& g, const Sheet& sheet);

// ---- Camper barcode stickers ----

namespace Identify {
enum : qint64 { None = 0, Number = 1, Letter = 2, Custom = 3 };
}

// The camper's texts a sticker is made of.
struct StickerCamper {
    QString firstName;
    QString lastName;
    QString pName;
    QString barcode;
    QString bunkName;
};

// The text of the k-th sticker (k from 1) of a camper: the full text, or the short name and the barcode when the
// full text plus the identifier's allowance is wider than limit; then "[id] " in front in modes 1 to 3. width
// measures a text in the sticker font; pieces are the custom identifiers (mode 3).
QString StickerText(const StickerCamper& camper, qint64 mode, qint64 k, const QStringList& pieces,
                    const std::function<qint64(const QString&)>& width, double limit);

}  // namespace LabelSheet
