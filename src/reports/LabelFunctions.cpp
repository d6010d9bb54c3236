#include "reports/LabelFunctions.h"
#include "data/Data_Placeholders.h"

#include "data/Data_Calendar.h"
#include "data/Data_Cipher.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "events/Events.h"
#include "people/People.h"
#include "platform/Clock.h"
#include "util/Util4_Password.h"
#include "util/Util5.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>

#include <optional>

namespace LabelFunctions {

namespace {

#ifdef Q_OS_WIN
constexpr char kLineEnd[] = "\r\n";
#else
constexpr char kLineEnd[] = "\n";
#endif

// A typed or imported text must not start a command line of its own; a "|" inside a line is harmless.
QString OneLine(const QString& text) {
    QString clean = text;
    for (QChar& c : clean) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            c = QLatin1Char(' ');
    }
    return clean;
}

// Whether a medication is due on the day: an absent start date lets it through, an absent end date keeps it out.
bool DueOn(const QDateTime& day, const QDateTime& start, const QDateTime& end) {
    return (!start.isValid() || day >= start) && end.isValid() && day <= end;
}

// Writes finished labels into the drop folder. A label appears there complete or not at all, and never
// replaces a file already there.
class LabelWriter {
public:
    explicit LabelWriter(const QString& folder) : folder_(folder) {}

    // False after telling the user why the label could not be written.
    bool Write(const MedLabel& label) {
        const QByteArray bytes = MedLabelText(label).toUtf8();
        QString name = NextName();
        QString tempPath;
        {
            // Not named ".label", so the service never takes it; owner-only, as it holds medication texts.
            QTemporaryFile file(folder_.filePath(QStringLiteral("Vellinor-XXXXXX.tmp")));
            file.setAutoRemove(false);
            if (!file.open()) return Fail(name, file.errorString());
            tempPath = file.fileName();
            if (file.write(bytes) != bytes.size() || !file.flush()) {
                const QString reason = file.errorString();
                file.remove();
                return Fail(name, reason);
            }
        }
        // The name holds the second and the counter: another run in the same second, or another computer
        // sharing the folder, may already have used it. A rename never replaces a file.
        QFile temp(tempPath);
        while (!temp.rename(folder_.filePath(name))) {
            if (!QFileInfo::exists(folder_.filePath(name))) {
                const QString reason = temp.errorString();
                temp.remove();
                return Fail(name, reason);
            }
            name = NextName();
        }
        ++written_;
        return true;
    }

    qint64 Written() const { return written_; }

private:
    QString NextName() {
        ++counter_;
        const QString now = Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return QStringLiteral("Vellinor") + Util4::HashPassword(3, now, QStringLiteral("Vellinor")) +
               QStringLiteral("%1").arg(counter_, 4, 10, QLatin1Char('0')) + QStringLiteral(".label");
    }

    static bool Fail(const QString& name, const QString& reason) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Cannot write label file ") + name, reason,
                          Util5::ButtonSet::OK);
        return false;
    }

    QDir folder_;
    qint64 counter_ = 0;
    qint64 written_ = 0;
};

void ShowQueued(qint64 count) {
    Util5::MessageBox(Util5::Icon::Note, QString::number(count) + QStringLiteral(" Labels queued for printing"),
                      QString(), Util5::ButtonSet::OK);
}

}  // namespace

QString MedLabelText(const MedLabel& label) {
    QStringList lines{QStringLiteral("|Printer 1"), QStringLiteral("|User Vellinor"), QStringLiteral("|FontName Arial"),
                      QStringLiteral("|FontSize 9")};
    const auto text = [&lines](const QString& row) { lines << QStringLiteral("|Text ") + row; };
    text(OneLine(label.firstname) + QLatin1Char(' ') + OneLine(label.lastname) + QLatin1Char(' '));
    if (label.useNickname) lines << QStringLiteral("|Text (") + OneLine(label.nickname) + QStringLiteral(") ");
    text(Util5::ShortDate(label.birthDate) + QStringLiteral("   "));
    text(OneLine(label.personKind) + QLatin1Char(' ') + OneLine(label.bunkname));
    lines << QStringLiteral("|NewLine");
    text(Util5::ShortDate(label.dayDate) + QLatin1Char(' ') + OneLine(label.medTimeInfo) +
         QStringLiteral("           Counselor Initials: _______ "));
    lines << QStringLiteral("|NewLine");
    for (const MedLabel::Medication& m : label.medications) {
        text(OneLine(m.name) + QStringLiteral("    ") + OneLine(m.dose));
        lines << QStringLiteral("|NewLine");
    }
    lines << QStringLiteral("|Bottom") << QStringLiteral("|Text Camper Signature: _____________________________");
    const QString end = QString::fromLatin1(kLineEnd);
    return lines.join(end) + end;
}

