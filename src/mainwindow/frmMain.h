// The office users' main window: a schedule grid for one bunk, person or activity-location at a time, a strip of
// grid tabs, the selector pages that choose what the grid shows, a toolbar, information pages and a status line.
//
// One class, its code split by concern: frmMain.cpp (layout, life cycle, opening a database, the user line),
// frmMain_Tabs.cpp (grid tabs), frmMain_Selectors.cpp (selector pages), frmMain_Grid.cpp (drawing the grid),
// frmMain_GridInput.cpp (the grid's mouse and hover), frmMain_Toolbar.cpp (toolbar, Find Time, lightning mode,
// quality face).
#pragma once

#include "platform/UnsavedEdits.h"
#include "controls/OutputToggles.h"
#include "controls/TabButton.h"
#include "importexport/ProgressSink.h"
#include "importexport/StaffSkillsImport.h"
#include "output/ResultWindows_gui.h"
#include "platform/ControlSet.h"
#include "platform/Form.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QVector>

#include <functional>
#include <utility>

class BevelButton;
class Canvas;
class PagePanel;
class QAction;
class QComboBox;
class QCheckBox;
class QEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QNetworkAccessManager;
class QPainter;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QResizeEvent;
class QScrollBar;
class QSlider;
class QTimer;
class RestartTimer;
class TabStrip;
class mnuMain;
namespace Controls {
class RoundRect;
}

class frmMain : public Form<frmMain, QMainWindow>, public ProgressSink, public QuitClose::OutlivesSchedule {
public:
    // The one main window that the rest of the program means: made, built and opened on first use.
    static frmMain* Instance();
    // Built only; its opening step (Event_Open) has not run. Instance() builds and opens.
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;
    // Registers what the windows below reach of the main window (util/MainWindowDoor.h).
    static void InstallOpener();

    // The pending changes of the staff skills import.
    using structNewSkill = StaffSkillsImport::structNewSkill;
    using structNewPreference = StaffSkillsImport::structNewPreference;
    using structNewNote = StaffSkillsImport::structNewNote;

    // The window's working state, for tests.
    struct Probe {
        qint64& GridDayOfCamp;
        qint64& GridPeriodID;
        qint64& CutEventID;
        qint64& CopyEventID;
        qint64& GridItemType;
        qint64& GridRecordID;
        qint64& GridRow;
        bool& GridPositionValid;
        qint64& GridX;
        qint64& GridY;
        qint64& GridCol1Day;
        qint64& GridLastColDay;
        QVector<qint64>& GridRowToPerID;
        QVector<QVector<qint64>>& CEvents;
        QVector<QVector<bool>>& CEventsHidden;
        QVector<QVector<bool>>& CEventsContinues;
        QVector<QVector<bool>>& CEventsDefault;
        QVector<QVector<bool>>& CEventsSearch;
        QVector<QVector<qint64>>& CEventsGroupStatus;
        bool& QuickModeEnabled;
        qint64& QuickModeActLocID;
        qint64& FindTimeActID;
        QList<std::pair<qint64, qint64>>& SearchCriteria;
    };
    Probe TestProbe();

    // Long jobs show their progress in pbarMain and lblStatus.
    void SetProgress(double percent) override;
    void SetStatus(const QString& text) override;
    QString Status() const override;
    // Escape pressed while a long job runs (other input meanwhile is dropped).
    bool StopRequested() override;
    void ShowNow() override;

