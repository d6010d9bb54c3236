// A paint device that keeps what is drawn on it instead of pixels: every line and every text with its position in
// the device's units and whether the text was turned. Reports drawn on it are checked by their coordinates.
#pragma once

#include "platform/Graphics.h"

#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QString>
#include <QTransform>

#include <memory>

struct DrawnText {
    QString text;
    QPointF at;  // the anchor (baseline start) after the painter's transform
    bool turned = false;
    double width = 0;  // the advance, after the painter's transform (a squeezed text's squeezed width)
};

struct Drawing {
    QList<QLineF> lines;
    QList<DrawnText> texts;

    QList<DrawnText> Texts(const QString& text) const {
        QList<DrawnText> found;
        for (const DrawnText& t : texts)
            if (t.text == text) found << t;
        return found;
    }
    // The vertical lines at x (within half a unit).
    QList<QLineF> VerticalAt(double x) const {
        QList<QLineF> found;
        for (const QLineF& l : lines)
            if (l.x1() == l.x2() && qAbs(l.x1() - x) < 0.5) found << l;
        return found;
    }
    QList<QLineF> Horizontal() const {
        QList<QLineF> found;
        for (const QLineF& l : lines)
            if (l.y1() == l.y2()) found << l;
        return found;
    }
};

class RecordingEngine : public QPaintEngine {
public:
    explicit RecordingEngine(std::shared_ptr<Drawing> drawing)
        : QPaintEngine(QPaintEngine::AllFeatures), drawing_(std::move(drawing)) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& changed) override {
        if (changed.state() & QPaintEngine::DirtyTransform) transform_ = changed.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) drawing_->lines << transform_.map(lines[i]);
    }
    void drawLines(const QLine* lines, int count) override {
        for (int i = 0; i < count; ++i) drawing_->lines << transform_.map(QLineF(lines[i]));
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        drawing_->texts << DrawnText{item.text(), transform_.map(p), transform_.m12() != 0.0,
                                     item.width() * transform_.m11()};
    }
    Type type() const override { return QPaintEngine::User; }

private:
    std::shared_ptr<Drawing> drawing_;
    QTransform transform_;
};

class RecordingDevice : public QPaintDevice {
public:
    RecordingDevice(int width, int height, std::shared_ptr<Drawing> drawing)
        : width_(width), height_(height), engine_(std::move(drawing)) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return width_;
            case PdmHeight:
                return height_;
            case PdmWidthMM:
                return int(width_ * 25.4 / 72);
            case PdmHeightMM:
                return int(height_ * 25.4 / 72);
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 72;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return 256;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return int(devicePixelRatioFScale());
            default:
                return 0;
        }
    }

private:
    int width_;
    int height_;
    mutable RecordingEngine engine_;
};

// A surface over a new recording device of the given size in page units (72 to the inch).
inline Surface RecordingSurface(int width, int height, const std::shared_ptr<Drawing>& drawing) {
    return std::make_shared<Graphics>(std::make_unique<RecordingDevice>(width, height, drawing), 72, 72);
}
