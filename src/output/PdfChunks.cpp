// qpdf's old pointer type is not used here: its headers then leave it out (and warn about nothing).
#define POINTERHOLDER_TRANSITION 4

#include "output/PdfChunks.h"

#include <QBuffer>
#include <QIODevice>
#include <QPdfWriter>
#include <QThread>
#include <QThreadPool>

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <iterator>
#include <mutex>
#include <string>
#include <utility>

namespace vlp::Internal {

namespace {

// The last pages of a chunked report are spread over the threads, so that its end waits for a short chunk; a
// chunk of fewer pages than this costs more in its own fonts and start than it saves.
constexpr qsizetype kLeastTailPages = 8;
// While the report's pages come slower than the workers draw them (a report that waits on its reads), a worker that
// waits for a full chunk leaves the report's end waiting on a long last chunk: an idle worker takes a few heavy pages
// as a chunk of their own. Light pages wait for a full chunk, as each chunk has fonts and a start of its own.
constexpr qsizetype kLeastIdleCalls = 4000;
// Chunks handed out beyond the threads: the next ones are ready when a thread frees, and the report waits no
// longer than that.
constexpr int kChunksAhead = 2;

// The workers that draw chunks: the program's own, so nothing else changes their number.
QThreadPool& Pool() {
    static QThreadPool pool;
    return pool;
}

QString PageSpan(qint64 first, qint64 count) {
    return QStringLiteral("pages %1 to %2").arg(first + 1).arg(first + count);
}

// Writes the joined document into the save file; a write that fails is told when the file is committed, with the
// system's reason, as for every PDF file. The writer hands over a few bytes at a time: they go on in large blocks.
class SaveFilePipe final : public Pipeline {
public:
    explicit SaveFilePipe(QIODevice& out) : Pipeline("PDF file", nullptr), out_(out) { block_.reserve(kBlock); }
    ~SaveFilePipe() override { Flush(); }
    void write(unsigned char const* data, size_t len) override {
        block_.append(reinterpret_cast<const char*>(data), qsizetype(len));
        if (block_.size() >= kBlock) Flush();
    }
    void finish() override { Flush(); }

private:
    static constexpr qsizetype kBlock = 1 << 20;
    void Flush() {
        if (!block_.isEmpty()) out_.write(block_);
        block_.resize(0);
    }
    QIODevice& out_;
    QByteArray block_;
};

}  // namespace

struct PdfChunks::Chunk {
    qint64 first = 0;
    qint64 count = 0;
    std::vector<RecordedPage> pages;  // given back once drawn
    QByteArray pdf;
    QString error;
    bool drawn = false;  // or skipped
};

// The document the chunks are joined into, page by page as they come: its pages copied from the chunks' documents,
// which are read where they lie in memory (the chunks' bytes) and must outlive the writing.
struct Joined {
    QPDF pdf;
    std::unique_ptr<QPDFPageDocumentHelper> pages;
    std::vector<std::unique_ptr<QPDF>> sources;
};

// What the report's thread and the workers share; kept alive by both.
struct PdfChunks::Shared {
    std::mutex lock;
    std::condition_variable changed;
    int running = 0;
    bool stop = false;  // a chunk failed or the document was dropped: the chunks not begun are skipped
    // The chunks in page order; the first `copied` of them are in the joined document. A worker that has drawn its
    // chunk copies the drawn chunks next in line, one worker at a time, while the others draw: the report's end
    // only writes the file.
    std::vector<std::shared_ptr<Chunk>> inLine;
    size_t copied = 0;
    bool copying = false;
    std::shared_ptr<Joined> joined;
};

namespace {

// Copies a drawn chunk's pages to the end of the joined document; the reason when it fails.
QString CopyPages(Joined& joined, const QByteArray& pdf, qint64 first, qint64 count) {
    try {
        auto source = std::make_unique<QPDF>();
        source->setSuppressWarnings(true);
        source->setAttemptRecovery(false);
        const std::string name = QStringLiteral("the PDF document of %1").arg(PageSpan(first, count)).toStdString();
        source->processMemoryFile(name.c_str(), pdf.constData(), size_t(pdf.size()));
        QPDFPageDocumentHelper chunkPages(*source);
        for (QPDFPageObjectHelper& page : chunkPages.getAllPages()) joined.pages->addPage(page, false);
        joined.sources.push_back(std::move(source));
    } catch (const std::exception& e) {
        const QString reason = QString::fromLocal8Bit(e.what());
        return reason.isEmpty() ? QStringLiteral("The PDF pages %1 could not be joined.").arg(PageSpan(first, count))
                                : reason;
    }
    return QString();
}

}  // namespace

// On a worker that has drawn its chunk, with the lock held: the drawn chunks next in line go into the joined
// document, unless another worker is at it (it takes them as well before it stops).
void PdfChunks::CopyInLine(Shared& shared, std::unique_lock<std::mutex>& locked) {
    if (shared.copying) return;
    shared.copying = true;
    while (!shared.stop && shared.copied < shared.inLine.size() && shared.inLine[shared.copied]->drawn) {
        const std::shared_ptr<Chunk> next = shared.inLine[shared.copied];
        locked.unlock();
        const QString error = CopyPages(*shared.joined, next->pdf, next->first, next->count);
        locked.lock();
        if (!error.isEmpty()) {
            next->error = error;
            shared.stop = true;
        }
        ++shared.copied;
    }
    shared.copying = false;
}

void PdfChunks::Draw(Shared& shared, Chunk& chunk, const QString& title, const QPageLayout& layout) {
    QBuffer out(&chunk.pdf);
    out.open(QIODevice::WriteOnly);
    Graphics g(PdfWriterFor(&out, title, layout), kUnitsPerInch, kUnitsPerInch);
    if (!g.Active()) {
        chunk.error = QStringLiteral("The PDF writer could not begin %1.").arg(PageSpan(chunk.first, chunk.count));
        return;
    }
    for (size_t i = 0; i < chunk.pages.size(); ++i) {
        // A stopped or failed document is thrown away: a chunk begun ends at its next page, so a stop does not
        // wait for whole chunks of heavy pages.
        if (i > 0) {
            const std::lock_guard locked(shared.lock);
            if (shared.stop) break;
        }
        chunk.pages[i].Play(g, i == 0);
    }
    g.End();
}

std::unique_ptr<QPdfWriter> PdfWriterFor(QIODevice* out, const QString& title, const QPageLayout& layout) {
    auto writer = std::make_unique<QPdfWriter>(out);
    writer->setCreator(QStringLiteral("Vellinor"));
    writer->setTitle(title);
    writer->setResolution(int(kUnitsPerInch));
    writer->setPageLayout(layout);
    return writer;
}

PdfChunks::PdfChunks(const QString& title, const QPageLayout& layout, std::shared_ptr<QSaveFile> file, PdfDrawing how)
    : title_(title),
      layout_(layout),
      file_(std::move(file)),
      how_(std::move(how)),
      shared_(std::make_shared<Shared>()) {
    threads_ = how_.threads > 0 ? how_.threads : std::max(1, QThread::idealThreadCount());
    how_.chunkPages = std::max<qint64>(1, how_.chunkPages);
}

PdfChunks::~PdfChunks() {
    Cancel();
}

void PdfChunks::DrawDirect(const RecordedPage& page) {
    if (!direct_)
        direct_ = std::make_unique<Graphics>(PdfWriterFor(file_.get(), title_, layout_), kUnitsPerInch, kUnitsPerInch);
    page.Play(*direct_, directPages_ == 0);
    ++directPages_;
}

void PdfChunks::EndDirect() {
    if (direct_) direct_->End();
    direct_.reset();
}

void PdfChunks::AddPage(RecordedPage&& page) {
    if (cancelled_ || failed_) return;
    ++pages_;
    if (how_.threshold <= 0) {
        DrawDirect(page);
        return;
    }
    // Up to the threshold the pages wait: a short report is drawn in one step when it closes. Past it they all go
    // to the workers, and the report's own thread draws none.
    pendingCalls_ += page.Calls();
    pending_.push_back(std::move(page));
    if (!chunked_ && pages_ > how_.threshold) chunked_ = true;
    if (!chunked_) return;
    const qsizetype count = qsizetype(pending_.size());
    if (count >= how_.chunkPages || (count >= kLeastTailPages && pendingCalls_ >= kLeastIdleCalls && AnyIdle()))
        Dispatch(count);
}

bool PdfChunks::AnyIdle() const {
    const std::lock_guard locked(shared_->lock);
    return shared_->running < threads_;
}

void PdfChunks::WaitForRoom() {
    std::unique_lock locked(shared_->lock);
    shared_->changed.wait(locked, [this] { return shared_->running < threads_ + kChunksAhead || shared_->stop; });
    if (shared_->stop) failed_ = true;
}

void PdfChunks::WaitForAll() {
    std::unique_lock locked(shared_->lock);
    shared_->changed.wait(locked, [this] { return shared_->running == 0; });
}

void PdfChunks::Dispatch(qsizetype count) {
    WaitForRoom();
    if (failed_) {
        // A chunk failed: the report's file will not be made, and the rest need not be drawn.
        pending_.clear();
        pendingCalls_ = 0;
        return;
    }
    auto chunk = std::make_shared<Chunk>();
    chunk->first = pages_ - qint64(pending_.size());
    chunk->count = qint64(count);
    chunk->pages.reserve(size_t(count));
    for (auto page = pending_.begin(); page != pending_.begin() + count; ++page) pendingCalls_ -= page->Calls();
    std::move(pending_.begin(), pending_.begin() + count, std::back_inserter(chunk->pages));
    pending_.erase(pending_.begin(), pending_.begin() + count);
    {
        const std::lock_guard locked(shared_->lock);
        if (!shared_->joined) {
            shared_->joined = std::make_shared<Joined>();
            shared_->joined->pdf.setSuppressWarnings(true);
            shared_->joined->pdf.emptyPDF();
            shared_->joined->pages = std::make_unique<QPDFPageDocumentHelper>(shared_->joined->pdf);
        }
        shared_->inLine.push_back(chunk);
        ++shared_->running;
    }
    Pool().setMaxThreadCount(threads_);
    Pool().start([shared = shared_, chunk, title = title_, layout = layout_, fault = how_.chunkFault] {
        bool skip = false;
        {
            const std::lock_guard locked(shared->lock);
            skip = shared->stop;
        }
        if (!skip) {
            try {
                if (fault) fault(chunk->first);
                Draw(*shared, *chunk, title, layout);
            } catch (const std::exception& e) {
                chunk->error = QString::fromLocal8Bit(e.what());
                if (chunk->error.isEmpty())
                    chunk->error =
                        QStringLiteral("The PDF writer failed on %1.").arg(PageSpan(chunk->first, chunk->count));
            }
        }
        chunk->pages = std::vector<RecordedPage>();
        {
            std::unique_lock locked(shared->lock);
            chunk->drawn = true;
            if (!chunk->error.isEmpty()) shared->stop = true;
            CopyInLine(*shared, locked);
            --shared->running;
        }
        shared->changed.notify_all();
    });
}

bool PdfChunks::Finish(QString& reason) {
    if (cancelled_) return false;
    if (!chunked_) {
        for (const RecordedPage& page : pending_) DrawDirect(page);
        pending_.clear();
        pendingCalls_ = 0;
        // A surface that handed no page still makes the one blank page a writer makes.
        if (directPages_ == 0) DrawDirect(RecordedPage(SurfaceState()));
        EndDirect();
        return true;
    }
    const qsizetype tail = std::max(kLeastTailPages, (qsizetype(pending_.size()) + threads_ - 1) / threads_);
    while (!pending_.empty() && !failed_) Dispatch(std::min(tail, qsizetype(pending_.size())));
    WaitForAll();
    // No worker is left: what they shared is this thread's now.
    for (const std::shared_ptr<Chunk>& chunk : shared_->inLine)
        if (!chunk->error.isEmpty()) {
            reason = chunk->error;
            return false;
        }
    return Join(reason);
}

void PdfChunks::Cancel() {
    if (cancelled_) return;
    cancelled_ = true;
    {
        const std::lock_guard locked(shared_->lock);
        shared_->stop = true;
    }
    WaitForAll();
    EndDirect();
    pending_.clear();
    pendingCalls_ = 0;
    shared_->inLine.clear();
    shared_->joined.reset();
}

bool PdfChunks::Failed() const {
    if (cancelled_) return false;
    if (failed_) return true;
    const std::lock_guard locked(shared_->lock);
    return shared_->stop;
}

bool PdfChunks::Join(QString& reason) {
    std::shared_ptr<Joined> joined = std::exchange(shared_->joined, nullptr);
    std::vector<std::shared_ptr<Chunk>> chunks = std::exchange(shared_->inLine, {});
    if (!joined || shared_->copied != chunks.size() || joined->sources.empty()) {
        reason = QStringLiteral("The PDF pages could not be joined.");
        return false;
    }
    bool written = true;
    try {
        // The document's title, creator, producer and date, as the first chunk's writer set them.
        QPDFObjectHandle info = joined->sources.front()->getTrailer().getKey("/Info");
        if (info.isDictionary()) {
            QPDFObjectHandle copy = QPDFObjectHandle::newDictionary();
            for (const std::string& key : info.getKeys()) {
                QPDFObjectHandle value = info.getKey(key);
                if (value.isString()) copy.replaceKey(key, QPDFObjectHandle::newString(value.getStringValue()));
            }
            joined->pdf.getTrailer().replaceKey("/Info", joined->pdf.makeIndirectObject(copy));
        }
        SaveFilePipe out(*file_);
        QPDFWriter writer(joined->pdf);
        writer.setOutputPipeline(&out);
        // The chunks' streams are compressed already: they are copied as they are.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setCompressStreams(false);
        writer.setMinimumPDFVersion(joined->sources.front()->getPDFVersion());
        writer.write();
    } catch (const std::exception& e) {
        reason = QString::fromLocal8Bit(e.what());
        written = false;
    }
    // Taking the documents apart is long for a long report: a worker does it (the task is deleted there) while the
    // file is put in place.
    Pool().start([gone = std::move(joined), left = std::move(chunks)] {});
    return written;
}

}  // namespace vlp::Internal
