// "Configure Camp and Schedule": the parameters of the open schedule database on ten tabs. The window loads every
// parameter when it opens and, on OK or Apply, writes back what this user changed since then, refreshing the
// program-wide copies that hang on each written value.
#pragma once

#include "platform/UnsavedEdits.h"
#include "platform/ControlSet.h"
#include "platform/Form.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QString>
#include <QWidget>

#include <optional>

class BevelButton;
class Canvas;
class PagePanel;
class QPainter;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmDB : public Form<frmDB, QWidget>, public QuitClose::OutlivesSchedule {
public:
    explicit frmDB(QWidget* parent = nullptr);
    ~frmDB() override;

    // Shows the one window, building and loading it first when none is open; an open one comes to the front
    // unchanged. Administrators only: others get the opener's box and nullptr.
    static frmDB* ShowConfigure();
    // The same from the camper-scheduling wizard, which then shows the scoring tab.
    static frmDB* ShowScoring();
    // The camper-scheduling wizard opens the scoring tab through WindowDoors::ShowScoring.
    static void InstallOpener();

    // The tab of the scoring weights.
    static constexpr int kScoringTab = 6;

    // ---- Methods ----
    // The full weekday name of a typed date; empty for empty text or text that is no date.
    static QString ShowDay(const QString& text);
    // The date a date field's text holds: the form "M/d/yyyy" the window writes, then the locale's short and long
    // forms. None for empty text or text that is no date.
    static std::optional<QDate> ReadDate(const QString& text);
    // Checks, then writes what changed. False when a check refused the save or a write failed; the window keeps
    // every control as the user left it.
    bool SaveInfo();

    // The window's working state, for tests.
    struct Probe {
        qint64& DefaultStaffID;
        quint32& dbColor;
    };
    Probe TestProbe();

    // ---- Controls ----
    PagePanel* tabDB = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdCancel = nullptr;
    // Camp
    QLabel* StaticText1 = nullptr;
    QLineEdit* txtCampName = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* txtDatabaseTitle = nullptr;
    QLabel* StaticText5 = nullptr;
    QLineEdit* txtLoginBanner = nullptr;
    QLabel* StaticText20 = nullptr;
    QLineEdit* txtDBID = nullptr;
    QPushButton* cmdResetDBID = nullptr;
    QLabel* StaticText21 = nullptr;
    Canvas* imgSmile = nullptr;
    QLabel* Label01 = nullptr;
    // Dates
    QLabel* StaticText6 = nullptr;
    QLineEdit* txtOpenDate = nullptr;
    BevelButton* cmdGetOpenDate = nullptr;
    QLabel* txtOpenDay = nullptr;
    QLabel* StaticText7 = nullptr;
    QLineEdit* txtMaxWeek = nullptr;
    QLabel* StaticText71 = nullptr;
    QLabel* StaticText711 = nullptr;
    QLineEdit* txtPubBegin = nullptr;
    BevelButton* cmdGetPubBegin = nullptr;
    QLineEdit* txtPubEnd = nullptr;
    BevelButton* cmdGetPubEnd = nullptr;
    QLabel* txtPubBeginDay = nullptr;
    QLabel* txtPubEndDay = nullptr;
    QLabel* Label02 = nullptr;
    QLabel* Label001 = nullptr;
    QLineEdit* txtSignupBegin = nullptr;
    BevelButton* cmdGetSignupBegin = nullptr;
    QLineEdit* txtSignupEnd = nullptr;
    BevelButton* cmdGetSignupEnd = nullptr;
    QLabel* txtSignupBeginDay = nullptr;
    QLabel* txtSignupEndDay = nullptr;
    QCheckBox* chSignupDiag = nullptr;
    // Terminology
    QLabel* StaticText8 = nullptr;
    QLabel* StaticText9 = nullptr;
    QLineEdit* txtUnitWord = nullptr;
    QLineEdit* txtUnitWordPlural = nullptr;
    QLabel* StaticText10 = nullptr;
    QLineEdit* txtBunkWord = nullptr;
    QLineEdit* txtBunkWordPlural = nullptr;
    QLabel* StaticText11 = nullptr;
    QLineEdit* txtCAL1Word = nullptr;
    QLabel* StaticText30 = nullptr;
    QLineEdit* txtCAL2Word = nullptr;
    QLabel* StaticText12 = nullptr;
    QLineEdit* txtCITWord = nullptr;
    QLabel* StaticText13 = nullptr;
    QLineEdit* txtCAWord = nullptr;
    QLabel* StaticText15 = nullptr;
    QLineEdit* txtLevel1 = nullptr;
    QLabel* StaticText31 = nullptr;
    QLineEdit* txtLevel1Ind = nullptr;
    QLabel* StaticText16 = nullptr;
    QLineEdit* txtLevel2 = nullptr;
    QLabel* StaticText32 = nullptr;
    QLineEdit* txtLevel2Ind = nullptr;
    QLabel* StaticText33 = nullptr;
    QLineEdit* txtLevel3 = nullptr;
    QLabel* StaticText34 = nullptr;
    QLineEdit* txtLevel3Ind = nullptr;
    QLabel* StaticText14 = nullptr;
    QLineEdit* txtStktFlaggedWord = nullptr;
    // Time Off
    QLabel* StaticText29 = nullptr;
    QLabel* StaticText22 = nullptr;
    QComboBox* cbxDayOffActLoc = nullptr;
    QLabel* StaticText23 = nullptr;
    QComboBox* cbxNitOffActLoc = nullptr;
    QLabel* StaticText28 = nullptr;
    QLabel* StaticText24 = nullptr;
    QComboBox* cbxDayOffPeriod = nullptr;
    QCheckBox* chDayContinues = nullptr;
    QComboBox* cbxDayOffEndPeriod = nullptr;
    QLabel* StaticText25 = nullptr;
    QComboBox* cbxNitOffPeriod = nullptr;
    QLabel* StaticText26 = nullptr;
    QLineEdit* txtTimeOffBegins = nullptr;
    QLabel* txtTimeOffBeginsDay = nullptr;
    BevelButton* cmdGettimeOffBegins = nullptr;
    QLabel* StaticText27 = nullptr;
    QLineEdit* txtTimeOffEnds = nullptr;
    QLabel* txtTimeOffEndsDay = nullptr;
    BevelButton* cmdGettimeOffEnds = nullptr;
    // Skills
    QLabel* StaticText17 = nullptr;
    QLineEdit* txtMaxSkillLevel = nullptr;
    QLabel* StaticText18 = nullptr;
    QLineEdit* txtSkillSources = nullptr;
    // Staff / Bunks
    QLabel* lblDefault = nullptr;
    QLineEdit* txtDefaultName = nullptr;
    BevelButton* cmdDelDefault = nullptr;
    BevelButton* cmdSelectDefault = nullptr;
    QCheckBox* chStaffConfidential = nullptr;
    QCheckBox* chBunksLocked = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* txtFreePeriods = nullptr;
    // Camper Scheduling
    QLabel* Label6 = nullptr;
    QLineEdit* txtCSBaseScore = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* txtCSPreviousTrip = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* txtCSPreviousCutoff = nullptr;
    QLineEdit* txtCSPermission = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* txtCSAgeFactor = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* txtCSNoShow = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* txtCSFirstChoices = nullptr;
    QLabel* Label21 = nullptr;
    ControlSet<QLineEdit> txtCSChoice{QStringLiteral("txtCSChoice")};  // members 1 to 9
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* Label20 = nullptr;
    // Warning Messages
    QLabel* StaticText19 = nullptr;
    QPlainTextEdit* txtMedPrep = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* txtMealPrep = nullptr;
    // Mobile
    QLabel* Label4 = nullptr;
    QCheckBox* chAllowEmailLogin = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtAltButton1Label = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtAltButton1URL = nullptr;
    // Slack
    QLabel* Label22 = nullptr;
    QLabel* Label23 = nullptr;
    QLineEdit* txtSlackAuthToken = nullptr;
    QLabel* Label24 = nullptr;
    QLabel* Label26 = nullptr;
    QLabel* lblSlackBunkMsg = nullptr;
    QLineEdit* txtSlackBunkMsg = nullptr;
    QLabel* Label27 = nullptr;
    QLineEdit* txtSlackStaffMsg = nullptr;

