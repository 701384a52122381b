/*
 * Creates buttons and check boxes that carry an object name, and turns a bool into the "Y" or "N"
 * text of the setup record.
 */
#pragma once
// Building blocks the pick-source windows share.
#include <QCheckBox>
#include <QPushButton>
#include <QString>

#include "core/forms/formhelpers.h"

namespace collect_forms {

inline QPushButton* NewButton(const char* name, const QString& caption, QWidget* parent) {
  return core_forms::NamedButton(QString::fromLatin1(name), caption, parent);
}

// The parent owns the box; with a null parent the caller does.
inline QCheckBox* NewCheckBox(const char* name, const QString& caption, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

inline QString YN(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }

}  // namespace collect_forms
