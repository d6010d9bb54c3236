// The kinds of file the program's file dialogs deal with. Dialogs name a kind by a short filter text
// ("Database Connection", "csv", "Log" ...); DialogFilter turns that into the pattern the dialog shows.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace FileTypes {

struct FileType {
    QString Name;
    QString Extensions;  // with their leading point, separated by semicolons
    QString MacType;
    QString MacCreator;
    QString MIMEType;
    bool Imported = false;
    QStringList ConformsTo;

    QStringList ExtensionList() const;
};

using Kind = std::shared_ptr<const FileType>;

// All seven kinds in their declared order, "sdb" first and "Database Connection" last. They never change: the
// list is made on first use and the same one is handed out ever after.
const QList<Kind>& AllFileTypes();

Kind sdb();
Kind Log();
Kind Text();
Kind Sql();
Kind csv();
Kind txt();
Kind dbc();

// The declared kind a dialog's filter text names: by name without regard to case, else by extension
// ("csv" is the extension of "Comma Separated Values"). Null when none matches ("pdf").
Kind Find(const QString& filterText);
// The dialog pattern of a filter text, e.g. "Database Connection (*.DatabaseConnection)"; a text that names no
// declared kind is taken as an extension ("pdf (*.pdf)"); an empty text gives no filter.
QString DialogFilter(const QString& filterText);
// The extension a save dialog proposes for the filter text, with its point; empty for an empty text.
QString DefaultExtension(const QString& filterText);

}  // namespace FileTypes
