// The fields of the CSV files the program writes: bare when plain, else quoted with their quotes doubled.
#include "output/CsvQuoting.h"

#include <gtest/gtest.h>

namespace {

TEST(CsvQuoting, FieldsAreQuotedOnlyWhenTheyMustBe) {
    struct Case {
        QString in, csv;
    };
    const Case cases[] = {
        {"O'Neil", "\"O'Neil\""},
        {"ends\\", "\"ends\\\""},
        {"", ""},
        {"Smith", "Smith"},
        {"Smith Jr", "\"Smith Jr\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"Abc123", "Abc123"},
        {QString::fromUtf8("José"), QString::fromUtf8("\"José\"")},
        {"\"lead", "\"\"\"lead\""},
        {"trail\"", "\"trail\"\"\""},
        {"\"\"", "\"\"\"\"\"\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CsvQuoting::Quoted(c.in), c.csv) << c.in.toStdString();
        // Appended to a text already begun, the same field follows it.
        QString line = QStringLiteral("a,");
        CsvQuoting::AppendQuoted(line, c.in);
        EXPECT_EQ(line, QStringLiteral("a,") + c.csv) << c.in.toStdString();
    }
}

}  // namespace
