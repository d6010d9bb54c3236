/*
 * Stands in for the desktop interface during a test, answering each dialog from queues the test
 * filled beforehand. Construction installs the object as presenter and as runner for modal windows
 * and print dialogs; each request then takes the oldest entry of its queue, and a request that
 * finds none fails the test but gets a harmless answer so the run goes on. Destruction undoes the
 * installation and reports expected boxes, modal windows and print dialogs that did not come.
 */
#include "support/ScriptedUi.h"

#include "platform/PrintDialog_gui.h"
#include "platform/WidgetUi.h"

#include <gtest/gtest.h>

ScriptedUi::ScriptedUi() {
    previous_ = Ui::Install(this);
    InstallRunners();
}

// Both runners capture this, so they must be replaced before the object is gone. Separate from the
// constructor because an inner instance's destructor calls it on the outer one.
void ScriptedUi::InstallRunners() {
    Ui::SetModalRunner([this](QDialog& dialog) -> int {
        if (modals_.isEmpty()) {
            ADD_FAILURE() << "Unexpected modal window " << dialog.objectName().toStdString();
            return QDialog::Rejected;
        }
        // The handler leaves the queue before it runs, so a modal window opened from inside it
        // gets the next handler.
        return modals_.takeFirst()(dialog);
    });
    Ui::SetPrintDialogRunner([this](QPrinter& printer) -> bool {
        if (printDialogs_.isEmpty()) {
            ADD_FAILURE() << "Unexpected print dialog";
            return false;
        }
        return printDialogs_.takeFirst()(printer);
    });
}

ScriptedUi::~ScriptedUi() {
    Ui::SetModalRunner({});
    Ui::SetPrintDialogRunner({});
    Ui::Install(previous_);
    // A scripted interface made inside another's life hands the modal windows and print dialogs back to it.
    if (auto* outer = dynamic_cast<ScriptedUi*>(previous_)) outer->InstallRunners();
    // Only boxes, modal windows and print dialogs are checked; unused standing answers, files and
    // colours pass silently.
    for (const BoxAnswer& a : expected_) ADD_FAILURE() << "Expected box did not come: " << a.prefix.toStdString();
    if (!modals_.isEmpty()) ADD_FAILURE() << modals_.size() << " expected modal window(s) did not come";
    if (!printDialogs_.isEmpty()) ADD_FAILURE() << printDialogs_.size() << " expected print dialog(s) did not come";
}

void ScriptedUi::ExpectBox(qint64 answer, const QString& messagePrefix) {
    expected_.append({answer, messagePrefix});
}

void ScriptedUi::ExpectBox(qint64 answer, const QString& messagePrefix, std::function<void()> meanwhile) {
    expected_.append({answer, messagePrefix, std::move(meanwhile)});
}

void ScriptedUi::AnswerAll(const QString& prefix, qint64 answer) {
    standing_.append({answer, prefix});
}

void ScriptedUi::NextFile(const QString& path) {
    files_.append(path);
}

void ScriptedUi::NextColor(bool chosen, quint32 colour) {
    colours_.append({chosen, colour});
}

void ScriptedUi::ExpectModal(std::function<int(QDialog&)> handler) {
    modals_.append(std::move(handler));
}

void ScriptedUi::ExpectPrintDialog(std::function<bool(QPrinter&)> handler) {
    printDialogs_.append(std::move(handler));
}

QStringList ScriptedUi::Messages() const {
    QStringList m;
    for (const auto& b : boxes_) m << b.message;
    return m;
}

qint64 ScriptedUi::ShowMessageBox(const Ui::MessageBoxRequest& request) {
    // Recorded before an answer is sought, so Boxes() also holds unexpected boxes and those with
    // standing answers.
    boxes_.append(request);
    boxParents_.append(Ui::DialogParent());
    // Standing answers come first, in the order added, and leave the expected queue untouched: a
    // box matching one never meets an ExpectBox meant for it.
    for (const BoxAnswer& a : standing_)
        if (request.message.startsWith(a.prefix)) return a.answer;
    if (expected_.isEmpty()) {
        ADD_FAILURE() << "Unexpected message box: " << request.message.toStdString() << " / "
                      << request.explanation.toStdString();
        return 0;
    }
    // Taken off even when the prefix does not match; the mismatch is reported and the answer still
    // given, so later expectations keep their place.
    const BoxAnswer a = expected_.takeFirst();
    if (!a.prefix.isEmpty() && !request.message.startsWith(a.prefix))
        ADD_FAILURE() << "Expected a box starting with \"" << a.prefix.toStdString() << "\", got \""
                      << request.message.toStdString() << "\"";
    // Works on a copy already removed from the queue, so it may itself bring up further boxes.
    if (a.meanwhile) a.meanwhile();
    return a.answer;
}

QString ScriptedUi::ChooseFile(const Ui::FileRequest& request) {
    fileRequests_.append(request);
    if (files_.isEmpty()) {
        ADD_FAILURE() << "Unexpected file dialog: " << request.title.toStdString();
        return QString();
    }
    return files_.takeFirst();
}

bool ScriptedUi::ChooseColor(const QString& title, quint32& colour) {
    if (colours_.isEmpty()) {
        ADD_FAILURE() << "Unexpected colour dialog: " << title.toStdString();
        return false;
    }
    const auto c = colours_.takeFirst();
    // A cancelled dialog leaves the caller's colour as it was.
    if (c.first) colour = c.second;
    return c.first;
}
