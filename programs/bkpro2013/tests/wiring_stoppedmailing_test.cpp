// A Player Picks mailing to each player alone that stops short, through the pool manager's own
// wiring and a real SMTP server: the file beside the pool that keeps the players still to be
// mailed goes with the pool to a new name, and one that was changed is set aside with a word.
#include <gtest/gtest.h>

#include <QFile>

#include "core/services.h"
#include "core/settings.h"
#include "core/sidefile.h"
#include "core/state.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "poolops/mailresume.h"
#include "programs/bkpro2013/tests/permailing.h"
#include "tests/support/answerer.h"
#include "tests/support/peers.h"
#include "tests/support/support.h"

namespace {

using bkpro2013test::ChosenWhenTheListOpens;
using bkpro2013test::MailEachPlayerHisPicks;
using bkpro2013test::SendingWindows;
using testsupport::answerer;

class StoppedMailingFile : public bkpro2013test::PerPlayerMailing {};

// After Save As the players still to be mailed stand beside the new name only: resuming there
// mails each of them once, and the pool under its old name chooses nobody again.
TEST_F(StoppedMailingFile, GoesWithThePoolToItsNewNameOnly) {
  const QString old = StopAfterAble(QStringLiteral("office.bk"));
  const QString renamed = dir_.file(QStringLiteral("renamed.bk"));
  core::services().RunFileDialog = [renamed](const core::FileDialogRequest&) -> std::optional<QString> { return renamed; };
  Trigger("MNU_Game_SaveAs");
  core::services().RunFileDialog = {};
  ASSERT_EQ(pool::state().PoolFilePath, renamed);
  EXPECT_TRUE(QFile::exists(poolops::StoppedMailingPath(renamed)));
  EXPECT_FALSE(QFile::exists(poolops::StoppedMailingPath(old))) << "the stopped mailing stayed beside the old name";

  testsupport::SmtpPeer again;
  ASSERT_TRUE(again.Started());
  core::AppSettings().SetValue(QStringLiteral("SMTP Port"), QString::number(again.Port()));
  QStringList chosen;
  MailEachPlayerHisPicks(ListCommand, false, &chosen);
  EXPECT_EQ(chosen, kWaiting);
  ASSERT_EQ(again.Mails().size(), 2u);
  EXPECT_FALSE(QFile::exists(poolops::StoppedMailingPath(renamed)));

  Open(old);
  EXPECT_TRUE(ChosenWhenTheListOpens(ListCommand).isEmpty());
}

// One changed byte anywhere in the file that keeps a stopped mailing: the pool opens with both
// waiting players chosen, or the manager is told which file was set aside and what that means.
// Never is a waiting player dropped without a word; an unattended run logs the word.
TEST_F(StoppedMailingFile, AChangedFileIsSetAsideWithAWordAndNoPlayerIsDroppedSilently) {
  const QString file = StopAfterAble(QStringLiteral("office.bk"));
  poolops::SavePool(QStringLiteral("NORMAL"));
  const QString kept = poolops::StoppedMailingPath(file);
  const QString aside = core::SetAsidePathOf(kept);
  const QByteArray written = testsupport::ReadBytes(kept);
  ASSERT_FALSE(written.isEmpty());
  const QString word = kept + QStringLiteral(" is not as the program wrote it, so it was set aside as ") + aside +
                       QStringLiteral(" and not used.  The stopped Player Picks mailing it held cannot be resumed, "
                                      "and which players it had already mailed is not known.");
  Open(file);
  EXPECT_EQ(ChosenWhenTheListOpens(ListCommand), kWaiting) << "the file as written";

  int setAside = 0;
  for (qsizetype at = 0; at < written.size(); ++at) {
    // One bit flipped, or a letter's case.
    QByteArray changed = written;
    changed[at] = static_cast<char>(changed[at] ^ (at % 2 ? 0x20 : 0x01));
    testsupport::WriteBytes(kept, changed);
    QFile::remove(aside);
    answerer().Clear();
    Open(file);
    const QStringList chosen = ChosenWhenTheListOpens(ListCommand);
    if (chosen == kWaiting) continue;
    const bool told = answerer().Prompts().contains(word);
    EXPECT_TRUE(told) << "byte " << at << " changed: " << qPrintable(chosen.join(',')) << " chosen, nothing said: "
                      << qPrintable(answerer().Prompts().join('\n'));
    if (!told) continue;
    if (++setAside == 1) ShootBox(word, QStringLiteral("box-mailing-set-aside"));
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(testsupport::ReadBytes(aside), changed) << "byte " << at;
  }
  EXPECT_GT(setAside, 0);

  // The pool opened by a silent scheduled run.
  ScheduleJob("N", false);
  ScheduleEveryDay({file});
  QByteArray changed = written;
  changed[3] = 'x';
  testsupport::WriteBytes(kept, changed);
  QFile::remove(aside);
  answerer().Clear();
  const QStringList log = RunSilently();
  EXPECT_TRUE(log.contains(QStringLiteral("The following message was displayed: ") + word)) << qPrintable(log.join('\n'));
  EXPECT_TRUE(QFile::exists(aside));
  EXPECT_TRUE(answerer().Boxes().empty());
}

}  // namespace
