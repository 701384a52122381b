// The entry file reader: both line modes over the file's bytes, recognition of a text
// entry file or a receipt, the header checks of the analyse pass with their questions,
// the missing-header questions and the processed marker.
#include <QFileInfo>
#include <optional>

#include "bracket/wording.h"
#include "collect/webin.h"
#include "core/codec.h"
#include "core/feedback.h"
#include "core/linefile.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "poolops/incoming.h"
#include "web/scripts/entryfile.h"

namespace collect {

namespace {

namespace ws = webscripts;

const QString kTwo = QStringLiteral("\n\n");
const QString kContinue = QStringLiteral("Continue anyway?");

// Calls line(bytes, end) for every line from byte from: in the normal mode a line ends at
// CR or CR LF (a lone LF stays in it) and empty lines are skipped; split at LF, a line ends
// at LF (a CR stays in it) and empty lines are handed over. end is the byte after the
// line end. Stops when line returns false. A line is a view into bytes: no copy a line.
template <typename LineFn>
void ForEachLine(const QByteArray& bytes, qsizetype from, bool lfSplit, LineFn line) {
  // Positions are byte offsets, not characters, so an offset handed out as end can be passed back
  // as from to go on with the next line.
  const qsizetype n = bytes.size();
  qsizetype pos = from;
  while (pos < n) {
    qsizetype end = bytes.indexOf(lfSplit ? '\n' : '\r', pos);
    // A last line without a line end runs to the end of the bytes. next then becomes n + 1, which
    // ends the loop, and the value handed to line is cut back to n.
    if (end < 0) end = n;
    const QByteArrayView raw(bytes.constData() + pos, end - pos);
    qsizetype next = end + 1;
    // CR LF counts as one line end: in A CR LF B, end is 1 and next moves from 2 to 3, so B starts
    // clean. Without this step every following line would begin with a line feed.
    if (!lfSplit && next < n && bytes[next] == '\n') ++next;
    if (!(raw.isEmpty() && !lfSplit) && !line(raw, std::min(next, n))) return;
    pos = next;
  }
}

bool IsYesNo(const QString& value) { return value == QLatin1String("Y") || value == QLatin1String("N"); }

int AskYesNo(const QString& prompt, const QString& title) {
  // The pointer in use is kept and put back after the answer, so a caller that set its own pointer
  // for a long read still has it when the pass goes on.
  const int pointer = core::state().MousePointer;
  core::SetMousePointer(core::POINTER_DEFAULT);
  // The second button is the default, so pressing Enter without reading answers No, which the
  // callers here take as a reason to fail the step.
  const int answer = core::AskQuestion(prompt, core::MB_YESNO | core::MB_ICONQUESTION | core::MB_DEFBUTTON2, title, 0);
  core::SetMousePointer(pointer);
  return answer;
}

void Tell(const QString& prompt) {
  const int pointer = core::state().MousePointer;
  core::SetMousePointer(core::POINTER_DEFAULT);
  core::ShowMessage(prompt, core::MB_ICONINFORMATION, core::kMessageTitle);
  core::SetMousePointer(pointer);
}

QString Marked(const QString& value) { return QStringLiteral("* ") + value.trimmed() + QStringLiteral(" *"); }

}  // namespace

// Any kind other than DATA, also one not yet recognised, is checked against the HTML marker.
// MarkEntryFileProcessed picks its marker by the same test; the two must stay alike or a marked
// file is not known again. Only the start is compared, so a CR left at the end by the split mode
// does no harm.
bool WebInSession::IsMarker(const QString& line) const {
  return line.startsWith(EntryFileKind == QLatin1String("DATA") ? ws::kProcessedMarker : ws::kProcessedMarkerHtml);
}

// The switch between the two passes: ANALYZE sends the line to the header checks, any other value
// of ReadPass to the entry import. Both work from LineText, which must be set first.
void WebInSession::HandLine(const QString& line) {
  LineText = line;
  if (ReadPass == QLatin1String("ANALYZE")) {
    ReadEntryFile();
    return;
  }
  // An entry stored, or passed over as the pool holds it, may leave its source.
  const int held = GoodEntryCount + AlreadyLoadedCount;
  ReadEntrySection();
  // The sum is compared because either counter may have moved. With 3 stored and 1 already loaded,
  // held is 4; a sum of 5 after the call means this line's entry is in the pool, while an
  // unchanged 4 means it is not noted.
  if (GoodEntryCount + AlreadyLoadedCount > held) NoteHeldEntry(line);
}

// ReadAsUtf8 is settled once from the whole file before any line is decoded, so the look, the pass
// itself and the lines left over at the limit all read the same bytes as the same text.
QString WebInSession::Decode(QByteArrayView raw) const {
  return ReadAsUtf8 ? QString::fromUtf8(raw) : core::FromAnsi(raw.data(), raw.size());
}

// One pass over the lines; true when it ended at the end of the bytes or by a stop, false
// when the normal mode found the lines end in LF and the split pass must follow.
bool WebInSession::ReadLines(const QByteArray& bytes, bool lfSplit, qsizetype* stoppedAt) {
  bool finished = true;
  // SECTION=HEADER has 14 characters, so in a file with LF alone its line feed is raw[14]. The
  // normal mode finds no CR there and gets the whole file as one line. BytesRead is 0 only for the
  // first line, as the normal mode hands over no empty lines.
  ForEachLine(bytes, 0, lfSplit, [&](QByteArrayView raw, qsizetype end) {
    // A first line holding a line feed as its 15th character: the lines end in LF alone.
    if (!lfSplit && BytesRead == 0 && raw.size() >= 15 && raw[14] == '\n') {
      // The mode outlives this pass: a later read of the file starts split at once, and
      // MarkEntryFileProcessed ends its marker with LF.
      LineSplitMode = QStringLiteral("Y");
      finished = false;
      return false;
    }
    HandLine(Decode(raw));
    // RecogniseKind may have switched the mode while handling this line. The pass was started in
    // the normal mode, so the lines cut so far are of no use and the caller must begin again.
    if (!lfSplit && LineSplitMode == QLatin1String("Y")) {
      finished = false;
      return false;
    }
    // A stop leaves finished true, so no second pass follows. The offset lies after the line just
    // handled, which therefore is not among the lines written out as unread.
    if (Failed() || LineSplitMode == QLatin1String("D")) {
      *stoppedAt = end;
      return false;
    }
    // Line ends are not counted, so the total stays below the file size by the bytes of those line
    // ends.
    BytesRead += raw.size();
    Progress(BytesRead);
    return true;
  });
  return finished;
}

// The import's first look: every entry line, in the line mode the import pass will read
// them in, handed to JudgeEntries. Lines are views into bytes.
void WebInSession::ScanEntryLines(const QByteArray& bytes, bool lfSplit) {
  // The views are valid only as long as the caller's bytes stay alive and unchanged.
  std::vector<QByteArrayView> lines;
  bool first = true;
  bool splitAtLf = false;
  ForEachLine(bytes, 0, lfSplit, [&](QByteArrayView raw, qsizetype) {
    // As ReadLines: a first line holding a line feed as its 15th character ends in LF alone.
    if (first && !lfSplit && raw.size() >= 15 && raw[14] == '\n') {
      // LineSplitMode is left alone here; ReadLines makes the same test and sets it. The two tests
      // must agree, or the look and the import would cut the file into different lines.
      splitAtLf = true;
      return false;
    }
    first = false;
    const QString line = Decode(raw);
    if (!IsMarker(line) && line.startsWith(ws::kPlayerId + QLatin1Char('='))) lines.push_back(raw);
    return true;
  });
  if (splitAtLf) {
    // This goes one level deep at most, since the test above is skipped when lfSplit is true.
    ScanEntryLines(bytes, true);
    return;
  }
  JudgeEntries(lines);
}

// Runs one pass, chosen by ReadPass, over a file read whole into memory. The import pass builds on
// what the analyse pass left behind: EntryFileKind decides which marker is looked for,
// LineSplitMode how the lines are cut. Failure is reported through StepFailed, which is reset here
// first.
void WebInSession::ReadWebOrTextFile() {
  core::state().StepFailed = QStringLiteral("N");
  const QString path = in_.ImportFilePath;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    core::ShowError(QStringLiteral("Error trying to open ") + path + QStringLiteral(".\n\n") +
                    core::ErrorTail(core::FileErrorStatus(file)));
    SetStepFailed();
    return;
  }
  LineCount = 0;
  BytesRead = 0;
  LineText.clear();
  const QByteArray bytes = file.readAll();
  // readAll gives back whatever it could read, so a failed read shows only in the file's error.
  // Without this check a file cut short would pass for a complete one.
  if (file.error() != QFileDevice::NoError) {
    // Taken before close, which can clear the file's error.
    const core::Status status = core::FileErrorStatus(file);
    file.close();
    core::ShowError(QStringLiteral("Error trying to process pick data from ") + path + QStringLiteral(".\n\n") +
                    core::ErrorTail(status));
    SetStepFailed();
    return;
  }
  file.close();
  ReadAsUtf8 = core::IsUtf8BeyondAscii(bytes);

