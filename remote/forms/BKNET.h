#pragma once
// The players' program's one main window: the pool's title, ten tiles for the ten commands
// (also the items of the Tools menu), and the administrator's message button, which only a
// network pool copy offers.
#include <QMainWindow>
#include <QStringList>
#include <array>

class QAction;
class QFrame;
class QLabel;
class QPushButton;

namespace remote_forms {

class BKNET : public QMainWindow {
  Q_OBJECT
 public:
  explicit BKNET(QWidget* parent = nullptr);
  ~BKNET() override;

  // The start-up: the pool loaded and the window set up by what it found; false when an
  // unexpected error ended it (the program then ends).
  bool Form_Load(const QStringList& arguments);
  // The title, tile 7 and the administrator's button as the program's state has them.
  void Refresh();

  // Click of GoName(i), GoFrame(i) or GoPic(i).
  void GoName_Click(int index);
  // Click of MNU_Tools(index).
  void MNU_Tools_Click(int index);
  void MNU_About_Click();
  void BUT_Admin_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QFrame* Tile(int index);

  QLabel* LAB_PoolTitle_;
  QLabel* LAB_OpenPoolHint_;  // how to open a pool, while none is loaded
  std::array<QLabel*, 10> GoName_{};
  QLabel* GoPic10_;
  QPushButton* BUT_Admin_;
  QAction* MNU_About_;
};

// The main window while it exists; nullptr otherwise.
BKNET* MainWindow();

}  // namespace remote_forms
