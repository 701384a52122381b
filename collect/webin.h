#pragma once
// Loading players from a web entry file, a saved receipt or a text file: the reader of the
// file in its analyse and import passes, the header checks against the open pool, the
// entry lines taken apart into the PlayerRecord and stored through the incoming-player
// rules, the error file of rejected lines and the processed marker. A WebInSession is the
// state the Load Web/Text Picks window keeps while it is open; it acts on the window
// through a WebInView, so the same steps run headless (pooltool, tests) without one.
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

#include "core/safefile.h"

namespace pool {
struct State;
}
namespace poolops {
struct Incoming;
}

namespace collect {

// What the steps need of the window. Controls are named by their objectName: the header
// and count labels ("LAB_Version", "GoodCount"), the buttons and "WebIn" for the window.
class WebInView {
 public:
  virtual ~WebInView() = default;
  // A label's or a button's text.
  virtual void SetText(const QString& name, const QString& text) = 0;
  virtual void SetRed(const QString& name, bool red) = 0;
  virtual void SetEnabled(const QString& name, bool enabled) = 0;
  // The list BadPlayers.
  virtual void ClearList() = 0;
  virtual void AddListItem(const QString& text) = 0;
  // PB_WebInProgress: its range 1..maximum and its position.
  virtual void SetProgressRange(qint64 maximum) = 0;
  virtual void SetProgress(qint64 value) = 0;
};

class WebInSession;

// The entry sources that fetch their entries into a local file before the analysis (e-mail
// text, the hosted service, the FTP server, a database), and what finishes them after an
// import. Installed where those sources are built; without one the source cannot be read
// and the analysis stops.
struct EntrySourceHooks {
  std::function<void(WebInSession&)> PasteEntryText;     // "E": sets PasteFailed
  std::function<void(WebInSession&)> FetchEntries;       // "X", "A", "D": sets FetchFailed
  std::function<void(WebInSession&)> FinishEntrySource;  // after a Yes to the finishing question
};

// The slots above by name, for the seam census (core/seams.h).
template <class Visit>
void ForEachSlot(const EntrySourceHooks& h, Visit&& visit) {
  visit("PasteEntryText", h.PasteEntryText);
  visit("FetchEntries", h.FetchEntries);
  visit("FinishEntrySource", h.FinishEntrySource);
}
EntrySourceHooks& entrySourceHooks();

// The window's texts by PickSourceMode.
QString WindowTitleFor(const QString& mode);
QString AnalyzeCaptionFor(const QString& mode);
int HelpTopicFor(const QString& mode);

class WebInSession {
 public:
  // pool and in default to the open pool and its incoming-player state.
  explicit WebInSession(WebInView* view = nullptr);
  WebInSession(pool::State& pool, poolops::Incoming& in, WebInView* view = nullptr);

  // The window's load: the titles of the mode and the reader's state reset.
  void Load();
  // LAB_Filename's text for the mode.
  QString SourceText() const;
  void ResetLoadWindow();

  // The two buttons. Analyze is true when the header passed and Import may run.
  bool Analyze();
  void StartImport();

  // The reader.
  void ReadWebOrTextFile();
  void CheckEntryFileHeader();
  void MarkEntryFileProcessed();
  void ShowAddedPlayersList();

  // The error file of the current import.
  QString ErrorFilePath() const;

