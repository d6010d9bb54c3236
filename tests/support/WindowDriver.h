// Drives a window as a user would: controls found by name, clicks, typing and keys through QTest, so the
// control's own signals fire. A name the window does not have fails the test, and the call does nothing.
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <Qt>

#include <gtest/gtest.h>

class WindowDriver {
public:
    explicit WindowDriver(QWidget* window);

    QWidget* window() const { return window_; }

    // The one control named name; a missing name, a second control of that name or another class fails the
    // test and gives nullptr.
    template <class T = QWidget>
    T* control(const QString& name) const {
        QObject* found = find(name);
        if (!found) return nullptr;
        T* typed = qobject_cast<T*>(found);
        if (!typed)
            ADD_FAILURE() << name.toStdString() << " is a " << found->metaObject()->className() << ", not a "
                          << T::staticMetaObject.className();
        return typed;
    }
    // Whether the window has a control named name; never fails.
    bool has(const QString& name) const;

    // A mouse click: a button is pressed, a check box or radio button toggled. A control hidden in the window
    // cannot be clicked and fails the test; a disabled one takes the click and does nothing, as on screen.
    void click(const QString& name);
    // Gives the field the focus and types text over what it holds, key by key.
    void type(const QString& name, const QString& text);
    // A key to the control that has the focus (the window when none has it).
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A key to the named control.
    void key(const QString& name, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void pressReturn() { key(Qt::Key_Return); }
    void pressEscape() { key(Qt::Key_Escape); }
    void pressTab() { key(Qt::Key_Tab); }
    void pressBacktab() { key(Qt::Key_Backtab, Qt::ShiftModifier); }

    // Chooses a row of a popup menu (through its open list), a list or a tree by its text (in any shown column)
    // or its row number; modifiers extend a list's selection.
    void choose(const QString& name, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void choose(const QString& name, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Double-clicks a row of a list or tree.
    void doubleClick(const QString& name, const QString& text);
    // Clicks a check box or radio button when it is not already as wanted.
    void check(const QString& name, bool on = true);
    void uncheck(const QString& name) { check(name, false); }

    // What the control shows: a field's or label's text, a button's caption, a popup menu's chosen row, a list's
    // current row.
    QString text(const QString& name) const;
    // A list's or tree's rows as shown (a tree's shown columns joined by tabs), and the selected ones.
    QStringList rows(const QString& name) const;
    QStringList selectedRows(const QString& name) const;
    bool isEnabled(const QString& name) const;
    // Shown within its window (whether the window itself is shown or not).
    bool isVisible(const QString& name) const;
    // The control with the focus and its name.
    QWidget* focused() const;
    QString focusedName() const;
    // What the screen shows of the named control once the pending events have run: its part of the window's
    // picture as the last paint left it, not a fresh rendering (grab() paints the control again and so would
    // hide a display that was never brought up to date).
    QImage shown(const QString& name) const;

private:
    QObject* find(const QString& name) const;
    // The control to act on, failing the test when it is hidden in the window.
    QWidget* actionable(const QString& name) const;
    void chooseIndex(QWidget* control, const QString& name, int row, const QString& text,
                     Qt::KeyboardModifiers modifiers, bool twice);

    QPointer<QWidget> window_;
};
