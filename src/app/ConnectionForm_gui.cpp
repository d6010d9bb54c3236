/*
 * Label helpers serve as set-up steps while the connection fields are built; a separate one writes
 * the options file with initialisation briefly marked complete.
 */
#include "app/ConnectionForm_gui.h"

#include "data/Data_Session.h"
#include "controls/Images.h"
#include "options/Globals_Ini.h"

#include <QLabel>

namespace ConnectionFields {

QString Hint(const QString& secondLine) {
    return QStringLiteral("Enter the parameters to connect to your database.\n") + secondLine;
}

void ShowCampPicture(QLabel* well) {
    well->setPixmap(Images::Lodge320());
}

void Centre(QLabel* label) {
    label->setAlignment(Qt::AlignCenter);
}

void KeepSavedConnections() {
    const bool was = Data::Session.AppInitComplete;
    Data::Session.AppInitComplete = true;
    Globals::WriteIni(false);
    // The value found is restored, not False, so a flag that was already True stays True.
    Data::Session.AppInitComplete = was;
}

}  // namespace ConnectionFields
