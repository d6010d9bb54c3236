#include "data/Data_Session.h"
#include "options/Globals.h"
#include "support/WindowDriver.h"
#include "util/Util5.h"
#include "util/frmAbout.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace {

void DeleteClosed() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

TEST(AboutTest, OneBoxAtATimeShowingTheVersion) {
    frmAbout::ShowAbout();
    QPointer<frmAbout> first = frmAbout::Instance();
    frmAbout::ShowAbout();
    EXPECT_EQ(frmAbout::Instance(), first.data());
    EXPECT_EQ(first->Version->text(), QStringLiteral("Version ") + Util5::AppVersion());
    first->close();
    DeleteClosed();
    EXPECT_TRUE(first.isNull());
}

TEST(AboutTest, EnterEscapeAndAnyKeyClose) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_A, Qt::Key_Space}) {
        SCOPED_TRACE(int(key));
        frmAbout::ShowAbout();
        QPointer<frmAbout> box = frmAbout::Instance();
        QTest::keyClick(box, key);
        DeleteClosed();
        EXPECT_TRUE(box.isNull());
    }
}

TEST(AboutTest, OKClosesAndTheNextBoxOpensWhereTheLastWasClosed) {
    Globals::Geo = {};
    frmAbout::ShowAbout();
    QPointer<frmAbout> box = frmAbout::Instance();
    box->move(50, 40);
    WindowDriver(box).click("cmdOK");
    DeleteClosed();
    EXPECT_TRUE(box.isNull());
    frmAbout::ShowAbout();
    box = frmAbout::Instance();
    EXPECT_EQ(box->pos(), QPoint(50, 40));
    box->close();
    DeleteClosed();
}
