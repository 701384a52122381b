#pragma once
// The pairings windows' tests: a program folder with the teams folder, a fresh pool, template
// record and pairings state for every test, and helpers for the windows' boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include "core/paths.h"
#include "core/services.h"
#include "core/state.h"
#include "poolops/pairingsources.h"
#include "pool/state.h"
#include "setup/templates.h"
#include "tests/support/pairingssource.h"
#include "tests/support/support.h"
#include "ui/entry/state.h"

namespace entrytest {

using testsupport::answerer;
using testsupport::Control;
using testsupport::ControlAs;

class EntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    p = pool::State{};
    setup::templateRecord() = setup::TemplateRecord{};
    setup::templateRecord().TemplateID = 2;
    ui_entry::state() = ui_entry::State{};
    poolops::pairingsSources() = poolops::PairingsSourceState{};
    poolops::pairingsSourceSteps() = poolops::PairingsSourceSteps{};
    core::state().LocalMode = true;
    testsupport::UseProgramFolder(dir.file(QStringLiteral("program")));
    QDir().mkpath(core::AppFolderPath(core::FOLDER_TEAMS));
  }
  void TearDown() override {
    poolops::ClosePairingsSourceFile();
    p = pool::State{};
  }

  // The open pool: a bracket or head-to-head pool of a size, every region recognisable.
  void Shape(int size, const char* format = "B", int playing = 0) {
    testsupport::ShapeSourceBracket(p.Setup, p.Pairings, size);
    p.Setup.SetText(u"BracketOrHeadToHead", QLatin1String(format));
    p.Setup.SetInt(u"NumberOfTeamsPlaying", playing > 0 ? playing : size);
    p.Setup.SetInt(u"TemplateType", 2);
    p.Setup.SetText(u"UseHomeAway", QStringLiteral("N"));
    p.Setup.SetText(u"Use_Ties", QStringLiteral("N"));
    for (const char16_t* choice : {u"LoadSeeds", u"LoadTeamsLong", u"LoadTeamsShort", u"LoadRecords", u"LoadLocsDates",
                                   u"LoadMatchups", u"Load6465Info"}) {
      p.Setup.SetInt(choice, 1);
    }
    for (int r = 1; r <= 4; ++r) p.Setup.SetInt(QStringLiteral("LoadRegion%1").arg(r), r);
  }

  // A pool image written by the pool writer, opened as the pairings source.
  void OpenSource(const pool::SetupRecord& s, const pool::PairingsRecord& q) {
    const QString path = dir.file(QStringLiteral("source.bkb"));
    ASSERT_TRUE(testsupport::WriteSourceFile(path, s, q));
    poolops::pairingsSources().PairingsSourcePath = path;
    poolops::OpenPairingsSourceFile();
    ASSERT_NE(poolops::PairingsSourceFile(), nullptr);
  }

  static QLineEdit* Box(QWidget* w, const char* name, int row) {
    return ControlAs<QLineEdit>(w, QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(row));
  }
  static bool Shown(QWidget* w, const QString& name) { return Control(w, name)->isVisibleTo(w); }

  testsupport::TempDir dir;
  pool::State& p = pool::state();
};

}  // namespace entrytest
