#include "data/Data_Placeholders.h"

#include "data/Data_Records.h"
#include "data/Data_Schema.h"

namespace Data {

namespace {

constexpr qint64 kTypeText = 0;

}  // namespace

QString NameOverPlaceholder(qint64 code, const QString& column, const QString& value, const QString& name) {
    static const QString placeholder = QStringLiteral("[New]");
    const FieldInfo* f = FindSchemaColumn(code, column);
    if (!f || f->IsKey || f->FieldType != kTypeText || f->DefaultValue != placeholder) return value;
    if (value.trimmed() != placeholder) return value;
    const QString given = name.trimmed();
    if (given.isEmpty() || given == placeholder) return value;
    return f->FieldSize > 0 ? given.left(int(f->FieldSize)) : given;
}

QDate GivenBirthDate(const QDate& stored) {
    return stored.isValid() && stored > kNoBirthDate ? stored : QDate();
}

QDate GivenBirthDate(const QDateTime& stored) {
    return GivenBirthDate(stored.date());
}

}  // namespace Data
