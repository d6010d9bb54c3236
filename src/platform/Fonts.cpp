#include "platform/Fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

namespace Fonts {

namespace {

const QStringList kCommonStandIns = {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                     QStringLiteral("DejaVu Sans")};

struct State {
    QHash<QString, QString> resolved;
    QSet<QString> installed;  // lower case
    bool filled = false;
};

State& Shared() {
    static State state;
    return state;
}

// The chunks of a long PDF file are drawn on worker threads, and each surface resolves its families.
QMutex& Lock() {
    static QMutex lock;
    return lock;
}

// Real families only: QFontDatabase::hasFamily also answers true for a fontconfig alias, which is exactly the
// machine-dependent substitution this module exists to avoid.
bool IsInstalled(const QString& family) {
    State& s = Shared();
    if (!s.filled) {
        for (const QString& f : QFontDatabase::families()) s.installed.insert(f.toLower());
        s.filled = true;
    }
    return s.installed.contains(family.toLower());
}

}  // namespace

QStringList Candidates(const QString& family) {
    QStringList list{family};
    const QString key = family.trimmed().toLower();
    if (key == QLatin1String("arial narrow")) list << QStringLiteral("Liberation Sans Narrow");
    for (const QString& f : kCommonStandIns)
        if (!list.contains(f, Qt::CaseInsensitive)) list << f;
    return list;
}

QString Resolve(const QString& family) {
    const QMutexLocker locked(&Lock());
    auto& cache = Shared().resolved;
    const auto it = cache.constFind(family);
    if (it != cache.constEnd()) return *it;
    QString found;
    for (const QString& candidate : Candidates(family)) {
        if (IsInstalled(candidate)) {
            found = candidate;
            break;
        }
    }
    cache.insert(family, found);
    return found;
}

QFont Make(const QString& family) {
    QFont f;
    const QString resolved = Resolve(family);
    if (!resolved.isEmpty()) f.setFamily(resolved);
    return f;
}

void Reset() {
    const QMutexLocker locked(&Lock());
    Shared() = State();
}

}  // namespace Fonts
