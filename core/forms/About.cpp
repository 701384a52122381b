/*
 * Builds the About box in its constructor and turns a click on its picture into a call that opens
 * the maker's home page. The constructor makes the controls, lays them out, applies the form fonts
 * and only then fills in the title and version, because the title's larger font has to come after
 * the defaults. The picture is a plain label, so its clicks reach the dialog through an event
 * filter. Every control is a child of the dialog and is deleted with it.
 */
#include "core/forms/About.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/forms/Splash.h"
#include "core/forms/formhelpers.h"
#include "core/shell.h"
#include "core/state.h"

namespace core_forms {
namespace {
const char kAboutBoldTag[] = "Font;8;True;False";
}  // namespace

About::About(QWidget* parent, const QString& title, const QString& version)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("About"));

  Image1_ = new QLabel(this);
  Image1_->setObjectName(QStringLiteral("Image1"));
  // Only the width is given and the height follows in proportion: a picture of 420 by 300 would be
  // shown at 210 by 150.
  Image1_->setPixmap(SplashPicture().scaledToWidth(210, Qt::SmoothTransformation));
  Image1_->setFrameShape(QFrame::Box);
  Image1_->setCursor(Qt::PointingHandCursor);
  Image1_->setToolTip(core::SiteLinkAddress(QStringLiteral("HOME")));
  // QLabel has no clicked signal, so without this filter the hand cursor would promise a link that
  // does nothing.
  Image1_->installEventFilter(this);

  AboutTitle_ = new QLabel(this);
  AboutTitle_->setObjectName(QStringLiteral("AboutTitle"));
  Version_ = new QLabel(this);
  Version_->setObjectName(QStringLiteral("Version"));
  auto* notice = new QLabel(QStringLiteral("Copyright (c) 2013 Quillmark.  All rights reserved.\n"
                                           "This program is protected by copyright law; copying or passing it on "
                                           "without the maker's leave is not allowed."),
                            this);
  notice->setObjectName(QStringLiteral("LAB_Notice"));
  notice->setWordWrap(true);
  auto* postal = new QLabel(QStringLiteral("Quillmark\nP.O. Box 2013\nExample City, EX 00000"), this);
  postal->setObjectName(QStringLiteral("LAB_Address"));
  auto* web = new QLabel(core::kMakerWebSite, this);
  web->setObjectName(QStringLiteral("LAB_WebAddress"));

  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName(QStringLiteral("BUT_Ok"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* text = new QVBoxLayout;
  text->addWidget(AboutTitle_);
  text->addWidget(Version_);
  text->addSpacing(8);
  text->addWidget(postal);
  text->addWidget(web);
  text->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(Image1_, 0, Qt::AlignTop);
  top->addSpacing(8);
  top->addLayout(text);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(notice);
  layout->addLayout(buttons);
  // A word-wrapped label has no natural line length; the fixed width settles where the notice
  // breaks and so how tall it gets.
  notice->setFixedWidth(430);
  // The window keeps to the layout's size hint, so it still fits when a longer title or version is
  // set below.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Reaches only the controls that exist by now, so a new one must be created above this line to
  // get the tag before the font defaults are applied.
  for (QWidget* control : findChildren<QWidget*>()) control->setProperty("Tag", QString::fromLatin1(kAboutBoldTag));
  ApplyFormFontDefaults(this);

  // The load.
  setWindowTitle(QStringLiteral("About ") + title);
  AboutTitle_->setText(title);
  QFont titleFont = AboutTitle_->font();
  // Starts from the font the defaults left and changes the size alone, keeping its family and
  // weight.
  titleFont.setPointSize(14);
  AboutTitle_->setFont(titleFont);
  Version_->setText(version);
}

// Consumes the release of the left button on the picture; every other event goes on to QDialog, so
// painting and tooltips work as usual.
bool About::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image1_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    Image1_Click();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void About::Image1_Click() { core::OpenSiteLink(QStringLiteral("HOME")); }

}  // namespace core_forms
