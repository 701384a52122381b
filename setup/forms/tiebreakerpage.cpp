/*
 * Builds the page of tie-break settings and moves them between the controls and the pool's set-up
 * record. Load fills the lists from the record and Save writes them back, turning list positions
 * into stored codes for the three breakers. A change to a breaker, whether picked by the user or
 * made through ChooseBreaker, ends in TieBreak_Click, which asks the shared rules for a ruling and
 * keeps or undoes the change. The last position that stood is remembered in accepted_, so Load
 * resets it before it chooses any breaker.
 */
#include "setup/forms/tiebreakerpage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/state.h"
#include "core/forms/formhelpers.h"
#include "core/text.h"
#include "pool/state.h"
#include "setup/forms/formtools.h"
#include "setup/pooltype.h"
#include "setup/templates.h"

namespace setup_forms {
namespace {


QComboBox* AddList(const QString& name, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  return list;
}

const char* const kBreakerCaptions[] = {"First Breaker:", "Second Breaker:", "Third Breaker:"};

}  // namespace

TieBreakerPage::TieBreakerPage(OptionsHost& host, QWidget* parent) : OptionsPage(host, parent) {
  BreakTies_ = new QCheckBox(QStringLiteral("Use Tie Breakers"), this);
  BreakTies_->setObjectName(QStringLiteral("BreakTies"));
  Frame3_ = new QGroupBox(this);
  Frame3_->setObjectName(QStringLiteral("Frame3"));
  BreakType_ = AddList(QStringLiteral("BreakType"), Frame3_);
  IfBreakerUnknown_ = AddList(QStringLiteral("IfBreakerUnknown"), Frame3_);
  auto* lists = new QGridLayout(Frame3_);
  lists->addWidget(new QLabel(QStringLiteral("Break Ties:"), Frame3_), 0, 0);
  lists->addWidget(BreakType_, 0, 1);
  for (int i = 0; i < 3; ++i) {
    TieBreak_[i] = AddList(QStringLiteral("TieBreak%1").arg(i + 1), Frame3_);
    LAB_TieBreak_[i] = new QLabel(QLatin1String(kBreakerCaptions[i]), Frame3_);
    LAB_TieBreak_[i]->setObjectName(QStringLiteral("LAB_TieBreak%1").arg(i + 1));
    lists->addWidget(LAB_TieBreak_[i], i + 1, 0);
    lists->addWidget(TieBreak_[i], i + 1, 1);
    // currentIndexChanged also fires when code moves the list, so code that must not trigger the
    // rules blocks the signal first. The index i counts from 0 and breakers from 1, hence the i +
    // 1.
    connect(TieBreak_[i], &QComboBox::currentIndexChanged, this, [this, i] { TieBreak_Click(i + 1); });
  }
  lists->addWidget(new QLabel(QStringLiteral("If Unknown:"), Frame3_), 4, 0);
  lists->addWidget(IfBreakerUnknown_, 4, 1);
  lists->setColumnStretch(1, 1);
  // The lists share column 1 of the grid, so a minimum width on one of them sets the width of the
  // whole column.
  TieBreak_[0]->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 20);

  auto* Frame4 = new QGroupBox(QStringLiteral("Tie Breaker Game Options"), this);
  Frame4->setObjectName(QStringLiteral("Frame4"));
  TXT_TieBreakerLabel_ = AddTextBox(QStringLiteral("TXT_TieBreakerLabel"));
  TXT_TieBreakerLabel_->setParent(Frame4);
  cbOverIsOut_ = new QCheckBox(QStringLiteral("Player Goes Bust If Over"), Frame4);
  cbOverIsOut_->setObjectName(QStringLiteral("cbOverIsOut"));
  auto* game = new QGridLayout(Frame4);
  game->addWidget(new QLabel(QStringLiteral("Game Label:"), Frame4), 0, 0);
  game->addWidget(TXT_TieBreakerLabel_, 0, 1);
  game->addWidget(cbOverIsOut_, 1, 1);
  game->setColumnStretch(1, 1);

  auto* top = new QVBoxLayout(this);
  top->addWidget(BreakTies_);
  top->addWidget(Frame3_);
  top->addWidget(Frame4);
  top->addStretch(1);

  // clicked is emitted for the user's clicks but not by setChecked, so Load can set the box
  // without marking a change, and Defaults has to call the handler itself.
  connect(BreakTies_, &QCheckBox::clicked, this, &TieBreakerPage::BreakTies_Click);
  MarksChanges(IfBreakerUnknown_);
  connect(cbOverIsOut_, &QCheckBox::clicked, this, [this] { MarkChanged(); });
}

// Any stored value other than "B" counts as head to head.
bool TieBreakerPage::HeadToHead() const { return PoolSetup().BracketOrHeadToHead() != QLatin1String("B"); }

