// The parameters behind the configuration window: one catalogue drives loading, saving and the program-wide
// copies, so a key is spelled once.
#include "config/frmDB.h"

#include "config/ConfigParams.h"

#include "data/Data_AfterUnit.h"
#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Save.h"
#include "data/Data_Transaction.h"
#include "data/Data_Session.h"
#include "data/DispUtil.h"
#include "data/Lists_gui.h"
#include "data/RecordCodes.h"
#include "campers/CamperScoreParams.h"
#include "options/Globals_Login.h"
#include "output/vlp.h"
#include "people/People.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/PagePanel.h"
#include "platform/PopupTags.h"
#include "util/Util5.h"
#include "util/Util5_gui.h"
#include "util/MainWindowDoor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace {

// How a key is kept in the table and shown by its control.
enum class Stored {
    Text,          // the control's text as typed
    MaxWeek,       // text; Data::Days.MaxWeek follows its leading whole number
    Colour,        // window property dbColor as "&c" and six hex digits
    OpenDate,      // SQL date, loaded from Data::Days.OpenDate
    Date,          // SQL date
    ShowInfo,      // "1"/"0"; ticked unless the stored text is "0"
    Flag,          // "1"/"0"; ticked when the stored text reads as a number other than 0
    NumberFlag,    // a Flag whose stored number must be exactly 1 or 0: another number is written again
    Choice,        // the chosen row's record ID
    EndPeriod,     // "0" while the continue box is unticked, else like Choice
    DefaultStaff,  // window property DefaultStaffID
    Scoring,       // the scoring weights in their version-2 form
};

// Called while the window loads, so the text follows the bunk word held in Data::Days at that
// moment. With the word "Cabin" it gives "Cabin ? has a new schedule".
QString BunkMessageFallback() {
    return Data::Days.BunkWord + QStringLiteral(" ? has a new schedule");
}
QString StaffMessageFallback() {
    return QStringLiteral("You have a new schedule");
}

// An invalid date gives an empty text. StoredDate parses the same pattern, so a date written
// through here reads back unchanged.
QString SqlDate(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// StoredText recognises a missing key by comparing with this text, so it has to match what the
// parameter lookup returns letter for letter. Otherwise the message would appear in the window's
// fields as if it were a stored value.
QString NotFound(const QString& key) {
    return QStringLiteral("ERROR: Database parameter '") + key + QStringLiteral("' not found");
}

// The stored value, empty for a key the table lacks (never the not-found text).
QString StoredText(const QString& key, const QString& fallback = QString()) {
    // The not-found text is looked for only when no fallback was given. With a fallback, as for
    // SlackStaffMsg, the lookup's answer is passed on as it is.
    const QString value = Data::GetDatabaseParam(key, fallback);
    return fallback.isEmpty() && value == NotFound(key) ? QString() : value;
}

// Longest scoring text, in characters, that CheckBeforeSave lets through. It is compared with the
// whole composed text, not with single fields.
constexpr int kParamValueLength = 100;

// The user who last saved the configuration: the parameter rows carry no writer of their own.
const QString kConfigUpdateBy = QStringLiteral("ConfigUpdateBy");

}  // namespace

// One row ties a key to its way of storing, its control and its after-effects. Load, StoredForm
// and StoredDiffers each switch on stored, so a new kind needs a case in all three. An empty
// control name fits only the kinds that work on the window's own members: Colour, DefaultStaff and
// Scoring.
struct frmDB::Entry {
    const char* key;
    Stored stored;
    const char* control;  // objectName of the control; empty for the window's properties
    // Program-wide string that SaveInfo renews from the control's text, and only once the write
    // has been committed. It therefore suits only rows whose control is a text field or text area.
    QString* copy = nullptr;
    // Kind of records offered in the popup; read only for Choice and EndPeriod rows.
    qint64 recordType = 0;
    // A function rather than a text, because the wording may depend on a camp word that is not yet
    // known when this table is built. Load consults it only for the text kinds.
    QString (*fallback)() = nullptr;
};

