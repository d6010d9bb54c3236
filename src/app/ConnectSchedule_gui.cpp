#include "app/ConnectSchedule_gui.h"

#include "app/Data_Connect.h"
#include "data/Data_Doors.h"
#include "app/frmDBConnect.h"
#include "util/Util5.h"
#include "util/WindowDoors.h"

#include <QDialog>

namespace Data {

bool ConnectSchedule(bool* kept, const std::function<void()>& leaving) {
    if (kept) *kept = false;
    const int answer = frmDBConnect::ShowModal();
    if (kept && answer != QDialog::Accepted && DatabaseConnected) {
        *kept = true;
        return true;
    }
    // The schedule open now is left through its one way out; a user who stays there keeps it as it is.
    if (DatabaseConnected && !LeaveSchedule()) {
        if (kept) *kept = true;
        return true;
    }
    if (leaving) leaving();
    if (ConnectToData()) return true;
    frmDBConnect::ShowModal();
    if (ConnectToData()) return true;
    Util5::MessageBox(Util5::Icon::Caution, QStringLiteral("Database is not connected."),
                      QStringLiteral("Click Database, then Select/Connect to connect an existing database.  Or "
                                     "click File then Restore to restore from a backup."));
    return false;
}

void InstallScheduleConnector() {
    WindowDoors::SetScheduleConnector(&ConnectSchedule);
}

}  // namespace Data
