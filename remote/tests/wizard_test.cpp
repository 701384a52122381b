// The Pick Sheet Wizard's pages: which pages a pool shows, what each shows and stores, and
// the checks made before the wizard moves on.
#include <gtest/gtest.h>

#include <QDir>
#include <memory>

#include "bracket/geometry.h"
#include "core/text.h"
#include "pool/state.h"
#include "remote/state.h"
#include "remote/tests/wizardfill.h"
#include "remote/wizard.h"
#include "tests/support/remotepools.h"

namespace {

using testsupport::answerer;

// Writes the two fields as opposites. Page 15, the total-points guess, is expected below only in
// pools set with asked true, and not in all of those.
void TieBreaker(pool::PoolImage& image, bool asked) {
  image.Setup.SetInt(u"TieBreak1", asked ? 1 : 0);
  image.Setup.SetInt(u"BreakTies", asked ? 0 : 1);
}

class Wizard : public testsupport::RemoteFixture {
 protected:
  // A copy opened by name, loaded as the wizard's command loads it.
  void Load(const QString& path) {
    // A failed ASSERT returns from this helper only; the calling test would go on.
    ASSERT_TRUE(Start({path}));
    ASSERT_TRUE(remote::state().PoolLoaded);
  }
  // The wizard works on pool::state(), so a pool has to be loaded first, and the tests read the
  // stored picks back from there.
  std::unique_ptr<remote::PickWizard> OpenWizard() {
    auto wizard = std::make_unique<remote::PickWizard>(pool::state());
    wizard->Open();
    return wizard;
  }
  QString Custom(const QString& name, int teams) {
    return MakePool(Temp(name), {QStringLiteral("--template"), QStringLiteral("1000"), QStringLiteral("--teams"),
                                 QString::number(teams)});
  }
};

TEST_F(Wizard, EachPoolShowsItsOwnPickPages) {
  struct Case {
    const char* name;
    std::function<QString()> pool;
    std::vector<int> pages;  // after the player page, to the end page
  };
  // The pages form one sequence that a smaller bracket enters later: 32 teams at page 7, 16 at
  // page 11, 2 at page 14. RoundsAtATime counts from 0, so 0 shows page 11 alone and 1 shows 11
  // and 12. The 16-team pool with a guess still skips page 15, because it stops before the final.
  // In a head-to-head pool 40 teams play 20 games, on three pages of up to eight.
  const Case kCases[] = {
      {"64 teams and a total-points guess",
       [&] {
         const QString p = MakePool(Temp(QStringLiteral("a.bkr")));
         EditPool(p, [](pool::PoolImage& i) { TieBreaker(i, true); });
         return p;
       },
       {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
      {"32 teams",
       [&] {
         const QString p = Custom(QStringLiteral("b.bkr"), 32);
         EditPool(p, [](pool::PoolImage& i) { TieBreaker(i, false); });
         return p;
       },
       {7, 8, 9, 10, 11, 12, 13, 14, 16}},
      {"16 teams a round at a time",
       [&] {
         const QString p = Custom(QStringLiteral("c.bkr"), 16);
         EditPool(p, [](pool::PoolImage& i) {
           TieBreaker(i, true);
           i.Setup.SetText(u"RoundByRound", QStringLiteral("Y"));
           i.Setup.SetInt(u"RoundsAtATime", 0);
         });
         return p;
       },
       {11, 16}},
      {"16 teams, two rounds at a time",
       [&] {
         const QString p = Custom(QStringLiteral("d.bkr"), 16);
         EditPool(p, [](pool::PoolImage& i) {
           TieBreaker(i, false);
           i.Setup.SetText(u"RoundByRound", QStringLiteral("Y"));
           i.Setup.SetInt(u"RoundsAtATime", 1);
         });
         return p;
       },
       {11, 12, 16}},
      {"head-to-head, 64 slots, 40 playing",
       [&] {
         const QString p = MakeHeadToHeadPool(Temp(QStringLiteral("e.bkr")), 64, 40);
         EditPool(p, [](pool::PoolImage& i) { TieBreaker(i, false); });
         return p;
       },
       {3, 4, 5, 16}},
      {"head-to-head with a total-points guess",
       [&] {
         const QString p = MakeHeadToHeadPool(Temp(QStringLiteral("f.bkr")), 64, 40);
         EditPool(p, [](pool::PoolImage& i) { TieBreaker(i, true); });
         return p;
       },
       {3, 4, 5, 15, 16}},
      {"2 teams",
       [&] {
         const QString p = Custom(QStringLiteral("g.bkr"), 2);
         EditPool(p, [](pool::PoolImage& i) { TieBreaker(i, false); });
         return p;
       },
       {14, 16}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    Load(c.pool());
    auto wizard = OpenWizard();
    EXPECT_EQ(remotetest::WalkToEnd(*wizard), c.pages) << answerer().Prompts().join('\n').toStdString();
    EXPECT_EQ(wizard->WizardPage(), 16);
    EXPECT_TRUE(answerer().Boxes().empty()) << answerer().Prompts().join('\n').toStdString();
  }
}

TEST_F(Wizard, PagesShowTheirGamesAndStoreThePicks) {
  // A bracket round-by-round pool that stops before the final writes no guess.
  const QString repick = Custom(QStringLiteral("repick.bkr"), 16);
  EditPool(repick, [](pool::PoolImage& i) {
    TieBreaker(i, true);
    i.Setup.SetText(u"RoundByRound", QStringLiteral("Y"));
    i.Setup.SetInt(u"RoundsAtATime", 0);
  });
  Load(repick);
  auto wizard = OpenWizard();
  // A reference into the global state: it sees each later Load in this test and the wizard's
  // writes without being fetched again.
  const pool::PlayerRecord& record = pool::state().Player;
  // Codes count from 0: sixteen positions in a region for games 57 to 60, two sides for games 61
  // to 63. So 16 and 2 lie one past the last choice and mean that no team is picked.
  for (int game = 57; game <= 60; ++game) EXPECT_EQ(record.Pick(game), 16);
  for (int game = 61; game <= 63; ++game) EXPECT_EQ(record.Pick(game), 2);
  // Any value but 0 will do: the 0 found after the walk must then have been written by the wizard.
  pool::state().Player.SetInt(u"Tie_Breaker", 99);
  remotetest::WalkToEnd(*wizard);
  EXPECT_EQ(record.Int(u"Tie_Breaker"), 0);

  // A 32-team pool's first round is decided: its picks are the results.
  const QString smaller = Custom(QStringLiteral("smaller.bkr"), 32);
  EditPool(smaller, [](pool::PoolImage& i) {
    // Odd games go to the lower team, even ones to the upper: game 11 gives 2 * 2 + 1 = 5, game 10
    // gives 2 * 1 + 0 = 2. The mix tells copied results from a default that favours one side.
    for (int game = 1; game <= 32; ++game) i.Pairings.SetWinner(game, 2 * ((game - 1) % 8) + game % 2);
  });
  Load(smaller);
  wizard = OpenWizard();
  for (int game = 1; game <= 32; ++game) EXPECT_EQ(record.Pick(game), pool::state().Pairings.Winner(game)) << game;

  // Names, seeds and spreads on the first round's pages; a bye in a bracket pool.
  const QString named = Custom(QStringLiteral("named.bkr"), 60);
  EditPool(named, [](pool::PoolImage& i) {
    for (int slot = 1; slot <= 64; ++slot) {
      // The byes must keep their name, which is what marks them; slot 2 is one of them and meets
      // slot 1.
      if (i.Pairings.SlotName(slot).trimmed() != QLatin1String("BYE")) {
        i.Pairings.SetSlotName(slot, QStringLiteral("Team%1").arg(slot));
      }
    }
    i.Pairings.SetSlotName(1, QStringLiteral("Texas A&M"));
    i.Pairings.SetTeamSeed(1, 1);
    i.Pairings.SetTeamSeed(2, 0);
    i.Pairings.SetSlotName(3, QStringLiteral("Bayside"));
    i.Pairings.SetTeamSeed(3, 8);
    i.Pairings.SetSlotName(4, QStringLiteral("Cove"));
    i.Pairings.SetTeamSeed(4, 9);
    i.Pairings.SetSpread(1, 0);
    i.Pairings.SetSpread(3, 0);
    // Of the spreads set here only this one is not 0. Slot 4's caption gets the spread text after
    // the seed, while those of slots 1 and 3 end with the seed.
    i.Pairings.SetSpread(4, 3.5);
    i.Setup.SetText(u"UsePointSpreads", QStringLiteral("Y"));
  });
  Load(named);
  wizard = OpenWizard();
  wizard->View().PlayerID = QStringLiteral("Doe, Jane");
  wizard->Next();
  wizard->Next();
  ASSERT_EQ(wizard->WizardPage(), 3);
  const remote::WizardView& v = wizard->View();
  EXPECT_EQ(v.RegionRound, pool::state().Setup.Text(u"Region1").trimmed() + QLatin1Char('/') +
                               pool::state().Setup.Text(u"Round1_Name").trimmed());
  // The ampersand is doubled because Qt would take a single one in a button's caption as the mark
  // of its shortcut key.
  EXPECT_EQ(v.Frames[0].Team[0].Caption, QStringLiteral("Texas A&&M (1) "));
  EXPECT_EQ(v.Frames[0].Team[1].Caption, QStringLiteral("BYE"));
  // A bye cannot be chosen, so its opponent is expected to be checked already.
  EXPECT_FALSE(v.Frames[0].Team[1].Enabled);
  EXPECT_TRUE(v.Frames[0].Team[0].Checked);
  EXPECT_EQ(v.Frames[1].Team[0].Caption, QStringLiteral("Bayside (8) "));
  EXPECT_EQ(v.Frames[1].Team[1].Caption,
            QStringLiteral("Cove (9) ") + core::FormatSpreadText(3.5, true, pool::state().Setup.Text(u"UnderdogLabel"),
                                                                  pool::state().Setup.Text(u"FavoriteLabel")));

  // The final's teams come from the regional finals the semifinal picks name.
  pool::PlayerRecord& working = pool::state().Player;
  // Semifinal picks name a side, not a team. Game 61 with 1 takes the winner of game 58, region 2
  // with code 5; game 62 with 0 takes that of game 59, region 3 with code 7. The codes of games 57
  // and 60 must not appear.
  for (const auto& [game, code] : {std::pair{57, 3}, {58, 5}, {59, 7}, {60, 9}, {61, 1}, {62, 0}}) {
    working.SetPick(game, code);
  }
  wizard->LoadPickPage(14);
  EXPECT_EQ(v.Frames[0].Team[0].Caption, wizard->TeamLabel(2, 5, 2));
  EXPECT_EQ(v.Frames[0].Team[1].Caption, wizard->TeamLabel(3, 7, 3));
  // Fixed names, as the two checks above lean on TeamLabel itself. Slots run on through regions of
  // sixteen: region 2, code 5 is slot 16 + 5 + 1 = 22; region 3, code 7 is 32 + 7 + 1 = 40.
  EXPECT_TRUE(v.Frames[0].Team[0].Caption.startsWith(QStringLiteral("Team22")));
  EXPECT_TRUE(v.Frames[0].Team[1].Caption.startsWith(QStringLiteral("Team40")));
}

TEST_F(Wizard, AHeadToHeadRoundHidesItsUnusedGames) {
  // The twenty teams in the first slots, every later slot a BYE.
  const QString path = MakeHeadToHeadPool(Temp(QStringLiteral("h.bkr")), 64, 20);
  EditPool(path, [](pool::PoolImage& i) {
    for (int slot = 21; slot <= 64; ++slot) i.Pairings.SetSlotName(slot, QStringLiteral("BYE"));
  });
  Load(path);
  auto wizard = OpenWizard();
  wizard->View().PlayerID = QStringLiteral("Doe, Jane");
  wizard->Next();
  wizard->Next();
  // Reads the view anew at each call, so it counts the page then shown. Twenty teams make ten
  // games: eight on page 3, two on page 4 and none on page 5, which is shown all the same.
  const auto visible = [&] {
    int shown = 0;
    for (const remote::GameFrameView& frame : wizard->View().Frames) shown += frame.Visible ? 1 : 0;
    return shown;
  };
  ASSERT_EQ(wizard->WizardPage(), 3);
  EXPECT_EQ(visible(), 8);
  remotetest::Fill(*wizard);
  wizard->Next();
  EXPECT_EQ(visible(), 2);
  remotetest::Fill(*wizard);
  wizard->Next();
  ASSERT_EQ(wizard->WizardPage(), 5);
  EXPECT_EQ(visible(), 0);
  // Left without Fill: page 5 has no visible game, so Next must pass on the wizard's own picks.
  // Games 17 to 24 belong to it; game 19, for example, holds 2 * 2 = 4.
  wizard->Next();
  // Every unused game carries the upper position.
  for (int game = 17; game <= 24; ++game) EXPECT_EQ(pool::state().Player.Pick(game), 2 * ((game - 1) % 8)) << game;
}

TEST_F(Wizard, BackAndNextKeepEveryChoice) {
  const QString path = MakePool(Temp(QStringLiteral("one.bkr")));
  EditPool(path, [](pool::PoolImage& i) {
    TieBreaker(i, false);
    i.Setup.SetText(u"RoundByRound", QStringLiteral("Y"));
    i.Setup.SetInt(u"RoundsAtATime", 0);
    i.Setup.SetText(u"ConfidenceScoring", QStringLiteral("Y"));
  });
  Load(path);
  auto wizard = OpenWizard();
  wizard->View().PlayerID = QStringLiteral("Doe, Jane");
  wizard->Next();
  wizard->Next();
  // What a page shows for its eight games: options 2k and 2k + 1 are the upper and lower team of
  // frame k, and the defaulted comparison covers both arrays.
  struct Shown {
    std::array<bool, 16> options;
    std::array<int, 8> points;
    bool operator==(const Shown&) const = default;
  };
  const auto shown = [&] {
    Shown s{};
    for (size_t k = 0; k < 8; ++k) {
      s.options[2 * k] = wizard->View().Frames[k].Team[0].Checked;
      s.options[2 * k + 1] = wizard->View().Frames[k].Team[1].Checked;
      s.points[k] = wizard->View().Frames[k].Confidence;
    }
    return s;
  };
  std::vector<Shown> pages;
  for (int page = 3; page <= 6; ++page) {
    ASSERT_EQ(wizard->WizardPage(), page);
    for (size_t k = 0; k < 8; ++k) {
      // The choice alternates within a page and flips from page to page: page 3 starts with the
      // lower team, page 4 with the upper. A page that showed its neighbour's choices would not
      // match.
      wizard->View().Frames[k].Team[(k + page) % 2].Checked = true;
      // Each number is used once over the four pages, from 1 to 8 on page 3 up to 25 to 32 on page
      // 6, so that no check on points stops the walk.
      wizard->View().Frames[k].Confidence = 8 * (page - 3) + static_cast<int>(k) + 1;
    }
    pages.push_back(shown());
    // Page 6 is left by Back and not by Next, so its choices have to be kept on that way too.
    if (page < 6) wizard->Next();
  }
  for (int page = 5; page >= 3; --page) {
    wizard->Back();
    EXPECT_EQ(shown(), pages[static_cast<size_t>(page - 3)]) << page;
  }
  for (int page = 4; page <= 6; ++page) {
    wizard->Next();
    EXPECT_EQ(shown(), pages[static_cast<size_t>(page - 3)]) << page;
  }
  wizard->Back();
  wizard->Back();
  wizard->Back();
  wizard->Back();
  EXPECT_EQ(wizard->WizardPage(), 2);
  EXPECT_EQ(wizard->View().PlayerID, QStringLiteral("Doe, Jane"));
  EXPECT_TRUE(answerer().Boxes().empty()) << answerer().Prompts().join('\n').toStdString();
}

TEST_F(Wizard, ExitWritesNothing) {
  MakePool(ProgramFile(QStringLiteral("network.dat")));
  ASSERT_TRUE(Start());
  auto wizard = OpenWizard();
  remotetest::WalkToEnd(*wizard);
  ASSERT_EQ(wizard->WizardPage(), 16);
  // Taken at the end page, before the Next that would write the pick file. Hidden files are listed
  // as well, so a leftover under a dotted name would be noticed.
  const QStringList before = QDir(Program()).entryList(QDir::Files | QDir::Hidden);
  wizard->Exit();
  EXPECT_TRUE(wizard->View().Closed);
  EXPECT_EQ(QDir(Program()).entryList(QDir::Files | QDir::Hidden), before);
}

// The player types his name in his own letters: the pick file holds it in the letters the
// pool file holds, written in Latin letters where those lack a letter.
TEST_F(Wizard, ANameInAnyScriptIsStoredInLatinLetters) {
  Load(MakePool(Temp(QStringLiteral("letters.bkr"))));
  auto wizard = OpenWizard();
  remote::WizardView& v = wizard->View();
  wizard->Next();
  ASSERT_EQ(wizard->WizardPage(), 2);
  v.PlayerID = QString::fromUtf8("\u039d\u03b9\u03ba\u03bf\u03bb\u03ac\u03bf\u03c5, \u039c\u03b1\u03c1\u03af\u03b1");
  for (remote::InfoFieldView& info : v.Info) {
    info.Used = true;
    info.ListShown = false;
    // The emoji takes two UTF-16 units in a QString but is expected to end as a single question
    // mark, not two.
    info.Text = QString::fromUtf8("\u0421\u043c\u0438\u0440\u043d\u043e\u0432\u0430 \U0001F600");
  }
  wizard->Next();
  ASSERT_EQ(wizard->WizardPage(), 3);
  const pool::PlayerRecord& record = pool::state().Player;
  EXPECT_EQ(record.PlayerID().trimmed(), QString::fromUtf8("Nikol\u00e1ou, Mar\u00eda"));
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(record.Text(QStringLiteral("PlayerInfo%1").arg(k)).trimmed(), QStringLiteral("Smirnova ?")) << k;
  }
}

TEST_F(Wizard, EachPageChecksWhatThePlayerEntered) {
  const QString confidence = MakePool(Temp(QStringLiteral("conf.bkr")));
  EditPool(confidence, [](pool::PoolImage& i) {
    TieBreaker(i, true);
    i.Setup.SetText(u"ConfidenceScoring", QStringLiteral("Y"));
  });
  const QString same = QStringLiteral("You have assigned the same confidence points to more than 1 game.  Please go "
                                      "back and correct your confidence points.");
  Load(confidence);
  auto wizard = OpenWizard();
  remote::WizardView& v = wizard->View();
  wizard->Next();
  v.PlayerID = QStringLiteral("   ");
  wizard->Next();
  EXPECT_EQ(answerer().Prompts(), QStringList{QStringLiteral("You must enter your Name Last,First.")});
  EXPECT_EQ(v.Focus, QStringLiteral("PlayerID"));
  EXPECT_EQ(wizard->WizardPage(), 2);
  v.PlayerID = QStringLiteral("Doe, Jane");
  wizard->Next();

  answerer().Clear();
  // Nothing has been entered on page 3, yet just one message comes, about the picks: that check
  // runs before the one on points.
  wizard->Next();
  EXPECT_EQ(answerer().Prompts(), QStringList{QStringLiteral("You must make a selection for every game.")});
  remotetest::Fill(*wizard);
  // 0 stands for points not entered. Fill gave this third game its slot number, 3, which is put
  // back after the refusal.
  v.Frames[2].Confidence = 0;
  answerer().Clear();
  wizard->Next();
  EXPECT_EQ(answerer().Prompts(), QStringList{QStringLiteral("You must enter confidence points for every game.")});
  v.Frames[2].Confidence = 3;
  wizard->Next();
  remotetest::Fill(*wizard);
  wizard->Next();
  remotetest::Fill(*wizard);
  ASSERT_EQ(wizard->WizardPage(), 5);
  // Equal points on page 5, and page 5 repeating page 3's: page 5 lets them pass.
  answerer().Clear();
  // Fill gave page 5 the points 17 to 24. The second game now repeats the first one's 17, and the
  // fourth repeats the 1 given to page 3's first game. Duplicates are reported when page 6, the
  // last of the round, is left.
  v.Frames[1].Confidence = 17;
  v.Frames[3].Confidence = 1;
  wizard->Next();
  EXPECT_TRUE(answerer().Boxes().empty()) << answerer().Prompts().join('\n').toStdString();
  ASSERT_EQ(wizard->WizardPage(), 6);
  remotetest::Fill(*wizard);
  wizard->Next();
  EXPECT_EQ(answerer().Prompts(), QStringList{same});
  EXPECT_EQ(wizard->WizardPage(), 6);
  // Page 5 alone is put right: page 3's points repeated there are still refused.
  wizard->Back();
  // 18 is this game's own slot number. The 1 in the fourth game stays, so the check must compare
  // across pages and not within each alone.
  v.Frames[1].Confidence = 18;
  wizard->Next();
  answerer().Clear();
  wizard->Next();
  EXPECT_EQ(answerer().Prompts(), QStringList{same});
  wizard->Back();
  // With 20 here the 32 games hold 1 to 32 once each, and page 6 lets the player on.
  v.Frames[3].Confidence = 20;
  wizard->Next();
  wizard->Next();
  EXPECT_EQ(wizard->WizardPage(), 7);

  // A head-to-head confidence pool's hidden games carry no points and are no duplicates.
  const QString weekly = MakeHeadToHeadPool(Temp(QStringLiteral("weekly.bkr")), 64, 56);
  EditPool(weekly, [](pool::PoolImage& i) {
    TieBreaker(i, false);
    i.Setup.SetText(u"ConfidenceScoring", QStringLiteral("Y"));
  });
  Load(weekly);
  wizard = OpenWizard();
  answerer().Clear();
  // 56 teams play 28 games in 32 frames. Fill gives points to visible frames only, and the four
  // hidden games must not be refused as missing or repeated.
  EXPECT_EQ(remotetest::WalkToEnd(*wizard), (std::vector<int>{3, 4, 5, 6, 16}));
  EXPECT_TRUE(answerer().Boxes().empty()) << answerer().Prompts().join('\n').toStdString();

  // 27 teams playing: a blank entry and 1 to 14 (13.5 rounded to the even 14).
  const QString odd = MakeByePool(Temp(QStringLiteral("odd.bkr")), 32, 27, /*headToHead=*/false);
  EditPool(odd, [](pool::PoolImage& i) { i.Setup.SetText(u"ConfidenceScoring", QStringLiteral("Y")); });
  Load(odd);
  wizard = OpenWizard();
  QStringList entries{QString()};
  for (int n = 1; n <= 14; ++n) entries << QString::number(n);
  EXPECT_EQ(wizard->View().ConfidenceItems, entries);

  // The guess.
  struct Guess {
    const char* text;
    const char* message;
  };
  // The order matters: a refused guess leaves the wizard on page 15 for the next one, while -5
  // moves it to the end page and so has to come last. A lone minus sign is no number.
  const Guess kGuesses[] = {{"", "You must enter a guess."}, {"abc", "Tie breaker points must be numeric."},
                            {"-", "Tie breaker points must be numeric."}, {"-5", ""}};
  Load(confidence);
  wizard = OpenWizard();
  std::vector<int> pages = remotetest::WalkToEnd(*wizard);
  ASSERT_EQ(pages.back(), 16);
  wizard->Back();
  ASSERT_EQ(wizard->WizardPage(), 15);
  for (const Guess& g : kGuesses) {
    SCOPED_TRACE(g.text);
    answerer().Clear();
    wizard->View().TotalPoints = QLatin1String(g.text);
    wizard->Next();
    if (QString::fromLatin1(g.message).isEmpty()) {
      EXPECT_EQ(wizard->WizardPage(), 16);
      EXPECT_EQ(pool::state().Player.Int(u"Tie_Breaker"), -5);
    } else {
      EXPECT_EQ(answerer().Prompts(), QStringList{QLatin1String(g.message)});
      EXPECT_EQ(wizard->View().Focus, QStringLiteral("TotalPoints"));
    }
  }
}

TEST_F(Wizard, ASurvivorPicksOneWinner) {
  const QString path = MakeHeadToHeadPool(ProgramFile(QStringLiteral("network.dat")), 64, 60);
  EditPool(path, [](pool::PoolImage& i) {
    TieBreaker(i, false);
    i.Setup.SetText(u"SurvivorPool", QStringLiteral("Y"));
  });
  ASSERT_TRUE(Start());
  const QString none = QStringLiteral("You have not picked a winner.  Please go back and make a selection.");
  const QString more = QStringLiteral("You have picked more than 1 winner.  Please go back and make only 1 selection "
                                      "by using the Clear button to erase your picks.");
  struct Case {
    const char* name;
    int picks;
    QStringList messages;  // the warning at the end page, then Next's
    bool saved;
  };
  // A wrong count brings the same message twice: on reaching the end page and again when Next is
  // refused there.
  const Case kCases[] = {
      {"none", 0, {none, none}, false},
      {"one", 1, {}, true},
      {"two", 2, {more, more}, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A pick file left by an earlier case would spoil the check on PICK0001.BKP.
    for (const QString& name : QDir(Program()).entryList({QStringLiteral("PICK*")}, QDir::Files)) {
      QFile::remove(ProgramFile(name));
    }
    answerer().Clear();
    auto wizard = OpenWizard();
    EXPECT_EQ(wizard->View().Instruct,
              QStringLiteral("Record your pick by selecting ONE TEAM that you predict will win their game:"));
    wizard->View().PlayerID = QStringLiteral("Doe, Jane");
    wizard->Next();
    wizard->Next();
    // Picks the lower team of the first games and leaves the rest open. The pages let that pass,
    // unlike in other pools; the count is judged at the end page.
    for (int k = 0; k < c.picks; ++k) wizard->View().Frames[static_cast<size_t>(k)].Team[1].Checked = true;
    while (wizard->WizardPage() != 16) wizard->Next();
    wizard->Next();
    // Only as many prompts as the case lists are compared; later ones do not count.
    EXPECT_EQ(answerer().Prompts().mid(0, c.messages.size()), c.messages);
    EXPECT_EQ(QFileInfo::exists(ProgramFile(QStringLiteral("PICK0001.BKP"))), c.saved);
  }
}

}  // namespace
