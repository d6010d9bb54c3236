// The about box: the product's title and the running version over a picture.
#pragma once

#include "platform/UnsavedEdits.h"
#include "platform/Form.h"

#include <QDialog>

class QKeyEvent;
class QLabel;
class QPushButton;

class frmAbout : public Form<frmAbout>, public QuitClose::OutlivesSchedule {
    Q_OBJECT

public:
    // Shows the box, or brings the open one to the front.
    static void ShowAbout();

    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* ImageWell1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* Version = nullptr;
    QPushButton* cmdOK = nullptr;

    void Event_Open();
    void cmdOK_Action();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
