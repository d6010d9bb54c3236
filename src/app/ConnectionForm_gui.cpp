#include "app/ConnectionForm_gui.h"

#include "controls/Images.h"
#include "platform/AnchorLayout.h"
#include "platform/Controls.h"

#include <QLabel>
#include <QLineEdit>

#include <utility>

using Controls::MakeField;
using Controls::MakeLabel;

void ConnectionForm::MakeConnectionFields(const QString& hintSecondLine) {
    ImageWell1 = MakeLabel(QString(), QStringLiteral("ImageWell1"), this);
    ImageWell1->setPixmap(Images::LoadPicture(QStringLiteral("Lodge320.JPG")));
    StaticText1 = MakeLabel(QStringLiteral("Enter the parameters to connect to your database.\n") + hintSecondLine,
                            QStringLiteral("StaticText1"), this);
    StaticText1->setAlignment(Qt::AlignCenter);
    StaticText7 = MakeLabel(QStringLiteral("Friendly name:\n(your choice)"), QStringLiteral("StaticText7"), this);
    txtName = MakeField(QStringLiteral("txtName"), this);
    StaticText3 =
        MakeLabel(QStringLiteral("Database Server:\n(name or IP address)"), QStringLiteral("StaticText3"), this);
    txtHost = MakeField(QStringLiteral("txtHost"), this);
    StaticText2 = MakeLabel(QStringLiteral("Port Number:\n(usually 3306)"), QStringLiteral("StaticText2"), this);
    txtPort = MakeField(QStringLiteral("txtPort"), this);
    StaticText4 = MakeLabel(QStringLiteral("Username:\n(case sensitive)"), QStringLiteral("StaticText4"), this);
    txtUsername = MakeField(QStringLiteral("txtUsername"), this);
    StaticText5 = MakeLabel(QStringLiteral("Password:\n(case sensitive)"), QStringLiteral("StaticText5"), this);
    txtPassword = MakeField(QStringLiteral("txtPassword"), this, true);
    StaticText6 = MakeLabel(QStringLiteral("Database Name:"), QStringLiteral("StaticText6"), this);
    txtDBName = MakeField(QStringLiteral("txtDBName"), this);
}

void ConnectionForm::PlaceConnectionFields(AnchorLayout* layout, int passwordLeft, int passwordWidth) {
    layout->add(ImageWell1, 0, 89, 320, 240);
    layout->add(StaticText1, 352, 14, 338, 35);
    const std::pair<QLabel*, QLineEdit*> rows[] = {{StaticText7, txtName},     {StaticText3, txtHost},
                                                   {StaticText2, txtPort},     {StaticText4, txtUsername},
                                                   {StaticText5, txtPassword}, {StaticText6, txtDBName}};
    int top = 55;
    for (const auto& [label, field] : rows) {
        // Reaching back towards the picture: the two-line captions need the room ("(name or IP address)").
        layout->add(label, 328, top - 8, 144, 36);
        if (field == txtPassword)
            layout->add(field, passwordLeft, top, passwordWidth, 22);
        else
            layout->add(field, 474, top, 216, 22);
        top += 40;
    }
}
