/*
 * Shows one standings entry as a fixed-size window of captioned values. The constructor builds
 * every frame from small tables of object names and captions, and filling the window afterwards
 * finds each label again by its object name, so those names are the link between the two halves.
 * The entry is read from the shared scoring state and the captions and visibility rules from the
 * pool's setup record. Entry numbers start at 1, and a number outside the table leaves the labels
 * with their starting texts.
 */
#include "ui/entry/PlyrSumm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "bracket/geometry.h"
#include "core/feedback.h"
#include "core/state.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/text.h"
#include "pool/state.h"
#include "scoring/state.h"

namespace ui_entry {
namespace {

// One row of a frame. Label and Value become the object names that PlyrSumm::Value searches for,
// so renaming one here means renaming it in Form_Load, ShowCorrectPicks or the kCount tables too.
// Caption is the text on screen.
struct Pair {
  const char* Label;
  const char* Value;
  const char* Caption;
};

// A frame of label : value rows, each label with its design caption and each value "0".
QGroupBox* PairFrame(const char* name, const QString& title, std::initializer_list<Pair> rows, QWidget* parent) {
  auto* frame = new QGroupBox(title, parent);
  frame->setObjectName(QString::fromLatin1(name));
  auto* grid = new QGridLayout(frame);
  int r = 0;
  for (const Pair& p : rows) {
    auto* label = new QLabel(QString::fromLatin1(p.Caption), frame);
    label->setObjectName(QString::fromLatin1(p.Label));
    auto* value = new QLabel(QStringLiteral("0"), frame);
    value->setObjectName(QString::fromLatin1(p.Value));
    // Plain text keeps a player or team name containing markup characters from being drawn as rich
    // text.
    value->setTextFormat(Qt::PlainText);
    value->setMinimumWidth(60);
    grid->addWidget(label, r, 0);
    grid->addWidget(value, r, 1);
    ++r;
  }
  grid->setColumnStretch(1, 1);
  // After the loop r is the number of rows, so this stretches the empty row below the last one and
  // keeps the pairs together at the top when the neighbouring frame is taller.
  grid->setRowStretch(r, 1);
  return frame;
}

// Entry k of this table and entry k of kCountValues form one line of "Teams Picked Correctly", top
// to bottom. Both must match the names given to Frame3 in the constructor.
constexpr const char* kCountLabels[6] = {"Lab_R1", "Lab_R2", "Lab_R3", "Lab_R4", "Lab_R5", "Lab_R6"};
constexpr const char* kCountValues[6] = {"LAB_32", "LAB_16", "LAB_8", "LAB_4", "LAB_2", "LAB_1"};

}  // namespace

std::vector<CorrectPicksLine> CorrectPicksLines(int initialNumberOfTeams, const QString& championName) {
  // FirstRound is the round a field of that size starts in: each halving of the teams starts one
  // round later.
  static const struct {
    int Teams;
    int FirstRound;
  } kSizes[] = {{64, 1}, {32, 2}, {16, 3}, {8, 4}, {4, 5}, {2, 6}};
  static const char* const kFinals[5] = {"Final 32:", "Final 16:", "Final 8:", "Final 4:", "Final 2:"};
  for (const auto& size : kSizes) {
    if (size.Teams != initialNumberOfTeams) continue;
    std::vector<CorrectPicksLine> lines;
    // kFinals is indexed by round - 1. For 16 teams the rounds 3, 4 and 5 give "Final 8:", "Final
    // 4:" and "Final 2:", and the champion line makes four. 64 teams give six lines, as many as
    // the frame has label pairs; 2 teams skip this loop and get the champion line alone.
    for (int round = size.FirstRound; round <= 5; ++round) lines.push_back({QString::fromLatin1(kFinals[round - 1]), round});
    lines.push_back({QStringLiteral("Picked ") + core::TrimRight(championName) + QStringLiteral(":"), 6});
    return lines;
  }
  return {};
}

QString ChampionResultText(int status) {
  if (status == 2) return QStringLiteral("??");
  return status == 1 ? QStringLiteral("YES") : QStringLiteral("No");
}

PlyrSumm::PlyrSumm(int row, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("PlyrSumm"));
  setWindowTitle(QStringLiteral("Player Summary"));
  setModal(true);