    // ---- Controls, in the order they are built ----
    BevelButton* cmdPrevWeek = nullptr;
    BevelButton* cmdNextWeek = nullptr;
    QProgressBar* pbarMain = nullptr;
    PagePanel* tabSelector = nullptr;
    QComboBox* cbxSelectBunk = nullptr;
    QPushButton* cmdSelectPeople = nullptr;
    QPushButton* cmdSelectActLoc = nullptr;
    QPushButton* cmdActLocSched = nullptr;
    QCheckBox* chAllEvents = nullptr;
    QPushButton* cmdSelectBunk = nullptr;
    BevelButton* cmdFace = nullptr;
    ControlSet<QRadioButton> radCamper{QStringLiteral("radCamper")};  // 0 "Staff", 1 "Camper"
    QLineEdit* txtQuickMode = nullptr;
    BevelButton* cmdBunk = nullptr;
    QSlider* slLevel = nullptr;
    QCheckBox* chExcludeNoStaff = nullptr;
    BevelButton* cmdLiveBunkActSum = nullptr;
    QPushButton* cmdFindTime = nullptr;
    Controls::RoundRect* rectQuickMode = nullptr;
    BevelButton* cmdQuick = nullptr;
    BevelButton* cmdSignups = nullptr;
    QPushButton* cmdFindTimeAct = nullptr;
    QCheckBox* chAllDept = nullptr;
    QComboBox* cbxSelectEType = nullptr;
    BevelButton* cmdEditAct = nullptr;
    QComboBox* cbxSelectDept = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    PagePanel* tabEventInfo = nullptr;
    QPlainTextEdit* txtEventDetail = nullptr;
    QPlainTextEdit* txtErrorInfo = nullptr;
    QPlainTextEdit* txtInfo = nullptr;
    Canvas* imgSmile = nullptr;
    QLabel* lblStatus = nullptr;
    Canvas* tbCanvas = nullptr;
    Controls::RoundRect* Rectangle2 = nullptr;
    Controls::RoundRect* Rectangle1 = nullptr;
    BevelButton* tbPDF = nullptr;
    BevelButton* tbScreen = nullptr;
    BevelButton* tbText = nullptr;
    BevelButton* tbMeals = nullptr;
    BevelButton* tbHidden = nullptr;
    BevelButton* tbWeeks = nullptr;
    QLabel* lblWeeks = nullptr;
    BevelButton* tbPeople = nullptr;
    BevelButton* tbReports = nullptr;
    BevelButton* tbPrinter = nullptr;
    BevelButton* tbMedical = nullptr;
    BevelButton* tbSignups = nullptr;
    BevelButton* tbCSV = nullptr;
    BevelButton* tbMealPrep = nullptr;
    BevelButton* tbPortrait = nullptr;
    BevelButton* tbLandscape = nullptr;
    BevelButton* tbAutoOrient = nullptr;
    QScrollBar* scrGrid = nullptr;
    Canvas* Grid = nullptr;
    QLabel* lblWDP = nullptr;
    RestartTimer* timGrid = nullptr;
    TabStrip* tabMain = nullptr;
    Controls::RoundRect* Rectangle3 = nullptr;
    QNetworkAccessManager* urlVersion = nullptr;

    // ---- The File menu's Print item ----
    // The item's text as the last tab switch left it; the menu connects its item here.
    const QString& PrintItemText() const { return printItemText_; }
    void SetPrintItemText(const QString& text);
    void SetPrintItem(QAction* item);

    // ---- The menu bar (mnuMain, frmMain_Menu.cpp) ----
    // The entry of that name on this window's bar; nullptr for a name the bar does not have.
    QAction* MenuItem(const QString& name) const;
    // Every entry back to its automatic flag, then the enabling rules: what opening a menu does.
    void RefreshMenus();
    // The enabling rules: they only enable, and give the Units and Bunks entries the camp's words.
    void Event_EnableMenuItems();

