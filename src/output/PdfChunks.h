// A report's PDF file drawn from the pages it records (platform/PageRecording). A report of up to the threshold's
// pages is drawn in one step on the report's own thread when it closes, onto one writer on the file. A longer report
// is drawn in chunks: each a run of whole pages drawn into a PDF document of its own on a worker thread while the
// report goes on (the report's thread draws none), at most a few chunks more than there are threads at a time (the
// report waits for room, so the pages it has recorded stay few). A worker that has drawn its chunk copies the drawn
// chunks next in line into the joined document with qpdf (each page with what it uses: fonts, pictures) while the
// others draw, so when the report closes the file is only written; it keeps the first chunk's title, creator and
// date.
//
// Only drawing runs on the workers: each draws its pages through a surface of its own over a writer of its own, from
// recorded calls that hold texts, numbers and pictures; no worker reaches the data layer or the module's state.
#pragma once

#include "output/vlp.h"
#include "platform/PageRecording.h"

#include <QByteArray>
#include <QPageLayout>
#include <QSaveFile>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <mutex>
#include <vector>

class QIODevice;
class QPdfWriter;

namespace vlp::Internal {

// A PDF writer as the program's PDF files are set up: creator, title, 72 units to the inch and the paper.
std::unique_ptr<QPdfWriter> PdfWriterFor(QIODevice* out, const QString& title, const QPageLayout& layout);

class PdfChunks {
public:
    PdfChunks(const QString& title, const QPageLayout& layout, std::shared_ptr<QSaveFile> file, PdfDrawing how);
    ~PdfChunks();
    PdfChunks(const PdfChunks&) = delete;
    PdfChunks& operator=(const PdfChunks&) = delete;

    // The report's next finished page; on the report's thread.
    void AddPage(RecordedPage&& page);
    // After the last page: writes the document into the file, which the caller commits. False with the reason when
    // a chunk or the join failed; nothing should then be put in place.
    [[nodiscard]] bool Finish(QString& reason);
    // Drops the document; chunks still being drawn are waited for and thrown away.
    void Cancel();
    // Whether a chunk has failed: the file will not be made, and the report need not go on.
    [[nodiscard]] bool Failed() const;

private:
    struct Chunk;
    struct Shared;
    static void CopyInLine(Shared& shared, std::unique_lock<std::mutex>& locked);
    static void Draw(Shared& shared, Chunk& chunk, const QString& title, const QPageLayout& layout);
    void DrawDirect(const RecordedPage& page);
    void EndDirect();
    void Dispatch(qsizetype count);
    [[nodiscard]] bool AnyIdle() const;
    void WaitForRoom();
    void WaitForAll();
    [[nodiscard]] bool Join(QString& reason);

    QString title_;
    QPageLayout layout_;
    std::shared_ptr<QSaveFile> file_;
    PdfDrawing how_;
    int threads_ = 1;
    qint64 pages_ = 0;
    bool chunked_ = false;
    bool failed_ = false;
    bool cancelled_ = false;
    // The one-step form: a writer on the file itself.
    std::unique_ptr<Graphics> direct_;
    qint64 directPages_ = 0;
    // The recorded pages not yet handed to a chunk.
    std::vector<RecordedPage> pending_;
    qsizetype pendingCalls_ = 0;
    std::shared_ptr<Shared> shared_;
};

}  // namespace vlp::Internal
