// Report Setup's Defaults button on the open dialog: the plain settings, the titles, the
// layouts by pool kind and size, the package list, what stays, Cancel, and a failure.
#include "ui/reportsettings/forms/setupdefaults.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <functional>
#include <memory>

#include "bracket/defaults.h"
#include "core/settings.h"
#include "platform/forms/flexgrid.h"
#include "pool/colortables.h"
#include "pool/state.h"
#include "reports/state.h"
#include "setup/templates.h"
#include "tests/support/answerer.h"
#include "tests/support/lookpool.h"
#include "tests/support/support.h"
#include "ui/reportsettings/forms/frmReportSetup.h"
#include "ui/reportsettings/forms/validatesetup.h"
#include "ui/reportsettings/layouts.h"

namespace {

using reportsettings_forms::frmReportSetup;
using testsupport::answerer;
using testsupport::Click;
using testsupport::ControlAs;

// Tests the Defaults button on a record that was deliberately moved away from its defaults, so a
// setting the button skips keeps its spoiled value and shows up. The checks read either the open
// form, before Ok, or the record, after Ok.
class SetupDefaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::AppSettings().SetDefaults();
    // The blanks around the font name are expected to be gone when the name reaches the
    // instruction font.
    core::AppSettings().SetValue(QStringLiteral("Report Font Name"), QStringLiteral("  Liberation Serif  "));
    reports::state() = reports::State{};
    auto& hooks = reportsettings_forms::reportSetupHooks();
    hooks = {};
    // The form reaches its checks, its defaults and the package item check through these hooks,
    // which the line above has just emptied. They have to be set before a form is opened and used.
    hooks.Checks = reportsettings_forms::ValidateReportSetup;
    hooks.Defaults = reportsettings_forms::ReportSetupDefaults;
    hooks.PackageItemCheck = reportsettings_forms::RefuseUnavailablePackageItem;
    // A history file is part of the normal setup because the package list depends on it: without
    // one, the tenth report is left out of the default package.
    setup::templateRecord().HistoryFile = QStringLiteral("tourney.his");
    Shape(64, "B");
  }
  // A new pool's records on the pool's own shape, then set away from the defaults.
  void Shape(int size, const char* format, const std::function<void(pool::SetupRecord&)>& more = {}) {
    testsupport::ShapeLookPool(pool::state(), size, format);
    bracket::NewPoolDefaults(bracket::kPoolManagerCaller, pool::state());
    // A copy by value, because shaping the pool again on the next line works on the same state.
    const pool::ReportRecord report = pool::state().Report;
    testsupport::ShapeLookPool(pool::state(), size, format);
    pool::state().Report = report;
    pool::SetupRecord& setup = pool::state().Setup;
    setup.SetInt(u"SeasonTimes", 1);
    for (int n = 1; n <= 5; ++n) setup.SetText(QStringLiteral("PlayerInfo%1LAB").arg(n), QStringLiteral("Info %1").arg(n));
    // An empty function tests as false, so cases given as {} skip this. It runs after the new
    // pool's record was made, so a layout that follows these settings must come from the Defaults
    // button.
    if (more) more(setup);
    Spoil(pool::state().Report);
    pool::state().PoolChanged = QStringLiteral("N");
  }
  // Chooses values that differ from what the tests expect after Defaults, for example 4000
  // scenarios against 128 and page usage 60 against 100.
  static void Spoil(pool::ReportRecord& r) {
    r.SetText(u"Report2Title", QStringLiteral("Who Leads"));
    r.SetText(u"GameSummary", QStringLiteral("N"));
    r.SetText(u"Strikeout", QStringLiteral("Y"));
    r.SetInt(u"CorrectPickForeColor", 20);
    r.SetInt(u"CorrectPickForeColorCustom", 0x123456);
    r.SetText(u"Instructions1", QStringLiteral("Hand in by Friday"));
    r.SetText(u"InstructionsFontName", QStringLiteral("Courier"));
    r.SetInt(u"InstructionsFontSize", 14);
    r.SetText(u"InstructionsFontItalic", QStringLiteral("N"));
    r.SetText(u"Report5PrintType", QStringLiteral("4"));
    r.SetText(u"Report2Break", QStringLiteral("Y"));
    r.SetInt(u"Report2BreakCount", 40);
    r.SetText(u"Report3BreakType", QStringLiteral("P"));
    r.SetInt(u"Report3PlaceCount", 3);
    r.SetText(u"Report12Break", QStringLiteral("N"));
    r.SetInt(u"Report12BreakCount", 7);
    r.SetInt(u"Report11PageUsage", 60);
    r.SetInt(u"MaxScenarios", 4000);
    r.SetInt(u"ScenarioSort", 1);
    r.SetInt(u"SummarySort", 0);
    r.SetInt(u"Report2Fields", 0, 8);  // Pick Breakdown off, its width to the name
    // The widths still add up to 100: the breakdown's 14 go to the name, which grows from 20 to
    // 34.
    r.SetInt(u"Report2FieldWidth", 34, 2);
    r.SetText(u"Report2Align", QStringLiteral("Right"), 1);
    // An even 50 and 50 against the default 75 and 25. The failure test also uses this 50 to
    // recognise a layout that was not reached.
    r.SetInt(u"Report8FieldWidth", 50, 1);
    r.SetInt(u"Report8FieldWidth", 50, 2);
    r.SetInt(u"Report7Fields", -1, 1);
    r.SetText(u"PackageList", QStringLiteral("NNNNNNNNNNNNNNNNN"));
  }
  // The form is returned still open and not saved, so a test can look at the controls before it
  // presses Ok or Cancel.
  std::unique_ptr<frmReportSetup> OpenAndDefault() {
    auto form = std::make_unique<frmReportSetup>();
    form->show();
    Click(form.get(), QStringLiteral("BUT_Reset"));
    return form;
  }
  // Defaults, then Ok: the record as stored.
  pool::ReportRecord& DefaultAndSave() {
    auto form = OpenAndDefault();
    Click(form.get(), QStringLiteral("BUT_Ok"));
    // If a check refuses the Ok, the prompts shown so far are joined into the failure text and
    // tell the reason.
    EXPECT_TRUE(form->ReportSetupAccepted) << answerer().Prompts().join(QLatin1Char('|')).toStdString();
    return pool::state().Report;
  }
  static QString Box(QWidget* form, const char* name) { return ControlAs<QLineEdit>(form, QString::fromLatin1(name))->text(); }
  static bool On(QWidget* form, const char* name) {
    // Check boxes and radio buttons share QAbstractButton, so one helper reads both.
    return ControlAs<QAbstractButton>(form, QString::fromLatin1(name))->isChecked();
  }
  static int Entry(QWidget* form, const char* name) { return ControlAs<QComboBox>(form, QString::fromLatin1(name))->currentIndex(); }
  // field -> (position, width) as stored.
  static std::map<int, std::pair<int, int>> Stored(const pool::ReportRecord& r, int report) {
    std::map<int, std::pair<int, int>> shown;
    for (int field = 1; field <= 40; ++field) {
      const int position = r.Int(QStringLiteral("Report%1Fields").arg(report), field);
      // Fields that are not shown are left out, so comparing two maps also catches an additional
      // column. The test for a value above 0 suits position layouts only; the -1 of a flag layout
      // would be skipped.
      if (position > 0) shown[field] = {position, r.Int(QStringLiteral("Report%1FieldWidth").arg(report), field)};
    }
    return shown;
  }
};

