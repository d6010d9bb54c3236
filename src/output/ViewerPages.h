// The pages of one report on the screen viewer: the page pictures the output module draws into and the window
// shows, with the page size, font and counters the output module keeps there. The viewer window holds one and
// runs its report again into it; the output module reaches the latest one as vlp::page.frmV.
#pragma once

#include "output/ReportParams.h"
#include "platform/Graphics.h"

#include <QImage>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

class ViewerPages {
public:
    // A report keeps at most this many pages (indices 0 to kLastPage); later pages replace the last one.
    static constexpr qint64 kLastPage = 100;
    static constexpr quint32 kPageRuleColor = 0x0000FF;

    ViewerPages();

    // ---- Set when the report is opened ----
    QString Title;
    std::shared_ptr<ReportParams> Params;
    qint64 Orientation = 0;
    bool ShowButtons = true;  // False: no refresh, automatic refresh, print or days controls; pages at the top
    bool ShowDays = true;     // the parameters hold "DayBegin"
    qint64 ViewerPageWidth = 0;
    qint64 ViewerPageHeight = 0;
    qint64 HorizontalResolution = 0;
    qint64 VerticalResolution = 0;
    QString ViewerFontName;
    qint64 ViewerFontSize = 0;
    quint32 ViewerColor = 0;

    // ---- Kept while the report draws ----
    bool ViewerReady = false;
    qint64 ViewerStringHeight = 0;
    qint64 CurrentPage = -1;
    bool ExceededMaxPages = false;
    QString StatusMessage;
    qint64 ScrollMaximum = 100;      // the page strip's height: what the viewer's scroll bar reaches
    std::vector<QImage> pictViewer;  // kLastPage + 1 slots

    // Begins the next page picture (or the last slot again, blank, once the report has run past it) and returns
    // its surface; the surface of the page before stops drawing.
    Surface NewPage();
    // Ends the drawing of the current page and tells the window to show the pages again: a window that painted
    // while the report was still reading its rows (the report yields to the event loop) would otherwise keep that
    // half-drawn picture until something else repainted it.
    void FinishPage();
    // A finished report's last page that got nothing (its closing page break) is no page of the report.
    void DropBlankLastPage();
    // The page count of a finished report: "1 Page" or the count and " Pages".
    void SetPageCount();
    // A finished report that drew nothing: its first page, the only one kept, says why where the user looks (from
    // top down, under a heading), and the status line says it too.
    void SayNothingFound(const QString& reason, qint64 top = 0);
    // What the status line reads: the page-limit message once a report ran past the last page, else StatusMessage.
    QString StatusLine() const;
    // Tells the window to show the status line (after a report or a scroll).
    void ShowStatusMessage();

    // ---- The window listens here ----
    std::function<void(qint64 maximum)> ScrollMaximumChanged;
    std::function<void(const QString& status)> StatusShown;
    // A page was finished: what the window shows of the pages is out of date.
    std::function<void()> PagesDrawn;

private:
    Surface current_;
};
