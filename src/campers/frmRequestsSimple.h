// "Enter Camper Requests" for single choices: first-choice requests for signup events, one pick at a time, typed
// or scanned; choosing an event saves the request at once.
#pragma once

#include "campers/frmRequestEntry.h"

class frmRequestsSimple : public Form<frmRequestsSimple, frmRequestEntry> {
public:
    explicit frmRequestsSimple(QWidget* parent = nullptr);

    // Shows the one window, opening it on first use; an open one comes to the front unchanged.
    static frmRequestsSimple* ShowWindow();

private:
    void Event_Close() override { StopLogoutListener(); }

    void UpdateCamperList() override;

    void ParseBarcode() override;
    qint64 RequestChoice() const override;
    QString ChoiceText() const override;
    QString GoWithText() const override;
    void Saved() override;
};
