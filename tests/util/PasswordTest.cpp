#include "util/Util4_Password.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QRegularExpression>

#include <sys/utsname.h>

// Readable failure messages for texts.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

struct DigestCase {
    qint64 method;
    const char* text;
    const char* salt;
    const char* digest;
};

TEST(Password, KnownDigests) {
    // The MD5 values come from an independent implementation; the method-2 values from a separate reading of
    // the method with this program's constants, so that stored method-2 rows keep verifying.
    const DigestCase cases[] = {
        {3, "secret", "admin", "EA909CCFBF42C1D230F26167DB4D4FDB"},
        {3, "secret", "AdMiN", "EA909CCFBF42C1D230F26167DB4D4FDB"},               // the salt's case does not count
        {3, "Secret", "admin", "6AEA946E0CE9E2E3035951D6731F3981"},               // the text's case does
        {3, "", "ADMIN", "21232F297A57A5A743894A0E4A801FC3"},                     // the lower-cased salt alone
        {3, "", "", "D41D8CD98F00B204E9800998ECF8427E"},                          // MD5 of no bytes
        {3, "P\u00e4ssword", "J\u00fcrgen", "230284558E3F2949334BFE9AC832A250"},  // UTF-8 bytes, salt lower-cased
        {4, "secret", "", "5ebe2294ecd0e0f08eab7690d2a6ee69"},
        {4, "secret", "anything at all", "5ebe2294ecd0e0f08eab7690d2a6ee69"},
        {4, "", "admin", "d41d8cd98f00b204e9800998ecf8427e"},
        {2, "", "admin", "0"},
        {2, "", "", "0"},
        {2, "secret", "admin", "436720284"},
        {2, "SeCrEt", "ADMIN", "436720284"},  // case never counts
        {2, "a", "", "1160290625"},           // one character at every position
        {2, "P\u00e4ssword", "j\u00fcrgen", "312133302"},
    };
    for (const DigestCase& c : cases) {
        EXPECT_EQ(Util4::HashPassword(c.method, QString::fromUtf8(c.text), QString::fromUtf8(c.salt)),
                  QString::fromLatin1(c.digest))
            << "method " << c.method << " text '" << c.text << "' salt '" << c.salt << "'";
    }
}

TEST(Password, EmptySaltGivesTheSameDigestForMethodsThreeAndFour) {
    EXPECT_EQ(Util4::HashPassword(3, "Camp 2024", ""), Util4::HashPassword(4, "Camp 2024", "x").toUpper());
}

TEST(Password, UnknownMethodsGiveAMarkerThatNeverMatches) {
    const QRegularExpression marker(QStringLiteral("^<<INVALID[1-9][0-9]{9}>>$"));
    for (const qint64 method : {0, 1, 5, -1}) {
        const QString first = Util4::HashPassword(method, "secret", "admin");
        const QString second = Util4::HashPassword(method, "secret", "admin");
        EXPECT_EQ(first.size(), 21) << first.toStdString();
        EXPECT_TRUE(marker.match(first).hasMatch()) << first.toStdString();
        EXPECT_NE(first, second);
    }
}

TEST(Password, ComputerNameIsTheHostNameAsGiven) {
    utsname names{};
    ASSERT_EQ(::uname(&names), 0);
    EXPECT_EQ(Util4::GetComputerName(), QString::fromUtf8(names.nodename));
}

}  // namespace
