// The best facilities window: events of the active day range that could move to a free activity-location of
// their activity with a higher location quality, moved in one click or opened in the event editor.
#pragma once

#include "platform/Form.h"

#include <QString>
#include <QWidget>

#include <memory>

class ListBox;
class QCheckBox;
class QEvent;
class QLabel;
class QPushButton;

namespace ResultWindows {
class ActivationFilter;
}

class frmBestFacility : public Form<frmBestFacility, QWidget> {
public:
    // Shows the one window (made on first use) and brings it to the front.
    static frmBestFacility* Open();

    explicit frmBestFacility(QWidget* parent = nullptr);
    ~frmBestFacility() override;

    // Rebuilds the list from the candidate query.
    void UpdateList();
    // Sets the heading for the active day range and rebuilds the list.
    void Event_Activate();

    QLabel* lblList = nullptr;
    ListBox* lstEvents = nullptr;
    QCheckBox* chAreas = nullptr;
    QPushButton* cmdMoveEvent = nullptr;
    QPushButton* cmdEditEvent = nullptr;
    QPushButton* cmdClose = nullptr;

    void chAreas_Action();
    void cmdMoveEvent_Action();
    void cmdEditEvent_Action();
    void cmdClose_Action();

protected:
    void changeEvent(QEvent* event) override;

private:
    void Event_Open();
    // The selected row's list index, or -1 when none is selected or it is the message row.
    int SelectedRow() const;

    std::unique_ptr<ResultWindows::ActivationFilter> activation_;
};