TEST_F(SetupDefaultsTest, PlainSettingsTitlesAndInstructionsComeBackUnasked) {
  auto form = OpenAndDefault();
  QWidget* f = form.get();
  // Defaults must run without asking or announcing anything.
  EXPECT_TRUE(answerer().Boxes().empty());
  EXPECT_EQ(form->ReportSetupChanged, QStringLiteral("Y"));
  const struct {
    const char* box;
    const char* text;
  } kBoxes[] = {
      {"TXT_Report1Title", "TOURNAMENT PICK SHEET"}, {"TXT_Report2Title", "CURRENT STANDINGS"},
      {"TXT_Report12Title", "PLAYER SUMMARY"},       {"TXT_Report17Title", "SEASON STANDINGS"},
      {"TXT_Report99Title", "REPORT PACKAGE"},        {"Instructions(0)", "Return to me when done"},
      {"Instructions(1)", "before the tourney begins"}, {"TXT_Report2BreakCount", "100"},
      {"TXT_Report3PlaceCount", "10"},                {"TXT_ShowEliminatedPlaces", "10"},
      {"TXT_Report11PageUsage", "100"},               {"TXT_Report99PageUsage", "100"},
      {"TXT_Report9PlaceCount", "10"},                {"TXT_Report12BreakCount", "20"},
      {"TXT_Report13BreakCount", "100"},              {"TXT_Report13PlaceCount", "10"},
      {"TXT_MaxScenarios", "128"},
  };
  for (const auto& b : kBoxes) EXPECT_EQ(Box(f, b.box), QString::fromLatin1(b.text)) << b.box;
  const struct {
    const char* control;
    bool on;
  } kTicks[] = {{"cbGameSummary", true},     {"CB_WebPrintable", true},   {"CB_StrikeOut", false},
                {"PrintAll", true},          {"Report2Break", false},     {"Report2AllPlayers", true},
                {"Report3AllPlayers", true}, {"Report17AllPlayers", true}, {"Report2ShowEliminated", false},
                {"Report9AllPlayers", true}, {"Report12Break", true},     {"Report13Break", false},
                {"Report13AllPlayers", true}};
  for (const auto& t : kTicks) EXPECT_EQ(On(f, t.control), t.on) << t.control;
  const struct {
    const char* list;
    int entry;
    // The colour members are copied when this table is built, which is after the Defaults click,
    // so they are already the new values.
    qint64 rgb;
  } kLists[] = {{"CorrectPickForeColor", 1, form->CorrectPickRGB}, {"WrongPickForeColor", 12, form->WrongPickRGB},
                {"NotPlayedForeColor", 2, form->NotPlayedRGB},     {"TieForeColor", 5, form->TieRGB},
                {"InstructionsForeColor", 1, form->InstructionsRGB}};
  for (const auto& l : kLists) {
    EXPECT_EQ(Entry(f, l.list), l.entry) << l.list;
    // The list entry and the colour number are kept separately, so both must change together;
    // otherwise the spoiled 0x123456 would stay behind entry 1.
    EXPECT_EQ(l.rgb, pool::PaperColorOfIndex(l.entry)) << l.list;
  }
  EXPECT_EQ(Entry(f, "YesNoInfo4"), 0);
  // "Print all" is the default choice, so the Yes/No list belonging to a player information filter
  // is disabled.
  EXPECT_FALSE(ControlAs<QWidget>(f, QStringLiteral("YesNoInfo4"))->isEnabled());
  EXPECT_EQ(Entry(f, "ddScenarioSort"), 0);
  EXPECT_EQ(Entry(f, "SummarySort"), 1);
  EXPECT_EQ(form->InstructionsFont.Name, QStringLiteral("Liberation Serif"));
  EXPECT_EQ(form->InstructionsFont.Size, 10);
  EXPECT_FALSE(form->InstructionsFont.Bold);
  EXPECT_TRUE(form->InstructionsFont.Italic);
  // Pictures are saved only when the environment names a folder, and no check depends on them. The
  // file names count pages from 1, so index 17 becomes 18.
  if (const QString shots = qEnvironmentVariable("BRACKORA_SHOT_DIR"); !shots.isEmpty()) {
    for (int index : {0, 1, 5, 17}) {
      form->SelectReportInList(index);
      form->grab().save(shots + QStringLiteral("/reportsetup-defaults-%1.png").arg(index + 1));
    }
  }

  // Up to here only the form was examined. Ok now has to carry the same defaults into the record
  // and mark the pool as changed.
  Click(f, QStringLiteral("BUT_Ok"));
  ASSERT_TRUE(form->ReportSetupAccepted);
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));
  const pool::ReportRecord& r = pool::state().Report;
  EXPECT_EQ(r.Text(u"Report2Title").trimmed(), QStringLiteral("CURRENT STANDINGS"));
  EXPECT_EQ(r.Text(u"InstructionsFontItalic"), QStringLiteral("Y"));
  EXPECT_EQ(r.Int(u"MaxScenarios"), 128);
}

