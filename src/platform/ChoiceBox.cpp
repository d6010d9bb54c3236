#include "platform/ChoiceBox.h"

#include "platform/Controls.h"

#include <QCompleter>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalBlocker>

ChoiceBox::ChoiceBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The completer an editable combo box makes for itself, held to inline completion without regard to case.
    completer()->setCaseSensitivity(Qt::CaseInsensitive);
    completer()->setCompletionMode(QCompleter::InlineCompletion);
    // Choosing a row sets the text first, then the index: the text's report already names the new row.
    connect(this, &QComboBox::editTextChanged, this, &ChoiceBox::EditTextMoved);
    connect(this, &QComboBox::currentIndexChanged, this, [this] { ReportMove(); });
}

void ChoiceBox::showPopup() {
    Controls::FitPopupToRows(this);
    QComboBox::showPopup();
}

int ChoiceBox::ListIndex() const {
    const int row = currentIndex();
    if (row < 0) return -1;
    return currentText().compare(itemText(row), Qt::CaseInsensitive) == 0 ? row : -1;
}

void ChoiceBox::SetListIndex(int row) {
    {
        const QSignalBlocker quiet(this);
        setCurrentIndex(row >= 0 && row < count() ? row : -1);
    }
    reported_ = ListIndex();
    emit SelectionChanged();
}

QVariant ChoiceBox::SelectedTag() const {
    const int row = ListIndex();
    return row < 0 ? QVariant() : itemData(row);
}

bool ChoiceBox::ReportMove() {
    const int now = ListIndex();
    if (now == reported_) return false;
    reported_ = now;
    emit SelectionChanged();
    return true;
}

void ChoiceBox::EditTextMoved() {
    if (!ReportMove()) emit TextChanged();
}

void ChoiceBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) emit FocusLost();
}
