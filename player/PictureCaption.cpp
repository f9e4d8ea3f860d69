#include "player/PictureCaption.h"

#include <QDate>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace corvane {

namespace {

// The smallest text worth drawing: a caption in a small preview window stays readable.
constexpr int SmallestPixelSize = 8;
// How dark the shadow makes what lies under and around the text: of 255, where it is densest.
constexpr int ShadowStrength = 190;

// What joins a date format's weekday to the rest of it: blanks and commas of any script.
bool JoinsWeekday(QChar c) {
    return c == u' ' || c == u'\u00A0' || c == u'\u202F' || c == u',' || c == u'\u060C' ||
           c == u'\u3001' || c == u'\uFF0C';
}

// A box blur of the given radius along rows (step 1) or columns (step width) of an opacity plane.
void BlurOpacity(std::vector<int>& plane, int width, int height, int radius) {
    std::vector<int> line;
    for (int pass = 0; pass < 2; ++pass) {
        const bool rows = pass == 0;
        const int count = rows ? height : width, length = rows ? width : height;
        const size_t step = rows ? 1 : size_t(width);
        line.resize(size_t(length));
        for (int l = 0; l < count; ++l) {
            int* start = plane.data() + (rows ? size_t(l) * size_t(width) : size_t(l));
            for (int i = 0; i < length; ++i) line[size_t(i)] = start[size_t(i) * step];
            auto at = [&](int i) { return i < 0 || i >= length ? 0 : line[size_t(i)]; };
            int sum = 0;
            for (int i = -radius; i <= radius; ++i) sum += at(i);
            for (int i = 0; i < length; ++i) {
                start[size_t(i) * step] = sum / (2 * radius + 1);
                sum += at(i + radius + 1) - at(i - radius);
            }
        }
    }
}

}  // namespace

QString LongDateFormat(const QLocale& locale) {
    const QString format = locale.dateFormat(QLocale::LongFormat);
    // The weekday: a run of three or more 'd' outside quoted text.
    qsizetype start = -1, end = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        if (format[i] == u'\'') {
            quoted = !quoted;
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < format.size() && format[j] == format[i]) ++j;
        if (!quoted && format[i] == u'd' && j - i >= 3) {
            start = i;
            end = j;
            break;
        }
        i = j;
    }
    if (start < 0) return format;
    // With it goes what joins it to the rest: what follows it, or, at the end, what precedes it.
    qsizetype after = end;
    while (after < format.size() && JoinsWeekday(format[after])) ++after;
    if (after < format.size()) return format.left(start) + format.mid(after);
    qsizetype before = start;
    while (before > 0 && JoinsWeekday(format[before - 1])) --before;
    return format.left(before);
}

QString LongDate(const TPhotoDate& date, const QLocale& locale) {
    const QDate day(date.Year, date.Month, date.Day);
    return day.isValid() ? locale.toString(day, LongDateFormat(locale)) : QString();
}

QStringList CaptionLines(int caption, const std::optional<TPhotoDate>& date, const QString& name,
                         const QLocale& locale) {
    QStringList lines;
    if ((caption & CaptionDate) && date) {
        const QString text = LongDate(*date, locale);
        if (!text.isEmpty()) lines << text;
    }
    if ((caption & CaptionName) && !name.isEmpty()) lines << name;
    return lines;
}

int CaptionPixelSize(int32_t windowHeight) {
    return std::max(SmallestPixelSize, int(std::lround(CaptionShare * windowHeight)));
}

void DrawCaption(Bitmap32& picture, const TRect& area, const QStringList& lines, const QFont& font,
                 int32_t windowHeight) {
    const TRect visible = Intersect(area, picture.Bounds());
    if (lines.isEmpty() || visible.IsEmpty()) return;
    const int size = CaptionPixelSize(windowHeight);
    QFont textFont = font;
    textFont.setPixelSize(size);
    textFont.setStyleStrategy(QFont::PreferAntialias);
    const QFontMetrics metrics(textFont);
    const int margin = std::max(2, size * 4 / 5);
    // The shadow: a soft halo around the letters, a little down and right, so that white text
    // reads on white snow as on a night sky.
    const int blur = std::max(1, size / 6);
    const int offset = std::max(1, size / 16);
    const int available = int(visible.Width()) - 2 * margin;
    const int textHeight = metrics.height() + int(lines.size() - 1) * metrics.lineSpacing();
    if (available < 2 * size || int(visible.Height()) < textHeight + 2 * margin) return;

    QStringList shown;
    int textWidth = 0;
    for (const QString& line : lines) {
        shown << metrics.elidedText(line, Qt::ElideMiddle, available);
        textWidth = std::max(textWidth, metrics.horizontalAdvance(shown.back()));
    }
    // The text's box in the picture, and the area it and its shadow may change.
    const int32_t left = visible.Left + margin, bottom = visible.Bottom - margin;
    const int reach = 2 * blur + offset + 1;  // two box passes
    const TRect box = Intersect(TRect{left - reach, bottom - textHeight - reach,
                                      left + textWidth + reach, bottom + reach},
                                visible);
    const int w = int(box.Width()), h = int(box.Height());
    const QPoint origin(left - box.Left, bottom - textHeight - box.Top);
    auto drawText = [&](QImage& image, const QColor& colour, QPoint at) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(textFont);
        painter.setPen(colour);
        for (qsizetype i = 0; i < shown.size(); ++i)
            painter.drawText(at + QPoint(0, metrics.ascent() + int(i) * metrics.lineSpacing()),
                             shown[i]);
    };

    // The shadow: the text's coverage moved down and right, blurred.
    QImage mask(w, h, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    drawText(mask, Qt::black, origin + QPoint(offset, offset));
    std::vector<int> shadow(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < w; ++x) shadow[size_t(y) * size_t(w) + size_t(x)] = qAlpha(line[x]);
    }
    BlurOpacity(shadow, w, h, blur);

    // The picture's pixels under the box, darkened by the shadow, then the text in white.
    QImage canvas(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        const Pixel* from = picture.Scanline(box.Top + y) + box.Left;
        auto* to = reinterpret_cast<QRgb*>(canvas.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // The shadow's opacity, strengthened so that it stays dense out to the letters' edges.
            const int a = std::min(255, shadow[size_t(y) * size_t(w) + size_t(x)] * 3);
            const int keep = 255 - a * ShadowStrength / 255;
            const Pixel p = from[x];
            to[x] = qRgb(PixelRed(p) * keep / 255, PixelGreen(p) * keep / 255,
                         PixelBlue(p) * keep / 255);
        }
    }
    drawText(canvas, Qt::white, origin);
    for (int y = 0; y < h; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        Pixel* to = picture.Scanline(box.Top + y) + box.Left;
        for (int x = 0; x < w; ++x) to[x] = from[x] & 0xFFFFFF;
    }
}

}  // namespace corvane
