/*
 * Judges words against a Hunspell dictionary, the personal word list and the words ignored during
 * this run. Shared() builds the checker on demand from the folder Reset() last stored, or the
 * system folder when that is empty, and the constructor loads the dictionary first and the
 * personal words into it. Words() cuts a line into candidate words without needing a checker, and
 * IsCorrect() then judges one word, from known_ if it was looked up before. Ignore() and
 * AddToDictionary() both finish in Remember(), which corrects known_ and emits WordsChanged().
 */
#include "platform/SpellChecker.h"

#include "platform/Paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <hunspell/hunspell.hxx>

namespace {

const QString kSystemFolder = QStringLiteral("/usr/share/hunspell");
const QString kLanguage = QStringLiteral("en_US");
// Hunspell takes seconds to suggest for a very long "word" (a pasted code or a line of one letter).
constexpr int kLongestSuggested = 40;
// Looked-up words kept; a long session of typing stays far below this.
constexpr int kKnownLimit = 200000;

// The QPointer turns null when the checker is destroyed, by Reset() or with its parent, so
// Shared() tests for null instead of meeting a dangling pointer.
QPointer<SpellChecker>& Current() {
    static QPointer<SpellChecker> checker;
    return checker;
}

QString& Folder() {
    static QString folder;
    return folder;
}

std::function<void(const QString&)>& Notice() {
    static std::function<void(const QString&)> notice;
    return notice;
}

bool IsLetter(QChar c) {
    return c.isLetter() || c.isMark();
}

bool IsApostrophe(QChar c) {
    return c == u'\'' || c == QChar(0x2019);
}

// The dictionary writes the typographic apostrophe as the plain one.
std::string DictionaryForm(const QString& word) {
    QString w = word;
    w.replace(QChar(0x2019), u'\'');
    return w.toStdString();
}

// A piece of a web or mail address is never checked.
bool IsAddress(QStringView chunk) {
    return chunk.contains(u"://") || chunk.contains(u'@') || chunk.startsWith(u"www.", Qt::CaseInsensitive);
}

}  // namespace

SpellChecker& SpellChecker::Shared() {
    QPointer<SpellChecker>& checker = Current();
    if (!checker) {
        checker = new SpellChecker(Folder().isEmpty() ? kSystemFolder : Folder());
        // The application object owns the checker and deletes it along with its other children.
        checker->setParent(QCoreApplication::instance());
    }
    return *checker;
}

void SpellChecker::Reset(const QString& dictionaryFolder) {
    delete Current().data();
    Folder() = dictionaryFolder;
}

// Has to be called before the first Shared() to have an effect there, since the notice is given
// from the constructor.
void SpellChecker::SetNotice(std::function<void(const QString&)> notice) {
    Notice() = std::move(notice);
}

QString SpellChecker::PersonalWordsFile() {
    return Paths::PreferencesFolder() + QStringLiteral("/Dictionary.txt");
}

SpellChecker::SpellChecker(const QString& dictionaryFolder) {
    const QString aff = dictionaryFolder + QLatin1Char('/') + kLanguage + QStringLiteral(".aff");
    const QString dic = dictionaryFolder + QLatin1Char('/') + kLanguage + QStringLiteral(".dic");
    if (!QFileInfo(aff).isReadable() || !QFileInfo(dic).isReadable()) {
        // Said once a run: this checker lives until the program ends.
        if (Notice())
            Notice()(QStringLiteral("Spell checking is off: no %1 dictionary (%2, %3); install the package "
                                    "hunspell-en-us")
                         .arg(kLanguage, aff, dic));
        // dictionary_ stays null, the state in which IsCorrect() accepts every word and
        // Suggestions() returns an empty list.
        return;
    }
    dictionary_ = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
    QFile personal(PersonalWordsFile());
    if (personal.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (const QByteArray& line : personal.readAll().split('\n')) {
            const QString word = QString::fromUtf8(line).trimmed();
            // The words are added to the loaded dictionary in memory only, so they are read in
            // again for each new checker. The empty piece after the file's last line end is passed
            // over.
            if (!word.isEmpty()) dictionary_->add(DictionaryForm(word));
        }
    }
}

SpellChecker::~SpellChecker() = default;

bool SpellChecker::IsCorrect(const QString& word) {
    if (!dictionary_) return true;
    const auto known = known_.constFind(word);
    if (known != known_.constEnd()) return *known;
    // An ignored word matches only in the exact spelling given to Ignore(): ignoring "Foo" does
    // not cover "foo". The answer is cached under the word as typed, so its two apostrophe forms
    // are separate entries.
    const bool right = ignored_.contains(word) || dictionary_->spell(DictionaryForm(word));
    // Dropping the whole cache loses no answer: ignored words are still in ignored_ and added ones
    // in dictionary_, so they are only looked up again.
    if (known_.size() >= kKnownLimit) known_.clear();
    known_.insert(word, right);
    return right;
}