  // State of the reader and the entry lines, as the window keeps it.
  QString WindowTitle;
  QString ReadPass;               // "ANALYZE" or "PROCESS"
  QString EntryFileKind;          // "DATA" or "HTML"
  QString LineText;
  int LineCount = 0;
  qint64 BytesRead = 0;
  QString LineSplitMode = QStringLiteral("N");  // "N" CR ends, "Y" LF ends, "D" both failed
  QSet<QString> HeaderFound;      // header keys met, and "SECTION=DATA"
  QString TiesIncluded = QStringLiteral("N");
  bool MarkerSeen = false;
  int EntryCount = 0;
  int GoodEntryCount = 0;
  int BadEntryCount = 0;
  // Entries passed over as already loaded: the pool holds the player with the entry or a newer
  // one (an entry loaded before, in a file downloaded again), or the entry is older than one
  // of hers that the pool holds or once held.
  int AlreadyLoadedCount = 0;
  // Entries skipped by the duplicate rules, the manager's answer or a run nobody could answer:
  // listed, kept in the error file and not remembered, so a later load offers them again.
  int SkippedCount = 0;
  QString AddedList;
  bool PasteFailed = false;
  bool FetchFailed = false;
  // Entries of a pasted text under a header other than the one the file keeps (the paste
  // sets them): the analysis counts them, and the import names them and writes them to the
  // error file, not processed.
  struct SetAsideEntry {
    QString Name;
    QStringList Lines;  // its header lines, then its entry line
  };
  std::vector<SetAsideEntry> SetAside;
  // Set when the import stopped at the player limit: the rest of the file went to the
  // error file, which is kept.
  bool StoppedAtLimit = false;
  // The file is UTF-8 text, not the pool files' code page; its lines are read and its
  // rejected lines kept as UTF-8.
  bool ReadAsUtf8 = false;
  // The texts of the imported entries that the pool file cannot hold whole, with what they
  // become (core::StoredChanges).
  QStringList StoredChanges;
  // ShowAddedPlayersList opens the list it writes (pooltool only writes it).
  bool OpenAddedList = true;
  // Why the last import's error file, or the processed mark of its entry file, could not be
  // written ("" when written or not needed); each was said when it failed.
  QString ErrorFileFailure;
  QString MarkFailure;

  // What the source is marked by, so that it gives up only what the pool took in. Set by
  // the fetch: the FTP entry file's digest as downloaded, and for a database each entry
  // line's digest with the row it came from (its PickData, and on the contest server its
  // CONTESTPLAYERID first).
  QByteArray FetchedDigest;
  struct FetchedRow {
    QByteArray Line;  // LineDigest of the row's line
    QVariantList Key;
  };
  std::vector<FetchedRow> FetchedRows;
  // Set by the import: the entry lines the pool holds once it is done (stored, or passed over
  // as the pool holds them or something newer of the player), by LineDigest, and how many.
  QSet<QByteArray> HeldEntries;
  int HeldEntryCount = 0;
  // Every entry line of the file is held: none in error, skipped or left unread.
  bool EveryEntryHeld() const;
  // What finishing the source leaves to be said (when it is marked, or why it is not); said
  // with the import statistics, or on its own where they are not shown.
  QString SourceNote;
  // The digest an entry line's bytes are known by at its source.
  static QByteArray LineDigest(QByteArrayView line);

 private:
  void SetStepFailed();
  bool Failed() const;
  void Show(const QString& name, const QString& text);
  void Mark(const QString& name, const QString& text);
  void ShowCounts();
  void Progress(qint64 value);
  bool AnalyzeSteps();
  void ImportSteps();
  void FinishSource();
  void ReportImportStats();
  void WriteSetAside();
  QString SetAsideText() const;
  bool ErrorFileKept() const;
  void KeepErrorFile(bool keep);
  void NoteHeldEntry(const QString& line);

  // The reader's passes over the bytes.
  bool ReadLines(const QByteArray& bytes, bool lfSplit, qsizetype* stoppedAt);
  void ScanEntryLines(const QByteArray& bytes, bool lfSplit);
  void HandLine(const QString& line);
  QString Decode(QByteArrayView raw) const;
  void NoteStored(const QString& posted, const QString& stored);
  QString StoredValue(const QString& value, int width);
  void CopyRestToErrorFile(const QByteArray& bytes, qsizetype from, bool lfSplit);
  bool IsMarker(const QString& line) const;