namespace {

using Entry = frmDB::Entry;

// In the order the save writes them.
const Entry kCatalogue[] = {
    {"CampName", Stored::Text, "txtCampName"},
    {"DatabaseTitle", Stored::Text, "txtDatabaseTitle"},
    {"LoginBanner", Stored::Text, "txtLoginBanner"},
    {"DBID", Stored::Text, "txtDBID", &Data::DBID},
    {"dbColor", Stored::Colour, ""},
    {"OpenDate", Stored::OpenDate, "txtOpenDate"},
    {"MaxWeek", Stored::MaxWeek, "txtMaxWeek"},
    {"PublishDateBegin", Stored::Date, "txtPubBegin"},
    {"PublishDateEnd", Stored::Date, "txtPubEnd"},
    {"SignupDateBegin", Stored::Date, "txtSignupBegin"},
    {"SignupDateEnd", Stored::Date, "txtSignupEnd"},
    {"SignupShowInfo", Stored::ShowInfo, "chSignupDiag"},
    {"UnitWord", Stored::Text, "txtUnitWord", &Data::Days.UnitWord},
    {"UnitWordPlural", Stored::Text, "txtUnitWordPlural", &Data::Days.UnitWordPlural},
    {"BunkWord", Stored::Text, "txtBunkWord", &Data::Days.BunkWord},
    {"BunkWordPlural", Stored::Text, "txtBunkWordPlural", &Data::Days.BunkWordPlural},
    {"CALWord", Stored::Text, "txtCAL1Word", &Data::Days.CAL1Word},
    {"CAL2Word", Stored::Text, "txtCAL2Word", &Data::Days.CAL2Word},
    {"CITWord", Stored::Text, "txtCITWord", &Data::Days.CITWord},
    {"CAWord", Stored::Text, "txtCAWord", &Data::Days.CAWord},
    {"StktLevel1Word", Stored::Text, "txtLevel1", &Data::Days.StktLevel1Word},
    {"StktLevel1Indicator", Stored::Text, "txtLevel1Ind", &Data::Days.StktLevel1Indicator},
    {"StktLevel2Word", Stored::Text, "txtLevel2", &Data::Days.StktLevel2Word},
    {"StktLevel2Indicator", Stored::Text, "txtLevel2Ind", &Data::Days.StktLevel2Indicator},
    {"StktLevel3Word", Stored::Text, "txtLevel3", &Data::Days.StktLevel3Word},
    {"StktLevel3Indicator", Stored::Text, "txtLevel3Ind", &Data::Days.StktLevel3Indicator},
    {"StktFlaggedWord", Stored::Text, "txtStktFlaggedWord", &Data::Days.StktFlaggedWord},
    {"DayOffActLocID", Stored::Choice, "cbxDayOffActLoc", nullptr, RecordCode::ActivityLocationView},
    {"NitOffActLocID", Stored::Choice, "cbxNitOffActLoc", nullptr, RecordCode::ActivityLocationView},
    {"DayOffPeriodID", Stored::Choice, "cbxDayOffPeriod", nullptr, RecordCode::Period},
    {"DayOffEndPeriodID", Stored::EndPeriod, "cbxDayOffEndPeriod", nullptr, RecordCode::Period},
    {"NitOffPeriodID", Stored::Choice, "cbxNitOffPeriod", nullptr, RecordCode::Period},
    {"TimeOffBegins", Stored::Date, "txtTimeOffBegins"},
    {"TimeOffEnds", Stored::Date, "txtTimeOffEnds"},
    {"MaxSkillLevel", Stored::Text, "txtMaxSkillLevel"},
    {"SkillSources", Stored::Text, "txtSkillSources"},
    {"DefaultStaff", Stored::DefaultStaff, ""},
    {"StaffConfidential", Stored::Flag, "chStaffConfidential"},
    {"BunksLocked", Stored::Flag, "chBunksLocked"},
    {"FreePeriods", Stored::Text, "txtFreePeriods"},
    {"MedPrepWarning", Stored::Text, "txtMedPrep"},
    {"MealPrepWarning", Stored::Text, "txtMealPrep"},
    {"AllowEmailLogin", Stored::NumberFlag, "chAllowEmailLogin"},
    {"AlternateButton1Label", Stored::Text, "txtAltButton1Label"},
    {"AltermateButton1URL", Stored::Text, "txtAltButton1URL"},
    {"CamperScheduleParameters", Stored::Scoring, ""},
    {"SlackAuthToken", Stored::Text, "txtSlackAuthToken", &Data::Session.SlackAuthToken},
    {"SlackBunkMsg", Stored::Text, "txtSlackBunkMsg", nullptr, 0, &BunkMessageFallback},
    {"SlackStaffMsg", Stored::Text, "txtSlackStaffMsg", nullptr, 0, &StaffMessageFallback},
};

// The text of a field or a text area.
QString TextOf(QWidget* control) {
    // A null control, or one of another class, falls through both casts and gives an empty text.
    if (auto* field = qobject_cast<QLineEdit*>(control)) return field->text();
    if (auto* area = qobject_cast<QPlainTextEdit*>(control)) return area->toPlainText();
    return QString();
}

void SetTextOf(QWidget* control, const QString& text) {
    if (auto* field = qobject_cast<QLineEdit*>(control)) field->setText(text);
    if (auto* area = qobject_cast<QPlainTextEdit*>(control)) area->setPlainText(text);
}

QString SwitchText(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Fills the popup and chooses the row of id; no row when none carries it.
void FillChoice(QComboBox* menu, qint64 recordType, qint64 id) {
    // The popup is filled first, because the check below asks which record the chosen row now
    // carries. An ID of 0, or one whose record is not in the list, ends with no row chosen.
    // ChoiceText then yields nothing and the save leaves the stored ID alone instead of replacing
    // it with some other row's.
    Lists::UpdateChoice(menu, recordType, false, id);
    if (id <= 0 || PopupTags::SelectedID(menu) != id) {
        // Clearing the choice is not a user's action, so the popup's change signal is held back
        // while it happens.
        const QSignalBlocker quiet(menu);
        menu->setCurrentIndex(-1);
    }
}

// No value means that no row is chosen, which is different from the text "0". SaveInfo skips a key
// without a value.
std::optional<QString> ChoiceText(const QComboBox* menu) {
    if (menu->currentIndex() < 0) return std::nullopt;
    return QString::number(PopupTags::SelectedID(menu));
}

// A stored SQL date; when it does not read as one, today held to the season, as the other date defaults are.
QDate StoredDate(const QString& key) {
    const QDate today = Data::InSeason(Clock::Now()).date();
    // Today's date is also the lookup's fallback, so a missing key and an unreadable text end in
    // the same date.
    const QDate date = QDate::fromString(Data::GetDatabaseParam(key, SqlDate(today)), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? date : today;
}

}  // namespace

// ---- Opening ----

void frmDB::Event_Open() {
    Util5::AdjustControls(this);
    // The listener holds a pointer to this window, and logoutKey_ is what identifies its
    // registration.
    logoutKey_ = Globals::AddLogoutListener([this] { CloseAtLogout(); });
    // Read before the fields, so that a save by another user while they load still refuses this window's save.
    Config::ReadStoredParams(storedAtLoad_, {}, false);
    // All fields are filled before anything below runs: the label of the lock box is built from
    // the bunk word field, and the snapshot is taken from the controls.
    for (const Entry& entry : kCatalogue) Load(entry);
    chBunksLocked->setText(txtBunkWord->text() + QStringLiteral(" schedules locked"));
    lblSlackBunkMsg->setText(QStringLiteral("New ") + Data::Days.BunkWord + QStringLiteral(" schedule:"));
    // The snapshot holds what each control would save, not what the table holds. A flag stored as
    // "5" is remembered as "1", so merely opening the window never looks like an edit. A popup
    // without a chosen row gets no entry, and choosing a row later then counts as a change.
    for (const Entry& entry : kCatalogue)
        if (const std::optional<QString> form = StoredForm(entry)) loaded_.insert(QLatin1String(entry.key), *form);
    // Governs only the buttons. SaveInfo tests the rights again and asks for PrivAdmin as well.
    cmdOK->setEnabled(Data::Session.PrivUpdate);
    cmdApply->setEnabled(Data::Session.PrivUpdate);
}

// Fills the control or window property of one row from the table, or from the program's own copy
// for the colour and the opening date. StoredForm is its counterpart and turns the same control
// back into the text to store.
void frmDB::Load(const Entry& entry) {
    const QString key = QLatin1String(entry.key);
    QWidget* control = *entry.control ? findChild<QWidget*>(QLatin1String(entry.control)) : nullptr;
    // The weekday label is found by name: the field txtPubBegin is paired with txtPubBeginDay. A
    // field without such a label just shows its date. The opening date is handled apart because
    // its label, txtOpenDay, does not follow that pattern.
    const auto showDate = [this, control](const QDate& date) {
        auto* field = static_cast<QLineEdit*>(control);
        field->setText(Util5::ShortDate(date));
        if (auto* day = findChild<QLabel*>(field->objectName() + QStringLiteral("Day")))
            day->setText(ShowDay(field->text()));
    };
    switch (entry.stored) {
        case Stored::Text:
        case Stored::MaxWeek:
            SetTextOf(control, StoredText(key, entry.fallback ? entry.fallback() : QString()));
            break;
        case Stored::Colour:
            // The mask keeps the 24 colour bits; StoredForm applies it again before writing the
            // six digits.
            dbColor = Data::dbColor & 0xFFFFFF;
            imgSmile->update();
            break;
        case Stored::OpenDate:
            // Taken from the running program's copy, not from the table, which is why
            // StoredDiffers never reports a difference for this kind.
            txtOpenDate->setText(Util5::ShortDate(Data::Days.OpenDate));
            txtOpenDay->setText(ShowDay(txtOpenDate->text()));
            break;
        case Stored::Date:
            showDate(StoredDate(key));
            break;
        case Stored::ShowInfo:
            // The comparison is with the exact text "0", so a stored "00" ticks this box, while a
            // Flag reads it as a number and stays unticked.
            static_cast<QCheckBox*>(control)->setChecked(Data::GetDatabaseParam(key, QStringLiteral("0")) !=
                                                         QStringLiteral("0"));
            break;
        case Stored::Flag:
        case Stored::NumberFlag:
            static_cast<QCheckBox*>(control)->setChecked(Util5::Val(StoredText(key)) != 0);
            break;
        case Stored::Choice:
            FillChoice(static_cast<QComboBox*>(control), entry.recordType, Util5::ValInteger(StoredText(key)));
            break;
        case Stored::EndPeriod: {
            // The ID decides both the row and the continue box. If its record is no longer in the
            // list, the box is still ticked but no row is chosen, so a save without further edits
            // leaves the stored ID as it is.
            const qint64 id = Util5::ValInteger(StoredText(key));
            FillChoice(static_cast<QComboBox*>(control), entry.recordType, id);
            chDayContinues->setChecked(id != 0);
            break;
        }
        case Stored::DefaultStaff:
            // The ID kept in the property is what gets saved; the name field only displays whom it
            // belongs to.
            DefaultStaffID = Util5::ValInteger(StoredText(key));
            txtDefaultName->setText(People::GetPersonName(DefaultStaffID, false, false));
            break;
        case Stored::Scoring:
            // Without a stored text the fields show the default weights of the Wizard policy, and
            // StoredDiffers then has the next save create the key.
            ReadScoring(Data::GetDatabaseParam(key, CamperScoreParams::DefaultText(CamperScoreParams::Policy::Wizard)));
            break;
    }
}

// Spreads the scoring text over the fields by position: slots 1 to 9 are the choices, slots 10 to
// 15 the six fields in the order of the array, so the base score is slot 10 and the first-choices
// field slot 15. ComposeScoring relies on the same order; changing it in one method alone would
// store weights under the wrong meaning.
void frmDB::ReadScoring(const QString& text) {
    CamperScoreParams::FieldTexts texts;
    QDate cutoff;
    CamperScoreParams::ReadTexts(text, texts, cutoff);
    for (int i = 1; i <= 9; ++i) txtCSChoice(i)->setText(texts[size_t(i)]);
    const QLineEdit* const others[] = {txtCSBaseScore, txtCSPreviousTrip, txtCSPermission,
                                       txtCSAgeFactor, txtCSNoShow,       txtCSFirstChoices};
    for (int i = 0; i < 6; ++i) const_cast<QLineEdit*>(others[i])->setText(texts[size_t(10 + i)]);
    txtCSPreviousCutoff->setText(Util5::ShortDate(cutoff));
}

// Gathers the fields into the same slots as ReadScoring. The opening snapshot, the check before
// saving and the save itself all go through here, so equal fields give equal texts and comparing
// two texts is enough to detect an edit.
QString frmDB::ComposeScoring() const {
    CamperScoreParams::FieldTexts texts;
    for (int i = 1; i <= 9; ++i) texts[size_t(i)] = txtCSChoice(i)->text();
    const QLineEdit* const others[] = {txtCSBaseScore, txtCSPreviousTrip, txtCSPermission,
                                       txtCSAgeFactor, txtCSNoShow,       txtCSFirstChoices};
    for (int i = 0; i < 6; ++i) texts[size_t(10 + i)] = others[i]->text();
    const QString cutoff = txtCSPreviousCutoff->text();
    // A cutoff that ReadDate does not accept is handed to Util5::GetDate, so a text is composed
    // whatever the field holds.
    return CamperScoreParams::Compose(texts, ReadDate(cutoff).value_or(Util5::GetDate(cutoff).date()));
}

// ---- Saving ----

std::optional<QString> frmDB::StoredForm(const Entry& entry) const {
    // The result is the text the key would be stored with, and no value means the key is not to be
    // written. Event_Open takes its snapshot with this method and SaveInfo compares against it, so
    // both sides have passed through the same conversion.
    QWidget* control = *entry.control ? findChild<QWidget*>(QLatin1String(entry.control)) : nullptr;
    switch (entry.stored) {
        case Stored::Text:
        case Stored::MaxWeek:
            return TextOf(control);
        case Stored::Colour:
            // Padded with zeros to six lowercase hex digits: 0xFF00 becomes "&c00ff00".
            return QStringLiteral("&c%1").arg(dbColor & 0xFFFFFF, 6, 16, QLatin1Char('0'));
        case Stored::OpenDate:
        case Stored::Date:
            // During a save CheckBeforeSave has already refused dates that ReadDate cannot read,
            // so the second conversion matters only outside that path.
            return SqlDate(ReadDate(TextOf(control)).value_or(Util5::GetDate(TextOf(control)).date()));
        case Stored::ShowInfo:
        case Stored::Flag:
        case Stored::NumberFlag:
            return SwitchText(static_cast<QCheckBox*>(control)->isChecked());
        case Stored::Choice:
            return ChoiceText(static_cast<QComboBox*>(control));
        case Stored::EndPeriod:
            // The unticked box wins over the popup: "0" is stored even while a row is still
            // chosen.
            if (!chDayContinues->isChecked()) return QStringLiteral("0");
            return ChoiceText(static_cast<QComboBox*>(control));
        case Stored::DefaultStaff:
            return QString::number(DefaultStaffID);
        case Stored::Scoring:
            return ComposeScoring();
    }
    return std::nullopt;
}

namespace {

// Holds a pointer to the member instead of the field itself, so one static table serves each
// instance of the window.
struct DateCheck {
    QLineEdit* frmDB::*field;
    const char* label;
};

// Whole numbers, or a decimal one where decimals are allowed; empty passes.
bool NumberText(const QString& text, bool decimal) {
    // "-5" passes both patterns; "1.5", ".5" and "5." pass only the decimal one; ".", "+3" and a
    // number with spaces around it pass neither.
    static const QRegularExpression whole(QStringLiteral("^-?\\d+$"));
    static const QRegularExpression fraction(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
    return text.isEmpty() || (decimal ? fraction : whole).match(text).hasMatch();
}

}  // namespace

// Stops at the first failing field, after telling the user, and changes no value. Dates are
// checked even when untouched, the number fields and scoring weights only when they differ from
// the opening snapshot. It has to run before SettleOutsideWeeks and StoredForm, which work with
// the dates and the number of weeks.
bool frmDB::CheckBeforeSave() {
    static const DateCheck dates[] = {
        {&frmDB::txtOpenDate, "Camp Opening Date"},  {&frmDB::txtTimeOffBegins, "Time Off Begins"},
        {&frmDB::txtTimeOffEnds, "Time Off Ends"},   {&frmDB::txtPubBegin, "Published Days Begins"},
        {&frmDB::txtPubEnd, "Published Days Ends"},  {&frmDB::txtSignupBegin, "Signups Days Begins"},
        {&frmDB::txtSignupEnd, "Signups Days Ends"},
    };
    for (const DateCheck& check : dates) {
        const QString text = (this->*check.field)->text();
        const QString label = QLatin1String(check.label);
        // An empty date would be written as today's: it is refused like any other text that is no date.
        if (text.trimmed().isEmpty()) {
            Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Invalid date format for ") + label, text);
            return false;
        }
        if (!ReadDate(text)) {
            Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Invalid date format for ") + label, text);
            return false;
        }
    }

    // The number fields' own checks again: OK may be pressed before a focus-out box shows. A value this user did
    // not change is not theirs to correct and is not written.
    struct NumberCheck {
        QLineEdit* field;
        const char* key;
        const char* name;
        qint64 low, high;
    };
    for (const NumberCheck& check : {NumberCheck{txtMaxWeek, "MaxWeek", "Number of weeks", 1, 52},
                                     NumberCheck{txtMaxSkillLevel, "MaxSkillLevel", "Maximum Skill Level", 1, 99},
                                     NumberCheck{txtFreePeriods, "FreePeriods",
                                                 "Number of free or unassigned periods each day for staff", 0, 99}}) {
        // The key names here must be spelled as in the catalogue: an unknown key reads as an empty
        // text, and an untouched field would then be checked as if it had been edited.
        if (check.field->text() == loaded_.value(QLatin1String(check.key))) continue;
        if (!Data::ValidateInteger(check.field->text(), QLatin1String(check.name), check.low, check.high)) {
            check.field->setFocus();
            return false;
        }
    }

    // Compared as one composed text, so editing any weight has all fifteen number fields checked,
    // including those the user left alone.
    const QString scoring = ComposeScoring();
    if (scoring != loaded_.value(CamperScoreParams::kParamName)) {
        struct ScoreField {
            QLineEdit* field;
            QString name;
            bool decimal;
        };
        static const char* const choiceNames[] = {"1st Choice", "2nd Choice", "3rd Choice", "4th Choice", "5th Choice",
                                                  "6th Choice", "7th Choice", "8th Choice", "9th Choice"};
        QList<ScoreField> fields;
        // The fields count from 1 and the names from 0, hence i - 1: txtCSChoice(1) is reported as
        // "1st Choice".
        for (int i = 1; i <= 9; ++i) fields.append({txtCSChoice(i), QLatin1String(choiceNames[i - 1]), false});
        fields.append({txtCSBaseScore, QStringLiteral("Base score"), false});
        fields.append({txtCSPreviousTrip, QStringLiteral("Previous times"), false});
        fields.append({txtCSPermission, QStringLiteral("Permission"), false});
        fields.append({txtCSAgeFactor, QStringLiteral("Age factor"), true});
        fields.append({txtCSNoShow, QStringLiteral("No Show"), false});
        fields.append({txtCSFirstChoices, QStringLiteral("First Choices"), false});
        for (const ScoreField& f : fields) {
            if (NumberText(f.field->text(), f.decimal)) continue;
            // The tab comes forward first, so the field named in the message is in view when it
            // receives the focus.
            tabDB->SetValue(kScoringTab);
            Util5::MessageBox(Util5::Icon::Stop,
                              QStringLiteral("Scoring parameter \"") + f.name +
                                  (f.decimal ? QStringLiteral("\" must be a number or empty")
                                             : QStringLiteral("\" must be a whole number or empty")),
                              f.field->text());
            f.field->setFocus();
            return false;
        }
        // Tested after the single fields, since valid numbers can still add up to a text that is
        // too long. Exactly 100 characters still pass.
        if (scoring.size() > kParamValueLength) {
            tabDB->SetValue(kScoringTab);
            Util5::MessageBox(Util5::Icon::Stop,
                              QStringLiteral("The scoring parameters are too long to save (at most %1 characters)")
                                  .arg(kParamValueLength),
                              scoring);
            return false;
        }
    }
    return true;
}

// The order matters: rights and field checks, then the question about shortened weeks, then the
// list of changes, then one transaction, and only after its commit the program-wide copies. Each
// early return leaves those copies and the two snapshots of what was loaded as they were, apart
// from the stored values WriteChanged refreshes when it refuses.
bool frmDB::SaveInfo() {
    // The window may outlive the login that opened it.
    if (!Data::Session.PrivAdmin || !Data::Session.PrivUpdate) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("You are not authorized to customize the database"));
        return false;
    }
    if (!CheckBeforeSave()) return false;
    // An earlier attempt may have set this and then been refused; its session cut must not carry
    // over into this save.
    fitWeeks_ = 0;
    // Runs before the changes are collected, because it may move late dates in the fields and
    // those new dates have to be part of this save. An unchanged number of weeks raises no
    // question.
    if (txtMaxWeek->text() != loaded_.value(QStringLiteral("MaxWeek")) &&
        !SettleOutsideWeeks(Util5::ValInteger(txtMaxWeek->text())))
        return false;

    // The pointers lead into the constant catalogue and stay valid for the whole save.
    QList<QPair<const Entry*, QString>> changes;
    for (const Entry& entry : kCatalogue) {
        const QString key = QLatin1String(entry.key);
        const std::optional<QString> form = StoredForm(entry);
        if (!form) continue;
        // A key without a snapshot belongs to a popup that had no row when the window opened and
        // has one now.
        const bool changed = !loaded_.contains(key) || loaded_.value(key) != *form;
        // Two reasons lead to a write: the user edited the control, or the stored text needs
        // replacing although nobody touched it.
        if (changed || StoredDiffers(entry, *form)) changes.append({&entry, *form});
    }
    // Refused or failed: nothing is written, and every changed key stays pending with its copy as it was.
    if (!changes.isEmpty() && !WriteChanged(changes)) return false;

    // Noted in the loop and acted on after it, because the published days depend on the opening
    // date and both may be among the changes, in catalogue order.
    bool calendarMoved = false;
    bool seasonMoved = false;
    for (const auto& [entryPointer, value] : changes) {
        const Entry& entry = *entryPointer;
        const QString key = QLatin1String(entry.key);
        const std::optional<QString> form = value;
        // Both snapshots move on to the values just written, so a further save from the still open
        // window compares with them and does not take its own writes for another user's. This one
        // uses the key's catalogue spelling, storedAtLoad_ the lowercase one.
        loaded_.insert(key, *form);
        storedAtLoad_.insert(key.toLower(), *form);
        if (entry.copy) *entry.copy = TextOf(findChild<QWidget*>(QLatin1String(entry.control)));
        switch (entry.stored) {
            case Stored::MaxWeek:
                Data::Days.MaxWeek = Util5::ValInteger(*form);
                seasonMoved = true;
                break;
            case Stored::Colour:
                Data::dbColor = dbColor;
                break;
            case Stored::OpenDate:
                // Midnight at the start of the day, the same form in which the published dates are
                // passed to CampDay below.
                Data::Days.OpenDate = QDateTime(QDate::fromString(*form, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
                calendarMoved = true;
                seasonMoved = true;
                break;
            default:
                // Printouts head their pages with the title: a new one holds from now on, not from the next start.
                if (key == QLatin1String("DatabaseTitle")) vlp::page.ReportTitle = *form;
                if (key == QLatin1String("PublishDateBegin") || key == QLatin1String("PublishDateEnd"))
                    calendarMoved = true;
                break;
        }
    }
    // The published camp days count from the opening date: either change moves them.
    if (calendarMoved) {
        // Reads loaded_, which by now holds the saved date for an edited field and the opening one
        // for the rest. Both published days can thus be recounted even if only the camp's opening
        // date moved.
        const auto day = [this](const char* key) {
            const QDate date = QDate::fromString(loaded_.value(QLatin1String(key)), QStringLiteral("yyyy-MM-dd"));
            return Data::CampDay(0, 0, QDateTime(date, QTime(0, 0)));
        };
        Data::Days.PublishDayBegin = day("PublishDateBegin");
        Data::Days.PublishDayEnd = day("PublishDateEnd");
    }
    if (fitWeeks_ > 0) {
        // The sessions were cut: the last camp day follows them, and the working range stays inside the weeks.
        fitWeeks_ = 0;
        Data::UpdateMaxDay();
    }
    if (seasonMoved && Data::Days.MaxWeek >= 1) {
        // Camp days count from 0, so 8 weeks end on day 8 * 7 - 1 = 55. A working range of 10 to
        // 60 becomes 10 to 55 and its weeks are worked out again; a range already inside is left
        // alone, so adding weeks never widens it.
        const qint64 lastDay = Data::Days.MaxWeek * 7 - 1;
        if (Data::Days.DayEnd > lastDay || Data::Days.DayBegin > lastDay) {
            Data::Days.DayBegin = qMin(Data::Days.DayBegin, lastDay);
            Data::Days.DayEnd = qMin(Data::Days.DayEnd, lastDay);
            Data::Days.WeekBegin = Data::CampWeek(Data::Days.DayBegin);
            Data::Days.WeekEnd = Data::CampWeek(Data::Days.DayEnd);
        }
    }
    // Comes after the range has been cut, so the season's new length and the working range already
    // agree when this is announced.
    if (seasonMoved) Data::SeasonChanged();
    // The windows that show the title or the camp words show the saved ones at once.
    MainWindowDoor::ConfigurationSaved();
    // Also reached when there was nothing to write, which counts as a successful save.
    return true;
}

// Compares the text to be written with the raw stored text, where loaded_ only knows what the
// control showed. A date stored as "soon" is shown as today's: no edit is seen, yet the texts
// differ here and the key is written as a proper date.
bool frmDB::StoredDiffers(const Entry& entry, const QString& form) const {
    const QString name = QString::fromLatin1(entry.key).toLower();
    const bool present = storedAtLoad_.contains(name);
    const QString stored = storedAtLoad_.value(name);
    // Has a meaning only for the three tick box kinds.
    const bool ticked = form == SwitchText(true);
    switch (entry.stored) {
        case Stored::Text:
        case Stored::Date:
        case Stored::Choice:
        case Stored::EndPeriod:
            // A key the table lacks is made, even with an empty text.
            return !present || stored != form;
        case Stored::Scoring:
            // Made when missing; weights this window could not read (another version) are replaced only by an edit.
            return !present;
        case Stored::MaxWeek:
            // Made empty it would leave the season without weeks: only an edit writes it.
            return false;
        case Stored::ShowInfo:
            // A missing key counts as on.
            return ticked != (!present || stored != QStringLiteral("0"));
        // Compared as on or off: a stored "5" agrees with a ticked box and stays as it is.
        case Stored::Flag:
            return ticked != (Util5::Val(stored) != 0);
        // Compared as a number: a stored "5" differs from the 1 of a ticked box and is written
        // again as "1".
        case Stored::NumberFlag:
            return Util5::Val(stored) != (ticked ? 1 : 0);
        // Compared as numbers, so a stored "007" is not rewritten for the ID 7.
        case Stored::DefaultStaff:
            return Util5::ValInteger(stored) != DefaultStaffID;
        case Stored::Colour:
        case Stored::OpenDate:
            // Compared with the program's own copies, which the window loaded: only an edit differs.
            return false;
    }
    return false;
}

// Writes all changes, the session cut and the saver's ID in one unit, so they take effect together
// or not at all. SaveInfo renews its copies only when this returns true, which needs the final
// commit.
bool frmDB::WriteChanged(const QList<QPair<const Entry*, QString>>& changes) {
    // Only the keys about to be written are locked and compared. Another user's change to a
    // different key neither blocks this save nor is overwritten by it.
    QStringList keys;
    for (const auto& change : changes) keys << QLatin1String(change.first->key);
    Data::Transaction unit;
    // Locked until the unit ends, so no other save slips in between this comparison and the writes.
    QHash<QString, QString> now;
    if (!Config::ReadStoredParams(now, keys, true)) return false;
    for (const QString& key : keys) {
        const QString name = key.toLower();
        // Presence is compared as well as text, because a missing key reads as empty and would
        // otherwise equal a key stored with an empty text. A key that someone created or deleted
        // in the meantime therefore counts as changed.
        if (now.contains(name) == storedAtLoad_.contains(name) && now.value(name) == storedAtLoad_.value(name))
            continue;
        Data::SaveResult changed;
        changed.status = Data::SaveResult::Status::Changed;
        // The ID is looked up while the unit is still open; without a recorded saver it falls back
        // to 0.
        changed.changedBy =
            DispUtil::GetUserFullname(Util5::ValInteger(Data::GetDatabaseParam(kConfigUpdateBy, QStringLiteral("0"))));
        unit.Fail();
        // Told once the unit has ended: no row stays locked while the user reads it.
        Data::AfterUnit([changed] { Data::ReportSaveOver(changed); });
        // Shown to the user: the next save writes this user's values over the other user's.
        for (const QString& stored : keys) {
            // All keys of this save are refreshed, not just the one that differed, so one refusal
            // covers every conflict found at this moment. loaded_ stays untouched, which keeps the
            // user's edits pending for the next attempt.
            const QString lower = stored.toLower();
            if (now.contains(lower))
                storedAtLoad_.insert(lower, now.value(lower));
            else
                storedAtLoad_.remove(lower);
        }
        return false;
    }
    for (const auto& [entry, value] : changes)
        if (!Data::SetDatabaseParam(QLatin1String(entry->key), value)) return false;
    // Inside the same unit as the new MaxWeek, so the table never holds fewer weeks together with
    // sessions that still reach past them.
    if (fitWeeks_ > 0 && !Config::FitSessions(fitWeeks_)) return false;
    // Who saved the configuration last: the name a later refused save gives.
    if (!Data::SetDatabaseParam(kConfigUpdateBy, QString::number(Data::Session.CurUser))) return false;
    return unit.Commit();
}

// Lists what a new number of weeks would leave outside and asks before going on. True lets the
// save continue; false means the user cancelled or the reading failed. Nothing is written here:
// late dates are changed in the fields, and the session cut is only noted in fitWeeks_ for
// WriteChanged.
bool frmDB::SettleOutsideWeeks(qint64 weeks) {
    if (weeks < 1) return true;
    // Taken from the field rather than from Data::Days, so an opening date edited in the same save
    // is the one counted from.
    const std::optional<QDate> opening = ReadDate(txtOpenDate->text());
    if (!opening) return true;
    // The opening day is itself the first day: 8 weeks end 55 days after it.
    const QDate lastDate = opening->addDays(weeks * 7 - 1);
    const std::optional<Config::OutsideWeeks> outside = Config::ReadOutsideWeeks(weeks, lastDate);
    if (!outside) return false;

    struct DateField {
        QLineEdit* field;
        QLabel* day;
        const char* label;
    };
    const DateField dates[] = {
        {txtPubBegin, txtPubBeginDay, "Published Days Begins"},
        {txtPubEnd, txtPubEndDay, "Published Days Ends"},
        {txtSignupBegin, txtSignupBeginDay, "Signups Days Begins"},
        {txtSignupEnd, txtSignupEndDay, "Signups Days Ends"},
        {txtTimeOffBegins, txtTimeOffBeginsDay, "Time Off Begins"},
        {txtTimeOffEnds, txtTimeOffEndsDay, "Time Off Ends"},
    };
    QStringList lines;
    for (const auto& [week, count] : outside->eventsByWeek)
        lines << QStringLiteral("%1 event%2 in week %3").arg(count).arg(QLatin1String(count == 1 ? "" : "s")).arg(week);
    for (const Config::OutsideWeeks::Session& session : outside->sessions)
        lines << QStringLiteral("Session %1 (weeks %2 to %3)")
                     .arg(session.name)
                     .arg(session.weekBegin)
                     .arg(session.weekEnd);
    // Points into the dates array above, which lives until the method returns.
    QList<const DateField*> late;
    for (const DateField& d : dates) {
        const std::optional<QDate> date = ReadDate(d.field->text());
        // A date on the last day itself is still inside. Only later ones are listed and moved.
        if (!date || *date <= lastDate) continue;
        late << &d;
        lines << QLatin1String(d.label) + QStringLiteral(": ") + Util5::ShortDate(*date);
    }
    // Adds nothing for a count of 0, so lines stays empty when nothing lies outside and the user
    // is not asked.
    const auto later = [&lines](qint64 count, const char* one, const char* many) {
        if (count > 0) lines << QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
    };
    later(outside->campersPast, "camper stays past the last day", "campers stay past the last day");
    later(outside->staffPast, "staff member stays past the last day", "staff members stay past the last day");
    later(outside->medicationsPast, "medication ends after the last day", "medications end after the last day");
    if (lines.isEmpty()) return true;

    QString explanation = lines.join(QLatin1Char('\n')) + QStringLiteral("\n\n");
    // Each sentence is added only if its kind was found, so the user reads just the consequences
    // that apply.
    if (!outside->sessions.isEmpty() || !late.isEmpty())
        explanation += QStringLiteral("Sessions and dates are brought back to the last week (") +
                       Util5::ShortDate(lastDate) + QStringLiteral("). ");
    if (outside->campersPast + outside->staffPast + outside->medicationsPast > 0)
        explanation += QStringLiteral(
            "Stays and medications keep their end dates: change them in the person's window if they end with the "
            "camp. ");
    if (outside->Events() > 0)
        explanation += QStringLiteral(
            "The events stay stored but are not shown until they are moved, deleted or the "
            "weeks are increased again.");
    // Asked before any field is touched: cancelling leaves the window exactly as the user filled
    // it in.
    if (Util5::MessageBox(Util5::Icon::Caution,
                          QStringLiteral("With %1 week%2 the camp ends on %3; this lies outside its weeks:")
                              .arg(weeks)
                              .arg(QLatin1String(weeks == 1 ? "" : "s"))
                              .arg(Util5::ShortDate(lastDate)),
                          explanation.trimmed(), Util5::ButtonSet::SaveCancel) != Util5::Button::First)
        return false;
    // Changing the fields is enough, since SaveInfo collects its changes afterwards and picks
    // these up like typed edits. A begin and an end that are both late land on the same day.
    for (const DateField* d : late) {
        d->field->setText(Util5::ShortDate(lastDate));
        d->day->setText(ShowDay(d->field->text()));
    }
    // Set only when there are sessions to cut. WriteChanged shortens them, and after the commit
    // SaveInfo uses the same mark to update the last camp day.
    if (!outside->sessions.isEmpty()) fitWeeks_ = weeks;
    return true;
}
