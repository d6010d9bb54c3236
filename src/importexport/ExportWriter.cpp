/*
 * Keeps one export's path, save file and UTF-8 text stream together and takes them from the save
 * dialog to the closing box. Choose must have given a path before Open, Open must have succeeded
 * before text is written, and Commit ends the export. The closing boxes read only the path, so
 * they still work after Commit. The stream writes through the save file, so it is dropped before
 * the file in both Commit and Discard.
 */
#include "importexport/ExportWriter.h"

#include "platform/Paths.h"
#include "util/FileTypes.h"
#include "platform/Ui.h"
#include "util/Util5.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kFileType = QStringLiteral("csv");

}  // namespace

ExportWriter::~ExportWriter() {
    Discard();
}

bool ExportWriter::Choose(const QString& proposedName) {
    Ui::FileRequest request;
    request.kind = Ui::FileRequest::Save;
    request.filter = FileTypes::DialogFilter(kFileType);
    request.suggestedName = proposedName;
    request.startFolder = Paths::DocumentsFolder();
    path_ = Ui::Current().ChooseFile(request);
    return !path_.isEmpty();
}

bool ExportWriter::Open(bool ownerOnly) {
    // An export still open is dropped first, so the same path can be started again.
    Discard();
    file_ = std::make_unique<QSaveFile>(path_);
    if (!file_->open(QIODevice::WriteOnly) ||
        (ownerOnly && !file_->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))) {
        // Read before the reset, which destroys the file object and its error text with it.
        const QString reason = file_->errorString();
        file_.reset();
        ShowFailure(reason);
        return false;
    }
    stream_ = std::make_unique<QTextStream>(file_.get());
    stream_->setEncoding(QStringConverter::Utf8);
    stream_->setGenerateByteOrderMark(false);
    return true;
}

void ExportWriter::WriteLine(const QString& line) {
    if (!stream_) return;
    *stream_ << line << '\n';
}

void ExportWriter::Write(QStringView text) {
    if (!stream_) return;
    *stream_ << text;
}

bool ExportWriter::Commit() {
    // With no file open this is a plain False without a box.
    if (!file_) return false;
    // The stream buffers text of its own, which has to reach the file before the commit closes it.
    stream_->flush();
    stream_.reset();
    // A write that failed on the way makes the commit fail and keeps the system's reason.
    const bool committed = file_->commit();
    const QString reason = file_->errorString();
    file_.reset();
    if (!committed) ShowFailure(reason);
    return committed;
}

void ExportWriter::Discard() {
    stream_.reset();
    if (file_) file_->cancelWriting();
    file_.reset();
}

QString ExportWriter::FileName() const {
    return QFileInfo(path_).fileName();
}

QString ExportWriter::Shown() const {
    return QDir::toNativeSeparators(QFileInfo(path_).absoluteFilePath());
}

void ExportWriter::ShowExported(const QString& what) const {
    Util5::MessageBox(Util5::Icon::Note, what + QStringLiteral(" exported to ") + Shown(), QString(),
                      Util5::ButtonSet::OK);
}

void ExportWriter::ShowNothingExported(const QString& nothing) const {
    Util5::MessageBox(Util5::Icon::Note, nothing,
                      QStringLiteral("Only the heading line was written to ") + Shown() + QLatin1Char('.'),
                      Util5::ButtonSet::OK);
}

void ExportWriter::ShowFailure(const QString& reason) const {
    Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Unable to write the file ") + FileName(), reason,
                      Util5::ButtonSet::OK);
}
