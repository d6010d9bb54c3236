#include "data/Data_Statements.h"

#include <QHash>
#include <QSet>

#include <cstdint>
#include <memory>
#include <vector>

namespace Data {

namespace {

struct Token {
    enum class Kind { Word, Name, Text, Symbol };
    Kind kind;
    QString text;  // a word upper-cased, a backquoted name without its quotes
    int depth;     // how many brackets stand open around it
};

bool IsWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('@');
}

// The statement's words, names, texts and signs, comments left out. A comment the server runs as statement text
// ("/*!" or "/*M!") is left out too, and told in executable.
std::vector<Token> Tokens(const QString& sql, bool* executable = nullptr) {
    std::vector<Token> tokens;
    int depth = 0;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('#') || (c == QLatin1Char('-') && sql.mid(i, 2) == QLatin1String("--"))) {
            while (i < n && sql[i] != QLatin1Char('\n')) ++i;
        } else if (c == QLatin1Char('/') && sql.mid(i, 2) == QLatin1String("/*")) {
            if (executable && (sql.mid(i, 3) == QLatin1String("/*!") ||
                               sql.mid(i, 4).compare(QLatin1String("/*M!"), Qt::CaseInsensitive) == 0))
                *executable = true;
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('`') || c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A quote doubled inside stands for itself; a backslash keeps the next character inside a text.
            QString text;
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                if (c != QLatin1Char('`') && sql[j] == QLatin1Char('\\') && j + 1 < n) {
                    text += sql[++j];
                } else if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        text += c;
                        ++j;
                    } else {
                        break;
                    }
                } else {
                    text += sql[j];
                }
            }
            tokens.push_back({c == QLatin1Char('`') ? Token::Kind::Name : Token::Kind::Text, text, depth});
            i = j + 1;
        } else if (IsWordChar(c)) {
            qsizetype j = i;
            while (j < n && IsWordChar(sql[j])) ++j;
            tokens.push_back({Token::Kind::Word, sql.mid(i, j - i), depth});
            i = j;
        } else {
            if (c == QLatin1Char(')')) --depth;
            tokens.push_back({Token::Kind::Symbol, QString(c), depth});
            if (c == QLatin1Char('(')) ++depth;
            ++i;
        }
    }
    return tokens;
}

