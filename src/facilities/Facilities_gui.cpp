/*
 * Forwards each call to the static opener of one window class. The overloads with an owner chain
 * SetChangeListener onto the window that the opener returns, so the listener is attached only
 * after the opener has finished.
 */
#include "facilities/Facilities_gui.h"

#include "facilities/frmActivity.h"
#include "facilities/frmArea.h"
#include "facilities/frmCategory.h"
#include "facilities/frmLocation.h"
#include "facilities/frmPermissions.h"
#include "facilities/frmTravel.h"

#include <utility>

namespace Facilities {

void OpenActivity(qint64 actID) {
    frmActivity::OpenActivity(actID);
}

void OpenActivity(qint64 actID, QObject* owner, std::function<void()> onChange) {
    // The activity is selected before the listener is set, so a save made while the editor leaves
    // its previous activity does not reach this onChange.
    frmActivity::OpenActivity(actID)->SetChangeListener(owner, std::move(onChange));
}

void ShowCategories() {
    frmCategory::ShowWindow();
}

void ShowLocations() {
    frmLocation::ShowWindow();
}

void ShowAreas() {
    frmArea::ShowWindow();
}

void ShowTravelRules() {
    frmTravel::ShowWindow();
}

void ShowCategories(QObject* owner, std::function<void()> onChange) {
    frmCategory::ShowWindow()->SetChangeListener(owner, std::move(onChange));
}

void ShowLocations(QObject* owner, std::function<void()> onChange) {
    frmLocation::ShowWindow()->SetChangeListener(owner, std::move(onChange));
}

void ShowAreas(QObject* owner, std::function<void()> onChange) {
    frmArea::ShowWindow()->SetChangeListener(owner, std::move(onChange));
}

void OpenPermissions(qint64 actID) {
    frmPermissions::Open(actID);
}

}  // namespace Facilities