// Leaves each list with nothing selected (-1), so the caller has to set the positions afterwards.
// Signals are blocked because clearing a list and adding its first entry both move the current
// index, which would run the rules on half-filled lists.
void TieBreakerPage::FillBreakerLists(const setup::BreakerNames& names) {
  const auto entries = setup::BreakerList(HeadToHead(), Host().RoundOffset(), names);
  for (QComboBox* list : TieBreak_) {
    const QSignalBlocker quiet(list);
    list->clear();
    for (const auto& entry : entries) list->addItem(entry.Text);
    list->setCurrentIndex(-1);
  }
}

void TieBreakerPage::SetPosition(int breaker, int position) {
  QComboBox* list = TieBreak_[static_cast<size_t>(breaker - 1)];
  const QSignalBlocker quiet(list);
  list->setCurrentIndex(position);
}

// SetPosition is silent, so the rules run exactly once here, even when the position is the one
// already shown.
void TieBreakerPage::ChooseBreaker(int breaker, int position) {
  SetPosition(breaker, position);
  TieBreak_Click(breaker);
}

void TieBreakerPage::Load() {
  const pool::SetupRecord& s = PoolSetup();
  const bool bracket = !HeadToHead();
  LAB_TieBreak_[2]->setVisible(bracket);
  TieBreak_[2]->setVisible(bracket);
  // The flag is stored inverted: 0 means ties are broken and 1 means they are not. Save writes it
  // the same way.
  const bool breaking = s.Int(u"BreakTies") == 0;
  BreakTies_->setChecked(breaking);
  EnableLists(breaking);
  IfBreakerUnknown_->clear();
  IfBreakerUnknown_->addItems(setup::IfUnknownEntries());
  SelectStoredPosition(IfBreakerUnknown_, s.Int(u"BreakTiesIfBreakerUnknown"));
  TXT_TieBreakerLabel_->setText(core::TrimRight(s.Text(u"TieBreakerLabel")));
  cbOverIsOut_->setChecked(s.Text(u"OverIsOut") == QLatin1String("Y"));
  BreakType_->clear();
  BreakType_->addItems(setup::BreakTiesTypeEntries());
  SelectStoredPosition(BreakType_, s.Int(u"BreakTiesType"));
  FillBreakerLists(setup::PoolBreakerNames(s));
  accepted_ = {0, 0, 0};
  // Runs from the third breaker to the first, so the rules for a breaker see the later ones
  // already loaded while the earlier ones still stand at -1.
  for (int breaker = 3; breaker >= 1; --breaker) {
    const int code = s.Int(QStringLiteral("TieBreak%1").arg(breaker));
    ChooseBreaker(breaker, setup::BreakerPosition(code, HeadToHead(), Host().RoundOffset()));
  }
}

void TieBreakerPage::EnableLists(bool enabled) {
  for (QComboBox* list : {BreakType_, IfBreakerUnknown_, TieBreak_[0], TieBreak_[1], TieBreak_[2]}) {
    list->setEnabled(enabled);
  }
}

void TieBreakerPage::BreakTies_Click() {
  MarkChanged();
  if (BreakTies_->isChecked()) {
    EnableLists(true);
    // Position 0 is the "none" choice. The template's default replaces only that, so a first
    // breaker already chosen is kept.
    if (TieBreak_[0]->currentIndex() == 0) {
      ChooseBreaker(1, setup::BreakerPosition(setup::templateRecord().DefaultTieBreak1, HeadToHead(), Host().RoundOffset()));
    }
    return;
  }
  // Cleared from last to first, so that when the rules run for one breaker, those after it are
  // already at 0.
  for (int breaker = 3; breaker >= 1; --breaker) ChooseBreaker(breaker, 0);
  EnableLists(false);
}

// Settles a change by the ruling on all three positions. For example, if breaker 2 was accepted at
// 3 and the user picks 5, BackToLast shows the message and returns the list to 3, while Accept
// makes 5 the new fallback. The corrections go through SetPosition, so they don't call this
// handler again.
void TieBreakerPage::TieBreak_Click(int breaker) {
  const std::array<int, 3> positions = {TieBreak_[0]->currentIndex(), TieBreak_[1]->currentIndex(),
                                        TieBreak_[2]->currentIndex()};
  const setup::BreakerRuling ruling = setup::RuleOnBreaker(breaker, positions);
  int& last = accepted_[static_cast<size_t>(breaker - 1)];
  switch (ruling.Then) {
    case setup::BreakerRuling::Accept:
      last = positions[static_cast<size_t>(breaker - 1)];
      return;
    case setup::BreakerRuling::BackToLast:
      ShowInfo(ruling.Message);
      SetPosition(breaker, last);
      return;
    case setup::BreakerRuling::SetNone:
      ShowInfo(ruling.Message);
      SetPosition(breaker, 0);
      last = 0;
      return;
  }
}

