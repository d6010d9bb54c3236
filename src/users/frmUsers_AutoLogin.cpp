// The users window's "Signup AutoLogin": an automatic-login section for the signup application, appended to a
// database connection file.
#include "users/frmUsers.h"

#include "platform/Paths.h"
#include "util/FileTypes.h"
#include "people/People.h"
#include "platform/Ui.h"
#include "util/Util4_Password.h"
#include "util/Util5.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSaveFile>

namespace {

constexpr qint64 kCurrentMethod = 3;
const QString kFileType = QStringLiteral("Database Connection");
// A connection file is two short lines; anything far bigger is not one, and is not read into memory whole.
constexpr qint64 kMaxFileBytes = 1024 * 1024;

QByteArray Base64(const QString& text) {
    return text.toUtf8().toBase64();
}

void CannotWrite(const QString& path, const QString& reason) {
    Util5::MessageBox(Util5::Icon::Stop,
                      QStringLiteral("Unable to write the connection file ") + QFileInfo(path).fileName(), reason,
                      Util5::ButtonSet::OK);
}

}  // namespace

void frmUsers::cmdAutoLogin_Action() {
    if (UserID == 0) return;
    // The section is the user's login: written for an administrator only, and refused before any file is asked.
    if (!MayReadUsers()) return;

    Ui::FileRequest request;
    request.kind = Ui::FileRequest::Save;
    request.title = QStringLiteral("Signup AutoLogin");
    request.filter = FileTypes::DialogFilter(kFileType);
    request.suggestedName = QStringLiteral("Signup") + FileTypes::DefaultExtension(kFileType);
    request.startFolder = Paths::DocumentsFolder();
    const QString path = Ui::Current().ChooseFile(request);
    if (path.isEmpty()) return;

    // The name and digest as stored together: a name typed but not saved would pair with a digest made for
    // another name, and the signup application would refuse the login.
    const QString username = HashedUsername.trimmed();
    const QString validation =
        Util4::HashPassword(kCurrentMethod, People::InstallationKeys().SignupAutologinText, username.toLower());
    QByteArray section;
    section += "[Autologin]\n";
    section += "Username\t" + username.toUtf8() + "\n";
    section += "Password\t" + Base64(HashedPassword) + "\n";
    section += "Validation\t" + Base64(validation) + "\n";

    // The section is a login: the file is the owner's alone, and it is replaced whole so a failed write never
    // costs the connection lines already in it.
    QByteArray contents;
    QFile existing(path);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly)) {
            CannotWrite(path, existing.errorString());
            return;
        }
        if (existing.size() > kMaxFileBytes) {
            existing.close();
            CannotWrite(path, QStringLiteral("The file is too large to be a connection file."));
            return;
        }
        contents = existing.readAll();
        existing.close();
    }
    contents += section;

    QSaveFile file(path);
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(ownerOnly) ||
        file.write(contents) != contents.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        CannotWrite(path, reason);
        return;
    }
    Util5::MessageBox(Util5::Icon::Note,
                      QStringLiteral("Automatic login information appended to ") + QFileInfo(path).fileName());
}
