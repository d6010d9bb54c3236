#include "platform/TurnGuard.h"

#include "platform/Guards.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QObject>
#include <QPointer>

namespace TurnGuard {

namespace {

Probe probe = nullptr;
// The unit a turn was last reported for: the event loop turns many times inside one, and once names it.
quint64 reported = 0;
QPointer<QAbstractEventDispatcher> watched;

OpenUnit Open() {
    return probe ? probe() : OpenUnit();
}

void Report(const OpenUnit& unit, const QString& what) {
    if (Guards::IsExcepted(Guards::Kind::TurnInUnit)) return;
    reported = unit.serial;
    Guards::Fault(Guards::Kind::TurnInUnit, what + QStringLiteral(" inside the unit ") + unit.name);
}

// Every processEvents and every pass of an event loop wakes the dispatcher (or is about to let it sleep).
void TurnSeen() {
    const OpenUnit unit = Open();
    if (unit.serial == 0 || unit.serial == reported) return;
    Report(unit, QStringLiteral("An event-loop turn (processEvents or a nested event loop)"));
}

// A posted event of its own waits in the queue while a unit is open: when it is delivered before the unit ends,
// somebody sent the posted events inside the unit.
class Sentinel : public QObject {
public:
    static int Type() {
        static const int type = QEvent::registerEventType();
        return type;
    }
    void Post() {
        if (pending_) return;
        pending_ = true;
        QCoreApplication::postEvent(this, new QEvent(QEvent::Type(Type())));
    }

protected:
    bool event(QEvent* e) override {
        if (e->type() != Type()) return QObject::event(e);
        pending_ = false;
        const OpenUnit unit = Open();
        if (unit.serial != 0 && unit.serial != reported)
            Report(unit, QStringLiteral("Posted events sent (sendPostedEvents)"));
        return true;
    }

private:
    bool pending_ = false;
};

void Watch() {
    QAbstractEventDispatcher* dispatcher =
        QCoreApplication::instance() ? QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread())
                                     : nullptr;
    if (!dispatcher || dispatcher == watched) return;
    watched = dispatcher;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, dispatcher, TurnSeen, Qt::DirectConnection);
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, TurnSeen, Qt::DirectConnection);
}

}  // namespace

void SetProbe(Probe p) {
    probe = p;
    Watch();
}

void UnitBegun() {
    if (!QCoreApplication::instance()) return;
    static Sentinel* sentinel = [] {
        auto* s = new Sentinel;
        s->setParent(QCoreApplication::instance());
        return s;
    }();
    sentinel->Post();
}

bool Check(const QString& what) {
    const OpenUnit unit = Open();
    if (unit.serial == 0) return false;
    Report(unit, what);
    return true;
}

QString Place(const std::source_location& where) {
    QString file = QString::fromUtf8(where.file_name());
    if (const qsizetype src = file.lastIndexOf(QStringLiteral("/src/")); src >= 0)
        file = file.mid(src + 5);
    else if (const qsizetype tests = file.lastIndexOf(QStringLiteral("/tests/")); tests >= 0)
        file = file.mid(tests + 1);
    return file + QLatin1Char(':') + QString::number(where.line());
}

}  // namespace TurnGuard
