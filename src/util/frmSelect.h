// The program's list chooser: one or several records of a kind, or the rows of a query the opener supplies.
// Openers go through Data::SelectItem, which prepares the window, shows it modally and reads the result.
#pragma once

#include "platform/Form.h"
#include "util/Data_gui.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QVariantList>

class QEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

// OK and Cancel only hide it with their result, so the next opener finds the same window; the close box ends it.
class frmSelect : public Form<frmSelect, QDialog> {
public:
    explicit frmSelect(QWidget* parent = nullptr);

    // The window's working state, for tests.
    struct Probe {
        qint64& SelectedID;
        bool& Multiple;
        QList<qint64>& SelectedIDs;
        qint64& ItemType;
        qint64& InputLength;
        bool& Freeze;
        QString& SQL;
        QVariantList& SQLValues;
        QString& SelectList;
        qint64& PreSelectedID;
        bool& UsingSelectWithAll;
    };
    Probe TestProbe();

    // ---- Controls ----
    QLabel* lblSelect = nullptr;
    QLineEdit* txtInput = nullptr;
    QListWidget* lstSelect = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* cmdSelectAll = nullptr;
    QPushButton* cmdInvert = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QTimer* Timer1 = nullptr;

    // ---- Operations ----
    void UpdateList();
    void OK();
    void CancelSelect();
    void UpdateStatus();

    // ---- Handlers ----
    void lstSelect_Change();
    void lstSelect_DoubleClick();
    bool lstSelect_KeyDown(QKeyEvent* event);
    void cmdSelectAll_Action();
    void cmdInvert_Action();
    void cmdOK_Action();
    void cmdCancel_Action();
    void txtInput_TextChange();
    void Timer1_Action();
    void SetTimer();
    void PreType();

protected:
    void Event_Close() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend qint64 Data::SelectItem(qint64 itemType, bool multiple, qint64 preSelectedID);
    friend std::optional<QList<qint64>> Data::ChosenIDs();

    // Data::SelectItem, the one opener, sets these and reads the answer back.
    qint64 SelectedID = 0;            // single choice: the chosen row's ID
    bool Multiple = false;            // multiple-choice mode
    QList<qint64> SelectedIDs;        // multiple choice: the chosen IDs in list order
    qint64 ItemType = 0;              // record-type code of the list
    qint64 InputLength = 0;           // type-ahead: length of the field's text at the last change it handled
    QString InputHandled;             // type-ahead: the field's text at that change
    bool Freeze = false;              // type-ahead: set while it rewrites the field itself
    QString SQL;                      // a query that replaces the record type's own list; used once
    QVariantList SQLValues;           // the values bound to SQL's "?" placeholders; used and emptied with it
    QString SelectList;               // multiple choice: the chosen IDs joined by ","
    qint64 PreSelectedID = 0;         // the row to select when the list is loaded (single choice)
    bool UsingSelectWithAll = false;  // rows carry their activity's SelectWithAll flag

    void ForgetChoice();
    // Selects one row (or none for -1), makes it current and scrolls it to the top, or only into view.
    void SelectOnly(int row, bool toTop = true);
};
