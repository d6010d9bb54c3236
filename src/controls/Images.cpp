#include "controls/Images.h"

#include <QFile>
#include <QImageReader>

#include <optional>

// The pictures are compiled into the GUI library; a static library's resources must be registered by hand.
static void RegisterPictures() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace Images {

namespace {

// A missing picture is not remembered, so the next call looks for the file again.
QPixmap Cached(std::optional<QPixmap>& slot, const QString& fileName) {
    if (slot) return *slot;
    QPixmap picture = LoadPicture(fileName);
    if (!picture.isNull()) slot = picture;
    return picture;
}

}  // namespace

QPixmap LoadPicture(const QString& fileName) {
    RegisterPictures();
    const QString path = QStringLiteral(":/pictures/") + fileName;
    // A file name, never a path into another part of the resources.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || !QFile::exists(path)) return QPixmap();
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QPixmap LoadPicture(const QStringList& fileNames) {
    for (const QString& name : fileNames) {
        QPixmap picture = LoadPicture(name);
        if (!picture.isNull()) return picture;
    }
    return QPixmap();
}

QPixmap Lodge360() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("Lodge360.JPG"));
}

}  // namespace Images
