// The Notes page: the length line counts characters against the width of the Notes column and every change ticks
// the notes' change box; the notes menu offers the editing commands, after the spelling items, in place of the text
// area's own menu.
#include "eventeditor/frmEvent.h"

#include "platform/SpellArea.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace {

constexpr qint64 kNotesLimit = 2000;

}  // namespace

qint64 frmEvent::NotesLength() const {
    // Characters, as the column counts them: a letter beyond one UTF-16 unit still counts once.
    return txtNotes->toPlainText().toUcs4().size();
}

void frmEvent::txtNotes_TextChanged() {
    const qint64 n = NotesLength();
    if (n <= kNotesLimit)
        lblNotesLength->setText(QString::number(n) + QStringLiteral(" / ") + QString::number(kNotesLimit) +
                                QStringLiteral(" Characters"));
    else
        lblNotesLength->setText(QStringLiteral("EXCEEDED MAXIMUM LENGTH OF ") + QString::number(kNotesLimit) +
                                QStringLiteral(" CHARACTERS (") + QString::number(n) + QLatin1Char(')'));
    // Not compared with anything: an edit that restores the loaded text still counts as one.
    chModNotes->setChecked(true);
}

bool frmEvent::txtNotes_ConstructContextualMenu(QMenu& base, qint64, qint64) {
    for (const char* entry : {"Cut", "Copy", "Paste", "Delete"}) base.addAction(QString::fromLatin1(entry));
    base.addSeparator();
    base.addAction(QStringLiteral("Select All"));
    return true;
}

bool frmEvent::txtNotes_ContextualMenuItemSelected(QAction* item) {
    if (!item) return true;
    const QString entry = item->text();
    QTextCursor cursor = txtNotes->textCursor();
    if (entry == QLatin1String("Cut") || entry == QLatin1String("Delete")) {
        // Without a selection there is nothing to take, and the notes stay unchanged.
        if (!cursor.hasSelection()) return true;
        if (entry == QLatin1String("Cut")) txtNotes->copy();
        cursor.removeSelectedText();
        txtNotes->setTextCursor(cursor);
    } else if (entry == QLatin1String("Copy")) {
        // Plain text with plain line ends; with nothing selected the clipboard is emptied.
        QGuiApplication::clipboard()->setText(cursor.selection().toPlainText());
    } else if (entry == QLatin1String("Paste")) {
        txtNotes->paste();
    } else if (entry == QLatin1String("Select All")) {
        txtNotes->selectAll();
    }
    return true;
}
