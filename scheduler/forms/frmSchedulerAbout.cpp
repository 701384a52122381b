/*
 * Lays out a fixed-size dialog with the scheduler's picture, title and version beside each other
 * and an Ok button below. Everything happens in the constructor, so the caller only has to run the
 * dialog.
 */
#include "scheduler/forms/frmSchedulerAbout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/state.h"
#include "scheduler/forms/frmScheduleTray.h"
#include "scheduler/state.h"

namespace scheduler_forms {

frmSchedulerAbout::frmSchedulerAbout(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmSchedulerAbout"));

  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("Picture1"));
  picture->setPixmap(SchedulerIcon().pixmap(48, 48));

  auto* title = new QLabel(this);
  title->setObjectName(QStringLiteral("AboutTitle"));
  QFont titleFont = title->font();
  titleFont.setPointSize(14);
  titleFont.setBold(true);
  title->setFont(titleFont);
  auto* version = new QLabel(this);
  version->setObjectName(QStringLiteral("Version"));

  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName(QStringLiteral("BUT_Ok"));
  // As the default button, Ok also answers the Enter key.
  ok->setDefault(true);
  // accept ends the caller's exec() loop.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  // The inner layouts are created without a parent; addLayout hands them to the outer one, which
  // belongs to the dialog.
  auto* text = new QVBoxLayout;
  text->addWidget(title);
  text->addWidget(version);
  text->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(picture, 0, Qt::AlignTop);
  top->addSpacing(12);
  top->addLayout(text);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  // Ties the dialog to the size its contents need, so a longer title or version text set below
  // still fits.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The load.
  setWindowTitle(QStringLiteral("About ") + scheduler::kSchedulerTitle);
  title->setText(scheduler::kSchedulerTitle);
  // Gives, for example, "Version 2013 (1.0.0)".
  version->setText(QStringLiteral("Version ") + core::kVersionYear + QStringLiteral(" (") + scheduler::kSchedulerVersion +
                   QLatin1Char(')'));
}

}  // namespace scheduler_forms
