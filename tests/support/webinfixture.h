#pragma once
// A pool and a session over the open pool's state with a view that remembers every label,
// colour, button state and list line, and helpers that lay an entry file down.
#include <gtest/gtest.h>

#include <QDir>
#include <QMap>
#include <QSet>

#include "bracket/bracketsize.h"
#include "collect/webin.h"
#include "core/settings.h"
#include "core/state.h"
#include "pool/state.h"
#include "poolops/incoming.h"
#include "tests/support/entryfiles.h"
#include "tests/support/lookpool.h"
#include "tests/support/support.h"

namespace collecttest {

class FakeWebInView : public collect::WebInView {
 public:
  void SetText(const QString& name, const QString& value) override { text[name] = value; }
  void SetRed(const QString& name, bool on) override {
    if (on) {
      red.insert(name);
    } else {
      red.remove(name);
    }
  }
  void SetEnabled(const QString& name, bool on) override { enabled[name] = on; }
  void ClearList() override { list.clear(); }
  void AddListItem(const QString& line) override { list << line; }
  void SetProgressRange(qint64 maximum) override { progressMax = maximum; }
  void SetProgress(qint64 value) override {
    progress = value;
    highest = std::max(highest, value);
  }

  QMap<QString, QString> text;
  QSet<QString> red;
  QMap<QString, bool> enabled;
  QStringList list;
  qint64 progressMax = 0, progress = 0, highest = 0;
};

class WebInFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    core::state().LocalMode = true;
    testsupport::UseProgramFolder(dir.file(QStringLiteral("program")));
    QDir().mkpath(core::state().UserDataFolder);
    core::AppSettings().SetDefaults();
    poolops::incoming() = poolops::Incoming{};
    Shape(64, "B");
  }
  void TearDown() override {
    poolops::SetDuplicateDialog({});
    pool::state() = pool::State{};
  }

  pool::State& P() { return pool::state(); }

  // The open pool: a bracket ("B") or head-to-head ("H") pool of a size, template 1, no
  // players, no comments shown and no list opened.
  void Shape(int size, const char* format) {
    testsupport::ShapeLookPool(P(), size, format);
    P().Setup.SetInt(u"TemplateType", 1);
    P().Setup.SetInt(u"NoDuplicateAction", 2);  // a new pool's rules: players not in the pool are added
    P().Setup.SetInt(u"RouteUsing", 3);         // and its mail goes to the third information field
    if (size != 64) bracket::ApplyBracketSize(size, 64, -1, size, size, P());
    P().Setup.SetText(u"WebInComments", QStringLiteral("N"));
    P().Setup.SetText(u"WebDeployViewListOnImport", QStringLiteral("N"));
    P().Setup.SetText(u"WebDeployDeadlineOnImport", QStringLiteral("N"));
    core::AppSettings().SetValue(QStringLiteral("Import Stats Warning"), QStringLiteral("N"));
  }

  // No players and no entries processed, as after a new pool.
  void EmptyPool() {
    pool::EmptyPlayerTables(P());
    P().LoadedEntries.Clear();
    poolops::incoming().SortedPlayers.clear();
  }

  webscripts::EntryHeader Header() { return testsupport::EntryHeaderOf(P()); }
  webscripts::Entry Entry(const QString& id) { return testsupport::UpperTeamEntry(P(), id); }
  QString Line(const QString& id) { return webscripts::EntryLine(Entry(id)); }

  // Lays the lines down as the file to load in mode "W" and returns its path.
  QString Lay(const QStringList& lines, const QByteArray& lineEnd = "\r\n", bool finalBreak = true) {
    const QString path = dir.file(QStringLiteral("entries.bkw"));
    testsupport::WriteEntryLines(path, lines, lineEnd, finalBreak);
    poolops::incoming().ImportFilePath = path;
    poolops::incoming().PickSourceMode = QStringLiteral("W");
    return path;
  }
  QString LayEntries(const QStringList& entryLines) { return Lay(testsupport::EntryFileLines(Header(), entryLines)); }

  // A fresh session loaded for the laid file.
  collect::WebInSession& Session() {
    session = std::make_unique<collect::WebInSession>(&view);
    session->Load();
    return *session;
  }
  // Analyze, then Start Import when the header passed; false when it did not.
  bool Load() {
    collect::WebInSession& s = Session();
    if (!s.Analyze()) return false;
    s.StartImport();
    return true;
  }

  testsupport::TempDir dir;
  FakeWebInView view;
  std::unique_ptr<collect::WebInSession> session;
};

}  // namespace collecttest
