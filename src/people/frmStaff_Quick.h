// The skills quick-entry line of the person editor: an activity word and a level with short marks.
#pragma once

#include <QString>
#include <QtGlobal>

namespace StaffQuick {

struct Line {
    bool valid = false;  // the line has at least two words
    QString activity;    // word 1: an abbreviation or the beginning of a name
    qint64 level = 0;
    bool levelGiven = false;
    qint64 interest = 0;  // -1, 0 or +1
    bool interestGiven = false;
    bool qualified = false;  // given only as 1: a line never clears the qualification
};

// Cuts the text at every single blank (two blanks give an empty word between them) and reads word 2, and word 3
// when word 2 carries no mark, into level, interest and qualification.
Line Parse(const QString& text);

}  // namespace StaffQuick
