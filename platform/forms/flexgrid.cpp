/*
 * Implements a table whose row 0 is the horizontal header, so row r of the public methods is row r
 * - 1 of the model, and the callbacks add 1 on the way back. Vectors with one entry per column
 * hold its kind and alignment; ApplyColumnFlags turns them into item flags, and the delegate reads
 * them when it paints, toggles a box or opens an editor. A typed edit passes through edit,
 * createEditor, eventFilter, commitData and closeEditor, which share editor_, editIndex_, refused_
 * and judged_. While fromCode_ is set, item changes do not mark a row as edited. SetCols has to
 * run before the setters of column kinds and alignment, which ignore columns that do not exist
 * yet.
 */
#include "platform/forms/flexgrid.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>

namespace platform_forms {

// Makes the line editor of a cell, asking the owner for its limit and watching its keys.
class FlexGrid::Delegate : public QStyledItemDelegate {
 public:
  explicit Delegate(FlexGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  // A drop-down column returns early, so StartEdit, the length limit and the key filter apply to
  // line editors alone. The split keeps empty parts: "A||B" offers three entries, the middle one
  // blank.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    const size_t col = static_cast<size_t>(index.column());
    if (col < grid_->comboLists_.size() && !grid_->comboLists_[col].isEmpty()) {
      auto* combo = new QComboBox(parent);
      combo->addItems(grid_->comboLists_[col].split(QLatin1Char('|')));
      grid_->editor_ = combo;
      grid_->editIndex_ = index;
      return combo;
    }
    // Cleared first so that a limit set for an earlier cell does not carry over; StartEdit may
    // then set one for this cell through SetEditMaxLength.
    grid_->editMaxLength_ = 0;
    if (grid_->StartEdit) grid_->StartEdit(index.row() + 1, index.column());
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    if (grid_->editMaxLength_ > 0) editor->setMaxLength(grid_->editMaxLength_);
    if (grid_->ColMasked(index.column())) editor->setEchoMode(QLineEdit::Password);
    // Lets FlexGrid::eventFilter see each key press before the line edit acts on it.
    editor->installEventFilter(grid_);
    grid_->editor_ = editor;
    grid_->editIndex_ = index;
    return editor;
  }

  // Skipping the base call leaves a masked editor empty, and commitData relies on that: it takes
  // an empty text there as no change.
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    if (grid_->ColMasked(index.column())) return;  // typing replaces the hidden value
    QStyledItemDelegate::setEditorData(editor, index);
  }

