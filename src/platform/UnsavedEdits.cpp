#include "platform/UnsavedEdits.h"

namespace QuitClose {

namespace {

std::function<QStringList()>& Open() {
    static std::function<QStringList()> open;
    return open;
}

std::function<bool()>& Close() {
    static std::function<bool()> close;
    return close;
}

}  // namespace

void SetRecordWindows(std::function<QStringList()> open, std::function<bool()> close) {
    Open() = std::move(open);
    Close() = std::move(close);
}

QStringList OpenRecordWindows() {
    return Open() ? Open()() : QStringList();
}

bool CloseRecordWindows() {
    return Close() ? Close()() : true;
}

}  // namespace QuitClose
