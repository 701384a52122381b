// The report record's blocks for inputs below versions 7 to 13: custom colours, the season
// standings, the inserted standings columns, web themes, menu links and the web page styles.
#include "core/text.h"
#include "pool/colortables.h"
#include "upgrade/reportsteps.h"

namespace upgrade::report {
namespace {

// Each colour index gets its table colour in its Custom companion.
void CustomColours(ReportEditor& e) {
  static const char16_t* const kBackgrounds[] = {u"HeadingBackColor", u"DataOddBackColor", u"DataEvenBackColor",
                                                 u"BodyBackgroundColor"};
  static const char16_t* const kForegrounds[] = {
      u"HeadingForeColor",  u"DataOddForeColor",      u"DataEvenForeColor",  u"CorrectPickForeColor",
      u"WrongPickForeColor", u"NotPlayedForeColor",   u"TitleForeColor",     u"SubTitleForeColor",
      u"AsOfTitleForeColor", u"FooterForeColor",      u"LineColor",          u"InstructionsForeColor",
      u"TieBreakForeColor",  u"ScoringForeColor",     u"CommentsForeColor",  u"PlayerHeadingForeColor",
      u"PlayerDataForeColor", u"HyperlinkForeColor"};
  // Checks one index and writes its colour to the companion member; background is handed on to
  // EntryValue, which is why the two name lists are kept apart.
  const auto custom = [&](const char16_t* name, bool background) {
    const QStringView member(name);
    qint64 index = e.Int(member);
    // A stray index (a damaged record) costs that colour, not the whole upgrade.
    if (index < 0 || index > pool::kColorDefault) {
      index = pool::kColorDefault;
      // The default index is written back too, so index and Custom colour agree, and the member's
      // name is noted in ColorsReset.
      e.SetInt(member, index);
      e.s.ColorsReset << member.toString();
    }
    e.SetInt(MemberName(member, "Custom"), e.EntryValue(static_cast<int>(index), background));
  };
  for (const char16_t* name : kBackgrounds) custom(name, true);
  for (const char16_t* name : kForegrounds) custom(name, false);
}

void TieColour(ReportEditor& e) {
  e.SetInt(u"TieForeColor", 5);
  e.SetInt(u"TieForeColorCustom", e.EntryValue(5));
}

// Field ids 13 and 17 were inserted: later entries of the three column tables move up.
void InsertStandingsColumns(ReportEditor& e, int report, int last) {
  const MemberName fields = N(report, "Fields");
  const MemberName widths = N(report, "FieldWidth");
  const MemberName aligns = N(report, "Align");
  // The three tables found once, when each holds the entries 13..last: an entry moves as
  // its stored bytes (a number onto one of its kind, a text through the code page and back,
  // both the same bytes), 18.. from two below and 14..16 from one below.
  const pool::Field* tables[] = {e.r.Find(fields), e.r.Find(widths), e.r.Find(aligns)};
  const auto holds = [&](const pool::Field* t, bool text) {
    const bool kind = text ? t && t->Kind == pool::FieldKind::Text
                           : t && (t->Kind == pool::FieldKind::Integer || t->Kind == pool::FieldKind::Long);
    // Entries 13 to last must all lie inside the array, counted from its own base; otherwise the
    // entries are moved one at a time further down.
    return kind && t->IsArray() && 13 - t->ArrayBase >= 0 && last - t->ArrayBase < t->Count;
  };
  if (last >= 18 && holds(tables[0], false) && holds(tables[1], false) && holds(tables[2], true)) {
    for (const pool::Field* t : tables) {
      // With last 27, ten entries move from 16..25 to 18..27, then 13..15 to 14..16. The upper run
      // goes first because the second move writes entry 16, which the first still has to read. The
      // old entries 26 and 27 are overwritten.
      e.r.MoveStoredOf(*t, 16 - t->ArrayBase, 18 - t->ArrayBase, last - 17);
      e.r.MoveStoredOf(*t, 13 - t->ArrayBase, 14 - t->ArrayBase, 3);
    }
    // Cleared last, once the old contents of 13 and 17 have been copied to 14 and 19.
    for (int field : {17, 13}) {
      e.r.SetIntOf(*tables[0], 0, field - tables[0]->ArrayBase);
      e.r.SetIntOf(*tables[1], 0, field - tables[1]->ArrayBase);
      e.r.SetTextOf(*tables[2], QStringLiteral("Center"), field - tables[2]->ArrayBase);
    }
    return;
  }
  const auto move = [&](int to, int from) {
    e.SetInt(fields, e.Int(fields, from), to);
    e.SetInt(widths, e.Int(widths, from), to);
    e.SetText(aligns, e.Text(aligns, from), to);
  };
  const auto clear = [&](int field) {
    e.SetInt(fields, 0, field);
    e.SetInt(widths, 0, field);
    e.SetText(aligns, QStringLiteral("Center"), field);
  };
  // Runs downwards so that each source is read before it is overwritten: 18 takes 16, 17 is
  // cleared, 16 takes 15, and 13 is cleared last. The result matches the block moves above.
  for (int field = last; field >= 13; --field) {
    if (field >= 18) {
      move(field, field - 2);
    } else if (field == 17 || field == 13) {
      clear(field);
    } else {
      move(field, field - 1);
    }
  }
}

void ShiftSortIndex(ReportEditor& e, const char16_t* name) {
  bool number = false;
  const int index = e.Text(name).trimmed().toInt(&number);
  if (!number) return;
  if (index >= 16 && index <= 18) e.SetText(name, QString::number(index + 1));
  // Tests the index read at the start, not the rewritten text, so 18 becomes 19 and is not moved
  // on to 21. Indexes 19 to 23 become 21 to 25; others stay.
  if (index >= 19 && index <= 23) e.SetText(name, QString::number(index + 2));
}

int ThemeOfTemplate(int type) {
  if (type <= 99) return 2;
  if (type == 200) return 3;
  if (type >= 300 && type <= 351) return 2;
  if ((type >= 400 && type <= 450) || (type >= 500 && type <= 550) || (type >= 600 && type <= 650)) return 3;
  if (type >= 700 && type <= 750) return 2;
  if (type >= 800 && type <= 850) return 1;
  if (type >= 900 && type <= 950) return 4;
  // Numbers in the gaps between the ranges, such as 150, 250 or 460, end here.
  return 0;
}

void MenuLinks(ReportEditor& e) {
  for (const char* link : {"MenuHyperlink", "MenuHoverlink"}) {
    e.SetInt(MemberName(link, "ForeColor"), 1);
    e.SetInt(MemberName(link, "ForeColorCustom"), e.EntryValue(1));
    e.SetText(MemberName(link, "FontName"), QStringLiteral("Arial"));
    e.SetText(MemberName(link, "FontBold"), QStringLiteral("Y"));
    e.SetText(MemberName(link, "FontItalic"), QStringLiteral("N"));
    e.SetInt(MemberName(link, "FontSize"), 8);
  }
  e.SetText(u"MenuHoverLinkUnderline", QStringLiteral("Y"));
  e.SetText(u"ShowLogo", QStringLiteral("Y"));
}

// Index and Custom colour are both exchanged, so each pair stays together. A file that went
// through Below6 got Title in Times New Roman 18 and SubTitle in Arial 12; after this the fonts
// and sizes are the other way round.
void SwapTitleAndSubtitle(ReportEditor& e) {
  for (const char* member : {"FontName", "FontBold", "FontItalic", "FontSize", "ForeColor", "ForeColorCustom"}) {
    const QString title = QLatin1String("Title") + QLatin1String(member);
    const QString sub = QLatin1String("SubTitle") + QLatin1String(member);
    // Texts and numbers alike move as their stored values.
    const QString kept = e.r.Value(title);
    e.r.SetValue(title, e.r.Value(sub));
    e.r.SetValue(sub, kept);
  }
}

struct ThemeImage {
  int StyleImage;
  int Width;
};

ThemeImage ThemeImageOfTemplate(int type) {
  // Only the round tens qualify: 150 gives {2, 420}, while 155 falls through to the last line and
  // gives {2, 402}.
  if (type >= 100 && type <= 190 && type % 10 == 0) return {2, 420};
  if (type == 200) return {3, 412};
  if (type == 250) return {5, 350};
  if (type >= 401 && type <= 417) return {3, 372};
  if (type >= 500 && type <= 503) return {3, 340};
  if (type >= 600 && type <= 603) return {5, 372};
  if (type >= 800 && type <= 802) return {1, 340};
  if (type == 900) return {4, 402};
  return {2, 402};
}

int MainImageOfTemplate(int type) {
  static constexpr struct { int First, Last; } kGroups[] = {{1, 6},     {51, 56},   {401, 417}, {500, 503},
                                                            {600, 603}, {700, 703}, {800, 802}};
  for (const auto& g : kGroups) {
    // Templates of a group share the number of its first member: 410 gives 401. A number outside
    // the groups, such as 900, is returned unchanged.
    if (type >= g.First && type <= g.Last) return g.First;
  }
  return type;
}

}  // namespace

// Called from Below7 and, if PoolFormatSupplied is set, from Below8 as well. It resets the field
// and alignment entries 1 to 40 before placing four columns, whose widths of 10, 60, 15 and 15 add
// up to 100.
void SeasonStandings(ReportEditor& e) {
  e.SetText(u"Report17Title", QStringLiteral("Season Standings"));
  e.SetText(u"Report17Break", QStringLiteral("N"));
  e.SetInt(u"Report17BreakCount", 100);
  e.SetText(u"Report17BreakType", QStringLiteral("C"));
  e.SetInt(u"Report17PlaceCount", 10);
  e.SetInts(u"Report17Fields", 0, 1, 40);
  e.SetTexts(u"Report17Align", QStringLiteral("Center"), 1, 40);
  static constexpr struct { int Field, Position, Width; bool Left; } kSeason[] = {
      {1, 1, 10, true}, {2, 2, 60, true}, {3, 3, 15, false}, {6, 4, 15, false}};
  for (const auto& c : kSeason) {
    e.SetColumn(17, c.Field, c.Position, c.Width);
    e.SetAlign(17, c.Field, c.Left ? QStringLiteral("Left") : QStringLiteral("Center"));
  }
  e.SetInt(u"Report17PageUsage", 100);
  e.SetText(u"Report17Orientation", QStringLiteral("P"));
}

void Below7(ReportEditor& e) {
  e.SetText(u"PrintRegions", QStringLiteral("Y"));
  e.SetText(u"UseCustomBracketPrint", QStringLiteral("N"));
  static const char* const kNew[] = {"Tournament Rules", "Tournament Prizes", "Tournament News"};
  for (int report = 14; report <= 16; ++report) {
    e.SetText(N(report, "Title"), QLatin1String(kNew[report - 14]));
    e.SetInt(N(report, "PageUsage"), 75);
    e.SetText(N(report, "Orientation"), QStringLiteral("P"));
  }
  // Trailing blanks go first, or the three new characters would land behind the padding. The
  // thirteen Ys a file gets by way of Below4 and Below6 become sixteen, as reports 14 to 16 join.
  e.SetText(u"PackageList", core::TrimRight(e.Text(u"PackageList")) + QStringLiteral("YYY"));
  e.SetText(u"PaperBracketStyle", e.Text(u"Bracket_StyleOLD"));
  e.SetText(u"WebBracketStyle", e.Text(u"Bracket_StyleOLD"));
  // Needs the colour indexes set by Below4 and Below6 in older files, and fills the Custom members
  // that Below8 copies and Below9 swaps.
  CustomColours(e);
  SeasonStandings(e);
  TieColour(e);
}

void Below8(ReportEditor& e) {
  // Each block is written when its flag is set; it sets fixed values, so a second run after Below7
  // changes nothing. Report 17 has to be complete before its columns are shifted below.
  if (e.s.PoolFormatSupplied) SeasonStandings(e);
  if (e.s.TieActionSupplied) TieColour(e);
  if (e.Int(u"CellPadding") > 9) e.SetInt(u"CellPadding", 9);
  const qint64 spacing = e.Int(u"CellSpacing");
  if (spacing > 9) e.SetInt(u"CellSpacing", 9);
  // A spacing of 12 becomes 9, and the 0 that Below5 gives older files becomes 1. Padding has only
  // the upper limit and may stay 0.
  if (spacing == 0) e.SetInt(u"CellSpacing", 1);
  e.SetInt(u"BorderBackgroundColor", 1);
  e.SetInt(u"BorderBackgroundColorCustom", e.EntryValue(1));
  e.SetInt(u"PageNumbersTop", 0);
  e.SetInt(u"PageNumbersBottom", 2);
  // Both link kinds start as copies of the hyperlink settings, whose Custom colour Below7 must
  // have filled in beforehand for files that old.
  for (const char* link : {"Hoverlink", "Visitedlink"}) {
    for (const char* member : {"FontName", "FontBold", "FontItalic"}) {
      e.SetText(MemberName(link, member), e.Text(MemberName("Hyperlink", member)));
    }
    for (const char* member : {"ForeColor", "FontSize", "ForeColorCustom"}) {
      e.SetInt(MemberName(link, member), e.Int(MemberName("Hyperlink", member)));
    }
  }
  e.SetText(u"MetaHTMLFile", QString());
  e.SetText(u"IncludeTime", QStringLiteral("Y"));
  e.SetText(u"Report2ShowEliminated", QStringLiteral("N"));
  e.SetInt(u"Report2ShowEliminatedPlaces", 10);
  // May run only once on a record, since a second pass would shift the columns again. Report 9
  // ends at entry 22, so there five entries move up by two instead of ten.
  for (int report : {2, 3, 4, 17}) InsertStandingsColumns(e, report, 27);
  InsertStandingsColumns(e, 9, 22);
  for (const char16_t* name : {u"ReportSort1Listindex", u"ReportSort2Listindex", u"ReportSort3Listindex"}) {
    ShiftSortIndex(e, name);
  }
}

void Below9(ReportEditor& e) {
  for (int report : {2, 4, 17}) e.SetColumn(report, 30, 0, 0);
  e.SetText(u"SecondaryFont", QStringLiteral("Arial, Verdana, Helvetica, sans-serif"));
  const int theme = ThemeOfTemplate(e.setup.Int(u"TemplateType"));
  e.SetInt(u"ThemeColor", theme);
  e.SetInt(u"ThemeColorCustom", e.ThemeColor(theme, static_cast<qint32>(e.Int(u"ThemeColorCustom")), 1));
  MenuLinks(e);
  SwapTitleAndSubtitle(e);
  for (int field : {11, 12}) e.SetInt(u"Report1Fields", 1, field);
  e.SetInt(u"Report6Fields", 1, 12);
  e.SetInt(u"Report7Fields", 1, 6);
  e.SetInt(u"MaxScenarios", 18);
}

void Below10(ReportEditor& e) {
  e.SetText(u"NotReadyText",
            QStringLiteral("This report is not yet available.  Check back later in the tournament."));
  e.SetText(u"NotReady", QStringLiteral("1"));
  e.SetText(u"WebPrintable", QStringLiteral("N"));
  e.SetText(u"GameSummary", QStringLiteral("N"));
  e.SetInt(u"Class", 0);
  e.SetText(u"UseHover", QStringLiteral("N"));
  e.SetInt(u"HoverForeColor", 15);
  e.SetInt(u"HoverForeColorCustom", e.EntryValue(15));
  e.SetText(u"GenericEntry", QString());
  e.SetInt(u"ScenarioSort", 0);
}

void Below12(ReportEditor& e) { e.SetText(u"PlayerPackageList", QStringLiteral("YYYYYYYYYYYY")); }

void Below13(ReportEditor& e) {
  e.SetInt(u"CSSStyle", 2);
  e.SetText(u"CSSFile", QString());
  e.SetText(u"FTPBypass", QString(17, QLatin1Char('N')));
  // The old FutureUse10 member carries this choice: Y, with or without trailing blanks, gives 1
  // and anything else 0.
  e.SetInt(u"WebStyle", core::TrimRight(e.Text(u"FutureUse10")) == QLatin1String("Y") ? 1 : 0);
  e.SetInt(u"WebThemedStyle", 1);
  e.SetText(u"WebUseBGImage", QStringLiteral("N"));
  e.SetInt(u"WebFillerColor", e.EntryValue(15));
  e.SetInt(u"WebFillerBorderColor", e.EntryValue(1));
  for (const char16_t* side : {u"WebFillerPaddingLeft", u"WebFillerPaddingTop", u"WebFillerPaddingRight",
                               u"WebFillerPaddingBottom"}) {
    e.SetInt(side, 5);
  }
  e.SetInt(u"WebFillerBorderWidth", 3);
  // Depends on ThemeColor, which Below9 sets for older files, so that block must have run by now.
  e.SetInt(u"WebFillerPageColor", e.ThemeColor(static_cast<int>(e.Int(u"ThemeColor")),
                                               static_cast<qint32>(e.Int(u"WebFillerPageColor")), 2));
  e.SetInt(u"WebThemeNamingStyle", 4);
  const int type = e.setup.Int(u"TemplateType");
  // The template number decides all three image members: 412 gives style image 3, width 372 and
  // main image 401.
  const ThemeImage image = ThemeImageOfTemplate(type);
  e.SetInt(u"WebThemeStyleImage", image.StyleImage);
  e.SetInt(u"WebThemeImageWidth", image.Width);
  e.SetInt(u"WebThemeMainImage", MainImageOfTemplate(type));
}

}  // namespace upgrade::report
