/*
 * Hosts the option pages in a stack under a tab bar that can refuse a change. A click or arrow key
 * goes to RequestTab, which asks SetupStrip_BeforeClick to check the page being left; only then
 * does the bar change its index and SetupStrip_Click show the new page. A page has the same index
 * in pages_, in the stack and on the bar, while loading, saving and checking find it by its
 * letter. The loading flag keeps the first fill from counting as a change, and OK reads the
 * changed flag only after the pages have saved.
 */
#include "setup/forms/Setup.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/state.h"
#include "pool/state.h"
#include "setup/forms/generalpage.h"
#include "setup/forms/locationspage.h"
#include "setup/forms/matchupspage.h"
#include "setup/forms/playerspage.h"
#include "setup/forms/scoringpage.h"
#include "setup/forms/tiebreakerpage.h"
#include "setup/pooltype.h"

namespace setup_forms {
namespace {

// The tabs' pages are filled in this order and written back in the other: the Players
// saver comes last because it may still mark the options changed.
const QString kLoadOrder = QStringLiteral("GSTMLP");
const QString kSaveOrder = QStringLiteral("GSMTLP");

// The dialog's pages in tab order.
std::vector<OptionsPage*> MakeOptionPages(OptionsHost& host, QWidget* parent) {
  return {new GeneralPage(host, parent),   new ScoringPage(host, parent), new TieBreakerPage(host, parent),
          new LocationsPage(host, parent), new MatchupsPage(host, parent), new PlayersPage(host, parent)};
}

}  // namespace

// ---- SetupStrip ----------------------------------------------------------------------------

OptionsStrip::OptionsStrip(QWidget* parent) : QTabBar(parent) {
  setObjectName(QStringLiteral("SetupStrip"));
  setDrawBase(false);
  setExpanding(false);
}

bool OptionsStrip::RequestTab(int index) {
  if (index < 0 || index >= count()) return false;
  // Asking for the tab already shown succeeds without a check.
  if (index == currentIndex()) return true;
  if (BeforeClick && !BeforeClick(index)) return false;
  setCurrentIndex(index);
  return true;
}

void OptionsStrip::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QTabBar::mousePressEvent(event);
  const int index = tabAt(event->position().toPoint());
  if (index >= 0 && isTabEnabled(index)) RequestTab(index);
  // The base handler is not called for the left button, because it would change the tab without
  // asking BeforeClick first.
  event->accept();
}

void OptionsStrip::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right) return QTabBar::keyPressEvent(event);
  // Left means back in a left-to-right layout and forward in a right-to-left one: there both sides
  // of the comparison are true, so the step is 1.
  const int step = (event->key() == Qt::Key_Left) != isRightToLeft() ? -1 : 1;
  int index = currentIndex() + step;
  while (index >= 0 && index < count() && !(isTabEnabled(index) && isTabVisible(index))) index += step;
  // The search may run off either end, to -1 or count(), when no usable tab lies that way;
  // RequestTab refuses such an index and the selection stays.
  RequestTab(index);
  event->accept();
}

// The base class would turn the wheel into a tab change that skips BeforeClick, so the event is
// left to the parent.
void OptionsStrip::wheelEvent(QWheelEvent* event) { event->ignore(); }

// ---- Setup ---------------------------------------------------------------------------------

