/*
 * Pads the region names to a common length and writes them down a narrow table column.
 * WriteVerticalRegionName has CenterRegionName do the padding, then keeps the encoded lines so
 * that later pages can write them straight out. An exception in either is shown to the user and
 * requests the end of the run through AbortRequested.
 */
#include "reports/picksheet/regionnames.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <optional>

#include "bracket/wording.h"
#include "core/feedback.h"
#include "core/numbers.h"
#include "core/state.h"
#include "core/status.h"
#include "core/text.h"
#include "pool/state.h"
#include "reports/html/pagelines.h"
#include "reports/run/linefile.h"
#include "setup/templates.h"

namespace reports {

namespace {

void ReportRegionError(const char* action, const std::exception& e) {
  const QString word = bracket::RegionWord(setup::templateRecord().TemplateID).toLower();
  core::ShowMessage(QStringLiteral("An error occurred %1 the %2 name.\n\n").arg(QString::fromLatin1(action), word) +
                        core::ErrorTail(core::Status::Error(-1, QString::fromLocal8Bit(e.what()))),
                    core::MB_ICONINFORMATION);
  core::state().AbortRequested = QStringLiteral("Y");
}

}  // namespace

int MaxRegionNameLength() {
  const pool::SetupRecord& setup = pool::state().Setup;
  int width = 0;
  for (const char16_t* member : {u"Region1", u"Region2", u"Region3", u"Region4"}) {
    width = std::max(width, static_cast<int>(setup.Text(member).trimmed().size()));
  }
  return width;
}

QString CenterRegionName(const QString& name) {
  try {
    const int width = MaxRegionNameLength();
    const int missing = width - static_cast<int>(name.trimmed().size());
    // "East" beside a longest name of 9 letters misses 5, and 2.5 rounds to 2 blanks; missing 3
    // gives 1.5, which also rounds to 2.
    const int pad = std::max<qint64>(0, core::RoundHalfEven(missing / 2.0));
    return (QString(pad, QLatin1Char(' ')) + name).left(width);
  } catch (const std::exception& e) {
    ReportRegionError("centering", e);
    return {};
  }
}

void WriteVerticalRegionName(const QString& name) {
  try {
    const int width = MaxRegionNameLength();
    LineFile& file = pageFile();
    // Each page of a run writes the same few names: a name's lines are made once.
    struct Made {
      QString Name;
      int Width;
      LineFile::Encoding Encoding;
      QByteArray Lines;
    };
    // One slot for each of the four regions, refilled in turn once all are taken.
    static std::optional<Made> made[4];
    static size_t next = 0;
    for (const std::optional<Made>& m : made) {
      if (m && m->Name == name && m->Width == width && m->Encoding == file.encoding()) {
        file.WriteEncoded(m->Lines);
        return;
      }
    }
    const QString centred = core::TrimRight(CenterRegionName(name));
    QByteArray lines;
    // Runs to the full width, not the name's own length, so that all four names take the same
    // number of lines.
    for (int i = 0; i < width; ++i) {
      // One character at a time, escaped: a name holding "&" or "<" stays text.
      const QString letter = i < centred.size() ? core::HtmlEscape(QString(centred[i].toUpper())) : QString();
      lines += file.Encode(letter + QStringLiteral("<br>"));
    }
    // A failed centring returns an empty name and sets AbortRequested; its blank lines must not be
    // kept for later pages.
    if (core::state().AbortRequested != QLatin1String("Y")) {
      made[next] = Made{name, width, file.encoding(), lines};
      next = (next + 1) % std::size(made);
    }
    file.WriteEncoded(lines);
  } catch (const std::exception& e) {
    ReportRegionError("printing", e);
  }
}

}  // namespace reports
