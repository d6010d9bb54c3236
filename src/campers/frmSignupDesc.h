// The signup descriptions editor: named HTML texts that describe signup events, and the events using each.
#pragma once

#include "controls/RecordEditorFrame_gui.h"
#include "platform/Form.h"

class ListBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmSignupDesc : public Form<frmSignupDesc>, public RecordEditorFrame {
public:
    // Shows the one window, opening it when it is not open.
    static frmSignupDesc* ShowWindow();

    explicit frmSignupDesc(QWidget* parent = nullptr);
    ~frmSignupDesc() override;

    // ---- Operations ----
    // Refills the events that use the description on the form.
    void UpdateEventList();

    // ---- Handlers ----
    void txtDesc_TextChange();
    void lstEvents_Change();

    // ---- Controls ----
    Controls::RoundRect* RectUpdate = nullptr;
    QLabel* UpdateInfo = nullptr;
    QLabel* lblSelect = nullptr;
    ListBox* lstSD = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* txtDesc = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    ListBox* lstEvents = nullptr;
    QLabel* Label2 = nullptr;

protected:
    void Event_Close() override;
    void EnableRecordFields(bool enabled) override;
    void ClearRecordFields() override;
    void LoadFields(const Data::RowSet& rs) override;
    void LoadDone() override;
    void RecordFields(const Data::RowSet& stored, QList<Field>& fields) override;

private:
    qint64 SDID = 0;  // the description on the form
    qint64 logoutKey_ = 0;
};
