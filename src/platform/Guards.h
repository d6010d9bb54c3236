// The rules every path keeps are kept where every path goes through: the doors, the window kit, the session. When
// one sees a path break a rule it reports it here. The program writes the fault to the debug log and goes on with
// the sound thing (the place that found it decides what that is); the test run fails the test that broke it.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace Guards {

// One kind per rule.
enum class Kind {
    TurnInUnit,           // an event-loop turn, a box or a modal window while a unit is open
    ChangeOutsideUnit,    // an INSERT, UPDATE, DELETE or REPLACE sent outside a unit
    UnversionedUpdate,    // an UPDATE of a versioned table that does not raise Seq
    CloseWithOpenWindow,  // the connection closed while a record window is still open
};
QString KindName(Kind kind);

// Reports a broken rule: what names the statement, the unit or the window, and where it was started.
void Fault(Kind kind, const QString& what);

// Where faults go; the default writes them to the debug log. Gives the handler it replaces.
using Handler = std::function<void(Kind kind, const QString& what)>;
Handler SetHandler(Handler handler);

// A place allowed to break one rule, for as long as this scope lives: the place's name must stand in
// scripts/guard-exceptions with its reason (scripts/check-guards fails on a marker without a line, and on a line
// without a marker, so the list only shrinks).
class Excepted {
public:
    Excepted(Kind kind, const char* place);
    ~Excepted();
    Excepted(const Excepted&) = delete;
    Excepted& operator=(const Excepted&) = delete;

private:
    Kind kind_;
};
bool IsExcepted(Kind kind);

// Collects the faults reported while it lives instead of handing them on (the guards' own tests plant faults).
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    // "KindName: what" a line.
    const QStringList& Faults() const { return faults_; }
    bool Has(Kind kind) const;

private:
    QStringList faults_;
    Handler previous_;
};

}  // namespace Guards
