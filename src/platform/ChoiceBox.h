// A combo box the user may type into: the typed text completes inline to the first row it begins (case ignored),
// and nothing typed is ever added as a row. A row counts as chosen only while the text shows it: ListIndex is the
// current row while the edit text equals that row's text (case ignored), else -1.
#pragma once

#include <QComboBox>
#include <QVariant>

class QFocusEvent;

class ChoiceBox : public QComboBox {
    Q_OBJECT

public:
    explicit ChoiceBox(QWidget* parent = nullptr);

    // The chosen row; -1 while the text is not a row's.
    int ListIndex() const;
    // Chooses the row (or none for -1) from code and raises SelectionChanged, whether or not it moved.
    void SetListIndex(int row);
    // The chosen row's tag; an invalid variant when no row is chosen.
    QVariant SelectedTag() const;
    // The list opens as wide as its widest row.
    void showPopup() override;

signals:
    // ListIndex changed, by the user or by code.
    void SelectionChanged();
    // The edit text changed without a row being chosen by the change (typing, deleting).
    void TextChanged();
    // The box lost the focus to another control of its window (not to a box or popup).
    void FocusLost();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    // True when ListIndex moved since it was last reported, after reporting it.
    bool ReportMove();
    void EditTextMoved();

    int reported_ = -1;
};