Setup::Setup(const QString& optionsStartTab, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Setup"));
  setWindowTitle(QStringLiteral("Options"));

  SetupStrip_ = new OptionsStrip(this);
  SetupFrame_ = new QStackedWidget(this);
  SetupFrame_->setFrameShape(QFrame::StyledPanel);
  pages_ = MakeOptionPages(*this, SetupFrame_);
  for (size_t i = 0; i < pages_.size(); ++i) {
    pages_[i]->setObjectName(QStringLiteral("SetupFrame(%1)").arg(i));
    SetupFrame_->addWidget(pages_[i]);
    SetupStrip_->addTab(pages_[i]->Caption());
  }

  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName(QStringLiteral("BUT_Ok"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel->setObjectName(QStringLiteral("BUT_Cancel"));
  auto* reset = new QPushButton(QStringLiteral("&Defaults"), this);
  reset->setObjectName(QStringLiteral("BUT_Reset"));
  auto* help = new QPushButton(QStringLiteral("&Help"), this);
  help->setObjectName(QStringLiteral("BU_Help"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {ok, cancel, reset, help}) {
    if (button != ok) button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  auto* top = new QVBoxLayout(this);
  top->setSpacing(0);
  top->addWidget(SetupStrip_);
  top->addWidget(SetupFrame_, 1);
  top->addSpacing(8);
  top->addLayout(buttons);
  top->setSizeConstraint(QLayout::SetFixedSize);

  SetupStrip_->BeforeClick = [this](int index) { return SetupStrip_BeforeClick(index); };
  // Connected only after the tabs were added, since adding the first one already changes the
  // current index.
  connect(SetupStrip_, &QTabBar::currentChanged, this, &Setup::SetupStrip_Click);
  connect(ok, &QPushButton::clicked, this, &Setup::BUT_Ok_Click);
  connect(cancel, &QPushButton::clicked, this, &Setup::BUT_Cancel_Click);
  connect(reset, &QPushButton::clicked, this, &Setup::BUT_Reset_Click);
  connect(help, &QPushButton::clicked, this, &Setup::BU_Help_Click);

  // Form_Load.
  core_forms::ApplyFormFontDefaults(this);
  OptionsLoading_ = QStringLiteral("Y");
  OptionsChanged_ = QStringLiteral("N");
  // Set before the pages load, because they can ask for it through the OptionsHost interface.
  RoundOffset_ = setup::BracketRoundOffset(pool::state().Setup.NumberOfTeams());
  LoadOptionTabs();
  const QChar start = optionsStartTab == QLatin1String("P") ? QLatin1Char('P') : QLatin1Char('G');
  for (size_t i = 0; i < pages_.size(); ++i) {
    if (pages_[i]->Letter() != start) continue;
    SetupStrip_->setCurrentIndex(static_cast<int>(i));
    SetupStrip_Click(static_cast<int>(i));
    // SetupStrip_Click returns early while loading, before it stores the letter and the help
    // topic, so both are set here.
    CurrentTabLetter_ = start;
    core::HelpContextId() = pages_[i]->HelpTopic();
    core_forms::SetWindowHelpTopic(this, pages_[i]->HelpTopic());
  }
  OptionsLoading_ = QStringLiteral("N");
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void Setup::MarkOptionsChanged() {
  if (!OptionsLoading()) OptionsChanged_ = QStringLiteral("Y");
}

OptionsPage* Setup::Page(QChar letter) const {
  for (OptionsPage* page : pages_) {
    if (page->Letter() == letter) return page;
  }
  return nullptr;
}

OptionsPage* Setup::ShownPage() const { return pages_[static_cast<size_t>(CurrentFrameIndex_)]; }

bool Setup::SelectTab(QChar letter) {
  for (size_t i = 0; i < pages_.size(); ++i) {
    if (pages_[i]->Letter() == letter) return SetupStrip_->RequestTab(static_cast<int>(i));
  }
  return false;
}

void Setup::LoadOptionTabs() {
  for (QChar letter : kLoadOrder) {
    if (OptionsPage* page = Page(letter)) page->Load();
  }
}

void Setup::SaveOptionTabs() {
  for (QChar letter : kSaveOrder) {
    if (OptionsPage* page = Page(letter)) page->Save();
  }
}

bool Setup::ValidateTab(const QString& letter) {
  OptionsPage* page = letter.isEmpty() ? nullptr : Page(letter.at(0));
  // The flag is only raised here, so a caller must reset it to N first; otherwise an old failure
  // would refuse a page that passes. An empty or unknown letter raises nothing.
  if (page && !page->Validate()) TabCheckFailed_ = QStringLiteral("Y");
  return TabCheckFailed_ != QLatin1String("Y");
}

bool Setup::SetupStrip_BeforeClick(int) {
  // Moves made while the dialog loads are let through, since nothing has been edited yet.
  if (OptionsLoading()) return true;
  core::SetMousePointer(core::POINTER_HOURGLASS);
  TabCheckFailed_ = QStringLiteral("N");
  // On success the hourglass stays up until SetupStrip_Click has shown the new page.
  if (ValidateTab(CurrentTabLetter_)) return true;
  core::SetMousePointer(core::POINTER_DEFAULT);
  return false;
}

void Setup::SetupStrip_Click(int index) {
  // Stops a repeated call for the shown page, such as the direct one in the constructor after the
  // signal has already switched it.
  if (index < 0 || index == CurrentFrameIndex_) return;
  SetupFrame_->setCurrentIndex(index);
  CurrentFrameIndex_ = index;
  if (OptionsLoading()) return;
  const OptionsPage* page = pages_[static_cast<size_t>(index)];
  CurrentTabLetter_ = page->Letter();
  core::HelpContextId() = page->HelpTopic();
  core_forms::SetWindowHelpTopic(this, page->HelpTopic());
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void Setup::BUT_Ok_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  TabCheckFailed_ = QStringLiteral("N");
  if (!ValidateTab(CurrentTabLetter_)) return;
  SaveOptionTabs();
  accept();
  // Read after SaveOptionTabs, because a page may still mark a change while it saves. PoolChanged
  // is only set, so a change noted earlier is kept.
  if (OptionsChanged_ == QLatin1String("Y")) pool::state().PoolChanged = QStringLiteral("Y");
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void Setup::BUT_Cancel_Click() { reject(); }

void Setup::BUT_Reset_Click() {
  // Only the shown page is asked for its defaults.
  if (OptionsPage* page = Page(CurrentTabLetter_.isEmpty() ? QChar() : CurrentTabLetter_.at(0))) page->Defaults();
}

void Setup::BU_Help_Click() { core::ShowHelp(QStringLiteral("Sensative")); }

}  // namespace setup_forms
