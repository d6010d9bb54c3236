/*
 * Works a window in a test as a user would, by sending mouse and key events to controls found by
 * object name, and reads back what they show. Lookups by name demand exactly one match in the
 * window itself, and the actions also refuse a hidden control. For lists, tables and trees,
 * choosing and reading share the same notion of shown rows and columns, so a row number or text
 * means what is on screen. Problems are recorded as test failures without stopping the test, and
 * the methods then return null, false or something empty.
 */
#include "support/WindowDriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>

#include <algorithm>
#include <functional>

namespace {

std::string Std(const QString& text) {
    return text.toStdString();
}

// The window an object belongs to: a timer or layout belongs to the window of its nearest widget.
const QWidget* WindowOf(const QObject* object) {
    // The walk starts with the object itself, so a child dialog belongs to its own window and not
    // to the one that opened it.
    for (; object; object = object->parent())
        if (object->isWidgetType()) return static_cast<const QWidget*>(object)->window();
    return nullptr;
}

// A list view shows a single column of its model, whatever others the model has. For the other
// views the view must have a model; callers get here with an index from it.
QList<int> ShownColumns(const QAbstractItemView* view) {
    if (auto* list = qobject_cast<const QListView*>(view)) return {list->modelColumn()};
    QList<int> columns;
    const int count = view->model()->columnCount(view->rootIndex());
    for (int c = 0; c < count; ++c) {
        if (auto* tree = qobject_cast<const QTreeView*>(view); tree && tree->isColumnHidden(c)) continue;
        if (auto* table = qobject_cast<const QTableView*>(view); table && table->isColumnHidden(c)) continue;
        columns << c;
    }
    return columns;
}

// The rows a user sees, top to bottom: hidden rows and the children of collapsed tree rows are not among them.
QList<QModelIndex> ShownRows(const QAbstractItemView* view) {
    QList<QModelIndex> rows;
    const QAbstractItemModel* model = view->model();
    if (!model) return rows;
    const auto* tree = qobject_cast<const QTreeView*>(view);
    const auto* list = qobject_cast<const QListView*>(view);
    const auto* table = qobject_cast<const QTableView*>(view);
    // Trees and tables are walked by column 0, even when that column is hidden; a click has to
    // move to a shown column afterwards.
    const int column = list ? list->modelColumn() : 0;
    // A std::function, because the walk calls itself for the children of an expanded row.
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int r = 0; r < model->rowCount(parent); ++r) {
            if (tree && tree->isRowHidden(r, parent)) continue;
            if (list && list->isRowHidden(r)) continue;
            if (table && table->isRowHidden(r)) continue;
            const QModelIndex index = model->index(r, column, parent);
            rows << index;
            // Children come right after their parent. With A open over A1 and A2, and B closed
            // over B1, the rows are A, A1, A2, B, so row 3 is B.
            if (tree && tree->isExpanded(index)) walk(index);
        }
    };
    walk(view->rootIndex());
    return rows;
}

// Shown cells are joined by tabs, so a test expecting a row's text must leave out hidden columns
// such as an ID.
QString RowText(const QAbstractItemView* view, const QModelIndex& index) {
    QStringList cells;
    for (int c : ShownColumns(view)) cells << index.sibling(index.row(), c).data(Qt::DisplayRole).toString();
    return cells.join(QLatin1Char('\t'));
}

// A whole cell must equal the text, case included: "Ann" does not find "Anna". Any shown column
// will do.
bool RowShows(const QAbstractItemView* view, const QModelIndex& index, const QString& text) {
    for (int c : ShownColumns(view))
        if (index.sibling(index.row(), c).data(Qt::DisplayRole).toString() == text) return true;
    return false;
}

}  // namespace

WindowDriver::WindowDriver(QWidget* window) : window_(window) {
    if (!window) ADD_FAILURE() << "WindowDriver without a window";
}

