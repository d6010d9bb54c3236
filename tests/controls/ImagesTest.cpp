#include "controls/Images.h"

#include <gtest/gtest.h>

#include <QImage>

// The resource macros declare their functions where they stand, so they are called from the global namespace.
static void AddPictures() {
    Q_INIT_RESOURCE(resources);
}
static void RemovePictures() {
    Q_CLEANUP_RESOURCE(resources);
}

namespace {

// Takes the compiled-in pictures away for the life of the object, as if every file were missing, and puts them
// back afterwards whatever the test did.
class PicturesRemoved {
public:
    PicturesRemoved() {
        Images::LoadPicture(QStringLiteral("bolt.png"));  // the program registers its pictures on first use
        RemovePictures();
    }
    ~PicturesRemoved() { AddPictures(); }
    PicturesRemoved(const PicturesRemoved&) = delete;
    PicturesRemoved& operator=(const PicturesRemoved&) = delete;
    void PutBack() { AddPictures(); }
    void TakeAway() { RemovePictures(); }
};

// Runs before any other test touches newbarcode, so its slot is still empty (no other test of this program asks
// for that picture).
TEST(Images, MissingFileGivesNothingAndIsTriedAgainUntilItLoads) {
    PicturesRemoved removed;
    EXPECT_TRUE(Images::newbarcode().isNull());
    EXPECT_TRUE(Images::newbarcode().isNull());

    removed.PutBack();
    const QPixmap loaded = Images::newbarcode();
    ASSERT_FALSE(loaded.isNull());

    // Once loaded, the file is not read again: with it gone the getter still hands out the same picture.
    removed.TakeAway();
    EXPECT_EQ(Images::newbarcode().cacheKey(), loaded.cacheKey());
    EXPECT_TRUE(Images::LoadPicture(QStringLiteral("newbarcode.png")).isNull());
}

struct Entry {
    const char* name;
    QPixmap (*getter)();
    const char* file;
    QSize size;
};

const Entry Entries[] = {
    {"bolt", Images::bolt, "bolt.png", {24, 32}},
    {"calendar1", Images::calendar1, "calendar.gif", {32, 32}},
    {"calendardate", Images::calendardate, "calendardate.png", {16, 16}},
    {"Check", Images::Check, "Check.png", {24, 24}},
    {"GreenCheck20", Images::GreenCheck20, "GreenCheck20.png", {20, 20}},
    {"Chef", Images::Chef, "Chef.png", {32, 32}},
    {"food", Images::food, "food.png", {32, 32}},
    {"gofirst", Images::gofirst, "go-first.png", {24, 24}},
    {"golast", Images::golast, "go-last.png", {24, 24}},
    {"grid", Images::grid, "grid.png", {32, 32}},
    {"gridflat", Images::gridflat, "gridflat.png", {40, 16}},
    {"help24", Images::help24, "help24.png", {24, 24}},
    {"hidden_event", Images::hidden_event, "hidden_event.gif", {24, 24}},
    {"Lodge320", Images::Lodge320, "Lodge320.JPG", {320, 240}},
    {"Lodge360", Images::Lodge360, "Lodge360.JPG", {360, 270}},
    {"Lodge640", Images::Lodge640, "lodge.JPG", {640, 480}},
    {"medical", Images::medical, "medical.jpg", {32, 32}},
    {"mild", Images::mild, "mild.gif", {70, 70}},
    {"orientauto", Images::orientauto, "orientauto.png", {32, 32}},
    {"orientlandscape", Images::orientlandscape, "orientlandscape.png", {32, 32}},
    {"orientportrait", Images::orientportrait, "orientportrait.png", {32, 32}},
    {"PDF_32", Images::PDF_32, "PDF_32.png", {32, 32}},
    {"pencil1", Images::pencil1, "pencil1.png", {32, 32}},
    {"pencil2", Images::pencil2, "pencil2.png", {32, 32}},
    {"pencil_24", Images::pencil_24, "pencil_24.png", {24, 24}},
    {"print2screen", Images::print2screen, "print2screen.png", {32, 32}},
    {"printer", Images::printer, "printer.png", {32, 32}},
    {"refresh", Images::refresh, "refresh.png", {24, 24}},
    {"report1", Images::report1, "report1.png", {32, 32}},
    {"report2", Images::report2, "report2.png", {32, 32}},
    {"reports1", Images::reports1, "reports.png", {32, 32}},
    {"sad", Images::sad, "sad.gif", {70, 70}},
    {"smiley", Images::smiley, "smiley.gif", {70, 70}},
    {"smiley1", Images::smiley1, "smiley1.png", {70, 70}},
    {"smiley2", Images::smiley2, "smiley2.png", {70, 70}},
    {"smiley3", Images::smiley3, "smiley3.png", {70, 70}},
    {"smiley4", Images::smiley4, "smiley4.png", {70, 70}},
    {"staff", Images::staff, "staff.gif", {32, 32}},
    {"staff_follow", Images::staff_follow, "staff_follow.gif", {32, 32}},
    {"undo", Images::undo, "undo.png", {24, 24}},
    {"user", Images::user, "user.gif", {24, 32}},
    {"labels", Images::labels, "labels.png", {32, 32}},
    {"signup", Images::signup, "signup.png", {32, 32}},
    {"text1", Images::text1, "text.png", {32, 32}},
    {"schedule1", Images::schedule1, "schedule.png", {32, 32}},
    {"LeftArrow16", Images::LeftArrow16, "LeftArrow16.png", {16, 16}},
    {"RightArrow16", Images::RightArrow16, "RightArrow16.png", {16, 16}},
    {"menu_close", Images::menu_close, "menu_close.png", {16, 16}},
    {"menu_close2", Images::menu_close2, "menu_close2.png", {12, 12}},
    {"menu_closeall", Images::menu_closeall, "menu_closeall.png", {16, 16}},
    {"menu_close2end", Images::menu_close2end, "menu_close2end.png", {16, 16}},
    {"menu_newtab", Images::menu_newtab, "menu_newtab.png", {16, 16}},
    {"menu_search", Images::menu_search, "menu_search.png", {16, 16}},
    {"menu_check", Images::menu_check, "menu_check.png", {16, 16}},
    {"menu_moveleft", Images::menu_moveleft, "menu_moveleft.png", {16, 16}},
    {"menu_moveright", Images::menu_moveright, "menu_moveright.png", {16, 16}},
    {"menu_refresh", Images::menu_refresh, "menu_refresh.png", {16, 16}},
    {"menu_rename", Images::menu_rename, "menu_rename.png", {16, 16}},
    {"newbarcode", Images::newbarcode, "newbarcode.png", {24, 24}},
};

TEST(Images, EveryGetterReadsItsOwnFileOnceAndSharesThePicture) {
    EXPECT_EQ(std::size(Entries), 59u);
    for (const Entry& e : Entries) {
        SCOPED_TRACE(e.name);
        const QPixmap first = e.getter();
        ASSERT_FALSE(first.isNull());
        EXPECT_EQ(first.size(), e.size);
        EXPECT_EQ(e.getter().cacheKey(), first.cacheKey());
        // The getter's picture is the one of its file (several getters are named otherwise than their file).
        EXPECT_EQ(first.toImage(), Images::LoadPicture(QString::fromLatin1(e.file)).toImage());
    }
}

TEST(Images, FileNamesAreMatchedExactlyCaseIncluded) {
    for (const char* exact : {"lodge.JPG", "Lodge320.JPG", "medical.jpg", "Check.png", "PDF_32.png", "go-first.png"}) {
        EXPECT_FALSE(Images::LoadPicture(QString::fromLatin1(exact)).isNull()) << exact;
    }
    // Other letter cases, and names taken from the getter rather than the file, find nothing.
    for (const char* wrong : {"Lodge.JPG", "lodge.jpg", "Lodge640.JPG", "lodge320.JPG", "Lodge320.jpg", "medical.JPG",
                              "Medical.jpg", "check.png", "pdf_32.png", "calendar.GIF", "calendar1.gif", "gofirst.png",
                              "golast.png", "reports1.png", "text1.png", "schedule1.png"}) {
        EXPECT_TRUE(Images::LoadPicture(QString::fromLatin1(wrong)).isNull()) << wrong;
    }
}

TEST(Images, ListFormGivesTheFirstReadablePicture) {
    const QImage close = Images::menu_close().toImage();
    EXPECT_EQ(Images::LoadPicture(QStringList{"menu_close.png"}).toImage(), close);
    EXPECT_EQ(Images::LoadPicture(QStringList{"menu_Close.png", "menu_close.png", "undo.png"}).toImage(), close);
    EXPECT_TRUE(Images::LoadPicture(QStringList{"menu_Close.png"}).isNull());
    EXPECT_TRUE(Images::LoadPicture(QStringList{}).isNull());
}

}  // namespace
