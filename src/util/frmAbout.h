// The about box: the product's title and the running version over a picture.
#pragma once

#include <QDialog>
#include <QPointer>

class QCloseEvent;
class QKeyEvent;
class QLabel;
class QPushButton;

class frmAbout : public QDialog {
    Q_OBJECT

public:
    // The one box, made on first use and gone once closed.
    static frmAbout* Instance();
    // Shows the box, or brings the open one to the front.
    static void ShowAbout();

    explicit frmAbout(QWidget* parent = nullptr);
    ~frmAbout() override;

    QLabel* ImageWell1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* Version = nullptr;
    QPushButton* cmdOK = nullptr;

    void Event_Open();
    void Event_Close();
    void cmdOK_Action();

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool closed_ = false;
    static QPointer<frmAbout> instance_;
};
