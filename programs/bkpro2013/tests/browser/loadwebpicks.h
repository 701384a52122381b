#pragma once
// Load Web Picks From A File as the manager runs it: the main window's menu item, the file
// dialog answered with the entries file (or another source's menu item: the mail's text on the
// clipboard for Load Web Picks From E-Mail), Analyze Header (Load Entries) and Start Import
// pressed in the Load Web/Text Picks window. Any other window that opens meanwhile is named by
// its title and closed; a duplicate question is answered with Update, or with Try Again under
// the name in *tryAgain when one is waiting there (it is used once).
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QStringList>
#include <QTimer>
#include <optional>

#include "bracket/bracketsize.h"
#include "core/services.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "reports/html/webhooks.h"
#include "tests/support/standardpool.h"
#include "tests/support/support.h"
#include "ui/main/frmMain.h"

namespace wiredtest {

// A new pool of sixteen teams whose entry page is the drop-down kind, loaded without
// deadline checks and with no question for a player new to the pool.
inline void NewSixteenTeamWebPool(bool viewListOnImport) {
  pool::State& p = pool::state();
  poolops::NewPool();
  testsupport::ShapeStandardPool(p.Setup, p.Pairings, 16, "B");
  bracket::ApplyBracketSize(16, 64, 0, 64, 16, p);
  p.Setup.SetInt(u"TieBreak1", 1);
  p.Setup.SetText(u"WebInComments", QStringLiteral("N"));
  p.Setup.SetText(u"WebDeployViewListOnImport", viewListOnImport ? QStringLiteral("Y") : QStringLiteral("N"));
  p.Setup.SetText(u"WebDeployDeadlineOnImport", QStringLiteral("N"));
  p.Setup.SetInt(u"NoDuplicateAction", 2);
  reports::webEntry().EntryStyle = QStringLiteral("D");
}

struct WebPicksLoad {
  bool Opened = false;            // the Load Web/Text Picks window came up
  QStringList Dialogs;            // the other windows, by title
  QMap<QString, QString> Counts;  // GoodCount, BadCount, ProcessedCount as the window showed them
  QStringList List;               // the lines of its list BadPlayers after the import
  QStringList DialogTexts;        // the labels of each other window, joined by " | "
};

// The Load Web/Text Picks window opened by the main window's menu item, worked as above.
inline WebPicksLoad LoadWebPicksBy(const QString& menu, QString* tryAgain = nullptr) {
  WebPicksLoad load;
  // Two timers: a timer does not fire again while its own handler runs, and the window's
  // buttons run the import inside that handler.
  QTimer others;
  others.setInterval(10);
  QObject::connect(&others, &QTimer::timeout, [&load, tryAgain] {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!modal || modal->objectName() == QLatin1String("WebIn")) return;
    load.Dialogs << modal->windowTitle();
    QStringList labels;
    for (const QLabel* label : modal->findChildren<QLabel*>()) {
      if (label->isVisibleTo(modal) && !label->text().isEmpty()) labels << label->text();
    }
    load.DialogTexts << labels.join(QStringLiteral(" | "));
    if (auto* update = modal->findChild<QAbstractButton*>(QStringLiteral("BUT_AddUpdate"))) {
      if (tryAgain && !tryAgain->isEmpty()) {
        testsupport::ControlAs<QComboBox>(modal, QStringLiteral("txt_NewPlayerID"))->setEditText(*tryAgain);
        tryAgain->clear();
        testsupport::ControlAs<QAbstractButton>(modal, QStringLiteral("BUT_TryAgain"))->click();
        return;
      }
      update->click();
    } else {
      modal->reject();
    }
  });
  others.start();
  QTimer window;
  window.setInterval(10);
  QObject::connect(&window, &QTimer::timeout, [&load] {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!modal || modal->objectName() != QLatin1String("WebIn") || load.Opened) return;
    load.Opened = true;
    testsupport::ControlAs<QAbstractButton>(modal, QStringLiteral("BUT_Analyze"))->click();
    testsupport::ControlAs<QAbstractButton>(modal, QStringLiteral("BUT_Import"))->click();
    for (const char* label : {"GoodCount", "BadCount", "ProcessedCount", "TotalCount"}) {
      load.Counts[QString::fromLatin1(label)] = testsupport::ControlAs<QLabel>(modal, QString::fromLatin1(label))->text();
    }
    const QListWidget* list = testsupport::ControlAs<QListWidget>(modal, QStringLiteral("BadPlayers"));
    for (int i = 0; i < list->count(); ++i) load.List << list->item(i)->text();
    modal->reject();
  });
  window.start();
  QAction* command = ui_main::MainWindow() ? ui_main::MainWindow()->Action(menu) : nullptr;
  if (command) command->trigger();
  return load;
}

inline WebPicksLoad LoadWebPicksFile(const QString& entries, QString* tryAgain = nullptr) {
  const auto dialog = core::services().RunFileDialog;
  core::services().RunFileDialog = [entries](const core::FileDialogRequest&) -> std::optional<QString> { return entries; };
  const WebPicksLoad load = LoadWebPicksBy(QStringLiteral("MNU_Load_Web_File"), tryAgain);
  core::services().RunFileDialog = dialog;
  return load;
}

// The same for a mail's text copied to the clipboard, through Load Web Picks From E-Mail.
inline WebPicksLoad LoadWebPicksEmail(const QString& mail) {
  QGuiApplication::clipboard()->setText(mail);
  return LoadWebPicksBy(QStringLiteral("MNU_Load_Web_Email"));
}

}  // namespace wiredtest
