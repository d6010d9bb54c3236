#include "options/Globals.h"

#include "data/Data_Session.h"
#include "platform/Paths.h"
#include "platform/Ui.h"
#include "util/Util5.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace Globals {

namespace {

QString GeometryFile() {
    return Paths::PreferencesFolder() + QStringLiteral("/Geometry.ini");
}

}  // namespace

void ReadGeometryIni() {
    QFile file(GeometryFile());
    if (!file.open(QIODevice::ReadOnly)) return;
    const QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    for (const QString& raw : text.split(lineEnd)) {
        const QString line = raw.trimmed();
        if (line.isEmpty()) continue;
        const QStringList f = line.split(QLatin1Char(','));
        // Only a damaged file has shorter lines; such a line is passed over rather than half taken.
        if (f.size() < 8) continue;
        const qint64 slot = Util5::ValInteger(f[0]);
        if (slot < 0 || slot >= kGeometrySlots) continue;
        ScreenGeometry& g = Globals::Geo[size_t(slot)];
        g.SetFormName(f[1]);
        g.LayoutVersion = Util5::ValInteger(f[2]);
        g.FullScreen = f[3].compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
        g.Left = Util5::ValInteger(f[4]);
        g.Top = Util5::ValInteger(f[5]);
        g.Height = Util5::ValInteger(f[6]);
        g.Width = Util5::ValInteger(f[7]);
    }
}

bool WriteGeometryIni() {
    if (!Data::Session.AppInitComplete) return true;
    QByteArray text;
    for (qint64 slot = 0; slot < kGeometrySlots; ++slot) {
        const ScreenGeometry& g = Globals::Geo[size_t(slot)];
        if (g.FormName.isEmpty()) continue;
        // Height comes before Width in the file.
        const QStringList fields = {QString::number(slot),
                                    g.FormName,
                                    QString::number(g.LayoutVersion),
                                    g.FullScreen ? QStringLiteral("True") : QStringLiteral("False"),
                                    QString::number(g.Left),
                                    QString::number(g.Top),
                                    QString::number(g.Height),
                                    QString::number(g.Width)};
        text += fields.join(QLatin1Char(',')).toUtf8() + '\n';
    }
    // Written beside the old file and renamed over it, so a failed write never leaves half a file.
    QSaveFile file(GeometryFile());
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void WaitCursor() {
    if (TabMoveInProgress) return;
    Ui::Current().SetWaitCursor();
}

void ReadyCursor() {
    if (TabMoveInProgress) return;
    Ui::Current().SetReadyCursor();
}

void DoorWait(bool on) {
    if (TabMoveInProgress) return;
    Ui::Current().SetDoorWait(on);
}

void WaitingStatus(const QString& text) {
    if (TabMoveInProgress) return;
    Ui::Current().SetWaitingStatus(text);
}

}  // namespace Globals
