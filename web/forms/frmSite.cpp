/*
 * Takes the name and URL of a custom web site and puts them in the program's site list, either as
 * a new entry or over an existing one. The caller sets the shared mode through SiteEditMode before
 * building the dialog, and the constructor uses it to pick the title and to load the selected
 * site. BUT_Ok_Click checks both texts, updates the site's tree node, and then stores the entry at
 * the index that the mode decided.
 */
#include "web/forms/frmSite.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "mainglue/mainglue.h"
#include "core/help.h"
#include "core/state.h"
#include "core/text.h"
#include "core/websites.h"

namespace web_forms {
namespace {

// Anything other than U, a blank mode included, is treated as adding.
bool IsUpdate(const QString& mode) { return mode.trimmed() == QLatin1String("U"); }

// Refuses the box's text when it is blank: the message, then the box selected.
bool Refused(const QString& text, const QString& message, QLineEdit* box) {
  if (!text.trimmed().isEmpty()) return false;
  core::ShowMessage(message, core::MB_OK | core::MB_ICONINFORMATION);
  core_forms::SelectAllText(box);
  return true;
}

}  // namespace

// Returns a reference into the shared core state, so callers set the mode by assigning to the
// result.
QString& SiteEditMode() { return core::state().SiteEditMode; }

// The mode is copied into mode_, so a later change of the shared value does not turn an open
// dialog from adding to updating.
frmSite::frmSite(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      mode_(SiteEditMode()) {
  setObjectName(QStringLiteral("frmSite"));

  auto* frame = new QGroupBox(QStringLiteral("Web Site Information"), this);
  frame->setObjectName(QStringLiteral("Frame1"));
  auto* nameLabel = new QLabel(QStringLiteral("Name:"), frame);
  nameLabel->setObjectName(QStringLiteral("Label1"));
  TXT_CustomWebSite_ = new QLineEdit(frame);
  TXT_CustomWebSite_->setObjectName(QStringLiteral("TXT_CustomWebSite"));
  TXT_CustomWebSite_->setMaxLength(core::kWebSiteNameWidth);
  auto* urlLabel = new QLabel(QStringLiteral("URL:"), frame);
  urlLabel->setObjectName(QStringLiteral("Label2"));
  TXT_CustomWebURL_ = new QLineEdit(frame);
  TXT_CustomWebURL_->setObjectName(QStringLiteral("TXT_CustomWebURL"));
  TXT_CustomWebURL_->setMaxLength(core::kWebSiteUrlWidth);
  TXT_CustomWebURL_->setMinimumWidth(360);
  nameLabel->setBuddy(TXT_CustomWebSite_);
  urlLabel->setBuddy(TXT_CustomWebURL_);
  core_forms::SelectAllTextOnFocus(TXT_CustomWebSite_);
  core_forms::SelectAllTextOnFocus(TXT_CustomWebURL_);

  auto* fields = new QGridLayout(frame);
  fields->addWidget(nameLabel, 0, 0);
  fields->addWidget(TXT_CustomWebSite_, 0, 1, Qt::AlignLeft);
  fields->addWidget(urlLabel, 1, 0);
  fields->addWidget(TXT_CustomWebURL_, 1, 1);

  const core_forms::DialogButtons buttons = core_forms::AddDialogButtons(this);
  connect(buttons.Ok, &QPushButton::clicked, this, &frmSite::BUT_Ok_Click);
  connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(buttons.Help, &QPushButton::clicked, this, &frmSite::BUT_Help_Click);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addLayout(buttons.Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The load.
  core_forms::ApplyFormFontDefaults(this);
  // The name box is as wide as the 25 characters it takes.
  const QString widest(core::kWebSiteNameWidth, QLatin1Char('n'));
  // Measured after the font defaults are applied, because the width depends on the font in use;
  // the extra 12 pixels leave room around the text.
  TXT_CustomWebSite_->setFixedWidth(TXT_CustomWebSite_->fontMetrics().horizontalAdvance(widest) + 12);
  if (IsUpdate(mode_)) {
    setWindowTitle(QStringLiteral("Update Web Site"));
    // The index is kept from here on, so OK writes to the site that was loaded even if the tree
    // selection has moved since.
    siteIndex_ = core::SelectedWebSiteIndex();
    const core::CustomWebSitesRecord& sites = core::customWebSites();
    TXT_CustomWebSite_->setText(core::TrimRight(sites.CustomWebSiteName[siteIndex_]));
    TXT_CustomWebURL_->setText(core::TrimRight(sites.CustomWebSiteURL[siteIndex_]));
  } else {
    setWindowTitle(QStringLiteral("New Web Site"));
  }
}

void frmSite::BUT_Ok_Click() {
  const QString name = core::TrimRight(TXT_CustomWebSite_->text());
  const QString url = core::TrimRight(TXT_CustomWebURL_->text());
  // The name is tested first and each failure returns, so the user sees one message at a time and
  // the dialog stays open with the box selected.
  if (Refused(name, QStringLiteral("A web site name must be entered."), TXT_CustomWebSite_)) return;
  if (Refused(url, QStringLiteral("A web site URL must be entered."), TXT_CustomWebURL_)) return;

  int index = siteIndex_;
  if (IsUpdate(mode_)) {
    core::UpdateWebSiteNode(QStringLiteral("U"), name, url, index);
  } else {
    core::CustomWebSitesRecord& sites = core::customWebSites();
    // The list has room for 20: a 21st entry would lie outside it.
    if (sites.CustomWebSiteCount >= core::kMaxCustomWebSites) {
      core::ShowMessage(QStringLiteral("You have reached the maximum number of custom web sites (20).  You must delete "
                                       "a site before you can add more."),
                        core::MB_OK | core::MB_ICONINFORMATION);
      // Closes the dialog without touching the count or the tree, since a site must be deleted
      // elsewhere before OK could succeed.
      reject();
      return;
    }
    // The count is raised first and the new value is the index, so entries are numbered from 1:
    // with 19 sites the new one gets 20, the last that fits.
    index = ++sites.CustomWebSiteCount;
    glue::State& tree = glue::state();
    tree.NewestWebSiteNode = 0;  // a node that could not be added is not clicked
    core::UpdateWebSiteNode(QStringLiteral("A"), name, url, index);
    // The click needs both a main window and a node: NewestWebSiteNode was zeroed above, so a
    // nonzero value here can only come from this addition.
    if (glue::MainWindowView* view = glue::mainWindowView(); view && tree.NewestWebSiteNode != 0) {
      tree.TreeMouseButton = 0;
      view->NodeClick(tree.NewestWebSiteNode);
    }
  }
  // Both modes end here: an update overwrites the entry at siteIndex_, an addition fills the slot
  // just counted.
  core::SetCustomWebSite(index, name, url);
  accept();
}

void frmSite::BUT_Help_Click() { core::ShowHelp(QStringLiteral("Context")); }

}  // namespace web_forms
