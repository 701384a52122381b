// The pick sheets' heading at every size the font dialog of Report Setup offers: Player Picks
// and the Tournament Pick Sheet, single- and dual-sided, each heading font in turn and all of
// them at once. Every word stays on the paper inside its margins, no two overlap, and every
// text of the heading (the player's name, the whole scoring rule) is printed whole, wrapped
// where its line is too long; a heading that leaves the bracket no room says so instead.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontDialog>
#include <QImage>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include "bracket/wording.h"
#include "core/services.h"
#include "core/text.h"
#include "platform/pagedoc.h"
#include "print/headings.h"
#include "print/paperpage.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "reports/state.h"
#include "tests/support/answerer.h"
#include "tests/support/pagecheck.h"
#include "tests/support/support.h"
#include "ui/main/previewmode.h"

namespace {

using bkpro2013test::Wiring;
using platform::PageItem;
using platform::PageItemKind;
using testsupport::answerer;

// Every font of the pick sheet's heading.
const char* const kHeadingFonts[] = {"Instructions", "TieBreak", "Scoring", "Comments",
                                     "PlayerHeading", "PlayerData", "SubTitle", "Title"};

const QString kCannotFit = QStringLiteral("It does not appear that the report can fit on page.");

// The text without its blanks: a wrapped text reads the same.
QString Squeezed(const QString& text) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  return QString(text).remove(blanks);
}

// A blank to write on: a run of underscores, as long as its box allows.
bool FillInBlank(const QString& text) {
  static const QRegularExpression underscores(QStringLiteral("^_+$"));
  return underscores.match(text.trimmed()).hasMatch();
}

// The last page of the preview's document, for a look at it.
void SavePage(const QString& name) {
  const platform::PageDocument& document = *print::control().Document();
  testsupport::SavePagePicture(document, document.Pages.last(), name);
}

// The font dialog about to open takes its font at the size, bold and italic.
void AnswerFontDialog(int size) {
  QTimer::singleShot(0, [size] {
    auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    QFont font = dialog->currentFont();
    font.setPointSize(size);
    font.setBold(true);
    font.setItalic(true);
    dialog->setCurrentFont(font);
    dialog->accept();
  });
}

using testsupport::FirstPdfPage;
using testsupport::PdfPage;
using testsupport::PdfWord;

// True when the words come in this order on the page (others between them).
bool InOrder(const QVector<PdfWord>& words, const QStringList& wanted) {
  qsizetype next = 0;
  for (const PdfWord& w : words) {
    if (next < wanted.size() && w.Text == wanted[next]) ++next;
  }
  return next == wanted.size();
}

