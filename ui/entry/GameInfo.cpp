/*
 * Builds the game summary dialog in code, fills it once from poolops::GameSummary and hands edited
 * scores to poolops::StoreGameScores. The constructor makes the widgets, connects the signals and
 * ends with Form_Load, which writes the texts while loading_ is still true so that ScoreChange
 * does not take them for edits. After that, edited_ alone decides whether OK stores anything. Both
 * the summary and the store work on the shared pool::state().
 */
#include "ui/entry/GameInfo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/state.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/services.h"
#include "core/text.h"
#include "pool/state.h"
#include "ui/entry/poolviews.h"

namespace ui_entry {
namespace {

QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  // A label otherwise guesses whether its text is rich text, and a name that looks like markup
  // would not be shown as it was written.
  label->setTextFormat(Qt::PlainText);
  return label;
}

// Makes a box for at most three characters. It does not check for digits: a text that is not a
// number is found only when OK stores the scores.
QLineEdit* ScoreBox(const char* name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setMaxLength(3);
  box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
  core_forms::SelectAllTextOnFocus(box);
  return box;
}

}  // namespace

// CustomizeWindowHint drops the default title bar buttons, so just the title and the close button
// named here remain. The close button goes through QDialog's own reject and, like Cancel, stores
// nothing.
GameInfo::GameInfo(int game, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      game_(game) {
  setObjectName(QStringLiteral("GameInfo"));
  setModal(true);

  auto* frame = new QGroupBox(QStringLiteral("Game Summary"), this);
  frame->setObjectName(QStringLiteral("Frame2"));
  LAB_Round = NamedLabel("LAB_Round", {}, frame);
  LAB_Assignment = NamedLabel("LAB_Assignment", {}, frame);
  LAB_Region = NamedLabel("LAB_Region", {}, frame);
  Winner = NamedLabel("Winner", {}, frame);
  Team1_Name = NamedLabel("Team1_Name", {}, frame);
  Team2_Name = NamedLabel("Team2_Name", {}, frame);
  Team1_Seed = NamedLabel("Team1_Seed", {}, frame);
  Team2_Seed = NamedLabel("Team2_Seed", {}, frame);
  Team1_Picked = NamedLabel("Team1_Picked", {}, frame);
  Team2_Picked = NamedLabel("Team2_Picked", {}, frame);
  LAB_ScoreLabel = NamedLabel("LAB_ScoreLabel", {}, frame);
  TXT_Team1Score = ScoreBox("TXT_Team1Score", frame);
  TXT_Team2Score = ScoreBox("TXT_Team2Score", frame);
  for (QLabel* name : {Team1_Name, Team2_Name, Winner}) {
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
  }

  // Columns 1 and 3 hold the two teams, with equal stretch and minimum width, and column 0 the
  // captions. Row 2 stays empty as a gap.
  auto* grid = new QGridLayout(frame);
  grid->addWidget(NamedLabel("Label2", QStringLiteral("Round:"), frame), 0, 0);
  grid->addWidget(LAB_Round, 0, 1);
  grid->addWidget(LAB_Assignment, 0, 2);
  grid->addWidget(LAB_Region, 0, 3);
  grid->addWidget(NamedLabel("Label4", QStringLiteral("Winner:"), frame), 1, 0);
  grid->addWidget(Winner, 1, 1, 1, 3);
  grid->setRowMinimumHeight(2, 6);
  grid->addWidget(Team1_Name, 3, 1);
  grid->addWidget(Team2_Name, 3, 3);
  grid->addWidget(Team1_Seed, 4, 1);
  grid->addWidget(Team2_Seed, 4, 3);
  grid->addWidget(Team1_Picked, 5, 1);
  grid->addWidget(Team2_Picked, 5, 3);
  grid->addWidget(LAB_ScoreLabel, 6, 0);
  grid->addWidget(TXT_Team1Score, 6, 1, Qt::AlignLeft);
  grid->addWidget(TXT_Team2Score, 6, 3, Qt::AlignLeft);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  grid->setColumnMinimumWidth(1, 150);
  grid->setColumnMinimumWidth(3, 150);

  // Makes a titled box around a list, hands the list back through the pointer argument and returns
  // the box. The title stays empty until Form_Load sets it.
  const auto pickers = [this](const char* frameName, const char* listName, QListWidget** list) {
    auto* box = new QGroupBox(this);
    box->setObjectName(QString::fromLatin1(frameName));
    *list = new QListWidget(box);
    (*list)->setObjectName(QString::fromLatin1(listName));
    (*list)->setMinimumHeight(140);
    (*list)->setSelectionMode(QAbstractItemView::SingleSelection);
    (new QVBoxLayout(box))->addWidget(*list);
    return box;
  };
  Frame_Team1 = pickers("Frame_Team1", "Team1_List", &Team1_List);
  Frame_Team2 = pickers("Frame_Team2", "Team2_List", &Team2_List);
  auto* lists = new QHBoxLayout;
  lists->addWidget(Frame_Team1);
  lists->addWidget(Frame_Team2);

  auto* top = new QVBoxLayout(this);
  top->addWidget(frame);
  // The stretch gives extra height to the lists, not to the summary above them.
  top->addLayout(lists, 1);
  const core_forms::DialogButtons buttons = core_forms::AddDialogButtons(this);
  buttons.Ok->setObjectName(QStringLiteral("BUT_OK"));
  top->addLayout(buttons.Row);
  setMinimumWidth(480);

  connect(buttons.Ok, &QPushButton::clicked, this, &GameInfo::BUT_OK_Click);
  connect(buttons.Cancel, &QPushButton::clicked, this, &GameInfo::BUT_Cancel_Click);
  connect(buttons.Help, &QPushButton::clicked, this, &GameInfo::BUT_Help_Click);
  connect(TXT_Team1Score, &QLineEdit::textChanged, this, &GameInfo::ScoreChange);
  connect(TXT_Team2Score, &QLineEdit::textChanged, this, &GameInfo::ScoreChange);
  // Must come last: it writes into the widgets made above, and its setText calls already reach
  // ScoreChange.
  Form_Load();
}

void GameInfo::Form_Load() {
  core_forms::ApplyFormFontDefaults(this);
  const core::Services& sv = core::services();
  // GridMode is an optional hook, and calling an empty one would throw, so an empty string stands
  // in for it.
  summary_ = poolops::GameSummary(game_, pool::state(), sv.GridMode ? sv.GridMode() : QString());
  const poolops::GameSummaryTexts& s = summary_;
  LAB_Assignment->setText(s.RegionLabel);
  LAB_ScoreLabel->setText(s.ScoreLabel);
  LAB_Round->setText(s.RoundName);
  LAB_Region->setText(s.RegionText);
  setWindowTitle(s.Caption);
  Team1_Name->setText(s.Team1Name);
  Team2_Name->setText(s.Team2Name);
  // A group box takes "&" as an access-key mark.
  Frame_Team1->setTitle(core::EscapeAmpersands(s.Frame1Caption));
  Frame_Team2->setTitle(core::EscapeAmpersands(s.Frame2Caption));
  Winner->setText(s.Winner);
  TXT_Team1Score->setText(s.Team1Score);
  TXT_Team2Score->setText(s.Team2Score);
  // With the scores locked nobody can type in the boxes, so edited_ stays false and OK only closes
  // the window.
  TXT_Team1Score->setEnabled(s.ScoresEditable);
  TXT_Team2Score->setEnabled(s.ScoresEditable);
  Team1_Seed->setText(s.Team1Seed);
  Team2_Seed->setText(s.Team2Seed);
  Team1_Picked->setText(s.Team1Picked);
  Team2_Picked->setText(s.Team2Picked);
  Team1_List->addItems(s.Team1List);
  Team2_List->addItems(s.Team2List);
  edited_ = false;
  // Cleared only after the last setText, as an earlier reset would let the loaded scores count as
  // edits.
  loading_ = false;
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// Any change after loading counts, even one that is taken back: 70 typed over to 71 and then to 70
// again is still stored on OK.
void GameInfo::ScoreChange() {
  if (!loading_) edited_ = true;
}

void GameInfo::BUT_OK_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // Untouched boxes store nothing: two blank boxes would otherwise undo a winner set by a
  // click in the bracket, and locked results would be worked out again.
  if (edited_) {
    const poolops::ScoreStore store =
        poolops::StoreGameScores(game_, TXT_Team1Score->text(), TXT_Team2Score->text(), pool::state());
    // FailedBox is 0 when the scores were stored, 1 for the first box and another value for the
    // second. On a failure the window stays open with the bad text selected and edited_ still
    // true, so the next OK tries again.
    if (store.FailedBox != 0) {
      core::SetMousePointer(core::POINTER_DEFAULT);
      core::ShowMessage(poolops::kScoreNotNumeric, core::MB_ICONINFORMATION, core::kMessageTitle);
      core_forms::SelectAllText(store.FailedBox == 1 ? TXT_Team1Score : TXT_Team2Score);
      return;
    }
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
  accept();
}

// Nothing has to be undone, because typed scores stay in the boxes until OK stores them.
void GameInfo::BUT_Cancel_Click() {
  core::SetMousePointer(core::POINTER_DEFAULT);
  reject();
}

void GameInfo::BUT_Help_Click() { core::ShowHelp(QStringLiteral("Context")); }

void ShowGameInfo(int game, bool modal) {
  if (!modal) return;
  GameInfo window(game, MainWindowWidget());
  // Blocks until the window closes. The result can be ignored, as OK has by then stored the scores
  // in the pool's state.
  window.exec();
}

}  // namespace ui_entry
