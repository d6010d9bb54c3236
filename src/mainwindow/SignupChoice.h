// A click on the one event of a camper's grid cell: the signup events of the camper's bunk at that time are offered
// in the "Select Event" chooser, with the camper's requests and the ticket the camper holds in the cell.
#pragma once

#include "mainwindow/GridDialogs.h"

namespace SignupChoice {

// Fills and shows the chooser (not modal); False when a query failed. Nothing is written here.
bool Choose(const GridDialogs::SignupCell& cell);
// Registers Choose as the grid's signup chooser.
void Install();

}  // namespace SignupChoice
