// The sessions editor: named spans of camp weeks and days to which bunks belong; the greatest last day of all
// sessions is the season's last camp day.
#pragma once

#include "controls/RecordEditorFrame_gui.h"
#include "platform/Form.h"

class BevelButton;
class ListBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSession : public Form<frmSession>, public RecordEditorFrame {
public:
    // Shows the one window, opening it when it is not open.
    static frmSession* ShowWindow();
    // The windows of lower folders open it through WindowDoors::ShowSessions.
    static void InstallOpener();

    explicit frmSession(QWidget* parent = nullptr);

    // The window's working state, for tests.
    struct Probe {
        qint64& SessionID;
        qint64& DayEnd;
        qint64& DayBegin;
    };
    Probe TestProbe();

    // ---- Operations ----
    // The full weekday name of a date text; empty when the text is no date.
    static QString ShowDay(const QString& text);

    // ---- Handlers ----
    void txtWeekBegin_LostFocus();
    void txtWeekBegin_TextChange();
    void txtWeekEnd_LostFocus();
    void txtWeekEnd_TextChange();
    void txtDisplayOrder_TextChange();
    void txtDisplayOrder_LostFocus();
    void cmdGetBeginDate_Pressed();
    void txtBeginDate_LostFocus();
    void cmdGetEndDate_Pressed();
    void txtEndDate_LostFocus();

    // ---- Controls ----
    QLabel* lblSelect = nullptr;
    ListBox* lstSession = nullptr;
    Controls::RoundRect* RectUpdate = nullptr;
    QLabel* UpdateInfo = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtBeginDate = nullptr;
    BevelButton* cmdGetBeginDate = nullptr;
    QLabel* txtBeginDay = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtEndDate = nullptr;
    BevelButton* cmdGetEndDate = nullptr;
    QLabel* txtEndDay = nullptr;
    QLabel* StaticText71 = nullptr;
    QLineEdit* txtWeekBegin = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtWeekEnd = nullptr;
    QLabel* lblLevel = nullptr;
    QLineEdit* txtDisplayOrder = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void EnableRecordFields(bool enabled) override;
    void ClearRecordFields() override;
    void LoadRecord(const Data::StoredRow& row) override;
    bool CheckRecord() override;
    void CompareRecord(const Data::StoredRow& stored, QList<Field>& fields) override;
    void SaveEnded(bool relisted) override;
    void DeleteEnded(bool removed) override;

private:
    qint64 SessionID = 0;  // the session on the form
    qint64 DayEnd = -1;    // its last camp day as stored or chosen; -1 for none
    qint64 DayBegin = -1;  // its first camp day as stored or chosen; -1 for none

    void EscapeKey();
    // Shows a camp day in its date field and weekday label; -1 empties both.
    static void ShowCampDay(qint64 day, QLineEdit* field, QLabel* dayLabel);
    // Takes the day from a date field's text into day (-1 for an empty field) and names its weekday; false,
    // after the invalid-date message, for a text that is no date.
    bool TakeTypedDay(QLineEdit* field, QLabel* dayLabel, const QString& label, qint64& day);
    // The picker for one of the two days; a cancelled picker changes nothing.
    void PickDay(QLineEdit* field, QLabel* dayLabel, qint64& day);
    // A week or order field's check when it loses the focus; a failed check takes the focus back.
    void CheckWhole(QLineEdit* field, const QString& label, qint64 low, qint64 high);
};