QObject* WindowDriver::find(const QString& name) const {
    if (!window_) {
        ADD_FAILURE() << "no window to find " << Std(name) << " in";
        return nullptr;
    }
    QList<QObject*> found;
    // Controls of the window only: a child window (a box, a chooser) has controls of the same names.
    for (QObject* object : window_->findChildren<QObject*>(name))
        if (WindowOf(object) == window_) found << object;
    if (found.isEmpty()) {
        ADD_FAILURE() << Std(window_->objectName()) << " has no control named " << Std(name);
        return nullptr;
    }
    // Two controls of one name fail the test rather than letting the first one found be used by
    // chance.
    if (found.size() > 1) {
        ADD_FAILURE() << Std(window_->objectName()) << " has " << found.size() << " controls named " << Std(name);
        return nullptr;
    }
    return found.first();
}

// Records no failure, so a test can use it to ask whether a control is absent. Several matches
// also count as true.
bool WindowDriver::has(const QString& name) const {
    if (!window_) return false;
    const QList<QObject*> found = window_->findChildren<QObject*>(name);
    return std::any_of(found.begin(), found.end(), [this](QObject* o) { return WindowOf(o) == window_; });
}

QWidget* WindowDriver::actionable(const QString& name) const {
    QWidget* control = this->control<QWidget>(name);
    // Asks about visibility relative to the window, so a control on a hidden page or panel is
    // refused, while a window not yet shown does not matter. A disabled control passes; the event
    // is sent and it is left to the control to ignore it.
    if (control && !control->isVisibleTo(window_)) {
        ADD_FAILURE() << Std(name) << " is hidden: a user cannot reach it";
        return nullptr;
    }
    return control;
}

void WindowDriver::click(const QString& name) {
    QWidget* control = actionable(name);
    if (!control) return;
    QPoint at = control->rect().center();
    // A check box or radio button reacts to its box and caption only, which may end well before its right edge.
    if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control))
        at = QPoint(std::min(6, control->width() / 2), control->height() / 2);
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, at);
}

