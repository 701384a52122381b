#pragma once
// A conversion run as the wizard's Finish runs it, on fixture files in a private folder,
// and readers of the output at the current pool file's byte positions.
#include <gtest/gtest.h>

#include <memory>

#include "core/state.h"
#include "tests/support/bytes.h"
#include "tests/support/support.h"
#include "upgrade/convertfile.h"
#include "upgrade/tests/oldfile.h"

namespace fixture {

class ConversionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The report converter is a hook of the upgrade itself, outside the services each test
    // starts without: a test that converts report records installs it (with the theme
    // colour service it calls) in its own SetUp, and no other test inherits it.
    upgrade::SetReportRecordConverter({});
    documents = dir.file(QStringLiteral("Documents"));
    core::state().MyDocumentsFolder = documents;
  }

  // Converts the file with upgrade kind 0..4 and returns the output's bytes; the test
  // fails when the conversion does.
  QByteArray Convert(const OldFile& file, int kind = 2, bool batch = false, const QString& date = {}) {
    Run(file, kind, batch, date);
    EXPECT_FALSE(state->ConversionFailed) << testsupport::answerer().Prompts().join(QLatin1Char('|')).toStdString();
    return testsupport::ReadBytes(output);
  }
  // The same without judging the outcome. Every pool has a bracket size: a fixture of a
  // version that keeps the sizes and leaves them zero converts as a 64-team bracket, so a
  // test of another record need not set them (RunAsIs keeps them as they are).
  void Run(const OldFile& file, int kind = 2, bool batch = false, const QString& date = {}) {
    OldFile sized = file;
    const int teams = file.Bytes().size() >= 80 ? testsupport::Int16At(file.Bytes(), 79) : -1;
    if (file.Version() >= 6 && teams == 0) sized.SetupInt(78, 64);
    if (file.Version() >= 7 && file.Bytes().size() >= 2478 && testsupport::Int16At(file.Bytes(), 2477) == 0) {
      sized.SetupInt(2476, teams <= 0 ? 64 : teams);
    }
    RunAsIs(sized, kind, batch, date);
  }
  void RunAsIs(const OldFile& file, int kind = 2, bool batch = false, const QString& date = {}) {
    file.Write(input);
    state = std::make_unique<upgrade::State>();
    state->InputPath = input;
    state->OutputPath = output;
    upgrade::SetUpgradeKind(kind, *state);
    upgrade::ConvertFile(*state, batch, date);
  }

  testsupport::TempDir dir;
  QString documents;
  QString input = dir.file(QStringLiteral("old.bk"));
  QString output = dir.file(QStringLiteral("new.bk"));
  std::unique_ptr<upgrade::State> state;
};

// Output readers at file bytes counted from 1.
inline QByteArray At(const QByteArray& out, int byte, int width) { return testsupport::BytesAt(out, byte, width); }
inline qint16 IntAt(const QByteArray& out, int byte) { return testsupport::Int16At(out, byte); }
inline qint32 LongAt(const QByteArray& out, int byte) { return testsupport::Int32At(out, byte); }
inline QByteArray Padded(const QByteArray& text, int width) { return text + QByteArray(width - text.size(), ' '); }
inline QByteArray Zeros(int width) { return QByteArray(width, '\0'); }

// The current pool file's slots (file bytes from 1).
inline constexpr int kPairings = 20001;
inline constexpr int kReport = 30001;
// File byte of a game's default pick in the current setup record.
inline int DefaultPickByte(int game) { return 1699 + 2 * (game - 1); }
inline int PlayerByte(int player, int offset) { return 45001 + 3000 * (player - 1) + offset; }

}  // namespace fixture
