#pragma once
// How texts are measured on paper. Every measure is taken in one device-independent space
// (a twip a pixel, hinting off, never the screen's metrics) and painted in the same space,
// so a width measured while a page is built is the width drawn on every device. Tests put
// in fixed metrics instead.
#include <QString>

#include "platform/pagedoc.h"

namespace platform {

class PageMetrics {
 public:
  virtual ~PageMetrics() = default;
  // Twips above and below the base line of one line of the face.
  virtual double Ascent(const PageFont& font) = 0;
  virtual double Descent(const PageFont& font) = 0;
  // Twips the text takes on one line.
  virtual double Width(const PageFont& font, const QString& text) = 0;
  double LineHeight(const PageFont& font) { return Ascent(font) + Descent(font); }
};

// The faces themselves.
class FacePageMetrics : public PageMetrics {
 public:
  double Ascent(const PageFont& font) override;
  double Descent(const PageFont& font) override;
  double Width(const PageFont& font, const QString& text) override;
};

// Every character 120 twips wide, every line 240 high, whatever the face.
class FixedPageMetrics : public PageMetrics {
 public:
  static constexpr double kCharacter = 120;
  static constexpr double kLine = 240;
  double Ascent(const PageFont&) override { return 180; }
  double Descent(const PageFont&) override { return kLine - 180; }
  double Width(const PageFont&, const QString& text) override { return text.size() * kCharacter; }
};

}  // namespace platform
