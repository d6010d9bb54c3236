// Checks a person out of camp, or out of their bunk and activities: the person is found by the picker, a scanned
// card or a typed name, a reason fills the notes and the in-camp box, and OK creates one open out-of-camp record.
#pragma once

#include "platform/ControlSet.h"
#include "platform/Form.h"
#include "platform/UnsavedEdits.h"

#include <QDateTime>

class Canvas;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmCheckOut : public Form<frmCheckOut>, public QuitClose::UnsavedEdits {
public:
    // The openers: no person, the window shown (an open one comes to the front with its form cleared).
    static frmCheckOut* Open();

    explicit frmCheckOut(QWidget* parent = nullptr);
    ~frmCheckOut() override;

    // ---- Properties, read-only to others ----
    qint64 PersonID() const { return PID; }

    // ---- Controls ----
    QLabel* Label8 = nullptr;
    QPushButton* cmdSelectPerson = nullptr;
    QPushButton* cmdScanID = nullptr;
    Canvas* cvScan = nullptr;
    QLineEdit* txtScanID = nullptr;
    QLabel* StaticText10 = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* txtOutDate = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtOutBy = nullptr;
    QLabel* Label4 = nullptr;
    ControlSet<QRadioButton> optReason{QStringLiteral("optReason")};
    QLabel* Label3 = nullptr;
    QPlainTextEdit* txtNotes = nullptr;
    QCheckBox* chInCamp = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

    // ---- Methods ----
    void UpdateForm();
    void EnableForm(bool on);
    void ParseBarcode();
    // Creates the out-of-camp record from the form; True once nothing is left to save (stored, or the person was
    // checked out meanwhile), False when refused or failed (the user has been told) with the input kept.
    bool SaveRecord();

    // A typed check-out counts until it is stored: leaving the schedule or the program asks about it, while the
    // window's own Cancel only offers to go back to it.
    bool HasUnsavedEdits() const override;
    bool SettleUnsavedEdits() override;

    // ---- Handlers ----
    void cmdSelectPerson_Action();
    void cmdScanID_Action();
    void txtScanID_LostFocus();
    void optReason_Action(int index);
    void txtNotes_TextChange();
    void cmdSave_Action();
    void cmdClose_Action();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Event_Close() override;

private:
    qint64 PID = 0;  // the person on the form; 0: none
    qint64 Seq = 0;
    bool Modified = false;
    QDateTime OutDate;  // the moment the person was loaded, as the form shows it

    void Event_Open();
    // Empties the form for no person: nothing can be saved until one is loaded.
    void ClearForm();
    // The person a typed "First Last" or "Last, First" names among the active persons; 0 for none or several,
    // -1 when the read failed.
    static qint64 FindByName(const QString& text);

    qint64 logoutKey_ = 0;
};
