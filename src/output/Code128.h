// Code 128 barcodes in code set B: a text becomes the bar ("1") and space ("0") modules the output module draws.
#pragma once

#include <QString>
#include <QtGlobal>

namespace Code128 {

// The 11-module pattern of a symbol value from 0 to 102, bar first; empty for any other value (the start and stop
// patterns belong to the encoder).
QString GetCharEncoding(qint64 value);
// Start B, one symbol per character, the check symbol and the stop bar; no quiet zone. The code set is never
// switched: code points 128 to 134 take the values 96 to 102, and any other character outside code set B adds no
// pattern yet still counts in the check sum.
QString Encode(const QString& text);

}  // namespace Code128
