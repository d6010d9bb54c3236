#include "app/Data_Connect.h"
#include "platform/Clock.h"
#include "platform/QuitClose.h"
#include "platform/Guards.h"
#include "schema/BackupRestore.h"
#include "support/StrayWindows.h"
#include "util/Openers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

// Freed memory is overwritten, so an object used after it was deleted (a list item after its list was refilled)
// reads garbage and the test fails at once, also inside Qt, which the address sanitizer does not instrument and
// where a freed item would otherwise still read as it was.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "max_free_fill_size=4096";
}

int main(int argc, char** argv) {
    Clock::KeepLocalZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Options, geometry and log files of a test go to a folder of its own, never the user's.
    QTemporaryDir config;
    if (qEnvironmentVariableIsEmpty("VELLINOR_KEEP_CONFIG")) qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);  // strips the gtest options before Qt sees argv
    QApplication app(argc, argv);
    Data::InstallDoorHooks();
    QuitClose::InstallRecordWindows();
    // The column schema, filed as the program files it at start-up: the doors read from it which tables carry Seq.
    BackupRestore::InitDBInfo();
    // A window the code under test asks for but nobody registered is a fault of the test's set-up or the program's.
    Openers::SetMissingHandler(
        [](const QString& window) { ADD_FAILURE() << "No window is registered to open " << window.toStdString(); });
    // A path that breaks a rule the doors, the kit or the session keep fails the test that took it, at once: a
    // window it opened inside a unit is answered.
    Guards::SetHandler(TestSupport::AnsweringStrayWindows([](Guards::Kind kind, const QString& what) {
        ADD_FAILURE() << "Rule broken: " << Guards::KindName(kind).toStdString() << " - " << what.toStdString();
    }));
    return RUN_ALL_TESTS();
}
