// The medical users' main window "Camp Medications": the trips of the active days that need medications, with
// their preparation marks, the buttons that act on the selected trip, a toolbar of output choices and companion
// windows, and its own menu bar (mnuMed). Closing it ends the program.
//
// One class, its code split by concern: frmMainMed.cpp (layout, life cycle, the user line),
// frmMainMed_Trips.cpp (the trip list), frmMainMed_Toolbar.cpp (the toolbar).
#pragma once

#include "platform/UnsavedEdits.h"
#include "controls/OutputToggles.h"
#include "output/ResultWindows_gui.h"
#include "platform/Form.h"

#include <QDateTime>
#include <QHash>
#include <QMainWindow>
#include <QString>

#include <functional>

class BevelButton;
class Canvas;
class ListBox;
class QLabel;
class QNetworkAccessManager;
class QPainter;
class QPlainTextEdit;
class QTimer;
class SwitchButton;
class mnuMed;
namespace Controls {
class RoundRect;
}

class frmMainMed : public Form<frmMainMed, QMainWindow>, public QuitClose::OutlivesSchedule {
public:
    // The one window, opened (Event_Open run) on first use.
    static frmMainMed* Instance();
    // Shows the window as the login and the office main window's medical button do; a window that closed itself
    // while opening (no medical privilege) is not shown.
    static void ShowWindow();
    // The login's medical start screen opens this window.
    static void InstallOpener();

    explicit frmMainMed(QWidget* parent = nullptr);
    ~frmMainMed() override;

    // The working state for tests, which read it: the private members themselves, valid while the window lives.
    struct Probe {
        bool& Freeze;
    };
    Probe TestProbe();

    // ---- Controls ----
    Canvas* tbCanvas = nullptr;
    Controls::RoundRect* Rectangle1 = nullptr;
    Controls::RoundRect* Rectangle2 = nullptr;
    BevelButton* tbPrinter = nullptr;
    BevelButton* tbScreen = nullptr;
    BevelButton* tbText = nullptr;
    BevelButton* tbCSV = nullptr;
    BevelButton* tbPDF = nullptr;
    BevelButton* tbPortrait = nullptr;
    BevelButton* tbLandscape = nullptr;
    BevelButton* tbAutoOrient = nullptr;
    BevelButton* tbWeeks = nullptr;
    QLabel* lblWeeks = nullptr;
    BevelButton* tbPeople = nullptr;
    BevelButton* tbReports = nullptr;
    BevelButton* tbMain = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    SwitchButton* swTrips = nullptr;
    QLabel* Label3 = nullptr;
    ListBox* lstTrips = nullptr;
    QPlainTextEdit* txtEventInfo = nullptr;
    BevelButton* cmdEditMeds = nullptr;
    BevelButton* cmdRefresh = nullptr;
    BevelButton* cmdMedPrep = nullptr;
    BevelButton* cmdMedPrepCancel = nullptr;
    BevelButton* cmdMedsByPerson = nullptr;
    BevelButton* cmdMedsByTime = nullptr;
    BevelButton* cmdLabels = nullptr;
    BevelButton* cmdTripList = nullptr;
    QLabel* lblStatus = nullptr;
    QTimer* Timer1 = nullptr;
    QNetworkAccessManager* urlVersion = nullptr;

    // ---- Window events ----
    void Event_Open();
    void Event_Activate();
    void Event_Resizing();
    void Event_Resized();
    // Never consumes the key.
    bool Event_KeyDown(const QString& key);

    // ---- Public methods ----
    void ShowUserInfo();
    void ClearForm();
    // Refills the trip list for the active days and the switch's view, then selects the row of eventID, if any.
    void UpdateTripList(qint64 eventID);

    // ---- Trip list ----
    void lstTrips_Change();
    // Paints a cell's background; True: the background is handled.
    bool lstTrips_CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int column);
    void cmdRefresh_Action();
    void Timer1_Action();
    void swTrips_Action();
    // The selected trip's EventID; 0 without a selection or on the placeholder row.
    qint64 SelectedTrip() const;
    // A row's preparation mark (the first cell's tag); 0 when unset.
    qint64 RowMark(int row) const;

    // ---- Trip actions ----
    void cmdEditMeds_Action();
    void cmdMedPrep_Action();
    void cmdMedPrepCancel_Action();
    void cmdMedsByPerson_Action();
    void cmdMedsByTime_Action();
    void cmdLabels_Action();
    void cmdTripList_Action();
    // The selected trip for a trip button: 0 (after "Select a trip" when nothing is selected) stops the button.
    qint64 TripForAction();
    // The selected row's mark and the two marking buttons that follow from it.
    void SetRowMark(qint64 mark);
    void LaunchTripReport(const QString& routine, const QString& title, bool medicationTexts);

    // ---- Toolbar ----
    // The destination and orientation toggles as one group.
    OutputToggles Toggles() const;
    void tbWeeks_Action();
    void tbPeople_Action();
    void tbReports_Action();
    void tbMain_Action();

    // ---- Menu ----
    // The window's menu handlers by item name; True once the handler has acted.
    using MenuHandler = std::function<bool()>;
    void AddMenuHandlers();
    bool _FileLogin_Action();
    bool _HelpAbout_Action();
    bool _DatabaseSelectConnect_Action();
    bool _ToolsOptions_Action();
    bool _ToolsLog_Action();
    bool _DatabasePeople_Action();
    bool _ToolsCheckDatabase_Action();
    bool _FilePrintReports_Action();
    bool _ToolsUpdateProgram_Action();
    bool _ToolsChangePassword_Action();
    bool _HelpCheckForUpdates_Action();
    bool _ToolsOutofCamporActivities_Action();
    bool _ToolsSlackIntegration_Action();
    void AddMenuHandler(const QString& item, MenuHandler handler) { menuHandlers_.insert(item, std::move(handler)); }
    // Runs the handler registered under the item's name; False when none is.
    bool MenuAction(const QString& item);
    mnuMed* MenuBar() const { return menuBar_; }

    // Whether the window closed itself while opening.
    bool ClosedWhileOpening() const { return closedWhileOpening_; }

protected:
    bool Event_CancelClose() override;
    void Event_Close() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool Freeze = false;  // True while the trip list is being filled

    void Build();
    void ConnectHandlers();
    // The output and orientation toggles from Data::Session.PrintTo and Globals::Print.PreferredOrientation.
    void ShowOutputToggles();
    // The list's cells get their background from lstTrips_CellBackgroundPaint.
    void InstallTripPainter();

    mnuMed* menuBar_ = nullptr;
    QHash<QString, MenuHandler> menuHandlers_;
    bool opened_ = false;
    bool closing_ = false;
    bool closedWhileOpening_ = false;
    QTimer* resizeTimer_ = nullptr;
    ResultWindows::ActivationFilter activation_;
};
