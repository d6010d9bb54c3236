// "Special Processing": the season-wide actions that cannot be undone (un-hiding, clearing, deleting,
// unscheduling, promoting staff) and the two lists of unused facilities. The window's files: this one's .cpp
// (layout, opening, Confirm and the like actions), _Promote (staff promotion) and _Delete (deleting persons and
// temporary events).
#pragma once

#include "events/SpecialStore.h"
#include "platform/Form.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>
#include <QtGlobal>

#include <functional>

class PagePanel;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class ReportButton;
namespace Events {
struct AutoGroupOutcome;
}

class frmSpecial : public Form<frmSpecial, QWidget> {
public:
    explicit frmSpecial(QWidget* parent = nullptr);

    // The one window, shown and brought forward; nullptr when the user may not use it (the window then closed).
    static frmSpecial* ShowWindow();

    // Where promotion shows its progress: the main window's bar unless a test gives another.
    static inline std::function<QProgressBar*()> ProgressTarget{};

    bool Confirm(const QString& question);
    void cmdClose_Action();

    // ---- Like actions ----
    void cmdUnHide_Action();
    void cmdClearLiveCheck_Action();
    void cmdClearMealPrep_Action();
    void cmdResetMinMax_Action();
    void cmdUnscheduleStaff_Action();
    void cmdRemoveDeptHeads_Action();
    void cmdRemoveUnitLeaders_Action();
    void cmdRemoveUnitLeaders1_Action();
    void cmdUnscheduleCampers_Action();
    void cmdClearSignupsComplete_Action();
    void cmdDeleteRequests_Action();
    void cmdDeletePermissions_Action();
    void cmdClearMissing_Action();
    void cmdClearOutOfCamp_Action();
    void cmdClearBarcodes_Action();
    void cmdRemoveUnusedGroups_Action();
    void cmdDeleteSlackMsg_Action();
    void cmdClearMedPrep_Action();
    void cmdDeleteAllMeds_Action();
    void cmdAutoGroup_Action();
    void cmdUnusedActLoc_Action();
    void cmdUnusedAct_Action();

    // ---- Promotion ----
    void cmdPromoteStaff_Action();

    // ---- Deletions ----
    void cmdDeleteStaff_Action();
    void cmdDeleteCampers_Action();
    void cmdDeleteAllCampers_Action();
    void cmdDelTempEvents_Action();

    // ---- Controls ----
    PagePanel* TabPanel1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText5 = nullptr;
    QPushButton* cmdClose = nullptr;
    QProgressBar* pbarSpecial = nullptr;
    // Events
    ReportButton* cmdUnHide = nullptr;
    QLabel* StaticText3 = nullptr;
    ReportButton* cmdClearLiveCheck = nullptr;
    QLabel* StaticText31 = nullptr;
    ReportButton* cmdClearMealPrep = nullptr;
    QLabel* Label2 = nullptr;
    ReportButton* cmdDelTempEvents = nullptr;
    QLabel* StaticText4 = nullptr;
    ReportButton* cmdAutoGroup = nullptr;
    QLabel* StaticText11 = nullptr;
    ReportButton* cmdResetMinMax = nullptr;
    QLabel* StaticText111 = nullptr;
    // Staff
    ReportButton* cmdUnscheduleStaff = nullptr;
    QLabel* lblUnscheduleStaff = nullptr;
    ReportButton* cmdPromoteStaff = nullptr;
    QLabel* lblPromoteStaff = nullptr;
    QLabel* lblPromote = nullptr;
    ReportButton* cmdRemoveDeptHeads = nullptr;
    QLabel* lblRemoveDept = nullptr;
    ReportButton* cmdRemoveUnitLeaders = nullptr;
    QLabel* lblRemoveUnit = nullptr;
    ReportButton* cmdRemoveUnitLeaders1 = nullptr;
    QLabel* lblRemoveSlackID = nullptr;
    QPushButton* cmdDeleteStaff = nullptr;
    // Campers
    ReportButton* cmdUnscheduleCampers = nullptr;
    QLabel* lblUnscheduleCampers = nullptr;
    ReportButton* cmdClearSignupsComplete = nullptr;
    QLabel* lblUnscheduleCampers3 = nullptr;
    ReportButton* cmdDeleteRequests = nullptr;
    QLabel* lblDeleteRequests = nullptr;
    ReportButton* cmdDeletePermissions = nullptr;
    QLabel* lblDeletePermissions = nullptr;
    ReportButton* cmdDeleteAllCampers = nullptr;
    QLabel* lblDeleteAllCampers = nullptr;
    QPushButton* cmdDeleteCampers = nullptr;
    // Activities
    ReportButton* cmdUnusedActLoc = nullptr;
    QLabel* lblCamperIssues = nullptr;
    ReportButton* cmdUnusedAct = nullptr;
    QLabel* lblCamperIssues1 = nullptr;
    // Other
    ReportButton* cmdClearMissing = nullptr;
    QLabel* lblUnscheduleCampers1 = nullptr;
    ReportButton* cmdClearOutOfCamp = nullptr;
    QLabel* lblUnscheduleCampers2 = nullptr;
    ReportButton* cmdClearBarcodes = nullptr;
    QLabel* lblClearBarcodes = nullptr;
    ReportButton* cmdRemoveUnusedGroups = nullptr;
    QLabel* lblRemoveUnusedGroups = nullptr;
    ReportButton* cmdDeleteSlackMsg = nullptr;
    QLabel* lblRemoveUnusedGroups1 = nullptr;
    // Medical
    ReportButton* cmdClearMedPrep = nullptr;
    QLabel* lblClearMedPrep = nullptr;
    ReportButton* cmdDeleteAllMeds = nullptr;
    QLabel* lblDeleteAllMeds = nullptr;

protected:
    bool Event_CancelClose() override;

private:
    // A run's end, told whether the window is still open or not.
    static void AutoGroupEnded(const Events::AutoGroupOutcome& outcome);
    // The progress bar shows how far a run has come, and is empty when none runs.
    void ShowAutoGroupProgress();
    void BuildLayout();
    void ConnectHandlers();
    // Settles the window for the user once; False when the user may not use it.
    bool Event_Open();
    // Every action tests the rights again: the window may outlive the login that opened it.
    static bool MayAct();
    void RunLike(const QString& button);
    void Run(const Events::Special::LikeAction& action);
    void ShowUnused(const QString& title, bool locations);
    void DeleteChosen(bool staff);
    bool refused_ = false;
    QTimer* progressTimer_ = nullptr;
};
