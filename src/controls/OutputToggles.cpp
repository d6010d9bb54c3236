#include "controls/OutputToggles.h"

#include "data/Data_Session.h"
#include "output/vlp.h"
#include "platform/BevelButton.h"

namespace {

BevelButton* DestinationToggle(const OutputToggles& t, qint64 printTo) {
    switch (printTo) {
        case vlp::Destination::Printer:
            return t.printer;
        case vlp::Destination::Screen:
            return t.screen;
        case vlp::Destination::TextFile:
            return t.text;
        case vlp::Destination::CSVFile:
            return t.csv;
        case vlp::Destination::PDFFile:
            return t.pdf;
        default:
            return nullptr;
    }
}

BevelButton* OrientationToggle(const OutputToggles& t, qint64 orientation) {
    switch (orientation) {
        case vlp::Orientation::Automatic:
            return t.autoOrient;
        case vlp::Orientation::Portrait:
            return t.portrait;
        case vlp::Orientation::Landscape:
            return t.landscape;
        default:
            return nullptr;
    }
}

void Press(std::initializer_list<BevelButton*> group, const BevelButton* on) {
    for (BevelButton* b : group) b->SetValue(b == on);
}

}  // namespace

void OutputToggles::Show() const {
    if (!DestinationToggle(*this, Data::Session.PrintTo)) Data::Session.PrintTo = vlp::Destination::Screen;
    Press({printer, screen, text, csv, pdf}, DestinationToggle(*this, Data::Session.PrintTo));
    Press({autoOrient, portrait, landscape}, OrientationToggle(*this, Globals::Print.PreferredOrientation));
}

void OutputToggles::SetDestination(qint64 printTo) const {
    Data::Session.PrintTo = printTo;
    Press({printer, screen, text, csv, pdf}, DestinationToggle(*this, printTo));
}

void OutputToggles::SetOrientation(qint64 orientation) const {
    Globals::Print.PreferredOrientation = orientation;
    Press({autoOrient, portrait, landscape}, OrientationToggle(*this, orientation));
}

void OutputToggles::Connect(QObject* context) const {
    const OutputToggles t = *this;
    const auto destination = [&t, context](BevelButton* b, qint64 printTo) {
        QObject::connect(b, &BevelButton::Action, context, [t, printTo] { t.SetDestination(printTo); });
    };
    destination(printer, vlp::Destination::Printer);
    destination(screen, vlp::Destination::Screen);
    destination(text, vlp::Destination::TextFile);
    destination(csv, vlp::Destination::CSVFile);
    destination(pdf, vlp::Destination::PDFFile);
    const auto orientation = [&t, context](BevelButton* b, qint64 value) {
        QObject::connect(b, &BevelButton::Action, context, [t, value] { t.SetOrientation(value); });
    };
    orientation(portrait, vlp::Orientation::Portrait);
    orientation(landscape, vlp::Orientation::Landscape);
    orientation(autoOrient, vlp::Orientation::Automatic);
}
