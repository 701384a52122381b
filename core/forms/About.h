#pragma once
// "About Brackora Pro" (or another of the maker's programs, by its title and version
// text): title, version and the maker's notice and addresses; the product picture opens
// the maker's home page.
#include <QDialog>

#include "core/state.h"

class QLabel;

namespace core_forms {

class About : public QDialog {
  Q_OBJECT
 public:
  explicit About(QWidget* parent = nullptr, const QString& title = core::kProgramTitle,
                 const QString& version = QStringLiteral("Version ") + core::kVersionYear);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Image1_Click();

  QLabel* AboutTitle_;
  QLabel* Version_;
  QLabel* Image1_;
};

}  // namespace core_forms
