// Storing the entries: new players and the duplicate rules, the error file, the player
// limit, the added-players list and the import statistics.
#include <QFile>
#include <functional>

#include "tests/support/webinfixture.h"
#include "core/paths.h"
#include "core/text.h"
#include "pool/poolfile.h"
#include "poolops/lifecycle.h"
#include "poolops/mailresume.h"

namespace {

using collecttest::WebInFixture;
using testsupport::answerer;

class EntryStoreTest : public WebInFixture {};

TEST_F(EntryStoreTest, GoodEntriesBecomePlayersThatSurviveASave) {
  Shape(16, "H");
  P().Setup.SetText(u"ConfidenceScoring", QStringLiteral("Y"));
  webscripts::Entry ann = Entry(QStringLiteral("Ann"));
  ann.Info = {QStringLiteral("ann@example.com"), QStringLiteral("555"), QString(), QStringLiteral("Y"), QStringLiteral("N")};
  ann.TieBreaker = QStringLiteral("131");
  std::array<QString, 32> points;
  for (int n = 1; n <= 8; ++n) points[n - 1] = QString::number(n);
  ann.Confidence = points;
  ann.Comment = QStringLiteral("hi<br>all");
  webscripts::Entry bob = Entry(QStringLiteral("bob"));
  bob.Confidence = points;
  LayEntries({webscripts::EntryLine(ann), webscripts::EntryLine(bob)});
  ASSERT_TRUE(Load());
  EXPECT_EQ(P().PoolChanged, QStringLiteral("Y"));
  EXPECT_EQ(session->AddedList, QStringLiteral("Ann\r\nbob\r\n"));
  EXPECT_EQ(poolops::incoming().SortedPlayers.size(), 2u);

  P().PoolFilePath = dir.file(QStringLiteral("pool.bk"));
  poolops::SavePool(QStringLiteral("TEMP"));
  QFile file(P().PoolFilePath);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  pool::PoolImage image;
  ASSERT_TRUE(pool::ReadPoolImage(file, image).ok());
  ASSERT_EQ(image.Players.size(), 2u);
  const pool::PlayerRecord& stored = image.Players[0];
  EXPECT_EQ(stored.PlayerID().trimmed(), QStringLiteral("Ann"));
  EXPECT_EQ(stored.Text(u"PlayerInfo1").trimmed(), QStringLiteral("ann@example.com"));
  EXPECT_EQ(stored.Text(u"PlayerInfo4"), QStringLiteral("Y"));
  EXPECT_EQ(stored.Text(u"Route"), QStringLiteral("Y"));
  EXPECT_EQ(stored.Tie_Breaker(), 131);
  EXPECT_EQ(stored.Int(u"Confidence8"), 8);
  EXPECT_EQ(stored.Text(u"PlayerComment").trimmed(), QStringLiteral("hi\r\nall"));
  EXPECT_EQ(stored.Text(u"EntryStamp").trimmed(), QStringLiteral("3/7/2013 9:05:07 AM"));
  EXPECT_EQ(stored.Pick(49), P().Players.PlayersPicks(1, 49));
  EXPECT_EQ(image.Players[1].PlayerID().trimmed(), QStringLiteral("bob"));
}

// The address field the pool mails to: a name with the address keeps the address; an
// address the mailing would leave out is named once the import has stored its players.
TEST_F(EntryStoreTest, AddressesTheMailingCannotUseAreNamedAfterTheImport) {
  Shape(16, "B");
  P().Setup.SetInt(u"RouteUsing", 3);
  webscripts::Entry carla = Entry(QStringLiteral("Carla Lee"));
  carla.Info[2] = QStringLiteral("Carla Lee <carla.lee@example.com>");
  webscripts::Entry bob = Entry(QStringLiteral("Bob Jones"));
  bob.Info[2] = QStringLiteral("bob.jones@@example");
  webscripts::Entry cy = Entry(QStringLiteral("Cy"));
  cy.Info[2] = QStringLiteral("cy@example.com");
  LayEntries({webscripts::EntryLine(carla), webscripts::EntryLine(bob), webscripts::EntryLine(cy)});
  answerer().Clear();
  ASSERT_TRUE(Load());
  EXPECT_EQ(session->GoodEntryCount, 3);
  EXPECT_EQ(answerer().Prompts(),
            QStringList{QStringLiteral("These e-mail addresses cannot be used: their players are left out of every "
                                       "mailing until the addresses are corrected.\r\n\r\nBob Jones: bob.jones@@example")});
  EXPECT_EQ(P().Players.PlayersInfo3[1].trimmed(), QStringLiteral("carla.lee@example.com"));
  EXPECT_EQ(P().Players.PlayersInfo3[2].trimmed(), QStringLiteral("bob.jones@@example"));
}

TEST_F(EntryStoreTest, PlayersInThePoolFollowTheDuplicateRules) {
  testsupport::AddLookPlayer(P(), QStringLiteral("Ann"), [](int) { return 0; }, 50);
  int shown = 0;
  QString answer;
  poolops::SetDuplicateDialog([&](poolops::Incoming& in) {
    ++shown;
    EXPECT_EQ(in.NewPlayerID, QStringLiteral("ann"));
    in.NewPlayerID = answer;
  });
  webscripts::Entry later = Entry(QStringLiteral("ann"));
  later.TieBreaker = QStringLiteral("77");
  const QString line = webscripts::EntryLine(later);

  // Update: the entry's picks replace the stored ones.
  answer = poolops::kAddOrUpdate;
  LayEntries({line});
  ASSERT_TRUE(Load());
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(P().PlayerCount, 1);
  EXPECT_EQ(P().Players.PlayersTieBreaker[1], 77);
  EXPECT_EQ(session->GoodEntryCount, 1);
  EXPECT_EQ(session->AddedList, QString());

  // A later entry with other picks. Skip: listed, counted as skipped and kept in the error
  // file, which offers it again: the pool does not hold it.
  later.TieBreaker = QStringLiteral("78");
  later.Submitted = QStringLiteral("3/8/2013 10:00:00");
  const QString changed = webscripts::EntryLine(later);
  answer.clear();
  answerer().ExpectQuestion(core::IDYES);  // "Are you sure you want to skip ann?"
  LayEntries({changed});
  ASSERT_TRUE(Load());
  EXPECT_EQ(view.list, QStringList({"ERROR - ENTRY FOR ann - SKIPPED"}));
  EXPECT_EQ(session->SkippedCount, 1);
  EXPECT_EQ(session->BadEntryCount, 0);
  EXPECT_EQ(view.text.value(QStringLiteral("ProcessedCount")), QStringLiteral("1"));
  EXPECT_EQ(shown, 2);
  const QString errors = session->ErrorFilePath();
  EXPECT_TRUE(testsupport::ReadBytes(errors).contains(core::ToAnsi(changed)));
  answer = poolops::kAddOrUpdate;
  poolops::incoming().ImportFilePath = errors;
  ASSERT_TRUE(Load());
  EXPECT_EQ(shown, 3) << "the skipped entry was passed over as loaded";
  EXPECT_EQ(session->AlreadyLoadedCount, 0);
  EXPECT_EQ(P().Players.PlayersTieBreaker[1], 78);

  // Another name for a later entry: added beside the stored player.
  answer = QStringLiteral("Ann 2");
  later.TieBreaker = QStringLiteral("79");
  later.Submitted = QStringLiteral("3/8/2013 11:00:00");
  LayEntries({webscripts::EntryLine(later)});
  ASSERT_TRUE(Load());
  EXPECT_EQ(P().PlayerCount, 2);
  EXPECT_EQ(P().Players.PlayersID[2].trimmed(), QStringLiteral("Ann 2"));
}

TEST_F(EntryStoreTest, TheErrorFileLoadsAgain) {
  QString bad = Line(QStringLiteral("Bob"));
  bad.replace(QStringLiteral("G1=0,"), QStringLiteral("G1=2,"));
  const QString path = Lay(testsupport::EntryFileLines(Header(), {QString(), Line("Ann"), QStringLiteral("a note"), bad}));
  ASSERT_TRUE(Load());
  EXPECT_EQ(session->GoodEntryCount, 1);
  EXPECT_EQ(session->BadEntryCount, 1);
  EXPECT_EQ(view.text.value(QStringLiteral("GoodCount")), QStringLiteral("1"));
  EXPECT_EQ(view.text.value(QStringLiteral("BadCount")), QStringLiteral("1"));
  EXPECT_EQ(view.text.value(QStringLiteral("ProcessedCount")), QStringLiteral("2"));
  const QString errors = session->ErrorFilePath();
  EXPECT_EQ(errors, path + QStringLiteral(".errors"));
  EXPECT_EQ(testsupport::ReadBytes(errors),
            webscripts::FileBytes(webscripts::HeaderLines(Header()) + QStringList{QStringLiteral("a note"), bad}));

  // Corrected, it loads as an entry file of its own, and leaves no error file behind.
  QByteArray fixed = testsupport::ReadBytes(errors);
  fixed.replace("G1=2,", "G1=0,");
  testsupport::WriteBytes(errors, fixed);
  poolops::incoming().ImportFilePath = errors;
  ASSERT_TRUE(Load());
  EXPECT_EQ(session->GoodEntryCount, 1);
  EXPECT_EQ(P().PlayerCount, 2);
  EXPECT_FALSE(QFile::exists(errors + QStringLiteral(".errors")));

  // A file of LF lines keeps them in its error file: a CR inside a line does not split it.
  EmptyPool();
  Lay(testsupport::EntryFileLines(Header(), {QStringLiteral("a note\rVERSION=1999"), bad}), "\n");
  ASSERT_TRUE(Load());
  EXPECT_EQ(session->BadEntryCount, 1);
  EXPECT_EQ(testsupport::ReadBytes(errors),
            core::ToAnsi(webscripts::HeaderLines(Header()).join(QLatin1Char('\n')) + QStringLiteral("\na note\rVERSION=1999\n") +
                         bad + QLatin1Char('\n')));
  poolops::incoming().ImportFilePath = errors;
  answerer().Clear();
  ASSERT_TRUE(Session().Analyze());
  EXPECT_EQ(session->EntryCount, 1);
  EXPECT_TRUE(answerer().Boxes().empty());
}

TEST_F(EntryStoreTest, AtThePlayerLimitTheUnreadEntriesStayInTheErrorFile) {
  for (int row = 1; row <= pool::PlayerLimit - 1; ++row) {
    ASSERT_TRUE(pool::AddPlayerRow(P()));
    P().Players.PlayersID.Set(row, QStringLiteral("P%1").arg(row));
  }
  const QStringList lines = {Line("Ann"), Line("Bob"), QStringLiteral("PROCESSED=Y"), Line("Cy")};
  const QString path = Lay(testsupport::EntryFileLines(Header(), lines));
  core::AppSettings().SetValue(QStringLiteral("Web Pick Already Processed Warn"), QStringLiteral("N"));
  core::AppSettings().SetValue(QStringLiteral("Import Stats Warning"), QStringLiteral("Y"));
  ASSERT_TRUE(Session().Analyze());
  // The file would pass the limit: said, and Import stays enabled.
  ASSERT_EQ(answerer().Prompts().size(), 1);
  EXPECT_EQ(answerer().Prompts().first(),
            QStringLiteral("There are currently 9998 players in your pool.  This file contains 3 players which will take "
                           "you over the limit of 9,999 players in a pool.\n\nYou will need to split these into two "
                           "different pools.  If you choose to import these picks the process will stop once you have "
                           "reached 9,999 players in this pool and the remaining picks will be skipped."));
  EXPECT_TRUE(view.enabled.value(QStringLiteral("BUT_Import")));
  answerer().Clear();
  session->StartImport();
  EXPECT_EQ(P().PlayerCount, pool::PlayerLimit);
  EXPECT_EQ(session->GoodEntryCount, 1);
  EXPECT_TRUE(answerer().Showed(QStringLiteral("9,999 players is the maximum")));
  EXPECT_EQ(testsupport::ReadBytes(session->ErrorFilePath()),
            webscripts::FileBytes(webscripts::HeaderLines(Header()) + QStringList{lines[1], lines[3]}));
  EXPECT_TRUE(testsupport::ReadBytes(path).endsWith("AM\r\nPROCESSED=Y\r\n"));
  EXPECT_TRUE(core::state().ImportStatsText.contains(session->ErrorFilePath()));
}

TEST_F(EntryStoreTest, TheAddedListAndTheImportStatistics) {
  P().Setup.SetText(u"WebDeployViewListOnImport", QStringLiteral("Y"));
  core::AppSettings().SetValue(QStringLiteral("Import Stats Warning"), QStringLiteral("Y"));
  QString bad = Line(QStringLiteral("Cy"));
  bad.replace(QStringLiteral(",TIMESTAMP="), QStringLiteral(","));
  LayEntries({Line(QStringLiteral(" Ann ")), Line(QStringLiteral("Bob")), bad});
  ASSERT_TRUE(Session().Analyze());
  session->OpenAddedList = false;
  session->StartImport();
  EXPECT_EQ(testsupport::ReadBytes(core::AppFilePath(core::FILE_IMPORT_LIST)),
            QByteArray("The following players were just imported:\r\n\r\nAnn\r\nBob"));
  EXPECT_EQ(answerer().Warnings(), std::vector<QString>({QStringLiteral("IMPORTSTATS")}));
  EXPECT_EQ(core::state().ImportStatsText,
            QStringLiteral("Import statistics...\n\nImported:  2      Errors:      1      Not Processed:      0\n\nThe "
                           "records that were errors were written to the following file: \n\n") +
                session->ErrorFilePath() +
                QStringLiteral("\n\nIf you want to fix and reprocess these records do so using this file."));
  EXPECT_EQ(core::WarningMessageText(QStringLiteral("IMPORTSTATS")), core::state().ImportStatsText);
  EXPECT_FALSE(view.enabled.value(QStringLiteral("BUT_Import")));
  EXPECT_FALSE(view.enabled.value(QStringLiteral("BUT_Analyze")));
}

TEST_F(EntryStoreTest, AUtf8FileIsReadAsUtf8AndTheStatisticsNameTheLettersLost) {
  const QString jose = QString::fromUtf8("José"), zoe = QString::fromUtf8("Zoë"), lukasz = QString::fromUtf8("Łukasz Żak");
  const struct {
    const char* name;
    QStringList ids;
    bool utf8;
    QStringList stored;
    QString said;  // "" when the statistics add nothing
  } kCases[] = {
      {"a Windows-1252 file, as before", {jose, zoe}, false, {jose, zoe}, ""},
      {"a UTF-8 file", {jose, zoe}, true, {jose, zoe}, "\n\nThe file was read as UTF-8 text."},
      {"a UTF-8 file with letters the pool cannot hold", {jose, lukasz}, true, {jose, QStringLiteral("Lukasz Zak")},
       "\n\nThe file was read as UTF-8 text.\n\n" +
           core::StoredChangesMessage({QString::fromUtf8("\"Łukasz Żak\" becomes \"Lukasz Zak\"")})},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Shape(64, "B");
    core::AppSettings().SetValue(QStringLiteral("Import Stats Warning"), QStringLiteral("Y"));
    QStringList entries;
    for (const QString& id : c.ids) entries << Line(id);
    const QStringList lines = testsupport::EntryFileLines(Header(), entries);
    const QString path = Lay(lines);
    if (c.utf8) testsupport::WriteBytes(path, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    answerer().Clear();
    ASSERT_TRUE(Load());
    ASSERT_EQ(P().PlayerCount, 2);
    for (int row = 1; row <= 2; ++row) EXPECT_EQ(P().Players.PlayersID[row].trimmed(), c.stored[row - 1]);
    const QString base = QStringLiteral("Import statistics...\n\nImported:  2      Errors:      0      Not Processed:      0");
    EXPECT_EQ(core::state().ImportStatsText, base + c.said);
  }
}

// The letters a browser sends as references for a page in the pool's code page: written in
// Latin letters where the code page lacks them, and named once in the statistics.
TEST_F(EntryStoreTest, LettersSentAsReferencesAreStoredInLatinLetters) {
  const QString longName = QString::fromUtf8("\u00de\u00f3rsd\u00f3ttir-Nakamura, ") +
                           QStringLiteral("&#936;&#965;&#967;&#942; &#1054;&#1083;&#1100;&#1075;&#1072; "
                                          "&#23665;&#30000;&#33457;&#23376; &#268;en&#283;k &#321;ukasz-&#260;dam");
  const struct Case {
    const char* name;
    QString id;       // as posted
    QString comment;  // as posted
    QString storedId;
    QString storedComment;
    QStringList changes;  // what the statistics name
  } kCases[] = {
      {"Latin letters with diacritics, posted and by reference", QString::fromUtf8("\u00de\u00f3rsd\u00f3ttir"),
       QStringLiteral("J&#243;n &#233;t&#233;"), QString::fromUtf8("\u00de\u00f3rsd\u00f3ttir"),
       QString::fromUtf8("J\u00f3n \u00e9t\u00e9"), {}},
      {"Greek, Cyrillic and Japanese, long enough to be cut", longName,
       QStringLiteral("&#1055;&#1088;&#1080;&#1074;&#1077;&#1090;<br>&#12371;&#12435;"),
       QString::fromUtf8("\u00de\u00f3rsd\u00f3ttir-Nakamura, Psyche Ol'ga shan ti\u00e1n hua zi"),
       QStringLiteral("Privet\r\nkon"),
       {QString::fromUtf8("\"\u00de\u00f3rsd\u00f3ttir-Nakamura, \u03a8\u03c5\u03c7\u03ae \u041e\u043b\u044c\u0433\u0430 "
                          "\u5c71\u7530\u82b1\u5b50 \u010cen\u011bk \u0141ukasz-\u0104dam\" becomes \"\u00de\u00f3rsd\u00f3ttir-"
                          "Nakamura, Psyche Ol'ga shan ti\u00e1n hua zi\""),
        QString::fromUtf8("\"\u041f\u0440\u0438\u0432\u0435\u0442\r\n\u3053\u3093\" becomes \"Privet\r\nkon\"")}},
      {"an emoji with its skin tone is one \"?\"", QStringLiteral("Bob &#128077;&#127997;"), QString(),
       QStringLiteral("Bob ?"), QString(), {QString::fromUtf8("\"Bob \U0001F44D\U0001F3FD\" becomes \"Bob ?\"")}},
      {"a letter beyond the first plane at the cut", QString(49, QLatin1Char('x')) + "&#128077;", QString(),
       QString(49, QLatin1Char('x')) + "?", QString(),
       {"\"" + QString(49, QLatin1Char('x')) + QString::fromUtf8("\U0001F44D\" becomes \"") + QString(49, QLatin1Char('x')) +
        "?\""}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EmptyPool();
    core::AppSettings().SetValue(QStringLiteral("Import Stats Warning"), QStringLiteral("Y"));
    webscripts::Entry e = Entry(c.id);
    e.Comment = c.comment;
    LayEntries({webscripts::EntryLine(e)});
    ASSERT_TRUE(Load());
    ASSERT_EQ(P().PlayerCount, 1);
    EXPECT_EQ(core::TrimRight(P().Players.PlayersID[1]), c.storedId);
    EXPECT_EQ(core::TrimRight(P().Players.PlayersComment[1]), c.storedComment);
    EXPECT_EQ(core::state().ImportStatsText,
              QStringLiteral("Import statistics...\n\nImported:  1      Errors:      0      Not Processed:      0") +
                  (c.changes.isEmpty() ? QString() : QStringLiteral("\n\n") + core::StoredChangesMessage(c.changes)));
  }
}

// Names that the code page's "?" once made one name stay two players, each with the picks
// the entry posted; where two names still meet, the duplicate dialog learns the name as
// posted.
TEST_F(EntryStoreTest, NamesInOtherScriptsStayDistinctPlayers) {
  P().Setup.SetInt(u"DuplicateAction", 2);  // every player already in the pool is asked about
  QStringList posted;
  poolops::SetDuplicateDialog([&](poolops::Incoming& in) {
    posted << in.PostedPlayerID;
    in.NewPlayerID = QStringLiteral("Ann 2");
  });
  webscripts::Entry greek = Entry(QStringLiteral("&#925;&#953;&#954;&#959;&#955;&#940;&#959;&#965;, &#924;&#945;&#961;&#943;&#945;"));
  greek.Info[2] = QStringLiteral("maria@example.gr");
  webscripts::Entry cyrillic = Entry(QStringLiteral("&#1057;&#1084;&#1080;&#1088;&#1085;&#1086;&#1074;&#1072;, "
                                                    "&#1052;&#1072;&#1088;&#1080;&#1103;"));
  cyrillic.Info[2] = QStringLiteral("maria@example.ru");
  cyrillic.Games.back() = cyrillic.Games.back() == "0" ? "32" : "0";
  cyrillic.TieBreaker = QStringLiteral("99");
  webscripts::Entry smile = Entry(QStringLiteral("Ann &#128512;"));
  webscripts::Entry thumb = Entry(QStringLiteral("Ann &#128077;"));
  thumb.Games.back() = cyrillic.Games.back();
  LayEntries({webscripts::EntryLine(greek), webscripts::EntryLine(cyrillic), webscripts::EntryLine(smile),
              webscripts::EntryLine(thumb)});
  ASSERT_TRUE(Load());
  EXPECT_EQ(session->GoodEntryCount, 4);
  ASSERT_EQ(P().PlayerCount, 4);
  const pool::PlayerTable& t = P().Players;
  EXPECT_EQ(core::TrimRight(t.PlayersID[1]), QString::fromUtf8("Nikol\u00e1ou, Mar\u00eda"));
  EXPECT_EQ(core::TrimRight(t.PlayersID[2]), QString::fromUtf8("Smirnova, Mari\u00e2"));
  EXPECT_EQ(core::TrimRight(t.PlayersInfo3[1]), QStringLiteral("maria@example.gr"));
  EXPECT_EQ(core::TrimRight(t.PlayersInfo3[2]), QStringLiteral("maria@example.ru"));
  EXPECT_EQ(t.PlayersTieBreaker[1], 140);
  EXPECT_EQ(t.PlayersTieBreaker[2], 99);
  EXPECT_NE(t.PlayersPicks(1, 63), t.PlayersPicks(2, 63));
  for (int game = 1; game <= 62; ++game) EXPECT_EQ(t.PlayersPicks(1, game), t.PlayersPicks(2, game)) << game;
  // The two emoji names are both "Ann ?": the second is asked about with its name as posted.
  EXPECT_EQ(posted, QStringList{QString::fromUtf8("Ann \U0001F44D")});
  EXPECT_EQ(core::TrimRight(t.PlayersID[3]), QStringLiteral("Ann ?"));
  EXPECT_EQ(core::TrimRight(t.PlayersID[4]), QStringLiteral("Ann 2"));
  EXPECT_EQ(t.PlayersPicks(4, 63), t.PlayersPicks(2, 63));
  EXPECT_TRUE(poolops::incoming().PostedPlayerID.isEmpty()) << "forgotten after the entry";
}

// The manager downloads the whole entry file again: the entries already loaded are passed
// over without a word, and only the new one is stored.
TEST_F(EntryStoreTest, AReloadedFileStoresOnlyWhatIsNew) {
  int dialogs = 0;
  poolops::SetDuplicateDialog([&](poolops::Incoming& in) {
    ++dialogs;
    in.NewPlayerID = poolops::kAddOrUpdate;
  });
  P().Setup.SetInt(u"DuplicateAction", 2);  // ask about every player already in the pool
  webscripts::Entry ann = Entry(QStringLiteral("Ann"));
  ann.Info = {QStringLiteral("ann@example.com"), QString(), QString(), QStringLiteral("Y"), QStringLiteral("N")};
  ann.Comment = QStringLiteral("go<br>team &#936;");
  const QStringList firstTwo = {webscripts::EntryLine(ann), Line(QStringLiteral("Bob"))};
  LayEntries(firstTwo);
  ASSERT_TRUE(Load());
  ASSERT_EQ(P().PlayerCount, 2);

  core::AppSettings().SetValue(QStringLiteral("Import Stats Warning"), QStringLiteral("Y"));
  answerer().Clear();
  LayEntries(firstTwo + QStringList{Line(QStringLiteral("Cy"))});
  ASSERT_TRUE(Load());
  EXPECT_EQ(dialogs, 0);
  EXPECT_TRUE(answerer().Prompts().isEmpty()) << qPrintable(answerer().Prompts().join(" | "));
  EXPECT_EQ(P().PlayerCount, 3);
  EXPECT_EQ(session->AddedList, QStringLiteral("Cy\r\n"));
  EXPECT_EQ(session->GoodEntryCount, 1);
  EXPECT_EQ(session->BadEntryCount, 0);
  EXPECT_TRUE(view.list.isEmpty()) << qPrintable(view.list.join(" | "));
  EXPECT_FALSE(QFile::exists(session->ErrorFilePath()));
  EXPECT_EQ(view.text.value(QStringLiteral("ProcessedCount")), QStringLiteral("3"));
  EXPECT_EQ(core::state().ImportStatsText,
            QStringLiteral("Import statistics...\n\nImported:  1      Errors:      0      Not Processed:      0\n"
                           "Already loaded: 2"));
}

// What makes an entry the stored player's own, and what sends it through the duplicate rules:
// the same second alone never passes an entry over.
TEST_F(EntryStoreTest, OnlyAnUnchangedEntryCountsAsAlreadyLoaded) {
  const struct Case {
    const char* name;
    std::function<void(webscripts::Entry&)> change;
    bool alreadyLoaded;
  } kCases[] = {
      {"the same entry", [](webscripts::Entry&) {}, true},
      {"the same entry sent again later", [](webscripts::Entry& e) { e.Submitted = "3/8/2013 10:00:00"; }, true},
      {"a resubmission that keeps the stored flags", [](webscripts::Entry& e) {
         e.Info[3] = "X";
         e.Info[4] = "X";
         e.Submitted = "3/8/2013 10:00:00";
       }, true},
      {"a changed entry in the same second", [](webscripts::Entry& e) { e.TieBreaker = "99"; }, false},
      {"another tie breaker", [](webscripts::Entry& e) {
         e.TieBreaker = "99";
         e.Submitted = "3/8/2013 10:00:00";
       }, false},
      {"another pick", [](webscripts::Entry& e) {
         e.Games[62] = e.Games[62] == "0" ? "32" : "0";
         e.Submitted = "3/8/2013 10:00:00";
       }, false},
      {"another comment", [](webscripts::Entry& e) {
         e.Comment = "changed";
         e.Submitted = "3/8/2013 10:00:00";
       }, false},
      {"another e-mail address", [](webscripts::Entry& e) {
         e.Info[0] = "new@example.com";
         e.Submitted = "3/8/2013 10:00:00";
       }, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EmptyPool();
    P().Setup.SetInt(u"DuplicateAction", 2);
    int dialogs = 0;
    poolops::SetDuplicateDialog([&](poolops::Incoming& in) {
      ++dialogs;
      in.NewPlayerID = poolops::kAddOrUpdate;
    });
    webscripts::Entry e = Entry(QStringLiteral("Ann"));
    e.Info[0] = "ann@example.com";
    e.Comment = "hi";
    LayEntries({webscripts::EntryLine(e)});
    ASSERT_TRUE(Load());
    c.change(e);
    LayEntries({webscripts::EntryLine(e)});
    ASSERT_TRUE(Load());
    EXPECT_EQ(dialogs, c.alreadyLoaded ? 0 : 1);
    EXPECT_EQ(session->GoodEntryCount, c.alreadyLoaded ? 0 : 1);
    EXPECT_EQ(session->BadEntryCount, 0);
    EXPECT_EQ(P().PlayerCount, 1);
  }
}

// A season of reloads: the pool holds what was loaded and remembers it beside itself, so a
// later load asks only about what the pool does not hold.
class EntryMemoryTest : public EntryStoreTest {
 protected:
  void SetUp() override {
    EntryStoreTest::SetUp();
    P().Setup.SetInt(u"DuplicateAction", 2);  // every player already in the pool is asked about
    core::AppSettings().SetValue(QStringLiteral("Import Stats Warning"), QStringLiteral("Y"));
    poolops::SetDuplicateDialog([this](poolops::Incoming& in) {
      asked << in.NewPlayerID;
      in.NewPlayerID = answers.isEmpty() ? poolops::kAddOrUpdate : answers.takeFirst();
    });
  }
  // An entry of a player at a minute past nine, with a tie breaker that tells it apart.
  QString At(const char* id, int minute, int tieBreaker, const char* address = "") {
    return At(QLatin1String(id), minute, tieBreaker, address);
  }
  // The same for a name as a browser posts it: the letters beyond the code page as references.
  QString At(const QString& name, int minute, int tieBreaker, const char* address = "") {
    const QString id = core::FromAnsi(webscripts::EntryTextBytes(name));
    webscripts::Entry e = Entry(id);
    e.Info[2] = QLatin1String(address);
    e.TieBreaker = QString::number(tieBreaker);
    e.Submitted = QStringLiteral("3/7/2013 9:%1:00").arg(minute, 2, 10, QLatin1Char('0'));
    return webscripts::EntryLine(e);
  }
  // Loads the file's lines; what was asked and said is kept.
  void LoadAll(const QStringList& lines) {
    asked.clear();
    answerer().Clear();
    LayEntries(lines);
    ASSERT_TRUE(Load());
  }
  int Row(const QString& id) const { return poolops::FindIncomingRow(poolops::incoming(), id, pool::state().PlayerCount); }
  void ExpectNothingAsked() {
    EXPECT_TRUE(asked.isEmpty()) << qPrintable(asked.join(" | "));
    for (const testsupport::ShownBox& box : answerer().Boxes()) {
      EXPECT_FALSE(box.buttons & core::MB_YESNO) << "asked: " << qPrintable(box.prompt);
    }
    EXPECT_EQ(session->BadEntryCount, 0);
    EXPECT_TRUE(view.list.isEmpty()) << qPrintable(view.list.join(" | "));
    EXPECT_FALSE(QFile::exists(session->ErrorFilePath()));
  }
  QString Stats(int imported, int already) const {
    return QStringLiteral("Import statistics...\n\nImported:  %1      Errors:      0      Not Processed:      0").arg(imported) +
           (already > 0 ? QStringLiteral("\nAlready loaded: %1").arg(already) : QString());
  }

  QStringList asked;
  QStringList answers;
};

TEST_F(EntryMemoryTest, EveryLaterLoadPassesOverWhatThePoolHolds) {
  QStringList file = {At("Ann", 0, 100), At("Bob", 1, 101)};
  LoadAll(file);
  ASSERT_EQ(P().PlayerCount, 2);

  // Ann resubmits: the duplicate rules ask, and Update takes her new entry.
  file << At("Ann", 2, 102);
  LoadAll(file);
  EXPECT_EQ(asked, QStringList{"Ann"});
  EXPECT_EQ(P().Players.PlayersTieBreaker[Row("Ann")], 102);

  // Another player posts as Bob: renamed in the dialog, added beside him.
  file << At("Bob", 3, 103, "bob@example.org");
  answers = {QStringLiteral("Bob (2)")};
  LoadAll(file);
  EXPECT_EQ(asked, QStringList{"Bob"});
  ASSERT_EQ(P().PlayerCount, 3);
  EXPECT_EQ(P().Players.PlayersTieBreaker[Row("Bob (2)")], 103);

  // An entry skipped by the answer given is not in the pool: counted as skipped, and offered
  // again at every later load, until the pool's rule adds a player new to it.
  file << At("Cy", 4, 104);
  P().Setup.SetInt(u"NoDuplicateAction", 0);
  for (int load = 1; load <= 2; ++load) {
    SCOPED_TRACE(load);
    answers = {QString()};
    answerer().ExpectQuestion(core::IDYES);  // "Are you sure you want to skip Cy?"
    LayEntries(file);
    asked.clear();
    ASSERT_TRUE(Load());
    EXPECT_EQ(asked, QStringList{""});
    EXPECT_EQ(session->SkippedCount, 1);
    EXPECT_EQ(session->BadEntryCount, 0);
    EXPECT_EQ(core::state().ImportStatsText,
              Stats(0, 4) + QStringLiteral("\nSkipped: 1\n\nThe records that were errors were written to the following "
                                           "file: \n\n") +
                  session->ErrorFilePath() +
                  QStringLiteral("\n\nIf you want to fix and reprocess these records do so using this file."));
  }
  P().Setup.SetInt(u"NoDuplicateAction", 2);
  LoadAll(file);
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(session->GoodEntryCount, 1);
  EXPECT_EQ(P().Players.PlayersTieBreaker[Row("Cy")], 104);

  // Nothing new: no question, no error, every entry already loaded.
  LoadAll(file);
  ExpectNothingAsked();
  EXPECT_EQ(session->GoodEntryCount, 0);
  EXPECT_EQ(session->AlreadyLoadedCount, 5);
  EXPECT_EQ(view.text.value(QStringLiteral("ProcessedCount")), QStringLiteral("5"));
  EXPECT_EQ(core::state().ImportStatsText, Stats(0, 5));
  EXPECT_EQ(P().Players.PlayersTieBreaker[Row("Ann")], 102) << "the older entry changed nothing";
  EXPECT_EQ(P().Players.PlayersTieBreaker[Row("Bob")], 101);

  // Time decides, wherever a line stands: a line older than the one the pool holds is passed
  // over; of two sent in the same second, the later in the file is the newer.
  LoadAll(file + QStringList{At("Ann", 1, 110), At("Ann", 2, 120)});
  EXPECT_EQ(asked, QStringList{"Ann"});
  EXPECT_EQ(session->AlreadyLoadedCount, 6);
  EXPECT_EQ(session->GoodEntryCount, 1);
  EXPECT_EQ(P().Players.PlayersTieBreaker[Row("Ann")], 120);

  // Even where the pool updates without asking.
  P().Setup.SetInt(u"DuplicateAction", 4);
  LoadAll(file + QStringList{At("Ann", 1, 110), At("Ann", 2, 120), At("Ann", 2, 130)});
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(session->GoodEntryCount, 1);
  EXPECT_EQ(P().Players.PlayersTieBreaker[Row("Ann")], 130);
}

// The pool remembers in a small file of its own beside the pool file; a pool moved without
// it passes over the entries identical to what it holds and those that come before them.
TEST_F(EntryMemoryTest, TheMemoryTravelsBesideThePoolFile) {
  const QStringList file = {At("Ann", 0, 100), At("Ann", 1, 105), At("Ann", 2, 102), At("Bob", 1, 101)};
  LoadAll(file);
  EXPECT_EQ(asked, (QStringList{"Ann", "Ann"}));
  const QString path = dir.file(QStringLiteral("office.bk"));
  P().PoolFilePath = path;
  P().Setup.SetText(u"Version_Number", pool::kDataFileVersion);
  poolops::SavePool(QStringLiteral("NORMAL"));
  ASSERT_FALSE(core::Failed());
  const QByteArray poolBytes = testsupport::ReadBytes(path);
  EXPECT_EQ(poolBytes.size(), 45000 + 3000 * 2) << "the pool file's layout stays";
  ASSERT_TRUE(QFile::exists(path + QStringLiteral(".entries")));

  poolops::NewPool();
  poolops::OpenPool(path);
  ASSERT_EQ(P().PlayerCount, 2);
  LoadAll(file);
  ExpectNothingAsked();
  EXPECT_EQ(session->AlreadyLoadedCount, 4);

  // Moved without it: Ann's two older entries come before the one the pool holds, so they
  // were superseded, and nothing is asked.
  QFile::remove(path + QStringLiteral(".entries"));
  poolops::NewPool();
  poolops::OpenPool(path);
  LoadAll(file);
  ExpectNothingAsked();
  EXPECT_EQ(session->AlreadyLoadedCount, 4);
  EXPECT_EQ(P().Players.PlayersTieBreaker[Row("Ann")], 102);
}

// A player is the lines whose names store as hers, whatever spelling each came under: her
// name in another script and then picked as the pool stores it, or two spellings that store
// alike. Her latest line is her entry, with the memory, without it and after she was deleted.
TEST_F(EntryMemoryTest, OnePlayerAcrossHerSpellings) {
  const struct Case {
    const char* name;
    QString first, second;  // as posted
  } kCases[] = {
      {"Greek, then her stored name picked from the page's list", QString::fromUtf8("Νικολάου, Μαρία"),
       QString::fromUtf8("Nikoláou, María")},
      {"letters the code page lacks, then without them", QString::fromUtf8("Łódź"), QString::fromUtf8("Lódz")},
      {"kana and its reading", QString::fromUtf8("ゆうき"), QStringLiteral("Yuuki")},
      {"two emoji that both store as \"?\"", QString::fromUtf8("Ann \U0001F600"), QString::fromUtf8("Ann \U0001F60E")},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EmptyPool();
    const QString stored = core::TrimRight(core::AsStored(c.second));
    ASSERT_EQ(QString::compare(core::TrimRight(core::AsStored(c.first)), stored, Qt::CaseInsensitive), 0);
    const auto tieOf = [&] { return Row(stored) > 0 ? int(P().Players.PlayersTieBreaker[Row(stored)]) : -1; };

    // She enters, then resubmits under the other spelling: asked about, and Update takes it.
    QStringList file = {At(c.first, 0, 100)};
    LoadAll(file);
    file << At(c.second, 1, 101);
    LoadAll(file);
    ASSERT_EQ(asked.size(), 1);
    ASSERT_EQ(tieOf(), 101);

    // The pool without its memory (copied alone, or its memory set aside): her first line
    // comes before the one the pool holds.
    P().LoadedEntries.Clear();
    LoadAll(file);
    ExpectNothingAsked();
    EXPECT_EQ(session->GoodEntryCount, 0);
    EXPECT_EQ(session->AlreadyLoadedCount, 2);
    EXPECT_EQ(tieOf(), 101);

    // Deleted: her latest line brings her back, never her first.
    poolops::DeletePlayer(Row(stored), P());
    poolops::RebuildSortedPlayerList(P(), poolops::incoming());
    ASSERT_EQ(P().PlayerCount, 0);
    LoadAll(file);
    ExpectNothingAsked();
    EXPECT_EQ(session->GoodEntryCount, 1);
    EXPECT_EQ(session->AlreadyLoadedCount, 1);
    EXPECT_EQ(P().PlayerCount, 1);
    EXPECT_EQ(tieOf(), 101);

    // Both spellings in one load: another entry under the second, then the entry the pool
    // holds sent again under the first. The last line is hers, and the pool holds it.
    file << At(c.second, 2, 102);
    webscripts::Entry again = Entry(core::FromAnsi(webscripts::EntryTextBytes(c.first)));
    again.TieBreaker = QStringLiteral("101");
    again.Submitted = QStringLiteral("3/7/2013 9:03:00");
    file << webscripts::EntryLine(again);
    LoadAll(file);
    ExpectNothingAsked();
    EXPECT_EQ(session->GoodEntryCount, 0);
    EXPECT_EQ(session->AlreadyLoadedCount, 4);
    EXPECT_EQ(tieOf(), 101);
    EXPECT_EQ(P().PlayerCount, 1);
  }
}

// Within one load a line is held against the player as the lines before it left her: an
// entry the manager put onto Ann earlier in the load makes her own later line new again.
TEST_F(EntryMemoryTest, ALineIsHeldAgainstThePlayerAsTheLoadLeftHer) {
  QStringList file = {At("Ann", 0, 100)};
  LoadAll(file);
  ASSERT_EQ(P().PlayerCount, 1);

  P().Setup.SetInt(u"NoDuplicateAction", 0);  // a player not on file is asked about
  file << At("Cy", 1, 150) << At("Ann", 2, 100);
  answers = {QStringLiteral("Ann"), poolops::kAddOrUpdate, poolops::kAddOrUpdate};
  LoadAll(file);
  EXPECT_EQ(asked, (QStringList{"", "Ann", "Ann"}));
  EXPECT_EQ(P().PlayerCount, 1);
  EXPECT_EQ(P().Players.PlayersTieBreaker[Row("Ann")], 100);
}

// A player's newest entry wins wherever it stands in the file: the hosted service's download
// of all entries lists the pending ones before those retrieved, so her newer entry comes
// first. It meets the duplicate rules, and the older one loaded before is passed over.
TEST_F(EntryMemoryTest, TheNewestEntryWinsWhereverItStandsInTheFile) {
  for (const int action : {2, 4}) {
    SCOPED_TRACE(action);
    EmptyPool();
    P().Setup.SetInt(u"DuplicateAction", action);
    const QStringList retrieved = {At("Ann", 0, 100), At("Bob", 1, 101)};
    LoadAll(retrieved);
    LoadAll(QStringList{At("Ann", 10, 110)} + retrieved);
    EXPECT_EQ(asked, action == 2 ? QStringList{"Ann"} : QStringList{});
    EXPECT_EQ(session->GoodEntryCount, 1);
    EXPECT_EQ(session->AlreadyLoadedCount, 2);
    EXPECT_EQ(P().Players.PlayersTieBreaker[Row("Ann")], 110);
  }
}

// The pool is what holds an entry, not its memory: a pool put back from an older copy beside
// its newer memory takes the entries it no longer holds, and a player deleted after she sent
// the same entry twice in one second, or after she was renamed, comes back with her latest.
// A renamed player's entries are hers under her new name.
TEST_F(EntryMemoryTest, AnEntryIsLoadedOnlyWhereThePoolHoldsIt) {
  // An older copy: Ann's first entry, without Cy.
  LoadAll({At("Ann", 0, 100)});
  const pool::PlayerTable older = P().Players;
  const QStringList mail = {At("Ann", 5, 105), At("Cy", 6, 106)};
  LoadAll(mail);
  ASSERT_EQ(P().PlayerCount, 2);
  P().Players = older;
  P().PlayerCount = 1;
  LoadAll(mail);
  EXPECT_EQ(session->GoodEntryCount, 2);
  EXPECT_EQ(session->AlreadyLoadedCount, 0);
  EXPECT_EQ(P().Players.PlayersTieBreaker[Row("Ann")], 105);
  EXPECT_EQ(P().Players.PlayersTieBreaker[Row("Cy")], 106);

  // Dee's double submit: one entry stored, its copy held.
  const QString dee = At("Dee", 7, 107);
  LoadAll({dee, dee});
  EXPECT_EQ(session->GoodEntryCount, 1);
  EXPECT_EQ(session->AlreadyLoadedCount, 1);
  poolops::DeletePlayer(Row("Dee"), P());
  LoadAll({dee, dee});
  ExpectNothingAsked();
  EXPECT_EQ(session->GoodEntryCount, 1);
  EXPECT_EQ(session->AlreadyLoadedCount, 1);
  EXPECT_EQ(P().Players.PlayersTieBreaker[Row("Dee")], 107);

  // Cy renamed: his entry is held by him under his new name, and comes back once he is gone.
  poolops::RenamePlayer(P(), Row("Cy"), QStringLiteral("Cyrus"));
  const int players = P().PlayerCount;
  LoadAll(mail);
  ExpectNothingAsked();
  EXPECT_EQ(session->AlreadyLoadedCount, 2);
  EXPECT_EQ(P().PlayerCount, players);
  poolops::DeletePlayer(Row("Cyrus"), P());
  LoadAll(mail);
  ExpectNothingAsked();
  EXPECT_EQ(session->GoodEntryCount, 1);
  EXPECT_EQ(P().Players.PlayersTieBreaker[Row("Cy")], 106);
}

}  // namespace
