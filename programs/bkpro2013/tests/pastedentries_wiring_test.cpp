// A mail holding two entries, its text copied to the clipboard and loaded through Load Web
// Picks From E-Mail as the program wires it: each entry is loaded as the same text pasted
// alone would be, or, under a header of its own, counted as not processed, named and kept
// in the error file. None is dropped without a word.
#include <QClipboard>
#include <QGuiApplication>

#include "core/codec.h"
#include "core/paths.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/playertable.h"
#include "programs/bkpro2013/tests/browser/loadwebpicks.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/answerer.h"
#include "tests/support/bytes.h"
#include "tests/support/entryfiles.h"

namespace {

class PastedEntriesWiring : public bkpro2013test::Wiring {
 protected:
  void SetUp() override {
    Wiring::SetUp();
    core::AppSettings().SetValue(QStringLiteral("Import Stats Warning"), QStringLiteral("Y"));
    wiredtest::NewSixteenTeamWebPool(false);
    pool::state().PoolFilePath = dir_.file(QStringLiteral("office.bk"));
  }

  // An entry of the player's, told apart by its tie breaker and its time stamp.
  static QString Line(const char* id, int tieBreaker) {
    webscripts::Entry e = testsupport::UpperTeamEntry(pool::state(), QLatin1String(id));
    e.TieBreaker = QString::number(tieBreaker);
    e.Timestamp = QStringLiteral("3/7/2013 9:%1:07 AM").arg(tieBreaker % 60, 2, 10, QLatin1Char('0'));
    return webscripts::EntryLine(e);
  }
  // The header block as a mail carries it; another pool's names its first region otherwise.
  static QStringList Header(bool another = false) {
    webscripts::EntryHeader h = testsupport::EntryHeaderOf(pool::state());
    if (another) h.Quadrant[0] = QStringLiteral("Elsewhere");
    return testsupport::MailedHeaderLines(h);
  }
  // The same block without its VERSION line.
  static QStringList HeaderWithoutVersion() {
    QStringList lines = Header();
    lines.removeIf([](const QString& line) { return line.startsWith(QLatin1String("VERSION=")); });
    return lines;
  }
  static QString Stats(int imported, int notProcessed) {
    return QStringLiteral("Import statistics...\n\nImported:  %1      Errors:      0      Not Processed:      %2")
        .arg(imported)
        .arg(notProcessed);
  }
};

TEST_F(PastedEntriesWiring, EveryEntryOfAMailIsLoadedOrNamedAsNotProcessed) {
  const QString crlf = QStringLiteral("\r\n");
  const QString ann = Line("Ann", 111);
  const QString bob = Line("Bob", 122);
  const QString cy = Line("Cy", 133);
  const QString greeting = QStringLiteral("Hi Pat,\r\n\r\nour picks:\r\n\r\n");
  const QString signature = QStringLiteral("\r\n---\r\nAnn");
  const QString notProcessed = QStringLiteral("NOT PROCESSED - ENTRY FOR Cy - UNDER ANOTHER HEADER - PASTE IT ALONE");
  const struct Case {
    const char* Name;
    QString Mail;
    QStringList Loaded;  // the players stored, each with his own tie breaker
    QStringList List;    // the window's list after the import
    int NotProcessed;
    QStringList AsideHeader;  // the header Cy's entry is kept under in the error file
  } kCases[] = {
      {"two header blocks",
       greeting + (Header() << ann << QStringLiteral("---")).join(crlf) + crlf + (Header() << bob).join(crlf) + signature,
       {"Ann", "Bob"}, {}, 0, {}},
      {"one header and two entry lines", greeting + (Header() << ann << bob).join(crlf) + signature, {"Ann", "Bob"}, {}, 0, {}},
      {"one header, two entries each ended by its ---",
       greeting + (Header() << ann << QStringLiteral("---") << bob).join(crlf) + signature, {"Ann", "Bob"}, {}, 0, {}},
      {"a second block under another pool's header",
       greeting + (Header() << ann << QStringLiteral("---")).join(crlf) + crlf + (Header(true) << cy).join(crlf) + signature,
       {"Ann"}, {notProcessed}, 1, Header(true)},
      {"a second block without its VERSION line",
       greeting + (Header() << ann << QStringLiteral("---")).join(crlf) + crlf + (HeaderWithoutVersion() << cy).join(crlf) +
           signature,
       {"Ann"}, {notProcessed}, 1, HeaderWithoutVersion()},
  };
  const QString errorFile = core::AppFilePath(core::FILE_EMAIL_LIST) + QStringLiteral(".errors");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    pool::EmptyPlayerTables(pool::state());
    pool::state().LoadedEntries.Clear();
    testsupport::answerer().Clear();
    const wiredtest::WebPicksLoad load = wiredtest::LoadWebPicksEmail(c.Mail);
    ASSERT_TRUE(load.Opened);
    EXPECT_TRUE(load.Dialogs.isEmpty()) << qPrintable(load.Dialogs.join(" | "));
    EXPECT_EQ(pool::state().PlayerCount, c.Loaded.size());
    for (const QString& id : c.Loaded) {
      EXPECT_EQ(TieBreakerOf(qPrintable(id)), id == QLatin1String("Ann") ? 111 : 122) << qPrintable(id);
    }
    EXPECT_EQ(load.Counts.value(QStringLiteral("GoodCount")), QString::number(c.Loaded.size()));
    EXPECT_EQ(load.Counts.value(QStringLiteral("TotalCount")), QStringLiteral("2"));
    EXPECT_EQ(load.List, c.List);
    const QString stats = core::state().ImportStatsText;
    EXPECT_TRUE(stats.startsWith(Stats(static_cast<int>(c.Loaded.size()), c.NotProcessed))) << qPrintable(stats);

    // Each entry line carries its own TIMESTAMP, whichever way it came.
    const QByteArray rebuilt = testsupport::ReadBytes(core::AppFilePath(core::FILE_EMAIL_LIST));
    EXPECT_TRUE(rebuilt.contains(core::ToAnsi(ann + QStringLiteral(",\r\n")))) << rebuilt.toStdString();
    if (c.NotProcessed == 0) {
      EXPECT_TRUE(rebuilt.contains(core::ToAnsi(bob + QStringLiteral(",\r\n")))) << rebuilt.toStdString();
      EXPECT_FALSE(QFile::exists(errorFile));
      continue;
    }
    // Set aside: named, and kept in the error file under its own header.
    EXPECT_FALSE(rebuilt.contains("PLAYERID=Cy"));
    EXPECT_TRUE(stats.contains(QStringLiteral("Not processed, each under a header of its own: Cy\n"
                                              "Paste each of these entries alone to load it.")))
        << qPrintable(stats);
    EXPECT_TRUE(stats.contains(errorFile)) << qPrintable(stats);
    const QByteArray kept = testsupport::ReadBytes(errorFile);
    EXPECT_TRUE(kept.endsWith(core::ToAnsi((QStringList(c.AsideHeader) << cy + QLatin1Char(',')).join(crlf) + crlf)))
        << kept.toStdString();
  }
}

}  // namespace
