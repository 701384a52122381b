#pragma once
// The grid control of the list editors: one fixed header row, fixed read-only leading
// columns, text and yes/no cells, a cell editor that its owner can limit, filter and keep
// open, and a per-row status that only the user's edits set. Rows are addressed as the
// windows address them: row 0 is the header, rows 1 .. Rows() - 1 hold the data.
#include <QPointer>
#include <QTableWidget>
#include <functional>
#include <vector>

namespace platform_forms {

class FlexGrid : public QTableWidget {
  Q_OBJECT
 public:
  enum Alignment { AlignLeft, AlignCenter };

  explicit FlexGrid(QWidget* parent = nullptr);

  // Rows including the header row.
  int Rows() const { return rowCount() + 1; }
  void SetRows(int rows);
  int Cols() const { return columnCount(); }
  void SetCols(int cols);
  // The leading columns that are never edited.
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int cols);

  // Row 0 is the header.
  QString TextMatrix(int row, int col) const;
  // Setting a text from code never changes the row's status.
  void SetTextMatrix(int row, int col, const QString& text);

  void SetColWidth(int col, int twips);
  void SetColAlignment(int col, Alignment alignment);
  void SetFixedAlignment(int col, Alignment alignment);
  void SetRowHeight(int row, int twips);
  void SetRowHidden(int row, bool hidden);
  bool RowHidden(int row) const;
  void SetColHidden(int col, bool hidden) { setColumnHidden(col, hidden); }

  // A yes/no column shows a check box in each data cell.
  void SetColIsCheck(int col, bool check);
  bool Checked(int row, int col) const;
  void SetChecked(int row, int col, bool checked);

  // A masked column shows its texts as dots; its editor starts empty and hides what is
  // typed, so a stored secret is never shown. Leaving the editor empty keeps the value.
  void SetColMasked(int col, bool masked);
  bool ColMasked(int col) const;

  // A numeric check column shows a check box whose cell holds a number: TextMatrix gives
  // it ("" when never set), a non-zero number shows ticked, and the user's tick stores -1
  // and untick 0.
  void SetColIsNumberCheck(int col, bool on);
  // A drop-down column: its editor offers the "|"-separated items.
  void SetColComboList(int col, const QString& items);

  // Edit events. BeforeEdit runs before the user edits a cell (a tick included) and
  // returns false to cancel it; AfterEdit runs after the edit was stored; CellChanged after
  // every edit the user makes. None of them runs for changes made from code.
  std::function<bool(int row, int col)> BeforeEdit;
  std::function<void(int row, int col)> AfterEdit;
  std::function<void()> CellChanged;
  // An edit as the user makes it (a numeric check cell toggles whatever the text): runs
  // BeforeEdit and, unless cancelled, stores it and runs AfterEdit and CellChanged.
  // Returns false when cancelled.
  bool UserEdit(int row, int col, const QString& text = QString());

  // True when the user edited a cell of the row (a check included) since the last reset.
  bool RowStatus(int row) const;
  void ResetRowStatus();

  // Selects the cell and scrolls it into view.
  void ShowCell(int row, int col);
  // Orders the data rows by one column's text, case-sensitive, equal texts keeping their
  // order; each row moves whole (hidden cells, check states, status and hiding).
  void SortByColumn(int col);

  // The cell editor: StartEdit runs as an edit begins and may set the maximum length
  // (0 = none); KeyPressEdit sees each typed character (Backspace included) and returns
  // false to drop it; ValidateEdit returns false to keep the editor open with its text.
  // ValidateEdit may ask the user: it runs once for each action that commits (a click commits
  // both as the editor loses the focus and as the current cell moves), and the editor stays
  // until it has answered.
  int EditMaxLength() const { return editMaxLength_; }
  void SetEditMaxLength(int length) { editMaxLength_ = length; }
  std::function<void(int row, int col)> StartEdit;
  std::function<bool(int row, int col, QChar key)> KeyPressEdit;
  std::function<bool(int row, int col, const QString& text)> ValidateEdit;

  // The open cell editor, or nullptr.
  QWidget* CellEditor() const { return editor_; }

 protected:
  void commitData(QWidget* editor) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Delegate;
  friend class Delegate;
  QTableWidgetItem* Cell(int row, int col);
  void ApplyColumnFlags(int col);
  int PixelsOf(int twips) const;

  int fixedCols_ = 0;
  int editMaxLength_ = 0;
  bool IsNumberCheck(int col) const;
  void StoreNumberCheck(int row, int col, const QString& number);
  void EditDone(int row, int col);

  std::vector<bool> checkCols_;
  std::vector<bool> numberCheckCols_;
  std::vector<QString> comboLists_;
  std::vector<bool> maskedCols_;
  std::vector<Alignment> alignments_;
  std::vector<bool> status_;  // data row r at index r - 1
  QWidget* editor_ = nullptr;
  QModelIndex editIndex_;
  bool refused_ = false;
  bool fromCode_ = false;
  // While ValidateEdit runs: its question takes the focus from the editor, which commits and
  // closes it again inside the first commit.
  bool validating_ = false;
  // ValidateEdit's answer for the editor's text, kept until the action that asked is done.
  struct Judged {
    QPointer<QWidget> Editor;
    QString Text;
    bool Accepted = false;
  };
  Judged judged_;
};

}  // namespace platform_forms
