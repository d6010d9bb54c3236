#include "people/People_gui.h"

#include "people/frmStaffSelect.h"
#include "platform/Ui.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace People {

namespace {

enum PersonGroup : qint64 { StaffGroup = 1, AnyoneGroup = 2, CamperGroup = 3 };

void PrepareKinds(frmStaffSelect& w, qint64 personGroup) {
    const QList<QCheckBox*> staffKinds = {w.chBunk, w.chCAL1, w.chCAL2, w.chUnitLdr, w.chDeptHd, w.chDeptSp, w.chOther};
    switch (personGroup) {
        case StaffGroup:
            w.cmdStaff->setEnabled(true);
            w.cmdCampers->setEnabled(false);
            for (QCheckBox* box : staffKinds) box->setEnabled(true);
            for (QCheckBox* box : {w.chCA, w.chCIT}) {
                box->setEnabled(true);
                box->setChecked(false);
            }
            w.chCamper->setEnabled(false);
            w.chCamper->setChecked(false);
            break;
        case AnyoneGroup:
            w.cmdStaff->setEnabled(true);
            w.cmdCampers->setEnabled(true);
            for (QCheckBox* box : staffKinds) box->setEnabled(true);
            for (QCheckBox* box : {w.chCA, w.chCIT, w.chCamper}) box->setEnabled(true);
            break;
        case CamperGroup:
            w.cmdStaff->setEnabled(false);
            w.cmdCampers->setEnabled(true);
            for (QCheckBox* box : staffKinds) {
                box->setEnabled(false);
                box->setChecked(false);
            }
            for (QCheckBox* box : {w.chCA, w.chCIT, w.chCamper}) {
                box->setEnabled(true);
                box->setChecked(true);
            }
            break;
        default:
            break;
    }
}

}  // namespace

qint64 SelectStaff(bool multiple, qint64 personGroup, bool requiresSlackID) {
    QPointer<frmStaffSelect> w = frmStaffSelect::Instance();
    w->Freeze = true;
    w->lblSelect->setText(multiple ? QStringLiteral("Select one or more:") : QStringLiteral("Select one:"));
    PrepareKinds(*w, personGroup);
    w->Multiple = multiple;
    w->cmdSelectAll->setEnabled(multiple);
    w->cmdInvert->setEnabled(multiple);
    w->txtInput->clear();
    w->RequiresSlackID = requiresSlackID;
    w->Cancelled = true;
    w->Freeze = false;
    w->UpdateList();
    Ui::RunModal(*w);
    // The close box ends the window, and a window gone cancelled.
    if (!w) return 0;
    if (multiple) return w->Cancelled ? 0 : -1;
    return w->Cancelled ? 0 : w->SelectedStaffID;
}

}  // namespace People
