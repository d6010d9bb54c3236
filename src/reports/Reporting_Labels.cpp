// Camper barcode stickers and bunk lists with barcodes. On a text or CSV file, which have no drawing surface,
// the stickers write their texts one to a line and the bars write nothing.
#include "reports/Reporting_Labels.h"
#include "data/Data_Placeholders.h"

#include "data/Data_Batch.h"
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "campers/ScanText.h"
#include "util/Debug.h"
#include "output/vlp.h"
#include "reports/LabelSheet.h"
#include "reports/ReportKit.h"
#include "reports/Reporting.h"
#include "reports/Reporting_ScheduleCells.h"
#include "util/Util5.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <functional>

namespace Reporting {

namespace {

constexpr qint64 kFirstCamperSideKind = 10;
constexpr LabelSheet::Sheet kStickerSheet{4, 20};
constexpr double kColumnPitch = 2.08;
constexpr double kRowPitch = 0.5;
constexpr double kBarsLeft = 0.5;
constexpr double kBarsTop = 0.65;
// The text's baseline this far above the bars.
constexpr double kTextUp = 2;
constexpr double kStickerPoints = 8;

const char kCampersSelect[] =
    "SELECT StaffID, Barcode, Firstname, Lastname, PName FROM staff WHERE Active<>0 AND StaffType>=? AND BunkID=? "
    "AND StartDate<=DATE(?) AND EndDate>=DATE(?) ORDER BY LastName,FirstName, StaffID";
const char kBunkListSelect[] =
    "SELECT StaffID, Barcode, Firstname, Lastname FROM staff WHERE Active<>0 AND StaffType>=? AND BunkID=? AND "
    "StartDate<=DATE(?) AND EndDate>=DATE(?) ORDER BY LastName, FirstName, StaffID";

bool HasSurface(const ReportKit::Run& run) {
    const qint64 d = run.Destination();
    return d == vlp::Destination::Printer || d == vlp::Destination::Screen || d == vlp::Destination::PDFFile ||
           d == vlp::Destination::Canvas;
}

// The bunks of "BunkList"; none for an empty list.
QList<qint64> Bunks(const ReportParams& params) {
    if (params.StringValue(QStringLiteral("BunkList")).trimmed().isEmpty()) return {};
    return ReportKit::IDList(params, QStringLiteral("BunkList"));
}

// The campers of many bunks, each bunk's as sql (of one bunk bound second) gives them, and the bunks' names, read a
// chunk of bunks at a time; each bunk is handed to print in list order. The bunks of a chunk whose campers cannot
// be read (told once) are handed over unread, to print nothing, and the next chunk goes on; names that cannot be
// read are empty.
void ForEachBunk(const char* sql, const ReportParams& params,
                 const std::function<void(bool read, Data::RowSet& campers, const QString& bunkName)>& print) {
    QString set = QString::fromLatin1(sql);
    set.replace(0, int(qstrlen("SELECT ")), QStringLiteral("SELECT BunkID AS GridOwner, "));
    set.replace(QStringLiteral("BunkID=?"), QStringLiteral("BunkID IN (%1)"));
    set.replace(QStringLiteral("ORDER BY "), QStringLiteral("ORDER BY GridOwner, "));
    const QString first = ReportKit::SqlDate(params.IntegerValue(QStringLiteral("DayBegin")));
    const QString last = ReportKit::SqlDate(params.IntegerValue(QStringLiteral("DayEnd")));
    QHash<qint64, QString> names;
    ForEachBunkRows(
        Bunks(params), set,
        [&](const QList<qint64>& chunk) {
            return QVariantList{kFirstCamperSideKind} + Data::KeyValues(chunk) + QVariantList{first, last};
        },
        [&](bool read, Data::RowSet& campers, qint64 bunkID) {
            print(read, campers, read ? names.value(bunkID) : QString());
            return true;
        },
        [&](const QList<qint64>& chunk) {
            names.clear();
            // A read that failed has been told by its door: the chunk's labels go without their bunk's name.
            if (!Data::DBSelectIn(QStringLiteral("SELECT BunkID, `Name` FROM bunk WHERE BunkID IN (%1)"), chunk,
                                  [&names](Data::RowSet& rs) {
                                      for (; !rs.AtEnd(); rs.MoveNext())
                                          names.insert(rs.IntegerValue(QStringLiteral("BunkID")),
                                                       rs.StringValue(QStringLiteral("Name")));
                                  }))
                names.clear();
        });
}

}  // namespace

void ForEachBunkRows(const QList<qint64>& bunks, const QString& sql,
                     const std::function<QVariantList(const QList<qint64>& chunk)>& values,
                     const std::function<bool(bool read, Data::RowSet& rows, qint64 bunkID)>& print,
                     const std::function<void(const QList<qint64>& chunk)>& chunkRead) {
    for (const QList<qint64>& chunk : Data::Chunks(bunks)) {
        QHash<qint64, MySQL::RowSet> rows;
        const bool read = ReadByOwner(rows, sql.arg(Data::Placeholders(chunk.size())), values(chunk));
        if (read && chunkRead) chunkRead(chunk);
        for (const qint64 bunkID : chunk) {
            // Each print reads a copy of the rows: a bunk listed twice prints twice.
            MySQL::RowSet rs = read ? rows.value(bunkID) : MySQL::RowSet();
            if (!print(read, rs, bunkID)) return;
        }
    }
}

void PrepLabels(Surface& g, ReportParams& params, frmErrors*) {
    ReportKit::Run run;
    LabelSheet::Reset();
    ForEachBunk(kCampersSelect, params, [&](bool read, Data::RowSet& campers, const QString& bunkName) {
        if (read) LabelsOfBunk(g, params, campers, bunkName);
        if (params.BooleanValue(QStringLiteral("Advance"))) {
            vlp::NewPage(g);
            LabelSheet::Reset();
        }
        run.Yield();
    });
}

void LabelsOfBunk(Surface& g, ReportParams& params, Data::RowSet& rs, const QString& bunkName) {
    ReportKit::Run run;
    const QStringList pieces = params.StringValue(QStringLiteral("CustomSequence")).split(QLatin1Char(','));
    const bool drawn = HasSurface(run);
    if (g) {
        g->SetTextFont(QStringLiteral("Arial Narrow"));
        g->SetTextSize(10);
    }
    const double limit = double(vlp::PageWidth()) / 8 * 0.85 * 2.06;
    const auto width = [&g](const QString& text) { return vlp::StringWidth(g, text); };

    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        LabelSheet::StickerCamper camper;
        camper.barcode = row.StringValue(QStringLiteral("Barcode"));
        camper.firstName = row.StringValue(QStringLiteral("Firstname"));
        camper.lastName = row.StringValue(QStringLiteral("Lastname"));
        camper.pName = row.StringValue(QStringLiteral("PName"));
        camper.bunkName = bunkName;
        const QString bars = ScanText::Person(row.IntegerValue(QStringLiteral("Barcode")));
        qint64 k = 0;
        while (k < params.IntegerValue(QStringLiteral("LabelsPerCamper"))) {
            ++k;
            const qint64 hr = vlp::page.HorizontalResolution, vr = vlp::page.VerticalResolution;
            if (drawn) {
                vlp::page.x = LabelSheet::CellCoord(kBarsLeft, kColumnPitch, hr, gridState.Col);
                vlp::page.y = LabelSheet::CellCoord(kBarsTop, kRowPitch, vr, gridState.Row);
                vlp::Barcode(g, bars, false, 0);
            }
            const QString text = LabelSheet::StickerText(camper, params.IntegerValue(QStringLiteral("Identify")), k,
                                                         pieces, width, limit);
            if (drawn) {
                // The text just above its own bars, in the sheet's coordinates as the bars are: through the
                // page margins it landed in the sticker below.
                const double size = std::trunc(g->TextSize());
                g->SetTextSize(kStickerPoints);
                vlp::PrintAt(g, text, LabelSheet::CellCoord(kBarsLeft, kColumnPitch, hr, gridState.Col),
                             LabelSheet::CellCoord(kBarsTop, kRowPitch, vr, gridState.Row, -kTextUp));
                g->SetTextSize(size);
                LabelSheet::Advance(g, kStickerSheet);
            } else {
                vlp::Print(g, text, 0, false);
                vlp::NewLine(g);
                LabelSheet::Advance(g, kStickerSheet);
            }
            run.Yield();
        }
        if (gridState.Row > 0 && params.BooleanValue(QStringLiteral("Skip"))) {
            ++gridState.Row;
            LabelSheet::Wrap(g, kStickerSheet);
        }
    });
}

