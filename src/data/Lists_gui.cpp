/*
 * Loads combo boxes with rows of text and ID, gathered from the database or from the weekday
 * names. One shared routine swaps the rows and then settles the selection, so a failed read
 * returns before the menu is touched.
 */
#include "data/Lists_gui.h"

#include "data/Lists.h"
#include "util/Util4.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace Lists {

namespace {

void Fill(QComboBox* menu, const QList<Choice>& rows, qint64 selectID) {
    {
        // Replacing the rows would announce a selection of the first row added; nobody has chosen it.
        const QSignalBlocker quiet(menu);
        menu->clear();
        for (const Choice& c : rows) menu->addItem(c.Text, c.ID);
        // Qt makes the first row added current. Clearing that here lets a later choice of row 0
        // count as a change and raise the signal.
        if (selectID > 0) menu->setCurrentIndex(-1);
    }
    if (selectID <= 0) return;
    // Should a view repeat a key, the last row carrying it wins.
    int found = -1;
    for (int i = 0; i < menu->count(); ++i)
        if (menu->itemData(i).toLongLong() == selectID) found = i;
    menu->setCurrentIndex(found);
}

}  // namespace

void UpdateChoice(QComboBox* menu, qint64 itemType, bool withNone, qint64 selectID, const QString& column) {
    if (!menu) return;
    QList<Choice> rows;
    if (!ReadChoices(itemType, withNone, column, rows)) return;
    Fill(menu, rows, selectID);
}

void RefillChoice(QComboBox* menu, qint64 itemType, bool withNone, const QString& column) {
    if (!menu) return;
    const QVariant chosen = menu->currentIndex() >= 0 ? menu->currentData() : QVariant();
    // Held until return, so the final selection is quiet too; the blocker inside Fill restores
    // this blocked state when it ends, not an open one.
    const QSignalBlocker quiet(menu);
    UpdateChoice(menu, itemType, withNone, 0, column);
    menu->setCurrentIndex(chosen.isValid() ? menu->findData(chosen) : -1);
}

void UpdateDayList(QComboBox* menu, bool withNone, qint64 selectDay) {
    if (!menu) return;
    QList<Choice> rows;
    if (withNone) rows.append(Choice{0, QStringLiteral("(None)")});
    for (qint64 day = 1; day <= 7; ++day) rows.append(Choice{day, Util4::GetDayName(day, 0)});
    Fill(menu, rows, selectDay);
}

}  // namespace Lists
