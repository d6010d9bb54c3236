#include "platform/PageRecording.h"

#include <utility>

void RecordedPage::Add(Call call, double a, double b, double c, double d, const QString& text, const QString& family,
                       quint32 number, bool flag) {
    ops_.push_back(Op{call, flag, number, a, b, c, d, text, family});
}

void RecordedPage::AddFills(const QList<QRectF>& rects) {
    fills_.append(rects);
    Add(Call::Fills, 0, 0, 0, 0, QString(), QString(), quint32(fills_.size() - 1));
}

void RecordedPage::AddPicture(const QImage& picture, double x, double y, double width, double height) {
    pictures_.append(picture);
    Add(Call::Picture, x, y, width, height, QString(), QString(), quint32(pictures_.size() - 1));
}

void RecordedPage::Play(Graphics& g, bool first) const {
    if (first) {
        g.SetTextFont(start_.family);
        g.SetTextSize(start_.textSize);
        g.SetBold(start_.bold);
        g.SetUnderline(start_.underline);
        g.SetForeColor(start_.colour);
        g.SetPenSize(start_.penSize);
        g.SetLeastCondense(start_.leastCondense);
        // A new document judges its pen anew: lines kept as strokes before are asked for again.
        if (start_.strokes) g.KeepLinesStroked();
    } else {
        g.NextPage();
    }
    for (const Op& op : ops_) {
        switch (op.call) {
            case Call::Font:
                g.SetTextFont(op.text);
                break;
            case Call::Size:
                g.SetTextSize(op.a);
                break;
            case Call::Bold:
                g.SetBold(op.flag);
                break;
            case Call::Underline:
                g.SetUnderline(op.flag);
                break;
            case Call::Colour:
                g.SetForeColor(op.number);
                break;
            case Call::Pen:
                g.SetPenSize(op.a);
                break;
            case Call::LeastCondense:
                g.SetLeastCondense(op.a);
                break;
            case Call::Strokes:
                g.KeepLinesStroked();
                break;
            case Call::Text:
                g.DrawText(op.text, op.a, op.b, op.c, op.flag);
                break;
            case Call::TurnedText:
                g.DrawTurnedText(op.text, op.a, op.b, op.family, op.c, op.number);
                break;
            case Call::Line:
                g.DrawLine(op.a, op.b, op.c, op.d);
                break;
            case Call::Rect:
                g.DrawRect(op.a, op.b, op.c, op.d);
                break;
            case Call::Fill:
                g.FillRect(op.a, op.b, op.c, op.d);
                break;
            case Call::Fills:
                g.FillRects(fills_.at(qsizetype(op.number)));
                break;
            case Call::Picture:
                g.DrawPicture(pictures_.at(qsizetype(op.number)), op.a, op.b, op.c, op.d);
                break;
        }
    }
}
