#include "log/Debug_gui.h"

#include "util/Debug.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

namespace Debug {

namespace {

// Past this many lines the text is cut back to its last kKeepCharacters characters, so that printing every SQL
// statement for hours stays cheap.
constexpr qint64 kTrimAfterLines = 1000;
constexpr qsizetype kKeepCharacters = 1000;

// The open window, or a fresh one shown; a hidden window stays hidden.
Window* Open() {
    if (Window* open = Window::Existing()) return open;
    Window* made = Window::Instance();
    made->show();
    return made;
}

}  // namespace

Window::Window(QWidget* parent)
    : Form(parent, {.name = "Debug",
                    .title = "Debug",
                    .size = {500, 184},
                    .slot = 20,
                    .layoutVersion = 1,
                    .minimum = {100, 100},
                    .geometryName = "frmDebug"}) {
    using namespace Anchor;
    // One printed line is one line of the text, so the line count and the scrolling follow the lines printed.
    const auto linesSetup = [](QPlainTextEdit* e) {
        e->setLineWrapMode(QPlainTextEdit::NoWrap);
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    };
    BuildControls({
        {&Window::txtDebug, Kind::TextArea, "txtDebug", "", {10, 10, 480, 130}, LTRB, linesSetup},
        {&Window::cmdClear, Kind::Button, "cmdClear", "Clear", {10, 152, 80, 22}, LB},
    });

    connect(cmdClear, &QPushButton::clicked, this, &Window::cmdClear_Action);
}

void Window::Print(const QString& line) {
    if (LineCount > kTrimAfterLines) {
        txtDebug->setPlainText(txtDebug->toPlainText().right(kKeepCharacters));
        LineCount = 0;
    }
    QTextCursor end(txtDebug->document());
    end.movePosition(QTextCursor::End);
    end.insertText(line + QLatin1Char('\n'));
    LineCount = txtDebug->document()->blockCount() - 1;
    if (LineCount > 15) txtDebug->verticalScrollBar()->setValue(int(LineCount - 10));
}

void Window::cmdClear_Action() {
    txtDebug->clear();
    Debug::Clear();
    LineCount = 0;
}

void InstallWindow() {
    SetListener([](const QString& line) {
        // Lines printed while the program shuts down have no window to go to.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
        Open()->Print(line);
    });
}

void ShowWindow() {
    Window* w = Open();
    w->show();
    w->raise();
}

void HideWindow() {
    if (Window* w = Window::Existing()) w->hide();
}

void CloseWindow() {
    if (Window* w = Window::Existing()) w->close();
}

}  // namespace Debug
