// "Enter Camper Requests": ranked requests for signup events, camper by camper, typed or scanned; choosing an
// event saves the request, with any go-with friends gathered for it.
#pragma once

#include "campers/frmRequestEntry.h"

class frmRequests : public Form<frmRequests, frmRequestEntry> {
public:
    explicit frmRequests(QWidget* parent = nullptr);

    // Shows the one window, opening it on first use; an open one comes to the front unchanged.
    static frmRequests* ShowWindow();

    // ---- Controls ----
    ListBox* lstGoWith = nullptr;
    QLabel* StaticText4 = nullptr;
    QComboBox* cbxGoWith1 = nullptr;
    QComboBox* cbxGoWith2 = nullptr;
    QPushButton* cmdRemoveGoWith = nullptr;
    QLabel* StaticText5 = nullptr;
    QLineEdit* txtChoice = nullptr;

    // ---- Handlers ----
    void cbxGoWith1_Change();
    void cbxGoWith2_Change();
    void cmdRemoveGoWith_Action();
    void txtChoice_TextChange();

    // ---- Properties ----
    // The choice the next save requests.
    qint64 Choice() const { return choice_; }

private:
    void Event_Close() override { StopLogoutListener(); }

    void UpdateCamperList() override;
    void AddGoWithCamper(qint64 camperID);
    QString FormatGoWith() const;
    void PersonScan(qint64 barcode);
    void EventScan(qint64 eventID);

    void ParseBarcode() override;
    void EventChosen() override;
    qint64 RequestChoice() const override;
    QString ChoiceText() const override;
    QString GoWithText() const override;
    QList<qint64> GoWith() const override;
    void Saved() override;

    // The choice the field shows when the window opens: a request saved before the field changes is stored
    // as the choice the user sees.
    qint64 choice_ = 1;
};
