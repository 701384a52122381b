/*
 * Edits the pool's advanced web mail settings in three framed groups. The constructor builds each
 * text box through MailBox, which also loads its value from the pool's Setup record, and
 * BUT_Ok_Click copies all the values back under the same member names. Nothing is written to the
 * pool before OK, so Cancel only has to close the dialog.
 */
#include "web/forms/frmWebMail.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/state.h"

namespace web_forms {
namespace {

// One labelled box of a frame: its member is loaded right-trimmed.
QLineEdit* MailBox(QGroupBox* frame, QGridLayout* grid, const char* name, const char* label, int limit,
                   const char16_t* member) {
  // An empty QGridLayout already reports one row, so the first box goes into row 1 and each later
  // one into the row below it.
  const int row = grid->rowCount();
  auto* caption = new QLabel(QString::fromLatin1(label), frame);
  auto* box = new QLineEdit(frame);
  box->setObjectName(QString::fromLatin1(name));
  // The limit is set before the text, so a longer stored value is cut to fit on loading, and OK
  // then stores the shortened text.
  box->setMaxLength(limit);
  box->setText(core::TrimRight(pool::state().Setup.Text(member)));
  // Limits of 4 or less, such as 1 for Send Using and 4 for the port, give a narrow box kept at
  // the left; the others fill their column.
  box->setMinimumWidth(limit > 4 ? 260 : 40);
  caption->setBuddy(box);
  core_forms::SelectAllTextOnFocus(box);
  grid->addWidget(caption, row, 0);
  grid->addWidget(box, row, 1, limit > 4 ? Qt::Alignment() : Qt::AlignLeft);
  return box;
}

}  // namespace

frmWebMail::frmWebMail(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmWebMail"));
  setWindowTitle(QStringLiteral("Advanced Web Mail Settings"));

  // Makes a titled group box together with its grid. The box belongs to the dialog and the grid to
  // the box, so Qt deletes both along with the dialog.
  const auto frame = [this](const char* caption, const char* name) {
    auto* box = new QGroupBox(QString::fromLatin1(caption), this);
    box->setObjectName(QString::fromLatin1(name));
    return std::make_pair(box, new QGridLayout(box));
  };
  auto [advanced, advancedGrid] = frame("Advanced Settings", "Frame1");
  TXTFileName_ = MailBox(advanced, advancedGrid, "TXTFileName", "Filename:", 25, u"WebMailFileName");
  TXTCC_ = MailBox(advanced, advancedGrid, "TXTCC", "CC:", 100, u"WebMailCC");
  TXTBCC_ = MailBox(advanced, advancedGrid, "TXTBCC", "BCC:", 100, u"WebMailBCC");
  auto [cdo, cdoGrid] = frame("ASP CDO Settings", "Frame2");
  cbCDORemote_ = new QCheckBox(QStringLiteral("Use Remote SMTP"), cdo);
  cbCDORemote_->setObjectName(QStringLiteral("cbCDORemote"));
  // Only an exact Y ticks the box; a blank or other value leaves it clear and becomes N on OK.
  cbCDORemote_->setChecked(pool::state().Setup.Text(u"WebMailCDORemote") == QLatin1String("Y"));
  // Takes row 0 across both columns, the row MailBox leaves free, so Send Using follows in row 1.
  cdoGrid->addWidget(cbCDORemote_, 0, 0, 1, 2);
  TXTSendUsing_ = MailBox(cdo, cdoGrid, "TXTSendUsing", "Send Using:", 1, u"WebMailCDOSendUsing");
  TXTSMTPServer_ = MailBox(cdo, cdoGrid, "TXTSMTPServer", "SMTP Server:", 100, u"WebMailCDOSMTPServer");
  TXTPort_ = MailBox(cdo, cdoGrid, "TXTPort", "SMTP Port:", 4, u"WebMailCDOSMTPPort");
  auto [perl, perlGrid] = frame("Perl SendMail Settings", "Frame3");
  TXTPath_ = MailBox(perl, perlGrid, "TXTPath", "Path:", 50, u"WebMailSendMailPath");
  TXTOptions_ = MailBox(perl, perlGrid, "TXTOptions", "Options:", 50, u"WebMailSendMailOptions");

  const core_forms::DialogButtons buttons = core_forms::AddDialogButtons(this);
  buttons.Ok->setText(QStringLiteral("&Ok"));
  // Escape presses Cancel and so ends in reject(), leaving the pool as it was.
  buttons.Cancel->setShortcut(QKeySequence(Qt::Key_Escape));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(advanced);
  layout->addWidget(cdo);
  layout->addWidget(perl);
  layout->addLayout(buttons.Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(buttons.Ok, &QPushButton::clicked, this, &frmWebMail::BUT_Ok_Click);
  connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(buttons.Help, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });

  core_forms::ApplyFormFontDefaults(this);
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void frmWebMail::BUT_Ok_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  pool::State& pool = pool::state();
  // The pool is marked as changed on every OK, without comparing the old and new values.
  pool.PoolChanged = QStringLiteral("Y");
  pool::SetupRecord& setup = pool.Setup;
  // Each member name here must match the one given to MailBox for the same box, or a setting would
  // be loaded from one place and stored in another. The texts go in as typed; trailing blanks are
  // trimmed when the dialog next loads them.
  setup.SetText(u"WebMailFileName", TXTFileName_->text());
  setup.SetText(u"WebMailCC", TXTCC_->text());
  setup.SetText(u"WebMailBCC", TXTBCC_->text());
  setup.SetText(u"WebMailCDORemote", cbCDORemote_->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
  setup.SetText(u"WebMailCDOSendUsing", TXTSendUsing_->text());
  setup.SetText(u"WebMailCDOSMTPServer", TXTSMTPServer_->text());
  setup.SetText(u"WebMailCDOSMTPPort", TXTPort_->text());
  setup.SetText(u"WebMailSendMailPath", TXTPath_->text());
  setup.SetText(u"WebMailSendMailOptions", TXTOptions_->text());
  core::SetMousePointer(core::POINTER_DEFAULT);
  accept();
}

}  // namespace web_forms
