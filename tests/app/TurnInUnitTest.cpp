// No event-loop turn and no box while a unit of work is open: each way there is into the event loop, planted
// inside a unit, is reported naming the unit and where it was begun; outside a unit none is.
#include "data/Data_Transaction.h"
#include "platform/Guards.h"
#include "platform/PrintDialog_gui.h"
#include "platform/Ui.h"
#include "platform/WidgetUi.h"
#include "support/ScriptedUi.h"
#include "support/StrayWindows.h"
#include "support/TestDatabase.h"
#include "util/Util5.h"
#include "util/Yield.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QTimer>

#include <functional>

namespace {

class TurnInUnit : public DbTest {};

struct Plant {
    const char* name;
    std::function<void(ScriptedUi&)> expect;  // the scripted answer the planted box or window takes
    std::function<void()> plant;
    bool stray = false;  // a window straight from Qt, which no script answers: planted inside a unit only
};

TEST_F(TurnInUnit, EveryWayIntoTheEventLoopInsideAUnitIsReportedWithTheUnitAndNoneOutsideOne) {
    const auto none = [](ScriptedUi&) {};
    const QList<Plant> plants = {
        {"Yield", none, [] { Yield(); }},
        {"processEvents", none, [] { QCoreApplication::processEvents(); }},
        {"a nested event loop", none,
         [] {
             QEventLoop loop;
             QTimer::singleShot(0, &loop, &QEventLoop::quit);
             loop.exec();
         }},
        {"a modal window", [](ScriptedUi& ui) { ui.ExpectModal([](QDialog&) { return int(QDialog::Accepted); }); },
         [] {
             QDialog dialog;
             dialog.setObjectName(QStringLiteral("frmPlanted"));
             Ui::RunModal(dialog);
         }},
        {"a message box", [](ScriptedUi& ui) { ui.ExpectBox(1, QStringLiteral("Planted")); },
         [] { Util5::MessageBox(Util5::Icon::Note, QStringLiteral("Planted")); }},
        {"a file chooser", [](ScriptedUi& ui) { ui.NextFile(QString()); },
         [] {
             Ui::FileRequest request;
             request.title = QStringLiteral("Planted");
             Ui::Current().ChooseFile(request);
         }},
        {"a colour chooser", [](ScriptedUi& ui) { ui.NextColor(false); },
         [] {
             quint32 colour = 0;
             Ui::Current().ChooseColor(QStringLiteral("Planted"), colour);
         }},
        {"a print dialog", [](ScriptedUi& ui) { ui.ExpectPrintDialog([](QPrinter&) { return false; }); },
         [] {
             QPrinter printer;
             Ui::RunPrintDialog(printer);
         }},
        {"sendPostedEvents", none, [] { QCoreApplication::sendPostedEvents(); }},
        // Past the seams: caught at the event loop, and answered at once instead of waiting for a user.
        {"a QMessageBox straight from Qt", none,
         [] {
             QMessageBox box(QMessageBox::Information, QStringLiteral("Planted"), QStringLiteral("Planted"));
             box.exec();
         },
         true},
        {"QDialog::exec", none,
         [] {
             QDialog dialog;
             dialog.exec();
         },
         true},
        {"a QFileDialog", none,
         [] {
             QFileDialog dialog;
             dialog.setOption(QFileDialog::DontUseNativeDialog);
             dialog.exec();
         },
         true},
    };
    for (const Plant& p : plants) {
        SCOPED_TRACE(p.name);
        ScriptedUi ui;
        Guards::Capture capture;
        // As the test run's own handler does, the stray window is answered once the turn is reported.
        const Guards::Handler captured = Guards::SetHandler({});
        Guards::SetHandler(TestSupport::AnsweringStrayWindows(captured));
        p.expect(ui);
        const int answeredBefore = TestSupport::StrayWindowsAnswered();
        {
            Data::Transaction unit(QStringLiteral("The planted unit"));
            p.plant();
        }
        // A window past the seams came back because it was answered, not because a user closed it.
        const int answered = TestSupport::StrayWindowsAnswered() - answeredBefore;
        if (p.stray)
            EXPECT_GE(answered, 1);
        else
            EXPECT_EQ(answered, 0);
        Guards::SetHandler(captured);
        ASSERT_EQ(capture.Faults().size(), 1) << capture.Faults().join('\n').toStdString();
        const QString fault = capture.Faults().first();
        EXPECT_TRUE(capture.Has(Guards::Kind::TurnInUnit));
        EXPECT_TRUE(
            fault.contains(QStringLiteral("inside the unit \"The planted unit\" begun at "
                                          "tests/app/TurnInUnitTest.cpp:")))
            << fault.toStdString();

        if (p.stray) continue;
        p.expect(ui);
        p.plant();
        EXPECT_EQ(capture.Faults().size(), 1) << capture.Faults().join('\n').toStdString();
    }
}

TEST_F(TurnInUnit, YieldInsideAUnitRunsNoTimerAndNamesItsOwnPlace) {
    Guards::Capture capture;
    bool fired = false;
    QTimer::singleShot(0, [&fired] { fired = true; });
    ASSERT_TRUE(Data::RunUnit(QStringLiteral("The yielding unit"), [] {
        Yield();
        return true;
    }));
    EXPECT_FALSE(fired);
    ASSERT_EQ(capture.Faults().size(), 1);
    EXPECT_TRUE(capture.Faults().first().contains(QStringLiteral("Yield at tests/app/TurnInUnitTest.cpp:")))
        << capture.Faults().first().toStdString();
    EXPECT_TRUE(capture.Faults().first().contains(QStringLiteral("\"The yielding unit\" begun at ")));
    Yield();
    EXPECT_TRUE(fired);
}

}  // namespace