  QGroupBox* general = PairFrame("Frame2", QStringLiteral("General"),
                                 {{"PlayerIDLAB", "PlayerID", "Player ID:"},
                                  {"Label10", "TotalPoints", "Total Points:"},
                                  {"Label12", "PossiblePoints", "Possible Points:"},
                                  {"LAB_PredictedChamp", "PredictedChamp", "Predicted Champ:"},
                                  {"LAB_PickPct", "LAB_Pick_Percent", "Pick Percentage:"},
                                  {"LAB_TieBreaker", "TieBreaker", "Tie Breaker Pts:"}},
                                 this);
  auto* scoring = new QGroupBox(QStringLiteral("Scoring"), this);
  scoring->setObjectName(QStringLiteral("Frame1"));
  auto* scoringRow = new QHBoxLayout(scoring);
  scoringRow->addWidget(PairFrame("Frame4", QStringLiteral("Total Points"),
                                  {{"Label14", "StandardPoints", "Standard Points:"},
                                   {"Label1", "SeedPoints", "Seed Points:"},
                                   {"Label15", "UnderdogPoints", "Underdog Points:"},
                                   {"LAB_Confidence", "ConfidencePoints", "Confidence Pts:"}},
                                  scoring));
  scoringRow->addWidget(PairFrame("PossibleFrame", QStringLiteral("Possible Points"),
                                  {{"Label19", "PStandardPoints", "Standard Points:"},
                                   {"Label20", "PSeedPoints", "Seed Points:"},
                                   {"Label21", "PUnderdogPoints", "Underdog Points:"},
                                   {"LAB_PConfidence", "PConfidencePoints", "Confidence Pts:"}},
                                  scoring));
  QGroupBox* correct = PairFrame("Frame3", QStringLiteral("Teams Picked Correctly"),
                                 {{"Lab_R1", "LAB_32", "First Round:"},
                                  {"Lab_R2", "LAB_16", "Second Round:"},
                                  {"Lab_R3", "LAB_8", "Regionals:"},
                                  {"Lab_R4", "LAB_4", "Semifinals:"},
                                  {"Lab_R5", "LAB_2", "Finals:"},
                                  {"Lab_R6", "LAB_1", "Final:"}},
                                 this);
  // Frame3 starts its last value as "0" like the others. This puts the undecided text there, which
  // stays if the counts are not filled in.
  Value(QStringLiteral("LAB_1"))->setText(QStringLiteral("??"));

  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName(QStringLiteral("OK_But"));
  ok->setDefault(true);
  auto* help = new QPushButton(QStringLiteral("&Help"), this);
  help->setObjectName(QStringLiteral("BUT_Help"));
  // Without autoDefault, Help does not become the default button when it gets the focus, so Enter
  // still means Ok.
  help->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(help);

  auto* upper = new QHBoxLayout;
  upper->addWidget(general, 3);
  upper->addWidget(correct, 2);
  auto* top = new QVBoxLayout(this);
  top->addLayout(upper);
  top->addWidget(scoring);
  top->addLayout(buttons);
  // The window follows its layout's size hint, so it shrinks when Form_Load hides the tie-breaker,
  // the confidence labels or unused count lines.
  top->setSizeConstraint(QLayout::SetFixedSize);

  // The hourglass set here outlasts the window; Standings::BUT_Summary_Click puts the pointer back
  // once exec returns.
  connect(ok, &QPushButton::clicked, this, [this] {
    core::SetMousePointer(core::POINTER_HOURGLASS);
    accept();
  });
  connect(help, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });
  // This has to come last, because Form_Load looks up labels that must already be descendants of
  // the dialog.
  Form_Load(row);
}

// The search goes through all descendants, so labels inside nested frames are found. An unknown
// name gives null, and the callers use the result unchecked: a name passed here must exist in the
// constructor's tables.
QLabel* PlyrSumm::Value(const QString& name) const { return findChild<QLabel*>(name); }