 protected:
  // Swaps the text at display time only; the item keeps its real value. The dots are eight
  // whatever the length, so they tell that a value exists but not how long it is, and an empty
  // cell stays blank.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (grid_->ColMasked(index.column()) && !option->text.isEmpty()) option->text = QString(8, QChar(0x2022));
  }

  // The style draws a cell's check box at its left edge; a centred yes/no column draws and
  // takes it in the middle of the cell instead.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!CentredCheck(index)) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    QStyle* style = Style(cell);
    // Copied before the check feature is removed from cell, because the style needs that feature
    // set to work out the indicator's rectangle in CheckRect.
    QStyleOptionViewItem check = cell;
    // Without box and text this pass draws just the cell's background, selection and focus; the
    // box goes on top afterwards.
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    cell.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
    check.rect = CheckRect(check);
    check.state &= ~QStyle::State_HasFocus;
    check.state |= check.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, check.widget);
  }

  // Three kinds of cell part here: numeric checks go to UserEdit, check boxes that are not centred
  // keep the stock handling, and centred ones are tested against the box as paint places it.
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    // A numeric check cell toggles through UserEdit, so the owner sees and may cancel it.
    if (grid_->IsNumberCheck(index.column())) {
      // A left click anywhere in a numeric cell counts, unlike the centred yes/no path below,
      // which wants the click on the box.
      const bool release = event->type() == QEvent::MouseButtonRelease &&
                           static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
      const bool key = event->type() == QEvent::KeyPress &&
                       (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space ||
                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Select);
      if (release || key) {
        grid_->UserEdit(index.row() + 1, index.column());
        return true;
      }
      // The press is claimed but changes nothing, so a click toggles once, on its release.
      return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    }
    if (!CentredCheck(index)) return QStyledItemDelegate::editorEvent(event, model, option, index);
    const Qt::ItemFlags flags = model->flags(index);
    // ApplyColumnFlags gives fixed columns no checkable flag, so their boxes are refused here.
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled)) return false;
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease: {
        QStyleOptionViewItem check = option;
        initStyleOption(&check, index);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !CheckRect(check).contains(mouse->position().toPoint())) return false;
        // The press is taken and the toggle waits for a release that is also inside the box, so
        // dragging off the box before letting go changes nothing.
        if (event->type() != QEvent::MouseButtonRelease) return true;
        break;
      }
      case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select) return false;
        break;
      }
      default:
        return false;
    }
    const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // Runs with fromCode_ unset, so the itemChanged handler of the constructor marks the row as
    // edited.
    return model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
  }

 private:
  // The size tests matter because SetCols raises the column count before it grows these vectors,
  // so an index can briefly lie beyond them.
  bool CentredCheck(const QModelIndex& index) const {
    const auto col = static_cast<size_t>(index.column());
    return col < grid_->checkCols_.size() && (grid_->checkCols_[col] || grid_->IsNumberCheck(index.column())) &&
           col < grid_->alignments_.size() &&
           grid_->alignments_[col] == AlignCenter;
  }
  static QStyle* Style(const QStyleOptionViewItem& option) {
    return option.widget ? option.widget->style() : QApplication::style();
  }
  // Takes the box's size from the style and only moves it to the middle. Painting and hit testing
  // both use this, which keeps the clickable area on the drawn box.
  static QRect CheckRect(const QStyleOptionViewItem& option) {
    QRect box = Style(option)->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, option.widget);
    box.moveCenter(option.rect.center());
    return box;
  }

  FlexGrid* grid_;
};

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent) {
  setItemDelegate(new Delegate(this));
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setHighlightSections(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  // itemChanged also fires for flags, alignment and values the grid sets itself, which fromCode_
  // filters out. Cells without the checkable flag are left to EditDone, which marks their rows.
  connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // A check the user toggles is an edit of its row.
    if (!fromCode_ && item->row() >= 0 && static_cast<size_t>(item->row()) < status_.size() &&
        (item->flags() & Qt::ItemIsUserCheckable)) {
      status_[static_cast<size_t>(item->row())] = true;
    }
  });
}

// The count includes the header: 5 gives four data rows, while 1 and 0 both give none. Rows that
// remain keep their status and new ones start as unedited.
void FlexGrid::SetRows(int rows) {
  const int data = std::max(rows - 1, 0);
  setRowCount(data);
  // Keeps one entry per data row; SortByColumn indexes status_ without a bounds test and depends
  // on it.
  status_.resize(static_cast<size_t>(data), false);
  // Creates the items of new rows and gives them their column's flags and alignment.
  for (int col = 0; col < columnCount(); ++col) ApplyColumnFlags(col);
}

void FlexGrid::SetCols(int cols) {
  setColumnCount(cols);
  checkCols_.resize(static_cast<size_t>(cols), false);
  numberCheckCols_.resize(static_cast<size_t>(cols), false);
  comboLists_.resize(static_cast<size_t>(cols));
  maskedCols_.resize(static_cast<size_t>(cols), false);
  alignments_.resize(static_cast<size_t>(cols), AlignLeft);
  for (int col = 0; col < cols; ++col) {
    // Cell does not create header items as it does data items, so each column needs one here
    // before SetTextMatrix can write to row 0.
    if (!horizontalHeaderItem(col)) setHorizontalHeaderItem(col, new QTableWidgetItem);
    ApplyColumnFlags(col);
  }
}

void FlexGrid::SetFixedCols(int cols) {
  fixedCols_ = cols;
  for (int col = 0; col < columnCount(); ++col) ApplyColumnFlags(col);
}

// Creates a missing data item on demand. The caller checks the range first.
QTableWidgetItem* FlexGrid::Cell(int row, int col) {
  if (row == 0) return horizontalHeaderItem(col);
  QTableWidgetItem* cell = item(row - 1, col);
  if (!cell) {
    // The old value is restored instead of plain false, because callers such as ApplyColumnFlags
    // already hold the flag and still need it after this returns.
    const bool wasFromCode = fromCode_;
    fromCode_ = true;
    cell = new QTableWidgetItem;
    setItem(row - 1, col, cell);
    fromCode_ = wasFromCode;
  }
  return cell;
}

