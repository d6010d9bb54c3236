// The Find Time window: the free slots the main window's search found for one bunk and activity; OK makes an
// event with the bunk at every chosen slot. A new window for every search.
#pragma once

#include "platform/Form.h"

#include <QList>
#include <QWidget>

class ListBox;
class QLabel;
class QPushButton;

namespace FindTime {
struct Slot;
}

class frmFindTime : public Form<frmFindTime, QWidget> {
public:
    // Registers the window with FindTime::OpenWindow: every search makes a new one, fills it and shows it.
    static void InstallOpener();
    static frmFindTime* Open(qint64 bunkID, const QString& label, const QList<FindTime::Slot>& found);

    explicit frmFindTime(QWidget* parent = nullptr);
    ~frmFindTime() override;

    // Creates the events of the selected rows and closes the window.
    void OK();

    QLabel* lblSelect = nullptr;
    ListBox* lstSelect = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Action();
    void cmdCancel_Action();
    void lstSelect_DoubleClick();

private:
    qint64 BunkID = 0;  // the bunk the events are made for
};