    // ---- Menu command handlers: True once the command is handled ----
    bool _FileNewWindow_Action();
    bool _FileOpenDatabase_Action();
    bool _FileLogin_Action();
    bool _ImportStaffNames_Action();
    bool _ImportStaffSkills_Action();
    bool _ImportCamperNames_Action();
    bool _ImportMedications_Action();
    bool _ImportDietaryInformation_Action();
    bool _ExportDietaryInformation_Action();
    bool _ExportScheduleData_Action();
    bool _FilePrint_Action();
    bool _FilePrintReports_Action();
    bool _FilePrintSignupMaterials_Action();
    bool _DatabaseDepartments_Action();
    bool _DatabaseActivities_Action();
    bool _DatabaseActivityCategories_Action();
    bool _DatabaseLocations_Action();
    bool _DatabaseAreas_Action();
    bool _DatabaseTravelRules_Action();
    bool _DatabasePeriods_Action();
    bool _DatabaseUnits_Action();
    bool _DatabaseBunk_Action();
    bool _DatabasePeople_Action();
    bool _DatabaseTimeOffPlans_Action();
    bool _DatabaseEventTypes_Action();
    bool _DatabaseSessions_Action();
    bool _DatabaseSignupDescriptions_Action();
    bool _DatabaseSchedulingParameters_Action();
    bool _DatabaseCustomRules_Action();
    bool _DatabaseUsers_Action();
    bool _DatabaseCustomize_Action();
    bool _DatabaseSelectConnect_Action();
    bool _SchedulingScan_Action();
    bool _SchedulingSignupMaterials_Action();
    bool _RequestsSingleChoice_Action();
    bool _RequestsMultipleChoices_Action();
    bool _SchedulingScheduleCampers_Action();
    bool _SchedulingCamperAuthorizations_Action();
    bool _SchedulingBatchEvents_Action();
    bool _SchedulingSpecial_Action();
    bool _SchedulingBestFacilities_Action();
    bool _SchedulingTimeOff_Action();
    bool _SchedulingCounselorFollow_Action();
    bool _SchedulingMissingCampers_Action();
    bool _SchedulingSignOut_Action();
    bool _SchedulingCheckIn_Action();
    bool _ToolsLog_Action();
    bool _ToolsOptions_Action();
    bool _ToolsChangePassword_Action();
    bool _ToolsSendSlackMessage_Action();
    bool _ToolsUpdateProgram_Action();
    bool _ToolsResetEventQualityCache_Action();
    bool _ToolsCheckDatabase_Action();
    bool _ToolsRepairDatabase_Action();
    bool _ToolsInitViews_Action();
    bool _ToolsInitProcedures_Action();
    bool _ToolsFixEventsDayofCamp_Action();
    bool _ToolsSlackIntegration_Action();
    bool _ToolsNewDatabase_Action();
    bool _ToolsCamperView_Action();
    bool _HelpAbout_Action();
    bool _HelpCheckForUpdates_Action();

    // ---- Methods other windows call ----
    // The record's tab: its existing ordinary tab, or a new one set up for it (which the strip makes current).
    TabButton* FindTab(qint64 recordType, qint64 recordID);
    // Removes every tab, forgets the grid's record and redraws.
    void ClearAllGrids();
    // Redraws the grid of the current record, unless drawing is frozen or the window is being resized.
    void UpdateGrid();
    // Free time slots of an activity for the current bunk.
    void FindTime();
    // Rebuilds SearchCriteria from the tabs marked for search.
    void GetSearchCriteria();
    // The schedule's configuration was saved: every open main window shows the saved title and camp words.
    static void ConfigurationSaved();
    // Told with the menus after every login, logout and connection: a user who logged in (also from the login
    // window that File > Login shows on its own) gets the user line and the buttons of the user's rights.
    void SessionChanged();

    // ---- The window's own methods ----
    void SetupTab(TabButton* tab, qint64 recordType, qint64 recordID);
    void SwitchTab(TabButton* tab);
    void ShowUserInfo();
    void UpdateLevelSlider();
    void OpenDatabase();
    void SetWeeks();
    QString GetColumnHeading(qint64 dayOfCamp);
    void DrawGrid(QPainter& g);
    bool GridDP(qint64 x, qint64 y);
    QString GetLevel(qint64 level) const;
    void HoverTimer();
    // The cell map's value at the hit-tested cell: an event, minus a count of events, or 0 (also for a cell the
    // map does not hold).
    qint64 GridCellValue() const;
    // Schedules the grid's person with the events of the person's bunk in the hit-tested cell (lightning mode and
    // the context menu). False when a query failed.
    bool ScheduleWithBunk();
    // The context menu's Unschedule: the grid's bunk, staff or camper ticket on the cell's event goes.
    void UnscheduleCell();
    // The context menu's Delete: the cell's event goes, with everything that hangs on it.
    void DeleteCellEvent();