void WindowDriver::type(const QString& name, const QString& text) {
    QWidget* control = actionable(name);
    if (!control) return;
    QWidget* target = control;
    // A combo box that cannot be edited has no line edit, so target becomes null and the check
    // below reports that it takes no typing.
    if (auto* combo = qobject_cast<QComboBox*>(control)) target = combo->lineEdit();
    auto* line = qobject_cast<QLineEdit*>(target);
    auto* plain = qobject_cast<QPlainTextEdit*>(target);
    auto* rich = qobject_cast<QTextEdit*>(target);
    auto* spin = qobject_cast<QAbstractSpinBox*>(target);
    if (!target || (!line && !plain && !rich && !spin)) {
        ADD_FAILURE() << Std(name) << " (" << control->metaObject()->className() << ") takes no typing";
        return;
    }
    // As a click into the field would: the field it leaves runs its lost-focus check.
    target->setFocus(Qt::MouseFocusReason);
    // With everything selected, the first key replaces the old content instead of adding to it.
    if (line) line->selectAll();
    if (plain) plain->selectAll();
    if (rich) rich->selectAll();
    if (spin) spin->selectAll();
    // With no character to send, the old content would stay; Delete removes the selection.
    if (text.isEmpty()) {
        QTest::keyClick(target, Qt::Key_Delete);
        return;
    }
    // One key event for each character, so validators and change handlers run at every step, as
    // they do for real typing.
    for (const QChar c : text) {
        // QTest::keyClicks narrows to Latin-1; a character beyond it goes as the text of an unknown key.
        if (c.unicode() < 0x80)
            QTest::keyClick(target, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void WindowDriver::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (!window_) {
        ADD_FAILURE() << "no window for a key";
        return;
    }
    // The key goes to the control that has the window's focus, or to the window itself when none
    // has.
    QWidget* target = window_->focusWidget();
    QTest::keyClick(target ? target : window_.data(), key, modifiers);
}

void WindowDriver::key(const QString& name, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // Sent straight to the control without moving the focus to it, unlike typing.
    if (QWidget* control = actionable(name)) QTest::keyClick(control, key, modifiers);
}

void WindowDriver::choose(const QString& name, const QString& text, Qt::KeyboardModifiers modifiers) {
    // Row -1 tells chooseIndex to search by text.
    if (QWidget* control = actionable(name)) chooseIndex(control, name, -1, text, modifiers, false);
}

void WindowDriver::choose(const QString& name, int row, Qt::KeyboardModifiers modifiers) {
    // In a list, table or tree the row counts shown rows from 0; in a combo box it counts all
    // items.
    if (QWidget* control = actionable(name)) chooseIndex(control, name, row, QString(), modifiers, false);
}

void WindowDriver::doubleClick(const QString& name, const QString& text) {
    if (QWidget* control = actionable(name)) chooseIndex(control, name, -1, text, Qt::NoModifier, true);
}

// Shared by choosing and double clicking. A combo box is handled through its popup list and
// ignores modifiers and twice; an item view is clicked at the row's place on screen.
void WindowDriver::chooseIndex(QWidget* control, const QString& name, int row, const QString& text,
                               Qt::KeyboardModifiers modifiers, bool twice) {
    // Settled before the combo box branch overwrites row with the position it found.
    const bool byText = row < 0;
    const std::string wanted = byText ? "\"" + Std(text) + "\"" : "row " + std::to_string(row);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (byText) row = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (row < 0 || row >= combo->count()) {
            ADD_FAILURE() << Std(name) << " has no " << wanted;
            return;
        }
        // A disabled popup menu does not open.
        if (!combo->isEnabled()) return;
        // Through the open list, so the menu reports the choice as a user's (activated), changed or not. A
        // user's press gives the menu the focus first, which the closing list hands back to it.
        if (combo->focusPolicy() & Qt::ClickFocus) combo->setFocus(Qt::MouseFocusReason);
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        list->setCurrentIndex(combo->model()->index(row, combo->modelColumn(), combo->rootModelIndex()));
        QTest::keyClick(list, Qt::Key_Return);
        // A list left open would take the clicks and keys of the test's next steps, so it is
        // closed after the failure is recorded.
        if (combo->view()->isVisible()) {
            ADD_FAILURE() << Std(name) << " kept its list open";
            combo->hidePopup();
        }
        return;
    }
    auto* view = qobject_cast<QAbstractItemView*>(control);
    if (!view) {
        ADD_FAILURE() << Std(name) << " (" << control->metaObject()->className() << ") has no rows to choose";
        return;
    }
    const QList<QModelIndex> shown = ShownRows(view);
    QModelIndex index;
    if (byText) {
        // When several rows show the text, the topmost is taken.
        const auto it =
            std::find_if(shown.begin(), shown.end(), [&](const QModelIndex& i) { return RowShows(view, i, text); });
        if (it != shown.end()) index = *it;
    } else if (row < shown.size()) {
        index = shown.at(row);
    }
    if (!index.isValid()) {
        ADD_FAILURE() << Std(name) << " shows no " << wanted;
        return;
    }
    // A hidden column (an ID kept beside the shown name) has no place on screen: the click goes to the row's
    // first shown column.
    if (const QList<int> columns = ShownColumns(view); !columns.isEmpty() && !columns.contains(index.column()))
        index = index.sibling(index.row(), columns.first());
    // A row scrolled out of view has its rectangle outside the viewport, and the click would miss
    // it.
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    // The viewport receives an item view's mouse events, and visualRect is in its coordinates.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, at);
    if (twice) {
        // The second press of a double click arrives as the double click itself, then its release.
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, modifiers, at);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, modifiers, at);
    }
}

// Clicks only when the state differs, so a button already as wanted is left alone and its handlers
// do not run. The state after the click is not checked here.
void WindowDriver::check(const QString& name, bool on) {
    auto* button = control<QAbstractButton>(name);
    if (!button) return;
    if (!button->isCheckable()) {
        ADD_FAILURE() << Std(name) << " cannot be checked";
        return;
    }
    if (button->isChecked() == on) return;
    // Clicking a checked radio button in an exclusive group leaves it checked, so the request
    // could not be met.
    if (!on && qobject_cast<QRadioButton*>(button) && button->autoExclusive()) {
        ADD_FAILURE() << Std(name) << " is a radio button: a user unchecks it only by choosing another";
        return;
    }
    click(name);
}