  // Stays -1 when the bytes run out without a stop, which tells that there are no unread lines to
  // keep.
  qsizetype stoppedAt = -1;
  bool lfSplit = LineSplitMode == QLatin1String("Y");
  heldBy_.clear();
  // The look must come before ReadLines, so that JudgeEntries has seen all entry lines before the
  // first one is imported.
  if (ReadPass == QLatin1String("PROCESS")) ScanEntryLines(bytes, lfSplit);
  entryIndex_ = 0;
  if (!ReadLines(bytes, lfSplit, &stoppedAt)) {
    lfSplit = true;
    LineCount = 0;
    BytesRead = 0;
    entryIndex_ = 0;
    ReadLines(bytes, true, &stoppedAt);
  }
  // At the player limit every line not yet read is kept in the error file.
  if (StoppedAtLimit && stoppedAt >= 0) {
    // lfSplit is true by now if the second pass ran, so the remaining lines are cut by the same
    // rule that gave stoppedAt.
    ForEachLine(bytes, stoppedAt, lfSplit, [&](QByteArrayView raw, qsizetype) {
      const QString line = Decode(raw);
      if (!IsMarker(line)) WriteErrorLine(line);
      return true;
    });
  }
  // The look's lines point into the bytes read here.
  scanned_.clear();
}