    // ---- Events of the window ----
    void Event_Open();
    void Event_Activate();
    void Event_Resizing();
    void Event_Resized();
    // False: the key is left to whoever comes next.
    bool Event_KeyDown(QKeyEvent* event);

    // ---- Handlers: tab strip ----
    void tabMain_Action(TabButton* tab);
    void tabMain_SearchChanged(TabButton* tab, bool enabled);
    void tabMain_TabRemoved();
    void tabMain_NoCurrentTab();
    void tabMain_DropObject();

    // ---- Handlers: selector pages ----
    void tabSelector_Change();
    void cbxSelectBunk_Change();
    void cmdSelectBunk_Action();
    void cmdSelectPeople_Action();
    void cmdSelectActLoc_Action();
    void cmdActLocSched_Action();
    void cbxSelectEType_Change();
    void cbxSelectDept_Change();
    void chAllEvents_Action();
    void chAllDept_Action();
    void chExcludeNoStaff_Action();
    void radCamper_Action(int index);
    void cmdEditAct_Pressed();

    // ---- Handlers: Find Time, lightning mode, toolbar, quality face ----
    void cmdFindTime_Action();
    void cmdFindTimeAct_Action();
    void cmdQuick_Action();
    void cmdSignups_Action();
    // The destination and orientation toggles as one group.
    OutputToggles Toggles() const;
    void tbMeals_Action();
    void tbHidden_Action();
    void tbWeeks_Action();
    void tbPeople_Action();
    void tbReports_Action();
    void tbMedical_Action();
    void tbSignups_Action();
    void tbMealPrep_Action();
    bool lblWeeks_MouseDown(int x, int y);
    void cmdPrevWeek_Action();
    void cmdNextWeek_Action();
    void slLevel_ValueChanged();
    void slLevel_Open();
    void scrGrid_ValueChanged();
    void cmdFace_Action();
    void cmdBunk_Action();
    void cmdLiveBunkActSum_Action();
    void imgSmile_Paint(QPainter& g);

    // ---- Handlers: the grid ----
    void Grid_MouseMove(int x, int y);
    // contextual: the secondary button (the toolkit's contextual click).
    bool Grid_MouseDown(int x, int y, bool contextual = false);
    bool Grid_ConstructContextualMenu(QMenu& menu, int x, int y);
    bool Grid_ContextualMenuAction(QAction* item);
    void Grid_MouseEnter();
    void Grid_MouseExit();
    void timGrid_Action();
    // The press on a cell of a staff member's grid in lightning mode. False when a query failed.
    bool QuickModeClick();

    // ---- Saved tabs ----
    // The saved-tab line of a tab: a group line or a record line.
    static QString SavedTabLine(const TabButton* tab);
    // Opens the tabs of Data::Session.TabSaveInfo, then makes the last one current (none: no current tab).
    void RestoreTabs();

protected:
    bool Event_CancelClose() override;
    void Event_Close() override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // ---- The grid cell under the mouse and the event clipboard ----
    qint64 GridDayOfCamp = 0;  // the grid cell under the mouse (hit test)
    qint64 GridPeriodID = 0;
    qint64 CutEventID = 0;
    qint64 CopyEventID = 0;

