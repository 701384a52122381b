/*
 * Runs pooltool's two paper commands. Bkd loads a report document, lists its pages and items, and
 * can convert it to PDF; PaperSample draws one of three fixed samples and writes it as PDF and, on
 * request, as a document. Both settle their arguments first and return 2 for a usage error, then
 * do the work inside a Qt application that StartApplication creates, returning 1 on failure and 0
 * on success. Drawing, loading and saving share the one print::control(), whose error state is
 * read straight after a load or write.
 */
#include "tools/printtool.h"
#include "tools/toolstreams.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>

#include "bracket/defaults.h"
#include "core/state.h"
#include "pool/state.h"
#include "print/paperpage.h"
#include "print/state.h"
#include "reports/state.h"

namespace pooltool {

// A namespace-scope const pointer has internal linkage by default; the extern declarations in the
// included header are what make these two visible to other sources.
const char* const kBkdArguments = "DOC.bkd [--pdf OUT.pdf]";
const char* const kPaperSampleArguments = "primitives|rows|mixed -o OUT.pdf [--bkd OUT.bkd]";

namespace {


// Up to 12 significant digits without trailing zeros, so 1440.0 is listed as 1440 and 0.5 as 0.5.
QString Number(double value) { return QString::number(value, 'g', 12); }

QString Quoted(QString text) {
  // Backslashes are doubled before quotes are escaped; in the other order the backslash added for
  // a quote would be doubled too. For example, a"b becomes "a\"b".
  text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  text.replace(QLatin1Char('"'), QStringLiteral("\\\""));
  return QLatin1Char('"') + text + QLatin1Char('"');
}

const char* KindName(platform::PageItemKind kind) {
  switch (kind) {
    case platform::PageItemKind::Text: return "text";
    case platform::PageItemKind::Line: return "line";
    case platform::PageItemKind::Rectangle: return "rectangle";
    case platform::PageItemKind::Picture: return "picture";
  }
  // Reached only by a value outside the four kinds; the switch has no default, so a compiler can
  // warn when a new kind is added.
  return "";
}

// Writes one line for the document, one for each page and an indented one for each item. The four
// coordinates come for every kind; text and font follow only for text, and a fill colour only for
// a filled rectangle.
void ListDocument(const platform::PageDocument& d) {
  Out() << "document " << Quoted(d.Name) << " pages " << d.Pages.size() << " pictures " << d.Pictures.size()
        << " guides " << (d.Guides ? "yes" : "no") << "\n";
  for (int i = 0; i < d.Pages.size(); ++i) {
    const platform::Page& p = d.Pages[i];
    Out() << "page " << i + 1 << " " << Number(p.Width) << " x " << Number(p.Height) << " "
          << (p.Landscape ? "landscape" : "portrait") << " margins " << Number(p.Margins.Left) << " "
          << Number(p.Margins.Top) << " " << Number(p.Margins.Right) << " " << Number(p.Margins.Bottom) << " items "
          << p.Items.size() << "\n";
    for (const platform::PageItem& item : p.Items) {
      Out() << "  " << KindName(item.Kind) << " " << Number(item.X) << " " << Number(item.Y) << " " << Number(item.X2)
            << " " << Number(item.Y2);
      if (item.Kind == platform::PageItemKind::Text) {
        Out() << " " << Quoted(item.Text) << " " << Quoted(item.Font.Family) << " " << Number(item.Font.Size);
      }
      if (item.Kind == platform::PageItemKind::Rectangle && item.Filled) Out() << " fill " << item.FillColor;
      Out() << "\n";
    }
  }
}

// Reports the control's failure; true when there was one.
bool Failed(const QString& what) {
  platform::PrintControl& vp = print::control();
  if (vp.Error() == 0) return false;
  Err() << "pooltool: " << what << ": " << vp.ErrorDescription() << "\n";
  return true;
}

// The rows sample's page heading and footer: a line of text each, so a reader can count them.
class SamplePage : public print::PaperPage {
 public:
  void WritePaperHeader(const QString& code) override {
    PaperPage::WritePaperHeader(code);
    // Counted before the heading is drawn, so the first page is 1 and the footer, which reads the
    // same counter, shows the number of the latest heading.
    ++page_;
    platform::PrintControl& vp = print::control();
    vp.SetTextAlign(0);
    vp.TextBox(QStringLiteral("Sample heading page %1").arg(page_), PaperBodyStartX(), PaperLineY(), PaperBodyWidth(), 0,
               false, false, false);
    // Moves the engine's line down by two text heights, so that the rows start below the heading
    // instead of over it.
    SetPaperLineY(PaperLineY() + 2 * vp.TextHeight(QStringLiteral("X")));
  }
  // Replaces the base footer without calling it, unlike the header, which adds to the base's.
  void WritePaperFooter(const QString&) override {
    platform::PrintControl& vp = print::control();
    vp.SetTextAlign(0);
    vp.TextBox(QStringLiteral("Sample footer page %1").arg(page_), PaperBodyStartX(), PaperBodyBottom() + 60,
               PaperBodyWidth(), 0, false, false, false);
  }

