// The spelling every spell-checked text area shares: the system's en_US Hunspell dictionary, the user's own word
// list in the preferences folder (one word a line) and the words ignored for this run of the program.
#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Hunspell;

class SpellChecker : public QObject {
    Q_OBJECT

public:
    // The one checker, loaded on first use.
    static SpellChecker& Shared();
    // Forgets the checker as the end of a run would; the next Shared() loads again, from dictionaryFolder
    // (empty: the system's dictionary folder). Tests use it to start a "next run" or to go without a dictionary.
    static void Reset(const QString& dictionaryFolder = QString());
    // Where a checker without a dictionary says why, once per run (the program hands it to the debug window).
    static void SetNotice(std::function<void(const QString& text)> notice);
    // The user's own word list.
    static QString PersonalWordsFile();

    ~SpellChecker() override;

    // False without a dictionary: then every word counts as right and nothing is suggested.
    bool Available() const { return dictionary_ != nullptr; }
    bool IsCorrect(const QString& word);
    // The dictionary's suggestions for word, best first, at most max of them.
    QStringList Suggestions(const QString& word, int max = 5);
    // Counts word as right in every area until the program ends.
    void Ignore(const QString& word);
    // Counts word as right from now on, in every area and every later run; False when the word list could not be
    // written (then nothing changed).
    bool AddToDictionary(const QString& word);

    // One word of a text, as the areas check it: its position and length in the text.
    struct Word {
        int start;
        int length;
    };
    // The words of one line of text. Runs of letters (with apostrophes inside) are words; a run that touches a
    // digit or an underscore, and any piece of a web or mail address, is none. In HTML source the tags and
    // character references are skipped too; inTag carries an unfinished tag from one line to the next.
    static QList<Word> Words(const QString& line, bool html, bool& inTag);

signals:
    // A word became right (ignored or added): areas check their text again.
    void WordsChanged();

private:
    explicit SpellChecker(const QString& dictionaryFolder);
    void Remember(const QString& word);

    std::unique_ptr<Hunspell> dictionary_;
    QSet<QString> ignored_;
    QHash<QString, bool> known_;  // words already looked up, so retyping a line costs hash lookups only
};
