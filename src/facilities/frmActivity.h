// The activity editor: the list of activities on the left, the open activity's fields on the right and on six
// pages below them, and the location names of the activity, which are edited in memory until the activity is
// saved.
#pragma once

#include "controls/ChangeListeners.h"
#include "data/Data_Doors.h"
#include "data/Lists.h"
#include "facilities/ActivityStore.h"
#include "platform/ControlSet.h"
#include "platform/Form.h"
#include "platform/UnsavedEdits.h"

#include <QDateTime>
#include <QString>

#include <utility>
#include <vector>

class BevelButton;
class ListBox;
class PagePanel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace Controls {
class RoundRect;
}

class frmActivity : public Form<frmActivity, QDialog>, public QuitClose::UnsavedEdits {
public:
    // Opens the editor on an activity, as every other window does: the one window (made and filled on first use),
    // the list row tagged with actID selected, which offers a pending change for saving and then loads it, and the
    // window shown. With no such row (0, deleted, or added since the list was filled) the window is only shown.
    static frmActivity* OpenActivity(qint64 actID);
    // Told after every activity this editor saves or deletes, while owner lives: a window that lists activities
    // and opened the editor from its own button refills its list then.
    void SetChangeListener(QObject* owner, std::function<void()> listener) {
        listeners_.Set(owner, std::move(listener));
    }

    explicit frmActivity(QWidget* parent = nullptr);
    ~frmActivity() override;

    // Before the program ends or the user logs out: edits this user may still save, and their question.
    bool HasUnsavedEdits() const override;
    bool SettleUnsavedEdits() override;

    // The working state for tests, which read it: the private members themselves, valid while the window lives.
    struct Probe {
        qint64& ActID;
        qint64& Seq;
        bool& Modified;
        bool& Freeze;
        bool& ActLocModified;
        bool& NameInUse;
        bool& AbbrevInUse;
        std::vector<Lists::ActLocRecord>& LocNames;
        std::vector<QDateTime>& LocNamesUpdateDate;
        bool& Loaded;
        qint64& LastActLoc;
        qint64& ActLocID;
        qint64& ActLocIndex;
    };
    Probe TestProbe();

    // ---- Controls (frame) ----
    Controls::RoundRect* RectUpdate = nullptr;
    QLabel* UpdateInfo = nullptr;
    QLabel* lblSelect = nullptr;
    ListBox* lstAct = nullptr;  // row tag: ActID; cell tag of column 0: Abbrev
    QLineEdit* txtName = nullptr;
    QLineEdit* txtAbbrev = nullptr;
    QLineEdit* txtNameOnSchedules = nullptr;
    QLineEdit* txtDescription = nullptr;
    QComboBox* cbxDept = nullptr;
    BevelButton* cmdEditDept = nullptr;
    QComboBox* cbxCategory = nullptr;
    BevelButton* cmdEditCat = nullptr;
    PagePanel* tabActivity = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdCancel = nullptr;
    // The captions of the fields: members 0 to 6 and 10 to 29.
    ControlSet<QLabel> Labels{QStringLiteral("Labels")};

    // ---- Controls (page 1, "Location Names") ----
    Controls::RoundRect* RectUpdate2 = nullptr;
    QLabel* UpdateInfoActLoc = nullptr;
    ListBox* lstLocNames = nullptr;
    QLineEdit* txtLocName = nullptr;
    QLabel* StaticText1 = nullptr;
    QComboBox* cbxLoc = nullptr;
    BevelButton* cmdEditLoc = nullptr;
    QLabel* StaticText2 = nullptr;
    QComboBox* cbxQuality = nullptr;  // row index = location quality; row 0 is empty
    QLabel* StaticText3 = nullptr;
    QCheckBox* chRainyDay = nullptr;
    QCheckBox* chHotDay = nullptr;
    QCheckBox* chFindable = nullptr;
    QPushButton* cmdUpdateActLoc = nullptr;
    QPushButton* cmdAddActLoc = nullptr;
    QPushButton* cmdRestoreActLoc = nullptr;
    QPushButton* cmdDeleteActLoc = nullptr;

