#include "data/Data_Change.h"
#include "data/Data_Schema.h"
#include "data/Data_Transaction.h"
#include "data/Data_Doors.h"
#include "data/Data_Batch.h"
#include "data/Data_Session.h"
#include "data/Data_Records.h"
#include "util/Debug.h"
#include "schema/BackupRestore.h"
#include "schema/BackupRestore_Images.h"
#include "util/Util5.h"

#include <QIODevice>
#include <QDate>
#include <QTime>
#include <QtEndian>

#include <bit>
#include <optional>

namespace BackupRestore {

namespace {

constexpr qint64 kFirstSlot = 1;
constexpr qint64 kLastSlot = 54;

enum : qint64 {
    kText = 0,
    kDateTime = 1,
    kFloat = 2,
    kSigned = 3,
    kSmall = 8,
    kUnsigned = 32,
    kAutoKey = 33,
};

const QString kZeroDateTime = QStringLiteral("0000-00-00 00:00:00");

// The in-use columns of a record type in slot order; none for a code outside the schema, so an unknown code
// can never index past the table.
QList<const FieldInfo*> SchemaColumns(qint64 code) {
    QList<const FieldInfo*> columns;
    const qint64 row = RecordCode::SchemaRow(code);
    if (row < 0 || row >= Data::FieldTable::kRows) return columns;
    const Data::FieldTable& fields = Data::Fields;
    for (qint64 slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        const FieldInfo& f = fields(row, slot);
        if (f.InUse) columns.append(&f);
    }
    return columns;
}

QString Quoted(const QString& identifier) {
    return QLatin1Char('`') + identifier + QLatin1Char('`');
}

// Dates are read as the server writes them, not through QDateTime, whose local time would move a time
// that falls into a daylight-saving gap.
QString DateTimeColumn(const QString& name) {
    return QStringLiteral("DATE_FORMAT(%1,'%Y-%m-%d %H:%i:%s') AS %1").arg(Quoted(name));
}

void DebugNote(const QString& text) {
    if (Data::Session.ShowDebugInfo) Debug::Print(text);
}

template <typename T>
void Put(QDataStream& out, T value) {
    char bytes[sizeof(T)];
    qToLittleEndian<T>(value, bytes);
    out.writeRawData(bytes, int(sizeof(T)));
}

// Reads an image front to back; the first short read or impossible value marks the whole image unusable.
class ImageReader {
public:
    explicit ImageReader(QDataStream& in) : in_(in) {}

    bool Ok() const { return ok_ && in_.status() == QDataStream::Ok; }

    template <typename T>
    T Get() {
        char bytes[sizeof(T)];
        if (!ok_ || in_.readRawData(bytes, int(sizeof(T))) != int(sizeof(T))) {
            ok_ = false;
            return T{};
        }
        return qFromLittleEndian<T>(bytes);
    }

    float Float() { return std::bit_cast<float>(Get<quint32>()); }

    QString Text() {
        const qint16 count = Get<qint16>();
        if (!ok_) return QString();
        if (count < 0) {
            ok_ = false;
            return QString();
        }
        return Data::ReadBinaryString(in_, count);
    }

    // The server's form of a date-time, checked field by field so a damaged image never reaches the table.
    QString DateTime() {
        const QString text = Text();
        if (text == kZeroDateTime) return text;
        const bool valid = text.size() == 19 && text[10] == QLatin1Char(' ') &&
                           QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd")).isValid() &&
                           QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss")).isValid();
        if (!valid) ok_ = false;
        return text;
    }

private:
    QDataStream& in_;
    bool ok_ = true;
};

// The password digest of a user row never goes into a record image: the journals are plain files beside the day
// log, and undoing a user change must not put an old password back.
bool IsSecret(qint64 code, const FieldInfo& f) {
    return code == RecordCode::User && f.FieldName.compare(QStringLiteral("Pwd"), Qt::CaseInsensitive) == 0;
}
// Restored without the digest, the method that goes with the digest stays as stored too.
bool KeptOnRestore(qint64 code, const FieldInfo& f) {
    return IsSecret(code, f) ||
           (code == RecordCode::User && f.FieldName.compare(QStringLiteral("PwdMethod"), Qt::CaseInsensitive) == 0);
}

void RefuseImage(const QString& reason) {
    Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("This record image cannot be restored."), reason);
}

}  // namespace