  // The analyse pass.
  void ReadEntryFile();
  bool RecogniseKind();
  void CheckHeaderLine();
  bool AskToGoOn(const QString& text);
  void Refuse(const QString& text);
  bool MissingHeaderAccepted(const QString& key, const QString& text, const QString& label, const QString& mark);

  // The import pass and one entry.
  void ReadEntrySection();
  void StoreEntry();
  void WriteErrorLine(const QString& line);
  void ReadEntryRecord();
  void ReadEntryRest();
  bool ReadEntryPlayer();
  bool ReadRestQuietly();
  bool SameAsStored(int row) const;
  void JudgeEntries(const std::vector<QByteArrayView>& lines);
  void JudgePlayer(std::vector<size_t> hers);
  bool OlderLine(size_t a, size_t b) const;
  bool Scanned() const;
  bool PassedOver();
  enum class Rest { Unread, Read, Unreadable };  // the entry's fields after the player's, read quietly
  int HoldingRow(const QByteArray& digest, const QString& submitted, Rest& rest);
  int EntryHeldBy(int row);
  void RememberEntry(const QByteArray& player);
  bool FindNextEntryKey(const QString& key);
  bool ReadValue(const QString& key, const QString& nextKey, QString* value);
  void Reject(const QString& message);
  void Warn(const QString& message);
  QString InfoFlag(const QString& value, const char16_t* defaultMember) const;
  void ReadRound(int round);
  void ReadGame(int game);
  bool AcceptTeam(int game, int team, int* code);
  int PickedTeam(int game) const;
  void ReadEntryTieBreaker();
  void ReadEntryConfidence();
  void ShowEntryComment();
  void CheckEntryDeadline();
  QString TrimmedId() const;

  pool::State& pool_;
  poolops::Incoming& in_;
  WebInView* view_;
  // The import's error file, written beside the earlier one and put in its place only whole.
  std::unique_ptr<core::SafeFile> errorFile_;

  // One entry.
  int valueStart_ = 1;  // from 1, where the current key begins
  int keyPos_ = 0;
  QString entryStatus_ = QStringLiteral("N");  // "N" good, "W" warned, "Y" rejected, "S" skipped, "L" loaded
  QString entryMessage_;
  bool hasConfidence_ = false;
  int semifinal1Team_ = -1;  // -1: that semifinal was left without a pick
  int semifinal2Team_ = -1;
  // Reading an entry only to hold it against the stored player: nothing shown or checked.
  bool quiet_ = false;
  // The texts of this entry that storing changes, said once it is stored.
  QStringList entryChanges_;
  // The entry's name as posted; the stored name when storing cut it to the 50 characters a
  // name holds ("" when it was not cut); the line's digest, as the pool remembers it.
  QString postedName_;
  QString shortenedName_;
  QByteArray entryDigest_;

  // What the import's look over the whole file found of each entry line, in file order. A
  // player's lines (those whose names store as hers, whatever spelling each came under) are
  // ordered by their submission times, a tie by place in the file; her newest line that the
  // pool holds, else her newest line it once held, anchors them, and the lines older than it
  // are superseded. The others are held against the pool as it is when their turn comes.
  struct ScannedEntry {
    QByteArray Digest;
    QByteArray Key;  // the player its name stores as (EntryMemory::PlayerKey); empty when it does not read
    QString Submitted;  // its submission time as written; "" when it has none
    QByteArrayView Raw;  // the line's bytes, during the import pass only
    bool Superseded = false;
  };
  std::vector<ScannedEntry> scanned_;
  // The rows of the pool by the player each holds (EntryMemory::PlayerKey), as the import goes.
  QHash<QByteArray, int> rowsByKey_;
  // The entry line (its place from 1) each row holds as the import pass goes: stored or
  // passed over as hers in this pass, or looked up for the duplicate dialog; 0 for none.
  QHash<int, int> heldBy_;
  size_t entryIndex_ = 0;  // entry lines met by the import pass so far
};

}  // namespace collect
