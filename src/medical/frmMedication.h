// The "Medications" window: the medication records of one chosen person, listed above a form that shows, adds,
// saves and deletes them. The texts are stored enciphered under the person's key.
#pragma once

#include "medical/MedicationStore.h"
#include "platform/Form.h"
#include "platform/UnsavedEdits.h"

#include <QString>
#include <QWidget>

class BevelButton;
class ListBox;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QResizeEvent;

class frmMedication : public Form<frmMedication, QWidget>, public QuitClose::UnsavedEdits {
public:
    explicit frmMedication(QWidget* parent = nullptr);
    ~frmMedication() override;

    // Before the program ends or the user logs out: edits this user may still save, and their question.
    bool HasUnsavedEdits() const override;
    bool SettleUnsavedEdits() override;

    // The working state for tests, which read it and choose the person as the selection would: the private
    // members themselves, valid while the window lives.
    struct Probe {
        qint64& PID;
        qint64& MedID;
        qint64& Seq;
        QString& MEK;
        bool& Modified;
        bool& Freeze;
    };
    Probe TestProbe();

    // ---- Controls ----
    ListBox* lstMedications = nullptr;
    QLabel* StaticText8 = nullptr;
    BevelButton* cmdFirstDay = nullptr;
    QLineEdit* txtStartDate = nullptr;
    QLabel* StaticText81 = nullptr;
    QLineEdit* txtEndDate = nullptr;
    BevelButton* cmdLastDay = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtMedication = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtDose = nullptr;
    QCheckBox* chBreakfast = nullptr;
    QCheckBox* chLunch = nullptr;
    QCheckBox* chDinner = nullptr;
    QCheckBox* chBedtime = nullptr;
    QCheckBox* chPRN = nullptr;
    QLineEdit* txtPRNInfo = nullptr;
    QLabel* Label3 = nullptr;
    QPlainTextEdit* txtNotes = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QFrame* RectUpdate = nullptr;
    QLabel* UpdateInfo = nullptr;
    QFrame* rectBottom = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdViewStaff = nullptr;
    QPushButton* cmdClose = nullptr;

    // ---- The list and the form ----
    void UpdateList(qint64 selectID);
    void UpdateForm();
    void EnableForm(bool enabled);
    void SetFormCaption();
    void SelectPerson();
    void lstMedications_Change();
    void cmdSelect_Action();
    void cmdViewStaff_Action();
    void cmdClose_Action();
    void Edited();

    // ---- Adding, saving and deleting ----
    bool SaveRecord();
    // Before Select, Add or Close leaves the medication on show: its question when it holds changes; False when
    // the answer was Save and the save did not store (it has said why).
    bool SaveBeforeLeaving();
    void cmdSave_Action();
    void cmdAdd_Action();
    void cmdDelete_Action();
    void cmdFirstDay_Action();
    void cmdLastDay_Action();

    // The longest texts in characters: 99, 20 (dose and PRN text) and 255.
    static qint64 NameLimit();
    static qint64 DoseLimit();
    static qint64 NotesLimit();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void Event_Close() override;

private:
    qint64 PID = 0;
    qint64 MedID = 0;
    qint64 Seq = 0;
    QString MEK;
    bool Modified = false;
    bool Freeze = false;

    void Event_Open();
    void Event_Resizing();
    // Puts the person's first or last day into field; the column is StartDate or EndDate of staff.
    void TakeStayDate(const QString& column, QLineEdit* field);

    Medical::MedicationRecord loaded_;  // the record as shown, for the save's change text
    bool loading_ = false;              // the window fills or empties the form itself: no edit is marked
    qint64 logoutKey_ = 0;              // the registration with the logout, while the window is open
};