    // ---- The grid's record and cells ----
    qint64 GridItemType = 0;  // 10005 bunk, 10002 person, 10109 activity-location; 0 no record
    qint64 GridRecordID = 0;
    qint64 GridRow = 0;
    bool GridPositionValid = false;
    qint64 GridX = 0;
    qint64 GridY = 0;
    qint64 GridCol1Day = 0;
    qint64 GridLastColDay = 0;
    QVector<qint64> GridRowToPerID;
    // Per cell, indexed [camp day][row]; sized and filled by each drawing.
    QVector<QVector<qint64>> CEvents{{0}};
    QVector<QVector<bool>> CEventsHidden{{false}};
    QVector<QVector<bool>> CEventsContinues{{false}};
    QVector<QVector<bool>> CEventsDefault{{false}};
    QVector<QVector<bool>> CEventsSearch{{false}};
    QVector<QVector<qint64>> CEventsGroupStatus{{0}};

    // ---- Lightning mode, Find Time, search ----
    bool QuickModeEnabled = false;
    qint64 QuickModeActLocID = 0;
    qint64 FindTimeActID = 0;
    // The records of the tabs marked for search, as (record type, ID), in the strip's order.
    QList<std::pair<qint64, qint64>> SearchCriteria;

    // The steps of the grid's clicks and context menu (frmMain_GridInput.cpp, frmMain_GridMenu.cpp).
    struct GridInputSteps;
    struct GridMenuSteps;

    struct Row;
    void Build();
    void BuildRow(const Row& row);
    void ConnectHandlers();
    // Step 2 of the opening: the grid canvas goes directly under the tab strip.
    void PlaceGrid();
    // The bunks of the active days, none chosen.
    void FillBunkList();
    // Shows the bunk of the tab on show in the bunk selector (none for 0).
    void ShowTabBunk(qint64 bunkID);
    // The window's texts that depend on the database and the user (opening and OpenDatabase).
    void ShowDatabaseTexts();
    // The output and orientation toggles from Data::Session.PrintTo and Globals::Print.PreferredOrientation.
    void ShowOutputToggles();
    // The printer and text toggles as the last login left them, then the output toggles.
    void ShowPrintDestinations();
    // The screen viewers and result lists of the database being left can no longer be run again.
    void FreezeResultWindows();
    // A tab switch asked for while drawing was frozen, run once the freeze is over.
    void RunPendingSwitch();
    void StartUpdateCheck(const QDateTime& opening);
    // The windows of the folders below, through their doors: the active days (modal), the person picker (0
    // cancelled, -1 after a confirmed multiple choice, its IDs then in chosen, else the picked ID), the activity
    // editor.
    void ChooseActiveDays();
    qint64 PickPersons(bool multiple, qint64 kind, bool slackRequired, QList<qint64>& chosen);
    // The activity editor; an activity renamed or deleted there renames the activity-location tabs at once.
    void ShowActivityEditor(qint64 actID);
    void RenameActivityTabs();
    static QString ActLocTabCaption(qint64 actLocID);
    // Opens a tab for each record, in order, and makes the last one current (none for no records).
    void OpenRecords(qint64 recordType, const QList<qint64>& ids);
    // The "Sets" page: the activity-locations with events of the popup's chosen row in the active days.
    void OpenSet(QComboBox* menu, const std::function<bool(qint64, qint64, qint64, QList<qint64>&)>& actLocsOf);

    // Builds this window's menu bar and binds its commands.
    void BuildMenuBar();
    mnuMain* menuBar_ = nullptr;

    bool opened_ = false;
    bool stopAsked_ = false;  // Escape while the running job asked (reset when a job sets its status)
    QString printItemText_;
    QPointer<QAction> printItem_;
    // Resizing: Qt reports no end of a resize, so the grid is drawn once the size has rested.
    bool resizing_ = false;
    QTimer* resizeTimer_ = nullptr;
    QPointer<TabButton> pendingSwitch_;
    QTimer* switchTimer_ = nullptr;
    // Activation: a box shown while the window refreshed on activation hands the activation back when it closes;
    // that one refreshes nothing.
    ResultWindows::ActivationFilter activation_;
};
