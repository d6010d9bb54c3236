// The families the program names are drawn in one fixed stand-in each, whatever fonts the machine has: the
// test suite runs this file with the machine's fonts and again with only a bare machine's (DejaVu core).
#include "platform/Fonts.h"
#include "platform/Graphics.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>

namespace {

bool Has(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

TEST(FontsTest, NamedFamiliesResolveToOneInstalledStandInThatFontconfigKeeps) {
    // With Liberation installed (the program's own font package) it stands for Arial; on a bare machine
    // DejaVu Sans does, never an alias that another font package sets (Nimbus Sans, for one).
    const bool liberation = Has(QStringLiteral("Liberation Sans"));
    const bool narrow = Has(QStringLiteral("Liberation Sans Narrow"));
    const QString sans = liberation ? QStringLiteral("Liberation Sans") : QStringLiteral("DejaVu Sans");
    const struct {
        const char* named;
        QString expected;
    } cases[] = {
        {"Arial", Has(QStringLiteral("Arial")) ? QStringLiteral("Arial") : sans},
        {"Arial Narrow", Has(QStringLiteral("Arial Narrow")) ? QStringLiteral("Arial Narrow")
                         : narrow                            ? QStringLiteral("Liberation Sans Narrow")
                                                             : sans},
        {"Geneva", Has(QStringLiteral("Geneva")) ? QStringLiteral("Geneva") : sans},
        {"No Such Family Anywhere", sans},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        const QString named = QString::fromLatin1(c.named);
        EXPECT_EQ(Fonts::Resolve(named), c.expected);
        // The font really drawn is the resolved family, not a substitute chosen by fontconfig.
        EXPECT_EQ(QFontInfo(Fonts::Make(named)).family(), c.expected);
    }
}

TEST(FontsTest, ASurfaceMeasuresInTheResolvedFamilyAndKeepsTheNamedOne) {
    QImage image(200, 100, QImage::Format_RGB32);
    Graphics g(&image);
    g.SetTextFont(QStringLiteral("Arial Narrow"));
    g.SetTextSize(10);
    EXPECT_EQ(g.TextFont(), QStringLiteral("Arial Narrow"));
    QFont f = Fonts::Make(QStringLiteral("Arial Narrow"));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setPixelSize(10);
    EXPECT_DOUBLE_EQ(g.TextWidth(QStringLiteral("Camper Name")),
                     QFontMetricsF(f).horizontalAdvance(QStringLiteral("Camper Name")));
}

TEST(FontsTest, AWidthMeasuredAgainFollowsEveryChangeOfTheFont) {
    QImage image(200, 100, QImage::Format_RGB32);
    Graphics g(&image);
    const QString text = QStringLiteral("Camper Name");
    const struct {
        const char* family;
        int size;
        bool bold;
    } steps[] = {{"Arial", 10, false},       {"Arial", 14, false}, {"Arial", 14, true},
                 {"Arial Narrow", 14, true}, {"Arial", 10, false}, {"Arial", 10, true}};
    for (const auto& s : steps) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(s.family).arg(s.size).arg(s.bold).toStdString());
        g.SetTextFont(QString::fromLatin1(s.family));
        g.SetTextSize(s.size);
        g.SetBold(s.bold);
        QFont f = Fonts::Make(QString::fromLatin1(s.family));
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setPixelSize(s.size);
        f.setBold(s.bold);
        EXPECT_DOUBLE_EQ(g.TextWidth(text), QFontMetricsF(f).horizontalAdvance(text));
    }
}

}  // namespace
