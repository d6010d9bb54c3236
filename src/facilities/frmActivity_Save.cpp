// Saving and deleting the open activity.
#include "facilities/frmActivity.h"

bool frmActivity::SaveRecord() {
    // TODO: validate, write the activity's row and its marked location names. Until then nothing modified is
    // written, and the caller is told so.
    return !Modified;
}

void frmActivity::cmdDelete_Action() {
    // TODO: delete the open activity, its skills and its location names.
}
