// Where the file dialogs start on a machine with and without a Documents folder.
#include "platform/Paths.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

class HomeFolder {
public:
    explicit HomeFolder(const QString& path) : before_(qgetenv("HOME")), hadHome_(qEnvironmentVariableIsSet("HOME")) {
        qputenv("HOME", path.toLocal8Bit());
    }
    ~HomeFolder() {
        if (hadHome_) {
            qputenv("HOME", before_);
        } else {
            qunsetenv("HOME");
        }
    }
    HomeFolder(const HomeFolder&) = delete;
    HomeFolder& operator=(const HomeFolder&) = delete;

private:
    QByteArray before_;
    bool hadHome_;
};

// A dialog given a folder that does not exist starts in the working folder with the folder's name as the file
// name; so the start is always a folder that exists.
TEST(Paths, DocumentsFolderIsTheHomeFolderWhereThereIsNoDocumentsFolder) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const HomeFolder set(home.path());
    // A user-dirs file of the preferences folder would name another place; this machine's test run has none.
    EXPECT_EQ(QDir(Paths::DocumentsFolder()).canonicalPath(), QDir(home.path()).canonicalPath());

    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    EXPECT_EQ(QDir(Paths::DocumentsFolder()).canonicalPath(),
              QDir(home.path() + QStringLiteral("/Documents")).canonicalPath());
}

}  // namespace