// The analyse pass's handler of one line.
void WebInSession::ReadEntryFile() {
  const int before = LineCount++;
  if (before == 0) {
    RecogniseKind();
    return;
  }
  if (before == 1 && EntryFileKind == QLatin1String("HTML") &&
      LineText.compare(ws::kReceiptDataStart, Qt::CaseInsensitive) != 0) {
    Tell(QStringLiteral("A valid section header was not found or the file is corrupted.") + kTwo +
         QStringLiteral("Expecting <!-- WEB PICK DATA but found otherwise."));
    SetStepFailed();
    return;
  }
  if (IsMarker(LineText)) {
    // With the warning switched off the marker line is passed over without a question, and
    // MarkerSeen is not set here.
    if (core::AppSettings().Value(QStringLiteral("Web Pick Already Processed Warn")) != QLatin1String("Y")) return;
    MarkerSeen = true;
    const int answer = AskYesNo(QStringLiteral("This file has already been processed.") + kTwo +
                                    QStringLiteral("Do you want to process it again?"),
                                WindowTitle);
    if (answer != core::IDYES) SetStepFailed();
    return;
  }
  // This line carries no value to check, so it is only recorded; CheckEntryFileHeader asks about
  // it when it is absent.
  if (LineText.startsWith(ws::kSectionData)) HeaderFound.insert(ws::kSectionData);
  CheckHeaderLine();
  // A line whose check failed the step is not counted.
  if (!Failed() && LineText.startsWith(ws::kPlayerId + QLatin1Char('='))) ++EntryCount;
}

// LineSplitMode records the attempts: N before the first failure, Y while the file is read split
// at LF, D when that has failed as well. The switch to Y makes ReadLines return false, so the file
// is read again and its first line comes back here; a second failure ends in D and fails the step.
bool WebInSession::RecogniseKind() {
  if (LineText == ws::kSectionHeader) {
    EntryFileKind = QStringLiteral("DATA");
    return true;
  }
  if (LineText.compare(ws::kReceiptFirstLine, Qt::CaseInsensitive) == 0) {
    EntryFileKind = QStringLiteral("HTML");
    return true;
  }
  const QString notFound = QStringLiteral(
      "A valid section header was not found.  Expecting first line to be SECTION=HEADER or <HTML> but found otherwise.");
  if (LineSplitMode == QLatin1String("N")) {
    Tell(notFound + kTwo + core::kProgramTitle +
         QStringLiteral(" will now try a secondary process to identify the file."));
    LineSplitMode = QStringLiteral("Y");
  } else {
    Tell(notFound + kTwo + QStringLiteral("Please review this file and make sure it is a valid entry file."));
    LineSplitMode = QStringLiteral("D");
    SetStepFailed();
  }
  return false;
}

