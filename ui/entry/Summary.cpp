/*
 * Counts the pool's champion picks, draws them as one chart point per team and lets the user
 * restyle the chart or save it as a bitmap. The constructor builds the controls and then calls
 * Form_Load, which has the scoring code count the picks into the shared scoring state and copies
 * the rows into the graph. Later clicks work on the points already loaded and do not count again.
 * The chosen style travels between openings through the application settings, read in Form_Load
 * and written in done().
 */
#include "ui/entry/Summary.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/feedback.h"
#include "core/state.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "core/settings.h"
#include "platform/forms/graph.h"
#include "pool/state.h"
#include "scoring/pickstats.h"
#include "scoring/state.h"
#include "ui/entry/state.h"

namespace ui_entry {

// Picks one of four graph constants from two independent choices: a bar with the 3-D box unticked,
// ChartType(true, false), gives BAR, and ticking the box gives BAR_3D.
int ChartType(bool bar, bool threeD) {
  return bar ? (threeD ? platform_forms::Graph::BAR_3D : platform_forms::Graph::BAR)
             : (threeD ? platform_forms::Graph::PIE_3D : platform_forms::Graph::PIE);
}

Summary::Summary(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Summary"));
  setModal(true);

  auto* frame = new QGroupBox(QStringLiteral("Predicted Champions"), this);
  frame->setObjectName(QStringLiteral("Frame2"));
  Graph = new platform_forms::Graph(frame);
  Graph->setObjectName(QStringLiteral("Graph"));
  Graph->setMinimumSize(560, 340);
  NoTeams = new QLabel(QStringLiteral("(There are no teams predicted to be champion.)"), frame);
  NoTeams->setObjectName(QStringLiteral("NoTeams"));
  NoTeams->setAlignment(Qt::AlignCenter);
  // The label shares the layout with the graph and takes its minimum size, so showing one in place
  // of the other does not shrink the window.
  NoTeams->setMinimumSize(Graph->minimumSize());
  NoTeams->hide();
  auto* chartLayout = new QVBoxLayout(frame);
  chartLayout->addWidget(Graph, 1);
  chartLayout->addWidget(NoTeams, 1);

  auto* style = new QGroupBox(QStringLiteral("Style"), this);
  style->setObjectName(QStringLiteral("StyleFrame"));
  Effects = new QCheckBox(QStringLiteral("3D Effect"), style);
  Effects->setObjectName(QStringLiteral("Effects"));
  Effects->setChecked(true);
  Bar = new QRadioButton(QStringLiteral("Bar Chart"), style);
  Bar->setObjectName(QStringLiteral("Bar"));
  // Radio buttons with one parent exclude each other, so the rest of the code asks Bar alone:
  // unchecked means pie.
  Bar->setChecked(true);
  Pie = new QRadioButton(QStringLiteral("Pie Chart"), style);
  Pie->setObjectName(QStringLiteral("Pie"));
  auto* styleLayout = new QHBoxLayout(style);
  styleLayout->addWidget(Effects);
  styleLayout->addSpacing(16);
  styleLayout->addWidget(Bar);
  styleLayout->addWidget(Pie);
  styleLayout->addStretch();

  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName(QStringLiteral("BUT_Ok"));
  ok->setDefault(true);
  MakeBMP = new QPushButton(QStringLiteral("&Make BMP"), this);
  MakeBMP->setObjectName(QStringLiteral("MakeBMP"));
  // With auto-default off, Enter goes to Ok even while this button has the focus.
  MakeBMP->setAutoDefault(false);
  auto* help = new QPushButton(QStringLiteral("&Help"), this);
  help->setObjectName(QStringLiteral("BUT_Help"));
  help->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(style, 1);
  buttons->addWidget(ok, 0, Qt::AlignBottom);
  buttons->addWidget(MakeBMP, 0, Qt::AlignBottom);
  buttons->addWidget(help, 0, Qt::AlignBottom);

  auto* top = new QVBoxLayout(this);
  top->addWidget(frame, 1);
  top->addLayout(buttons);

  // These connect to clicked, which setChecked does not emit, so loading the saved style in
  // Form_Load does not run ChartStyle_Click before the points are there.
  connect(Bar, &QRadioButton::clicked, this, &Summary::ChartStyle_Click);
  connect(Pie, &QRadioButton::clicked, this, &Summary::ChartStyle_Click);
  connect(Effects, &QCheckBox::clicked, this, &Summary::ChartStyle_Click);
  connect(MakeBMP, &QPushButton::clicked, this, &Summary::MakeBMP_Click);
  connect(ok, &QPushButton::clicked, this, [this] {
    core::SetMousePointer(core::POINTER_HOURGLASS);
    accept();
  });
  connect(help, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });
  // Must stay last: it sets the state of widgets created above.
  Form_Load();
}

