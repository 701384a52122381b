/*
 * Builds the controls of all six panels once, in the constructor, and afterwards moves values
 * between them and the view that the wizard holds. Form_Load has to run before the window is
 * shown: it opens the wizard, sizes the panels and fills the controls for the first time. Later
 * steps end in Shown, which refreshes the controls and closes the window once the view is marked
 * Closed. closing_ is shared by Shown, closeEvent and reject, so that a window already on its way
 * out does not run the wizard's Exit again.
 */
#include "remote/forms/PickWiz.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/forms/formhelpers.h"
#include "pool/state.h"
#include "remote/forms/pictures.h"
#include "remote/wizard.h"

namespace remote_forms {
namespace {

// A twip is 1/1440 inch, so 15 of them make a pixel at 96 dots per inch. The panel heights and the
// view's ExitWidth are in twips and are divided by this before they reach Qt.
constexpr int kTwipsPerPixel = 15;
constexpr int kPanelWidth = 500;
constexpr int kPictureWidth = 120;

// Labels show the pool's texts as they stand, never as markup.
QLabel* Label(QWidget* parent, const QString& text = QString()) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// Without a name the object name stays empty, which is enough for headings that are never looked
// up or refilled.
QLabel* Title(QWidget* parent, const QString& text, const QString& name = QString()) {
  auto* label = Label(parent, text);
  if (!name.isEmpty()) label->setObjectName(name);
  QFont font = label->font();
  font.setPointSize(12);
  font.setBold(true);
  label->setFont(font);
  return label;
}

QLabel* Text(QWidget* parent, const QString& text, const QString& name = QString()) {
  auto* label = Label(parent, text);
  if (!name.isEmpty()) label->setObjectName(name);
  label->setWordWrap(true);
  return label;
}

// The object name matters beyond styling: Push finds the control to focus by this name.
QLineEdit* Box(QWidget* parent, const QString& name, int maxLength) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setMaxLength(maxLength);
  core_forms::SelectAllTextOnFocus(box);
  return box;
}

QPushButton* Button(QWidget* parent, const QString& caption, const QString& name) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  // Buttons in a QDialog are auto-default unless told otherwise, and a focused one would then take
  // over the Enter key. With this off, Enter in a text box stays with Next, the one button made
  // the default.
  button->setAutoDefault(false);
  return button;
}

// A control keeps its place when hidden, as on a form laid out by position.
void KeepPlace(QWidget* widget) {
  QSizePolicy policy = widget->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget->setSizePolicy(policy);
}

const QString kReview = QStringLiteral(
    "You may want to go back and review your picks again to be sure they are correct.  If you decide to change a pick "
    "you will need to contact your pool administrator.");

}  // namespace

