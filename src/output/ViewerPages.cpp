#include "output/ViewerPages.h"

#include <QColor>

#include <cmath>

namespace {

const QString kExceeded = QStringLiteral("Exceeded maximum number of viewer pages.");
// The line height is the height of "A" laid out at this wrap width.
constexpr double kLineProbeWidth = 100;

}  // namespace

ViewerPages::ViewerPages() : pictViewer(std::size_t(kLastPage + 1)) {}

Surface ViewerPages::NewPage() {
    if (CurrentPage < kLastPage) {
        ++CurrentPage;
    } else {
        ExceededMaxPages = true;
        CurrentPage = kLastPage;
    }
    ScrollMaximum = ViewerPageHeight * (CurrentPage + 1);
    if (ScrollMaximumChanged) ScrollMaximumChanged(ScrollMaximum);

    // The page before stops drawing before its slot (the same slot past the limit) is replaced.
    FinishPage();
    QImage& picture = pictViewer[std::size_t(CurrentPage)];
    picture = QImage(int(ViewerPageWidth), int(ViewerPageHeight), QImage::Format_RGB32);
    picture.fill(Qt::white);

    current_ = std::make_shared<Graphics>(&picture);
    Graphics& g = *current_;
    g.SetTextFont(ViewerFontName);
    g.SetTextSize(double(ViewerFontSize));
    ViewerStringHeight = qint64(std::trunc(g.TextHeight(QStringLiteral("A"), kLineProbeWidth)));
    g.SetForeColor(ViewerColor);
    if (CurrentPage > 0) {
        // A rule across the top marks where one page ends and the next begins.
        g.SetForeColor(kPageRuleColor);
        g.DrawLine(0, 0, double(ViewerPageWidth), 0);
        g.SetForeColor(ViewerColor);
        g.ForgetDrawing();
    }
    return current_;
}

void ViewerPages::DropBlankLastPage() {
    if (CurrentPage <= 0 || ExceededMaxPages || !current_ || current_->Drawn()) return;
    FinishPage();
    pictViewer[std::size_t(CurrentPage)] = QImage();
    --CurrentPage;
    ScrollMaximum = ViewerPageHeight * (CurrentPage + 1);
    if (ScrollMaximumChanged) ScrollMaximumChanged(ScrollMaximum);
}

void ViewerPages::FinishPage() {
    if (!current_) return;
    current_->End();
    current_.reset();
    if (PagesDrawn) PagesDrawn();
}

void ViewerPages::SayNothingFound(const QString& reason, qint64 top) {
    StatusMessage = reason;
    if (CurrentPage < 0) return;
    // A report that began a page for its footer alone (its rows would have started on the first) leaves the first
    // page blank: the pages after it go, and the first says why, where the eye falls.
    for (qint64 k = 1; k <= CurrentPage; ++k) pictViewer[std::size_t(k)] = QImage();
    if (CurrentPage > 0) {
        CurrentPage = 0;
        ScrollMaximum = ViewerPageHeight;
        if (ScrollMaximumChanged) ScrollMaximumChanged(ScrollMaximum);
    }
    QImage& picture = pictViewer[0];
    if (picture.isNull()) return;
    {
        Graphics g(&picture);
        g.SetTextFont(ViewerFontName);
        g.SetTextSize(double(ViewerFontSize));
        g.SetForeColor(ViewerColor);
        g.DrawText(reason, 0, double(top) + g.TextAscent(), double(ViewerPageWidth));
        g.End();
    }
    if (PagesDrawn) PagesDrawn();
}

void ViewerPages::SetPageCount() {
    StatusMessage = CurrentPage == 0 ? QStringLiteral("1 Page") : QString::number(CurrentPage + 1) + " Pages";
}

QString ViewerPages::StatusLine() const {
    return ExceededMaxPages ? kExceeded : StatusMessage;
}

void ViewerPages::ShowStatusMessage() {
    if (StatusShown) StatusShown(StatusLine());
}