// A question whose Yes goes on; No fails the step.
bool WebInSession::AskToGoOn(const QString& text) {
  if (AskYesNo(text, WindowTitle) == core::IDYES) return true;
  SetStepFailed();
  return false;
}

void WebInSession::Refuse(const QString& text) {
  Tell(text);
  SetStepFailed();
}

// Each line is matched against the known keys in turn and the first match ends the method. A key
// that is the beginning of another key would have to be tested after it. Lines that match none,
// such as entries, pass without effect.
void WebInSession::CheckHeaderLine() {
  const QString& line = LineText;
  const QString whole = line.trimmed();
  const auto valueOf = [&](const QString& key) -> std::optional<QString> {
    if (!line.startsWith(key)) return std::nullopt;
    // Recorded before the value is judged, so a line with a bad value is asked about here and not
    // again as missing.
    HeaderFound.insert(key);
    // Cuts the key and the one character after it: INCLUDETIES=Y loses 11 + 1 characters and
    // leaves Y.
    return line.mid(key.size() + 1);
  };
  const pool::SetupRecord& setup = pool_.Setup;

  if (const auto v = valueOf(ws::kVersion)) {
    Show(QStringLiteral("LAB_Version"), pool::VersionYear(*v).trimmed());
    // The question is asked only when the values differ, and the label is marked only after a No;
    // an accepted difference leaves the label as shown.
    if (*v != ws::kFormatVersion &&
        !AskToGoOn(QStringLiteral("An invalid version number was found.") + kTwo + QStringLiteral("Expecting: VERSION=") +
                   ws::kFormatVersion + QStringLiteral(" instead found:") + kTwo + whole + kTwo + kContinue)) {
      Mark(QStringLiteral("LAB_Version"), Marked(*v));
    }
    return;
  }
  // A differing pool type cannot be accepted: Refuse tells the user and fails the step without a
  // choice. The same holds for the pool size below, but not for the team size.
  if (const auto v = valueOf(ws::kPoolType)) {
    const QString expected = QString::number(setup.Int(u"TemplateType"));
    if (*v != expected) {
      Refuse(QStringLiteral("An invalid pool type was found.") + kTwo + QStringLiteral("Expecting: POOLTYPE=") + expected +
             QStringLiteral(" instead found:") + kTwo + whole + kTwo +
             QStringLiteral("The pool types must match in order to load the file into your pool."));
    }
    return;
  }
  if (const auto v = valueOf(ws::kPoolSize)) {
    const QString expected = QString::number(setup.NumberOfTeams());
    if (*v != expected) {
      Refuse(QStringLiteral("An inconsistent pool size was found.") + kTwo + QStringLiteral("Expecting: POOLSIZE=") +
             expected + QStringLiteral(" instead found:") + kTwo + whole + kTwo +
             QStringLiteral("The pool sizes must match in order to load the file into your pool."));
      // POOLSIZE has no label of its own. It marks the one that shows TEAMSIZE, so 64 in the file
      // against 68 in the pool leaves * 64 * there.
      Mark(QStringLiteral("LAB_PoolSize"), Marked(*v));
    }
    return;
  }
  if (const auto v = valueOf(ws::kTeamSize)) {
    Show(QStringLiteral("LAB_PoolSize"), *v);
    // Compared with the number of teams playing, whereas POOLSIZE is compared with the number of
    // teams; the two values need not be equal.
    const QString expected = QString::number(setup.NumberOfTeamsPlaying());
    if (*v != expected &&
        !AskToGoOn(QStringLiteral("An inconsistent pool size was found.") + kTwo + QStringLiteral("Expecting: TEAMSIZE=") +
                   expected + QStringLiteral(" instead found:") + kTwo + whole + kTwo +
                   QStringLiteral("Loading picks where the sizes do not match will cause errors.") + kTwo + kContinue)) {
      Mark(QStringLiteral("LAB_PoolSize"), Marked(*v));
    }
    return;
  }
  if (const auto v = valueOf(ws::kTitle)) {
    Show(QStringLiteral("LAB_DataSource"), *v);
    return;
  }
  for (int r = 1; r <= 4; ++r) {
    const auto v = valueOf(ws::QuadrantKey(r));
    if (!v) continue;
    const QString label = QStringLiteral("LAB_Region%1").arg(r);
    Show(label, *v);
    const QString ours = setup.Text(QStringLiteral("Region%1").arg(r));
    // Case and outer blanks do not count, so " East" in the file matches "EAST" in the pool.
    if (v->trimmed().toUpper() == ours.trimmed().toUpper()) return;
    const QString word = bracket::RegionWord(setup.Int(u"TemplateType"));
    const QString prompt = QStringLiteral("The %1 setting in the file does not match the ").arg(ws::QuadrantKey(r)) +
                           word.toLower() + QStringLiteral(" specified in the pool your are trying to load into.") + kTwo +
                           QStringLiteral("Load ") + word + QStringLiteral(": ") + *v + QStringLiteral("\nYour ") + word +
                           QStringLiteral(": ") + core::TrimRight(ours) + kTwo + QStringLiteral("Loading picks where the ") +
                           word.toLower() + QStringLiteral("s do not align will cause errors.") + kTwo + kContinue;
    // The question stands first in the condition, so it is asked, and a No fails the step, even
    // without a view; only the colouring needs one. Both the file's name and the pool's own are
    // set red.
    if (!AskToGoOn(prompt) && view_) {
      view_->SetRed(label, true);
      view_->SetRed(QStringLiteral("LAB_YourRegion%1").arg(r), true);
    }
    return;
  }
  if (const auto v = valueOf(ws::kIncludeTies)) {
    Show(QStringLiteral("LAB_IncTies"), *v);
    Show(QStringLiteral("LAB_ReqTies"), *v);
    // Only Y changes the flag. N, or an invalid value the user accepts, leaves it as it was.
    if (*v == QLatin1String("Y")) TiesIncluded = QStringLiteral("Y");
    if (!IsYesNo(*v) &&
        !AskToGoOn(QStringLiteral("An invalid Include Ties value was found.") + kTwo +
                   QStringLiteral("Expecting: INCLUDETIES=Y or INCLUDETIES=N instead found:") + kTwo + whole + kTwo +
                   kContinue)) {
      Mark(QStringLiteral("LAB_IncTies"), Marked(*v));
    }
    return;
  }
  for (int n = 1; n <= 5; ++n) {
    if (const auto v = valueOf(ws::InfoLabelKey(n))) {
      Show(QStringLiteral("LAB_PlayerInfo%1").arg(n), *v);
      return;
    }
    // The Include key is tried before the Require key of the same number; both share the check for
    // Y or N and differ only in key, label and wording.
    for (const bool required : {false, true}) {
      const QString key = required ? ws::InfoRequiredKey(n) : ws::InfoIncludedKey(n);
      const auto v = valueOf(key);
      if (!v) continue;
      const QString label = QString::fromLatin1(required ? "LAB_Req%1" : "LAB_Inc%1").arg(n);
      Show(label, *v);
      if (IsYesNo(*v)) return;
      QString first = required ? QStringLiteral("An invalid Require Player Info%1 value was found.").arg(n)
                               : QStringLiteral("An invalid Include Player Info%1 value was found.").arg(n);
      if (required && n == 2) first = QStringLiteral("An invalid require Player Info2 value was found.");
      if (!AskToGoOn(first + kTwo + QStringLiteral("Expecting: %1=Y or %1=N instead found:").arg(key) + kTwo + whole + kTwo +
                     kContinue)) {
        Mark(label, Marked(*v));
      }
      return;
    }
  }
}

