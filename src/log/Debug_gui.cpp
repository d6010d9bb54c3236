#include "log/Debug_gui.h"

#include "log/Debug.h"
#include "options/Globals_gui.h"
#include "platform/AnchorLayout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

namespace Debug {

namespace {

const QString kWindowName = QStringLiteral("frmDebug");
constexpr qint64 kGeometrySlot = 20;
constexpr qint64 kLayoutVersion = 1;
// Past this many lines the text is cut back to its last kKeepCharacters characters, so that printing every SQL
// statement for hours stays cheap.
constexpr qint64 kTrimAfterLines = 1000;
constexpr qsizetype kKeepCharacters = 1000;

}  // namespace

QPointer<Window> Window::instance_;

Window* Window::Instance() {
    if (!instance_) {
        instance_ = new Window();
        instance_->show();
    }
    return instance_;
}

Window::Window(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Debug"));
    setWindowTitle(QStringLiteral("Debug"));
    // A diagnostic window left open must not keep the program running, nor end it when closed last.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(500, 184);
    setMinimumSize(100, 100);

    txtDebug = new QPlainTextEdit(this);
    txtDebug->setObjectName(QStringLiteral("txtDebug"));
    // One printed line is one line of the text, so the line count and the scrolling follow the lines printed.
    txtDebug->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtDebug->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDebug->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdClear = new QPushButton(QStringLiteral("Clear"), this);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));

    using A = AnchorLayout;
    auto* layout = new AnchorLayout(this, QSize(500, 184));
    layout->add(txtDebug, 10, 10, 480, 130, A::Left | A::Top | A::Right | A::Bottom);
    layout->add(cmdClear, 10, 152, 80, 22, A::Left | A::Bottom);

    connect(cmdClear, &QPushButton::clicked, this, &Window::cmdClear_Action);
    Event_Open();
}

Window::~Window() = default;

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

void Window::Event_Open() {
    Globals::GetGeometry(kWindowName, kGeometrySlot, kLayoutVersion, this);
}

void Window::Event_Close() {
    Globals::SaveGeometry(kWindowName, kGeometrySlot, kLayoutVersion, this);
}

void Window::closeEvent(QCloseEvent* event) {
    Event_Close();
    if (instance_ == this) instance_ = nullptr;
    event->accept();
    deleteLater();
}

void InstallWindow() {
    SetListener([](const QString& line) {
        // Lines printed while the program shuts down have no window to go to.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
        Window::Instance()->Print(line);
    });
}

void ShowWindow() {
    Window* w = Window::Instance();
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