namespace {

// The select list of a record type's image: its columns in slot order, then UpdateBy and UpdateDate.
QString ImageColumns(const QList<const FieldInfo*>& columns) {
    QStringList select;
    for (const FieldInfo* f : columns)
        select << (f->FieldType == kDateTime ? DateTimeColumn(f->FieldName) : Quoted(f->FieldName));
    select << Quoted(QStringLiteral("UpdateBy")) << DateTimeColumn(QStringLiteral("UpdateDate"));
    return select.join(QLatin1Char(','));
}

// A row a writer holds as the values it wrote, read as a row set's current row reads: a column not given holds
// its schema default, a date-time the server's form of it.
class WrittenRow {
public:
    WrittenRow(const QVariantHash& values, const QVariantHash& defaults) : values_(values), defaults_(defaults) {}
    QString StringValue(const QString& name) const {
        const QVariant v = Value(name);
        if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return v.toString();
    }
    double DoubleValue(const QString& name) const { return Value(name).toDouble(); }
    qint64 IntegerValue(const QString& name) const { return Value(name).toLongLong(); }

private:
    QVariant Value(const QString& name) const {
        const auto at = values_.constFind(name);
        return at != values_.cend() ? *at : defaults_.value(name);
    }
    const QVariantHash& values_;
    const QVariantHash& defaults_;
};

// The image of the current row, made whole in memory, so a journal never holds a partial one.
template <class Row>
std::optional<QByteArray> MakeImage(const Row& rs, qint64 code, const QList<const FieldInfo*>& columns) {
    QByteArray image;
    QDataStream out(&image, QIODevice::WriteOnly);
    Put<qint32>(out, qint32(code));
    for (const FieldInfo* f : columns) {
        switch (f->FieldType) {
            case kText:
            case kDateTime:
                Data::WriteBinaryString(out, IsSecret(code, *f) ? QString() : rs.StringValue(f->FieldName));
                break;
            case kFloat:
                Put<quint32>(out, std::bit_cast<quint32>(float(rs.DoubleValue(f->FieldName))));
                break;
            case kSmall:
                Put<quint8>(out, quint8(rs.IntegerValue(f->FieldName)));
                break;
            case kSigned:
            case kUnsigned:
            case kAutoKey:
                Put<quint32>(out, quint32(rs.IntegerValue(f->FieldName)));
                break;
            default:
                DebugNote(QStringLiteral("BackupItem: can't handle data type %1").arg(f->FieldType));
                return std::nullopt;
        }
    }
    Put<quint32>(out, quint32(rs.IntegerValue("UpdateBy")));
    Data::WriteBinaryString(out, rs.StringValue("UpdateDate"));
    return image;
}

}  // namespace

bool BackupItem(QDataStream& stream, qint64 code, qint64 id) {
    const QList<const FieldInfo*> columns = SchemaColumns(code);
    if (columns.isEmpty()) {
        DebugNote(QStringLiteral("BackupItem: record type %1 has no columns").arg(code));
        return false;
    }
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
            .arg(ImageColumns(columns), Quoted(Data::GetTableName(code)), Quoted(Data::GetKeyFieldName(code)));
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, {id})) return false;
    // Another user may have deleted the row meanwhile: then there is no image to take.
    if (rs.AtEnd()) return false;
    const std::optional<QByteArray> image = MakeImage(rs, code, columns);
    if (!image) return false;
    return stream.writeRawData(image->constData(), int(image->size())) == int(image->size());
}

QList<QByteArray> ImagesOfValues(qint64 code, const QList<QVariantHash>& rows) {
    const QList<const FieldInfo*> columns = SchemaColumns(code);
    if (columns.isEmpty()) return QList<QByteArray>(rows.size());
    // The defaults looked up once for all rows.
    QVariantHash defaults;
    for (const FieldInfo* f : columns) defaults.insert(f->FieldName, Data::ColumnDefault(code, f->FieldName));
    QList<QByteArray> images;
    images.reserve(rows.size());
    for (const QVariantHash& values : rows)
        images << MakeImage(WrittenRow(values, defaults), code, columns).value_or(QByteArray());
    return images;
}

QByteArray ImageOfValues(qint64 code, const QVariantHash& values) {
    return ImagesOfValues(code, {values}).value(0);
}