void PrepBunkList(Surface& g, ReportParams& params, frmErrors*) {
    ReportKit::Run run;
    ForEachBunk(kBunkListSelect, params, [&](bool read, Data::RowSet& campers, const QString& bunkName) {
        // A bunk that could not be read prints nothing: the next takes its page.
        vlp::NewPage(g);
        if (read) BunkListOfCampers(g, campers, bunkName);
        run.Yield();
    });
}

void BunkListOfCampers(Surface& g, Data::RowSet& rs, const QString& bunkName) {
    ReportKit::Run run;
    const bool drawn = HasSurface(run);
    ReportKit::Heading heading;
    heading.lines = {Data::Days.BunkWord + QLatin1Char(' ') + bunkName};
    heading.pageBreak = false;
    heading.lineEnds = 1;
    ReportKit::PrintHeading(g, heading);
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        vlp::NewLine(g, 2);
        vlp::Tab(g, 25);
        vlp::Print(g, row.StringValue(QStringLiteral("Firstname")) + QLatin1Char(' ') +
                          row.StringValue(QStringLiteral("Lastname")));
        if (!drawn) return;  // the bars' line holds nothing on a file of text
        vlp::NewLine(g);
        vlp::page.y += qint64(std::trunc(7.5));
        vlp::Tab(g, 55);
        ReportKit::LineBarcode(g, ScanText::Person(row.IntegerValue(QStringLiteral("Barcode"))));
    });
}