// The wizard is bound to the shared pool state here but is not opened yet, so the controls stay
// empty until Form_Load.
PickWiz::PickWiz(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      wizard_(std::make_unique<remote::PickWizard>(pool::state())) {
  setObjectName(QStringLiteral("PickWiz"));
  setWindowTitle(QStringLiteral("Pick Sheet Wizard"));

  picture_ = new QLabel(this);
  picture_->setObjectName(QStringLiteral("ImgWizard"));
  picture_->setAlignment(Qt::AlignTop);
  ImgExtender_ = new QFrame(this);
  ImgExtender_->setObjectName(QStringLiteral("ImgExtender"));
  ImgExtender_->setAutoFillBackground(true);
  QPalette block = ImgExtender_->palette();
  // The same colour as the lower end of WizardPicture's gradient, so the block seems to continue
  // the picture downwards. Change both together.
  block.setColor(QPalette::Window, QColor(51, 119, 187));
  ImgExtender_->setPalette(block);
  auto* side = new QVBoxLayout;
  side->setSpacing(0);
  side->addWidget(picture_);
  // The stretch gives the block whatever height the picture leaves over.
  side->addWidget(ImgExtender_, 1);

  auto* stack = new QGridLayout;
  // All panels share grid cell 0,0, so they lie on top of each other and Push has to show just the
  // one in use. They are numbered from 1 as in their object names, and entry 0 of the array stays
  // null.
  for (int n = 1; n <= 6; ++n) {
    panels_[static_cast<size_t>(n)] = MakePanel(n);
    stack->addWidget(panels_[static_cast<size_t>(n)], 0, 0);
  }
  BuildWelcome(panels_[1]);
  BuildPlayer(panels_[2]);
  BuildPicks(panels_[3]);
  BuildTieBreaker(panels_[4]);
  BuildSubmit(panels_[5]);
  BuildSave(panels_[6]);

  BUT_Exit_ = Button(this, QStringLiteral("E&xit Wizard"), QStringLiteral("BUT_Exit"));
  BUT_Erase_ = Button(this, QStringLiteral("&Clear"), QStringLiteral("BUT_Erase"));
  BUT_Back_ = Button(this, QStringLiteral("<< &Back"), QStringLiteral("BUT_Back"));
  BUT_Next_ = Button(this, QStringLiteral("&Next >>"), QStringLiteral("BUT_Next"));
  BUT_Next_->setDefault(true);
  // Clear comes and goes between pages; keeping its space stops the button row from shifting.
  KeepPlace(BUT_Erase_);
  connect(BUT_Exit_, &QPushButton::clicked, this, &PickWiz::BUT_Exit_Click);
  connect(BUT_Erase_, &QPushButton::clicked, this, &PickWiz::BUT_Erase_Click);
  connect(BUT_Back_, &QPushButton::clicked, this, &PickWiz::BUT_Back_Click);
  connect(BUT_Next_, &QPushButton::clicked, this, &PickWiz::BUT_Next_Click);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BUT_Exit_);
  buttons->addWidget(BUT_Erase_);
  buttons->addStretch();
  buttons->addWidget(BUT_Back_);
  buttons->addWidget(BUT_Next_);

  auto* right = new QVBoxLayout;
  right->addLayout(stack);
  right->addLayout(buttons);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 8, 8);
  layout->addLayout(side);
  layout->addLayout(right, 1);
  // The window follows its layout's size hint, so fixing the panel sizes in Form_Load is what
  // resizes it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  core_forms::ApplyFormFontDefaults(this);
}

// Defined here, where PickWizard is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
PickWiz::~PickWiz() = default;

QFrame* PickWiz::MakePanel(int number) {
  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Picture%1").arg(number));
  // Hidden explicitly, because showing the window would otherwise show every child, all six panels
  // at once.
  panel->hide();
  return panel;
}

void PickWiz::BuildWelcome(QFrame* panel) {
  auto* layout = new QVBoxLayout(panel);
  layout->addWidget(Title(panel, QStringLiteral("Welcome!")));
  layout->addSpacing(12);
  layout->addWidget(Text(panel, QStringLiteral("The Pick Sheet Wizard will walk you through the steps necessary to "
                                               "submit your picks quickly and easily.")));
  layout->addSpacing(12);
  layout->addWidget(Text(panel, QStringLiteral("Press the Next button to start the Pick Sheet Wizard.  You can press "
                                               "the Exit Wizard button now if you do not want to run the Pick Sheet "
                                               "Wizard at this time.")));
  layout->addStretch();
}

