// The installation's fixed keys: what the medication texts, the saved connections and the connection files are
// enciphered under. They hold no person data, so they stand below the options file and the people that use them;
// people/People.h includes this header, so its callers find them under People as before.
#pragma once

#include <QString>
#include <QtGlobal>

namespace People {

// The fixed values the stored-text keys are built from. Medication texts in every schedule database and the
// saved connections in options and connection files depend on them, so every computer that shares a database
// or exchanges connection files must use the same values, and they must never change once data exist.
struct KeySettings {
    QString Secret1;                    // Base64 of UTF-8 text
    QString Secret2;                    // Base64 of UTF-8 text
    qint64 ConnectionFileNumber = 0;    // four digits: the key of connection files
    qint64 ConnectionSlotConstant = 0;  // nine digits: plus the square of the slot, the key of an options entry
    // 24 characters: the text whose digest, salted with the lower-cased user name, validates the automatic-login
    // section the users window writes for the signup application. The signup application checks the section
    // with its own copy, so both must be given the same value.
    QString SignupAutologinText;
};

// The program's own values, the same in every installation.
KeySettings DefaultKeySettings();
// The values in use: the defaults, replaced by any valid entry of the installation settings file. The file is
// read once, on first use.
const KeySettings& InstallationKeys();
// Where a camp keeps its own values: "Installation.ini" beside the program (see Data_Keys.cpp for its form).
QString InstallationSettingsFile();
// Reads the values from path (empty: the defaults alone) instead of the usual file, and uses them from now on.
void LoadInstallationKeys(const QString& path);

// ---- Medication key ----

// The key of a person's medication texts, or of the saved connections when given one of the fixed numbers:
// last digit, first secret, the number, second secret, first digit. The same number always gives the same key.
QString GetMEK(qint64 number);

}  // namespace People
