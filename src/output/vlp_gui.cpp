#include "output/vlp_gui.h"

#include "data/Data_Session.h"
#include "output/frmErrors.h"
#include "output/vlp.h"
#include "output/vlp_Internal.h"
#include "controls/SwitchButton.h"
#include "platform/BevelButton.h"
#include "platform/ListBox.h"
#include "platform/PrintDialog_gui.h"

#include <QLabel>
#include <QPageLayout>
#include <QPrinter>

#include <memory>

namespace vlp {

namespace {

Surface OpenPrinter(bool landscape) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!Ui::RunPrintDialog(*printer)) return nullptr;
    // Page units stay 72 to the inch whatever the printer's resolution: reports that place items in inches, and
    // barcodes one unit per module, come out the same on paper as in the viewer and the PDF file.
    const qint64 resolution = printer->resolution();
    QPrinter* job = printer.get();
    auto surface =
        std::make_shared<Graphics>(std::move(printer), resolution, kUnitsPerInch, Graphics::Start::OnFirstDrawing);
    // A job refused before anything was drawn never started; one that has started is cancelled where the
    // printer allows it.
    surface->SetDiscard([job] { job->abort(); });
    return surface;
}

}  // namespace

void InstallPrinting() {
    SetPrinterOpener(&OpenPrinter);
}

bool OpenItemList(frmErrors*& list, const QString& title, const Params& params, bool rerun) {
    Internal::Trace(QStringLiteral("vlp.OpenItemList ") + title);
    if (Data::Session.PrintTo != Destination::ResultList) return true;
    auto* w = new frmErrors(params);
    list = w;
    w->setWindowTitle(title);
    if (!rerun)
        for (QWidget* c :
             std::initializer_list<QWidget*>{w->cmdRefresh, w->swAutoRefresh, w->lblAutoRefresh, w->cmdDays})
            c->setVisible(false);
    if (!params || !params->HasKey(QStringLiteral("DayBegin"))) w->cmdDays->setVisible(false);
    w->show();
    w->raise();
    w->activateWindow();
    return true;
}

void Item(frmErrors* list, qint64 itemType, qint64 itemID, const QString& text) {
    AddItems(list, {{itemType, itemID, text}});
}

void AddItems(frmErrors* list, const QList<ResultWindows::Finding>& findings) {
    if (Internal::Tracing())
        for (const ResultWindows::Finding& f : findings) Internal::Trace(QStringLiteral("vlp.Item ") + f.text);
    // A report run to another destination passes no window; a list closed during the run takes no rows.
    if (Data::Session.PrintTo != Destination::ResultList || !frmErrors::IsOpen(list) || findings.isEmpty()) return;
    QList<ListBox::NewRow> rows;
    rows.reserve(findings.size());
    for (const ResultWindows::Finding& f : findings) rows.append({{f.text}, f.code, f.id});
    list->lstItems->AddRows(rows);
}

void Items(frmErrors* list, qint64 itemType, qint64 itemID, const QString& text, const QStringList& details) {
    Internal::Trace(QStringLiteral("vlp.Items ") + text);
    if (Data::Session.PrintTo != Destination::ResultList) return;
    for (const QString& detail : details)
        if (!detail.isEmpty()) Item(list, itemType, itemID, text + QStringLiteral(": ") + detail);
}

}  // namespace vlp