void PlyrSumm::Form_Load(int row) {
  core_forms::ApplyFormFontDefaults(this);
  const pool::SetupRecord& setup = pool::state().Setup;
  const scoring::State& s = scoring::state();
  // Index 0 of the table is not an entry, so a table of size 21 accepts rows 1 to 20.
  if (row < 1 || row >= static_cast<int>(s.StandingsTable.size())) return;
  const scoring::StandingsRow& e = s.StandingsTable[static_cast<size_t>(row)];
  const auto set = [this](const char* name, const QString& text) { Value(QString::fromLatin1(name))->setText(text); };
  const auto number = [](qint64 n) { return QString::number(n); };

  // Labels show names literally, an ampersand as itself.
  set("PlayerID", core::TrimRight(e.StandingsPlayerID));
  set("PlayerIDLAB", setup.Text(u"PlayerIDLAB").trimmed());
  // Projected entries hold total and possible points exchanged.
  const qint32 possible = e.StandingsPossiblePoints[scoring::POSSIBLE_TOTAL];
  // The two fields are swapped back for display. A projected entry with 150 in
  // StandingsTotalPoints and 90 in the possible total shows Total Points 90 and Possible Points
  // 150.
  const bool projected = s.StandingsKind == QLatin1String("P");
  set("TotalPoints", number(projected ? possible : e.StandingsTotalPoints));
  set("PossiblePoints", number(projected ? e.StandingsTotalPoints : possible));
  const bool bracketPool = setup.BracketOrHeadToHead() == QLatin1String("B");
  set("PredictedChamp", bracketPool ? e.StandingsChampion.trimmed() : QString());
  // The guess matters if any of the three tie-break settings is 1; otherwise both its caption and
  // its value are hidden.
  const bool totalPointsBreak = setup.Int(u"TieBreak1") == 1 || setup.Int(u"TieBreak2") == 1 || setup.Int(u"TieBreak3") == 1;
  if (totalPointsBreak) {
    set("TieBreaker", number(e.StandingsTieBreakerGuess));
  } else {
    Value(QStringLiteral("TieBreaker"))->hide();
    Value(QStringLiteral("LAB_TieBreaker"))->hide();
  }
  set("LAB_Pick_Percent", number(std::lround(static_cast<double>(e.StandingsPickPercentage) * 100)) + QStringLiteral("%"));
  // ShowCorrectPicks indexes the table without a check of its own and relies on the range test
  // above.
  ShowCorrectPicks(row);

  // Captions and values are hidden in both the total and the possible frame. The texts are still
  // set below, which is harmless on hidden labels.
  const bool confidence = setup.Text(u"ConfidenceScoring") == QLatin1String("Y");
  for (const char* name : {"LAB_Confidence", "ConfidencePoints", "LAB_PConfidence", "PConfidencePoints"}) {
    Value(QString::fromLatin1(name))->setVisible(confidence);
  }
  set("StandardPoints", number(e.StandingsPointsByKind[scoring::BY_STANDARD]));
  set("SeedPoints", number(e.StandingsPointsByKind[scoring::BY_SEED]));
  set("UnderdogPoints", number(e.StandingsPointsByKind[scoring::BY_UNDERDOG]));
  set("ConfidencePoints", number(e.StandingsPointsByKind[scoring::BY_CONFIDENCE]));
  set("PStandardPoints", number(e.StandingsPossiblePoints[scoring::POSSIBLE_STANDARD]));
  set("PSeedPoints", number(e.StandingsPossiblePoints[scoring::POSSIBLE_SEED]));
  set("PUnderdogPoints", number(e.StandingsPossiblePoints[scoring::POSSIBLE_UNDERDOG]));
  set("PConfidencePoints", number(e.StandingsPossiblePoints[scoring::POSSIBLE_CONFIDENCE]));
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// Collects the caption and value pairs first and then lays them over the six fixed label pairs. A
// head-to-head pool gets a single count, a bracket pool one line per round from its starting size.
void PlyrSumm::ShowCorrectPicks(int row) {
  const pool::SetupRecord& setup = pool::state().Setup;
  const scoring::StandingsRow& e = scoring::state().StandingsTable[static_cast<size_t>(row)];
  // StandingsRoundPicks is indexed by the round number itself, not round - 1. Round 6 has its own
  // field, which holds the champion status instead of a count.
  const auto roundValue = [&e](int round) {
    return round == 6 ? e.StandingsChampionStatus : e.StandingsRoundPicks[static_cast<size_t>(round)];
  };
  std::vector<std::pair<QString, QString>> lines;
  if (setup.BracketOrHeadToHead() == QLatin1String("H")) {
    // The round comes from the current NumberOfTeams here, while the bracket branch uses
    // InitialNumberOfTeams and so keeps the lines of rounds already played.
    lines.push_back({QStringLiteral("Correct Picks:"), QString::number(roundValue(bracket::FirstRoundOfSize(setup.NumberOfTeams())))});
  } else {
    const std::vector<CorrectPicksLine> table =
        CorrectPicksLines(setup.Int(u"InitialNumberOfTeams"), setup.Text(u"Champion_Name"));
    if (table.empty()) return;  // the frame stays as designed
    for (const CorrectPicksLine& l : table) {
      lines.push_back({l.Caption, l.Round == 6 ? ChampionResultText(e.StandingsChampionStatus) : QString::number(roundValue(l.Round))});
    }
  }
  // Lines fill from the top and the rest are blanked and hidden. With 16 teams, k = 0 to 3 are
  // used and pairs 4 and 5 disappear.
  for (size_t k = 0; k < 6; ++k) {
    QLabel* label = Value(QString::fromLatin1(kCountLabels[k]));
    QLabel* value = Value(QString::fromLatin1(kCountValues[k]));
    const bool used = k < lines.size();
    label->setText(used ? lines[k].first : QString());
    value->setText(used ? lines[k].second : QString());
    label->setVisible(used);
    value->setVisible(used);
  }
}

}  // namespace ui_entry
