// A pool converted by the upgrade wizard, opened with the pool manager's File Open: what the
// wizard writes is what the manager reads, without a box for every font name and without
// offering to save an open that changed nothing.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "core/services.h"
#include "core/state.h"
#include "pool/state.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/answerer.h"
#include "tests/support/bytes.h"
#include "ui/reportsettings/reportfonts.h"

namespace {

using bkpro2013test::Wiring;
using testsupport::answerer;

class UpgradedPool : public Wiring {
 protected:
  // A pool file of version 17 (its records where the current version keeps them) of a shipped
  // 64-team template with three players, and nothing in its report record: its font names are
  // NUL bytes, as a file whose report settings were never written holds them.
  static QByteArray VersionSeventeen() {
    QByteArray file(45000 + 3 * 3000, '\0');
    testsupport::PutInt16At(file, 72, 17174);
    testsupport::PutBytesAt(file, 76, "17 ");
    testsupport::PutInt16At(file, 79, 64);
    testsupport::PutInt16At(file, 2477, 64);
    testsupport::PutInt16At(file, 2479, 1);  // the first template of the shipped list
    testsupport::PutBytesAt(file, 6806, "B");
    testsupport::PutBytesAt(file, 6842, "P");
    for (int player = 1; player <= 3; ++player) {
      testsupport::PutBytesAt(file, 45001 + 3000 * (player - 1), "Player " + QByteArray::number(player));
    }
    return file;
  }
  // The file converted by the upgrade's conversion, run as its own program (the same
  // tournament, players kept), into the pool file it makes.
  QString Converted(const QByteArray& old) {
    const QString input = dir_.file(QStringLiteral("old.bk"));
    const QString output = dir_.file(QStringLiteral("office.bk"));
    testsupport::WriteBytes(input, old);
    QProcess upgrade;
    upgrade.start(testsupport::PoolToolPath(), {QStringLiteral("upgrade"), input, QStringLiteral("-o"), output,
                                                QStringLiteral("--kind"), QStringLiteral("3")});
    EXPECT_TRUE(upgrade.waitForFinished(60000));
    EXPECT_EQ(upgrade.exitCode(), 0) << upgrade.readAllStandardError().toStdString();
    return output;
  }
  // Opens the file as the manager does, through File Open.
  void Open(const QString& path) {
    core::services().RunFileDialog = [path](const core::FileDialogRequest&) -> std::optional<QString> { return path; };
    Trigger("MNU_Game_Open");
    ASSERT_EQ(pool::state().PoolFilePath, path);
  }
  static QStringList FontNames() {
    QStringList names;
    for (const char* member : reportsettings::kReportFontMembers) {
      names << pool::state().Report.Text(QString::fromLatin1(member)).trimmed();
    }
    return names;
  }
};

TEST_F(UpgradedPool, AReportRecordWithoutFontNamesGetsTheDefaultNamesAndOpensQuietlyUnchanged) {
  // A version-17 file whose report record was never written: its 17 font names are NUL bytes.
  const QString file = Converted(VersionSeventeen());
  const QByteArray converted = testsupport::ReadBytes(file);
  ASSERT_EQ(testsupport::BytesAt(converted, 34199, 50), QByteArray("Arial").leftJustified(50, ' '))
      << "the title's font name";

  answerer().Clear();
  Open(file);
  EXPECT_TRUE(answerer().Prompts().isEmpty()) << answerer().Prompts().join(QLatin1Char('\n')).toStdString();
  QStringList expected(17, QStringLiteral("Arial"));
  expected[1] = QStringLiteral("Times New Roman");  // the subtitle's
  EXPECT_EQ(FontNames(), expected);
  EXPECT_EQ(pool::state().PlayerCount, 3);
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("N")) << "an open that changed nothing";
  // Closing it asks nothing (the answerer fails the test on a question it was not told of)
  // and leaves the file as the wizard wrote it.
  answerer().Clear();
  Trigger("MNU_Game_Close");
  EXPECT_TRUE(answerer().Prompts().isEmpty()) << answerer().Prompts().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(testsupport::ReadBytes(file), converted);
}

TEST_F(UpgradedPool, MissingFontsAreNamedInOneNotice) {
  // A file of the current version naming fonts this desktop lacks, some more than once, and a
  // member holding NUL bytes, which names no font at all.
  const QString file = Converted(VersionSeventeen());
  QByteArray bytes = testsupport::ReadBytes(file);
  const auto name = [&bytes](const char* member, const QByteArray& text) {
    const int offset = pool::state().Report.Layout().OffsetOf(pool::state().Report.Layout().Get(member));
    bytes.replace(30000 + offset, 50, text.leftJustified(50, text.isEmpty() ? '\0' : ' '));
  };
  name("TitleFontName", "Quillmark Display");
  name("DataFontName", "Quillmark Display");
  name("FooterFontName", "Nowhere Sans");
  name("ScoringFontName", "");
  testsupport::WriteBytes(file, bytes);

  answerer().Clear();
  Open(file);
  const QString fallback = pool::state().Report.Text(u"TitleFontName").trimmed();
  EXPECT_EQ(answerer().Prompts(),
            QStringList{QStringLiteral("Fonts used by the program [Quillmark Display] and [Nowhere Sans] were not found "
                                       "on your computer.  ") +
                        fallback + QStringLiteral(" will be used instead.")});
  EXPECT_EQ(pool::state().Report.Text(u"DataFontName").trimmed(), fallback);
  EXPECT_EQ(pool::state().Report.Text(u"FooterFontName").trimmed(), fallback);
  EXPECT_EQ(pool::state().Report.Text(u"ScoringFontName").trimmed(), fallback);
  EXPECT_EQ(pool::state().Report.Text(u"InstructionsFontName").trimmed(), QStringLiteral("Arial"));
}

}  // namespace