    // ---- Controls (page 2, "Options") ----
    QCheckBox* chBunkOnBunk = nullptr;
    QCheckBox* chBunkOnStaff = nullptr;
    QCheckBox* chShowRecurring = nullptr;
    QCheckBox* chStaffOnBunk = nullptr;
    QCheckBox* chETypeOnBunk = nullptr;
    QCheckBox* chStaffOnStaff = nullptr;
    QCheckBox* chSelectWithAll = nullptr;
    QCheckBox* chSched = nullptr;
    QCheckBox* chTimeOff = nullptr;
    QCheckBox* chSpecialTimeOff = nullptr;
    QCheckBox* chMasterCal = nullptr;
    QCheckBox* chMedsNeeded = nullptr;
    QLabel* lblAltSkill = nullptr;
    QComboBox* cbxAltSkill = nullptr;
    QCheckBox* chSpecialMeals = nullptr;

    // ---- Controls (page 3, the bunks) ----
    QLineEdit* txtMaxPerDayBunk = nullptr;
    QCheckBox* chConsecutive = nullptr;
    QLineEdit* txtMaxBunks = nullptr;

    // ---- Controls (page 4, "Staff") ----
    QLineEdit* txtSkillReq = nullptr;
    QLabel* lblCIT = nullptr;
    QLineEdit* txtMinSkilledStaff = nullptr;
    QLineEdit* txtStaffRatio = nullptr;
    QLineEdit* txtMinStaff = nullptr;
    QCheckBox* chSameGenderStaff = nullptr;
    QLineEdit* txtMaxPerDayStaff = nullptr;

    // ---- Controls (page 5, "Campers") ----
    QLineEdit* txtMinAgeCamper = nullptr;
    QLineEdit* txtMaxPerDayCamper = nullptr;
    QLineEdit* txtMinGenderMixedCampers = nullptr;
    QLineEdit* txtPrecedenceCampers = nullptr;  // hidden; carries its column through loading and saving
    QLineEdit* txtCost = nullptr;               // hidden; carries its column through loading and saving
    QCheckBox* chPermission = nullptr;
    QLineEdit* txtMinCampers = nullptr;
    QLineEdit* txtTargetCampers = nullptr;
    QLineEdit* txtMaxCampers = nullptr;
    QLabel* Label1 = nullptr;
    QCheckBox* chMaxCampersHardLimit = nullptr;

    // ---- Controls (page 6, "Signups") ----
    QLineEdit* txtSignupName = nullptr;
    // What is typed is stored as typed, tags included, and never rendered here: the signup application shows it.
    QPlainTextEdit* txtSignupDesc = nullptr;

    // ---- Methods ----
    // Refills lstAct from the activities, by name; no row is selected afterwards and the form is left alone.
    void UpdateList();
    // Loads the activity of the selected lstAct row into the form.
    void UpdateForm();
    // Switches the editing controls and the record buttons on or off as one block (see frmActivity_Enable.cpp).
    void EnableForm(bool enable);
    // Validates and saves the open activity and its location names; False when the save was refused or failed.
    bool SaveRecord();
    // What the save question's Save does on every way out: a location name typed but not taken by Update is taken
    // first (a refused Update keeps it typed and stops), then the activity is saved.
    bool SaveWithTypedLocName();
    // Shows the entry at ActLocIndex on the "Location Names" page.
    void UpdateActLocForm();
    // Lists entries 0 to LastActLoc in lstLocNames and selects row.
    void UpdateActLocList(qint64 row);
    // After a save: the location names' list shows them as stored, the activity list the saved name.
    void ShowSavedLocNames();
    void ShowSavedName();
    // Empties the entries and makes room for storedCount entries read from the database plus 101 more.
    void ResetLocNames(qint64 storedCount);

