#pragma once
// The duplicate incoming player dialog: an incoming player's name is already on file (update
// him, skip, or try another name) or is not (add him, skip, or try the name of a player on
// file). It answers through the exchange of poolops::Incoming: "ADD/UPDATE", blank (skip,
// also for the close box) or the name to try; the chosen default action is remembered.
#include <QDialog>

class QComboBox;

namespace poolops {
struct Incoming;
}
namespace pool {
struct State;
}

namespace ui_entry {

class frmDuplicate : public QDialog {
  Q_OBJECT
 public:
  // The mode comes from in.NewPlayerID: blank = not on file, else the duplicate name.
  frmDuplicate(poolops::Incoming& in, pool::State& pool, QWidget* parent = nullptr);

 private:
  void RememberDuplicateAction();
  void Answer(const QString& value);

  poolops::Incoming& in_;
  pool::State& pool_;
  bool duplicate_ = false;
  QComboBox* txt_NewPlayerID_;
  QComboBox* lstAction_;
};

// Makes the dialog the one MatchIncomingPlayer shows.
void InstallDuplicateDialog();

}  // namespace ui_entry