void Summary::Form_Load() {
  core_forms::ApplyFormFontDefaults(this);
  state().SummaryWindowOpen = QStringLiteral("True");
  scoring::State& s = scoring::state();
  // The count has to run before the rows are read below, since they are taken from this same
  // scoring state.
  scoring::CountChampionPicks(pool::state(), s);
  const core::Settings& settings = core::AppSettings();
  // The saved style overrides the boxes the constructor checked. A value other than "Y" means flat
  // and, on the next line, one other than "B" means pie.
  Effects->setChecked(settings.Value(QStringLiteral("Graph 3D")) == QLatin1String("Y"));
  (settings.Value(QStringLiteral("Graph Type")) == QLatin1String("B") ? Bar : Pie)->setChecked(true);
  Graph->SetGraphType(ChartType(Bar->isChecked(), Effects->isChecked()));

  // The smaller of the stated row count and the real list size, so that the index n - 1 below
  // cannot run past the list.
  const int entries = std::min(s.ChampionPickRows, static_cast<int>(s.ChampionPickList.size()));
  // Every entry is a point, a single one too.
  Graph->SetNumPoints(entries);
  for (int n = 1; n <= entries; ++n) {
    const scoring::ChampionPickRow& row = s.ChampionPickList[static_cast<size_t>(n - 1)];
    // Graph points count from 1 and list rows from 0. The point is selected first because the two
    // setters after it take no index of their own.
    Graph->SetThisPoint(n);
    // The count is held as text. A count of " 3" is plotted as 3.0, while the label keeps it
    // untrimmed: team "A" reads "A( 3)". Text that is not a number would plot as 0.
    Graph->SetGraphData(row.ChampionPickCounts.trimmed().toDouble());
    Graph->SetLabelText(row.ChampionPickTeams.trimmed() + QStringLiteral("(") + row.ChampionPickCounts + QStringLiteral(")"));
  }
  // With nothing to plot the message takes the graph's place and the style and bitmap controls are
  // disabled. Ok and Help stay usable, and done() then writes back the style as it was loaded.
  if (entries == 0) {
    Graph->hide();
    NoTeams->show();
    for (QWidget* control : std::initializer_list<QWidget*>{MakeBMP, Effects, Bar, Pie}) control->setEnabled(false);
  }
  setWindowTitle(pool::state().Setup.Text(u"Year_Of_Tourney").left(4) + QStringLiteral(" Champions Summary"));
  Graph->Redraw();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// Only the chart type changes here; points and labels stay as Form_Load set them.
void Summary::ChartStyle_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  Graph->SetGraphType(ChartType(Bar->isChecked(), Effects->isChecked()));
  Graph->Redraw();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// Each step runs only if the one before succeeded: open, write the picture, commit. A failed write
// therefore never reaches Commit, and the first failure is the one reported.
void Summary::MakeBMP_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  Graph->SetImageFile(core::AppFilePath(core::FILE_SUMMARY_BITMAP));
  core::SafeFile file(Graph->ImageFile());
  core::Status status = file.Open();
  if (status.ok() && !Graph->WritePicture(file.device())) {
    // WritePicture answers only yes or no, so the status that ErrorTail needs for the message is
    // made here.
    status = core::Status::Error(31036, QStringLiteral("Error saving to file"));
  }
  if (status.ok()) status = file.Commit();
  Graph->Redraw();
  // The normal pointer comes back before either message box opens, so the user does not answer it
  // under an hourglass.
  core::SetMousePointer(core::POINTER_DEFAULT);
  if (status.ok()) {
    core::ShowMessage(QStringLiteral("The graph has been saved as ") + Graph->ImageFile(), core::MB_ICONINFORMATION,
                      core::kMessageTitle);
  } else {
    core::ShowMessage(QStringLiteral("The graph could not not be saved as a BMP.\n\n") + core::ErrorTail(status),
                      core::MB_ICONINFORMATION, core::kMessageTitle);
  }
}

// Ok, Escape and the close box all end here, because QDialog routes accept and reject through
// done(). The style is thus kept however the window is left.
void Summary::done(int result) {
  core::Settings& settings = core::AppSettings();
  settings.SetValue(QStringLiteral("Graph 3D"), Effects->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
  settings.SetValue(QStringLiteral("Graph Type"), Bar->isChecked() ? QStringLiteral("B") : QStringLiteral("P"));
  state().SummaryWindowOpen = QStringLiteral("False");
  QDialog::done(result);
}

}  // namespace ui_entry