void ReportMedLabels(qint64 eventID) {
    if (!Data::Session.PrivMedical) return;
    const QString inbox = Globals::Print.LabelsInbox;
    // An empty setting would name the working folder.
    if (inbox.isEmpty() || !QFileInfo(inbox).isDir()) {
        Util5::MessageBox(Util5::Icon::Stop,
                          QStringLiteral("Label drop folder ") + inbox + QStringLiteral(" not found"), QString(),
                          Util5::ButtonSet::OK);
        return;
    }

    QVariantList ids;
    for (const QString& id : Events::GetEventChainList(eventID).split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids << id.toLongLong();
    QStringList marks;
    for (qsizetype i = 0; i < ids.size(); ++i) marks << QStringLiteral("?");
    // EventID last: a person's rows of one event stay together, so two events of the same day and medication
    // time never share or split each other's labels.
    Data::RowSet rs;
    if (!Data::DBSelect(
            rs,
            QStringLiteral("SELECT * FROM medevents WHERE EventID IN (") + marks.join(QLatin1Char(',')) +
                QStringLiteral(")  ORDER BY DayOfCamp, MedicationTime, Lastname, Firstname, StaffID, EventID"),
            ids))
        return;

    LabelWriter writer(inbox);
    std::optional<MedLabel> open;
    qint64 openPerson = 0;
    qint64 openEvent = 0;
    // The person's key lives only while their label is open.
    QString key;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const QDateTime day = Data::CampDate(0, rs.IntegerValue(QStringLiteral("DayOfCamp")));
        if (!DueOn(day, rs.DateTimeValue(QStringLiteral("StartDate")), rs.DateTimeValue(QStringLiteral("EndDate"))))
            continue;
        const qint64 person = rs.IntegerValue(QStringLiteral("StaffID"));
        const qint64 event = rs.IntegerValue(QStringLiteral("EventID"));
        if (!open || person != openPerson || event != openEvent || open->medications.size() >= 2) {
            if (open && !writer.Write(*open)) {
                ShowQueued(writer.Written());
                return;
            }
            open = MedLabel{};
            open->firstname = rs.StringValue(QStringLiteral("Firstname"));
            open->lastname = rs.StringValue(QStringLiteral("Lastname"));
            open->useNickname = rs.BooleanValue(QStringLiteral("UseNickname"));
            open->nickname = rs.StringValue(QStringLiteral("Nickname"));
            open->birthDate =
                QDateTime(Data::GivenBirthDate(rs.DateTimeValue(QStringLiteral("BirthDate"))), QTime(0, 0));
            open->personKind = People::GetPersonTypeName(rs.IntegerValue(QStringLiteral("StaffType")));
            open->bunkname = rs.StringValue(QStringLiteral("Bunkname"));
            open->dayDate = day;
            open->medTimeInfo = rs.StringValue(QStringLiteral("MedTimeInfo"));
            key = People::GetMEK(person);
            openPerson = person;
            openEvent = event;
        }
        open->medications << MedLabel::Medication{
            Data::ReadMedData(rs.StringValue(QStringLiteral("Medication")), key, true),
            Data::ReadMedData(rs.StringValue(QStringLiteral("Dose")), key, false)};
    }
    rs.Close();
    // Written or not, the last label ends the run the same way.
    if (open) writer.Write(*open);
    ShowQueued(writer.Written());
}

}  // namespace LabelFunctions
