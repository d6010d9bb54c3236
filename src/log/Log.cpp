#include "log/Log.h"
#include "log/Log_Batch.h"

#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/Data_Transaction.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "schema/BackupRestore.h"
#include "schema/BackupRestore_Images.h"
#include "util/Debug.h"
#include "util/Util5.h"

#include <QFile>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringList>
#include <QtEndian>

#include <memory>
#include <optional>
#include <utility>

namespace Log {

namespace {

QFile& TextFile() {
    static QFile file;
    return file;
}
QFile& BIFile() {
    static QFile file;
    return file;
}
QFile& AIFile() {
    static QFile file;
    return file;
}

// Two copies of the program would append to the same journals from two different ends and leave lines
// that point at the wrong images, so the day log belongs to one copy at a time.
struct DayLogLock {
    QString path;
    std::unique_ptr<QLockFile> lock;
};
DayLogLock& Lock() {
    static DayLogLock lock;
    return lock;
}

// Given up with the application object, while the folder that holds it is sure to be there still.
void ReleaseLock() {
    Lock().lock.reset();
}

bool HoldLock(const QString& folder) {
    static const bool releaseAtExit = (qAddPostRoutine(ReleaseLock), true);
    Q_UNUSED(releaseAtExit);
    DayLogLock& l = Lock();
    const QString path = folder + QStringLiteral("/daylog.lock");
    if (l.lock && l.path == path && l.lock->isLocked()) return true;
    l.lock = std::make_unique<QLockFile>(path);
    l.path = path;
    // Held for the whole run: only a lock whose process is gone counts as stale, never an old one.
    l.lock->setStaleLockTime(0);
    return l.lock->tryLock(0);
}

// The journals hold whole user rows, password digests among them, and the log names people: owner only.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool OpenPrivate(QFile& file, const QString& path, QIODevice::OpenMode mode) {
    file.close();
    file.setFileName(path);
    if (!file.open(mode, kOwnerOnly)) return false;
    file.setPermissions(kOwnerOnly);
    return true;
}

bool OpenJournal(QFile& file, QDataStream& stream, const QString& path) {
    if (!OpenPrivate(file, path, QIODevice::ReadWrite)) return false;
    stream.setDevice(&file);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.resetStatus();
    return file.seek(file.size());
}

void Stop(const QString& message, const QString& explanation = QString()) {
    Util5::MessageBox(Util5::Icon::Stop, message, explanation);
}

// The kind field of a line: the log window offers only change lines for undo and redo.
constexpr qint64 kNoteLine = 0;
constexpr qint64 kChangeLine = 1;

bool IsOpen() {
    return TextFile().isOpen() && BIFile().isOpen() && AIFile().isOpen();
}

// A line end or "|" in a free-text field would start a line or a field of its own, one that undo
// would then follow.
QString Field(const QString& text) {
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    s.replace(QLatin1Char('|'), QLatin1Char('/'));
    return s;
}

void WriteLine(const QString& dbid, const QString& when, qint64 kind, const QString& action, qint64 code, qint64 biPos,
               qint64 aiPos, const QString& name, const QString& text) {
    const QStringList fields{Field(dbid),
                             when,
                             QString::number(kind),
                             Field(action),
                             QString::number(code),
                             QString::number(biPos),
                             QString::number(aiPos),
                             Field(name),
                             Field(text)};
    TextFile().write((fields.join(QLatin1Char('|')) + QLatin1Char('\n')).toUtf8());
}

// The image of a record as it stands now, or nothing when it cannot be taken.
std::optional<QByteArray> TakeImage(qint64 code, qint64 id) {
    QByteArray image;
    QDataStream out(&image, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    if (!BackupRestore::BackupItem(out, code, id)) return std::nullopt;
    return image;
}

void Append(QDataStream& journal, const QByteArray& bytes) {
    journal.writeRawData(bytes.constData(), int(bytes.size()));
}

void WriteNote(const QString& when, qint64 code, const QString& text) {
    switch (code) {
        case kMessageNote:
            WriteLine(Data::DBID, when, kNoteLine, Action::Note, code, 0, 0, QStringLiteral("Message"), text);
            break;
        case kLoginNote:
            WriteLine(Data::DBID, when, kNoteLine, Action::Note, code, 0, 0, QStringLiteral("Login"), text);
            break;
        default: {
            WriteLine(QString(), when, kNoteLine, Action::Note, code, 0, 0, QStringLiteral("Start"),
                      QStringLiteral("Vellinor Version ") + Util5::AppVersion());
            char marker[4];
            qToLittleEndian<qint32>(qint32(kStartNote), marker);
            journals.LogBI.writeRawData(marker, 4);
            journals.LogAI.writeRawData(marker, 4);
            break;
        }
    }
}

}  // namespace

bool OpenLog() {
    const QString base = Clock::Now().date().toString(QStringLiteral("yyyyMMdd"));
    if (QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).isEmpty()) {
        Stop(QStringLiteral("Unable to write log file: SpecialFolder.Preferences not found"));
        return false;
    }
    const QString folder = Paths::PreferencesFolder();
    if (!QFileInfo(folder).isDir()) {
        Stop(QStringLiteral("Unable to create Vellinor in SpecialFolder.Preferences"));
        return false;
    }
    const QString path = folder + QLatin1Char('/') + base;
    if (!HoldLock(folder) || !OpenPrivate(TextFile(), path + QStringLiteral(".log"),
                                          QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        CloseLog();
        Stop(QStringLiteral("Unable to open log file"),
             QStringLiteral("The most common cause of this is attempting to open Vellinor when it is already running. "
                            "You can only have 1 at a time."));
        return false;
    }
    if (!OpenJournal(BIFile(), journals.LogBI, path + QStringLiteral(".bij"))) {
        CloseLog();
        Stop(QStringLiteral("Unable to open before image journal file"));
        return false;
    }
    if (!OpenJournal(AIFile(), journals.LogAI, path + QStringLiteral(".aij"))) {
        CloseLog();
        Stop(QStringLiteral("Unable to open after image journal file"));
        return false;
    }
    return true;
}

void CloseLog() {
    TextFile().close();
    BIFile().close();
    AIFile().close();
}

void LogItem(qint64 phase, qint64 code, const QString& action, qint64 id, const QString& text) {
    if (!IsOpen()) return;
    const QString when = Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (code == kMessageNote || code == kStartNote || code == kLoginNote) {
        // Notes tell of the program, not of stored rows: written at once.
        WriteNote(when, code, text);
        TextFile().flush();
        BIFile().flush();
        AIFile().flush();
        return;
    }
    if (phase != Phase::Before && phase != Phase::After && phase != Phase::Delete) return;
    // The image is the row as the change leaves it, so it is read now; the line and the image go to the files only
    // once the unit that made the change has stored it.
    const std::optional<QByteArray> image = TakeImage(code, id);
    Data::AfterCommit([=] {
        if (!IsOpen()) return;
        if (phase == Phase::Before || phase == Phase::Delete) {
            journals.BIPos = image ? BIFile().pos() : -1;
            if (image) Append(journals.LogBI, *image);
        }
        if (phase == Phase::After) {
            // The image goes after the line's position is taken, so that a line never points at an image that
            // is not there.
            const qint64 aiPos = image ? AIFile().pos() : -1;
            WriteLine(Data::DBID, when, kChangeLine, action, code, journals.BIPos, aiPos, Data::GetRecordName(code),
                      text);
            if (image) Append(journals.LogAI, *image);
        } else if (phase == Phase::Delete) {
            WriteLine(Data::DBID, when, kChangeLine, action, code, journals.BIPos, 0, Data::GetRecordName(code), text);
        }
        TextFile().flush();
        BIFile().flush();
        AIFile().flush();
    });
}

// ---- Change lines of a job, images read in sets ----

namespace {

bool TakeInto(QHash<QPair<qint64, qint64>, QByteArray>& into, qint64 code, const QList<qint64>& ids) {
    if (!IsOpen() || ids.isEmpty()) return true;
    QHash<qint64, QByteArray> images;
    const bool read = BackupRestore::BackupItems(code, ids, images);
    for (auto i = images.cbegin(); i != images.cend(); ++i) into.insert({code, i.key()}, i.value());
    return read;
}

}  // namespace

bool Batch::TakeImages(qint64 code, const QList<qint64>& ids) {
    return TakeInto(images_, code, ids);
}

bool Batch::TakeBeforeImages(qint64 code, const QList<qint64>& ids) {
    return TakeInto(before_, code, ids);
}

void Batch::Add(qint64 phase, qint64 code, const QString& action, qint64 id, const QString& text) {
    lines_.append({phase, code, action, id, text, false, QByteArray()});
}

void Batch::Add(qint64 phase, qint64 code, const QString& action, qint64 id, const QString& text,
                const QByteArray& image) {
    lines_.append({phase, code, action, id, text, true, image});
}

void Batch::AddLines(Batch&& other) {
    lines_.append(std::move(other.lines_));
    images_.insert(other.images_);
    before_.insert(other.before_);
    other = Batch{};
}

QHash<qint64, Batch> Batch::Split(const std::function<qint64(qint64 code, qint64 id)>& owner) {
    QHash<qint64, Batch> out;
    for (Line& l : lines_) {
        Batch& to = out[owner(l.code, l.id)];
        const QPair<qint64, qint64> key{l.code, l.id};
        if (const auto at = images_.constFind(key); at != images_.cend()) to.images_.insert(key, *at);
        if (const auto at = before_.constFind(key); at != before_.cend()) to.before_.insert(key, *at);
        to.lines_.append(std::move(l));
    }
    *this = Batch{};
    return out;
}

void Batch::Write() {
    // Inside a unit the lines wait for its commit, and are gone with its rollback.
    Data::AfterCommit(
        [lines = std::exchange(lines_, {}), images = std::exchange(images_, {}), before = std::exchange(before_, {})] {
            if (!IsOpen()) return;
            const QString when = Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            for (const Line& l : lines) {
                const QByteArray image = l.own ? l.image : images.value({l.code, l.id});
                const bool has = !image.isNull();
                if (l.phase == Phase::Before) {
                    const QByteArray b = l.own ? l.image : before.value({l.code, l.id});
                    const bool hasBefore = !b.isNull();
                    journals.BIPos = hasBefore ? BIFile().pos() : -1;
                    if (hasBefore) Append(journals.LogBI, b);
                } else if (l.phase == Phase::After) {
                    const qint64 aiPos = has ? AIFile().pos() : -1;
                    WriteLine(Data::DBID, when, kChangeLine, l.action, l.code, journals.BIPos, aiPos,
                              Data::GetRecordName(l.code), l.text);
                    if (has) Append(journals.LogAI, image);
                } else if (l.phase == Phase::Delete) {
                    journals.BIPos = has ? BIFile().pos() : -1;
                    if (has) Append(journals.LogBI, image);
                    WriteLine(Data::DBID, when, kChangeLine, l.action, l.code, journals.BIPos, 0,
                              Data::GetRecordName(l.code), l.text);
                }
            }
            TextFile().flush();
            BIFile().flush();
            AIFile().flush();
        });
}

// ---- Debug log ----

namespace {
QFile& DebugLogFile() {
    static QFile file;
    return file;
}
}  // namespace

bool OpenDebugLog() {
    // Reopening replaces the stream, so repeated calls keep one open file.
    QFile& f = DebugLogFile();
    f.close();
    if (QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).isEmpty()) {
        Stop(QStringLiteral("Unable to write log file: SpecialFolder.Preferences not found"));
        return false;
    }
    const QString folder = Paths::PreferencesFolder();
    if (!QFileInfo(folder).isDir()) {
        Stop(QStringLiteral("Unable to create Vellinor in SpecialFolder.Preferences"));
        return false;
    }
    // Kept beside the day log and, like it, readable by its owner only.
    if (!OpenPrivate(f, folder + QStringLiteral("/debug.log"),
                     QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        Stop(QStringLiteral("Unable to open debug.log file"));
        return false;
    }
    Debug::SetLogSink([](const QString& text) {
        if (Data::Session.ShowDebugLog) LogDebugItem(text);
    });
    return true;
}

void CloseDebugLog() {
    Debug::SetLogSink({});
    DebugLogFile().close();
}

void LogDebugItem(const QString& text) {
    QFile& f = DebugLogFile();
    if (!f.isOpen()) return;
    const QString line =
        Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral("  ") + text + QLatin1Char('\n');
    f.write(line.toUtf8());
    f.flush();
}

}  // namespace Log
