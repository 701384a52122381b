/*
 * Validates the texts and choices of the report options and works out which stored widths a
 * bracket of a given size uses. The numeric checks read text through NumericValue, compare it with
 * fixed limits and return at the first failure, so the order of the tests decides which message
 * and which focused box the user gets. No state is kept between calls; the folder check alone
 * writes back into its arguments. The geometry check takes its width boxes from the two box lists,
 * while the member lookups expect the round number that FirstRoundOfTeams gives.
 */
#include "ui/reportsettings/optionchecks.h"

#include "ui/reportsettings/validation.h"

namespace reportsettings {
namespace {

std::optional<OptionRefusal> Refuse(const QString& message, const QString& box) {
  return OptionRefusal{message, box};
}

}  // namespace

std::optional<OptionRefusal> CheckGeneralOptions(const QString& lineSize) {
  const QString box = QStringLiteral("TXT_LineSize");
  const std::optional<double> value = NumericValue(lineSize);
  // An empty text counts as not numeric, so it gets this message rather than the range one.
  if (!value) return Refuse(QStringLiteral("Line size must be numeric."), box);
  if (*value < 0 || *value > 100) return Refuse(QStringLiteral("Line size must be between 0 and 100."), box);
  return std::nullopt;
}

std::optional<OptionRefusal> CheckBodyOptions(const QString& cellPadding, const QString& cellSpacing) {
  const QString padBox = QStringLiteral("TXT_CellPadding");
  const std::optional<double> padding = NumericValue(cellPadding);
  if (!padding) return Refuse(QStringLiteral("Cell padding must be numeric."), padBox);
  // The upper end is excluded here, unlike the spacing below: 9.5 passes and 10 is refused, while
  // a spacing of 100 passes.
  if (*padding < 0 || *padding >= 10) return Refuse(QStringLiteral("Cell padding must be between 0 and 10."), padBox);
  const QString spaceBox = QStringLiteral("TXT_CellSpacing");
  const std::optional<double> spacing = NumericValue(cellSpacing);
  if (!spacing) return Refuse(QStringLiteral("Cell spacing must be numeric."), spaceBox);
  if (*spacing < 0 || *spacing > 100) return Refuse(QStringLiteral("Cell spacing must be between 0 and 100."), spaceBox);
  return std::nullopt;
}

std::optional<OptionRefusal> CheckThemeChoice(int webStyle, int theme, int templateTheme, int templateType) {
  if (webStyle != 2) return std::nullopt;
  // Themes 0 and 6 both count as no sport theme. This runs before the template type is looked at,
  // so a custom tournament (type 1000) is refused here too.
  if (theme == 0 || theme == 6) {
    return Refuse(QStringLiteral("You have selected a Themed style but have not selected a specific sport Theme."),
                  QString());
  }
  // With a template theme of 2, theme 3 is refused for template type 5 but passes for type 1000,
  // where there is no sport to match.
  if (templateType != 1000 && theme != templateTheme) {
    return Refuse(QStringLiteral("For Themed styles, the theme must match the sport being used by the pool."),
                  QString());
  }
  return std::nullopt;
}

QString WithoutTrailingSeparators(const QString& text) {
  QString result = text;
  // Each pass trims, then drops one separator, so the text gets shorter until it ends in something
  // else: "a\b/\" becomes "a\b/" and then "a\b".
  for (;;) {
    const QString trimmed = result.trimmed();
    // Without this stop the root would be chopped to an empty text; "//" becomes "/" on the first
    // pass and is returned on the second.
    if (trimmed == QLatin1String("/")) return trimmed;
    // Returns the untrimmed text, so "plain  " keeps its blanks.
    if (!trimmed.endsWith(QLatin1Char('\\')) && !trimmed.endsWith(QLatin1Char('/'))) return result;
    result = trimmed.chopped(1);
  }
}

std::optional<OptionRefusal> CheckDestinationFolders(QString& reportDir, QString& webReportDir,
                                                     QString& packageReportDir) {
  // Pointers let the loop put the cleaned text back into the caller's strings; the array order is
  // the order of refusal.
  const struct {
    QString* Text;
    const char* Box;
  } kFolders[] = {{&reportDir, "TXT_ReportDir"}, {&webReportDir, "TXT_WebReportDir"},
                  {&packageReportDir, "TXT_PackageReportDir"}};
  for (const auto& f : kFolders) {
    // Folders before the refused one have already been rewritten by now, and those after it are
    // neither checked nor changed.
    if (f.Text->trimmed().isEmpty()) return Refuse(QStringLiteral("Folder name is required."), QString::fromLatin1(f.Box));
    *f.Text = WithoutTrailingSeparators(*f.Text);
  }
  return std::nullopt;
}

std::optional<OptionRefusal> CheckBracketGeometry(const std::function<QString(const QString& box)>& text,
                                                  const QString& regionWord) {
  struct Measure {
    QString Box;
    QString Subject;  // the messages' first words
    QString NotNumeric;
  };
  std::vector<Measure> measures;
  // Most subjects make their own "must be numeric." message; the third argument replaces it where
  // the wording differs.
  const auto add = [&](const QString& box, const QString& subject, const QString& notNumeric = QString()) {
    measures.push_back({box, subject, notNumeric.isEmpty() ? subject + QStringLiteral(" must be numeric.") : notNumeric});
  };
  add(QStringLiteral("TXT_HeadingTop"), QStringLiteral("Heading top"));
  add(QStringLiteral("TXT_HeadingLeft"), QStringLiteral("Heading left"));
  add(QStringLiteral("TXT_BodyTop"), QStringLiteral("Body top"));
  add(QStringLiteral("TXT_BodyLeft"), QStringLiteral("Body left"));
  // All "S" boxes come before the first "D" box. With the four shared boxes that makes 4 + 11 + 10
  // = 25, because only the "S" list has a champion width.
  for (const QString& side : {QStringLiteral("S"), QStringLiteral("D")}) {
    for (const QString& box : side == QLatin1String("S") ? SingleWidthBoxes() : DualWidthBoxes()) {
      // The widths share one subject, so the message doesn't tell which round is meant; the box in
      // the refusal does.
      add(box, QStringLiteral("Width"));
    }
    add(QStringLiteral("TXT_PlayerInfoPos") + side, QStringLiteral("Player Info position"),
        QStringLiteral("Player Info position width must be numeric."));
    add(QStringLiteral("TXT_GameHeight") + side, QStringLiteral("Game height"));
    add(QStringLiteral("TXT_GameSpacing") + side, QStringLiteral("Game spacing"));
    add(QStringLiteral("TXT_RegionSpacing") + side, regionWord + QStringLiteral(" spacing"));
  }
  // The text callback is called as the loop reaches a box, so nothing after the first refusal is
  // read.
  for (const Measure& m : measures) {
    const std::optional<double> value = NumericValue(text(m.Box));
    if (!value) return Refuse(m.NotNumeric, m.Box);
    if (*value < 0) return Refuse(m.Subject + QStringLiteral(" must be > 0."), m.Box);
    // The members are 2-byte Integers; a fraction is stored rounded, so 32767.5 would not fit.
    if (*value >= 32767.5) return Refuse(m.Subject + QStringLiteral(" must be between 0 and 32767."), m.Box);
  }
  return std::nullopt;
}

std::optional<OptionRefusal> CheckNotReadyText(bool display, const QString& text) {
  if (display && text.trimmed().isEmpty()) {
    return Refuse(QStringLiteral("You must enter the information you want displayed."), QStringLiteral("txtNotReady"));
  }
  return std::nullopt;
}

int FirstRoundOfTeams(int numberOfTeams) {
  // Halving the teams skips one more round, so 8 teams start at round 4. The 0 for other sizes
  // makes both member lookups return an empty string.
  switch (numberOfTeams) {
    case 64: return 1;
    case 32: return 2;
    case 16: return 3;
    case 8: return 4;
    case 4: return 5;
    case 2: return 6;
    default: return 0;
  }
}

const std::vector<QString>& SingleWidthBoxes() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const std::vector<QString> kBoxes = [] {
    std::vector<QString> boxes;
    for (int r = 1; r <= 6; ++r) boxes.push_back(QStringLiteral("TXT_Round%1WidthS").arg(r));
    boxes.push_back(QStringLiteral("TXT_ChampionWidthS"));
    return boxes;
  }();
  return kBoxes;
}

const std::vector<QString>& DualWidthBoxes() {
  static const std::vector<QString> kBoxes = [] {
    std::vector<QString> boxes;
    for (int r = 1; r <= 6; ++r) boxes.push_back(QStringLiteral("TXT_Round%1WidthD").arg(r));
    return boxes;
  }();
  return kBoxes;
}

QString SingleWidthMember(int first, int box) {
  if (first < 1 || first > 6 || box < 0) return QString();
  // For 8 teams first is 4: boxes 0 to 2 give rounds 4 to 6, box 3 gives 7, which stands for the
  // champion, and box 4 onwards gives nothing.
  const int round = first + box;
  if (round <= 6) return QStringLiteral("Round%1WidthS").arg(round);
  return round == 7 ? QStringLiteral("ChampionWidthS") : QString();
}

QString DualWidthMember(int first, int box) {
  if (first < 1 || first > 6 || box < 0) return QString();
  // There is no champion width in this column, so a round of 7 already gives an empty string.
  const int round = first + box;
  return round <= 6 ? QStringLiteral("Round%1WidthD").arg(round) : QString();
}

}  // namespace reportsettings