// A missing header line's question; No marks the label (when there is one) and refuses.
bool WebInSession::MissingHeaderAccepted(const QString& key, const QString& text, const QString& label,
                                         const QString& mark) {
  if (HeaderFound.contains(key)) return true;
  if (AskToGoOn(text + kTwo + kContinue)) return true;
  if (!label.isEmpty()) Mark(label, mark);
  return false;
}

// Relies on HeaderFound as the analyse pass filled it, so it belongs after that pass. It returns
// nothing: the first No or refusal ends the questions and shows as a failed step.
void WebInSession::CheckEntryFileHeader() {
  const pool::SetupRecord& setup = pool_.Setup;
  const QString none = QStringLiteral("* NONE *");
  if (!MissingHeaderAccepted(ws::kVersion,
                             QStringLiteral("No version number was found.") + kTwo + QStringLiteral("Expecting: VERSION=") +
                                 ws::kFormatVersion,
                             QStringLiteral("LAB_Version"), none)) {
    return;
  }
  // Like a wrong pool type, a missing one is refused outright; the pool size below is treated the
  // same way.
  if (!HeaderFound.contains(ws::kPoolType)) {
    Refuse(QStringLiteral("No pool type was found.") + kTwo + QStringLiteral("Expecting: POOLTYPE=") +
           QString::number(setup.Int(u"TemplateType")) + kTwo +
           QStringLiteral("The pool type is required in order to load the file into your pool."));
    return;
  }
  if (!HeaderFound.contains(ws::kPoolSize)) {
    Refuse(QStringLiteral("No pool size was found.") + kTwo + QStringLiteral("Expecting: POOLSIZE=") +
           QString::number(setup.NumberOfTeams()) + kTwo +
           QStringLiteral("The pool size is required in order to load the file into your pool."));
    Mark(QStringLiteral("LAB_PoolSize"), none);
    return;
  }
  if (!MissingHeaderAccepted(ws::kTeamSize,
                             QStringLiteral("No pool size was found.") + kTwo + QStringLiteral("Expecting: TEAMSIZE=") +
                                 QString::number(setup.NumberOfTeamsPlaying()) + kTwo +
                                 QStringLiteral("Loading picks may cause errors."),
                             QStringLiteral("LAB_PoolSize"), none)) {
    return;
  }
  struct Missing {
    QString key, text, label, mark;
  };
  // The order of the rows is the order of the questions. SECTION=DATA has no label, so a No there
  // fails the step without marking anything.
  std::vector<Missing> rest = {
      {ws::kSectionData, QStringLiteral("No SECTION=DATA entry was found."), QString(), QString()},
      {ws::kTitle, QStringLiteral("No TITLE entry was found."), QStringLiteral("LAB_DataSource"), none},
  };
  for (int r = 1; r <= 4; ++r) {
    rest.push_back({ws::QuadrantKey(r), QStringLiteral("No REGION%1 entry was found.").arg(r),
                    QStringLiteral("LAB_Region%1").arg(r), none});
  }
  rest.push_back({ws::kIncludeTies, QStringLiteral("No INCLUDETIES entry was found."), QStringLiteral("LAB_IncTies"),
                  QStringLiteral("NONE")});
  // Adds all five Include rows before the five Require rows. With the 2 rows above, 4 regions and
  // the ties that makes 17, so a file lacking them all can bring up 17 questions in a row.
  for (const bool required : {false, true}) {
    for (int n = 1; n <= 5; ++n) {
      const QString key = required ? ws::InfoRequiredKey(n) : ws::InfoIncludedKey(n);
      rest.push_back({key, QStringLiteral("No %1 entry was found.").arg(key),
                      QString::fromLatin1(required ? "LAB_Req%1" : "LAB_Inc%1").arg(n), QStringLiteral("NONE")});
    }
  }
  for (const Missing& m : rest) {
    if (!MissingHeaderAccepted(m.key, m.text, m.label, m.mark)) return;
  }
}

