// The rules every path keeps are kept where every path goes through: the doors, the window kit, the session. When
// one sees a path break a rule it reports it here. The program writes the fault to the debug log and goes on with
// the sound thing (the place that found it decides what that is); the test run fails the test that broke it.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <source_location>
#include <string_view>
#include <vector>

namespace Guards {

// One kind per rule; Count last, for the tables kept per kind.
enum class Kind {
    TurnInUnit,           // an event-loop turn, a box or a modal window while a unit is open
    ChangeOutsideUnit,    // an INSERT, UPDATE, DELETE or REPLACE sent outside a unit
    UnversionedUpdate,    // an UPDATE of a versioned table that does not raise Seq
    CloseWithOpenWindow,  // the connection closed while a record window is still open
    DeleteOutsideDoor,    // a DELETE or TRUNCATE of a record table outside the deletion's door and the set jobs
    ChangeThroughSelect,  // an INSERT, UPDATE, DELETE, REPLACE or TRUNCATE sent through the select door
    HiddenChange,         // a statement whose change the guards cannot read: an executable comment, EXECUTE
                          // IMMEDIATE, or a structured change whose table is more than one table's name
    DoorOffThread,        // a door used from a thread other than the one the connection and its units belong to
    EditsEnded,           // a record window with unsaved edits ended past its close (delete, deleteLater, hide)
    Count
};
QString KindName(Kind kind);

// What a statement touches, for an exception that covers only some tables or columns: the tables it changes, and
// for an UPDATE the columns it assigns, as table.Column.
struct Scope {
    QStringList tables;
    QStringList columns;
};

// Reports a broken rule: what names the statement, the unit or the window, and where it was started. Dropped when an
// open exception of the kind covers scope.
void Fault(Kind kind, const QString& what, const Scope& scope = {});

// Where faults go; the default writes them to the debug log. Gives the handler it replaces.
using Handler = std::function<void(Kind kind, const QString& what)>;
Handler SetHandler(Handler handler);

// A place allowed to break one rule (a row of platform/Guards_PlaceList.h); covers: see there.
struct Place {
    Kind kind;
    const char* tag;
    const char* file;
    int markers;
    const char* covers;
    const char* reason;
};

}  // namespace Guards

#include "platform/Guards_PlaceList.h"

namespace Guards {

namespace Detail {
constexpr bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}
constexpr bool Listed(std::string_view tag, std::string_view file) {
    for (const Place& p : kPlaces)
        if (tag == p.tag && EndsWith(file, p.file)) return true;
    return false;
}
}  // namespace Detail

// A marker's tag, checked when the marker is compiled: a tag the place list does not give for the marker's own file
// is no constant expression, so the marker does not compile.
class Tag {
public:
    // NOLINTNEXTLINE(google-explicit-constructor): a marker names its tag as a plain literal
    consteval Tag(const char* tag, std::source_location where = std::source_location::current())
        : tag_(tag), file_(where.file_name()) {
        if (!Detail::Listed(tag, where.file_name()))
            throw "an excepted place must stand in platform/Guards_PlaceList.h";
    }
    const char* Name() const { return tag_; }
    const char* File() const { return file_; }

private:
    const char* tag_;
    const char* file_;
};

// A place allowed to break one rule, for as long as this scope lives, within what its row covers. The tag stays known
// while the scope lives, so a fault met meanwhile names the exception that was open.
class Excepted {
public:
    Excepted(Kind kind, Tag tag);
    ~Excepted();
    Excepted(const Excepted&) = delete;
    Excepted& operator=(const Excepted&) = delete;

private:
    const Place* place_;
};
// Whether an open exception of the kind covers scope (an exception that covers everything covers any scope; one
// that covers some tables or columns covers a scope only when all of its tables and columns are among them).
bool IsExcepted(Kind kind, const Scope& scope = {});

// One reported fault: its kind and its text.
struct Caught {
    Kind kind;
    QString what;
};

// Collects the faults reported while it lives instead of handing them on (the guards' own tests plant faults).
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<Caught>& Caughts() const { return caught_; }
    // "KindName: what" a line.
    QStringList Faults() const;
    bool Has(Kind kind) const;

private:
    std::vector<Caught> caught_;
    Handler previous_;
};

}  // namespace Guards
