#include "log/StackCleaner.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Frames of the start-up code that every stack ends with and that tell nobody anything.
const QStringList& StartupFrames() {
    static const QStringList frames{
        QStringLiteral("_NewAppInstance"),
        QStringLiteral("_Main"),
        QStringLiteral("% main"),
        QStringLiteral("Runtime._RuntimeRun%%"),
        QStringLiteral("Runtime._RuntimeRegisterAppObject%%o<App>"),
    };
    return frames;
}

const QRegularExpression& BacktraceFrame() {
    // glibc's form: module(symbol+0x1f) [0x4005d4], module(+0x1f) [0x...] or module [0x...].
    static const QRegularExpression re(
        QStringLiteral("^(.*?)(?:\\(([^()+]*)(\\+0x[0-9a-fA-F]+)?\\))? \\[(0x[0-9a-fA-F]+)\\]$"));
    return re;
}

QString Demangled(const QString& symbol) {
    int status = 0;
    const QByteArray mangled = symbol.toLatin1();
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? QString::fromLatin1(name.get()) : symbol;
}

}  // namespace

RuntimeException::RuntimeException(const std::string& message)
    : std::runtime_error(message), stack_(StackCleaner::CurrentStack(1)) {}

namespace StackCleaner {

QStringList ParseParams(const QString& codes) {
    enum State { Code, ClassName, EnumName, SignedWidth, UnsignedWidth, FloatWidth, ArrayDims };
    QStringList types;
    std::vector<std::pair<qsizetype, int>> arrayMarks;  // position, dimensions
    std::vector<qsizetype> byrefMarks;
    State state = Code;
    QString name;
    bool afterInteger = false;  // an enumeration's name may follow an integer code

    for (const QChar ch : codes) {
        const int digit = ch.isDigit() ? ch.digitValue() : 0;
        switch (state) {
            case Code: {
                const bool enumFollows = afterInteger && ch == QLatin1Char('<');
                afterInteger = false;
                if (enumFollows) {
                    state = EnumName;
                    break;
                }
                switch (ch.unicode()) {
                    case 'i':
                        state = SignedWidth;
                        break;
                    case 'u':
                        state = UnsignedWidth;
                        break;
                    case 'o':
                        state = ClassName;
                        break;
                    case 'f':
                        state = FloatWidth;
                        break;
                    case 'A':
                        state = ArrayDims;
                        break;
                    case 'b':
                        types << QStringLiteral("boolean");
                        break;
                    case 's':
                        types << QStringLiteral("string");
                        break;
                    case 'c':
                        types << QStringLiteral("color");
                        break;
                    case '&':
                        byrefMarks.push_back(types.size());
                        break;
                    default:
                        break;  // codes the declaration does not show
                }
                break;
            }
            case ClassName:
                if (ch == QLatin1Char('>')) {
                    types << name;
                    name.clear();
                    state = Code;
                } else if (ch != QLatin1Char('<')) {
                    name += ch;
                }
                break;
            case EnumName:
                // An integer that holds an enumeration is shown by the enumeration's name.
                if (ch == QLatin1Char('>')) {
                    if (!types.isEmpty() && !name.isEmpty()) types.last() = name;
                    name.clear();
                    state = Code;
                } else if (ch != QLatin1Char('<')) {
                    name += ch;
                }
                break;
            case SignedWidth:
            case UnsignedWidth:
                types << (state == SignedWidth ? QStringLiteral("int") : QStringLiteral("uint")) +
                             QString::number(8 * digit);
                afterInteger = true;
                state = Code;
                break;
            case FloatWidth:
                if (ch == QLatin1Char('4'))
                    types << QStringLiteral("single");
                else if (ch == QLatin1Char('8'))
                    types << QStringLiteral("double");
                state = Code;
                break;
            case ArrayDims:
                arrayMarks.emplace_back(types.size(), digit);
                state = Code;
                break;
        }
    }

    for (const auto& [position, dimensions] : arrayMarks)
        if (position < types.size())
            types[position] += QLatin1Char('(') + QString(qMax(0, dimensions - 1), QLatin1Char(',')) + QLatin1Char(')');
    for (const qsizetype position : byrefMarks)
        if (position < types.size()) types[position].prepend(QStringLiteral("byref "));
    return types;
}

QString CleanMangledFunction(const QString& line) {
    if (StartupFrames().contains(line)) return QString();
    const QStringList fields = line.split(QLatin1Char('%'));
    if (fields.size() < 3) return QString();
    QString name = fields[0];

    QString result;
    if (!fields[1].isEmpty()) {
        const QStringList types = ParseParams(fields[1]);
        if (!types.isEmpty()) result = types.last();
    }
    QStringList params = ParseParams(fields[2]);

    if (name.contains(QLatin1Char('$'))) {
        if (!params.isEmpty()) params.first().prepend(QStringLiteral("extends "));
        name.remove(QLatin1Char('$'));
    } else if (!params.isEmpty() && params.first() == name.section(QLatin1Char('.'), 0, 0)) {
        params.removeFirst();  // the object the method was called on
    }
    if (name.contains(QLatin1Char('='))) {
        if (!params.isEmpty()) params.last().prepend(QStringLiteral("assigns "));
        name.remove(QLatin1Char('='));
    }
    if (name.contains(QLatin1Char('*'))) {
        if (!params.isEmpty()) params.last().prepend(QStringLiteral("paramarray "));
        name.remove(QLatin1Char('*'));
    }
    QString kind;
    if (name.contains(QLatin1Char('#'))) {
        kind = QStringLiteral("Event");
        name.remove(QLatin1Char('#'));
    } else {
        kind = result.isEmpty() ? QStringLiteral("Sub") : QStringLiteral("Function");
    }

    QString declaration = kind + QLatin1Char(' ') + name;
    declaration += params.isEmpty() ? QStringLiteral("()")
                                    : QStringLiteral("( ") + params.join(QStringLiteral(", ")) + QStringLiteral(" )");
    if (!result.isEmpty()) declaration += QStringLiteral(" as ") + result;
    return declaration;
}

QString DemangleFrame(const QString& line) {
    const QRegularExpressionMatch m = BacktraceFrame().match(line);
    if (!m.hasMatch()) return line;
    const QString symbol = m.captured(2);
    if (!symbol.isEmpty()) return Demangled(symbol);
    const QString module = QFileInfo(m.captured(1)).fileName();
    const QString offset = m.captured(3);
    return offset.isEmpty() ? module + QLatin1Char(' ') + m.captured(4) : module + offset;
}

QStringList CleanStack(const QStringList& stack) {
    QStringList lines;
    for (const QString& frame : stack) {
        const QString shown =
            BacktraceFrame().match(frame).hasMatch() ? DemangleFrame(frame) : CleanMangledFunction(frame);
        if (!shown.isEmpty()) lines << shown;
    }
    return lines;
}

QStringList CleanStack(const std::exception& e) {
    if (const auto* own = dynamic_cast<const RuntimeException*>(&e)) return CleanStack(own->Stack());
    return {};
}

QStringList CurrentStack(int skip) {
    void* frames[64];
    const int count = backtrace(frames, 64);
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    QStringList lines;
    if (!symbols) return lines;
    for (int i = 1 + qMax(0, skip); i < count; ++i) lines << QString::fromLocal8Bit(symbols.get()[i]);
    return lines;
}

}  // namespace StackCleaner
