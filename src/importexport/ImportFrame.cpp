#include "importexport/ImportFrame.h"

#include "app/Data_Fit.h"
#include "app/Data_Records.h"
#include "app/Data_Session.h"
#include "app/RecordCodes.h"
#include "importexport/ProgressSink.h"
#include "options/Globals.h"
#include "platform/Ui.h"
#include "schema/BackupRestore.h"
#include "util/Util5.h"
#include "util/Yield.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>

#include <limits>

namespace ImportFrame {

namespace {

constexpr qint64 kUnsignedMax = std::numeric_limits<quint32>::max();

}  // namespace

bool Allowed() {
    return Data::DatabaseConnected && Data::CurUser != 0 && Data::PrivAdmin && Data::PrivUpdate;
}

bool Introduce(const QStringList& headings) {
    const qint64 answer =
        Util5::MessageBox(Util5::Icon::Question,
                          QStringLiteral("Ready to import? Your CSV file needs a heading row that will be ignored, and "
                                         "the following columns:"),
                          Util5::E8(headings.join(QLatin1Char('\n'))), QStringLiteral("Next"), QString(),
                          QStringLiteral("Cancel"), Util5::Button::First);
    return answer == Util5::Button::First;
}

QList<Line> SplitLines(const QByteArray& bytes, qint64& badLine, std::optional<QString>* heading) {
    badLine = 0;
    if (heading) heading->reset();
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
    // Lines are cut as bytes, so a file that is not UTF-8 is caught at its first bad line.
    QList<QByteArray> raw;
    qsizetype start = 0;
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (data[i] != '\r' && data[i] != '\n') continue;
        raw << data.mid(start, i - start);
        if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < data.size()) raw << data.mid(start);

    QList<Line> lines;
    for (qsizetype n = 0; n < raw.size(); ++n) {
        QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decode(raw[n]);
        if (decode.hasError()) {
            badLine = n + 1;
            return {};
        }
        if (n == 0) {  // the heading row, examined only by an import that asks for it
            if (heading) *heading = text;
            continue;
        }
        lines << Line{n + 1, text};
    }
    return lines;
}

FileResult ReadFile(QList<Line>& lines, std::optional<QString>* heading) {
    Ui::FileRequest request;
    request.kind = Ui::FileRequest::Open;
    request.title = QStringLiteral("Select the import file");
    request.startFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = Ui::Current().ChooseFile(request);
    if (path.isEmpty()) return FileResult::Ended;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return FileResult::Ended;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return FileResult::Ended;
    qint64 badLine = 0;
    lines = SplitLines(bytes, badLine, heading);
    if (badLine != 0) {
        Stop(QStringLiteral("The import file is not UTF-8 text"), QStringLiteral("Line ") + QString::number(badLine));
        return FileResult::Refused;
    }
    return FileResult::Read;
}

QString WithoutQuotes(const QString& line) {
    QString text = line;
    return text.remove(QLatin1Char('"'));
}

QStringList SplitFields(const QString& line) {
    return WithoutQuotes(line).split(QLatin1Char(','));
}

qint64 GenderCode(const QString& field) {
    const QString g = field.trimmed().toUpper();
    if (g == QLatin1String("M") || g == QLatin1String("MALE")) return 1;
    if (g == QLatin1String("F") || g == QLatin1String("FEMALE")) return 2;
    return 0;
}

qint64 IdValue(const QString& field) {
    return Util5::ValInteger(field);
}

QString NameKey(const QString& name) {
    QString key = name.toLower();
    while (key.endsWith(QLatin1Char(' '))) key.chop(1);
    return key;
}

bool CheckText(qint64 line, const QString& column, const QString& text) {
    if (Data::FitColumn(RecordCode::Person, column, text).Fits()) return true;
    Stop(QStringLiteral("Line ") + QString::number(line) + QStringLiteral(": ") + column +
             QStringLiteral(" cannot be stored"),
         text);
    return false;
}

bool CheckUnsigned(qint64 line, const QString& column, qint64 value) {
    if (value >= 0 && value <= kUnsignedMax) return true;
    Stop(QStringLiteral("Line ") + QString::number(line) + QStringLiteral(": ") + column +
             QStringLiteral(" cannot be stored"),
         QString::number(value));
    return false;
}

DateField ReadDate(const QString& text) {
    DateField d;
    if (text.trimmed().isEmpty()) return d;
    if (!Util5::ValidateDate(text, QString(), true)) {
        d.kind = DateField::Kind::Unreadable;
        return d;
    }
    d.kind = DateField::Kind::Date;
    d.value = Util5::GetDate(text);
    return d;
}

QString DateProblem(qint64 line, const QString& heading, const QString& text) {
    return QStringLiteral("Line ") + QString::number(line) + QStringLiteral(", column ") + heading +
           QStringLiteral(": \"") + text + QStringLiteral("\" is not a date; line not imported");
}

void WriteDate(Data::RowSet& rs, const QString& column, const DateField& date, bool newPerson) {
    if (date.kind == DateField::Kind::Date) {
        rs.SetValue(column, date.value);
        return;
    }
    if (newPerson) return;  // allocated with the schema's defaults
    // The table itself declares no default: the schema catalogue's value is the one a new row gets.
    const BackupRestore::FieldInfo* f = Data::FindSchemaColumn(RecordCode::Person, column);
    if (!f) return;
    const QDate day = QDate::fromString(f->DefaultValue, QStringLiteral("yyyy-M-d"));
    if (day.isValid())
        rs.SetValue(column, QDateTime(day, QTime(0, 0)));
    else
        rs.SetValue(column, f->DefaultValue);
}

bool PersonIndex::Load() {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT StaffID, ExternalID FROM staff WHERE ExternalID>0 ORDER BY StaffID")))
        return false;
    ids_.clear();
    for (; !rs.AtEnd(); rs.MoveNext())
        Add(rs.IntegerValue(QStringLiteral("ExternalID")), rs.IntegerValue(QStringLiteral("StaffID")));
    return true;
}

void PersonIndex::Add(qint64 externalID, qint64 staffID) {
    // The first person with the number is the one a line updates.
    if (externalID > 0 && !ids_.contains(externalID)) ids_.insert(externalID, staffID);
}

bool SelectPerson(Data::RowSet& rs, qint64 staffID) {
    return Data::DBSelect(rs, QStringLiteral("SELECT * FROM staff WHERE `StaffID`=?"), {staffID});
}

Progress::Progress(ProgressSink& sink, qint64 total) : sink_(sink), total_(total) {
    Globals::WaitCursor();
    sink_.SetProgress(0);
}

Progress::~Progress() {
    sink_.SetProgress(0);
    Globals::ReadyCursor();
}

void Progress::LineDone() {
    ++done_;
    if (total_ > 0) sink_.SetProgress(double(done_) * 100.0 / double(total_));
    Yield();
}

void Closing(const QString& message, const QString& explanation) {
    Util5::MessageBox(Util5::Icon::Note, message, explanation, Util5::ButtonSet::OK);
}

void Stop(const QString& message, const QString& explanation) {
    Util5::MessageBox(Util5::Icon::Stop, message, explanation, Util5::ButtonSet::OK);
}

}  // namespace ImportFrame
