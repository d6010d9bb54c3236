// The drawing of a PDF file's pages as the file holds it: the content streams inflated, for tests that look at
// how a page is written (strokes or filled outlines) rather than at what it shows.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace PdfStreams {

// The inflated streams of the file that hold marker: by default those that draw lines or paths (they hold a move
// " m"); fonts and the like are left out.
inline QList<QByteArray> Drawing(const QString& path, const QByteArray& marker = " m\n") {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray pdf = file.readAll();
    QList<QByteArray> streams;
    for (qsizetype at = pdf.indexOf("FlateDecode"); at >= 0; at = pdf.indexOf("FlateDecode", at + 1)) {
        const qsizetype begin = pdf.indexOf("stream", at);
        const qsizetype end = pdf.indexOf("endstream", begin);
        if (begin < 0 || end < 0) break;
        const qsizetype data = begin + (pdf.at(begin + 6) == '\r' ? 8 : 7);
        // qUncompress wants the inflated size first; a guess that is too small only makes it grow its buffer.
        const QByteArray inflated = qUncompress(QByteArray::fromHex("00100000") + pdf.mid(data, end - data));
        if (inflated.contains(marker)) streams << inflated;
    }
    return streams;
}

// Whether a page draws a line as the outline of a filled shape ("h f") rather than as a stroke.
inline bool FillsOutlines(const QByteArray& page) {
    return page.contains("h f");
}

}  // namespace PdfStreams
