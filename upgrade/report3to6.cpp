// The report record's blocks for inputs below versions 3 to 6: titles, break and colour
// settings, and the column tables, fonts and paper layout that version 6 introduced.
#include "core/text.h"
#include "upgrade/reportsteps.h"

namespace upgrade::report {
namespace {

const QString kCenter = QStringLiteral("Center");
const QString kLeft = QStringLiteral("Left");

void Texts(ReportEditor& e, std::initializer_list<const char16_t*> names, const QString& value) {
  for (const char16_t* name : names) e.SetText(name, value);
}

void Ints(ReportEditor& e, std::initializer_list<const char16_t*> names, qint64 value) {
  for (const char16_t* name : names) e.SetInt(name, value);
}

// Fields `first`.. at positions first.. with the widths given.
void Consecutive(ReportEditor& e, int report, std::initializer_list<int> widths) {
  // Field number and page position run together: {75, 25} puts field 1 at position 1 with width 75
  // and field 2 at position 2 with width 25.
  int field = 1;
  for (int width : widths) {
    e.SetColumn(report, field, field, width);
    ++field;
  }
}

// Standings layouts: E, or S for any other standings type.
void StandingsLayout(ReportEditor& e, int report, const QString& type) {
  // Trailing blanks are cut before the comparison, so a padded E still counts as E. Its fifteen
  // widths add up to 100.
  if (core::TrimRight(type) == QLatin1String("E")) {
    Consecutive(e, report, {4, 16, 5, 5, 10, 4, 4, 10, 5, 6, 5, 7, 6, 6, 7});
    return;
  }
  // Field numbers and positions part here: field 7 is left out, so field 8 moves to position 7 and
  // field 13 to position 8.
  static constexpr struct { int Field, Position, Width; } kLayoutS[] = {
      {1, 1, 4}, {2, 2, 30}, {3, 3, 7}, {4, 4, 7}, {5, 5, 25}, {6, 6, 5}, {8, 7, 10}, {13, 8, 10}};
  for (const auto& c : kLayoutS) e.SetColumn(report, c.Field, c.Position, c.Width);
}

// Gives the column tables a known start, and so runs before the functions that switch single
// fields on; later it would erase their work. Report 12 is not touched.
void ClearColumns(ReportEditor& e) {
  e.SetText(u"Bracket_StyleOLD", QStringLiteral("D"));
  for (int report : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13}) e.SetInts(N(report, "Fields"), 0, 1, 40);
  for (int report : {2, 3, 4, 5, 8, 9, 10, 11, 13}) e.SetTexts(N(report, "Align"), kCenter, 1, 40);
  // The other way round from the tables above: all 75 entries start at 1, and ShowFlagsAndLayouts
  // may later set entry 64 back to 0.
  e.SetInts(u"Report99Columns", 1, 1, 75);
}

void PlayerInformationFields(ReportEditor& e) {
  for (int report : {1, 5, 6}) e.SetInt(N(report, "Fields"), 1, 1);
  for (int k = 1; k <= 5; ++k) {
    // An information field labelled "(Not used)" keeps the 0 from ClearColumns. Label k belongs to
    // field k + 1, so PlayerInfo3LAB decides field 4.
    if (core::TrimRight(e.setup.Text(QStringLiteral("PlayerInfo%1LAB").arg(k))) == QLatin1String("(Not used)")) continue;
    for (int report : {1, 5, 6}) e.SetInt(N(report, "Fields"), 1, k + 1);
  }
  for (int field = 7; field <= 10; ++field) e.SetInt(u"Report1Fields", 1, field);
}

// The player listing shares the page among the shown information fields; the name takes the rest.
void PlayerListing(ReportEditor& e) {
  // Starts with the whole width of 100. With all five information fields shown, four times 12 and
  // once 26 leave 26 for the name; with none shown the name gets 100.
  int widthLeft = 100;
  int position = 2;
  for (int field = 2; field <= 6; ++field) {
    // Reads the flags PlayerInformationFields set, so that function must run first. Positions
    // close up: if only fields 3 and 5 are shown, they get positions 2 and 3.
    if (e.Int(u"Report5Fields", field) != 1) continue;
    const int width = field == 4 ? 26 : 12;
    e.SetColumn(5, field, position++, width);
    widthLeft -= width;
  }
  e.SetColumn(5, 1, 1, widthLeft);
}

void ShowFlagsAndLayouts(ReportEditor& e) {
  e.SetInt(u"Report6Fields", 0, 7);
  for (int field : {8, 9, 10}) e.SetInt(u"Report6Fields", 1, field);
  // IncludePoints comes from the file or, for versions below 5, from Below5, which sets it to Y;
  // that block therefore has to run before this one.
  e.SetInt(u"Report6Fields", core::TrimRight(e.Text(u"IncludePoints")) == QLatin1String("Y") ? 1 : 0, 11);
  for (int field : {1, 2, 3}) e.SetInt(u"Report7Fields", 0, field);
  e.SetInt(u"Report7Fields", 1, 4);
  e.SetInt(u"Report7Fields", core::TrimRight(e.Text(u"IncludeScores")) == QLatin1String("Y") ? 1 : 0, 5);

  Consecutive(e, 8, {75, 25});
  Consecutive(e, 10, {3, 16, 23, 5, 16, 37});
  Consecutive(e, 11, {28, 12, 12, 12, 12, 12, 12});
  Consecutive(e, 13, {20, 5, 5, 5, 5, 5, 5, 50});
  const bool tieBreaker = e.setup.Int(u"TieBreak1") == 1 || e.setup.Int(u"TieBreak2") == 1 ||
                          e.setup.Int(u"TieBreak3") == 1;
  // Entry 64 stays at 1 only if at least one of the three tie-breaks is set to 1; this overrides
  // the value ClearColumns gave it.
  e.SetInt(u"Report99Columns", tieBreaker ? 1 : 0, 64);

  for (int report : {2, 3, 4, 5, 9, 10, 11, 13}) e.SetInt(N(report, "PageUsage"), 100);
  for (int report : {8, 99}) e.SetInt(N(report, "PageUsage"), 40);

  static constexpr struct { int Report; int Fields[6]; } kLeftAligned[] = {
      {2, {1, 2, 5, 9, 25}}, {3, {1, 2, 5, 9, 25}}, {4, {1, 2, 5, 9, 25}}, {9, {1, 2, 5, 9}},
      {5, {1, 2, 3, 4, 5, 6}}, {8, {1}}, {10, {1, 2, 3, 5, 6}}, {11, {1}}, {13, {1, 8}}};
  for (const auto& l : kLeftAligned) {
    for (int field : l.Fields) {
      // The lists are padded with zeros to six entries, and 0 is no field number. Fields not
      // listed keep the Center of ClearColumns.
      if (field != 0) e.SetAlign(l.Report, field, kLeft);
    }
  }
}

void Fonts(ReportEditor& e) {
  // Fore colour: -1 leaves it, -2 takes the title's.
  static constexpr struct {
    const char* Element;
    const char* Font;
    const char* Bold;
    const char* Italic;
    int Size;
    int ForeColor;
  } kFonts[] = {
      {"Title", "Times New Roman", "Y", "Y", 18, -1},
      {"SubTitle", "Arial", "Y", "N", 12, 1},
      {"AsOfTitle", "Arial", "N", "Y", 10, 1},
      {"Heading", "Arial", "N", "N", 8, -1},
      {"Data", "Arial", "N", "N", 6, -1},
      {"Footer", "Arial", "N", "Y", 10, -2},
      {"Hyperlink", "Arial", "N", "N", 8, 1},
      {"Instructions", "Arial", "N", "Y", 10, 1},
      {"TieBreak", "Arial", "N", "N", 8, 1},
      {"Scoring", "Arial", "N", "N", 8, 1},
      {"Comments", "Arial", "N", "N", 8, 1},
      {"PlayerData", "Arial", "N", "N", 8, 1},
      {"PlayerHeading", "Arial", "N", "N", 10, 1},
  };
  for (const auto& f : kFonts) {
    e.SetText(MemberName(f.Element, "FontName"), QLatin1String(f.Font));
    e.SetText(MemberName(f.Element, "FontBold"), QLatin1String(f.Bold));
    e.SetText(MemberName(f.Element, "FontItalic"), QLatin1String(f.Italic));
    e.SetInt(MemberName(f.Element, "FontSize"), f.Size);
    // The title colour is whatever the record holds by now: 9 if Below4 ran, otherwise the file's
    // own. A -1 matches neither this test nor the next, so those colours are left as they are.
    if (f.ForeColor == -2) e.SetInt(MemberName(f.Element, "ForeColor"), e.Int(u"TitleForeColor"));
    if (f.ForeColor >= 0) e.SetInt(MemberName(f.Element, "ForeColor"), f.ForeColor);
  }
  e.SetInt(u"HeadingAlign", 2);
  Texts(e, {u"FooterHTMLFile", u"HeaderHTMLFile", u"CustomFooter"}, QString());
  e.SetInt(u"LineColor", 1);
  e.SetInt(u"LineSize", 2);
  e.SetText(u"LineOnOff", QStringLiteral("Y"));
  e.SetInt(u"BodyBackgroundColor", 19);
  e.SetInt(u"HyperlinkLocation", 3);
  e.SetInt(u"HyperlinkStyle", 1);
  e.SetText(u"Footer", QStringLiteral("D"));
  e.SetText(u"Instructions1", QStringLiteral("Return to me when done"));
  e.SetText(u"Instructions2", QStringLiteral("before the tourney begins"));
}

void PaperLayout(ReportEditor& e) {
  Ints(e, {u"HeadingTop", u"HeadingLeft", u"BodyTop", u"BodyLeft"}, 0);
  for (const char* side : {"S", "D"}) {
    e.SetInt(MemberName("Round", 1, "Width", side), 1500);
    for (int round = 2; round <= 6; ++round) e.SetInt(MemberName("Round", round, "Width", side), 1000);
    e.SetInt(MemberName("PlayerInfoPos", side), 2000);
    e.SetInt(MemberName("GameHeight", side), 250);
    e.SetInt(MemberName("GameSpacing", side), 25);
    e.SetInt(MemberName("RegionSpacing", side), 50);
  }
  e.SetInt(u"ChampionWidthS", 1000);
  Texts(e, {u"PhysicalPage", u"ShowGuides"}, QStringLiteral("Y"));
  e.SetText(u"OrientationType", QStringLiteral("R"));
  e.SetText(u"DualSidedBracketsOrientation", QStringLiteral("L"));
  e.SetText(u"SingleSidedBracketsOrientation", QStringLiteral("P"));
  for (int report : {2, 3, 4, 5, 9, 13}) e.SetText(N(report, "Orientation"), QStringLiteral("L"));
  for (int report : {8, 10, 11, 12, 99}) e.SetText(N(report, "Orientation"), QStringLiteral("P"));

  e.SetText(u"HTMLExtension", QStringLiteral(".html"));
  // Keeps the first twelve characters and adds one along with the report 13 settings below; the
  // twelve Ys of Below4 become thirteen.
  e.SetText(u"PackageList", e.Text(u"PackageListOLD").left(12) + u'Y');
  e.SetText(u"Report13BreakType", QStringLiteral("C"));
  e.SetInt(u"Report13PlaceCount", 10);
  e.SetText(u"Report13Break", QStringLiteral("N"));
  e.SetInt(u"Report13BreakCount", 100);
  e.SetText(u"Report13Title", QStringLiteral("Player Scenarios"));
}

}  // namespace