void PickWiz::BuildPlayer(QFrame* panel) {
  auto* layout = new QVBoxLayout(panel);
  layout->addWidget(Title(panel, QStringLiteral("Enter Player Information")));
  layout->addWidget(Text(panel, QStringLiteral("Please enter your player information below:")));
  auto* grid = new QGridLayout;
  LAB_PlayerID_ = Label(panel);
  LAB_PlayerID_->setObjectName(QStringLiteral("LAB_PlayerID"));
  PlayerID_ = Box(panel, QStringLiteral("PlayerID"), 50);
  grid->addWidget(LAB_PlayerID_, 0, 0);
  grid->addWidget(PlayerID_, 0, 1);
  // k is both the grid row and the number in the object names, while the array counts from 0:
  // PlayerInfo1 is info_[0] in row 1.
  for (int k = 1; k <= 3; ++k) {
    InfoField& field = info_[static_cast<size_t>(k - 1)];
    field.Label = Label(panel);
    field.Label->setObjectName(QStringLiteral("Info%1").arg(k));
    field.Text = Box(panel, QStringLiteral("PlayerInfo%1").arg(k), 50);
    field.List = new QComboBox(panel);
    field.List->setObjectName(QStringLiteral("lstInfo%1").arg(k));
    grid->addWidget(field.Label, k, 0);
    // The box and the list lie at the same place; one of them is shown.
    grid->addWidget(field.Text, k, 1);
    grid->addWidget(field.List, k, 1);
  }
  // The two check boxes continue the numbering of the text fields: PlayerInfo4 is checks_[0] in
  // row 4 and PlayerInfo5 is checks_[1] in row 5.
  for (int k = 4; k <= 5; ++k) {
    QCheckBox* box = new QCheckBox(panel);
    box->setObjectName(QStringLiteral("PlayerInfo%1").arg(k));
    checks_[static_cast<size_t>(k - 4)] = box;
    grid->addWidget(box, k, 1);
  }
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);
  layout->addStretch();
}

void PickWiz::BuildPicks(QFrame* panel) {
  auto* layout = new QVBoxLayout(panel);
  RegionRound_ = Title(panel, QString(), QStringLiteral("RegionRound"));
  Instruct_ = Text(panel, QString(), QStringLiteral("Instruct"));
  layout->addWidget(RegionRound_);
  layout->addWidget(Instruct_);
  auto* grid = new QGridLayout;
  for (int k = 1; k <= 8; ++k) {
    GameFrame& game = games_[static_cast<size_t>(k - 1)];
    game.Frame = new QFrame(panel);
    game.Frame->setObjectName(QStringLiteral("Game%1Frame").arg(k));
    game.Frame->setFrameShape(QFrame::StyledPanel);
    // Pages with fewer games hide some frames; the remaining ones keep their positions.
    KeepPlace(game.Frame);
    auto* box = new QVBoxLayout(game.Frame);
    box->setContentsMargins(6, 2, 6, 2);
    box->setSpacing(1);
    for (int t = 1; t <= 2; ++t) {
      auto* option = new QRadioButton(game.Frame);
      option->setObjectName(QStringLiteral("Game%1Team%2").arg(k).arg(t));
      // Both may be empty: a game starts without a pick.
      option->setAutoExclusive(false);
      game.Team[static_cast<size_t>(t - 1)] = option;
      box->addWidget(option);
    }
    // Replaces Qt's own exclusion: turning one team on turns the other off. That sends
    // toggled(false) from the other button, which the check on the flag ignores, so the two
    // handlers do not call each other endlessly. Clicking the checked team again clears it and
    // leaves the game without a pick.
    for (int t = 0; t < 2; ++t) {
      QRadioButton* other = game.Team[static_cast<size_t>(1 - t)];
      connect(game.Team[static_cast<size_t>(t)], &QRadioButton::toggled, other, [other](bool on) {
        if (on) other->setChecked(false);
      });
    }
    auto* points = new QHBoxLayout;
    game.ConfidenceLabel = new QLabel(QStringLiteral("Confidence Pts"), game.Frame);
    game.Confidence = new QComboBox(game.Frame);
    game.Confidence->setObjectName(QStringLiteral("Confidence%1").arg(k));
    points->addWidget(game.ConfidenceLabel);
    points->addWidget(game.Confidence);
    points->addStretch();
    box->addLayout(points);
    // Fills the left column from top to bottom, then the right: game 4 goes to row 3, column 0 and
    // game 5 to row 0, column 1.
    grid->addWidget(game.Frame, (k - 1) % 4, (k - 1) / 4);
  }
  layout->addLayout(grid);
  layout->addStretch();
}

