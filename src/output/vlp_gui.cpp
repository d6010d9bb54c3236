#include "output/vlp_gui.h"

#include "output/vlp.h"
#include "platform/PrintDialog_gui.h"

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

}  // namespace vlp
