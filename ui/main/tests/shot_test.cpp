// The bracket pane of a pool file drawn to a picture, for every size and format.
#include <QFileInfo>
#include <QImage>

#include "pool/poolfile.h"
#include "ui/main/bracketshot.h"
#include "ui/main/tests/gridfixture.h"

namespace gridtest {
namespace {

// Decides the games of the pool's first column (the upper team wins, every third game the
// lower) and every other game of the next column; the one player picks every upper team.
pool::PoolImage ShotPool(int size, const QString& format) {
  pool::State& pool = pool::state();
  MakePool(pool, size, format);
  if (format == QLatin1String("H") && size == 64) {
    pool.Pairings.SetSlotName(16, QStringLiteral("BYE"));  // a game against a bye
    pool.Pairings.SetSlotName(47, QStringLiteral("BYE"));
  }
  // The first round of a bracket of this size is half as many games as teams, numbered on from
  // firstGame. A size of 8 gives four games, and a size of 2 gives only game 63.
  const int firstGame = bracket::FirstGameOfSize(size);
  const int games = size / 2;
  for (int g = firstGame; g < firstGame + games; ++g) {
    int code = g % 2;
    // Up to game 60 a winner is stored as a bracket position, while the last three games take a 0
    // or 1 code, here the game number's parity. For the lower team the position is the start of
    // the game's second half: game 2 covers positions 3 to 4, so 3 + (4 - 3 + 1) / 2 gives 4.
    if (g <= 60) {
      const auto [top, last] = bracket::PositionsCovered(g);
      code = g % 3 == 2 ? top + (last - top + 1) / 2 : top;
    }
    pool.Pairings.SetWinner(g, code);
  }
  // A second-column winner must be a team that won its way there, so it is copied from the first
  // feeding game, which the loop above has already decided. For a size of 2, games / 2 is 0 and
  // nothing runs.
  for (int g = firstGame + games; g < firstGame + games + games / 2; g += 2) {
    pool.Pairings.SetWinner(g, g <= 60 ? pool.Pairings.Winner(bracket::FeedingGames(g).first) : 0);
  }
  pool.Pairings.SetInt(u"Championship_Points", 0);

  pool::PoolImage image;
  image.Setup = pool.Setup;
  image.Pairings = pool.Pairings;
  image.Report = pool.Report;
  pool::PlayerRecord player;
  player.SetText(u"PlayerID", QStringLiteral("Pat Player"));
  for (int g = 1; g <= 63; ++g) {
    // Games before the bracket's first one copy the pool's own entry, so picks and results agree
    // there.
    player.SetPick(g, g < firstGame ? pool.Pairings.Winner(g) : g <= 60 ? bracket::PositionsCovered(g).first : 0);
  }
  player.SetInt(u"Tie_Breaker", 140);
  image.Players.append(player);
  return image;
}

TEST(BracketShotTest, EverySizeAndFormatRenders) {
  // The hooks are global, so they are reset to keep those set by another test out of the drawing.
  ui_main::hooks() = ui_main::GridHooks{};
  const int kSizes[] = {64, 32, 16, 8, 4, 2};
  for (const int size : kSizes) {
    for (const char* format : {"B", "H"}) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(size).arg(QString::fromLatin1(format)).toStdString());
      pool::PoolImage image = ShotPool(size, QString::fromLatin1(format));
      QWidget probe;
      // The probe picture is taken only to learn the screenshot folder, where the pool files and
      // pictures then go.
      const QString folder = QFileInfo(testsupport::Screenshot(&probe, QStringLiteral("bracket_probe"))).absolutePath();
      const QString stem = folder + QStringLiteral("/bracket_%1%2").arg(size).arg(QString::fromLatin1(format));
      QFile file(stem + QStringLiteral(".bk"));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      ASSERT_TRUE(pool::WritePoolImage(file, image).ok());
      // Closing flushes the buffered bytes; the renderer opens the file again by name and needs it
      // complete.
      file.close();
      for (const char* view : {"results", "picks"}) {
        const QString png = stem + QLatin1Char('_') + QString::fromLatin1(view) + QStringLiteral(".png");
        const core::Status s = ui_main::RenderBracketShot(file.fileName(), QString::fromLatin1(view), 1, png);
        ASSERT_TRUE(s.ok()) << core::ErrorTail(s).toStdString();
        // The picture keeps one size whatever the number of teams. A picture that was not written
        // or cannot be read loads as a null image and fails here too.
        EXPECT_EQ(QImage(png).size(), QSize(671, 447));
      }
    }
  }
}

// Each call has one thing wrong: a view that does not exist, player 2 in a pool of one, and a pool
// file that is not there.
TEST(BracketShotTest, RefusesAnUnknownViewAndAMissingPlayer) {
  testsupport::TempDir dir;
  pool::PoolImage image = ShotPool(8, QStringLiteral("B"));
  QFile file(dir.file(QStringLiteral("pool.bk")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_TRUE(pool::WritePoolImage(file, image).ok());
  file.close();
  EXPECT_FALSE(ui_main::RenderBracketShot(file.fileName(), QStringLiteral("standings"), 1, dir.file("a.png")).ok());
  EXPECT_FALSE(ui_main::RenderBracketShot(file.fileName(), QStringLiteral("picks"), 2, dir.file("b.png")).ok());
  EXPECT_FALSE(ui_main::RenderBracketShot(dir.file(QStringLiteral("none.bk")), QStringLiteral("results"), 0,
                                          dir.file("c.png"))
                   .ok());
  EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("a.png"))));
}

}  // namespace
}  // namespace gridtest