// Reads hidden controls too, since it does not ask whether a user can reach them. For an item view
// it gives the current row only, or an empty text when there is none.
QString WindowDriver::text(const QString& name) const {
    QWidget* control = this->control<QWidget>(name);
    if (!control) return QString();
    if (auto* w = qobject_cast<QLineEdit*>(control)) return w->text();
    if (auto* w = qobject_cast<QLabel*>(control)) return w->text();
    if (auto* w = qobject_cast<QAbstractButton*>(control)) return w->text();
    if (auto* w = qobject_cast<QComboBox*>(control)) return w->currentText();
    if (auto* w = qobject_cast<QPlainTextEdit*>(control)) return w->toPlainText();
    if (auto* w = qobject_cast<QTextEdit*>(control)) return w->toPlainText();
    if (auto* w = qobject_cast<QGroupBox*>(control)) return w->title();
    if (auto* w = qobject_cast<QAbstractSpinBox*>(control)) return w->text();
    if (auto* w = qobject_cast<QAbstractItemView*>(control))
        return w->currentIndex().isValid() ? RowText(w, w->currentIndex()) : QString();
    ADD_FAILURE() << Std(name) << " (" << control->metaObject()->className() << ") shows no text";
    return QString();
}

// A combo box gives all its items; an item view gives only the rows shown, top to bottom.
QStringList WindowDriver::rows(const QString& name) const {
    QStringList texts;
    QWidget* control = this->control<QWidget>(name);
    if (!control) return texts;
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(control)) {
        for (const QModelIndex& index : ShownRows(view)) texts << RowText(view, index);
    } else {
        ADD_FAILURE() << Std(name) << " (" << control->metaObject()->className() << ") has no rows";
    }
    return texts;
}

// A row counts only when it is selected as a whole, so one selected cell among several columns is
// not enough. The order is that on screen, not the order of selecting.
QStringList WindowDriver::selectedRows(const QString& name) const {
    QStringList texts;
    auto* view = control<QAbstractItemView>(name);
    if (!view || !view->selectionModel()) return texts;
    for (const QModelIndex& index : ShownRows(view))
        if (view->selectionModel()->isRowSelected(index.row(), index.parent())) texts << RowText(view, index);
    return texts;
}

// A missing control gives false as well, but also a recorded failure from the lookup.
bool WindowDriver::isEnabled(const QString& name) const {
    QWidget* control = this->control<QWidget>(name);
    return control && control->isEnabled();
}

bool WindowDriver::isVisible(const QString& name) const {
    QWidget* control = this->control<QWidget>(name);
    return control && control->isVisibleTo(window_);
}

QWidget* WindowDriver::focused() const {
    return window_ ? window_->focusWidget() : nullptr;
}

QString WindowDriver::focusedName() const {
    QWidget* w = focused();
    // Empty both when nothing has the focus and when the focused widget has no object name.
    return w ? w->objectName() : QString();
}

// Takes the control's picture from the screen rather than having the control draw itself, so
// whatever covers it within the window is in the picture too.
QImage WindowDriver::shown(const QString& name) const {
    auto* control = this->control(name);
    if (!control) return QImage();
    QWidget* top = control->window();
    // Lets pending layout and paint events run first; otherwise the picture could show the state
    // before the last step.
    QCoreApplication::processEvents();
    QScreen* screen = top->screen();
    if (!screen) {
        ADD_FAILURE() << name.toStdString() << " is on no screen";
        return QImage();
    }
    const QPixmap picture = screen->grabWindow(top->winId());
    const qreal ratio = picture.devicePixelRatio();
    // The picture is in device pixels, the control's place in logical ones. At ratio 2, a control
    // at 10, 20 of size 100 by 30 is cut out at 20, 40 with size 200 by 60.
    const QRect area(control->mapTo(top, QPoint(0, 0)) * ratio, control->size() * ratio);
    // One fixed format without transparency lets pictures be compared pixel by pixel.
    return picture.copy(area).toImage().convertToFormat(QImage::Format_RGB32);
}