// ---- Camper name labels ----

namespace {

constexpr LabelSheet::Sheet kNameSheet{3, 10};
constexpr double kNameColumnPitch = 2.75;
constexpr double kNameRowPitch = 1.0;
constexpr double kNameBarsLeft = 0.3;
constexpr double kNameBarsTop = 0.5;
constexpr double kNameBarsIn = 5;
constexpr double kNameBarsDown = 10;
constexpr qint64 kNameBarHeight = 20;
// The name's baseline below the bars' top (under the bars with room for the letters' ascent), the second
// line's one 16-point line lower; the text's left edge is the bars'.
constexpr qint64 kNameBaselineDown = 37;
constexpr qint64 kBunkBaselineDown = 16;
constexpr qint64 kNamePoints = 16;
constexpr qint64 kBunkPoints = 12;
constexpr qsizetype kNameBarChars = 12;

}  // namespace

QString NameLabelBars(const QString& lastName, const QString& firstName) {
    // The encoder skips characters it cannot encode yet counts them in its check symbol, so every character
    // is first brought into the scanners' set: a bar code that reads back wrong is worse than a "?".
    const QString name = (lastName + QLatin1Char(',') + firstName).left(kNameBarChars);
    QString bars;
    for (const QChar c : name) {
        QString plain;
        for (const QChar part : QString(c).normalized(QString::NormalizationForm_D))
            if (part.category() != QChar::Mark_NonSpacing) plain += part;
        if (plain.size() == 1 && plain.at(0).unicode() >= 32 && plain.at(0).unicode() < 127)
            bars += plain;
        else
            bars += QLatin1Char('?');
    }
    return bars;
}

