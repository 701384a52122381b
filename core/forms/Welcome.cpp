/*
 * Greets the user in a fixed-size dialog and offers two ways on: the wizard button accepts, the
 * continue button rejects. The constructor builds the controls, tags them for the font helper, and
 * only then fills in the picture and texts. The mouse pointer is part of the flow: normal while
 * the window waits for an answer, hourglass once it is answered or destroyed. The wizard is not
 * run here but requested through a service.
 */
#include "core/forms/Welcome.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/forms/Splash.h"
#include "core/forms/formhelpers.h"
#include "core/services.h"
#include "core/state.h"
#include "platform/forms/fixedwindow.h"

namespace core_forms {
namespace {
// The window's controls are bold 8-point in the preferred font's family.
const char kBoldTag[] = "Font;8;True;False";
}  // namespace

QString Welcome::GreetingText() {
  return QStringLiteral("You now have the tools to quickly and easily manage a college basketball tournament pool.  "
                        "With ") +
         core::kProgramTitle +
         QStringLiteral(" you can now utilize many new and exciting options (scoring types, tie breakers, etc.) that "
                        "were not possible before because of the enormous calculation effort it would take.\n\n"
                        "So sit back, relax and start spending more time WATCHING the games... not scoring them!\n\n"
                        "Since this is your first time here would you like to run the Setup Wizard to get you "
                        "started?  (If you choose not to run the Setup Wizard you can always run it at anytime by "
                        "selecting SETUP WIZARD from the TOOLS menu item)");
}

Welcome::Welcome(const QPixmap& banner, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Welcome"));
  setWindowTitle(QStringLiteral("Welcome"));

  Image1_ = new QLabel(this);
  Image1_->setObjectName(QStringLiteral("Image1"));
  Image1_->setAlignment(Qt::AlignCenter);
  Greeting1_ = new QLabel(this);
  Greeting1_->setObjectName(QStringLiteral("Greeting1"));
  Greeting2_ = new QLabel(this);
  Greeting2_->setObjectName(QStringLiteral("Greeting2"));
  Greeting2_->setWordWrap(true);
  // A word-wrapped label needs a set width to work out its height; the window's fixed size then
  // follows from it.
  Greeting2_->setFixedWidth(420);

  auto* wizard = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogNewFolder), QStringLiteral("Setup Wizard..."),
                                 this);
  wizard->setObjectName(QStringLiteral("BUT_SetupWizard"));
  wizard->setIconSize(QSize(24, 24));
  wizard->setDefault(true);
  auto* carryOn = new QPushButton(QStringLiteral("&Continue..."), this);
  carryOn->setObjectName(QStringLiteral("BUT_Continue"));
  // Without this, the button would become the default whenever it has the focus, and Enter would
  // no longer start the wizard from there.
  carryOn->setAutoDefault(false);
  connect(wizard, &QPushButton::clicked, this, &Welcome::BUT_SetupWizard_Click);
  connect(carryOn, &QPushButton::clicked, this, &Welcome::BUT_Continue_Click);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(wizard);
  buttons->addWidget(carryOn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Image1_);
  layout->addWidget(Greeting1_);
  layout->addWidget(Greeting2_);
  layout->addSpacing(6);
  layout->addLayout(buttons);
  // Ties the window's size to the layout's size hint, so it follows when the texts and picture are
  // set further down.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The tags must be in place before ApplyFormFontDefaults, which reads them: size 8, bold on,
  // italic off, with the family left to the settings. The controls are found because each was
  // created with this window as its parent.
  for (QWidget* control : findChildren<QWidget*>()) control->setProperty("Tag", QString::fromLatin1(kBoldTag));
  ApplyFormFontDefaults(this);

  // The load.
  Image1_->setPixmap(banner.isNull() ? SplashPicture() : banner);
  Greeting1_->setText(QStringLiteral("Welcome to ") + core::kProgramTitle + QLatin1Char(' ') + core::kVersionYear +
                      QLatin1Char('!'));
  // Comes after the font helper, which would otherwise put the tag's 8 points over the greeting's
  // 9.75.
  QFont greeting = Greeting1_->font();
  greeting.setPointSizeF(9.75);
  greeting.setBold(true);
  Greeting1_->setFont(greeting);
  Greeting1_->setStyleSheet(QStringLiteral("color: #000080;"));
  Greeting2_->setText(GreetingText());
  // The window waits for the user from here on, so the pointer goes back to normal.
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// Covers each way of closing, also the title bar's close button, which runs neither button
// handler.
Welcome::~Welcome() { core::SetMousePointer(core::POINTER_HOURGLASS); }

void Welcome::showEvent(QShowEvent* event) {
  // It opens before the main window has its place: the screen, not the owner, centres it.
  platform_forms::CentreOnScreen(this);
  QDialog::showEvent(event);
}

void Welcome::BUT_SetupWizard_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // The main window starts the wizard once this window is gone.
  if (core::services().StartNewUserTimer) core::services().StartNewUserTimer();
  accept();
}

void Welcome::BUT_Continue_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  reject();
}

}  // namespace core_forms