void PickWiz::BuildTieBreaker(QFrame* panel) {
  auto* layout = new QVBoxLayout(panel);
  layout->addWidget(Title(panel, QStringLiteral("Enter Tie Breaker Points")));
  Lab_TieBreakHeader_ = Text(panel, QString(), QStringLiteral("Lab_TieBreakHeader"));
  layout->addWidget(Lab_TieBreakHeader_);
  layout->addSpacing(8);
  layout->addWidget(Text(panel, QStringLiteral("Please enter your guess below:")));
  auto* row = new QHBoxLayout;
  LAB_TieBreakLabel_ = Label(panel);
  LAB_TieBreakLabel_->setObjectName(QStringLiteral("LAB_TieBreakLabel"));
  // Three characters including a sign, so 142 and -5 both fit. The box takes any text; whether it
  // is an acceptable guess is left to the wizard.
  TotalPoints_ = Box(panel, QStringLiteral("TotalPoints"), 3);
  TotalPoints_->setFixedWidth(60);
  row->addWidget(LAB_TieBreakLabel_);
  row->addWidget(TotalPoints_);
  row->addStretch();
  layout->addLayout(row);
  layout->addStretch();
}

void PickWiz::BuildSubmit(QFrame* panel) {
  auto* layout = new QVBoxLayout(panel);
  layout->addWidget(Title(panel, QStringLiteral("Submit Your Entry!")));
  layout->addWidget(Text(panel, QStringLiteral("Congratulations!  You have successfully entered your picks and the "
                                               "Pick Sheet Wizard is now ready to submit your entry to the pool "
                                               "administrator.")));
  layout->addWidget(Text(panel, kReview));
  layout->addWidget(Text(panel, QStringLiteral("Press the Submit Entry button to submit your picks or the Back button "
                                               "to reenter them.  After you submit your picks they will be displayed "
                                               "so you can view and/or print them.")));
  layout->addStretch();
}

void PickWiz::BuildSave(QFrame* panel) {
  auto* layout = new QVBoxLayout(panel);
  LAB_SubmitSave_ = Title(panel, QString(), QStringLiteral("LAB_SubmitSave"));
  layout->addWidget(LAB_SubmitSave_);
  layout->addWidget(Text(panel, QStringLiteral("Congratulations!  You have successfully entered your picks.  Please "
                                               "select a file below where you would like your picks saved:")));
  auto* row = new QHBoxLayout;
  // This is also QLineEdit's own default limit, so long paths are not cut short.
  TXT_SaveFile_ = Box(panel, QStringLiteral("TXT_SaveFile"), 32767);
  auto* browse = Button(panel, QStringLiteral("..."), QStringLiteral("BUT_SaveFileBrowse"));
  browse->setFixedWidth(32);
  connect(browse, &QPushButton::clicked, this, &PickWiz::BUT_SaveFileBrowse_Click);
  row->addWidget(TXT_SaveFile_, 1);
  row->addWidget(browse);
  layout->addLayout(row);
  layout->addWidget(Text(panel, kReview));
  // The asterisks appear as typed, since Label sets plain text; the emphasis comes from the bold
  // font and red colour set below.
  auto* important = Text(panel, QStringLiteral("**IMPORTANT**:  After you have saved your entry, you MUST send the "
                                               "above file to your pool administrator so they can load your picks "
                                               "into the pool."),
                         QStringLiteral("LAB_Important"));
  QFont bold = important->font();
  bold.setBold(true);
  important->setFont(bold);
  QPalette red = important->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  important->setPalette(red);
  layout->addWidget(important);
  layout->addStretch();
}