class PickSheetSizes : public Wiring {
 protected:
  // The sizes the font dialog of Report Setup lists for the instructions font.
  QList<int> OfferedSizes() {
    QList<int> sizes;
    QTimer::singleShot(0, [&] {
      QWidget* setup = QApplication::activeModalWidget();
      ASSERT_NE(setup, nullptr);
      QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Of its lists (faces, styles, sizes) the one of numbers.
        for (const QListView* list : dialog->findChildren<QListView*>()) {
          const QAbstractItemModel* model = list->model();
          QList<int> numbers;
          bool ok = model && model->rowCount() > 0;
          for (int row = 0; ok && row < model->rowCount(); ++row) {
            numbers << model->index(row, 0).data().toString().toInt(&ok);
          }
          if (ok) sizes = numbers;
        }
        dialog->reject();
      });
      testsupport::Click(setup, QStringLiteral("BUT_InstructionsFont"));
      testsupport::Click(setup, QStringLiteral("BUT_Cancel"));
    });
    Trigger("MNU_Report_Setup");
    return sizes;
  }

  // A new pool whose players have names of two words and every information field filled, with
  // comments for the box.
  void OpenPoolWithDetails() {
    OpenNewPool(QStringLiteral("office.bk"));
    pool::State& p = pool::state();
    p.Setup.SetText(u"Tourney_Name", QStringLiteral("Office Pool 2026"));
    p.Setup.SetText(u"Print_Comments",
                    QStringLiteral("Entry fee $10, paid to Pat\r\nDue by Thursday noon\r\nGood luck!"));
    for (int n = 1; n <= p.PlayerCount; ++n) {
      p.Players.PlayersID.Set(n, QStringLiteral("Player %1").arg(n, 4, 10, QLatin1Char('0')));
      p.Players.PlayersInfo1.Set(n, QStringLiteral("555-0100"));
      p.Players.PlayersInfo2.Set(n, QStringLiteral("555-0199"));
      p.Players.PlayersInfo3.Set(n, QStringLiteral("player%1@pool.example").arg(n));
    }
    core::AppSettings().SetValue(QStringLiteral("Display Report Selection"), QStringLiteral("N"));
  }

  // The report of the menu command previewed in the layout ("S" single-sided, "D" dual): the
  // run as it left the texts of its last sheet's heading.
  reports::State Previewed(const char* command, const char* style) {
    pool::state().Report.SetText(u"PaperBracketStyle", QString::fromLatin1(style));
    core::AppSettings().SetValue(QStringLiteral("Report Default"), QStringLiteral("4"));
    answerer().Clear();
    // Player Picks first asks whose sheets: every player's.
    QTimer players;
    QObject::connect(&players, &QTimer::timeout, [] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal->objectName() != QLatin1String("PrtPicks")) return;
      testsupport::Click(modal, QStringLiteral("BUT_All"));
      testsupport::Click(modal, QStringLiteral("BUT_Ok"));
    });
    players.start(5);
    Trigger(command);
    EXPECT_TRUE(ui_main::PreviewShown()) << answerer().Prompts().join(QLatin1Char('\n')).toStdString();
    Window().BUT_Close_Click();
    return reports::state();
  }

  // The heading of the sheet alone, drawn as the run draws it on each page; false when the
  // sheet said it could not fit.
  static bool DrawHeading(const reports::State& sheet) {
    reports::state() = sheet;
    reports::state().PaperHeaderChecked = false;
    core::state().AbortRequested = QStringLiteral("N");
    answerer().Clear();
    print::control().KillDoc();
    print::paperPage().StartPaperReport();
    EXPECT_TRUE(print::control().DocumentOpen());
    print::WritePaperHeader(sheet.ReportCode);
    if (core::state().AbortRequested == QLatin1String("Y")) {
      EXPECT_TRUE(answerer().Prompts().join(QLatin1Char('\n')).contains(kCannotFit))
          << answerer().Prompts().join(QLatin1Char('\n')).toStdString();
      return false;
    }
    return true;
  }

  // Each text of the heading as it must be printed (blanks aside): whole, whatever its lines.
  // The player's name too; another value of the player box may end in "…" where its box is
  // too narrow, and a blank to write on is as long as its box.
  static QList<QRegularExpression> HeadingTexts(const reports::State& sheet) {
    const auto whole = [](const QString& text) { return QRegularExpression::escape(Squeezed(text)); };
    const auto wholeOrShortened = [&](const QString& text) {
      const QString squeezed = Squeezed(text);
      QStringList beginnings;
      for (qsizetype n = squeezed.size() - 1; n >= 0; --n) beginnings << QRegularExpression::escape(squeezed.left(n));
      return QStringLiteral("(?:%1|(?:%2)%3)").arg(whole(text), beginnings.join(QLatin1Char('|')), QChar(0x2026));
    };
    const bracket::Wording& w = bracket::wording();
    QStringList texts = {pool::state().Setup.Text(u"Tourney_Name"), sheet.ReportTitle, sheet.SheetInstructions[1],
                         sheet.SheetInstructions[2]};
    if (!w.TieBreakCaption1.trimmed().isEmpty()) {
      texts << QStringLiteral("Tie Breaks:") + w.TieBreakCaption1 + w.TieBreakCaption2 + w.TieBreakCaption3;
    }
    if (!w.RulesLine1.trimmed().isEmpty()) {
      texts << QStringLiteral("Scoring:") + w.RulesLine1 + w.RulesLine2 + w.RulesLine3 + w.RulesLine4;
    }
    if (sheet.SheetShowComments) {
      texts << pool::state().Setup.Text(u"Print_Comments").trimmed().split(QLatin1Char('\n'));
    }
    QStringList patterns;
    for (const QString& text : texts) {
      if (!text.trimmed().isEmpty()) patterns << whole(text);
    }
    for (int k = 0; k <= 5; ++k) {
      const QString label = k == 0 ? sheet.SheetIdLabel : sheet.SheetInfoLabels[k];
      const QString value = k == 0 ? sheet.SheetIdValue : sheet.SheetInfoValues[k];
      patterns << whole(label) + (FillInBlank(value) ? QString() : k == 0 ? whole(value) : wholeOrShortened(value));
    }
    QList<QRegularExpression> expressions;
    for (const QString& pattern : patterns) {
      if (!pattern.isEmpty()) expressions << QRegularExpression(pattern);
    }
    return expressions;
  }

  // What is wrong with the page: a word of the heading (what stands above headingEnd) past the
  // paper's margins, any other off the paper, two words of the heading on one another, a text
  // of the heading not printed whole.
  static QStringList Faults(const platform::Page& page, const QList<QRegularExpression>& texts,
                            double headingEnd = 1e9) {
    constexpr double kSlack = 0.5;
    platform::PrintControl& vp = print::control();
    const QRectF paper(0, 0, page.Width, page.Height);
    const QRectF inside = paper.adjusted(vp.MarginLeft(), vp.MarginTop(), -vp.MarginRight(), -vp.MarginBottom());
    QStringList faults;
    QVector<PageItem> words;
    QString printed;
    for (PageItem item : page.Items) {
      if (item.Kind != PageItemKind::Text || item.Text.trimmed().isEmpty()) continue;
      // A stored line's padding blanks show nothing.
      if (!item.Clipped) item.X2 = item.X + vp.Metrics().Width(item.Font, core::TrimRight(item.Text));
      // The bracket below the heading keeps to the paper.
      const QRectF& bounds = item.Y < headingEnd ? inside : paper;
      if (item.X < bounds.left() - kSlack || item.X2 > bounds.right() + kSlack || item.Y < bounds.top() - kSlack ||
          item.Y2 > bounds.bottom() + kSlack) {
        faults << QStringLiteral("\"%1\" (%2..%3, %4..%5) leaves (%6..%7, %8..%9)")
                      .arg(item.Text).arg(item.X).arg(item.X2).arg(item.Y).arg(item.Y2)
                      .arg(bounds.left()).arg(bounds.right()).arg(bounds.top()).arg(bounds.bottom());
      }
      if (item.Y >= headingEnd) continue;
      for (const PageItem& other : words) {
        if (item.X < other.X2 - kSlack && other.X < item.X2 - kSlack && item.Y < other.Y2 - kSlack &&
            other.Y < item.Y2 - kSlack) {
          faults << QStringLiteral("\"%1\" and \"%2\" overlap").arg(item.Text, other.Text);
        }
      }
      printed += Squeezed(item.Text);
      words << item;
    }
    for (const QRegularExpression& text : texts) {
      if (!printed.contains(text)) faults << QStringLiteral("%1 is not printed").arg(text.pattern());
    }
    return faults;
  }
};