bool BackupItems(qint64 code, const QList<qint64>& ids, QHash<qint64, QByteArray>& images) {
    const QList<const FieldInfo*> columns = SchemaColumns(code);
    if (columns.isEmpty()) {
        DebugNote(QStringLiteral("BackupItem: record type %1 has no columns").arg(code));
        return false;
    }
    const QString key = Data::GetKeyFieldName(code);
    const QString sql = QStringLiteral("SELECT %1,%3 AS ImageKey FROM %2 WHERE %3 IN (%4)")
                            .arg(ImageColumns(columns), Quoted(Data::GetTableName(code)), Quoted(key));
    bool made = true;
    const bool read = Data::DBSelectIn(sql, ids, [&](Data::RowSet& rs) {
        for (; !rs.AtEnd(); rs.MoveNext()) {
            const std::optional<QByteArray> image = MakeImage(rs, code, columns);
            if (image)
                images.insert(rs.IntegerValue(QStringLiteral("ImageKey")), *image);
            else
                made = false;
        }
    });
    return read && made;
}

bool RestoreItem(QDataStream& stream, qint64 code, bool insert) {
    // A failed read of an earlier entry must not spoil this one.
    stream.resetStatus();
    ImageReader in(stream);
    if (code == 0) code = in.Get<qint32>();
    const QList<const FieldInfo*> columns = SchemaColumns(code);
    if (!in.Ok() || columns.isEmpty()) {
        RefuseImage(QStringLiteral("The image names no known record type."));
        return false;
    }

    struct Restored {
        QString name;
        QVariant value;
    };
    QList<Restored> restored;
    QString keyName;
    QVariant keyValue;
    bool autoKey = false;
    for (const FieldInfo* f : columns) {
        QVariant value;
        switch (f->FieldType) {
            case kText:
                value = in.Text();
                break;
            case kDateTime:
                value = in.DateTime();
                break;
            case kFloat:
                value = double(in.Float());
                break;
            // The tinyint and int columns of these kinds are unsigned, so their bytes read back unsigned.
            case kSmall:
                value = qint64(in.Get<quint8>());
                break;
            case kSigned:
                value = qint64(in.Get<qint32>());
                break;
            case kUnsigned:
            case kAutoKey:
                value = qint64(in.Get<quint32>());
                break;
            default:
                // Without the width of this column nothing behind it can be read.
                RefuseImage(QStringLiteral("Can't handle data type %1").arg(f->FieldType));
                return false;
        }
        if (f->IsKey || f->FieldType == kAutoKey) {
            keyName = f->FieldName;
            keyValue = value;
            autoKey = f->FieldType == kAutoKey;
        }
        if (f->FieldType == kAutoKey) continue;
        // A user comes back without a password (an administrator sets a new one); a changed user keeps the one
        // stored now, whatever an image from an older journal holds.
        if (IsSecret(code, *f)) {
            if (insert) restored.append({f->FieldName, QString()});
            continue;
        }
        if (!insert && KeptOnRestore(code, *f)) continue;
        restored.append({f->FieldName, value});
    }
    const qint64 updateBy = qint64(in.Get<quint32>());
    const QString updateDate = in.DateTime();
    if (!in.Ok() || keyName.isEmpty()) {
        RefuseImage(QStringLiteral("The journal entry is damaged."));
        return false;
    }

    const QString table = Quoted(Data::GetTableName(code));
    const QString key = Quoted(keyName);
    if (insert) {
        // A record comes back under its own key, so the rows that still point at it find it again. When the key
        // is taken (the same deletion undone twice, an addition redone while its row exists) the server refuses
        // the insert: a copy under a new key would be a duplicate record.
        Data::Insert row(table);
        if (autoKey && keyValue.toLongLong() > 0) row.Set(key, keyValue);
        for (const Restored& r : restored) row.Set(Quoted(r.name), r.value);
        row.Set(QStringLiteral("`UpdateBy`"), updateBy)
            .Set(QStringLiteral("`UpdateDate`"), updateDate)
            .SetExpression(QStringLiteral("`Seq`"), QStringLiteral("1"));
        // The one statement in a unit of its own, or the caller's.
        return Data::RunUnit(QStringLiteral("The record's restore"), [&] { return Data::DBChange(row); });
    }
    // A program write while everyone works, not a script of the schema: the doors move Seq on, so an editor still
    // holding the row as it was sees that it changed; who and when are the image's.
    Data::Update update(table);
    for (const Restored& r : restored) {
        if (r.name == keyName) continue;
        update.Set(Quoted(r.name), r.value);
    }
    update.Set(QStringLiteral("`UpdateBy`"), updateBy)
        .Set(QStringLiteral("`UpdateDate`"), updateDate)
        .Key(key, keyValue)
        .AlwaysNewVersion();
    return Data::RunUnit(QStringLiteral("The record's restore"), [&] { return Data::DBChange(update); });
}

}  // namespace BackupRestore