// Open has to come first, because the layout choice and everything Push shows are read from the
// view it prepares.
void PickWiz::Form_Load() {
  wizard_->Open();
  const remote::WizardView& view = wizard_->View();
  // The confidence layout is taller; the window only grows when the pool scores confidence.
  const int panelHeight = (view.ConfidenceLayout ? 5115 : 3735) / kTwipsPerPixel;
  // 3735 twips give 249 pixels and 5115 give 341. All six panels get the same size, so the window
  // does not jump from page to page.
  for (int n = 1; n <= 6; ++n) panels_[static_cast<size_t>(n)]->setFixedSize(kPanelWidth, panelHeight);
  // 309 pixels high in both layouts: the 249 of the lower panel and 60 more alongside the buttons.
  // In the confidence layout the column is taller and ImgExtender fills the rest.
  picture_->setPixmap(WizardPicture(kPictureWidth, 3735 / kTwipsPerPixel + 60));
  ImgExtender_->setFixedWidth(kPictureWidth);
  Push();
}

// Overwrites every control from the view, also those on hidden panels. Anything typed since the
// last Pull is lost, so a step that should keep the player's input calls Pull first.
void PickWiz::Push() {
  const remote::WizardView& v = wizard_->View();
  for (int n = 1; n <= 6; ++n) panels_[static_cast<size_t>(n)]->setVisible(v.Panel[static_cast<size_t>(n)]);
  ImgExtender_->setVisible(v.ConfidenceLayout);

  LAB_PlayerID_->setText(v.PlayerIDLabel);
  PlayerID_->setText(v.PlayerID);
  for (size_t k = 0; k < info_.size(); ++k) {
    const remote::InfoFieldView& field = v.Info[k];
    InfoField& controls = info_[k];
    controls.Label->setVisible(field.Used);
    controls.Label->setText(field.Label);
    // A used field shows either its box or its list, an unused one shows neither. The hidden one
    // of the two is disabled as well.
    controls.Text->setVisible(field.Used && !field.ListShown);
    controls.Text->setEnabled(!field.ListShown);
    controls.Text->setText(field.Text);
    controls.List->setVisible(field.Used && field.ListShown);
    controls.List->setEnabled(field.ListShown);
    // Clearing and refilling a list moves its current index several times; the blocker keeps those
    // passing values from being signalled. The index is set last because an index beyond the items
    // present would select nothing.
    const QSignalBlocker quiet(controls.List);
    controls.List->clear();
    controls.List->addItems(field.Items);
    controls.List->setCurrentIndex(field.Item);
  }
  for (size_t k = 0; k < checks_.size(); ++k) {
    checks_[k]->setVisible(v.Checks[k].Used);
    checks_[k]->setText(v.Checks[k].Caption);
    checks_[k]->setChecked(v.Checks[k].Checked);
  }

  RegionRound_->setText(v.RegionRound);
  Instruct_->setText(v.Instruct);
  for (size_t k = 0; k < games_.size(); ++k) {
    const remote::GameFrameView& frame = v.Frames[k];
    GameFrame& game = games_[k];
    game.Frame->setVisible(frame.Visible);
    for (size_t t = 0; t < 2; ++t) {
      QRadioButton* option = game.Team[t];
      // Blocked so that checking one team does not run the handler that unchecks the other. Both
      // buttons then show exactly what the view holds, whatever order they are set in.
      const QSignalBlocker quiet(option);
      option->setText(frame.Team[t].Caption);
      option->setChecked(frame.Team[t].Checked);
      option->setEnabled(frame.Team[t].Enabled);
    }
    game.ConfidenceLabel->setVisible(frame.ConfidenceShown);
    game.Confidence->setVisible(frame.ConfidenceShown);
    game.Confidence->setEnabled(frame.ConfidenceShown);
    // The items are the same for all eight boxes and are reloaded only when their number differs,
    // which relies on lists of equal length having equal texts. Clearing drops the selection, so
    // the index is set afterwards.
    if (game.Confidence->count() != v.ConfidenceItems.size()) {
      game.Confidence->clear();
      game.Confidence->addItems(v.ConfidenceItems);
    }
    game.Confidence->setCurrentIndex(frame.Confidence);
  }

  Lab_TieBreakHeader_->setText(v.TieBreakHeader);
  LAB_TieBreakLabel_->setText(v.TieBreakLabel);
  TotalPoints_->setText(v.TotalPoints);
  LAB_SubmitSave_->setText(v.SubmitSaveTitle);
  TXT_SaveFile_->setText(v.SaveFile);

  BUT_Exit_->setText(v.ExitCaption);
  // The wizard gives the width in twips along with the caption, since both can change.
  BUT_Exit_->setFixedWidth(v.ExitWidth / kTwipsPerPixel);
  BUT_Erase_->setVisible(v.ClearShown);
  BUT_Back_->setEnabled(v.BackEnabled);
  BUT_Next_->setText(v.NextCaption);
  // Focus holds an object name from the Build methods, such as PlayerID or TotalPoints, so
  // renaming a control there means changing the wizard too. An empty name leaves the focus where
  // it is.
  if (!v.Focus.isEmpty()) {
    if (auto* box = findChild<QWidget*>(v.Focus)) core_forms::SelectAllText(box);
  }
}

