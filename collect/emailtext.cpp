// Entry text from an e-mail, rebuilt from its keys and written as the entry file to load.
#include "collect/emailtext.h"

#include <QFile>
#include <QStringList>

#include "collect/webin.h"
#include "core/codec.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "core/text.h"
#include "pool/state.h"
#include "poolops/incoming.h"
#include "web/scripts/entryfile.h"

namespace collect {

namespace {

using core::kCrLf;
const QString kHowTo = QStringLiteral(
    "Before you can load remote picks from an e-mail you must first copy the text in the e-mail message to the "
    "clipboard.  The e-mail message should contain instructions on how to do this.");

const QString kHeaderStart = QStringLiteral("SECTION=HEADER");
const QString kEntryStart = QStringLiteral("PLAYERID=");
const QString kEntryEnd = QStringLiteral("---");

// The keys in the order the walk expects them, up to TIMESTAMP; "PLAYERID=" is where the
// separator turns from a line break into ",".
QStringList KeyOrder(int numberOfTeams, bool hasConfidence) {
  QStringList keys = {QStringLiteral("TITLE="), QStringLiteral("VERSION=")};
  for (int q = 1; q <= 4; ++q) keys << QStringLiteral("QUADRANT%1=").arg(q);
  keys << QStringLiteral("INCLUDETIES=") << QStringLiteral("PLAYERIDLAB=");
  for (int n = 1; n <= 5; ++n) {
    keys << QStringLiteral("PLAYERINFO%1LAB=").arg(n) << QStringLiteral("PLAYERINFO%1INC=").arg(n)
         << QStringLiteral("PLAYERINFO%1REQ=").arg(n);
  }
  keys << QStringLiteral("POOLSIZE=") << QStringLiteral("POOLTYPE=") << QStringLiteral("TEAMSIZE=")
       << QStringLiteral("SECTION=") << kEntryStart;
  for (int n = 1; n <= 5; ++n) keys << QStringLiteral("PLAYERINFO%1=").arg(n);
  for (int m = 1; m < numberOfTeams; ++m) keys << QStringLiteral("G%1=").arg(m);
  keys << QStringLiteral("TIEBREAKER=");
  if (hasConfidence) {
    for (int n = 1; n <= 32; ++n) keys << QStringLiteral("C%1=").arg(n);
  }
  keys << QStringLiteral("PLAYERCOMMENT=") << QStringLiteral("SUBMITTED=") << QStringLiteral("TIMESTAMP=");
  return keys;
}

QString TrimRight(QString text) {
  while (!text.isEmpty() && text.back() == QLatin1Char(' ')) text.chop(1);
  return text;
}

// An entry line's PLAYERID value, as the page posted it.
QString EntryName(const QString& entry) {
  const qsizetype end = entry.indexOf(QLatin1String(",PLAYERINFO1="));
  return webscripts::ReadLetterReferences(entry.mid(kEntryStart.size(), end < 0 ? -1 : end - kEntryStart.size()))
      .trimmed();
}

// One header block of the text: its header lines (each followed by CR LF) and its entry lines.
struct Block {
  QString Header;
  QStringList Entries;
};

// The walk over the text's characters, line breaks left out.
class PastedWalk {
 public:
  PastedWalk(int numberOfTeams, bool hasConfidence)
      : keys_(KeyOrder(numberOfTeams, hasConfidence)), entryKey_(keys_.indexOf(kEntryStart)), blocks_(1) {}

  void Add(QChar c) {
    piece_ += c;
    if (between_) {
      if (piece_.endsWith(kHeaderStart)) {
        StartBlock();
      } else if (piece_.endsWith(kEntryStart)) {
        StartEntry();
      }
      return;
    }
    if (next_ <= entryKey_) {
      AddToHeader();
      return;
    }
    if (next_ < keys_.size() && piece_.endsWith(keys_[next_])) {
      Emit(keys_[next_], false);
      ++next_;
      return;
    }
    // Inside an entry: its end, or the start of the next entry or block.
    if (next_ == keys_.size() && piece_.endsWith(kEntryEnd)) {
      Emit(kEntryEnd, false);
      EndEntry();
      piece_.clear();
      between_ = true;
    } else if (piece_.endsWith(kHeaderStart)) {
      Emit(kHeaderStart, false);
      EndEntry();
      StartBlock();
    } else if (piece_.endsWith(kEntryStart)) {
      Emit(kEntryStart, false);
      EndEntry();
      StartEntry();
    }
  }

  // The text has ended: the piece being collected is lost, the entry so far kept; an entry
  // whose name was still being read keeps it, so the reader names the entry and what it lacks.
  std::vector<Block> Finish() {
    if (!between_ && next_ == entryKey_ + 1 && entry_.isEmpty()) AddField(piece_);
    EndEntry();
    return std::move(blocks_);
  }

