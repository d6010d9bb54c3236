// What the connection window and the new-database window share: the camp picture, the hint above the fields and
// the six labelled fields of one server connection, made and placed alike in both.
#pragma once

#include "platform/UnsavedEdits.h"
#include "app/App.h"
#include "platform/Form.h"

#include <QDialog>
#include <QLineEdit>
#include <QRect>
#include <QString>

#include <utility>

class QLabel;

namespace ConnectionFields {

// The hint above the fields; its second line is the window's own.
QString Hint(const QString& secondLine);
void ShowCampPicture(QLabel* well);
void Centre(QLabel* label);
// The saved connections are the user's own work: they reach the options file at once, even on a first run before
// any main window has opened, so that a failed first login does not lose them.
void KeepSavedConnections();

}  // namespace ConnectionFields

template <class W>
class ConnectionForm : public Form<W, QDialog>, public QuitClose::OutlivesSchedule {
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

    // The six fields as typed.
    App::ConnectionValues Typed() const {
        return {txtName->text(),     txtHost->text(),     txtPort->text(),
                txtUsername->text(), txtPassword->text(), txtDBName->text()};
    }
    // A connection needs every one of them, the password included.
    bool AnyFieldEmpty() const {
        const App::ConnectionValues v = Typed();
        return v.Name.isEmpty() || v.Host.isEmpty() || v.Port.isEmpty() || v.User.isEmpty() || v.Password.isEmpty() ||
               v.Database.isEmpty();
    }

protected:
    // Close and minimise buttons, no maximise button.
    static constexpr Qt::WindowFlags kWindowButtons =
        Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

    ConnectionForm(QWidget* parent, FormDesign design) : Form<W, QDialog>(parent, std::move(design)) {}

    // The picture, the hint and the six fields, in focus order after the window's controls so far. The password
    // field's rectangle is the window's own: the two windows differ there by a point.
    void BuildConnectionFields(const QString& hintSecondLine, const QRect& password);

    // Puts a connection's values into the six fields.
    void ShowConnection(const App::ConnectionValues& v) {
        txtName->setText(v.Name);
        txtHost->setText(v.Host);
        txtPort->setText(v.Port);
        txtUsername->setText(v.User);
        txtPassword->setText(v.Password);
        txtDBName->setText(v.Database);
    }

private:
    // A control table names the window's members; these are members of the window through this base.
    template <class T>
    static auto Own(T* ConnectionForm::*member) -> T* W::* {
        return member;
    }
};

template <class W>
void ConnectionForm<W>::BuildConnectionFields(const QString& hintSecondLine, const QRect& password) {
    using F = ConnectionForm;
    using Anchor::LT;
    const QString hint = ConnectionFields::Hint(hintSecondLine);
    const auto picture = ConnectionFields::ShowCampPicture;
    const auto centred = ConnectionFields::Centre;
    const QString server = "Database Server:\n(name or IP address)";
    this->BuildControls({
        {Own(&F::ImageWell1), Kind::Label, "ImageWell1", "", {0, 89, 320, 240}, LT, picture},
        {Own(&F::StaticText1), Kind::Label, "StaticText1", hint, {352, 14, 338, 35}, LT, centred},
        // The captions reach back towards the picture: the two-line ones need the room (the server's above all).
        {Own(&F::StaticText7), Kind::Label, "StaticText7", "Friendly name:\n(your choice)", {328, 47, 144, 36}},
        {Own(&F::txtName), Kind::Field, "txtName", "", {474, 55, 216, 22}},
        {Own(&F::StaticText3), Kind::Label, "StaticText3", server, {328, 87, 144, 36}},
        {Own(&F::txtHost), Kind::Field, "txtHost", "", {474, 95, 216, 22}},
        {Own(&F::StaticText2), Kind::Label, "StaticText2", "Port Number:\n(usually 3306)", {328, 127, 144, 36}},
        {Own(&F::txtPort), Kind::Field, "txtPort", "", {474, 135, 216, 22}},
        {Own(&F::StaticText4), Kind::Label, "StaticText4", "Username:\n(case sensitive)", {328, 167, 144, 36}},
        {Own(&F::txtUsername), Kind::Field, "txtUsername", "", {474, 175, 216, 22}},
        {Own(&F::StaticText5), Kind::Label, "StaticText5", "Password:\n(case sensitive)", {328, 207, 144, 36}},
        {Own(&F::txtPassword), Kind::Password, "txtPassword", "", password},
        {Own(&F::StaticText6), Kind::Label, "StaticText6", "Database Name:", {328, 247, 144, 36}},
        {Own(&F::txtDBName), Kind::Field, "txtDBName", "", {474, 255, 216, 22}},
    });
}