TEST_F(PickSheetSizes, EveryHeadingSizeReportSetupOffersStaysWholeOnThePaper) {
  OpenPoolWithDetails();
  const QList<int> sizes = OfferedSizes();
  ASSERT_TRUE(sizes.contains(20) && sizes.contains(24)) << sizes.size();
  // The heading alone: neither fit question is asked.
  core::AppSettings().SetValue(QStringLiteral("Bracket Does Not Fit"), QStringLiteral("N"));
  const struct {
    const char* name;
    const char* code;
    const char* command;
  } kReports[] = {{"Player Picks", "PP", "MNU_Print_Player_Picks"},
                  {"Tournament Pick Sheet", "PS", "MNU_Tourney_Pick_Sheet"}};
  const struct {
    const char* name;
    const char* style;
  } kLayouts[] = {{"single-sided", "S"}, {"dual-sided", "D"}};
  const pool::ReportRecord defaults = pool::state().Report;
  QStringList elements;
  for (const char* element : kHeadingFonts) elements << QString::fromLatin1(element);
  elements << QString();  // every one at once
  for (const auto& report : kReports) {
    for (const auto& layout : kLayouts) {
      pool::state().Report = defaults;
      const reports::State sheet = Previewed(report.command, layout.style);
      ASSERT_EQ(sheet.ReportCode, QLatin1String(report.code));
      if (sheet.ReportCode == QLatin1String("PP")) {
        ASSERT_EQ(sheet.SheetIdValue.trimmed(), QStringLiteral("Player 0002"));
      }
      const QList<QRegularExpression> texts = HeadingTexts(sheet);
      for (const QString& element : elements) {
        bool stopped = false;
        for (const int size : sizes) {
          SCOPED_TRACE(QStringLiteral("%1, %2, %3 at %4 points bold italic")
                           .arg(QLatin1String(report.name), QLatin1String(layout.name),
                                element.isEmpty() ? QStringLiteral("every heading font") : element)
                           .arg(size)
                           .toStdString());
          pool::ReportRecord& r = pool::state().Report;
          r = defaults;
          r.SetText(u"PaperBracketStyle", QString::fromLatin1(layout.style));
          for (const QString& e : element.isEmpty() ? elements.mid(0, elements.size() - 1) : QStringList{element}) {
            ASSERT_TRUE(r.SetText(e + QStringLiteral("FontName"), QStringLiteral("DejaVu Sans")));
            ASSERT_TRUE(r.SetInt(e + QStringLiteral("FontSize"), size));
            ASSERT_TRUE(r.SetText(e + QStringLiteral("FontBold"), QStringLiteral("Y")));
            ASSERT_TRUE(r.SetText(e + QStringLiteral("FontItalic"), QStringLiteral("Y")));
          }
          const bool drawn = DrawHeading(sheet);
          // A larger size never fits where a smaller one did not. Each font on its own up to 24
          // points, and all of them at once up to 20, leave the bracket its room.
          EXPECT_FALSE(stopped && drawn);
          EXPECT_TRUE(drawn || size > (element.isEmpty() ? 20 : 24));
          stopped = !drawn;
          if (!drawn) continue;
          if ((element.isEmpty() && (size == 20 || size == 24)) || size == sizes.last()) {
            SavePage(QStringLiteral("picksheet_sizes_%1_%2_%3_%4")
                         .arg(QLatin1String(report.code), QLatin1String(layout.style),
                              element.isEmpty() ? QStringLiteral("all") : element)
                         .arg(size));
          }
          const QStringList faults = Faults(print::control().Document()->Pages.last(), texts);
          EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        }
      }
    }
  }
  print::control().KillDoc();
}

