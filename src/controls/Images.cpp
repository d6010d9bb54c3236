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

// A missing picture is not remembered, so the next call looks for the file again. Every caller gets the slot's
// picture, which shares its data with every other copy handed out.
template <typename Source>
QPixmap Cached(std::optional<QPixmap>& slot, const Source& files) {
    if (slot) return *slot;
    QPixmap picture = LoadPicture(files);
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

QPixmap bolt() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("bolt.png"));
}

QPixmap calendar1() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("calendar.gif"));
}

QPixmap calendardate() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("calendardate.png"));
}

QPixmap Check() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("Check.png"));
}

QPixmap GreenCheck20() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("GreenCheck20.png"));
}

QPixmap Chef() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("Chef.png"));
}

QPixmap food() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("food.png"));
}

QPixmap gofirst() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("go-first.png"));
}

QPixmap golast() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("go-last.png"));
}

QPixmap grid() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("grid.png"));
}

QPixmap gridflat() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("gridflat.png"));
}

QPixmap help24() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("help24.png"));
}

QPixmap hidden_event() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("hidden_event.gif"));
}

QPixmap Lodge320() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("Lodge320.JPG"));
}

QPixmap Lodge360() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("Lodge360.JPG"));
}

QPixmap Lodge640() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("lodge.JPG"));
}

QPixmap medical() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("medical.jpg"));
}

QPixmap mild() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("mild.gif"));
}

QPixmap orientauto() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("orientauto.png"));
}

QPixmap orientlandscape() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("orientlandscape.png"));
}

QPixmap orientportrait() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("orientportrait.png"));
}

QPixmap PDF_32() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("PDF_32.png"));
}

QPixmap pencil1() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("pencil1.png"));
}

QPixmap pencil2() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("pencil2.png"));
}

QPixmap pencil_24() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("pencil_24.png"));
}

QPixmap print2screen() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("print2screen.png"));
}

QPixmap printer() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("printer.png"));
}

QPixmap refresh() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("refresh.png"));
}

QPixmap report1() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("report1.png"));
}

QPixmap report2() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("report2.png"));
}

QPixmap reports1() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("reports.png"));
}

QPixmap sad() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("sad.gif"));
}

QPixmap smiley() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("smiley.gif"));
}

QPixmap smiley1() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("smiley1.png"));
}

QPixmap smiley2() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("smiley2.png"));
}

QPixmap smiley3() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("smiley3.png"));
}

QPixmap smiley4() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("smiley4.png"));
}

QPixmap staff() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("staff.gif"));
}

QPixmap staff_follow() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("staff_follow.gif"));
}

QPixmap undo() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("undo.png"));
}

QPixmap user() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("user.gif"));
}

QPixmap labels() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("labels.png"));
}

QPixmap signup() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("signup.png"));
}

QPixmap text1() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("text.png"));
}

QPixmap schedule1() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("schedule.png"));
}

QPixmap LeftArrow16() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("LeftArrow16.png"));
}

QPixmap RightArrow16() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("RightArrow16.png"));
}

// The close items of the tab menus go through the list form, each with its one file name.
QPixmap menu_close() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringList{QStringLiteral("menu_close.png")});
}

QPixmap menu_close2() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("menu_close2.png"));
}

QPixmap menu_closeall() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringList{QStringLiteral("menu_closeall.png")});
}

QPixmap menu_close2end() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringList{QStringLiteral("menu_close2end.png")});
}

QPixmap menu_newtab() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("menu_newtab.png"));
}

QPixmap menu_search() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("menu_search.png"));
}

QPixmap menu_check() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("menu_check.png"));
}

QPixmap menu_moveleft() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("menu_moveleft.png"));
}

QPixmap menu_moveright() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("menu_moveright.png"));
}

QPixmap menu_refresh() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("menu_refresh.png"));
}

QPixmap menu_rename() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("menu_rename.png"));
}

QPixmap newbarcode() {
    static std::optional<QPixmap> slot;
    return Cached(slot, QStringLiteral("newbarcode.png"));
}

}  // namespace Images
