/*
 * Carries out the Presenter's requests with Qt widgets: boxes, choosers, cursors and the status
 * line. The dialogs take their parent from DialogParent(), which prefers the window named by the
 * innermost living QuestionsAbout. InstallWidgets() puts the presenter in place, while RunModal()
 * serves other modal dialogs and can be diverted by SetModalRunner(). The asking window and the
 * status label are held in QPointers, so either may be destroyed at any time and then reads as
 * null.
 */
#include "platform/WidgetUi.h"

#include "platform/MessageDialog.h"
#include "platform/TurnGuard.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTreeView>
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
    // A hidden or destroyed asking window gives way to the active window, which is null when the
    // program has none.
    return asking && asking->isVisible() ? asking : QApplication::activeWindow();
}

// Keeps the window named before, so nested scopes restore each other as long as they end in
// reverse order.
QuestionsAbout::QuestionsAbout(QWidget* window) : before(AskingWindow().data()) {
    AskingWindow() = window;
}
QuestionsAbout::~QuestionsAbout() {
    AskingWindow() = before;
}

qint64 WidgetPresenter::ShowMessageBox(const MessageBoxRequest& request) {
    MessageDialog box(request, DialogParent());
    const int result = box.exec();
    // Results other than the three buttons, such as the 0 of a rejected dialog, count as closed
    // without a button.
    return result >= 1 && result <= 3 ? result : 0;
}

QString WidgetPresenter::ChooseFile(const FileRequest& r) {
    QFileDialog dialog(DialogParent(), r.title);
    if (!r.filter.isEmpty()) dialog.setNameFilter(r.filter);
    switch (r.kind) {
        case FileRequest::Open:
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
            break;
        case FileRequest::Save:
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            break;
        case FileRequest::Folder:
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setOption(QFileDialog::ShowDirsOnly);
            break;
    }
    if (!r.startFolder.isEmpty()) dialog.setDirectory(r.startFolder);
    if (r.kind == FileRequest::Save && !r.suggestedName.isEmpty()) dialog.selectFile(r.suggestedName);
    // Names, sizes and dates of day logs and import files are read in full: the details view, wide enough for them.
    dialog.setViewMode(QFileDialog::Detail);
    dialog.resize(820, 500);
    if (auto* view = dialog.findChild<QTreeView*>()) {
        // A stretched last section would take up the spare width; instead the name column gets 380
        // of the 820 pixels and the others fit their contents.
        view->header()->setStretchLastSection(false);
        view->header()->resizeSection(0, 380);
        for (int c = 1; c < view->header()->count(); ++c)
            view->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    if (dialog.exec() != QDialog::Accepted) return QString();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

bool WidgetPresenter::ChooseColor(const QString& title, quint32& colour) {
    const QColor chosen = QColorDialog::getColor(QColor::fromRgb(colour & 0xFFFFFF), DialogParent(), title);
    // A cancelled dialog returns an invalid colour, and the caller's value is left untouched.
    if (!chosen.isValid()) return false;
    // rgb() carries the alpha in its top byte: 0xFF336699 becomes 0x336699.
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
    // The loop has removed the door's cursor too. Were the flag left on, the next
    // SetDoorWait(true) would be taken for a repeat and show nothing.
    doorWait_ = false;
}

// The window's thread is inside a statement until it answers, so nothing is painted meanwhile: the pointer is set
// before the statement goes (the platform sends it to the screen at once), and the status line painted now.
void WidgetPresenter::SetDoorWait(bool on) {
    // Repeats are ignored, so each cursor pushed here is matched by at most one restore and the
    // WaitCursor entries of others stay on the stack.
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
        // Only the first waiting text saves the old one: after "A", "B" and then an empty text,
        // the label shows what stood before "A".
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
    // Install() does not take ownership, so the presenter is static and outlasts the call.
    static WidgetPresenter presenter;
    Install(&presenter);
}

int RunModal(QDialog& dialog) {
    TurnGuard::Check(QStringLiteral("The modal window ") + dialog.objectName());
    // An installed runner replaces exec() and its result is returned as the dialog's; setting an
    // empty function brings exec() back. The check for an open unit comes first in both cases.
    if (Runner()) return Runner()(dialog);
    return dialog.exec();
}

void SetModalRunner(std::function<int(QDialog&)> runner) {
    Runner() = std::move(runner);
}

}  // namespace Ui
