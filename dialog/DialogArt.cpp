/*
 * Draws the dialog's pictures in code with an antialiasing QPainter on transparent pixmaps: the
 * monitor, the 16 by 16 tool icons and the 32 by 32 page icons. The icon drawers choose a picture
 * by their enumeration and share the transparent-pixmap and tick-box helpers. ToolIcon and
 * PageIcon wrap the drawings in icons. Every call draws anew; nothing is kept between calls.
 */
#include "dialog/DialogArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace corvane {

namespace {

QPixmap Transparent(int width, int height) {
    QPixmap pixmap(width, height);
    // A new QPixmap's contents are undefined, so it is cleared to let everything outside the
    // shapes show what lies behind.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A small tick box at (x, y); ticked or crossed out or empty, on a selection highlight or not.
enum class TMark { None, Tick, Cross };

void TickBox(QPainter& p, qreal x, qreal y, qreal size, TMark mark, bool highlighted) {
    // The half-pixel offset puts the 1-pixel outline on pixel centres, and size minus one keeps it
    // within size pixels. With x 0 and size 10 the box runs from 0.5 to 9.5.
    const QRectF box(x + 0.5, y + 0.5, size - 1, size - 1);
    p.setPen(QPen(QColor(0x4a, 0x5a, 0x70), 1));
    p.setBrush(highlighted ? QColor(0x9c, 0xc4, 0xf0) : QColor(Qt::white));
    p.drawRect(box);
    if (mark == TMark::Tick) {
        p.setPen(QPen(QColor(0x1e, 0x8c, 0x2e), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The tick runs from the left middle down to near the bottom centre, then up to the top
        // right.
        p.drawPolyline(QPolygonF({QPointF(box.left() + 1.5, box.center().y()),
                                  QPointF(box.center().x() - 0.5, box.bottom() - 1.5),
                                  QPointF(box.right() - 1.2, box.top() + 1.2)}));
    } else if (mark == TMark::Cross) {
        p.setPen(QPen(QColor(0xc8, 0x28, 0x28), 1.4, Qt::SolidLine, Qt::RoundCap));
        // The cross stays 2 pixels inside the outline.
        const QRectF inner = box.adjusted(2, 2, -2, -2);
        p.drawLine(inner.topLeft(), inner.bottomRight());
        p.drawLine(inner.topRight(), inner.bottomLeft());
    }
}

QPixmap DrawToolIcon(TToolIcon icon) {
    QPixmap pixmap = Transparent(16, 16);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (icon) {
        case TToolIcon::CheckAll:
            // Two ticked boxes, one behind the other: every item.
            TickBox(p, 0, 0, 10, TMark::Tick, false);
            // The second box starts 6 pixels in and ends at 16, so the pair fills the icon.
            TickBox(p, 6, 6, 10, TMark::Tick, false);
            break;
        case TToolIcon::UncheckAll:
            TickBox(p, 0, 0, 10, TMark::Cross, false);
            TickBox(p, 6, 6, 10, TMark::Cross, false);
            break;
        case TToolIcon::CheckSelected:
            // One box on the selection's highlight: the selected items.
            TickBox(p, 2, 2, 12, TMark::Tick, true);
            break;
        case TToolIcon::UncheckSelected:
            TickBox(p, 2, 2, 12, TMark::Cross, true);
            break;
        case TToolIcon::TickedOnly: {
            // A funnel that lets only ticked boxes through.
            p.setPen(QPen(QColor(0x4a, 0x5a, 0x70), 1));
            p.setBrush(QColor(0xd8, 0xe4, 0xf2));
            // The funnel's top edge spans x 0.5 to 11.5 and narrows to a spout between x 4.5 and
            // 7.5.
            p.drawPolygon(QPolygonF({QPointF(0.5, 1.5), QPointF(11.5, 1.5), QPointF(7.5, 6.5),
                                     QPointF(7.5, 10.5), QPointF(4.5, 12.5), QPointF(4.5, 6.5)}));
            // An 8-pixel box at 8, 8 fills the icon's lower right quarter.
            TickBox(p, 8, 8, 8, TMark::Tick, false);
            break;
        }
    }
    return pixmap;
}

QPixmap DrawPageIcon(TPageIcon icon) {
    QPixmap pixmap = Transparent(32, 32);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (icon) {
        case TPageIcon::Options: {
            // Three sliders.
            for (int i = 0; i < 3; ++i) {
                // Rails at y 7, 16 and 25; the knobs sit at x 20, 10 and 16.
                const qreal y = 7 + i * 9;
                p.setPen(QPen(QColor(0x50, 0x58, 0x66), 2, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(4, y), QPointF(28, y));
                const qreal knob = i == 0 ? 20 : i == 1 ? 10 : 16;
                QLinearGradient shade(knob - 4, y - 4, knob + 4, y + 4);
                shade.setColorAt(0, QColor(0x7d, 0xb8, 0xf5));
                shade.setColorAt(1, QColor(0x1f, 0x5f, 0xb4));
                p.setPen(QPen(QColor(0x17, 0x3e, 0x75), 1));
                p.setBrush(shade);
                // The knob is 7 by 9 pixels, centred on its rail.
                p.drawRoundedRect(QRectF(knob - 3.5, y - 4.5, 7, 9), 2, 2);
            }
            break;
        }
        case TPageIcon::Linux: {
            // A folder with a photo in it: where the pictures come from and how they are shown.
            p.setPen(QPen(QColor(0x8a, 0x62, 0x14), 1));
            p.setBrush(QColor(0xe8, 0xb4, 0x48));
            p.drawRoundedRect(QRectF(2.5, 6.5, 11, 5), 1.5, 1.5);
            // The tab comes first and the body is drawn over its lower part.
            p.drawRoundedRect(QRectF(2.5, 9.5, 27, 19), 1.5, 1.5);
            const QRectF photo(8.5, 3.5, 18, 14);
            p.setPen(QPen(QColor(0x50, 0x58, 0x66), 1));
            p.setBrush(Qt::white);
            p.drawRect(photo);
            const QRectF sky = photo.adjusted(1.5, 1.5, -1.5, -1.5);
            QLinearGradient light(sky.topLeft(), sky.bottomLeft());
            light.setColorAt(0, QColor(0x6c, 0xa8, 0xe8));
            light.setColorAt(1, QColor(0xc4, 0xde, 0xf6));
            p.setPen(Qt::NoPen);
            p.setBrush(light);
            p.drawRect(sky);
            p.setBrush(QColor(0x3c, 0x8a, 0x3e));
            // Green hills run from the sky's lower left over two peaks to its lower right.
            p.drawPolygon(QPolygonF({sky.bottomLeft(), QPointF(sky.left() + 5, sky.top() + 5),
                                     QPointF(sky.left() + 9, sky.bottom() - 3),
                                     QPointF(sky.left() + 12, sky.top() + 6), sky.bottomRight()}));
            p.setBrush(QColor(0xf4, 0xc8, 0x30));
            p.drawEllipse(QPointF(sky.right() - 3, sky.top() + 3), 1.8, 1.8);
            // The folder's front, over the photo's lower part.
            QLinearGradient front(0, 14, 0, 29);
            front.setColorAt(0, QColor(0xf8, 0xd2, 0x74));
            front.setColorAt(1, QColor(0xe0, 0xa2, 0x36));
            p.setPen(QPen(QColor(0x8a, 0x62, 0x14), 1));
            p.setBrush(front);
            // Drawn after the photo so that its lower part is hidden.
            p.drawPolygon(QPolygonF({QPointF(2.5, 28.5), QPointF(5.5, 14.5), QPointF(31.5, 14.5),
                                     QPointF(29.5, 28.5)}));
            break;
        }
        case TPageIcon::GetMore: {
            // A parcel with an arrow into it.
            p.setPen(QPen(QColor(0x80, 0x5a, 0x22), 1));
            p.setBrush(QColor(0xe0, 0xb0, 0x60));
            p.drawRect(QRectF(5.5, 15.5, 21, 13));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x2e, 0x8b, 0x3a));
            // The arrow's shaft spans x 13 to 19, and its head tip at 16, 20 reaches into the
            // parcel, whose top is at 15.5.
            p.drawPolygon(
                QPolygonF({QPointF(13, 2), QPointF(19, 2), QPointF(19, 11), QPointF(24, 11),
                           QPointF(16, 20), QPointF(8, 11), QPointF(13, 11)}));
            break;
        }
        case TPageIcon::About: {
            // An "i" in a blue disc.
            QRadialGradient disc(QPointF(12, 10), 20);
            disc.setColorAt(0, QColor(0x8c, 0xc4, 0xff));
            disc.setColorAt(1, QColor(0x1a, 0x56, 0xb0));
            p.setPen(QPen(QColor(0x12, 0x3c, 0x80), 1));
            p.setBrush(disc);
            p.drawEllipse(QRectF(2.5, 2.5, 27, 27));
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(14, 7, 4.5, 4.5));
            p.drawRoundedRect(QRectF(14, 13.5, 4.5, 12), 1.5, 1.5);
            break;
        }
    }
    return pixmap;
}

}  // namespace

QPixmap MonitorPicture() {
    QPixmap pixmap = Transparent(178, 160);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // The stand: a neck and an oval foot.
    QLinearGradient metal(0, 138, 0, 160);
    metal.setColorAt(0, QColor(0x9a, 0x9e, 0xa6));
    metal.setColorAt(1, QColor(0x5c, 0x60, 0x68));
    p.setPen(QPen(QColor(0x46, 0x4a, 0x52), 1));
    p.setBrush(metal);
    // Neck and foot are both centred on x 89, half the width of 178. Drawn before the case, whose
    // bottom edge covers the neck's top.
    p.drawRect(QRectF(76.5, 138.5, 25, 11));
    p.drawEllipse(QRectF(40.5, 146.5, 97, 12.5));

    // The case, lit from above.
    QLinearGradient light(0, 0, 0, 140);
    light.setColorAt(0, QColor(0xe4, 0xe6, 0xea));
    light.setColorAt(1, QColor(0xa8, 0xac, 0xb4));
    p.setPen(QPen(QColor(0x56, 0x5a, 0x62), 1));
    p.setBrush(light);
    p.drawRoundedRect(QRectF(0.5, 0.5, 177, 140), 7, 7);

    // The screen's sunken bezel and the screen itself.
    const QRectF screen(MonitorScreen);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3c, 0x40, 0x46));
    // The bezel reaches 3 pixels beyond the screen on each side.
    p.drawRoundedRect(screen.adjusted(-3, -3, 3, 3), 2, 2);
    p.setBrush(Qt::black);
    p.drawRect(screen);

    // The power light.
    p.setBrush(QColor(0x3c, 0xc8, 0x4c));
    // The light sits in the case's lower right, below the screen, which ends at y 127.
    p.drawEllipse(QRectF(159, 131, 5, 5));
    return pixmap;
}

QIcon ToolIcon(TToolIcon icon) {
    return QIcon(DrawToolIcon(icon));
}

QIcon PageIcon(TPageIcon icon) {
    return QIcon(DrawPageIcon(icon));
}

}  // namespace corvane
