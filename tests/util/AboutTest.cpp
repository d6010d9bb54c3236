#include "util/Util5.h"
#include "util/frmAbout.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

TEST(AboutTest, OneBoxAtATimeShowingTheVersion) {
    frmAbout::ShowAbout();
    QPointer<frmAbout> first = frmAbout::Instance();
    frmAbout::ShowAbout();
    EXPECT_EQ(frmAbout::Instance(), first.data());
    EXPECT_EQ(first->Version->text(), QStringLiteral("Version ") + Util5::AppVersion());
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
}

TEST(AboutTest, EnterEscapeAndAnyKeyClose) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_A, Qt::Key_Space}) {
        SCOPED_TRACE(int(key));
        frmAbout::ShowAbout();
        QPointer<frmAbout> box = frmAbout::Instance();
        QTest::keyClick(box, key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(box.isNull());
    }
}
