// What the files of the output module share among themselves and with nobody else.
#pragma once

#include "platform/Graphics.h"

#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

// The trace of the output operations: one line per operation with its text. Off unless switched on for a
// developer (QT_LOGGING_RULES="vellinor.output.debug=true"), and never written to a file: medical reports print
// deciphered texts.
Q_DECLARE_LOGGING_CATEGORY(vlpTrace)

namespace vlp::Internal {

// The line height is the height of "A" laid out at this wrap width.
inline constexpr double kLineProbeWidth = 100;
// The height of pages that never fill up: text files and canvases.
inline constexpr qint64 kEndlessPage = 1000000;

void Trace(const QString& line);
// Whether trace lines are wanted: the lines of the operations a page repeats most are made only then.
inline bool Tracing() {
    return vlpTrace().isDebugEnabled();
}
// The destination of the report being drawn (Data::Session.PrintTo).
qint64 Dest();
// The current font's line height on the surface, truncated; 0 without a surface.
qint64 LineHeight(const Surface& g);
// The open text or CSV file: writes without a line end; WriteLineEnd ends the line as the platform does.
void Write(const QString& text);
void WriteLineEnd();
// One CSV field, with its separator when the record already has a field.
void WriteField(const QString& text);
// text count times; empty for a count of 0 or less. No trace line.
QString Repeat(const QString& text, qint64 count);
// The width of the canvas of destination Canvas; 0 without one.
qint64 CanvasWidth();
// The open report drew something besides its footer: a text, a line, a bar or a filled box.
void MarkContent();
// As MarkContent for a printed text, unless it is empty or the footer line.
void MarkText(const QString& text);
// True once the open report has drawn something besides its footer.
bool HasContent();
// "True" or "False", as the trace lines write Booleans.
QString BooleanText(bool on);

}  // namespace vlp::Internal
