#pragma once
// "Site": adds a custom web site to the manager's list (mode "A", "New Web Site") or
// edits the one whose tree node is selected (mode "U", "Update Web Site"). OK needs a
// name and a URL; it brings the tree node and the Web-menu item up to date, selects a new
// site's node and stores the entry. The list reaches "websites.dat" when the main window
// closes.
#include <QDialog>

class QLineEdit;

namespace web_forms {

// Set by the caller before the dialog opens: "A" add, "U" update.
QString& SiteEditMode();

class frmSite : public QDialog {
  Q_OBJECT
 public:
  explicit frmSite(QWidget* parent = nullptr);

 private:
  void BUT_Ok_Click();
  void BUT_Help_Click();

  QString mode_;
  // The site being updated (SelectedWebSiteIndex when the dialog opened).
  int siteIndex_ = 0;
  QLineEdit* TXT_CustomWebSite_;
  QLineEdit* TXT_CustomWebURL_;
};

}  // namespace web_forms