void LabelsCampers(Surface& g, ReportParams& params, frmErrors*) {
    ReportKit::Run run;
    if (Data::Session.ShowDebugInfo) Debug::Print(QStringLiteral("LabelsCampers"));
    QStringList ids;
    for (const qint64 id : Bunks(params)) ids << QString::number(id);
    if (ids.isEmpty()) return;
    Data::RowSet rs;
    const QString sql =
        QStringLiteral(
            "SELECT StaffID, Firstname, Lastname, BirthDate, bunk.`Name` AS BunkName FROM staff LEFT JOIN "
            "bunk ON staff.BunkID=bunk.BunkID WHERE bunk.BunkID IN (") +
        ids.join(QLatin1Char(',')) +
        QStringLiteral(
            ") AND Active<>0 AND StaffType>=? AND StartDate<=DATE(?) AND EndDate>=DATE(?) ORDER BY "
            "LastName,FirstName");
    if (!Data::DBSelect(rs, sql,
                        {kFirstCamperSideKind, ReportKit::SqlDate(params.IntegerValue(QStringLiteral("DayBegin"))),
                         ReportKit::SqlDate(params.IntegerValue(QStringLiteral("DayEnd")))}))
        return;
    LabelSheet::Reset();
    const bool drawn = HasSurface(run);
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        const QString first = row.StringValue(QStringLiteral("Firstname"));
        const QString last = row.StringValue(QStringLiteral("Lastname"));
        const QDate born = Data::GivenBirthDate(row.DateValue(QStringLiteral("BirthDate")));
        QString second = row.StringValue(QStringLiteral("BunkName"));
        if (born.isValid()) second += QStringLiteral("     ") + Util5::ShortDate(born);
        const qint64 hr = vlp::page.HorizontalResolution, vr = vlp::page.VerticalResolution;
        if (drawn) {
            // The whole label in the sheet's coordinates, as the bars are: text placed through the page margins
            // printed under the bars of the label below.
            const qint64 x = LabelSheet::CellCoord(kNameBarsLeft, kNameColumnPitch, hr, gridState.Col, kNameBarsIn);
            const qint64 y = LabelSheet::CellCoord(kNameBarsTop, kNameRowPitch, vr, gridState.Row, kNameBarsDown);
            // The label's right edge, or the surface's where the sheet runs past it (the screen viewer's page ends
            // at the margins): a line squeezed in, not cut ("3/21/201"). At the surface's edge the sheet's own left
            // margin is kept free as well, so the last column does not run into the page's border.
            const qint64 cellRight = std::min(LabelSheet::CellCoord(0, kNameColumnPitch, hr, gridState.Col + 1),
                                              g ? qint64(g->Width()) - LabelSheet::CellCoord(kNameBarsLeft, 0, hr, 0)
                                                : std::numeric_limits<qint64>::max());
            vlp::page.x = x;
            vlp::page.y = y;
            vlp::Barcode(g, NameLabelBars(last, first), false, kNameBarHeight);
            vlp::SetFontSize(g, kNamePoints);
            vlp::PrintAt(g, last + QStringLiteral(", ") + first, x, y + kNameBaselineDown, double(cellRight - x), true);
            vlp::SetFontSize(g, kBunkPoints);
            vlp::PrintAt(g, second, x, y + kNameBaselineDown + kBunkBaselineDown, double(cellRight - x), true);
        } else {
            vlp::SetFontSize(g, kNamePoints);
            vlp::Print(g, last + QStringLiteral(", ") + first);
            vlp::NewLine(g, 1);
            vlp::SetFontSize(g, kBunkPoints);
            vlp::Print(g, second);
            vlp::NewLine(g, 1);
        }
        LabelSheet::Advance(g, kNameSheet);
    });
}

}  // namespace Reporting