bool TieBreakerPage::Validate() {
  if (BreakTies_->isChecked() && TieBreak_[0]->currentIndex() == 0) {
    ShowInfo(QStringLiteral("You must select a tie breaker."));
    return false;
  }
  // The label is required even when tie breakers are switched off.
  if (TXT_TieBreakerLabel_->text().trimmed().isEmpty()) {
    ShowInfo(QStringLiteral("You must enter a tie breaker game label."));
    TXT_TieBreakerLabel_->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

void TieBreakerPage::Save() {
  pool::SetupRecord& s = PoolSetup();
  s.SetInt(u"BreakTies", BreakTies_->isChecked() ? 0 : 1);
  // Compares before storing, since afterwards the old value is gone and the change could not be
  // noticed.
  const auto storePosition = [&](const QString& member, int position) {
    if (position != s.Int(member)) MarkChanged();
    s.SetInt(member, position);
  };
  storePosition(QStringLiteral("BreakTiesType"), BreakType_->currentIndex());
  storePosition(QStringLiteral("BreakTiesIfBreakerUnknown"), IfBreakerUnknown_->currentIndex());
  bool totalPoints = false;
  for (int breaker = 1; breaker <= 3; ++breaker) {
    const QString member = QStringLiteral("TieBreak%1").arg(breaker);
    // The entries depend on the kind of pool and the round offset, so a bare position would be
    // ambiguous; the record holds a code instead. The third breaker is stored even when its list
    // is hidden.
    const int code = setup::BreakerCode(TieBreak_[static_cast<size_t>(breaker - 1)]->currentIndex(), HeadToHead(),
                                        Host().RoundOffset());
    if (code != s.Int(member)) MarkChanged();
    s.SetInt(member, code);
    totalPoints = totalPoints || code == setup::kTotalPointsCode;
  }
  setup::PoolTypeView* view = Host().UpdatesMainWindow() ? setup::poolTypeView() : nullptr;
  // These names belong to controls of the main window, not to this page's own labels. They are
  // shown only while one of the breakers is total points.
  if (view && view->ControlVisible(QStringLiteral("TieBreaker")) != totalPoints) {
    for (const char* name : {"TieBreaker", "LAB_TieBreak1", "LAB_TieBreak2", "LAB_TieBreak3"}) {
      view->SetControlVisible(QString::fromLatin1(name), totalPoints);
    }
  }
  s.SetText(u"TieBreakerLabel", setup::StoredTieBreakerLabel(TXT_TieBreakerLabel_->text()));
  s.SetText(u"OverIsOut", cbOverIsOut_->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
  // The closing bracket is part of the caption: a label typed as " Final " is shown as "Final)".
  if (view) view->SetControlText(QStringLiteral("LAB_TieBreak3"), TXT_TieBreakerLabel_->text().trimmed() + QLatin1Char(')'));
}

void TieBreakerPage::Defaults() {
  const setup::TemplateRecord& t = setup::templateRecord();
  // Survivor pools keep their breaker settings; only the label and the bust option are reset for
  // them.
  if (!pool::IsSurvivorPool(pool::state())) {
    if (!BreakTies_->isChecked()) {
      BreakTies_->setChecked(true);
      BreakTies_Click();
    }
    IfBreakerUnknown_->setCurrentIndex(0);
    SelectStoredPosition(BreakType_, t.DefaultBreakTiesType);
    ChooseBreaker(3, 0);
    ChooseBreaker(2, 0);
    ChooseBreaker(1, setup::BreakerPosition(t.DefaultTieBreak1, HeadToHead(), Host().RoundOffset()));
  }
  TXT_TieBreakerLabel_->setText(t.TieBreakerLabel);
  if (cbOverIsOut_->isChecked()) {
    cbOverIsOut_->setChecked(false);
    MarkChanged();
  }
}

void TieBreakerPage::MatchupNamesChanged(const setup::MatchupTexts& names) {
  // Works on a copy, so names still being typed reach the lists without being written to the
  // pool's record.
  pool::SetupRecord typed = PoolSetup();
  setup::SaveMatchupTexts(names, Host().RoundOffset(), typed.Int(u"TemplateType"), typed);
  const std::array<int, 3> positions = {TieBreak_[0]->currentIndex(), TieBreak_[1]->currentIndex(),
                                        TieBreak_[2]->currentIndex()};
  FillBreakerLists(setup::PoolBreakerNames(typed));
  // Puts back the positions read before the refill. SetPosition is used rather than ChooseBreaker
  // because only the wording changed: no rule needs to run, no message should appear, and
  // accepted_ still holds.
  for (int breaker = 3; breaker >= 1; --breaker) SetPosition(breaker, positions[static_cast<size_t>(breaker - 1)]);
}

}  // namespace setup_forms
