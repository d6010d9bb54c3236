// The list box's check-box column, row pictures and sorting through a comparison hook.
#include "platform/ListBox.h"

#include <QPixmap>
#include <QSignalSpy>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace {

TEST(ListBoxHooks, OnlyTheUsersTicksRaiseCellAction) {
    ListBox list;
    list.SetCheckColumn(1);
    list.AddRow({"a", "", "x"});
    list.AddRow({"b", "", "y"});
    // The spy starts after the rows are added, so it counts only what the checks below cause.
    QSignalSpy actions(&list, &ListBox::CellAction);
    EXPECT_FALSE(list.CellCheck(0, 1));

    list.SetCellCheck(0, 1, true);  // by code
    EXPECT_TRUE(list.CellCheck(0, 1));
    list.SetCell(1, 1, "text");  // a change of text is no tick
    EXPECT_EQ(actions.count(), 0);

    // What a click on the box does to the item.
    list.topLevelItem(1)->setCheckState(1, Qt::Checked);
    ASSERT_EQ(actions.count(), 1);
    EXPECT_EQ(actions[0][0].toInt(), 1);
    EXPECT_EQ(actions[0][1].toInt(), 1);
    EXPECT_TRUE(list.CellCheck(1, 1));
    // Cell (1, 2) holds the text "y"; its column was never made a check column, so it reads as
    // unticked.
    EXPECT_FALSE(list.CellCheck(1, 2));  // not a check-box column
}

TEST(ListBoxHooks, SortsByTheHookOrByText) {
    ListBox list;
    list.SetCheckColumn(0);
    for (const char* n : {"9", "10", "2", "10"}) list.AddRow({"", QString::fromLatin1(n), QString::fromLatin1(n)});
    list.SetCellCheck(2, 0, true);
    list.SetRowPicture(2, QPixmap(4, 4));
    // Returning false hands the comparison back to the list, which then goes by text. Returning
    // true makes result count: negative puts a first, so 9 against 10 gives -1. The hook compares
    // upwards and leaves the descending order to the list.
    list.SetCompareRows([&list](int a, int b, int column, int& result) {
        if (column != 1) return false;
        result = int(list.Cell(a, 1).toLongLong() - list.Cell(b, 1).toLongLong());
        return true;
    });
    QSignalSpy changes(&list, &ListBox::Change);
    list.SetListIndex(0);  // "9"
    ASSERT_EQ(changes.count(), 1);

    list.Sort(1, Qt::DescendingOrder);
    QStringList order;
    for (int r = 0; r < list.RowCount(); ++r) order << list.Cell(r, 1);
    EXPECT_EQ(order, (QStringList{"10", "10", "9", "2"}));
    EXPECT_EQ(list.ListIndex(), 2);  // the selection went with its row, quietly
    EXPECT_EQ(changes.count(), 1);
    // The ticked row with the picture, "2", went in as row 2 and is now last. Tick and picture
    // must have travelled with it.
    EXPECT_TRUE(list.CellCheck(3, 0));
    EXPECT_TRUE(list.HasRowPicture(3));
    EXPECT_FALSE(list.HasRowPicture(0));

    list.Sort(2, Qt::AscendingOrder);  // text: "10" before "2"
    order.clear();
    for (int r = 0; r < list.RowCount(); ++r) order << list.Cell(r, 2);
    EXPECT_EQ(order, (QStringList{"10", "10", "2", "9"}));
}

TEST(ListBoxHooks, EmptiedQuietlyTheNextSelectionIsAChange) {
    ListBox list;
    list.AddRow({"a"});
    list.SetListIndex(0);
    {
        // The blocker keeps back the Change of the emptied list. The new row gets the same index 0
        // as the deleted one, yet selecting it must still count as a change.
        const QSignalBlocker block(&list);
        list.DeleteAllRows();
        list.AddRow({"b"});
    }
    QSignalSpy changes(&list, &ListBox::Change);
    list.SetListIndex(0);
    EXPECT_EQ(changes.count(), 1);
}

}  // namespace
