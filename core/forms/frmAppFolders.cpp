/*
 * Shows seven folders from the program state, each in its own framed row with a button that opens
 * it. The constructor builds the rows from a local table, and a row's position in that table is
 * the index that ties together its box, its button and the two handlers. The handlers reach the
 * box through AppFolder_, and nothing is written back to the state.
 */
#include "core/forms/frmAppFolders.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/shell.h"
#include "core/state.h"

namespace core_forms {

frmAppFolders::frmAppFolders(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAppFolders"));
  setWindowTitle(QStringLiteral("Application Folders"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  ApplyFormFontDefaults(this);

  const core::State& s = core::state();
  // The order here fixes the indexes: the application folder is row 0 and the system library
  // folder row 6.
  const struct { const char* label; QString folder; } rows[] = {
      {"Application Folder", s.ProgramFolder},
      {"My Documents Folder", s.MyDocumentsFolder},
      {"My Pictures Folder", s.MyPicturesFolder},
      {"User Application Data Folder", s.UserDataFolder},
      {"Shared Application Data Folder", s.SharedDataFolder},
      {"Configuration Folder", s.WindowsFolder},
      {"System Library Folder", s.SystemFolder},
  };

  auto* frame = new QGroupBox(QStringLiteral("Folder Locations"), this);
  auto* grid = new QVBoxLayout(frame);
  int index = 0;
  for (const auto& row : rows) {
    auto* box = new QGroupBox(QString::fromLatin1(row.label), frame);
    auto* line = new QHBoxLayout(box);
    auto* edit = new QLineEdit(row.folder, box);
    edit->setObjectName(QStringLiteral("AppFolder(%1)").arg(index));
    edit->setMaxLength(255);
    edit->setMinimumWidth(420);
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: #E0E0E0; }"));
    auto* go = new QToolButton(box);
    go->setObjectName(QStringLiteral("AppGo(%1)").arg(index));
    go->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    go->setToolTip(QStringLiteral("Open this folder"));
    line->addWidget(edit, 1);
    line->addWidget(go);
    grid->addWidget(box);
    // The index is captured by value because the loop goes on counting; a reference would not keep
    // this row's number. The box already has its text, so filling it does not run the handler.
    connect(edit, &QLineEdit::textChanged, this, [this, index] { AppFolder_Change(index); });
    connect(go, &QToolButton::clicked, this, [this, index] { AppGo_Click(index); });
    // Appended once per row in loop order, so that AppFolder_[index] is the box whose handlers
    // captured that index.
    AppFolder_.append(edit);
    ++index;
  }

  auto* close = new QPushButton(QStringLiteral("&Close"), this);
  close->setObjectName(QStringLiteral("BUT_Cancel"));
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addLayout(buttons);
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// Selecting the text and moving the focus do not change the text, so this does not set itself off
// again.
void frmAppFolders::AppFolder_Change(int index) {
  QLineEdit* edit = AppFolder_[index];
  edit->selectAll();
  edit->setFocus();
}

// Opens what the box holds at the moment of the click, not the folder first read from the state.
void frmAppFolders::AppGo_Click(int index) {
  core::OpenWithAssociatedProgram(AppFolder_[index]->text(), 1, core::kKindExplore);
}

}  // namespace core_forms
