// The test side of the user-interface seam: scripted answers for message boxes, file and colour dialogs
// and modal windows, with a record of everything shown. A box or modal window the test did not expect
// fails the test.
#pragma once

#include "platform/Ui.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;

class ScriptedUi final : public Ui::Presenter {
public:
    ScriptedUi();            // installs itself, also as the modal runner
    ~ScriptedUi() override;  // restores the previous presenter; unanswered expectations fail the test

    // The next box is answered with answer; when messagePrefix is given the box's message must start with it.
    void ExpectBox(qint64 answer, const QString& messagePrefix = QString());
    // The same, with meanwhile run while the box is up, before it is answered: what another user does meanwhile.
    void ExpectBox(qint64 answer, const QString& messagePrefix, std::function<void()> meanwhile);
    // Every box whose message starts with prefix is answered with answer, as often as it comes.
    void AnswerAll(const QString& prefix, qint64 answer);
    void NextFile(const QString& path);  // empty: the dialog is cancelled
    void NextColor(bool chosen, quint32 colour = 0);
    // The next modal window is handed to handler (which may fill its fields) and closes with its result.
    void ExpectModal(std::function<int(QDialog&)> handler);
    // The next print dialog is handed to handler, which may set the printer up (print to a PDF file, say) and
    // returns True to print, False to cancel.
    void ExpectPrintDialog(std::function<bool(QPrinter&)> handler);

    const QList<Ui::MessageBoxRequest>& Boxes() const { return boxes_; }
    QStringList Messages() const;
    // The window each box was shown over, as the desktop presenter would parent it.
    const QList<QPointer<QWidget>>& BoxParents() const { return boxParents_; }
    const QList<Ui::FileRequest>& FileRequests() const { return fileRequests_; }
    const QStringList& OpenedUrls() const { return urls_; }
    const QStringList& OpenedFolders() const { return folders_; }
    int Beeps() const { return beeps_; }
    int ReadyCursors() const { return readyCursors_; }
    int WaitCursors() const { return waitCursors_; }

    qint64 ShowMessageBox(const Ui::MessageBoxRequest& request) override;
    QString ChooseFile(const Ui::FileRequest& request) override;
    bool ChooseColor(const QString& title, quint32& colour) override;
    void OpenUrl(const QString& url) override { urls_ << url; }
    void OpenFolder(const QString& path) override { folders_ << path; }
    void Beep() override { ++beeps_; }
    void SetWaitCursor() override { ++waitCursors_; }
    void SetReadyCursor() override {
        ++readyCursors_;
        SetDoorWait(false);
    }
    // The doors' wait pointer: whether it is on now, and each change of it in order ("on", "off").
    void SetDoorWait(bool on) override {
        if (on == doorWait_) return;
        doorWait_ = on;
        doorWaits_ << (on ? QStringLiteral("on") : QStringLiteral("off"));
    }
    bool DoorWaitOn() const { return doorWait_; }
    const QStringList& DoorWaits() const { return doorWaits_; }
    // Each status the doors showed while a unit waited ("" when the line went back), with "+" in front when the
    // wait pointer was on at that moment.
    void SetWaitingStatus(const QString& text) override { statuses_ << (doorWait_ ? "+" : "") + text; }
    const QStringList& WaitingStatuses() const { return statuses_; }

private:
    void InstallRunners();

    struct BoxAnswer {
        qint64 answer;
        QString prefix;
        std::function<void()> meanwhile{};
    };
    Ui::Presenter* previous_ = nullptr;
    QList<BoxAnswer> expected_;
    QList<BoxAnswer> standing_;
    QList<Ui::MessageBoxRequest> boxes_;
    QList<QPointer<QWidget>> boxParents_;
    QStringList files_;
    QList<std::pair<bool, quint32>> colours_;
    QList<std::function<int(QDialog&)>> modals_;
    QList<std::function<bool(QPrinter&)>> printDialogs_;
    QList<Ui::FileRequest> fileRequests_;
    QStringList urls_;
    QStringList folders_;
    int beeps_ = 0;
    int readyCursors_ = 0;
    int waitCursors_ = 0;
    bool doorWait_ = false;
    QStringList doorWaits_;
    QStringList statuses_;
};