bool IsWord(const Token& t, const char* word) {
    return t.kind == Token::Kind::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// The tokens of the statement the server runs: SET STATEMENT var=value, ... FOR stmt runs stmt, so the settings
// in front are passed over.
std::vector<Token> StatementTokens(const QString& sql, bool* executable = nullptr) {
    std::vector<Token> t = Tokens(sql, executable);
    if (t.size() < 2 || !IsWord(t[0], "SET") || !IsWord(t[1], "STATEMENT")) return t;
    for (size_t i = 2; i < t.size(); ++i)
        if (t[i].depth == 0 && IsWord(t[i], "FOR")) {
            t.erase(t.begin(), t.begin() + std::ptrdiff_t(i + 1));
            return t;
        }
    return t;
}

bool IsSymbol(const Token& t, char symbol) {
    return t.kind == Token::Kind::Symbol && t.text == QLatin1Char(symbol);
}

bool IsJoinWord(const Token& t) {
    for (const char* w : {"JOIN", "INNER", "LEFT", "RIGHT", "CROSS", "STRAIGHT_JOIN", "NATURAL", "OUTER"})
        if (IsWord(t, w)) return true;
    return false;
}

// A word that follows a table in its list and is no alias of it.
bool EndsTable(const Token& t) {
    if (t.kind != Token::Kind::Word) return t.kind != Token::Kind::Name;
    for (const char* w : {"ON", "USING", "SET", "WHERE", "USE", "FORCE", "IGNORE", "ORDER", "LIMIT", "FROM",
                          "PARTITION", "VALUES", "VALUE", "SELECT"})
        if (IsWord(t, w)) return true;
    return IsJoinWord(t);
}

bool IsIdentifier(const Token& t) {
    return t.kind == Token::Kind::Word || t.kind == Token::Kind::Name;
}

// The tables of a table list from i up to a word of stop at the list's own depth: each table's name (its database
// left out) by the name and by its alias; a derived table's alias names no table.
struct TableList {
    QStringList tables;
    QHash<QString, QString> byName;  // name or alias, lower-cased: the table ("" for a derived table)
    size_t end = 0;
};

// A name, qualified or not, starting at i: its last part; i is left after it.
QString QualifiedName(const std::vector<Token>& t, size_t& i) {
    QString name = t[i].text;
    ++i;
    while (i + 1 < t.size() && IsSymbol(t[i], '.') && IsIdentifier(t[i + 1])) {
        name = t[i + 1].text;
        i += 2;
    }
    return name;
}

TableList ReadTables(const std::vector<Token>& t, size_t i, const QStringList& stop) {
    TableList list;
    const int depth = i < t.size() ? t[i].depth : 0;
    const auto stops = [&](const Token& token) {
        if (token.depth != depth || token.kind != Token::Kind::Word) return false;
        for (const QString& w : stop)
            if (token.text.compare(w, Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    bool expectTable = true;
    while (i < t.size() && !stops(t[i]) && !IsSymbol(t[i], ';')) {
        const Token& token = t[i];
        if (IsSymbol(token, '(')) {
            if (i + 1 < t.size() && (IsWord(t[i + 1], "SELECT") || IsWord(t[i + 1], "WITH"))) {
                // A derived table: passed over whole, its alias names no stored table.
                const int inner = token.depth;
                for (++i; i < t.size() && !(IsSymbol(t[i], ')') && t[i].depth == inner);) ++i;
                ++i;
                if (i < t.size() && IsWord(t[i], "AS")) ++i;
                if (i < t.size() && IsIdentifier(t[i]) && !EndsTable(t[i]))
                    list.byName.insert(t[i++].text.toLower(), {});
                expectTable = false;
                continue;
            }
            expectTable = true;  // a bracketed join
            ++i;
            continue;
        }
        if (IsSymbol(token, ',') || IsJoinWord(token)) {
            expectTable = true;
            ++i;
            continue;
        }
        if (IsWord(token, "ON")) {
            // The join's condition, up to the next table of the list or the list's end.
            const int on = token.depth;
            for (++i; i < t.size() && !stops(t[i]) && !IsSymbol(t[i], ';'); ++i) {
                if (t[i].depth < on || (t[i].depth == on && (IsSymbol(t[i], ',') || IsJoinWord(t[i])))) break;
                if (IsSymbol(t[i], ')') && t[i].depth == on - 1) break;
            }
            continue;
        }
        if (expectTable && IsIdentifier(token) && !EndsTable(token)) {
            const QString table = QualifiedName(t, i);
            list.tables << table;
            list.byName.insert(table.toLower(), table);
            if (i < t.size() && IsWord(t[i], "AS")) ++i;
            if (i < t.size() && IsIdentifier(t[i]) && !EndsTable(t[i]))
                list.byName.insert(t[i++].text.toLower(), table);
            expectTable = false;
            continue;
        }
        ++i;
    }
    list.end = i;
    return list;
}

size_t SkipWords(const std::vector<Token>& t, size_t i, std::initializer_list<const char*> words) {
    for (bool skipped = true; skipped && i < t.size();) {
        skipped = false;
        for (const char* w : words)
            if (IsWord(t[i], w)) {
                ++i;
                skipped = true;
                break;
            }
    }
    return i;
}

struct Assignment {
    QString qualifier;  // lower-cased; empty when bare
    QString column;
    bool raises = false;  // the value is the same column plus a number above nought
};

// Whether the value from i (just after an assignment's '=') is the column itself plus a positive number, as
// col+1 or t.col + 2: only that is a new version; col=col or col=1 is none.
bool RaisesItself(const std::vector<Token>& t, size_t i, const Assignment& a) {
    if (i >= t.size() || !IsIdentifier(t[i])) return false;
    std::vector<QString> parts{t[i].text};
    while (i + 2 < t.size() && IsSymbol(t[i + 1], '.') && IsIdentifier(t[i + 2])) {
        parts.push_back(t[i + 2].text);
        i += 2;
    }
    if (parts.back().compare(a.column, Qt::CaseInsensitive) != 0) return false;
    const QString qualifier = parts.size() > 1 ? parts[parts.size() - 2].toLower() : QString();
    if (qualifier != a.qualifier) return false;
    if (i + 2 >= t.size() || !IsSymbol(t[i + 1], '+') || t[i + 2].kind != Token::Kind::Word) return false;
    bool number = false;
    const qint64 step = t[i + 2].text.toLongLong(&number);
    if (!number || step <= 0) return false;
    // Nothing more of the value: col+1*0 or col+1-1 is no raise either.
    return i + 3 >= t.size() || t[i + 3].depth != t[i].depth || IsSymbol(t[i + 3], ',') ||
           (t[i + 3].kind == Token::Kind::Word &&
            (IsWord(t[i + 3], "WHERE") || IsWord(t[i + 3], "ORDER") || IsWord(t[i + 3], "LIMIT"))) ||
           IsSymbol(t[i + 3], ';');
}

// The assignments of a SET list from i, up to a word of the list's end at its depth.
std::vector<Assignment> ReadAssignments(const std::vector<Token>& t, size_t i, int depth) {
    std::vector<Assignment> sets;
    bool atStart = true;
    for (; i < t.size(); ++i) {
        const Token& token = t[i];
        if (token.depth == depth &&
            (IsWord(token, "WHERE") || IsWord(token, "ORDER") || IsWord(token, "LIMIT") || IsSymbol(token, ';')))
            break;
        if (token.depth != depth) continue;
        if (IsSymbol(token, ',')) {
            atStart = true;
            continue;
        }
        if (!atStart || !IsIdentifier(token)) continue;
        atStart = false;
        std::vector<QString> parts{token.text};
        while (i + 2 < t.size() && IsSymbol(t[i + 1], '.') && IsIdentifier(t[i + 2])) {
            parts.push_back(t[i + 2].text);
            i += 2;
        }
        Assignment a;
        a.column = parts.back();
        if (parts.size() > 1) a.qualifier = parts[parts.size() - 2].toLower();
        if (i + 1 < t.size() && IsSymbol(t[i + 1], '=')) a.raises = RaisesItself(t, i + 2, a);
        sets.push_back(a);
    }
    return sets;
}

// The UPDATE's table list and the assignments of its SET.
struct Update {
    TableList tables;
    std::vector<Assignment> sets;
};

bool ReadUpdate(const std::vector<Token>& t, Update& update) {
    if (t.empty() || !IsWord(t[0], "UPDATE")) return false;
    const size_t first = SkipWords(t, 1, {"LOW_PRIORITY", "IGNORE"});
    update.tables = ReadTables(t, first, {QStringLiteral("SET")});
    size_t i = update.tables.end;
    if (i >= t.size()) return true;
    update.sets = ReadAssignments(t, i + 1, t[i].depth);  // after SET
    return true;
}

// The table an assignment changes, or empty when the text alone does not say.
QString TableOf(const Update& update, const Assignment& a) {
    if (!a.qualifier.isEmpty()) return update.tables.byName.value(a.qualifier, a.qualifier);
    return update.tables.tables.size() == 1 ? update.tables.tables.front() : QString();
}

bool IsChange(const std::vector<Token>& t) {
    size_t i = 0;
    while (i < t.size() && IsSymbol(t[i], '(')) ++i;
    if (i >= t.size()) return false;
    for (const char* w : {"INSERT", "UPDATE", "DELETE", "REPLACE"})
        if (IsWord(t[i], w)) return true;
    return false;
}

QStringList Changed(const std::vector<Token>& t) {
    if (t.empty()) return {};
    if (IsWord(t[0], "INSERT") || IsWord(t[0], "REPLACE")) {
        size_t i = SkipWords(t, 1, {"LOW_PRIORITY", "DELAYED", "HIGH_PRIORITY", "IGNORE", "INTO"});
        if (i < t.size() && IsIdentifier(t[i])) return {QualifiedName(t, i)};
        return {};
    }
    if (IsWord(t[0], "UPDATE")) {
        Update update;
        ReadUpdate(t, update);
        QStringList changed;
        for (const Assignment& a : update.sets) {
            const QString table = TableOf(update, a);
            if (table.isEmpty()) return update.tables.tables;  // not told: every table it names may change
            if (!changed.contains(table, Qt::CaseInsensitive)) changed << table;
        }
        return changed.isEmpty() ? update.tables.tables : changed;
    }
    if (IsWord(t[0], "DELETE")) {
        size_t i = SkipWords(t, 1, {"LOW_PRIORITY", "QUICK", "IGNORE"});
        if (i < t.size() && IsWord(t[i], "FROM")) {
            const TableList from = ReadTables(
                t, i + 1,
                {QStringLiteral("WHERE"), QStringLiteral("USING"), QStringLiteral("ORDER"), QStringLiteral("LIMIT")});
            return from.tables.isEmpty() ? QStringList() : QStringList{from.tables.front()};
        }
        // DELETE t1, t2 FROM ...: the tables named before FROM, by name or alias.
        QStringList named;
        for (; i < t.size() && !IsWord(t[i], "FROM"); ++i)
            if (IsIdentifier(t[i]) && !(i + 1 < t.size() && IsSymbol(t[i + 1], '.')) && !IsSymbol(t[i], '*'))
                named << t[i].text;
        if (i >= t.size()) return named;
        const TableList from =
            ReadTables(t, i + 1, {QStringLiteral("WHERE"), QStringLiteral("ORDER"), QStringLiteral("LIMIT")});
        QStringList changed;
        for (const QString& n : named) changed << from.byName.value(n.toLower(), n);
        return changed;
    }
    return {};
}

QStringList Removed(const std::vector<Token>& t) {
    if (t.empty()) return {};
    if (IsWord(t[0], "DELETE")) return Changed(t);
    if (!IsWord(t[0], "TRUNCATE")) return {};
    size_t i = SkipWords(t, 1, {"TABLE"});
    if (i < t.size() && IsIdentifier(t[i])) return {QualifiedName(t, i)};
    return {};
}

// The tables a change may leave without a new version, before asking which of them carry `Seq`: every table of a
// REPLACE, the table of an INSERT ... ON DUPLICATE KEY UPDATE whose assignments do not raise Seq, and each table an
// UPDATE changes that gets no assignment raising its Seq.
QStringList Unraised(const std::vector<Token>& t) {
    if (t.empty()) return {};
    if (IsWord(t[0], "REPLACE")) {
        // A REPLACE deletes the stored row and writes a new one with whatever Seq it is given: never a new version.
        return Changed(t);
    }
    if (IsWord(t[0], "INSERT")) {
        // INSERT ... ON DUPLICATE KEY UPDATE changes a stored row when the key is taken: its assignments raise Seq.
        size_t i = 0;
        while (i + 3 < t.size() && !(t[i].depth == 0 && IsWord(t[i], "ON") && IsWord(t[i + 1], "DUPLICATE") &&
                                     IsWord(t[i + 2], "KEY") && IsWord(t[i + 3], "UPDATE")))
            ++i;
        if (i + 3 >= t.size()) return {};
        const QStringList tables = Changed(t);
        if (tables.isEmpty()) return {};
        bool raised = false;
        for (const Assignment& a : ReadAssignments(t, i + 4, 0))
            if (a.column.compare(QLatin1String("Seq"), Qt::CaseInsensitive) == 0) {
                if (!a.raises) return {tables.front()};  // Seq=Seq+1, Seq=Seq-1 is no new version
                raised = true;
            }
        return raised ? QStringList() : QStringList{tables.front()};
    }
    Update update;
    if (!ReadUpdate(t, update)) return {};
    QStringList changed;
    QSet<QString> raised;
    QSet<QString> lowered;  // a table with a Seq assignment that raises nothing: Seq=Seq+1, Seq=Seq-1 is no version
    for (const Assignment& a : update.sets) {
        QStringList tables{TableOf(update, a)};
        // A bare column in an UPDATE of several tables: the text does not say which it changes, so any may.
        if (tables.front().isEmpty()) tables = update.tables.tables;
        // A bare Seq in an UPDATE of several tables names none of them for certain: it raises none.
        const bool raise = a.raises && a.column.compare(QLatin1String("Seq"), Qt::CaseInsensitive) == 0 &&
                           (!a.qualifier.isEmpty() || update.tables.tables.size() == 1);
        const bool seq = a.column.compare(QLatin1String("Seq"), Qt::CaseInsensitive) == 0;
        for (const QString& table : tables) {
            if (table.isEmpty()) continue;
            if (!changed.contains(table, Qt::CaseInsensitive)) changed << table;
            if (raise)
                raised.insert(table.toLower());
            else if (seq)
                lowered.insert(table.toLower());
        }
    }
    QStringList left;
    for (const QString& table : changed)
        if (!raised.contains(table.toLower()) || lowered.contains(table.toLower())) left << table;
    return left;
}

QStringList Assigned(const std::vector<Token>& t) {
    Update update;
    if (!ReadUpdate(t, update)) return {};
    QStringList columns;
    for (const Assignment& a : update.sets) {
        QStringList tables{TableOf(update, a)};
        if (tables.front().isEmpty()) tables = update.tables.tables;
        for (const QString& table : tables)
            if (!table.isEmpty()) columns << table + QLatin1Char('.') + a.column;
    }
    return columns;
}

QStringList OnlyVersioned(const QStringList& tables, const std::function<bool(const QString& table)>& versioned) {
    QStringList left;
    for (const QString& table : tables)
        if (versioned(table)) left << table;
    return left;
}

// What hides a statement's change from the text the guards read, or empty: a comment the server runs, or a statement
// that runs a text of its own (EXECUTE IMMEDIATE, PREPARE ... FROM, EXECUTE). The body of a stored routine that a
// CREATE makes is the routine's, not a change this statement makes: the function installer's bodies are not read.
QString Hidden(const std::vector<Token>& t, bool executable) {
    if (t.empty()) return executable ? QStringLiteral("an executable comment") : QString();
    if (IsWord(t[0], "EXECUTE") && t.size() > 1 && IsWord(t[1], "IMMEDIATE"))
        return QStringLiteral("EXECUTE IMMEDIATE");
    if (IsWord(t[0], "EXECUTE") || IsWord(t[0], "PREPARE")) return t[0].text.toUpper();
    if (!executable) return {};
    if (IsWord(t[0], "CREATE"))
        for (size_t i = 1; i < t.size() && !IsSymbol(t[i], '('); ++i)
            if (IsWord(t[i], "FUNCTION") || IsWord(t[i], "PROCEDURE") || IsWord(t[i], "TRIGGER")) return {};
    return QStringLiteral("an executable comment");
}

// A call site of the doors: the file, line and column the caller's std::source_location gives.
struct Site {
    const char* file;
    std::uint_least32_t line;
    std::uint_least32_t column;
    friend bool operator==(const Site&, const Site&) = default;
};

size_t qHash(const Site& site, size_t seed = 0) {
    return qHashMulti(seed, quintptr(site.file), site.line, site.column);
}

// What one site keeps at most, in texts and in characters: a site that builds its text with its values in it sends
// a new text each time, and keeping all of those would only grow the cache.
constexpr qsizetype kTextsPerSite = 256;
constexpr qsizetype kCharsPerSite = 1024 * 1024;

struct SiteTexts {
    QHash<QString, std::shared_ptr<const StatementAnalysis>> texts;
    qsizetype chars = 0;
};

}  // namespace

StatementAnalysis AnalyseStatement(const QString& sql) {
    bool executable = false;
    const std::vector<Token> t = StatementTokens(sql, &executable);
    StatementAnalysis a;
    a.hidden = Hidden(t, executable);
    a.change = IsChange(t);
    a.changedTables = Changed(t);
    a.removedTables = Removed(t);
    a.unraisedTables = Unraised(t);
    a.assignedColumns = Assigned(t);
    return a;
}

std::shared_ptr<const StatementAnalysis> StatementAt(const QString& sql, const std::source_location& where) {
    if (sql.size() > kCharsPerSite) return std::make_shared<const StatementAnalysis>(AnalyseStatement(sql));
    // One site may send several texts (a list of keys in chunks, a condition chosen by the caller): the text is the
    // key within the site, so each is analysed for itself.
    static QHash<Site, SiteTexts> sites;
    SiteTexts& site = sites[Site{where.file_name(), where.line(), where.column()}];
    const auto found = site.texts.constFind(sql);
    if (found != site.texts.constEnd()) return *found;
    if (site.texts.size() >= kTextsPerSite || site.chars + sql.size() > kCharsPerSite) site = {};
    auto analysis = std::make_shared<const StatementAnalysis>(AnalyseStatement(sql));
    site.texts.insert(sql, analysis);
    site.chars += sql.size();
    return analysis;
}

QStringList LeftUnversioned(const StatementAnalysis& analysis,
                            const std::function<bool(const QString& table)>& versioned) {
    return OnlyVersioned(analysis.unraisedTables, versioned);
}

QString HiddenPart(const QString& sql) {
    bool executable = false;
    const std::vector<Token> t = StatementTokens(sql, &executable);
    return Hidden(t, executable);
}

bool IsChangeStatement(const QString& sql) {
    return IsChange(StatementTokens(sql));
}

QStringList ChangedTables(const QString& sql) {
    return Changed(StatementTokens(sql));
}

QStringList RemovedTables(const QString& sql) {
    return Removed(StatementTokens(sql));
}

QStringList TablesLeftUnversioned(const QString& sql, const std::function<bool(const QString& table)>& versioned) {
    return OnlyVersioned(Unraised(StatementTokens(sql)), versioned);
}

QStringList AssignedColumns(const QString& sql) {
    return Assigned(StatementTokens(sql));
}

}  // namespace Data
