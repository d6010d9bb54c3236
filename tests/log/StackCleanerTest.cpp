#include "data/Data_Session.h"
#include "log/Log.h"
#include "log/StackCleaner.h"
#include "platform/MySQL.h"
#include "platform/Paths.h"
#include "support/ScriptedUi.h"

#include <QFile>

#include <gtest/gtest.h>

static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

TEST(StackCleaner, DeclarationsOfStackLines) {
    const std::pair<const char*, const char*> cases[] = {
        {"Util4.HashPassword%s%i8ss", "Function Util4.HashPassword( int64, string, string ) as string"},
        {"frmUsers.frmUsers.SaveRecord%b%o<frmUsers.frmUsers>",
         "Function frmUsers.frmUsers.SaveRecord( frmUsers.frmUsers ) as boolean"},
        {"App.Event_Open%%o<App>", "Sub App.Event_Open()"},
        {"MemoryBlock.=Byte%%o<MemoryBlock>i8i8", "Sub MemoryBlock.Byte( int64, assigns int64 )"},
        {"Data.*DBSelect%b%&o<RowSet>sA1v", "Function Data.DBSelect( byref RowSet, paramarray string ) as boolean"},
        {"Util5.CompareLists%A1i8%ss", "Function Util5.CompareLists( string, string ) as int64()"},
        {"App%o<App>%", "Function App() as App"},
        {"StackCleaner.$CleanStack%A1s%o<RuntimeException>",
         "Function StackCleaner.CleanStack( extends RuntimeException ) as string()"},
        // An event keeps its result type; markers with no parameter to mark are only removed.
        {"Win.#Paint%b%o<Win>o<Graphics>", "Event Win.Paint( Graphics ) as boolean"},
        {"M.$=*Go%%", "Sub M.Go()"},
        // Widths, floats, colours, two-dimensional arrays and everything after a third "%".
        {"M.Mix%%u2f4f8cA2sf1%ignored", "Sub M.Mix( uint16, single, double, color, string(,) )"},
        // A class name holding angle brackets joins its letters; the stray ">" is skipped.
        {"M.Nest%%o<Dict<Str>>b", "Sub M.Nest( DictStr, boolean )"},
        // An integer holding an enumeration shows the enumeration.
        {"M.Align%%i8<TextShape.Alignment>s", "Sub M.Align( TextShape.Alignment, string )"},
        // A result part with no type reads as a Sub.
        {"M.Odd%v%", "Sub M.Odd()"},
    };
    for (const auto& [line, declaration] : cases)
        EXPECT_EQ(StackCleaner::CleanMangledFunction(line).toStdString(), declaration) << line;
}

TEST(StackCleaner, DroppedLines) {
    for (const char* line : {"_NewAppInstance", "_Main", "% main", "Runtime._RuntimeRun%%",
                             "Runtime._RuntimeRegisterAppObject%%o<App>", "NoPercent", "One%Percent", ""})
        EXPECT_EQ(StackCleaner::CleanMangledFunction(line), "") << line;
    EXPECT_TRUE(StackCleaner::CleanStack(QStringList({"_Main", "% main", "", "x%y"})).isEmpty());
    EXPECT_EQ(StackCleaner::CleanStack(QStringList({"_Main", "App.Event_Open%%o<App>", "junk"})),
              QStringList({"Sub App.Event_Open()"}));
}

TEST(StackCleaner, ParseParamsMarksOnlyReachedPositions) {
    EXPECT_EQ(StackCleaner::ParseParams("&sA1&i4"), QStringList({"byref string", "byref int32()"}));
    EXPECT_EQ(StackCleaner::ParseParams("A1&"), QStringList());
    EXPECT_EQ(StackCleaner::ParseParams(""), QStringList());
}

TEST(StackCleaner, SystemFramesAreShownDemangled) {
    EXPECT_EQ(StackCleaner::DemangleFrame("/opt/vellinor/vellinor(_ZN5Util412HashPasswordExRK7QStringS2_+0x1c) "
                                          "[0x55d0c1a2b3c4]"),
              "Util4::HashPassword(long long, QString const&, QString const&)");
    EXPECT_EQ(StackCleaner::DemangleFrame("/lib/libc.so.6(__libc_start_main+0x8a) [0x7f00aa]"), "__libc_start_main");
    EXPECT_EQ(StackCleaner::DemangleFrame("./vellinor(+0x1234) [0x5555]"), "vellinor+0x1234");
    // Symbol-form lines and system frames may meet in one stack; each is read its own way.
    EXPECT_EQ(StackCleaner::CleanStack(
                  QStringList({"./vellinor(_ZN4Data8DBSelectEv+0x10) [0x1]", "_Main", "App.Event_Open%%o<App>"})),
              QStringList({"Data::DBSelect()", "Sub App.Event_Open()"}));
}

[[noreturn]] void Fail() {
    throw RuntimeException("boom");
}

TEST(StackCleaner, CrashBoxShowsTypeAndStackAndWritesTheDebugLog) {
    ScriptedUi ui;
    QFile::remove(Paths::PreferencesFolder() + "/debug.log");
    Data::Session.ShowDebugLog = true;
    ASSERT_TRUE(Log::OpenDebugLog());
    ui.ExpectBox(1, "Congratulations! You've discovered a bug in Vellinor.");
    try {
        Fail();
    } catch (...) {
        EXPECT_TRUE(StackCleaner::ReportUnhandledException());
    }
    ASSERT_EQ(ui.Boxes().size(), 1);
    const Ui::MessageBoxRequest& box = ui.Boxes()[0];
    EXPECT_EQ(box.icon, 1);
    EXPECT_TRUE(
        box.explanation.startsWith("The following techno-babble may help find the cause.\n\nRuntimeException\n"))
        << box.explanation.toStdString();
    const QString stack = box.explanation.section('\n', 3);
    EXPECT_FALSE(stack.isEmpty());
    EXPECT_FALSE(stack.contains("boom"));

    Log::CloseDebugLog();
    Data::Session.ShowDebugLog = false;
    QFile f(Paths::PreferencesFolder() + "/debug.log");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).endsWith("  RuntimeException\n" + stack + "\n"));
}

TEST(StackCleaner, CrashBoxNeverShowsAFaultsMessage) {
    ScriptedUi ui;
    ui.ExpectBox(1, "Congratulations!");
    try {
        throw MySQL::DatabaseError(1062, "Duplicate entry 'hunter2' for key 'Pwd'");
    } catch (...) {
        EXPECT_TRUE(StackCleaner::ReportUnhandledException());
    }
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_TRUE(ui.Boxes()[0].explanation.contains("MySQL::DatabaseError"));
    EXPECT_FALSE(ui.Boxes()[0].explanation.contains("hunter2"));
}

TEST(StackCleaner, OwnExceptionsRecordWhereTheyWereThrown) {
    try {
        Fail();
    } catch (const std::exception& e) {
        EXPECT_FALSE(StackCleaner::CleanStack(e).isEmpty());
    }
    EXPECT_TRUE(StackCleaner::CleanStack(std::runtime_error("x")).isEmpty());
}

}  // namespace
