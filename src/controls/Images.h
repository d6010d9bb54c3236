// The program's pictures, each read from the program's resources the first time it is asked for and shared for
// the rest of the run.
#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

namespace Images {

// One picture by its exact file name (case included); a null picture when it is missing or unreadable.
QPixmap LoadPicture(const QString& fileName);
// One picture made from a list of file names (the first readable one); a null picture when none is.
QPixmap LoadPicture(const QStringList& fileNames);

// The login window's picture, 360 by 270.
QPixmap Lodge360();

}  // namespace Images
