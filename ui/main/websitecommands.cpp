/*
 * Carries out the commands on custom web sites: adding and updating through one shared dialog,
 * deleting, and opening in the browser. Update, Delete and Go To ask for the index of the selected
 * site, where 0 means that none is selected.
 */
#include "ui/main/websitecommands.h"

#include <QApplication>

#include "core/feedback.h"
#include "mainglue/mainglue.h"
#include "core/settings.h"
#include "core/shell.h"
#include "core/text.h"
#include "core/websites.h"
#include "web/forms/frmSite.h"

namespace ui_main {
namespace {

void ShowSiteDialog(const QString& mode) {
  // The dialog gets its mode through shared state, not as an argument, so the mode is set before
  // the dialog is built.
  web_forms::SiteEditMode() = mode;
  web_forms::frmSite dialog(QApplication::activeWindow());
  dialog.exec();
}

}  // namespace

void NewWebSite() {
  if (core::customWebSites().CustomWebSiteCount >= core::kMaxCustomWebSites) {
    core::ShowMessage(QStringLiteral("You have reached the maximum number of custom web sites (20).  You must delete a "
                                     "site before you can add more."),
                      core::MB_OK | core::MB_ICONINFORMATION);
    return;
  }
  ShowSiteDialog(QStringLiteral("A"));
}

void UpdateWebSite() {
  if (core::SelectedWebSiteIndex() == 0) return;
  ShowSiteDialog(QStringLiteral("U"));
}

void DeleteWebSite() {
  // The index is read once, so the name in the question and the entry deleted belong to the same
  // site.
  const int k = core::SelectedWebSiteIndex();
  if (k == 0) {
    // No site of the list is selected: the entry the command would delete does not exist.
    core::ShowError(QStringLiteral("An error occurred trying to delete the custom web site.\n\n") +
                    core::ErrorTail(core::Status::Error(9, QStringLiteral("Subscript out of range"))));
    return;
  }
  // The question is asked only when the setting is "Y"; otherwise the site is deleted at once.
  // When asked, an answer other than Yes keeps it.
  if (core::AppSettings().Value(QStringLiteral("Delete Site Confirmation")).trimmed() == QLatin1String("Y") &&
      core::AskQuestion(QStringLiteral("Are you sure you want to delete \"") +
                            core::TrimRight(core::customWebSites().CustomWebSiteName[k]) + QStringLiteral("\"?"),
                        core::MB_YESNO | core::MB_ICONQUESTION, QStringLiteral("Delete Web Site"), 0) != core::IDYES) {
    return;
  }
  core::UpdateWebSiteNode(QStringLiteral("D"), QString(), QString(), k);
  // The Tournament root clicked by program clears the bracket.
  if (glue::MainWindowView* view = glue::mainWindowView()) {
    // Set before NodeClick, so the handler finds 0 here and not the button of an earlier click.
    glue::state().TreeMouseButton = 0;
    view->NodeClick(glue::state().TournamentNode);
    view->FocusTree();
  }
}

void GoToWebSite() {
  glue::MainWindowView* view = glue::mainWindowView();
  // The product's node is compared by key before the custom list is consulted. Without a main
  // window this test is skipped and the selected custom site is used.
  if (view && core::TrimRight(view->SelectedNodeKey()) == core::kProductWebSite) {
    core::OpenInBrowser(core::kProductWebSite);
    return;
  }
  const int k = core::SelectedWebSiteIndex();
  if (k == 0) return;
  core::OpenInBrowser(core::TrimRight(core::customWebSites().CustomWebSiteURL[k]));
}

}  // namespace ui_main
