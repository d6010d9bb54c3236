#include "medical/frmMissingPersons.h"

#include "people/People_Missing.h"

#include <QLabel>

frmMissingPersons::frmMissingPersons(QWidget* parent)
    : Form(parent, {.name = "frmMissingPersons", .title = "Missing Persons", .size = {600, 400}, .slot = 47}) {
    const auto wrapped = [](QLabel* l) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    };
    BuildControls({
        {&frmMissingPersons::lblPlaceholder,
         Kind::Label,
         "lblPlaceholder",
         "Placeholder for the missing persons window: the list of unresolved missing and extra persons reported "
         "from event rosters, and the form that resolves them.",
         {20, 20, 560, 360},
         Anchor::LTRB,
         wrapped},
    });
}

void frmMissingPersons::Event_Close() {
    People::MissingPersonsFormVisible = false;
}
