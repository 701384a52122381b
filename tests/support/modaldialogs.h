#pragma once
// Answers the next modal colour or font dialog a control opens, from the event loop that
// dialog runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QTimer>
#include <optional>

namespace testsupport {

// Chooses the colour in the next colour dialog, or cancels it.
inline void AnswerColorDialog(std::optional<QColor> colour) {
  QTimer::singleShot(0, [colour] {
    auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    if (colour) {
      dialog->setCurrentColor(*colour);
      dialog->accept();
    } else {
      dialog->reject();
    }
  });
}

}  // namespace testsupport
