#pragma once
// "Options": the pool options dialog. Its tabs are the option pages; every page is filled
// from the open pool when the dialog opens, the page being left is checked (and may keep
// the manager), OK checks the shown page and writes all pages back in a fixed order, and
// Cancel writes nothing. The pool records are untouched until OK, except the value lists
// that the pool text editor stores at its own OK.
#include <QDialog>
#include <QString>
#include <QTabBar>
#include <functional>
#include <vector>

#include "setup/forms/optionspage.h"

class QPushButton;
class QStackedWidget;

namespace setup_forms {

// SetupStrip: a tab bar that asks before its selection changes, by mouse and keyboard alike.
class OptionsStrip : public QTabBar {
  Q_OBJECT
 public:
  explicit OptionsStrip(QWidget* parent = nullptr);

  // Asked with the tab about to be selected; false refuses the change.
  std::function<bool(int index)> BeforeClick;
  // Selects the tab as a click on it does: only when BeforeClick allows it.
  bool RequestTab(int index);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
};

class Setup : public QDialog, public OptionsHost {
  Q_OBJECT
 public:
  // Form_Load. optionsStartTab "P" opens on the Players tab, anything else on General.
  explicit Setup(const QString& optionsStartTab, QWidget* parent = nullptr);

  bool OptionsLoading() const override { return OptionsLoading_ == QLatin1String("Y"); }
  void MarkOptionsChanged() override;
  int RoundOffset() const override { return RoundOffset_; }
  OptionsPage* Page(QChar letter) const override;

  QString OptionsChanged() const { return OptionsChanged_; }
  QString TabCheckFailed() const { return TabCheckFailed_; }
  QString CurrentTabLetter() const { return CurrentTabLetter_; }
  int CurrentFrameIndex() const { return CurrentFrameIndex_; }
  OptionsStrip* SetupStrip() const { return SetupStrip_; }
  // The tab of a letter through the strip, as the manager selects it; false when the tab
  // does not exist or the check of the tab being left refused.
  bool SelectTab(QChar letter);
  // The shown frame.
  OptionsPage* ShownPage() const;

 private:
  void LoadOptionTabs();
  void SaveOptionTabs();
  // The check of a tab's page; sets TabCheckFailed.
  bool ValidateTab(const QString& letter);
  bool SetupStrip_BeforeClick(int index);
  void SetupStrip_Click(int index);
  void BUT_Ok_Click();
  void BUT_Cancel_Click();
  void BUT_Reset_Click();
  void BU_Help_Click();

  OptionsStrip* SetupStrip_;
  QStackedWidget* SetupFrame_;
  std::vector<OptionsPage*> pages_;  // in tab order
  QString OptionsChanged_ = QStringLiteral("N");
  QString OptionsLoading_ = QStringLiteral("N");
  QString TabCheckFailed_ = QStringLiteral("N");
  QString CurrentTabLetter_ = QStringLiteral("G");
  int CurrentFrameIndex_ = 0;
  int RoundOffset_ = 0;
};

}  // namespace setup_forms
