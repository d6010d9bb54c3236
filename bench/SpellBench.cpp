// The spell-checked text area with the system dictionary: highlighting a 2,000-word note when it is put into the
// area (first time in the run and again), and one keystroke typed into it, beside a plain area. Runs offscreen,
// without a database; see bench/README.md.
#include "platform/SpellArea.h"
#include "platform/SpellChecker.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <memory>

namespace {

// A note of 2,000 words in paragraphs of 100, every 40th word misspelt.
QString Note(bool oneParagraph) {
    const QStringList words = QStringLiteral(
                                  "the campers meet at the lake after breakfast and bring towels sunscreen water "
                                  "bottles and a hat counselors check the roster before swimming lessons begin "
                                  "rain moves the activity to the dining hall where staff lead crafts and games")
                                  .split(QLatin1Char(' '));
    const QStringList misspelt = {QStringLiteral("recieve"), QStringLiteral("accomodate"), QStringLiteral("tomorow"),
                                  QStringLiteral("seperate")};
    QString text;
    for (int i = 0; i < 2000; ++i) {
        if (i > 0) text += (!oneParagraph && i % 100 == 0) ? QStringLiteral(".\n") : QStringLiteral(" ");
        text += i % 40 == 39 ? misspelt[(i / 40) % misspelt.size()] : words[i % words.size()];
    }
    return text + QLatin1Char('.');
}

template <class Area>
std::unique_ptr<QPlainTextEdit> Shown() {
    auto area = std::make_unique<Area>();
    area->resize(373, 200);
    area->show();
    return area;
}

// Putting the note into an area: every line checked, the dictionary's lookups cached for the run.
void BM_Highlight2000Words(benchmark::State& state) {
    const bool firstInRun = state.range(0) != 0;
    const QString note = Note(false);
    for (auto _ : state) {
        state.PauseTiming();
        if (firstInRun) SpellChecker::Reset();  // a new run: nothing looked up yet (the loading is not timed)
        SpellChecker::Shared();
        auto area = Shown<SpellArea>();
        state.ResumeTiming();
        area->setPlainText(note);
        benchmark::DoNotOptimize(area->document()->blockCount());
    }
    state.SetLabel(firstInRun ? "first in the run" : "words looked up before");
}

// One keystroke in the middle of the note (a letter typed, then taken back), through the area's key handling.
template <class Area>
void BM_Keystroke(benchmark::State& state) {
    const bool oneParagraph = state.range(0) != 0;
    auto area = Shown<Area>();
    area->setPlainText(Note(oneParagraph));
    QTextCursor c = area->textCursor();
    c.setPosition(int(area->toPlainText().size() / 2));
    area->setTextCursor(c);
    bool typed = false;
    for (auto _ : state) {
        QTest::keyClick(area.get(), typed ? Qt::Key_Backspace : Qt::Key_E);
        typed = !typed;
    }
    state.SetLabel(oneParagraph ? "2,000 words in one line" : "2,000 words in lines of 100");
}

}  // namespace

BENCHMARK(BM_Highlight2000Words)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Keystroke, SpellArea)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Keystroke, QPlainTextEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    if (!SpellChecker::Shared().Available()) {
        fprintf(stderr, "bench_spell: no en_US dictionary (install hunspell-en-us)\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
