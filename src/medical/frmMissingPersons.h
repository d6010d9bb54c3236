// The "Missing Persons" window. Its list of reports and the form that resolves them come with the check-in
// windows; until then it only says what it stands for, and keeps the one rule the People module relies on: its
// close clears People::MissingPersonsFormVisible.
#pragma once

#include "platform/Form.h"

#include <QWidget>

class QLabel;

class frmMissingPersons : public Form<frmMissingPersons, QWidget> {
public:
    explicit frmMissingPersons(QWidget* parent = nullptr);

    // ---- Controls ----
    QLabel* lblPlaceholder = nullptr;

protected:
    void Event_Close() override;
};
