#include "platform/WidgetUi.h"

#include "platform/MessageDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QUrl>

#include <utility>

namespace Ui {

namespace {
QPointer<QWidget>& AskingWindow() {
    static QPointer<QWidget> window;
    return window;
}
std::function<int(QDialog&)>& Runner() {
    static std::function<int(QDialog&)> runner;
    return runner;
}
QPointer<QLabel>& StatusLabel() {
    static QPointer<QLabel> label;
    return label;
}

}  // namespace

QWidget* DialogParent() {
    QWidget* asking = AskingWindow().data();
    return asking && asking->isVisible() ? asking : QApplication::activeWindow();
}

QuestionsAbout::QuestionsAbout(QWidget* window) : before(AskingWindow().data()) {
    AskingWindow() = window;
}
QuestionsAbout::~QuestionsAbout() {
    AskingWindow() = before;
}

qint64 WidgetPresenter::ShowMessageBox(const MessageBoxRequest& request) {
    MessageDialog box(request, DialogParent());
    const int result = box.exec();
    return result >= 1 && result <= 3 ? result : 0;
}

QString WidgetPresenter::ChooseFile(const FileRequest& r) {
    QWidget* parent = DialogParent();
    switch (r.kind) {
        case FileRequest::Open:
            return QFileDialog::getOpenFileName(parent, r.title, r.startFolder, r.filter);
        case FileRequest::Save: {
            const QString start =
                r.startFolder.isEmpty() ? r.suggestedName : r.startFolder + QLatin1Char('/') + r.suggestedName;
            return QFileDialog::getSaveFileName(parent, r.title, start, r.filter);
        }
        case FileRequest::Folder:
            return QFileDialog::getExistingDirectory(parent, r.title, r.startFolder);
    }
    return QString();
}

bool WidgetPresenter::ChooseColor(const QString& title, quint32& colour) {
    const QColor chosen = QColorDialog::getColor(QColor::fromRgb(colour & 0xFFFFFF), DialogParent(), title);
    if (!chosen.isValid()) return false;
    colour = chosen.rgb() & 0xFFFFFF;
    return true;
}

void WidgetPresenter::OpenUrl(const QString& url) {
    QDesktopServices::openUrl(QUrl(url));
}

void WidgetPresenter::OpenFolder(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void WidgetPresenter::Beep() {
    QApplication::beep();
}

void WidgetPresenter::SetWaitCursor() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void WidgetPresenter::SetReadyCursor() {
    // Override cursors stack; the normal cursor is back only when all are gone.
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    doorWait_ = false;
}

// The window's thread is inside a statement until it answers, so nothing is painted meanwhile: the pointer is set
// before the statement goes (the platform sends it to the screen at once), and the status line painted now.
void WidgetPresenter::SetDoorWait(bool on) {
    if (on == doorWait_) return;
    doorWait_ = on;
    if (on)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void WidgetPresenter::SetWaitingStatus(const QString& text) {
    QLabel* label = StatusLabel();
    if (!label) return;
    if (!text.isEmpty()) {
        if (!statusShown_) statusBefore_ = label->text();
        statusShown_ = true;
        label->setText(text);
    } else if (statusShown_) {
        statusShown_ = false;
        label->setText(statusBefore_);
    }
    label->repaint();
}

void SetStatusLine(QLabel* label) {
    StatusLabel() = label;
}

void InstallWidgets() {
    static WidgetPresenter presenter;
    Install(&presenter);
}

int RunModal(QDialog& dialog) {
    if (Runner()) return Runner()(dialog);
    return dialog.exec();
}

void SetModalRunner(std::function<int(QDialog&)> runner) {
    Runner() = std::move(runner);
}

}  // namespace Ui