 private:
  // The piece before the key that ends it becomes a header line or an entry field; the key
  // starts the next piece.
  void Emit(const QString& key, bool headerLine) {
    const QString value = TrimRight(piece_.left(piece_.size() - key.size()));
    if (headerLine) {
      blocks_.back().Header += value + kCrLf;
    } else {
      AddField(value);
    }
    piece_ = key;
  }
  // An entry copied with its keys joined already carries the separator before the next key;
  // a key a line does not. Either way the field ends in one.
  void AddField(QString value) {
    value = TrimRight(value);
    if (value.endsWith(QLatin1Char(','))) value = TrimRight(value.chopped(1));
    entry_ += value + QLatin1Char(',');
  }
  // A header block: a key the text lacks does not keep the keys after it, and the entries,
  // from being taken (the block's header then differs from a whole one's, and says so);
  // "SECTION=HEADER" begins another block.
  void AddToHeader() {
    if (piece_.endsWith(kHeaderStart)) {
      StartBlock();
      return;
    }
    for (qsizetype k = next_; k <= entryKey_; ++k) {
      if (!piece_.endsWith(keys_[k])) continue;
      Emit(keys_[k], true);
      next_ = k + 1;
      return;
    }
  }
  void EndEntry() {
    if (!entry_.isEmpty()) blocks_.back().Entries << entry_;
    entry_.clear();
  }
  void StartBlock() {
    blocks_.emplace_back();
    piece_ = kHeaderStart;
    next_ = 0;
    between_ = false;
  }
  void StartEntry() {
    piece_ = kEntryStart;
    next_ = entryKey_ + 1;
    between_ = false;
  }

  const QStringList keys_;
  const qsizetype entryKey_;
  std::vector<Block> blocks_;
  QString piece_;
  QString entry_;
  qsizetype next_ = 0;    // the key expected; keys_.size(): TIMESTAMP's value is being read
  bool between_ = false;  // after an entry's "---": the next entry or block is looked for
};

using core::Inform;

}  // namespace

PastedEntries ReadPastedEntries(const QString& pasted, qsizetype from, int numberOfTeams) {
  const QString text = pasted.trimmed();
  const bool hasC = pasted.contains(QLatin1String("C1=")) && pasted.contains(QLatin1String("C32="));
  PastedWalk walk(numberOfTeams, hasC);
  for (qsizetype i = std::max<qsizetype>(from, 0); i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) walk.Add(c);
  }
  const std::vector<Block> blocks = walk.Finish();
  // The file keeps the header of the first entry; a block without one has nothing to load.
  size_t kept = 0;
  while (kept + 1 < blocks.size() && blocks[kept].Entries.isEmpty()) ++kept;
  PastedEntries out;
  QStringList entries;
  for (const Block& block : blocks) {
    if (block.Header == blocks[kept].Header) {
      entries += block.Entries;
      continue;
    }
    const QStringList header = block.Header.split(kCrLf, Qt::SkipEmptyParts);
    for (const QString& entry : block.Entries) out.SetAside.push_back({EntryName(entry), QStringList(header) << entry});
  }
  out.Text = blocks[kept].Header + entries.join(kCrLf);
  return out;
}

QString NormalizePastedEntryText(const QString& pasted, qsizetype from, int numberOfTeams) {
  return ReadPastedEntries(pasted, from, numberOfTeams).Text;
}

void PasteEntryText(WebInSession& session, const std::optional<QString>& clipboard) {
  if (!clipboard || clipboard->isEmpty()) {
    Inform(QStringLiteral("The clipboard does not contain valid pick data.\n\n") + kHowTo);
    session.PasteFailed = true;
    return;
  }
  const qsizetype at = clipboard->trimmed().indexOf(QLatin1String("SECTION=HEADER"));
  if (at < 0) {
    Inform(QStringLiteral("The clipboard does not contain valid pick data.  Did not find SECTION=HEADER line.\n\n") +
           kHowTo);
    session.PasteFailed = true;
    return;
  }
  const PastedEntries entries = ReadPastedEntries(*clipboard, at, pool::state().Setup.NumberOfTeams());
  const QString path = core::AppFilePath(core::FILE_EMAIL_LIST);
  poolops::incoming().ImportFilePath = path;
  // A letter the mail held as itself travels as the reference the page would have posted,
  // so the reader stores it as the pool can and says so.
  const QByteArray bytes = webscripts::EntryTextBytes(entries.Text + kCrLf);
  const core::Status written =
      core::WriteFileSafely(path, [&bytes](QIODevice& out) { return core::WriteAll(out, bytes); });
  if (!written.ok()) {
    core::ShowError(QStringLiteral("Error trying to paste pick data from clipboard.\n\n") + core::ErrorTail(written));
    session.PasteFailed = true;
    return;
  }
  for (const PastedEntries::Aside& aside : entries.SetAside) session.SetAside.push_back({aside.Name, aside.Lines});
}

}  // namespace collect
