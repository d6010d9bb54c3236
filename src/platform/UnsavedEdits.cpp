/*
 * Reports windows that end with unsaved edits, and forwards the listing and closing of record
 * windows to the functions stored by SetRecordWindows().
 */
#include "platform/UnsavedEdits.h"
#include "platform/Guards.h"

#include <QObject>
#include <QVariant>

namespace QuitClose {

// The derived part is already destroyed here, so HasUnsavedEdits() can no longer be asked; all
// that can be told is whether EndEdits() ran.
UnsavedEdits::~UnsavedEdits() {
    if (!endChecked_)
        Guards::Fault(Guards::Kind::EditsEnded,
                      QStringLiteral("a window that can hold unsaved edits does not check them in its destructor"));
}

void UnsavedEdits::EndEdits(const QObject* window) {
    if (endChecked_) return;
    endChecked_ = true;
    ReportEndedWithEdits(const_cast<QObject*>(window), this, "delete");
}

void ReportEndedWithEdits(QObject* window, const UnsavedEdits* edits, const char* how) {
    if (!window || !edits || window->property(kClosedMark).toBool() || window->property(kEndToldMark).toBool()) return;
    if (!edits->HasUnsavedEdits()) return;
    // Marked before the fault is raised, so a window reported for its deleteLater is not reported
    // again when its destructor calls EndEdits().
    window->setProperty(kEndToldMark, true);
    Guards::Fault(Guards::Kind::EditsEnded,
                  QStringLiteral("%1 ended by %2 with unsaved edits, past its close and its question")
                      .arg(window->objectName(), QString::fromLatin1(how)));
}

namespace {

std::function<QStringList()>& Open() {
    static std::function<QStringList()> open;
    return open;
}

std::function<bool()>& Close() {
    static std::function<bool()> close;
    return close;
}

}  // namespace

void SetRecordWindows(std::function<QStringList()> open, std::function<bool()> close) {
    Open() = std::move(open);
    Close() = std::move(close);
}

QStringList OpenRecordWindows() {
    return Open() ? Open()() : QStringList();
}

bool CloseRecordWindows() {
    // With no function installed the answer is true, which lets the caller go on.
    return Close() ? Close()() : true;
}

}  // namespace QuitClose