void Below3(ReportEditor& e) {
  Texts(e, {u"CurrentStandingsType", u"ProjectedStandingsType"}, QStringLiteral("E"));
  static const char* const kTitles[] = {"Tournament Pick Sheet", "Current Standings", "Projected Standings",
                                        "Configurable Standings", "Player Listing", "Player Picks",
                                        "Tournament Results", "Champions Summary", "Tournament Scenarios",
                                        "Tournament History", "Tournament Summary", "Player Summary",
                                        "Player Scenarios"};
  // Report numbers start at 1 and the array at 0; number 99 lies outside the run and gets its
  // title separately.
  for (int report = 1; report <= 13; ++report) e.SetText(N(report, "Title"), QLatin1String(kTitles[report - 1]));
  e.SetText(u"Report99Title", QStringLiteral("Report Package"));
}

void Below4(ReportEditor& e) {
  e.SetText(u"Scenario_Type", QStringLiteral("N"));
  e.SetInt(u"Scenario_Places", 10);
  e.SetText(u"ScenarioStandingsType", QStringLiteral("E"));
  e.SetText(u"Report5PrintType", QStringLiteral("A"));
  Ints(e, {u"Report5Info4YN", u"Report5Info5YN"}, 0);
  e.SetInt(u"SummarySort", 1);
  Texts(e, {u"Report2Break", u"Report3Break", u"Report4Break", u"Report5Break", u"PickSheet1Row"}, QStringLiteral("N"));
  Ints(e, {u"Report2BreakCount", u"Report3BreakCount", u"Report4BreakCount", u"Report5BreakCount"}, 100);
  Texts(e, {u"Report2BreakType", u"Report3BreakType", u"Report9BreakType"}, QStringLiteral("C"));
  Ints(e, {u"Report2PlaceCount", u"Report3PlaceCount", u"Report9PlaceCount"}, 10);
  // Stored as texts, not numbers; Below8 later parses them before shifting them.
  Texts(e, {u"ReportSort1Listindex", u"ReportSort2Listindex", u"ReportSort3Listindex"}, QStringLiteral("0"));
  Texts(e, {u"ReportSort1Asc", u"ReportSort2Asc", u"ReportSort3Asc"}, QStringLiteral("Y"));
  e.SetText(u"PackageListOLD", QStringLiteral("YYYYYYYYYYYY"));
  e.SetInt(u"HeadingBackColor", 3);
  e.SetInt(u"HeadingForeColor", 15);
  e.SetInt(u"DataOddForeColor", 1);
  e.SetInt(u"DataOddBackColor", 17);
  e.SetInt(u"DataEvenForeColor", 1);
  e.SetInt(u"DataEvenBackColor", 18);
  // Fonts copies this colour to the footer, so it must be set before Below6 runs.
  e.SetInt(u"TitleForeColor", 9);
  e.SetInt(u"CorrectPickForeColor", 1);
  e.SetInt(u"WrongPickForeColor", 12);
  e.SetInt(u"NotPlayedForeColor", 2);
  e.SetText(u"Report12Break", QStringLiteral("Y"));
  e.SetInt(u"Report12BreakCount", 20);
  // Only the standard title is replaced, so a different title of report 8 survives. After Below3
  // the title is already Champions Summary and nothing happens.
  if (e.Text(u"Report8Title").trimmed() == QLatin1String("Tournament Summary")) {
    e.SetText(u"Report8Title", QStringLiteral("Champions Summary"));
  }
  e.SetText(u"Report11Title", QStringLiteral("Tournament Summary"));
  e.SetText(u"Report12Title", QStringLiteral("Player Summary"));
  e.SetText(u"Report99Title", QStringLiteral("Report Package"));
}

void Below5(ReportEditor& e) {
  e.SetText(u"Strikeout", QStringLiteral("N"));
  Ints(e, {u"CellPadding", u"CellSpacing"}, 0);
  e.SetText(u"BackImage", QString());
  // Below6 reads both to decide field 11 of report 6 and field 5 of report 7, so a file below
  // version 5 gets them switched on.
  Texts(e, {u"IncludePoints", u"IncludeScores"}, QStringLiteral("Y"));
}

// The order matters: ClearColumns resets the tables first, PlayerInformationFields sets the flags
// PlayerListing reads, and the standings types must be in place from the file, Below3 or Below4.
// Report 4 gets the E layout whatever those types say.
void Below6(ReportEditor& e) {
  ClearColumns(e);
  PlayerInformationFields(e);
  StandingsLayout(e, 2, e.Text(u"CurrentStandingsType"));
  StandingsLayout(e, 3, e.Text(u"ProjectedStandingsType"));
  StandingsLayout(e, 9, e.Text(u"ScenarioStandingsType"));
  StandingsLayout(e, 4, QStringLiteral("E"));
  PlayerListing(e);
  ShowFlagsAndLayouts(e);
  Fonts(e);
  PaperLayout(e);
}

}  // namespace upgrade::report
