// The administrator's network message file: 5000 blank-padded bytes with CR LF line
// breaks, read and written whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/networkmessage.h"
#include "tests/support/bytes.h"
#include "tests/support/support.h"

namespace {

// Expects at most kNetworkMessageLength bytes. Two bytes of text, for instance, get 4998 blanks.
QByteArray Padded(const QByteArray& bytes) {
  return bytes + QByteArray(core::kNetworkMessageLength - bytes.size(), ' ');
}

// Outer blanks go first, then a slash is added only where the folder lacks one, so both spellings
// give the same path.
TEST(NetworkMessage, PathIsTheTrimmedFolderAndTheFileName) {
  EXPECT_EQ(core::NetworkMessagePath(QStringLiteral("  /srv/pool/net/  ")),
            QStringLiteral("/srv/pool/net/NETWORK.MSG"));
  EXPECT_EQ(core::NetworkMessagePath(QStringLiteral("/srv/pool/net")), QStringLiteral("/srv/pool/net/NETWORK.MSG"));
}

// Only blanks are trimmed at the end, so line breaks there survive. Characters that Windows-1252
// lacks become a question mark. In the expected bytes the literal is split after \x80, because the
// hex escape would otherwise swallow the 5 that follows.
TEST(NetworkMessage, EncodingPadsToTheFullLengthWithCrLfBreaks) {
  const struct {
    const char* name;
    QString text;
    QByteArray bytes;
  } kCases[] = {
      {"trailing blanks dropped", QStringLiteral("Hi\nthere   "), Padded("Hi\r\nthere")},
      {"empty message", QString(), Padded("")},
      {"only blanks", QStringLiteral("     "), Padded("")},
      {"trailing blank lines keep their breaks", QStringLiteral("Hi\n\n  "), Padded("Hi\r\n\r\n")},
      {"breaks already CR LF are not doubled", QStringLiteral("a\r\nb"), Padded("a\r\nb")},
      {"leading blanks kept", QStringLiteral("  indented"), Padded("  indented")},
      {"Windows-1252 characters", QString::fromUtf8("Caf\u00e9 \u2013 \u20ac5 \u4e2d"),
       Padded("Caf\xe9 \x96 \x80" "5 ?")},
      {"longer text is cut", QString(5003, QLatin1Char('x')), QByteArray(5000, 'x')},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const QByteArray bytes = core::EncodeNetworkMessage(c.text);
    // The length is checked apart from the content, as a break takes two bytes and the padding has
    // to shrink to match.
    EXPECT_EQ(bytes.size(), core::kNetworkMessageLength);
    EXPECT_EQ(bytes, c.bytes);
  }
}

// Decoding trims blanks at both ends, whereas encoding keeps leading ones, so an indented first
// line loses its indent on a round trip. Zero bytes count as empty, and a file shorter than 5000
// bytes is accepted.
TEST(NetworkMessage, DecodingGivesLinesWithNewlinesAndTrimsBlanks) {
  const struct {
    const char* name;
    QByteArray bytes;
    QString text;
  } kCases[] = {
      {"padded file", Padded("  Picks close Friday.\r\nGood luck!"), QStringLiteral("Picks close Friday.\nGood luck!")},
      {"blanks only", Padded(""), QString()},
      {"zero bytes of a file never written", QByteArray(5000, '\0'), QString()},
      {"short file", QByteArray("Hello"), QStringLiteral("Hello")},
      {"lone CR and LF breaks", QByteArray("a\rb\nc"), QStringLiteral("a\nb\nc")},
      {"bytes after the 5000th ignored", Padded("x") + "tail", QStringLiteral("x")},
      {"Windows-1252 bytes", Padded("\x93quoted\x94"), QString::fromUtf8("\u201cquoted\u201d")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(core::DecodeNetworkMessage(c.bytes), c.text);
  }
}

TEST(NetworkMessage, FileLengthCountsEachBreakTwice) {
  // Six characters, two of them breaks that become CR LF in the file: 6 + 2 = 8.
  EXPECT_EQ(core::NetworkMessageFileLength(QStringLiteral("ab\ncd\n")), 8);
  EXPECT_EQ(core::NetworkMessageFileLength(QString()), 0);
}

TEST(NetworkMessage, WritesTheWholeFileAndAShorterSecondSaveLeavesNoTrace) {
  testsupport::TempDir dir;
  const QString path = core::NetworkMessagePath(dir.path() + QLatin1Char('/'));
  // The long first message makes leftovers visible: if the second save wrote only its own text,
  // the letters would remain behind it.
  ASSERT_TRUE(core::WriteNetworkMessage(path, QString(4000, QLatin1Char('L'))).ok());
  ASSERT_TRUE(core::WriteNetworkMessage(path, QStringLiteral("Hi\nthere   ")).ok());
  EXPECT_EQ(testsupport::ReadBytes(path), Padded("Hi\r\nthere"));
  QString read;
  ASSERT_TRUE(core::ReadNetworkMessage(path, &read).ok());
  EXPECT_EQ(read, QStringLiteral("Hi\nthere"));
  // Saving must leave no helper file in the folder.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("NETWORK.MSG")});
}

TEST(NetworkMessage, AMissingFileIsAnEmptyMessage) {
  testsupport::TempDir dir;
  // Starts with text so that the test can tell a cleared result from an untouched one.
  QString read = QStringLiteral("stale");
  EXPECT_TRUE(core::ReadNetworkMessage(dir.file(QStringLiteral("NETWORK.MSG")), &read).ok());
  EXPECT_TRUE(read.isEmpty());
  EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("NETWORK.MSG"))));
}

TEST(NetworkMessage, FailedWritesAreReported) {
  testsupport::TempDir dir;
  const QString missing = core::NetworkMessagePath(dir.file(QStringLiteral("gone/")));
  const core::Status status = core::WriteNetworkMessage(missing, QStringLiteral("x"));
  EXPECT_EQ(status.Number, 76);
  EXPECT_FALSE(QFile::exists(missing));

  // The five letters are padded to 5000 bytes, so 4999 makes the very last byte fail. Even that
  // must be reported, since a file that is one byte short is not written whole.
  for (const qint64 failAfter : {0, 1, 4999}) {
    SCOPED_TRACE(failAfter);
    testsupport::FailDevice device(failAfter);
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    EXPECT_FALSE(core::WriteNetworkMessage(device, QStringLiteral("Hello")).ok());
  }
}

}  // namespace
