#pragma once
// The pages of the pool options: each one a widget of its own controls with its loader,
// saver, check and defaults, so that the options dialog shows them as tabs and the set-up
// wizard as steps. A page edits its controls only; the pool records change when its saver
// runs.
#include <QChar>
#include <QString>
#include <QWidget>

#include "setup/options.h"

class QComboBox;
class QLineEdit;

namespace setup_forms {

class OptionsPage;

// The window that shows the pages: the options dialog or the set-up wizard.
class OptionsHost {
 public:
  virtual ~OptionsHost() = default;
  // True while the pages are filled (OptionsLoading "Y"): edits then mark nothing.
  virtual bool OptionsLoading() const = 0;
  // An edit of an option: OptionsChanged "Y", unless the pages are being filled.
  virtual void MarkOptionsChanged() = 0;
  // The rounds the bracket skips: round row n stands for round n + RoundOffset.
  virtual int RoundOffset() const = 0;
  // The page of a letter (G, S, T, L, M, P); nullptr when the host has none.
  virtual OptionsPage* Page(QChar letter) const = 0;
  // False while the savers write a pool other than the one the main window shows (the
  // wizard's mini pool): the window's captions, tie box and picks view and the field
  // messages are then left alone.
  virtual bool UpdatesMainWindow() const { return true; }
};

class OptionsPage : public QWidget {
  Q_OBJECT
 public:
  OptionsPage(OptionsHost& host, QWidget* parent);

  // The page's letter, its tab caption (one blank on each side) and its help topic.
  virtual QChar Letter() const = 0;
  virtual QString Caption() const = 0;
  virtual int HelpTopic() const = 0;

  // Fills the controls from the open pool.
  virtual void Load() = 0;
  // Writes the controls back to the open pool.
  virtual void Save() = 0;
  // The check when the page is left and on OK: shows its own message, puts the focus where
  // the manager must correct and returns false when the page must not be left.
  virtual bool Validate() { return true; }
  // The Defaults button: sets the controls, stores nothing.
  virtual void Defaults() {}
  // The names the Matchups page holds as its check passes, so that the other pages show
  // the regions and rounds as typed before they are stored.
  virtual void MatchupNamesChanged(const setup::MatchupTexts& names) {}

 protected:
  OptionsHost& Host() const { return host_; }
  // A text box that marks the options changed and selects its text when it gets the focus.
  QLineEdit* AddTextBox(const QString& name);
  // Every edit of the control (a box's text, a list's selection) marks the options changed.
  void MarksChanges(QWidget* control);
  void MarkChanged() { host_.MarkOptionsChanged(); }
  // Selects a stored position; one outside the list selects the nearest entry.
  static void SelectStoredPosition(QComboBox* list, int position);

 private:
  OptionsHost& host_;
};

}  // namespace setup_forms
