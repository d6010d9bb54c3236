// What the connection window and the new-database window share: the camp picture, the hint above the fields and
// the six labelled fields of one server connection, made and placed alike in both.
#pragma once

#include <QDialog>

class AnchorLayout;
class QLabel;
class QLineEdit;

class ConnectionForm : public QDialog {
    Q_OBJECT

public:
    // ---- Controls ----
    QLabel* ImageWell1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText7 = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* StaticText3 = nullptr;
    QLineEdit* txtHost = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* txtPort = nullptr;
    QLabel* StaticText4 = nullptr;
    QLineEdit* txtUsername = nullptr;
    QLabel* StaticText5 = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLabel* StaticText6 = nullptr;
    QLineEdit* txtDBName = nullptr;

protected:
    explicit ConnectionForm(QWidget* parent) : QDialog(parent) {}

    // Makes the picture, the hint (its second line is the window's own) and the fields, in focus order.
    void MakeConnectionFields(const QString& hintSecondLine);
    // Places them; the password field's left edge and width are the window's own (the two differ by a point).
    void PlaceConnectionFields(AnchorLayout* layout, int passwordLeft, int passwordWidth);
};
