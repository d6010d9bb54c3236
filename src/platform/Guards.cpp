/*
 * Passes a reported rule break to one replaceable handler, unless an exception open at that moment
 * covers it. Excepted objects put their table row on a shared stack while they live. Fault asks
 * IsExcepted, which walks that stack, and hands what is left to the current handler, with the open
 * exceptions that did not cover it added to the text. Capture swaps in a handler that collects
 * faults and puts the former one back at its end. The handler and the stack exist once for the
 * process, not once per thread.
 */
#include "platform/Guards.h"

#include <QDebug>

#include <iterator>

namespace Guards {

namespace {

// noquote keeps the texts from being printed with quotation marks and escapes.
void ToLog(Kind kind, const QString& what) {
    qWarning().noquote() << "Rule broken:" << KindName(kind) << "-" << what;
}

// Made on first use, so a fault reported while other static objects are still being built already
// finds the log handler. The reference lets SetHandler replace the stored handler in place.
Handler& Current() {
    static Handler handler = ToLog;
    return handler;
}

// One name per kind: a kind added without its name does not compile.
constexpr const char* kNames[] = {
    "event-loop turn or box inside a unit",
    "change outside a unit",
    "update of a versioned row without a new version",
    "connection closed with a record window open",
    "deletion of a record table's rows outside the deletion's door",
    "change sent through the select door",
    "statement whose change the guards cannot read",
    "door used off its thread",
    "record window with unsaved edits ended without its question",
};
// The array takes its length from its entries, so a missing name leaves it shorter than Count.
// Only the number is checked: KindName indexes by the enum's value, so the names must also stand
// in the enum's order.
static_assert(std::size(kNames) == size_t(Kind::Count), "every rule has its name");

// The exceptions open now, innermost last.
std::vector<const Place*>& Open() {
    // The pointers lead into kPlaces, which lasts for the whole program, so the list owns nothing.
    // The same row can be in it twice when scopes for one place nest.
    static std::vector<const Place*> open;
    return open;
}

// A star counts only at the end, where it makes the rest a prefix: "_tmp*" matches "_TMP_a" and
// "_tmp", but not "tmp". Elsewhere it is an ordinary character. Case is ignored in both forms.
bool Matches(const QString& name, const QString& pattern) {
    if (pattern.endsWith(QLatin1Char('*'))) return name.startsWith(pattern.chopped(1), Qt::CaseInsensitive);
    return name.compare(pattern, Qt::CaseInsensitive) == 0;
}

// Each name in the scope must match at least one pattern. With covers "btkt,stkt", a scope of btkt
// alone is covered, while btkt with staff is not, as staff matches neither pattern.
bool Covers(const Place& place, const Scope& scope) {
    const QString covers = QString::fromUtf8(place.covers);
    // Comes before the check for missing names: a row without patterns covers even a scope that
    // names nothing.
    if (covers.isEmpty()) return true;
    // Updates without a new version are judged by column, so their patterns have the form
    // table.Column; the other kinds are judged by table name.
    const QStringList patterns = covers.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // What is covered must be named: a scope that says nothing is not taken to be within the cover.
    const QStringList& names = place.kind == Kind::UnversionedUpdate ? scope.columns : scope.tables;
    if (names.isEmpty()) return false;
    for (const QString& name : names) {
        bool covered = false;
        for (const QString& pattern : patterns) covered = covered || Matches(name, pattern.trimmed());
        if (!covered) return false;
    }
    return true;
}

// The open exceptions of the kind that did not cover the fault, for its text.
QString OpenOf(Kind kind) {
    // Fault calls this only after IsExcepted has said no, so each row of this kind still on the
    // stack is one whose patterns did not fit the scope.
    QStringList tags;
    for (const Place* p : Open())
        if (p->kind == kind)
            tags << QString::fromUtf8(p->tag) + QStringLiteral(" (") + QString::fromUtf8(p->file) + u')';
    // The text starts with a space because Fault appends it straight to its message; with no such
    // exception open the message stays as it was.
    return tags.isEmpty() ? QString() : QStringLiteral(" [open exception: ") + tags.join(QStringLiteral(", ")) + u']';
}

}  // namespace

QString KindName(Kind kind) {
    // Count itself, or a number cast to Kind from outside the enum, gets the general word instead
    // of reading past the table. A negative number turns into a very large index and is caught by
    // the same test.
    const auto index = size_t(kind);
    return index < std::size(kNames) ? QString::fromLatin1(kNames[index]) : QStringLiteral("rule");
}

void Fault(Kind kind, const QString& what, const Scope& scope) {
    // Asked before the handler is, so a covered fault reaches neither the log nor a Capture.
    if (IsExcepted(kind, scope)) return;
    if (const Handler& handler = Current()) handler(kind, what + OpenOf(kind));
}

Handler SetHandler(Handler handler) {
    // The move leaves the stored handler in no defined state, so the assignment after it must
    // follow in every case. An empty handler passed in selects the log again rather than silence.
    Handler previous = std::move(Current());
    Current() = handler ? std::move(handler) : Handler(ToLog);
    return previous;
}

// Tag has already checked at compile time that some row gives this tag for this file, but it does
// not know the kind. The kind is matched here, at run time. The row's file is compared as the end
// of the compiler's path, so a build from an absolute path finds it too.
Excepted::Excepted(Kind kind, Tag tag) : place_(nullptr) {
    // The loop runs to the end, so if several rows match, the last one is used.
    for (const Place& p : kPlaces)
        if (p.kind == kind && std::string_view(p.tag) == tag.Name() && Detail::EndsWith(tag.File(), p.file))
            place_ = &p;
    // The tag is listed for the file, but for another rule: it excepts nothing, and no exception open around it
    // hides the fault.
    if (!place_) {
        // Calls the handler directly, since Fault would first ask the open exceptions of this
        // kind.
        if (const Handler& handler = Current())
            handler(kind, QStringLiteral("the marker ") + QString::fromUtf8(tag.Name()) + QStringLiteral(" in ") +
                              QString::fromUtf8(tag.File()) + QStringLiteral(" is not listed for this rule"));
        // place_ stays null, which tells the destructor that nothing was pushed.
        return;
    }
    Open().push_back(place_);
}

// Searches from the innermost end and removes one entry only. With A, B, A open, ending an A scope
// leaves A, B, so the outer A still holds. Scopes that do not end in strict reverse order still
// remove their own row.
Excepted::~Excepted() {
    if (!place_) return;
    std::vector<const Place*>& open = Open();
    for (auto it = open.end(); it != open.begin();) {
        // Steps back before reading, because end() points past the last entry; an empty list never
        // enters the loop.
        --it;
        if (*it == place_) {
            open.erase(it);
            return;
        }
    }
}

// A single exception must cover the whole scope; covers are not added together. With one open for
// skill and another for etypeset, a statement changing both tables is not excepted.
bool IsExcepted(Kind kind, const Scope& scope) {
    for (const Place* p : Open())
        if (p->kind == kind && Covers(*p, scope)) return true;
    return false;
}

Capture::Capture() {
    // The handler keeps this object's address, which stays valid because a Capture can be neither
    // copied nor moved. When Captures nest, only the innermost receives the faults.
    previous_ = SetHandler([this](Kind kind, const QString& what) { caught_.push_back({kind, what}); });
}
Capture::~Capture() {
    // Nested Captures must end innermost first, because each puts back the handler it found, and
    // that handler may belong to the Capture around it.
    SetHandler(std::move(previous_));
}

QStringList Capture::Faults() const {
    QStringList lines;
    for (const Caught& c : caught_) lines << KindName(c.kind) + QStringLiteral(": ") + c.what;
    return lines;
}

bool Capture::Has(Kind kind) const {
    for (const Caught& c : caught_)
        if (c.kind == kind) return true;
    return false;
}

}  // namespace Guards
