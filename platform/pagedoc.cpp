/*
 * Replays recorded pages through QPainter and measures text with the very fonts it draws with.
 * Measuring and painting both go through Face(), which builds one font with its metrics per
 * PageFont and keeps it, so a text is placed by the same ascent it was measured with. ReplayPage
 * walks a page's items in order and turns each one's colours and twips coordinates into painter
 * calls. The caches are static and have no lock, so calls that reach them must not overlap between
 * threads.
 */
#include "platform/pagedoc.h"

#include <algorithm>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <unordered_map>

#include "platform/fonts.h"
#include "platform/pagemetrics.h"

namespace platform {

// Unsigned, so that the shifts bring in no sign bits; the top byte is dropped. 0x00FF8000 gives
// red 0, green 128, blue 255.
QColor ColorOfValue(qint32 value) {
  const quint32 v = static_cast<quint32>(value);
  return QColor(v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff);
}

// Each name is resolved once and the answer kept, fallback included, so a font installed later
// does not change a name already asked for.
QString ResolvedFamily(const QString& name) {
  static QHash<QString, QString> resolved;
  const auto found = resolved.constFind(name);
  if (found != resolved.constEnd()) return *found;
  InstallCompatibleFonts();
  QString face = CompatibleFace(name);
  if (face.isEmpty()) face = DrawnFamily(QString());
  resolved.insert(name, face);
  return face;
}

QFont TwipsFont(const PageFont& f) {
  // 10 points become 200 pixels. At least 1, since Qt refuses a pixel size of 0 or less. Hinting
  // and kerning stay off so that advances scale evenly with the painter's transform.
  QFont font(f.Family);
  // One pixel is one twip: the face is measured and drawn at the same size on every device.
  font.setPixelSize(std::max(1, qRound(f.Size * kTwipsPerPoint)));
  font.setBold(f.Bold);
  font.setItalic(f.Italic);
  font.setStrikeOut(f.Strike);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::ForceOutline | QFont::NoSubpixelAntialias));
  return font;
}

namespace {

struct FaceCache {
  QFont Font;
  QFontMetricsF Metrics{QFont()};
  double Ascent = 0;
  double Descent = 0;
  // Each text's width, measured once: a report repeats its texts on every page.
  QHash<QString, double> Widths;
  // The last text measured, whose characters are held (so that the same characters at the
  // same place are the same text): a text is mostly measured, then drawn.
  QString LastText;
  double LastWidth = 0;
};

// Must hash no field that PageFont's equality ignores, or equal faces would land in separate
// entries.
struct PageFontHash {
  size_t operator()(const PageFont& f) const noexcept {
    return qHashMulti(0, f.Family, f.Size, f.Bold, f.Italic, f.Strike);
  }
};

FaceCache& Face(const PageFont& f) {
  // The map's nodes never move and none is erased, so the pointer in last and the references
  // handed out stay good while other faces are added.
  static std::unordered_map<PageFont, FaceCache, PageFontHash> cache;
  // Texts come in runs of one face: the last one is looked up without hashing.
  static std::pair<const PageFont, FaceCache>* last = nullptr;
  if (last && last->first == f) return last->second;
  auto found = cache.find(f);
  if (found == cache.end()) {
    FaceCache face;
    face.Font = TwipsFont(f);
    face.Metrics = QFontMetricsF(face.Font);
    face.Ascent = face.Metrics.ascent();
    face.Descent = face.Metrics.descent();
    found = cache.emplace(f, std::move(face)).first;
  }
  last = &*found;
  return found->second;
}

}  // namespace

double FacePageMetrics::Ascent(const PageFont& font) { return Face(font).Ascent; }
double FacePageMetrics::Descent(const PageFont& font) { return Face(font).Descent; }
double FacePageMetrics::Width(const PageFont& font, const QString& text) {
  FaceCache& face = Face(font);
  if (text.constData() == face.LastText.constData() && text.size() == face.LastText.size()) return face.LastWidth;
  double width = 0;
  const auto known = face.Widths.constFind(text);
  if (known != face.Widths.constEnd()) {
    width = *known;
  } else {
    // Bounded: a run of unique texts (every player's name) does not grow it without end.
    constexpr qsizetype kMostWidths = 20000;
    // Emptied whole, not entry by entry: the 20001st different text of a face starts its table
    // afresh. LastText holds its own copy and is not affected.
    if (face.Widths.size() >= kMostWidths) face.Widths.clear();
    width = face.Metrics.horizontalAdvance(text);
    face.Widths.insert(text, width);
  }
  face.LastText = text;
  face.LastWidth = width;
  return width;
}

