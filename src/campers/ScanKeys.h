// The scan fields' key presses, handed to their window's handler: a scanner ends each code with Return or Enter,
// which the window acts on before the field sees it.
#pragma once

#include <QObject>

#include <functional>

class ScanKeys : public QObject {
public:
    // keyDown gets every key pressed in the field it is installed on; True takes the key from the field.
    ScanKeys(QObject* owner, std::function<bool(int key)> keyDown);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::function<bool(int key)> keyDown_;
};