void WebInSession::MarkEntryFileProcessed() {
  const QString path = in_.ImportFilePath;
  // Follows the line ends found while reading, so the marker is cut off as a line of its own when
  // the file is read again in the same mode.
  const QByteArray lineEnd = LineSplitMode == QLatin1String("Y") ? QByteArray("\n") : QByteArray("\r\n");
  QFile file(path);
  QByteArray bytes;
  // The marker starts a line of its own, also after a last line without a line end.
  if (file.open(QIODevice::ReadOnly)) {
    // An empty file needs no leading line end, and seeking to size - 1 would go below 0. A file
    // ending in N without a line end gets one before the marker, and a CR alone is enough as an
    // end.
    if (file.size() > 0 && file.seek(file.size() - 1)) {
      const QByteArray last = file.read(1);
      if (last != "\n" && last != "\r") bytes += lineEnd;
    }
    file.close();
  }
  bytes += core::ToAnsi(EntryFileKind == QLatin1String("DATA") ? ws::kProcessedMarker : ws::kProcessedMarkerHtml) + lineEnd;
  // The optional line end, the marker and its line end go out in one call, not as separate writes.
  const core::Status status = core::AppendWhole(path, bytes);
  if (!status.ok()) {
    // Kept besides being shown, so the reason is still at hand after the message closes. The step
    // itself is not failed here.
    MarkFailure = core::ErrorTail(status);
    core::ShowError(QStringLiteral("Error trying to append processed flag to  ") + path + QStringLiteral(".\n\n") +
                    MarkFailure);
  }
}

}  // namespace collect