// The fonts chosen in the report windows, the sheets previewed and written as PDFs: on both the
// words stay on the paper inside its margins, the heading's words stand clear of one another,
// and the player's name and the scoring rule are printed whole.
TEST_F(PickSheetSizes, LargeHeadingFontsFromTheReportWindowsStayOnThePrintedSheets) {
  OpenPoolWithDetails();
  const pool::SetupRecord& setup = pool::state().Setup;
  const QRectF margins(QPointF(setup.Int(u"MarginLeft") / 20.0, setup.Int(u"MarginTop") / 20.0),
                       QPointF(setup.Int(u"MarginRight") / 20.0, setup.Int(u"MarginBottom") / 20.0));
  // A heading this large leaves the bracket too little room for its data font: not asked.
  core::AppSettings().SetValue(QStringLiteral("Bracket Does Not Fit"), QStringLiteral("N"));
  const QString pdf = dir_.file(QStringLiteral("picksheet.pdf"));
  core::services().RunFileDialog = [pdf](const core::FileDialogRequest&) -> std::optional<QString> { return pdf; };
  const struct {
    const char* name;
    const char* command;
    bool player;
  } kReports[] = {{"Player Picks", "MNU_Print_Player_Picks", true},
                  {"Tournament Pick Sheet", "MNU_Tourney_Pick_Sheet", false}};
  // A round's name heads its column of the bracket, below the heading.
  const QString roundHeading = setup.Text(u"Round5_Name").trimmed();
  ASSERT_FALSE(roundHeading.contains(QLatin1Char(' ')));
  for (const int size : {20, 24}) {
    for (const int layout : {0, 1}) {
      // Report Setup: the instructions; Report Options: the layout, the scoring and the player's data.
      QTimer::singleShot(0, [size] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        AnswerFontDialog(size);
        testsupport::Click(window, QStringLiteral("BUT_InstructionsFont"));
        testsupport::Click(window, QStringLiteral("BUT_Ok"));
      });
      Trigger("MNU_Report_Setup");
      QTimer::singleShot(0, [size, layout] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        for (const char* button : {"BUT_ScoringFont", "BUT_PlayerDataFont"}) {
          AnswerFontDialog(size);
          testsupport::Click(window, QString::fromLatin1(button));
        }
        testsupport::ControlAs<QComboBox>(window, QStringLiteral("lstPaperBracket"))->setCurrentIndex(layout);
        testsupport::Click(window, QStringLiteral("BUT_Ok(0)"));
      });
      Trigger("MNU_Report_Options");
      const pool::ReportRecord& report = pool::state().Report;
      ASSERT_EQ(report.Int(u"InstructionsFontSize"), size);
      ASSERT_EQ(report.Int(u"ScoringFontSize"), size);
      ASSERT_EQ(report.Int(u"PlayerDataFontSize"), size);
      ASSERT_EQ(report.Text(u"PaperBracketStyle").trimmed(), layout == 0 ? QStringLiteral("S") : QStringLiteral("D"));
      for (const auto& sheet : kReports) {
        SCOPED_TRACE(QStringLiteral("%1, %2, %3 points").arg(QLatin1String(sheet.name)).arg(layout == 0 ? "single-sided" : "dual-sided").arg(size).toStdString());
        // Player Picks asks whose sheets: the first player's.
        QTimer players;
        QObject::connect(&players, &QTimer::timeout, [] {
          QWidget* modal = QApplication::activeModalWidget();
          if (!modal || modal->objectName() != QLatin1String("PrtPicks")) return;
          testsupport::ControlAs<QListWidget>(modal, QStringLiteral("PrintPicks"))->item(0)->setSelected(true);
          testsupport::Click(modal, QStringLiteral("BUT_Ok"));
        });
        players.start(5);

        // Previewed.
        core::AppSettings().SetValue(QStringLiteral("Report Default"), QStringLiteral("4"));
        answerer().Clear();
        Trigger(sheet.command);
        ASSERT_TRUE(ui_main::PreviewShown()) << answerer().Prompts().join(QLatin1Char('\n')).toStdString();
        if (sheet.player) {
          ASSERT_EQ(reports::state().SheetIdValue.trimmed(), QStringLiteral("Player 0001"));
        }
        // The heading ends where the bracket's round headings start.
        const platform::Page& previewed = print::control().Document()->Pages.front();
        double headingEnd = 1e9;
        for (const PageItem& item : previewed.Items) {
          if (item.Kind == PageItemKind::Text && item.Text == roundHeading) headingEnd = std::min(headingEnd, item.Y);
        }
        const QStringList faults = Faults(previewed, HeadingTexts(reports::state()), headingEnd);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        SavePage(QStringLiteral("picksheet_sizes_preview_%1_%2_%3")
                     .arg(sheet.player ? "PP" : "PS", layout == 0 ? "S" : "D")
                     .arg(size));
        if (size == 24) {
          testsupport::Screenshot(&Window(), QStringLiteral("picksheet_sizes_preview_window_%1_%2")
                                                 .arg(sheet.player ? "PP" : "PS", layout == 0 ? "S" : "D"));
        }
        Window().BUT_Close_Click();

        // As a PDF.
        QFile::remove(pdf);
        core::AppSettings().SetValue(QStringLiteral("Report Default"), QStringLiteral("5"));
        Trigger(sheet.command);
        ASSERT_TRUE(QFileInfo::exists(pdf)) << answerer().Prompts().join(QLatin1Char('\n')).toStdString();
        const PdfPage page = FirstPdfPage(pdf);
        ASSERT_FALSE(page.Words.isEmpty());
        const QRectF inside(QPointF(margins.left(), margins.top()),
                            QPointF(page.Size.width() - margins.right(), page.Size.height() - margins.bottom()));
        // The heading is what stands above the bracket's round headings; it keeps to the
        // margins, the bracket to the paper.
        double pdfHeadingEnd = page.Size.height();
        for (const PdfWord& w : page.Words) {
          if (w.Text == roundHeading) pdfHeadingEnd = std::min(pdfHeadingEnd, w.Box.top());
        }
        QVector<PdfWord> heading;
        for (const PdfWord& w : page.Words) {
          const bool inHeading = w.Box.bottom() <= pdfHeadingEnd;
          EXPECT_TRUE((inHeading ? inside : QRectF(QPointF(0, 0), page.Size)).adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.Box))
              << w.Text.toStdString() << " leaves " << (inHeading ? "the margins" : "the paper");
          if (!inHeading) continue;
          for (const PdfWord& other : heading) {
            EXPECT_FALSE(w.Box.adjusted(0.5, 0.5, -0.5, -0.5).intersects(other.Box))
                << w.Text.toStdString() << " runs into " << other.Text.toStdString();
          }
          heading << w;
        }
        // In reading order: line by line, each from the left.
        std::sort(heading.begin(), heading.end(), [](const PdfWord& a, const PdfWord& b) {
          return std::pair(qRound(a.Box.top() * 2), a.Box.left()) < std::pair(qRound(b.Box.top() * 2), b.Box.left());
        });
        const bracket::Wording& words = bracket::wording();
        const QString scoring = QStringLiteral("Scoring: ") + words.RulesLine1 + QLatin1Char(' ') + words.RulesLine2 +
                                QLatin1Char(' ') + words.RulesLine3 + QLatin1Char(' ') + words.RulesLine4;
        EXPECT_TRUE(InOrder(heading, scoring.simplified().split(QLatin1Char(' ')))) << scoring.simplified().toStdString();
        if (sheet.player) {
          EXPECT_TRUE(InOrder(heading, {QStringLiteral("Player"), QStringLiteral("0001")}));
        }
      }
    }
  }
}

}  // namespace