// Reads every panel, not just the visible one. That does no harm because hidden controls still
// hold what the last Push put there, so their values go back unchanged.
void PickWiz::Pull() {
  remote::WizardView& v = wizard_->View();
  v.PlayerID = PlayerID_->text();
  for (size_t k = 0; k < info_.size(); ++k) {
    v.Info[k].Text = info_[k].Text->text();
    // An empty list has a current index of -1; it is stored as 0 so that the view never receives a
    // negative item.
    v.Info[k].Item = std::max(0, info_[k].List->currentIndex());
  }
  for (size_t k = 0; k < checks_.size(); ++k) v.Checks[k].Checked = checks_[k]->isChecked();
  for (size_t k = 0; k < games_.size(); ++k) {
    for (size_t t = 0; t < 2; ++t) v.Frames[k].Team[t].Checked = games_[k].Team[t]->isChecked();
    v.Frames[k].Confidence = std::max(0, games_[k].Confidence->currentIndex());
  }
  v.TotalPoints = TotalPoints_->text();
  v.SaveFile = TXT_SaveFile_->text();
}

// Runs after each step. The last Push happens even when the wizard is over, and closing_ is set
// before accept so that a close arriving meanwhile does not count as an exit. The pick sheet comes
// after accept, when this window is already hidden.
void PickWiz::Shown() {
  Push();
  if (!wizard_->View().Closed || closing_) return;
  closing_ = true;
  accept();
  wizard_->ShowPickSheetIfSaved();
}

void PickWiz::BUT_Next_Click() {
  Pull();
  wizard_->Next();
  Shown();
}

void PickWiz::BUT_Back_Click() {
  Pull();
  wizard_->Back();
  Shown();
}

// No Pull here: what was changed on the current page is not handed to the wizard.
void PickWiz::BUT_Exit_Click() {
  wizard_->Exit();
  Shown();
}

void PickWiz::BUT_Erase_Click() {
  // The name and the other fields are pulled too, so clearing does not put older values back into
  // them.
  Pull();
  wizard_->Clear();
  Shown();
}

void PickWiz::BUT_SaveFileBrowse_Click() {
  // Pulled first so that the page's input survives the Push that follows the file choice.
  Pull();
  wizard_->BrowseSaveFile();
  Shown();
}

void PickWiz::closeEvent(QCloseEvent* event) {
  // The window's close box leaves as Exit does: nothing is written.
  if (!closing_) wizard_->Exit();
  closing_ = true;
  QDialog::closeEvent(event);
}

// Reached directly by the Escape key, which sends no close event, so the wizard's Exit has to be
// run from here as well.
void PickWiz::reject() {
  if (!closing_) wizard_->Exit();
  closing_ = true;
  QDialog::reject();
}

}  // namespace remote_forms