 private:
  int page_ = 0;
};

// Draws 120 rows of three equal columns. The first heading and the last footer are written here
// explicitly, around the loop.
void DrawRows(SamplePage& engine) {
  reports::State& r = reports::state();
  engine.WritePaperHeader(r.ReportCode);
  const double line = engine.TextHeight(QStringLiteral("X"));
  for (int row = 1; row <= 120; ++row) {
    engine.SetDataRowColors();
    engine.SetPaperRowHeight(1.5 * line);
    const double width = engine.PaperBodyWidth() / 3;
    // The row number is padded to three digits: row 7 gives "Row 007", "Player 7" and "70".
    const QString cells[] = {QStringLiteral("Row %1").arg(row, 3, 10, QLatin1Char('0')),
                             QStringLiteral("Player %1").arg(row), QString::number(row * 10)};
    const char* aligns[] = {"Left", "Left", "Right"};
    for (int c = 0; c < 3; ++c) {
      engine.SetPaperTextAlign(QLatin1String(aligns[c]));
      engine.PrintTextCell(cells[c], engine.PaperBodyStartX() + c * width, engine.PaperLineY(), width,
                           engine.PaperRowHeight(), false, false, true, QString());
    }
    engine.PaperNextLine();
    // Flipped after the row is drawn, so the flag differs between neighbouring rows.
    r.OddRow = !r.OddRow;
  }
  engine.WritePaperFooter(r.ReportCode);
}

// Every primitive on one page: faces, styles, the nine alignments, wrapping, fills,
// borders, lines, a picture and plain text at the current position.
void DrawPrimitives(const QString& picture) {
  platform::PrintControl& vp = print::control();
  print::PaperPage& engine = print::paperPage();
  double y = 1440;
  const char* faces[] = {"Arial", "Times New Roman", "Courier New"};
  for (const char* face : faces) {
    vp.SetFontName(QLatin1String(face));
    vp.SetFontSize(12);
    vp.TextBox(QString::fromLatin1(face) + QStringLiteral(" 12 point"), 1440, y, 6000, 0, false, false, false);
    y += 400;
  }
  vp.SetFontName(QStringLiteral("Arial"));
  vp.SetFontSize(10);
  const struct {
    const char* Text;
    bool Bold, Italic, Strike;
  } styles[] = {{"Bold text", true, false, false}, {"Italic text", false, true, false}, {"Struck text", false, false, true}};
  // All three styles are set on each pass, so none carries over from the sample before it.
  for (const auto& s : styles) {
    vp.SetFontBold(s.Bold);
    vp.SetFontItalic(s.Italic);
    vp.SetFontStrikethru(s.Strike);
    vp.TextBox(QLatin1String(s.Text), 1440, y, 4000, 0, false, false, false);
    y += 300;
  }
  // Clears the strikeout left by the last style, so that the boxes below are plain.
  vp.SetFontBold(false);
  vp.SetFontItalic(false);
  vp.SetFontStrikethru(false);
  for (int code = 0; code <= 8; ++code) {
    vp.SetTextAlign(code);
    // Codes fill a grid of three by three: code 5 is column 2, row 1, at x 1440 + 6400 = 7840 and
    // y + 700. Boxes of 3000 by 600 leave gaps of 200 across and 100 down.
    vp.TextBox(QStringLiteral("Align %1").arg(code), 1440 + (code % 3) * 3200, y + (code / 3) * 700, 3000, 600, false,
               false, false);
  }
  y += 2200;
  vp.SetTextAlign(0);
  vp.TextBox(QStringLiteral("Word wrap keeps every word of this longer sentence inside its box.\r\nA second line."),
             1440, y, 3000, 0, true, false, false);
  // The wrapped box was given no height, so the control is asked for it before anything else is
  // drawn.
  y += vp.TextBoxHeight() + 200;
  // Red is the low byte of a colour here: 255 is red and 0xff0000 below is blue.
  vp.SetBrushColor(255);
  vp.SetTextColor(0xffffff);
  vp.TextBox(QStringLiteral("Red cell"), 1440, y, 2880, 720, false, false, true);
  vp.SetTextColor(0);
  vp.SetBrushColor(0xff0000);
  // The rectangle takes two corners where TextBox takes a width and height; 4800 to 7680 is the
  // same 2880 as the red cell.
  engine.DrawRectangle(4800, y, 7680, y + 720);
  y += 1000;
  vp.SetPenWidth(30);
  vp.SetPenColor(0x008000);
  vp.DrawLine(1440, y, 10800, y);
  vp.SetPenWidth(1);
  vp.SetPenColor(0);
  y += 200;
  vp.DrawPicture(picture, 1440, y);
  // PrintText takes no coordinates, so the position is set first, level with the picture and to
  // its right.
  vp.SetCurrentX(3000);
  vp.SetCurrentY(y);
  vp.PrintText(QStringLiteral("Printed at the current position"));
}

int Sample(const QString& which, const QString& pdf, const QString& bkd) {
  pool::State& p = pool::state();
  bracket::NewPoolDefaults(bracket::kPoolManagerCaller, p);
  // Set after the pool defaults, so that these values are the ones that stand.
  p.Report.SetValue(u"OrientationType", QStringLiteral("R"));
  p.Report.SetValue(u"ShowGuides", QStringLiteral("Y"));
  reports::State& r = reports::state();
  r.ReportCode = QStringLiteral("PL");
  r.ReportOrientation = QStringLiteral("P");
  r.ReportTitle = QStringLiteral("Sample ") + which;
  core::state().AbortRequested = QStringLiteral("N");
  print::InstallPaperPage();
  SamplePage rows;
  // Both choices are lvalues, so this binds a reference to the SamplePage itself, and its heading
  // and footer overrides stay in force.
  print::PaperPage& engine = which == QLatin1String("rows") ? rows : print::paperPage();
  // The folder and the picture in it are deleted when this function returns, after the output
  // files are written.
  QTemporaryDir dir;
  QImage image(48, 32, QImage::Format_RGB32);
  image.fill(QColor(0, 90, 200));
  const QString picture = dir.filePath(QStringLiteral("sample.png"));
  image.save(picture);

  engine.StartPaperReport();
  if (which == QLatin1String("primitives")) {
    DrawPrimitives(picture);
  } else if (which == QLatin1String("rows")) {
    DrawRows(rows);
  } else {
    const char* orientations[] = {"P", "L", "P"};
    for (int i = 0; i < 3; ++i) {
      // The orientation is set before the new page is requested. The first pass requests none,
      // because StartPaperReport has already run with "P".
      r.ReportOrientation = QLatin1String(orientations[i]);
      if (i > 0) engine.PaperDocument(QStringLiteral("NEW"));
      engine.WritePaperHeader(r.ReportCode);
      engine.TextBox(QStringLiteral("Page %1 %2").arg(i + 1).arg(i == 1 ? "landscape" : "portrait"),
                     engine.PaperBodyStartX(), engine.PaperLineY(), engine.PaperBodyWidth(), 0, true, false, false);
      engine.SetBrushColor(0xc0ffc0);
      engine.PrintTextCell(QStringLiteral("A shaded cell"), engine.PaperBodyStartX(), engine.PaperLineY() + 600, 4000,
                           400, false, false, true, QString());
    }
  }
  // An abort raised while drawing is kept; otherwise the flag becomes "W" before the close. It is
  // tested again afterwards, together with the control's own finished state.
  if (core::state().AbortRequested != QLatin1String("Y")) core::state().AbortRequested = QStringLiteral("W");
  engine.PaperDocument(QStringLiteral("CLOSE"));
  if (core::state().AbortRequested == QLatin1String("Y") || !print::control().DocumentFinished()) {
    Err() << "pooltool: the sample was not drawn\n";
    return 1;
  }
  print::control().WritePdf(pdf);
  if (Failed(pdf)) return 1;
  // The PDF is already on disk here, so a failed document save returns 1 but leaves the PDF in
  // place.
  if (!bkd.isEmpty()) {
    print::control().SaveDoc(bkd);
    if (Failed(bkd)) return 1;
  }
  Out() << "pdf " << pdf << "\n";
  return 0;
}

int StartApplication(const std::function<int()>& body) {
  // Must precede the application's construction, which picks the platform plugin. A value already
  // in the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QGuiApplication keeps references to argc and argv, so they must outlive it; name is a writable
  // array because argv holds char pointers.
  static int argc = 1;
  static char name[] = "pooltool";
  static char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  return body();
}

}  // namespace

int Bkd(const QStringList& args) {
  QString path;
  QString pdf;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--pdf") && i + 1 < args.size()) {
      pdf = args[++i];
    } else if (path.isEmpty() && !args[i].startsWith(QLatin1Char('-'))) {
      path = args[i];
    } else {
      // An emptied path marks bad arguments: a second document, an unknown option, or --pdf with
      // no value after it. The check below then prints the usage.
      path.clear();
      break;
    }
  }
  if (path.isEmpty()) {
    Err() << "usage: pooltool bkd " << kBkdArguments << "\n";
    return 2;
  }
  return StartApplication([&] {
    print::InstallPaperPage();
    platform::PrintControl& vp = print::control();
    vp.LoadDoc(path);
    if (vp.Error() != 0) {
      Err() << vp.ErrorDescription() << "\n";
      return 1;
    }
    // Listed before any conversion, so the listing appears even when the PDF cannot be written.
    ListDocument(*vp.Document());
    if (pdf.isEmpty()) return 0;
    vp.WritePdf(pdf);
    return Failed(pdf) ? 1 : 0;
  });
}

int PaperSample(const QStringList& args) {
  QString which;
  QString pdf;
  QString bkd;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("-o") && i + 1 < args.size()) {
      pdf = args[++i];
    } else if (args[i] == QLatin1String("--bkd") && i + 1 < args.size()) {
      bkd = args[++i];
    } else if (which.isEmpty()) {
      // Takes any word, even an unknown option; the list of sample names below refuses it. A
      // further stray word clears the name, which fails the same check.
      which = args[i];
    } else {
      which.clear();
      break;
    }
  }
  if (!QStringList({"primitives", "rows", "mixed"}).contains(which) || pdf.isEmpty()) {
    Err() << "usage: pooltool paper-sample " << kPaperSampleArguments << "\n";
    return 2;
  }
  return StartApplication([&] { return Sample(which, pdf, bkd); });
}

}  // namespace pooltool