// Rebuilds the flags of every data cell in the column from its current kind, so it has to run
// after any change to the fixed count, kind, alignment or number of rows.
void FlexGrid::ApplyColumnFlags(int col) {
  const bool fixed = col < fixedCols_;
  const bool check = static_cast<size_t>(col) < checkCols_.size() && checkCols_[static_cast<size_t>(col)];
  const Qt::Alignment align =
      (static_cast<size_t>(col) < alignments_.size() && alignments_[static_cast<size_t>(col)] == AlignCenter
           ? Qt::AlignHCenter
           : Qt::AlignLeft) |
      Qt::AlignVCenter;
  const bool wasFromCode = fromCode_;
  fromCode_ = true;
  for (int row = 1; row < Rows(); ++row) {
    QTableWidgetItem* cell = Cell(row, col);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const bool number = IsNumberCheck(col);
    if (check && !fixed) flags |= Qt::ItemIsUserCheckable;
    // A numeric check column gets neither the editable nor, by itself, the checkable flag: the
    // delegate toggles it through UserEdit, not through the model.
    if (!check && !number && !fixed) flags |= Qt::ItemIsEditable;
    cell->setFlags(flags);
    cell->setTextAlignment(align);
    // Having a check state is what makes the box appear. The null test keeps existing ticks when
    // the flags are applied again.
    if ((check || number) && cell->data(Qt::CheckStateRole).isNull()) cell->setCheckState(Qt::Unchecked);
  }
  fromCode_ = wasFromCode;
}

// Out-of-range cells and cells without an item read as empty, and reading creates no item.
QString FlexGrid::TextMatrix(int row, int col) const {
  if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return {};
  const QTableWidgetItem* cell = row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
  if (cell && row > 0 && IsNumberCheck(col)) return cell->data(Qt::UserRole).toString();
  return cell ? cell->text() : QString();
}

void FlexGrid::SetTextMatrix(int row, int col, const QString& text) {
  if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return;
  if (row > 0 && IsNumberCheck(col)) {
    StoreNumberCheck(row, col, text);
    return;
  }
  const bool wasFromCode = fromCode_;
  fromCode_ = true;
  Cell(row, col)->setText(text);
  fromCode_ = wasFromCode;
}

bool FlexGrid::IsNumberCheck(int col) const {
  return col >= 0 && static_cast<size_t>(col) < numberCheckCols_.size() && numberCheckCols_[static_cast<size_t>(col)];
}

// Keeps the number's text as given and derives the tick from it: "2.50" is returned unchanged and
// shows ticked, while "0", an empty text or one that is not a number shows unticked.
void FlexGrid::StoreNumberCheck(int row, int col, const QString& number) {
  const bool wasFromCode = fromCode_;
  fromCode_ = true;
  QTableWidgetItem* cell = Cell(row, col);
  cell->setData(Qt::UserRole, number);
  bool ok = false;
  const double value = number.trimmed().toDouble(&ok);
  cell->setCheckState(ok && value != 0 ? Qt::Checked : Qt::Unchecked);
  fromCode_ = wasFromCode;
}

// Belongs before the column is filled: TextMatrix then reads the user role, so texts stored
// earlier as display text are no longer returned.
void FlexGrid::SetColIsNumberCheck(int col, bool on) {
  if (col < 0 || col >= Cols()) return;
  numberCheckCols_[static_cast<size_t>(col)] = on;
  ApplyColumnFlags(col);
}

void FlexGrid::SetColComboList(int col, const QString& items) {
  if (col < 0 || col >= Cols()) return;
  comboLists_[static_cast<size_t>(col)] = items;
}

// The status is set before the callbacks, so AfterEdit already sees the row as edited and may
// reset it. Row 0 would wrap to a huge index and fail the bounds test.
void FlexGrid::EditDone(int row, int col) {
  if (static_cast<size_t>(row - 1) < status_.size()) status_[static_cast<size_t>(row - 1)] = true;
  if (AfterEdit) AfterEdit(row, col);
  if (CellChanged) CellChanged();
}

// Stores directly, without an editor, so StartEdit, KeyPressEdit and ValidateEdit do not run. Both
// stores work under fromCode_, which is why EditDone has to mark the row.
bool FlexGrid::UserEdit(int row, int col, const QString& text) {
  if (row < 1 || row >= Rows() || col < 0 || col >= Cols() || col < fixedCols_) return false;
  if (BeforeEdit && !BeforeEdit(row, col)) return false;
  if (IsNumberCheck(col)) {
    bool ok = false;
    const double value = TextMatrix(row, col).trimmed().toDouble(&ok);
    // An empty text or "0" becomes "-1"; "-1" or any other non-zero number, such as "7", becomes
    // "0".
    StoreNumberCheck(row, col, ok && value != 0 ? QStringLiteral("0") : QStringLiteral("-1"));
  } else {
    SetTextMatrix(row, col, text);
  }
  EditDone(row, col);
  return true;
}