QStringList SpellChecker::Suggestions(const QString& word, int max) {
    QStringList out;
    if (!dictionary_ || word.size() > kLongestSuggested) return out;
    for (const std::string& s : dictionary_->suggest(DictionaryForm(word))) {
        if (out.size() >= max) break;
        out << QString::fromStdString(s);
    }
    return out;
}

void SpellChecker::Ignore(const QString& word) {
    if (word.isEmpty()) return;
    ignored_.insert(word);
    Remember(word);
}

bool SpellChecker::AddToDictionary(const QString& word) {
    const QString w = word.trimmed();
    // trimmed() removes line breaks at the ends only; one inside would split the entry into two
    // words at the next load.
    if (!dictionary_ || w.isEmpty() || w.contains(QLatin1Char('\n')) || w.contains(QLatin1Char('\r'))) return false;
    QFile personal(PersonalWordsFile());
    if (!personal.open(QIODevice::ReadWrite)) return false;
    // A list edited by hand may end without a line end: the new word must not join its last one.
    QByteArray line = w.toUtf8() + '\n';
    // With a file ending in "foo" the bytes written are "\nbar\n"; with one ending in "foo\n" they
    // are "bar\n". An empty file needs no line end in front.
    if (personal.size() > 0) {
        personal.seek(personal.size() - 1);
        if (personal.read(1) != "\n") line.prepend('\n');
    }
    personal.seek(personal.size());
    // The file comes first: dictionary_ and known_ change only once the word is written, so a
    // False return leaves the running checker as it was.
    if (personal.write(line) != line.size() || !personal.flush()) return false;
    personal.close();
    dictionary_->add(DictionaryForm(w));
    Remember(w);
    return true;
}

void SpellChecker::Remember(const QString& word) {
    known_.insert(word, true);
    // The dictionary may now accept other forms of the word too (its capitalised form): look them up afresh.
    for (auto it = known_.begin(); it != known_.end();) {
        // Only cached wrong answers go: after "qt" is added, a stored false for "Qt" is erased and
        // Hunspell is asked again. erase() returns the next entry, so the iterator is not advanced
        // in that branch.
        if (!*it && it.key().compare(word, Qt::CaseInsensitive) == 0)
            it = known_.erase(it);
        else
            ++it;
    }
    emit WordsChanged();
}

QList<SpellChecker::Word> SpellChecker::Words(const QString& line, bool html, bool& inTag) {
    QList<Word> words;
    const int n = int(line.size());
    int chunkEnd = 0;  // the end of the space-delimited piece the scan is in
    int i = 0;
    while (i < n) {
        const QChar c = line[i];
        if (html) {
            if (inTag) {
                if (c == u'>') inTag = false;
                ++i;
                continue;
            }
            if (c == u'<') {
                inTag = true;
                ++i;
                continue;
            }
            if (c == u'&') {
                // Accepts up to 11 letters, digits or # signs before the semicolon. For "&amp;" j
                // stops at i + 4 and the scan goes on at i + 5. A lone & falls through and is
                // skipped like other punctuation.
                int j = i + 1;
                while (j < n && j - i < 12 && (line[j].isLetterOrNumber() || line[j] == u'#')) ++j;
                if (j < n && j > i + 1 && line[j] == u';') {
                    i = j + 1;
                    continue;
                }
            }
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // The address test runs once for each piece, on the whole of it, before any word is taken
        // from it; otherwise "me@example" would yield "me" before the @ was seen.
        if (i >= chunkEnd) {
            chunkEnd = i;
            while (chunkEnd < n && !line[chunkEnd].isSpace() && !(html && line[chunkEnd] == u'<')) ++chunkEnd;
            if (IsAddress(QStringView(line).mid(i, chunkEnd - i))) {
                i = chunkEnd;
                continue;
            }
        }
        if (!IsLetter(c)) {
            ++i;
            continue;
        }
        const int start = i;
        while (i < n && (IsLetter(line[i]) || (IsApostrophe(line[i]) && i + 1 < n && IsLetter(line[i + 1])))) ++i;
        const auto touches = [](QChar x) { return x.isDigit() || x == u'_'; };
        // i already stands behind the run, so continue drops it whole: "mp3" gives no word, and
        // neither half of "foo_bar" does. An apostrophe counts only between letters, so "don't" is
        // one word of length 5 while the closing quote of "dogs'" stays outside.
        if ((start > 0 && touches(line[start - 1])) || (i < n && touches(line[i]))) continue;
        words.append({start, i - start});
    }
    return words;
}
