#include "platform/Guards.h"

#include <QDebug>

#include <array>

namespace Guards {

namespace {

void ToLog(Kind kind, const QString& what) {
    qWarning().noquote() << "Rule broken:" << KindName(kind) << "-" << what;
}

Handler& Current() {
    static Handler handler = ToLog;
    return handler;
}

constexpr int kKinds = 4;
std::array<int, kKinds>& Depths() {
    static std::array<int, kKinds> depths{};
    return depths;
}

}  // namespace

QString KindName(Kind kind) {
    switch (kind) {
        case Kind::TurnInUnit:
            return QStringLiteral("event-loop turn or box inside a unit");
        case Kind::ChangeOutsideUnit:
            return QStringLiteral("change outside a unit");
        case Kind::UnversionedUpdate:
            return QStringLiteral("update of a versioned row without a new version");
        case Kind::CloseWithOpenWindow:
            return QStringLiteral("connection closed with a record window open");
    }
    return QStringLiteral("rule");
}

void Fault(Kind kind, const QString& what) {
    if (IsExcepted(kind)) return;
    if (const Handler& handler = Current()) handler(kind, what);
}

Handler SetHandler(Handler handler) {
    Handler previous = std::move(Current());
    Current() = handler ? std::move(handler) : Handler(ToLog);
    return previous;
}

Excepted::Excepted(Kind kind, const char*) : kind_(kind) {
    ++Depths()[static_cast<int>(kind_)];
}
Excepted::~Excepted() {
    --Depths()[static_cast<int>(kind_)];
}
bool IsExcepted(Kind kind) {
    return Depths()[static_cast<int>(kind)] > 0;
}

Capture::Capture() {
    previous_ = SetHandler([this](Kind kind, const QString& what) { faults_ << KindName(kind) + ": " + what; });
}
Capture::~Capture() {
    SetHandler(std::move(previous_));
}

bool Capture::Has(Kind kind) const {
    const QString name = KindName(kind) + ": ";
    for (const QString& fault : faults_)
        if (fault.startsWith(name)) return true;
    return false;
}

}  // namespace Guards
