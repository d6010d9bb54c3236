// The event types editor: each type's settings for signup and scheduling, and its event set (the
// activity-locations that belong together under the type), with "Schedule Set", which creates the set's missing
// events wherever an event of the type is scheduled in the active day range.
#pragma once

#include "controls/RecordEditorFrame_gui.h"
#include "platform/ControlSet.h"
#include "platform/Form.h"

#include <QString>

#include <array>
#include <vector>

class ListBox;
class QCheckBox;
class QComboBox;
class QEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmEType : public Form<frmEType>, public RecordEditorFrame {
public:
    // One member of the set being edited.
    struct SetRecord {
        qint64 ETypeSetID = 0;  // 0: added since the set was loaded
        qint64 ActLocID = 0;
        bool Delete = false;   // removed at the next save; listed with " (Delete)"
        bool Changed = false;  // written at the next save

        // The shown name, kept in a fixed field of 64 bytes of UTF-8; a longer name is cut before the character
        // that would not fit whole.
        QString ActLocName() const;
        void SetActLocName(const QString& name);

    private:
        std::array<char, 64> name_{};
        int length_ = 0;
    };

    // The signup style codes, in the popup's order.
    static inline const char* const kSignupStyles[] = {
        "(None)",
        "Multiple buttons per row, one signup per Event Group",
        "Multiple buttons per row",
        "One button per row, include Event Signup Description",
    };
    // How many characters of a member's name a load keeps.
    static constexpr int kLoadedNameLength = 54;

    // Shows the one window, opening it when it is not open.
    static frmEType* ShowWindow();

    explicit frmEType(QWidget* parent = nullptr);

    // The working state for tests, which read it: the private members themselves, valid while the window lives.
    struct Probe {
        qint64& ETypeID;
        std::vector<SetRecord>& Set;
        qint64& LastSet;
        bool& SetListModified;
    };
    Probe TestProbe();

    // ---- Controls ----
    Controls::RoundRect* RectUpdate = nullptr;
    QLabel* UpdateInfo = nullptr;
    QLabel* lblSelect = nullptr;
    ListBox* lstEType = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtNameOnBunkSched = nullptr;
    QLabel* StaticText3 = nullptr;
    QLineEdit* txtDesc = nullptr;
    QComboBox* cbxParent = nullptr;
    ControlSet<QLabel> StaticText1{"StaticText1"};  // 1: "Sub-Type of:", 2: "Signup Style:"
    QCheckBox* chSchedCampersForGroup = nullptr;
    QCheckBox* chCamperSignup = nullptr;
    QCheckBox* chOverlay = nullptr;
    QCheckBox* chNoStaff = nullptr;
    ControlSet<QLabel> Labels{"Labels"};  // 26: the gender rule
    QLineEdit* txtMinGenderMixedCampers = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtSignupDesc = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtSignupDisplayOrder = nullptr;
    QLabel* lblSelect1 = nullptr;
    QListWidget* lstEventSet = nullptr;
    QPushButton* cmdAddToSet = nullptr;
    QPushButton* cmdRemoveFromSet = nullptr;
    QPushButton* cmdScheduleSet = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdCancel = nullptr;
    QComboBox* cbxSignupStyle = nullptr;
    QPushButton* cmdShowSet = nullptr;

    // ---- Operations ----
    void SetSignupStyle(qint64 style);
    void SetParent(qint64 eTypeID);
    void UpdateSetList();
    [[nodiscard]] bool SaveSet(qint64 index);

    // ---- Handlers ----
    void Event_Activate();
    void chSchedCampersForGroup_Action();
    void txtDesc_TextChange();
    void chOverlay_Action();
    void chCamperSignup_Action();
    void chNoStaff_Action();
    void cbxParent_Change();
    void txtSignupDesc_TextChange();
    void txtSignupDisplayOrder_TextChange();
    void cbxSignupStyle_Change();
    void txtMinGenderMixedCampers_TextChange();
    void txtNameOnBunkSched_TextChange();
    void cmdAddToSet_Action();
    void cmdRemoveFromSet_Action();
    void cmdShowSet_Action();
    void cmdScheduleSet_Action();

    // The events a run of Schedule Set created; for its closing message and tests.
    qint64 ScheduledCount() const { return scheduled_; }

protected:
    bool event(QEvent* e) override;

    void OpenExtra() override;
    void EnableRecordFields(bool enabled) override;
    void ClearRecordFields() override;
    void LoadFields(const Data::RowSet& rs) override;
    void LoadDone() override;
    void RecordFields(const Data::RowSet& stored, QList<Field>& fields) override;
    bool SaveRows() override;
    std::function<void()> KeepRows() override;
    void SaveEnded(bool relisted) override;
    bool DeleteStarting() override;

private:
    qint64 ETypeID = 0;  // the type on the form
    std::vector<SetRecord> Set;
    qint64 LastSet = -1;  // the last member of Set; -1: the set is empty
    bool SetListModified = false;

    // The popup row's tag; -1 when no row is selected.
    static qint64 SelectedTag(const QComboBox* menu);
    void FillParent();
    // Empties the set buffer and its list.
    void ClearSet();
    // Reads the loaded type's stored set into the buffer; False when the read failed.
    bool LoadSet();
    // Schedule Set once both questions are answered; the count of created events, -1 when a read failed.
    qint64 ScheduleStoredSet();

    qint64 ETypeSetID = 0;  // the member row SaveSet writes
    qint64 scheduled_ = 0;
    bool scheduling_ = false;
};