// BeforeEdit stands last in the condition, so the owner is asked only when this trigger would open
// an editor on an editable cell. Numeric checks are left out because UserEdit asks for them, and
// the owner would otherwise be asked twice.
bool FlexGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // Only the user's triggers ask first; the view also calls here for its own bookkeeping.
  if (trigger != NoEditTriggers && trigger != CurrentChanged && index.isValid() && BeforeEdit &&
      (editTriggers() & trigger) && !IsNumberCheck(index.column()) &&
      (model()->flags(index) & Qt::ItemIsEditable) && !BeforeEdit(index.row() + 1, index.column())) {
    return false;
  }
  return QTableWidget::edit(index, trigger, event);
}

// A twip is 1/1440 inch: 1500 twips at 96 dpi give 1500 * 96 / 1440 = 100 pixels. The division
// drops fractions, so 100 twips give 6.
int FlexGrid::PixelsOf(int twips) const { return twips * logicalDpiX() / 1440; }

void FlexGrid::SetColWidth(int col, int twips) { setColumnWidth(col, PixelsOf(twips)); }

// For a check column this also moves the box, since CentredCheck reads the same vector.
void FlexGrid::SetColAlignment(int col, Alignment alignment) {
  if (col < 0 || col >= Cols()) return;
  alignments_[static_cast<size_t>(col)] = alignment;
  ApplyColumnFlags(col);
}

