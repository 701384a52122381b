/*
 * Shows a set of point presets as radio buttons and carries the chosen one through a row of
 * preview labels to the caller's edit boxes. The constructor copies the boxes' present texts into
 * the labels and also keeps them aside, so the caller's own points can be brought back after a
 * preset was tried. A click on an option only rewrites the labels; OK reads the labels, not the
 * option, and puts their numbers into the boxes. The boxes are held by pointer, so they must stay
 * alive while the dialog is in use.
 */
#include "setup/forms/Scenario.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/state.h"
#include "pool/state.h"
#include "setup/forms/formtools.h"
#include "setup/scoring.h"

namespace setup_forms {
namespace {

const char kPresetProperty[] = "ScoringPreset";

}  // namespace

Scenario::Scenario(const std::array<QLineEdit*, 6>& callerBoxes, const std::array<QLabel*, 6>& callerLabels,
                   int roundOffset, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      callerBoxes_(callerBoxes),
      roundOffset_(roundOffset) {
  setObjectName(QStringLiteral("Scenario"));
  setWindowTitle(QStringLiteral("Scoring Scenarios"));
  core_forms::SetWindowHelpTopic(this, kScoringTopic);

  auto* Label1 = new QLabel(QStringLiteral("Select a scenario from the list below and the correct scoring options will "
                                           "automatically be set for you."),
                            this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);
  auto* ScenarioFrame = new QGroupBox(QStringLiteral("Scenarios:"), this);
  ScenarioFrame->setObjectName(QStringLiteral("ScenarioFrame"));
  auto* options = new QVBoxLayout(ScenarioFrame);
  const pool::SetupRecord& s = pool::state().Setup;
  const struct {
    const char* name;
    QString caption;
    int preset;  // a setup::ScoringPreset, or -1 for the caller's own values
  } kOptions[] = {
      {"Standard", QStringLiteral("Standard Points per Round"), static_cast<int>(setup::ScoringPreset::Standard)},
      {"MostGames", QStringLiteral("Most games picked correctly"), static_cast<int>(setup::ScoringPreset::MostGames)},
      {"LateRound", QStringLiteral("Give more weight to late round games"),
       static_cast<int>(setup::ScoringPreset::LateRound)},
      {"EarlyRound", QStringLiteral("Give more weight to early round games"),
       static_cast<int>(setup::ScoringPreset::EarlyRound)},
      {"MostTeams", QStringLiteral("Most teams to make the ") + s.Text(u"Round6_Name"),
       static_cast<int>(setup::ScoringPreset::MostTeams)},
      {"Current", QStringLiteral("Current point settings"), -1},
  };
  const bool roundPresets = setup::OffersRoundPresets(s.NumberOfTeams());
  for (const auto& o : kOptions) {
    auto* option = new QRadioButton(o.caption, ScenarioFrame);
    option->setObjectName(QLatin1String(o.name));
    option->setProperty(kPresetProperty, o.preset);
    const QString name = QLatin1String(o.name);
    // The three presets that depend on the round are hidden when the pool's size does not offer
    // them. Standard, MostGames and Current stay visible whatever the number of teams.
    option->setVisible(roundPresets || (name != "EarlyRound" && name != "LateRound" && name != "MostTeams"));
    options->addWidget(option);
    // No button is checked at the start, so the preview opens with the caller's values and changes
    // only when an option is clicked.
    connect(option, &QRadioButton::clicked, this, [this, option] { Preset_Click(option); });
  }

  auto* StandardFrame = new QGroupBox(QStringLiteral("Preview:"), this);
  StandardFrame->setObjectName(QStringLiteral("StandardFrame"));
  auto* preview = new QGridLayout(StandardFrame);
  for (int n = 0; n < 6; ++n) {
    const size_t i = static_cast<size_t>(n);
    current_[n] = callerBoxes[i]->text().trimmed();
    Points_[i] = new QLabel(current_[n], StandardFrame);
    Points_[i]->setObjectName(QStringLiteral("Points(%1)").arg(n));
    Points_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // isHidden looks at the box's own hidden state. isVisible would also be false for a box whose
    // page or window is not on screen, and would drop rows that the caller does use.
    Points_[i]->setVisible(!callerBoxes[i]->isHidden());
    LAB_R_[i] = new QLabel(callerLabels[i]->text().trimmed(), StandardFrame);
    LAB_R_[i]->setObjectName(QStringLiteral("LAB_R%1").arg(n + 1));
    LAB_R_[i]->setTextFormat(Qt::PlainText);
    LAB_R_[i]->setVisible(!callerBoxes[i]->isHidden());
    preview->addWidget(LAB_R_[i], n, 0);
    preview->addWidget(Points_[i], n, 1);
    preview->setRowMinimumHeight(n, 0);
  }
  // Room for five digits is reserved, because the window follows its size hint and could otherwise
  // change its width as shorter or longer numbers are previewed.
  preview->setColumnMinimumWidth(1, fontMetrics().horizontalAdvance(QStringLiteral("00000")));
  preview->setRowStretch(6, 1);

  core_forms::DialogButtons buttons = core_forms::AddDialogButtons(this);
  connect(buttons.Ok, &QPushButton::clicked, this, &Scenario::BUT_Ok_Click);
  connect(buttons.Cancel, &QPushButton::clicked, this, &Scenario::BUT_Cancel_Click);
  connect(buttons.Help, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });

  auto* body = new QHBoxLayout;
  body->addWidget(ScenarioFrame, 1);
  body->addWidget(StandardFrame);
  auto* top = new QVBoxLayout(this);
  top->addWidget(Label1);
  top->addLayout(body);
  top->addLayout(buttons.Row);
  top->setSizeConstraint(QLayout::SetFixedSize);
  core_forms::ApplyFormFontDefaults(this);
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void Scenario::Preset_Click(QRadioButton* option) {
  const int preset = option->property(kPresetProperty).toInt();
  // A negative number stands for the caller's own points, which come from the saved texts and need
  // no round offset.
  if (preset < 0) {
    for (size_t i = 0; i < 6; ++i) Points_[i]->setText(current_[i]);
    return;
  }
  const auto rows = setup::PresetPoints(static_cast<setup::ScoringPreset>(preset), roundOffset_);
  // A preset that yields no points leaves the preview as it was.
  if (!rows) return;
  for (size_t i = 0; i < 6; ++i) Points_[i]->setText(QString::number((*rows)[i]));
}

void Scenario::BUT_Ok_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // A caller's box that held no number stays as typed.
  for (size_t i = 0; i < 6; ++i) {
    // Hidden rows are written as well, since the loop does not look at visibility. With no option
    // clicked the labels still hold the caller's texts, so a 4 goes back as 4.
    if (const auto value = setup::PointsValue(Points_[i]->text())) callerBoxes_[i]->setText(QString::number(*value));
  }
  accept();
}

void Scenario::BUT_Cancel_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  reject();
}

}  // namespace setup_forms
