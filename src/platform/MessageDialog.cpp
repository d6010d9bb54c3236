/*
 * Turns a message box request into an application-modal dialog whose result code is the number of
 * the button pressed: 1, 2 or 3. The constructor settles which buttons show, which one is the
 * default and which one Escape presses. Key presses later only click those same buttons, so mouse
 * and keyboard both end in done().
 */
#include "platform/MessageDialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

MessageDialog::MessageDialog(const Ui::MessageBoxRequest& r, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MessageDialog"));
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QString());

    icon_ = new QLabel(this);
    icon_->setObjectName(QStringLiteral("icon"));
    QStyle::StandardPixmap pixmap = QStyle::SP_MessageBoxInformation;  // the dialog's own default
    switch (r.icon) {
        case 1:
            pixmap = QStyle::SP_MessageBoxWarning;
            break;
        case 2:
            pixmap = QStyle::SP_MessageBoxCritical;
            break;
        case 3:
            pixmap = QStyle::SP_MessageBoxQuestion;
            break;
        default:
            break;
    }
    // Code 0 and unknown codes such as 7 keep the information picture; only -1 leaves the box
    // without one.
    if (r.icon == -1) {
        icon_->hide();
    } else {
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon_->setPixmap(style()->standardIcon(pixmap, nullptr, this).pixmap(size, size));
    }
    // Normalised the same way as the picture: 7 is stored as 0, while -1 stays -1.
    icon_->setProperty("iconCode", r.icon >= -1 && r.icon <= 3 ? r.icon : 0);

    message_ = new QLabel(r.message, this);
    message_->setObjectName(QStringLiteral("message"));
    // QLabel guesses the format by default, so a message containing tags would otherwise be drawn
    // as rich text.
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    QFont bold = message_->font();
    bold.setBold(true);
    message_->setFont(bold);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    explanation_ = new QLabel(r.explanation, this);
    explanation_->setObjectName(QStringLiteral("explanation"));
    explanation_->setTextFormat(Qt::PlainText);
    explanation_->setWordWrap(true);
    explanation_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    explanation_->setVisible(!r.explanation.isEmpty());

    auto makeButton = [this](const QString& caption, const char* name, int result) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // Buttons in a QDialog are auto-default unless told otherwise, and the default would then
        // move with the focus.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        return b;
    };
    action_ = makeButton(r.caption1.isEmpty() ? QStringLiteral("OK") : r.caption1, "action", 1);
    alternate_ = makeButton(r.caption2, "alternate", 2);
    cancel_ = makeButton(r.caption3, "cancel", 3);
    // Buttons without a caption are hidden rather than left out, so all three pointers stay valid
    // for the layout and DefaultButton().
    alternate_->setVisible(!r.caption2.isEmpty());
    cancel_->setVisible(!r.caption3.isEmpty());

    // Exactly one default: the first, unless a shown second or third button is named.
    QPushButton* def = action_;
    // With defaultButton 2 and an empty caption2 the first button stays the default, so Return
    // never presses a hidden one.
    if (r.defaultButton == 2 && !r.caption2.isEmpty()) def = alternate_;
    if (r.defaultButton == 3 && !r.caption3.isEmpty()) def = cancel_;
    def->setDefault(true);
    // A cancel button that is itself the default is not tied to Escape: with defaultButton 3,
    // escape_ stays null.
    if (!r.caption3.isEmpty() && r.defaultButton != 3) escape_ = cancel_;

    auto* text = new QVBoxLayout;
    text->addWidget(message_);
    text->addWidget(explanation_);
    text->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(icon_, 0, Qt::AlignTop);
    top->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(alternate_);
    buttons->addStretch();
    buttons->addWidget(cancel_);
    buttons->addWidget(action_);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addLayout(buttons);
    setMinimumWidth(420);
    def->setFocus();
}

QPushButton* MessageDialog::DefaultButton() const {
    for (QPushButton* b : {action_, alternate_, cancel_})
        if (b->isDefault()) return b;
    return nullptr;
}

void MessageDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Without a cancel button Escape does nothing; it never closes the box by itself.
        if (escape_) escape_->click();
        // Accepted even when nothing was clicked; QDialog's own handling would reject the dialog
        // with result 0.
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        if (QPushButton* def = DefaultButton()) def->click();
        event->accept();
        return;
    }
    // The keypad's Enter carries KeypadModifier, so it gets past the test above and QDialog
    // presses the default button for it.
    QDialog::keyPressEvent(event);
}
