#include "support/StrayWindows.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

namespace TestSupport {

namespace {

int answered = 0;

// Looks for a modal window a few times a second for a while after the turn; one that shows is rejected.
void AnswerForAWhile() {
    static QTimer* timer = nullptr;
    static int ticks = 0;
    if (!QCoreApplication::instance()) return;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++answered;
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
            if (++ticks >= 500) timer->stop();
        });
    }
    ticks = 0;
    timer->start();
}

}  // namespace

int StrayWindowsAnswered() {
    return answered;
}

Guards::Handler AnsweringStrayWindows(Guards::Handler report) {
    return [report = std::move(report)](Guards::Kind kind, const QString& what) {
        if (report) report(kind, what);
        if (kind == Guards::Kind::TurnInUnit) AnswerForAWhile();
    };
}

}  // namespace TestSupport