    // ---- Handlers ----
    void Event_Open();
    void lstAct_SelectionChanged();
    void cmdOK_Action();
    void cmdApply_Action();
    void cmdCancel_Action();
    void cmdAdd_Action();
    void cmdDelete_Action();
    void txtName_TextChange();
    void txtName_LostFocus();
    void txtAbbrev_TextChange();
    void txtAbbrev_LostFocus();
    void txtNameOnSchedules_TextChange();
    void txtDescription_TextChange();
    void cbxDept_Change();
    void cbxCategory_Change();
    void cmdEditDept_Pressed();
    void cmdEditCat_Pressed();
    // Page 1
    void lstLocNames_Change();
    void txtLocName_TextChange();
    void cbxLoc_Change();
    void cbxQuality_Change();
    void chRainyDay_Action();
    void chHotDay_Action();
    void chFindable_Action();
    void cmdEditLoc_Pressed();
    void cmdUpdateActLoc_Action();
    void cmdAddActLoc_Action();
    void cmdRestoreActLoc_Action();
    void cmdDeleteActLoc_Action();
    // Page 2
    void chBunkOnBunk_Action();
    void chBunkOnStaff_Action();
    void chShowRecurring_Action();
    void chStaffOnBunk_Action();
    void chETypeOnBunk_Action();
    void chStaffOnStaff_Action();
    void chSelectWithAll_Action();
    void chSched_Action();
    void chTimeOff_Action();
    void chSpecialTimeOff_Action();
    void chMasterCal_Action();
    void chMedsNeeded_Action();
    void chSpecialMeals_Action();
    void cbxAltSkill_Change();
    // Page 3
    void txtMaxPerDayBunk_TextChange();
    void txtMaxBunks_TextChange();
    void chConsecutive_Action();
    // Page 4
    void txtSkillReq_TextChange();
    void txtMinSkilledStaff_TextChange();
    void txtStaffRatio_TextChange();
    void txtMinStaff_TextChange();
    void txtMaxPerDayStaff_TextChange();
    void chSameGenderStaff_Action();
    // Page 5
    void txtMinAgeCamper_TextChange();
    void txtMaxPerDayCamper_TextChange();
    void txtMinGenderMixedCampers_TextChange();
    void txtPrecedenceCampers_TextChange();
    void txtCost_TextChange();
    void chPermission_Action();
    void txtMinCampers_TextChange();
    void txtTargetCampers_TextChange();
    void txtMaxCampers_TextChange();
    void chMaxCampersHardLimit_Action();
    // Page 6
    void txtSignupName_TextChange();
    void txtSignupDesc_TextChange();

private:
    // Fields of the "Location Names" page typed for the selected entry and not yet taken by its Update.
    bool LocNameTyped() const;
    qint64 ActID = 0;             // the activity open in the form; only the load sets it
    bool stayed_ = false;         // a list switch stayed on the activity, its save not stored
    qint64 Seq = 0;               // its row version as loaded
    bool Modified = false;        // a field of the activity changed since the load
    bool Freeze = false;          // lstAct is being refilled: its selection changes do nothing
    bool ActLocModified = false;  // a field of the "Location Names" page changed since an entry was shown there
    bool NameInUse = false;       // the typed name belongs to another listed activity
    bool AbbrevInUse = false;     // the typed abbreviation belongs to another listed activity
    // The open activity's location names. Entries 0 to LastActLoc are in use; the slots above are free room for
    // entries added before the next save (see ResetLocNames). The update times run in step with the entries.
    std::vector<Lists::ActLocRecord> LocNames;
    std::vector<QDateTime> LocNamesUpdateDate;
    bool Loaded = false;      // every step of the last load succeeded: the form holds ActID's row to save
    qint64 LastActLoc = -1;   // -1: no entry in use
    qint64 ActLocID = 0;      // the entry being worked on; 0: none
    qint64 ActLocIndex = -1;  // the entry shown on the "Location Names" page; -1: none

    // The window's controls from its tables (frmActivity_Layout.cpp), and their handlers.
    void BuildLayout();
    void ConnectHandlers();
    // The ActID of the selected lstAct row; 0 when none is selected.
    qint64 SelectedActID() const;
    // Selects the first lstAct row tagged actID, as a click on it would; False when no row is.
    bool SelectActivity(qint64 actID);
    // The activity's fields as the form holds them, for the save.
    Facilities::ActivityRecord EditedRecord() const;
    // Fills the fields of the activity's row and its location names; the load's second half.
    void ShowActivity(const Facilities::ActivityRecord& r, std::vector<Facilities::LocNameEntry> entries,
                      qint64 storedCount);
    // The load failed or found nothing: the form is disabled and holds no activity a save could write.
    void NoActivity();
    // Writing activities needs the Activities privilege, tested again by every handler that writes: the window
    // can outlive the login that enabled its buttons. Says so when refused.
    static bool MayChangeActivities();
    static bool TakenByOther(const ListBox* list, qint64 actID, const QString& text, bool abbrev);
    ChangeListeners listeners_;
};
