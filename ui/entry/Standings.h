#pragma once
// Standings: the result of the last standings calculation, one row per player in standings
// order, with the way to a player's summary and to the printed standings report. It
// computes nothing; the columns follow the standings kind and the pool's format.
#include <QAbstractTableModel>
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QPushButton;
class QTreeView;

namespace ui_entry {

// "000%" with leading zeros blanked, right-aligned in four characters: 1.0 "100%",
// 0.734 " 73%", 0.05 "  5%", 0 "  0%".
QString StandingsPickPercentText(float fraction);

// The standings table as the list shows it.
class StandingsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  struct Column {
    QString Header;
    int WidthTwips;
    std::function<QString(int entry)> Text;
    bool Numeric;
  };

  StandingsModel(std::vector<Column> columns, int rows, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  int WidthTwips(int column) const { return columns_[static_cast<size_t>(column)].WidthTwips; }

 private:
  std::vector<Column> columns_;
  int rows_;
};

class Standings : public QDialog {
  Q_OBJECT
 public:
  explicit Standings(QWidget* parent = nullptr);

  // Print_Standings was pressed: the caller runs the standings report once the window is gone.
  bool PrintRequested() const { return printRequested_; }
  StandingsModel* Model() const { return model_; }

  void Standings_List_Click();
  void Standings_List_DblClick();
  void BUT_Summary_Click();
  void Print_Standings_Click();

 private:
  void Form_Load();

  QString kind_;
  QTreeView* Standings_List;
  StandingsModel* model_ = nullptr;
  QPushButton* BUT_Summary;
  bool printRequested_ = false;
};

// The core's ShowStandingsWindow service: the window modally; Print runs the "ST" report
// through the core's RunReport after the window has closed.
void ShowStandingsWindow();

}  // namespace ui_entry
