/*
 * Holds a fixed table of file kinds and turns a dialog's short filter text into a kind, a dialog
 * pattern or a default extension. DialogFilter and DefaultExtension trim the text, let Find look
 * it up by name and then by extension, and fall back to treating an unknown text as an extension.
 * The named accessors read the same table by position.
 */
#include "util/FileTypes.h"

namespace FileTypes {

namespace {

// MIMEType and ConformsTo are not set here and stay empty for every kind.
Kind Make(const char* name, const char* extensions, const char* macType, const char* macCreator) {
    auto t = std::make_shared<FileType>();
    t->Name = QLatin1String(name);
    t->Extensions = QLatin1String(extensions);
    t->MacType = QLatin1String(macType);
    t->MacCreator = QLatin1String(macCreator);
    t->Imported = true;
    return t;
}

// Where each kind stands in the declared list.
enum Index { kSdb, kLog, kText, kSql, kCsv, kTxt, kDbc };

}  // namespace

QStringList FileType::ExtensionList() const {
    return Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

const QList<Kind>& AllFileTypes() {
    // The order must match enum Index, since the accessors fetch by position: a kind inserted here
    // without its enumerator shifts those after it.
    static const QList<Kind> kinds{
        Make("sdb", ".sdb", "DATA", "????"),
        Make("log", ".log", "LOG", "????"),
        Make("text/plain", ".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text;.txt", "TEXT",
             "????"),
        Make("sql", ".sql", "TEXT", "????"),
        Make("Comma Separated Values", ".csv", "TEXT", ""),
        Make("txt", ".txt", "TEXT", ""),
        Make("Database Connection", ".DatabaseConnection", "TEXT", ""),
    };
    return kinds;
}

Kind sdb() {
    return AllFileTypes().at(kSdb);
}
Kind Log() {
    return AllFileTypes().at(kLog);
}
Kind Text() {
    return AllFileTypes().at(kText);
}
Kind Sql() {
    return AllFileTypes().at(kSql);
}
Kind csv() {
    return AllFileTypes().at(kCsv);
}
Kind txt() {
    return AllFileTypes().at(kTxt);
}
Kind dbc() {
    return AllFileTypes().at(kDbc);
}

Kind Find(const QString& filterText) {
    const QString text = filterText.trimmed();
    if (text.isEmpty()) return nullptr;
    for (const Kind& k : AllFileTypes())
        if (k->Name.compare(text, Qt::CaseInsensitive) == 0) return k;
    // Names were tried first, so "txt" gives the kind of that name although "text/plain" lists
    // .txt too. The point is added here, so the text comes without one.
    const QString extension = QLatin1Char('.') + text;
    for (const Kind& k : AllFileTypes())
        if (k->ExtensionList().contains(extension, Qt::CaseInsensitive)) return k;
    return nullptr;
}

QString DialogFilter(const QString& filterText) {
    const QString text = filterText.trimmed();
    if (text.isEmpty()) return QString();
    const Kind k = Find(text);
    if (!k) return text + QStringLiteral(" (*.") + text + QLatin1Char(')');
    QStringList patterns;
    for (const QString& e : k->ExtensionList()) patterns << QLatin1Char('*') + e;
    return k->Name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString DefaultExtension(const QString& filterText) {
    const QString text = filterText.trimmed();
    if (text.isEmpty()) return QString();
    const Kind k = Find(text);
    // An undeclared "pdf" gives ".pdf".
    if (!k) return QLatin1Char('.') + text;
    // The extension the text itself names wins ("csv"); otherwise the kind's first one.
    const QStringList extensions = k->ExtensionList();
    // "CPP" finds "text/plain" and gives ".cpp" as the table spells it; "text/plain" itself
    // matches no extension and gets the first, ".asc".
    for (const QString& e : extensions)
        if (e.compare(QLatin1Char('.') + text, Qt::CaseInsensitive) == 0) return e;
    // value(0) gives an empty text instead of failing when the kind has no extensions.
    return extensions.value(0);
}

}  // namespace FileTypes
