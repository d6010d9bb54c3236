// The file side of the CSV exports: the save dialog, the file written line by line, and the closing box.
//
// Lines go to a QSaveFile: the chosen file is replaced only when the whole export has been written, so an export
// that fails or stops halfway leaves an earlier file of that name as it was.
#pragma once

#include <QSaveFile>
#include <QString>
#include <QTextStream>

#include <memory>

class ExportWriter {
public:
    ExportWriter() = default;
    ExportWriter(const ExportWriter&) = delete;
    ExportWriter& operator=(const ExportWriter&) = delete;
    ~ExportWriter();  // an export not finished is dropped

    // Asks for the file with the save dialog of the csv type, proposing proposedName; False when cancelled.
    bool Choose(const QString& proposedName);
    // Starts the chosen file; a file that cannot be created gives a stop box with the system's reason. An owner-only
    // file (health data) is readable and writable by its owner alone from before its first byte, and stays so when
    // it replaces an earlier file.
    bool Open(bool ownerOnly = false);
    // Writes one line and its line feed.
    void WriteLine(const QString& line);
    // Writes text as it is, for exports that gather many lines (each with its line feed) before writing them.
    void Write(QStringView text);
    // Puts the file in place of any earlier one. A write that failed on the way gives the stop box and False.
    bool Commit();
    // Drops what was written; an earlier file of that name stays.
    void Discard();
    // The closing box: what followed by " exported to " and the file with its folder, so that it can be found.
    void ShowExported(const QString& what) const;
    // The closing box of an export that found nothing to write: nothing says what, the explanation that the file
    // holds its heading alone.
    void ShowNothingExported(const QString& nothing) const;

    const QString& Path() const { return path_; }
    QString FileName() const;

private:
    void ShowFailure(const QString& reason) const;
    QString Shown() const;  // the file as the boxes name it

    QString path_;
    std::unique_ptr<QSaveFile> file_;
    std::unique_ptr<QTextStream> stream_;
};