    // ---- Handlers ----
    void cmdOK_Action();
    void cmdCancel_Action();
    void cmdApply_Action();
    void txtOpenDate_LostFocus();
    void txtMaxWeek_LostFocus();
    void txtMaxSkillLevel_LostFocus();
    void txtFreePeriods_LostFocus();
    void cmdResetDBID_Action();
    void cmdSelectDefault_Action();
    void cmdDelDefault_Action();
    bool imgSmile_MouseDown(int x, int y);
    void imgSmile_Paint(QPainter& g);
    void Event_Open();

    // The catalogue of the parameters behind the controls (frmDB_Catalogue.cpp).
    struct Entry;

protected:
    void Event_Close() override;

private:
    qint64 DefaultStaffID = 0;
    quint32 dbColor = 0xFFFFFF;

    void BuildLayout();
    void ConnectHandlers();
    // A date field and its weekday label; picker: the calendar button's choice.
    void DateLostFocus(QLineEdit* field, QLabel* day);
    void PickDate(QLineEdit* field, QLabel* day, bool inCamp);
    // Loads one catalogue entry into its controls.
    void Load(const Entry& entry);
    // What the save would write for the entry now; nothing when it writes nothing (no row chosen).
    std::optional<QString> StoredForm(const Entry& entry) const;
    // Whether the stored value as loaded differs from form by the entry's own comparison, so that a value nobody
    // touched is still written: a missing key is made, a switch stored in another form is written as "1" or "0".
    bool StoredDiffers(const Entry& entry, const QString& form) const;
    // The checks before any write; False after telling the user.
    bool CheckBeforeSave();
    void ReadScoring(const QString& text);
    QString ComposeScoring() const;
    void CloseAtLogout();

    // Writes the changed parameters as one unit, each only while it still holds the value the window loaded;
    // False after telling the user (refused, or a write failed), with nothing written.
    bool WriteChanged(const QList<QPair<const Entry*, QString>>& changes);
    // A smaller number of weeks: says what lies after the new last week (events, sessions, the window's dates)
    // and asks; agreed, the dates on the form are brought back to the last day and fitWeeks_ set, so the write cuts
    // the sessions too. False when the user cancelled or a read failed.
    bool SettleOutsideWeeks(qint64 weeks);
    qint64 fitWeeks_ = 0;  // the save cuts the sessions to this many weeks; 0: it leaves them

    // What each key's stored form was when the window loaded, or after this window last wrote it.
    QHash<QString, QString> loaded_;
    // The parameters' stored values when the window loaded them, or as this window last wrote them; by name in
    // lower case. A save is refused when one it changes no longer holds its value here.
    QHash<QString, QString> storedAtLoad_;
    qint64 logoutKey_ = 0;
};