namespace {

// Normalized because the two corners may come in any order.
QRectF Box(double x1, double y1, double x2, double y2) { return QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(); }

// The colour as drawn: in greyscale, the grey of the colour's lightness, as a printer shows it.
QColor Shade(qint32 value, bool grey) {
  const QColor colour = ColorOfValue(value);
  if (!grey) return colour;
  // qGray weighs red, green and blue 11:16:5, so pure red (255, 0, 0) becomes grey 87.
  const int level = qGray(colour.rgb());
  return QColor(level, level, level);
}

// A picture in greyscale keeps its transparency.
QImage Shade(const QImage& picture) {
  // ARGB32 gives one QRgb per pixel with colours not multiplied by alpha, which the cast and qGray
  // below need. scanLine detaches, so the document's own picture keeps its colours.
  QImage grey = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < grey.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
    for (int x = 0; x < grey.width(); ++x) {
      const int level = qGray(line[x]);
      line[x] = qRgba(level, level, level, qAlpha(line[x]));
    }
  }
  return grey;
}

void PaintText(QPainter& painter, const PageItem& item, bool grey) {
  const FaceCache& face = Face(item.Font);
  if (item.Clipped) {
    painter.save();
    // Intersected, so that a clip set by the caller still holds; the restore below keeps this box
    // from clipping later items.
    painter.setClipRect(Box(item.ClipX, item.ClipY, item.ClipX2, item.ClipY2), Qt::IntersectClip);
  }
  painter.setFont(face.Font);
  painter.setPen(Shade(item.Color, grey));
  // Y is the top of the line, but drawText takes the baseline, hence the ascent.
  painter.drawText(QPointF(item.X, item.Y + face.Ascent), item.Text);
  if (item.Clipped) painter.restore();
}

void PaintRectangle(QPainter& painter, const PageItem& item, bool grey) {
  const QRectF box = Box(item.X, item.Y, item.X2, item.Y2);
  if (item.Filled) painter.fillRect(box, Shade(item.FillColor, grey));
  // Qt draws a pen of width 0 as a one-pixel line, so no width must mean no call. The border comes
  // after the fill and straddles the box's edge, half its width on each side.
  if (item.PenWidth > 0) {
    painter.setPen(QPen(Shade(item.Color, grey), item.PenWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
  }
}

}  // namespace

void ReplayPage(QPainter& painter, const PageDocument& document, int page) {
  if (page < 0 || page >= document.Pages.size()) return;
  ReplayPage(painter, document, document.Pages[page]);
}

// Later items cover earlier ones. The painter's pen, font, brush and hints are left changed, so a
// caller that needs its own must save them.
void ReplayPage(QPainter& painter, const PageDocument& document, const Page& page, bool grey) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  for (const PageItem& item : page.Items) {
    switch (item.Kind) {
      case PageItemKind::Text: PaintText(painter, item, grey); break;
      case PageItemKind::Rectangle: PaintRectangle(painter, item, grey); break;
      case PageItemKind::Line:
        if (item.PenWidth <= 0) break;
        painter.setPen(QPen(Shade(item.Color, grey), item.PenWidth, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(QPointF(item.X, item.Y), QPointF(item.X2, item.Y2));
        break;
      case PageItemKind::Picture:
        // An index outside the list, such as the default -1, draws nothing.
        if (item.Picture >= 0 && item.Picture < document.Pictures.size()) {
          const QImage& picture = document.Pictures[item.Picture];
          painter.drawImage(Box(item.X, item.Y, item.X2, item.Y2), grey ? Shade(picture) : picture);
        }
        break;
    }
  }
}

QPageLayout PageLayoutOf(const Page& page) {
  // QPageLayout takes the upright size and turns it itself: 15840 by 12240 twips goes in as 612 by
  // 792 points, Landscape. The sides decide, not the page's Landscape flag; a square page is
  // Portrait.
  const double w = std::min(page.Width, page.Height) / kTwipsPerPoint;
  const double h = std::max(page.Width, page.Height) / kTwipsPerPoint;
  const QPageSize size(QSizeF(w, h), QPageSize::Point, QString(), QPageSize::ExactMatch);
  return QPageLayout(size, page.Width > page.Height ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

}  // namespace platform