void FlexGrid::SetFixedAlignment(int col, Alignment alignment) {
  if (QTableWidgetItem* header = horizontalHeaderItem(col)) {
    header->setTextAlignment((alignment == AlignCenter ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
  }
}

void FlexGrid::SetRowHeight(int row, int twips) {
  if (row == 0) {
    horizontalHeader()->setFixedHeight(PixelsOf(twips));
  } else {
    setRowHeight(row - 1, PixelsOf(twips));
  }
}

void FlexGrid::SetRowHidden(int row, bool hidden) {
  if (row >= 1) setRowHidden(row - 1, hidden);
}

bool FlexGrid::RowHidden(int row) const { return row >= 1 && isRowHidden(row - 1); }

void FlexGrid::SetColIsCheck(int col, bool check) {
  if (col < 0 || col >= Cols()) return;
  checkCols_[static_cast<size_t>(col)] = check;
  ApplyColumnFlags(col);
}

void FlexGrid::SetColMasked(int col, bool masked) {
  if (col < 0 || col >= Cols()) return;
  maskedCols_[static_cast<size_t>(col)] = masked;
  // Masking changes only how cells are drawn and edited, not their flags, so a repaint is enough.
  viewport()->update();
}

bool FlexGrid::ColMasked(int col) const {
  return col >= 0 && static_cast<size_t>(col) < maskedCols_.size() && maskedCols_[static_cast<size_t>(col)];
}

bool FlexGrid::Checked(int row, int col) const {
  const QTableWidgetItem* cell = row >= 1 ? item(row - 1, col) : nullptr;
  return cell && cell->checkState() == Qt::Checked;
}

void FlexGrid::SetChecked(int row, int col, bool checked) {
  if (row < 1 || row >= Rows() || col < 0 || col >= Cols()) return;
  const bool wasFromCode = fromCode_;
  fromCode_ = true;
  Cell(row, col)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  fromCode_ = wasFromCode;
}

bool FlexGrid::RowStatus(int row) const {
  return row >= 1 && static_cast<size_t>(row - 1) < status_.size() && status_[static_cast<size_t>(row - 1)];
}

void FlexGrid::ResetRowStatus() { std::fill(status_.begin(), status_.end(), false); }

void FlexGrid::ShowCell(int row, int col) {
  if (row < 1 || row >= Rows()) return;
  setCurrentCell(row - 1, col);
  scrollToItem(Cell(row, col));
}

// Lifts all items out, sorts them as whole lines and puts them back. Between the two loops the
// lines hold the only pointers to the items, so leaving early there would lose them.
void FlexGrid::SortByColumn(int col) {
  if (col < 0 || col >= Cols()) return;
  struct Line {
    std::vector<QTableWidgetItem*> cells;
    bool status;
    bool hidden;
  };
  std::vector<Line> lines;
  const bool wasFromCode = fromCode_;
  fromCode_ = true;
  for (int r = 0; r < rowCount(); ++r) {
    Line line{{}, status_[static_cast<size_t>(r)], isRowHidden(r)};
    for (int c = 0; c < columnCount(); ++c) line.cells.push_back(takeItem(r, c));
    lines.push_back(std::move(line));
  }
  const auto text = [col](const Line& line) {
    const QTableWidgetItem* cell = line.cells[static_cast<size_t>(col)];
    return cell ? cell->text() : QString();
  };
  // Compares texts, not numbers: "10" comes before "9". Cells without an item sort as empty text.
  std::stable_sort(lines.begin(), lines.end(),
                   [&](const Line& a, const Line& b) { return QString::compare(text(a), text(b), Qt::CaseSensitive) < 0; });
  for (int r = 0; r < rowCount(); ++r) {
    Line& line = lines[static_cast<size_t>(r)];
    for (int c = 0; c < columnCount(); ++c) setItem(r, c, line.cells[static_cast<size_t>(c)]);
    status_[static_cast<size_t>(r)] = line.status;
    // Hiding belongs to the row's position, not to its items, so it has to be set again for each
    // line, visible ones included.
    setRowHidden(r, line.hidden);
  }
  fromCode_ = wasFromCode;
}

// Asks ValidateEdit about a line editor's text, then stores it and reports the edit. A drop-down
// passes through unasked, since its editor is no QLineEdit.
void FlexGrid::commitData(QWidget* editor) {
  // The commit under way stores or refuses once its check has been answered.
  if (validating_) return;
  auto* line = qobject_cast<QLineEdit*>(editor);
  // A copy, so EditDone still knows the cell if closeEditor clears editIndex_ in the meantime.
  const QModelIndex index = editIndex_;
  refused_ = false;
  if (line && index.isValid() && ValidateEdit) {
    const QString text = line->text();
    bool accepted = judged_.Accepted;
    // The same editor with the same text reuses the last answer; a changed text is asked about
    // again.
    if (judged_.Editor != editor || judged_.Text != text) {
      const QPointer<QWidget> alive = editor;
      validating_ = true;
      accepted = ValidateEdit(index.row() + 1, index.column(), text);
      validating_ = false;
      if (!alive || editor_ != editor) return;  // the editor went while the check asked
      judged_ = {alive, text, accepted};
      // The zero timer fires once control is back in the event loop, so a second commit within the
      // same action reuses the answer and a later attempt asks afresh.
      QTimer::singleShot(0, this, [this] { judged_ = {}; });
    }
    if (!accepted) {
      // Tells the closeEditor call that follows the commit to keep the editor open.
      refused_ = true;
      return;
    }
  }
  // Leaves before EditDone, so the row is not marked and AfterEdit does not run.
  if (line && index.isValid() && ColMasked(index.column()) && line->text().isEmpty()) return;
  QTableWidget::commitData(editor);
  if (index.isValid()) EditDone(index.row() + 1, index.column());
}

void FlexGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // The editor lost the focus to the check's question: the commit that asked closes it.
  if (validating_) return;
  // Cancelling, which arrives as RevertModelCache, closes the editor even after a refusal.
  // Otherwise one refusal blocks one close and the flag is cleared.
  if (refused_ && hint != QAbstractItemDelegate::RevertModelCache) {
    refused_ = false;
    editor->setFocus();
    return;
  }
  refused_ = false;
  // Cleared before the base call, because a hint such as EditNextItem makes the base open the next
  // cell's editor, and clearing afterwards would wipe the values createEditor has just set.
  editor_ = nullptr;
  editIndex_ = QModelIndex();
  QTableWidget::closeEditor(editor, hint);
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_ && event->type() == QEvent::KeyPress && KeyPressEdit) {
    auto* key = static_cast<QKeyEvent*>(event);
    QChar typed;
    // Backspace is passed on as character 8. Keys without printable text, such as the arrows,
    // leave typed null and go through unasked.
    if (key->key() == Qt::Key_Backspace) {
      typed = QChar(8);
    } else if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
      typed = key->text().at(0);
    }
    // Returning true consumes the key, so the editor never receives the refused character.
    if (!typed.isNull() && !KeyPressEdit(editIndex_.row() + 1, editIndex_.column(), typed)) return true;
  }
  return QTableWidget::eventFilter(watched, event);
}

}  // namespace platform_forms
