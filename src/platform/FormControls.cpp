/*
 * Makes the widgets behind the kinds a control table names: each Kind constant points at one
 * factory here, and a table row calls it with the parent and the row's caption. Each factory reads
 * the caption in its own way: as the text, as rows or pages split at line ends, as headings split
 * at tabs, as a tooltip, or not at all. The row's setup runs only after the factory returns, so
 * what is set here is a default the window can still change. The parent given to each new widget
 * owns it.
 */
#include "platform/FormControls.h"

#include "platform/BevelButton.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>
#include <QTreeWidget>

namespace FormControls {

namespace {

// Splitting an empty string gives one empty entry, which would become a blank row or page; hence
// the empty list. "Red\nBlue" gives two entries, and a line end after Blue would add a third,
// empty one.
QStringList Lines(const QString& caption) {
    return caption.isEmpty() ? QStringList() : caption.split(QLatin1Char('\n'));
}

}  // namespace

QLabel* MakeLabel(QWidget* parent, const QString& caption) {
    return new QLabel(caption, parent);
}

QPushButton* MakeButton(QWidget* parent, const QString& caption) {
    return Controls::MakeButton(caption, QString(), parent);
}

QLineEdit* MakeField(QWidget* parent, const QString& caption) {
    auto* field = new QLineEdit(caption, parent);
    // Text set into a read-only field puts the cursor at its end, and a long text then shows only its end; the
    // reader wants its start.
    QObject::connect(field, &QLineEdit::textChanged, field, [field] {
        // Read-only is tested at each change, so it also holds for a field made read-only later by
        // its row's setup. A field with focus keeps its cursor where the user put it.
        if (field->isReadOnly() && !field->hasFocus()) field->setCursorPosition(0);
    });
    return field;
}

QLineEdit* MakePassword(QWidget* parent, const QString& caption) {
    QLineEdit* field = MakeField(parent, caption);
    field->setEchoMode(QLineEdit::Password);
    return field;
}

QPlainTextEdit* MakeTextArea(QWidget* parent, const QString& caption) {
    return new QPlainTextEdit(caption, parent);
}

QCheckBox* MakeCheck(QWidget* parent, const QString& caption) {
    return new QCheckBox(caption, parent);
}

QRadioButton* MakeRadio(QWidget* parent, const QString& caption) {
    return new QRadioButton(caption, parent);
}

namespace {
// A popup whose list opens as wide as its widest row, whatever the width its table gives the box.
// Closed, a row too long for the box ends in "…" and the whole row shows as the box's tip.
class FittedCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Fitted at each opening, since rows may have been added or changed since the last one.
    void showPopup() override {
        Controls::FitPopupToRows(this);
        QComboBox::showPopup();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        painter.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        // MakeCombo leaves no row chosen, so a placeholder the window sets shows here until a row
        // is.
        if (currentIndex() < 0 && !placeholderText().isEmpty()) {
            // The style draws the label in the ButtonText colour, so the placeholder's colour has
            // to be put there.
            option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
            option.currentText = placeholderText();
        } else {
            option.currentText = Controls::ClosedText(this);
        }
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
    bool event(QEvent* event) override {
        // A tooltip set by the window wins, and a row that fits needs no tip; both go to the base
        // class.
        if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && Controls::ClosedText(this) != currentText()) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), currentText(), this);
            return true;
        }
        return QComboBox::event(event);
    }
};
}  // namespace

QComboBox* MakeCombo(QWidget* parent, const QString& caption) {
    QComboBox* combo = new FittedCombo(parent);
    // An empty combo box chooses the first row added; the window chooses its own row later.
    const QSignalBlocker quiet(combo);
    combo->addItems(Lines(caption));
    // Adding "Red\nBlue" to the empty box has made row 0 current; this takes the choice back while
    // signals are still blocked.
    combo->setCurrentIndex(-1);
    return combo;
}

QListWidget* MakeList(QWidget* parent, const QString& caption) {
    auto* list = new QListWidget(parent);
    list->addItems(Lines(caption));
    return list;
}

QTreeWidget* MakeTree(QWidget* parent, const QString& caption) {
    auto* tree = new QTreeWidget(parent);
    // With "Name\tSize" the tree gets two columns; without headings it keeps its single column and
    // shows no header.
    if (caption.isEmpty())
        tree->setHeaderHidden(true);
    else
        tree->setHeaderLabels(caption.split(QLatin1Char('\t')));
    return tree;
}

QGroupBox* MakeGroup(QWidget* parent, const QString& caption) {
    return new QGroupBox(caption, parent);
}

// Takes the unused caption because ControlKind's factory pointer has this signature.
Canvas* MakeCanvas(QWidget* parent, const QString&) {
    return new Canvas(parent);
}

BevelButton* MakeBevel(QWidget* parent, const QString& caption) {
    auto* button = new BevelButton(parent);
    button->setToolTip(caption);
    return button;
}

ListBox* MakeListBox(QWidget* parent, const QString& caption) {
    auto* list = new ListBox(parent);
    // Skipped when empty, as the split would give one blank heading.
    if (!caption.isEmpty()) list->SetHeadings(caption.split(QLatin1Char('\t')));
    return list;
}

PagePanel* MakePages(QWidget* parent, const QString& caption) {
    auto* panel = new PagePanel(parent);
    for (const QString& page : Lines(caption)) panel->AddPage(page);
    return panel;
}

}  // namespace FormControls