TEST_F(SetupDefaultsTest, LayoutsFollowThePoolsKindAndSize) {
  using Columns = std::map<int, std::pair<int, int>>;
  const struct Case {
    const char* name;
    int size;
    const char* format;
    std::function<void(pool::SetupRecord&)> more;
    // Each set of widths adds up to 100, and the name, field 2, takes up what a missing column
    // leaves. With two teams field 8 is dropped and 20 + 14 = 34; with several seasons field 30 is
    // dropped and 47 + 5 = 52.
    Columns standings;  // reports 2 and 4
  } kCases[] = {
      {"bracket pool", 64, "B", {},
       {{1, {1, 5}}, {30, {2, 5}}, {2, {3, 20}}, {3, {4, 8}}, {4, {5, 8}}, {31, {6, 10}}, {5, {7, 13}}, {6, {8, 6}},
        {7, {9, 6}}, {8, {10, 14}}, {9, {11, 5}}}},
      {"bracket pool of two teams initially", 64, "B", [](pool::SetupRecord& s) { s.SetInt(u"InitialNumberOfTeams", 2); },
       {{1, {1, 5}}, {30, {2, 5}}, {2, {3, 34}}, {3, {4, 8}}, {4, {5, 8}}, {31, {6, 10}}, {5, {7, 13}}, {6, {8, 6}},
        {7, {9, 6}}, {9, {10, 5}}}},
      {"head-to-head, one period", 32, "H", {},
       {{1, {1, 6}}, {30, {2, 5}}, {2, {3, 47}}, {3, {4, 8}}, {4, {5, 8}}, {31, {6, 10}}, {6, {7, 8}}, {7, {8, 8}}}},
      {"head-to-head of several seasons", 32, "H", [](pool::SetupRecord& s) { s.SetInt(u"SeasonTimes", 3); },
       {{1, {1, 6}}, {2, {2, 52}}, {3, {3, 8}}, {4, {4, 8}}, {31, {5, 10}}, {6, {6, 8}}, {7, {7, 8}}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    Shape(c.size, c.format, c.more);
    // The reference is to the record in the pool state, so it has to be read before the next round
    // shapes the pool again.
    const pool::ReportRecord& r = DefaultAndSave();
    EXPECT_EQ(Stored(r, 2), c.standings);
    EXPECT_EQ(Stored(r, 4), c.standings);
    EXPECT_EQ(r.Text(u"Report2Align", 1).trimmed(), QStringLiteral("Left"));
    EXPECT_EQ(r.Text(u"Report2Align", 3).trimmed(), QStringLiteral("Center"));
    // The spoiled 50 and 50 must be replaced by the default pair, which again fills 100.
    EXPECT_EQ(Stored(r, 8), (Columns{{1, {1, 75}}, {2, {2, 25}}}));
    // Report 7 holds flags instead of positions, so a shown row is -1. Row 1 was switched on by
    // Spoil and must be off again.
    EXPECT_EQ(r.Int(u"Report7Fields", 1), 0);
    EXPECT_EQ(r.Int(u"Report7Fields", 4), -1);
  }
}

TEST_F(SetupDefaultsTest, PlayerListingSummaryFlagsAndPackageByPool) {
  const struct Case {
    const char* name;
    int size;
    const char* format;
    std::function<void(pool::SetupRecord&)> more;
    // A bracket of 16 teams has 15 games, and they are the last of the 63: 63 - 15 + 1 = 49. With
    // 64 teams the first is 1. A 0 marks the head-to-head case, where the game rows are not
    // checked.
    int firstGame;  // Player Summary game rows shown, first..63
    bool tie;
    const char* package;
  } kCases[] = {
      {"16-team bracket", 16, "B", {}, 49, false, "YYYYYYYYYYYYYYYYN"},
      {"16-team bracket, final's points break ties", 16, "B", [](pool::SetupRecord& s) { s.SetInt(u"TieBreak2", 1); },
       49, true, "YYYYYYYYYYYYYYYYN"},
      {"round-by-round bracket of seasons", 64, "B",
       [](pool::SetupRecord& s) {
         s.SetText(u"RoundByRound", QStringLiteral("Y"));
         s.SetInt(u"SeasonTimes", 2);
       },
       1, false, "YYYYYYYNNYYYNYYYY"},
      {"round-by-round head-to-head", 64, "H", [](pool::SetupRecord& s) { s.SetText(u"RoundByRound", QStringLiteral("Y")); },
       0, false, "YYYYYYYNNYYYYYYYN"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    Shape(c.size, c.format, [&](pool::SetupRecord& s) {
      // Replaces the label that Shape has just set, so the third information field counts as
      // undefined in every case. The case's own change follows it.
      s.SetText(u"PlayerInfo3LAB", QStringLiteral("(Not used)"));
      if (c.more) c.more(s);
    });
    const pool::ReportRecord& r = DefaultAndSave();
    // Information field n is field n + 1 here, so the undefined third one leaves out field 4.
    // Positions close up, giving field 5 position 4, and the widths are 52 + 4 x 12 = 100.
    EXPECT_EQ(Stored(r, 5), (std::map<int, std::pair<int, int>>{{1, {1, 52}}, {2, {2, 12}}, {3, {3, 12}}, {5, {4, 12}},
                                                                 {6, {5, 12}}}));
    EXPECT_EQ(r.Int(u"Report1Fields", 4), 0);
    EXPECT_EQ(r.Int(u"Report6Fields", 5), -1);
    if (c.firstGame > 0) {
      for (int game = 1; game <= 63; ++game) {
        EXPECT_EQ(r.Int(u"Report99Columns", game), game >= c.firstGame ? -1 : 0) << game;
      }
    }
    // Row 64 is separate from the games and follows the tie-break setting alone, so it is checked
    // in the head-to-head case too.
    EXPECT_EQ(r.Int(u"Report99Columns", 64), c.tie ? -1 : 0);
    EXPECT_EQ(r.Text(u"PackageList").left(17), QString::fromLatin1(c.package));
  }
  Shape(64, "B");
  // Clears the history file on an otherwise ordinary pool, so the "N" in tenth place can be traced
  // to that alone.
  setup::templateRecord().HistoryFile.clear();
  EXPECT_EQ(DefaultAndSave().Text(u"PackageList").left(17), QStringLiteral("YYYYYYYYYNYYYYYYN"));
}

TEST_F(SetupDefaultsTest, WinLossAndTheEntryDeadlineKeepWhatTheyHad) {
  Shape(32, "H");
  pool::ReportRecord& r = pool::state().Report;
  // The default layout for this pool has eight columns, so 9 is the next free position and the
  // kept column does not collide with a default one.
  r.SetInt(u"Report2Fields", 9, 32);  // Win-Loss on
  r.SetInt(u"Report2FieldWidth", 10, 32);
  r.SetText(u"Report2Align", QStringLiteral("Right"), 32);
  r.SetInt(u"Report1Fields", 0, 12);  // Entry Deadline off
  auto form = OpenAndDefault();
  // Defaults has run but nothing is saved yet, so the kept values are read from the grid: Include
  // and Pos both show 9, and Width shows 10.
  platform_forms::FlexGrid* standings = form->ReportFields(1);
  EXPECT_EQ(standings->TextMatrix(32, 1), QStringLiteral("9"));
  EXPECT_EQ(standings->TextMatrix(32, 2), QStringLiteral("Right"));
  EXPECT_EQ(standings->TextMatrix(32, 3), QStringLiteral("9"));
  EXPECT_EQ(standings->TextMatrix(32, 4), QStringLiteral("10"));
  EXPECT_EQ(form->ReportFields(0)->TextMatrix(12, 1), QStringLiteral("0"));
  // The kept column makes the layout 110% wide: Ok offers the repair.
  answerer().ExpectQuestion(core::IDNO);
  Click(form.get(), QStringLiteral("BUT_Ok"));
  EXPECT_FALSE(form->ReportSetupAccepted);
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Field Widths"));
  EXPECT_TRUE(answerer().Boxes()[0].prompt.contains(QStringLiteral("Current width is 110%")));
}

TEST_F(SetupDefaultsTest, DefaultsThenCancelLeavesTheRecordByteIdentical) {
  const QByteArray before = pool::state().Report.Image();
  auto form = OpenAndDefault();
  // Shows that the defaults really reached the form; without this, an unchanged record would also
  // fit a button that did nothing.
  EXPECT_EQ(Box(form.get(), "TXT_Report2Title"), QStringLiteral("CURRENT STANDINGS"));
  Click(form.get(), QStringLiteral("BUT_Cancel"));
  EXPECT_FALSE(form->ReportSetupAccepted);
  EXPECT_EQ(pool::state().Report.Image(), before);
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("N"));
}

TEST_F(SetupDefaultsTest, ThePackageListTakesTheTitlesOnlyWhenItIsRebuilt) {
  auto form = std::make_unique<frmReportSetup>();
  form->show();
  auto* list = ControlAs<QListWidget>(form.get(), QStringLiteral("PackageList"));
  const QString shown = list->item(4)->text();
  ControlAs<QLineEdit>(form.get(), QStringLiteral("TXT_Report5Title"))->setText(QStringLiteral("Our Players"));
  // Editing the title box leaves the list text alone. The list takes its texts from the titles
  // when Defaults rebuilds it, and by then the title is the default one again.
  EXPECT_EQ(list->item(4)->text(), shown);
  Click(form.get(), QStringLiteral("BUT_Reset"));
  EXPECT_EQ(list->item(4)->text(), QStringLiteral("PLAYER LISTING"));
  EXPECT_EQ(list->currentRow(), 0);
  // The flag must be back to "N" when the rebuild has ended.
  EXPECT_EQ(form->PackageListRebuilding, QStringLiteral("N"));
}

TEST_F(SetupDefaultsTest, AFailureStopsWhereItHappenedAndSaysWhy) {
  auto form = std::make_unique<frmReportSetup>();
  form->show();
  // Deleting a child widget also removes it from its parent, so the form no longer finds a control
  // by this name. That makes Defaults fail partway at a known step.
  delete ControlAs<QLineEdit>(form.get(), QStringLiteral("TXT_MaxScenarios"));
  // Read before the click, so that it can be compared with the state after the failure.
  const QString widthBefore = form->ReportFields(7)->TextMatrix(1, 4);
  Click(form.get(), QStringLiteral("BUT_Reset"));
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt,
            QStringLiteral("An error has been encountered trying to default the report information.\n\nError number: 91 - "
                           "Object variable or With block variable not set (TXT_MaxScenarios)"));
  EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Brackora Pro Message"));
  // The steps done before the failure are kept and not rolled back, so the title is already the
  // default one.
  EXPECT_EQ(Box(form.get(), "TXT_Report2Title"), QStringLiteral("CURRENT STANDINGS"));  // an earlier step
  EXPECT_EQ(form->ReportFields(7)->TextMatrix(1, 4), widthBefore);                       // a later one
  // Confirms that the untouched width is the spoiled 50 and not the default 75; otherwise the
  // comparison above could pass even if the layout step had run.
  EXPECT_EQ(widthBefore, QStringLiteral("50"));
}

}  // namespace
