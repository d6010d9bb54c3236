#include "util/FileTypes.h"

namespace FileTypes {

namespace {

Kind Make(const char* name, const char* extensions, const char* macType, const char* macCreator) {
    auto t = std::make_shared<FileType>();
    t->Name = QLatin1String(name);
    t->Extensions = QLatin1String(extensions);
    t->MacType = QLatin1String(macType);
    t->MacCreator = QLatin1String(macCreator);
    t->Imported = true;
    return t;
}

void Register(Kind& property, Kind kind) {
    property = kind;
    pAllFileTypes.append(std::move(kind));
}

}  // namespace

QStringList FileType::ExtensionList() const {
    return Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

void Init() {
    if (!pAllFileTypes.isEmpty()) return;
    Register(psdb, Make("sdb", ".sdb", "DATA", "????"));
    Register(pLog, Make("log", ".log", "LOG", "????"));
    Register(pText,
             Make("text/plain", ".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text;.txt",
                  "TEXT", "????"));
    Register(pSql, Make("sql", ".sql", "TEXT", "????"));
    Register(pcsv, Make("Comma Separated Values", ".csv", "TEXT", ""));
    Register(ptxt, Make("txt", ".txt", "TEXT", ""));
    Register(pdbc, Make("Database Connection", ".DatabaseConnection", "TEXT", ""));
}

Kind sdb() {
    Init();
    return psdb;
}
Kind Log() {
    Init();
    return pLog;
}
Kind Text() {
    Init();
    return pText;
}
Kind Sql() {
    Init();
    return pSql;
}
Kind csv() {
    Init();
    return pcsv;
}
Kind txt() {
    Init();
    return ptxt;
}
Kind dbc() {
    Init();
    return pdbc;
}

Kind Find(const QString& filterText) {
    Init();
    const QString text = filterText.trimmed();
    if (text.isEmpty()) return nullptr;
    for (const Kind& k : pAllFileTypes)
        if (k->Name.compare(text, Qt::CaseInsensitive) == 0) return k;
    const QString extension = QLatin1Char('.') + text;
    for (const Kind& k : pAllFileTypes)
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
    if (!k) return QLatin1Char('.') + text;
    // The extension the text itself names wins ("csv"); otherwise the kind's first one.
    const QStringList extensions = k->ExtensionList();
    for (const QString& e : extensions)
        if (e.compare(QLatin1Char('.') + text, Qt::CaseInsensitive) == 0) return e;
    return extensions.value(0);
}

}  // namespace FileTypes
