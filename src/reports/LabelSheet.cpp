/*
 * Walks label positions down each column, then across, then onto a new page, and composes sticker
 * text apart from any drawing. The next-label position lives in Reporting::gridState, so it
 * carries over between calls until Reset clears it.
 */
#include "reports/LabelSheet.h"

#include "output/vlp.h"
#include "reports/Reporting.h"

#include <cmath>

namespace LabelSheet {

// At 600 units per inch, origin 0.5, pitch 2.5 and index 2 give 300 + 2.5 × 1200 = 3300.
qint64 CellCoord(double originInches, double pitchInches, qint64 resolution, qint64 index, double units) {
    const qint64 product = resolution * index;
    return qint64(std::trunc(originInches * double(resolution) + pitchInches * double(product) + units));
}

void Reset() {
    Reporting::gridState.Row = 0;
    Reporting::gridState.Col = 0;
}

void Wrap(Surface& g, const Sheet& sheet) {
    // Rows are tested first because a full column is what pushes Col past the edge: on 3 columns
    // of 10 rows, Row 10 in Col 2 becomes Row 0, Col 3, then a page break and Col 0.
    if (Reporting::gridState.Row >= sheet.rows) {
        ++Reporting::gridState.Col;
        Reporting::gridState.Row = 0;
    }
    if (Reporting::gridState.Col >= sheet.columns) {
        vlp::NewPage(g);
        Reporting::gridState.Col = 0;
    }
}

void Advance(Surface& g, const Sheet& sheet) {
    ++Reporting::gridState.Row;
    Wrap(g, sheet);
}

QString StickerText(const StickerCamper& camper, qint64 mode, qint64 k, const QStringList& pieces,
                    const std::function<qint64(const QString&)>& width, double limit) {
    const QString piece = k >= 1 && k <= pieces.size() ? pieces.at(k - 1) : QString();
    QString text = camper.firstName + QLatin1Char(' ') + camper.lastName + QStringLiteral(" (") + camper.bunkName +
                   QStringLiteral(") ") + camper.barcode;
    qint64 w = width(text);
    switch (mode) {
        case Identify::Number:
            // A fixed sample, not k itself, is measured, so the choice between full and short text
            // does not change from one of a camper's stickers to the next.
            w += width(QStringLiteral(" [99]"));
            break;
        case Identify::Letter:
            w += width(QStringLiteral(" [W]"));
            break;
        case Identify::Custom:
            w += width(QStringLiteral(" [") + piece + QLatin1Char(']'));
            break;
        default:
            break;
    }
    // The short text is not measured again, so it may still exceed limit.
    if (double(w) > limit) text = camper.pName + QLatin1Char(' ') + camper.barcode;
    QString id;
    switch (mode) {
        case Identify::Number:
            id = QString::number(k);
            break;
        case Identify::Letter:
            id = QChar(char16_t(u'A' + (k - 1)));
            break;
        case Identify::Custom:
            id = piece;
            break;
        default:
            return text;
    }
    return QLatin1Char('[') + id + QStringLiteral("] ") + text;
}

}  // namespace LabelSheet
