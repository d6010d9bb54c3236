// The "Missing Persons" window: the reports of persons whom event rosters found missing or extra, each with the
// person's out-of-camp status, refreshed every 30 seconds, and the form below the list that resolves a report.
// Its close clears People::MissingPersonsFormVisible.
#pragma once

#include "platform/UnsavedEdits.h"
#include "medical/MissingPersonStore.h"
#include "output/ResultWindows_gui.h"
#include "platform/Form.h"

#include <QColor>
#include <QWidget>

class ListBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class frmMissingPersons : public Form<frmMissingPersons, QWidget>, public QuitClose::UnsavedEdits {
public:
    explicit frmMissingPersons(QWidget* parent = nullptr);
    ~frmMissingPersons() override;

    // People::ShowMissingPersons opens it through WindowDoors::ShowMissingPersons: shown and raised.
    static void InstallOpener();

    // The working state for tests, which read it: the private members themselves, valid while the window lives.
    struct Probe {
        qint64& MPID;
        bool& Modified;
        qint64& Seq;
        bool& ResolvedTimeChanged;
    };
    Probe TestProbe();

    static constexpr int kRefreshMs = 30000;
    static constexpr int kAutosaveMs = 180000;

    // ---- Controls ----
    ListBox* lstMissing = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* txtEvent = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* txtReportDate = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtReportedBy = nullptr;
    QLabel* Label3 = nullptr;
    QPlainTextEdit* txtNotes1 = nullptr;
    QCheckBox* chResolved = nullptr;
    QLineEdit* txtResolvedDate = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtResolvedBy = nullptr;
    QLabel* Label4 = nullptr;
    QPlainTextEdit* txtNotes2 = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdClose = nullptr;
    QTimer* Timer1 = nullptr;  // the list refresh
    QTimer* Timer2 = nullptr;  // the autosave

    // ---- The list ----
    void UpdateList(qint64 selectID);
    int FillRows(const QList<Medical::MissingPersonRecord>& records, qint64 selectID);
    void RefreshRowsKeepingEdits();
    void lstMissing_Change();
    // The swatch of a row's first cell: green resolved, else red missing, yellow extra.
    static QColor SwatchColor(const ListBox& list, int row);
    void cmdRefresh_Action();
    void Timer1_Action();
    // The window came to the front.
    void Event_Activate();

    // ---- The form ----
    void UpdateForm();
    void EnableForm(bool enabled);
    bool SaveRecord();

    // A quit, a logout or another schedule asks about the edits first (QuitClose).
    bool HasUnsavedEdits() const override;
    bool SettleUnsavedEdits() override;
    void Edited();
    void chResolved_Action();
    void cmdSave_Action();
    void cmdClose_Action();
    void Timer2_Action();

protected:
    bool event(QEvent* e) override;
    void Event_Close() override;

private:
    qint64 MPID = 0;
    bool Modified = false;
    qint64 Seq = 0;
    bool ResolvedTimeChanged = false;

    void Event_Open();
    // Selects the report's row without running the selection handler; False when it is not listed.
    bool Reselect(qint64 id);

    Medical::MissingPersonRecord loaded_;  // the report as shown, for the save
    bool quiet_ = false;                   // a row is selected by code: the selection handler does not run
    bool loading_ = false;                 // the form is being filled or emptied: its change handlers mark nothing
    bool autosaveStopped_ = false;         // a save of the edits shown was refused or failed: they wait for the user
    ResultWindows::ActivationFilter activation_;
};
