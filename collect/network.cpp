// Network folder collection: listing the folder's pick files as rows, processing and
// deleting the chosen ones, and creating the folder on deployment.
#include "collect/network.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QTime>
#include <algorithm>

#include "collect/deploy.h"
#include "collect/pickfiles.h"
#include "core/feedback.h"
#include "core/safefile.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/pickfile.h"
#include "pool/poolfile.h"
#include "pool/state.h"
#include "poolops/incoming.h"
#include "poolops/mailaddress.h"

namespace collect {

namespace {


using core::Inform;

// Cuts as well as fills: the last argument makes leftJustified truncate, so the result is exactly
// width characters and the columns after it keep their place.
QString Pad(const QString& text, int width) { return text.leftJustified(width, QLatin1Char(' '), true); }

// A stored date in a form ReadPickDate knows is rewritten, so "3/7/2024" shows as "03-07-2024".
// Text it cannot read is shown as stored, held to the same 10 characters.
QString DateColumn(const QString& stored) {
  const QDate date = ReadPickDate(stored);
  return date.isValid() ? QLocale::c().toString(date, QStringLiteral("MM-dd-yyyy")) : Pad(stored.trimmed(), 10);
}

// The "ap" mark makes hh a 12-hour value, so "14:05:33" shows as "02:05pm", which is 7 characters
// like the fallback. Seconds are lost here, which is why sorting goes by NetworkRow::Saved and not
// by this text.
QString TimeColumn(const QString& stored) {
  const QTime time = ReadPickTime(stored);
  return time.isValid() ? QLocale::c().toString(time, QStringLiteral("hh:mmap")) : Pad(stored.trimmed(), 7);
}

// A status that is neither of the two constants reads as "Error". ListUnreadable relies on this
// when it passes no status.
QString StatusWord(const QString& pickStatus) {
  if (pickStatus == pool::kPickStatusPending) return QStringLiteral("Pending");
  if (pickStatus == pool::kPickStatusComplete) return QStringLiteral("Complete");
  return QStringLiteral("Error");
}

// Only raises the flag after the message; the loop in ProcessNetworkPickFiles looks at it after
// each row and does the stopping.
void StopWith(const QString& text) {
  Inform(text);
  network().NetworkRunStop = QStringLiteral("Y");
}

}  // namespace

// One instance, made at the first call and kept until the program ends, so ToldUnreadable carries
// over from one listing to the next.
NetworkState& network() {
  static NetworkState state;
  return state;
}

QString NetworkRowText(const QString& playerId, const QString& pickStatus, const QString& pickDate,
                       const QString& pickTime, const QString& fileName) {
  // Only trailing blanks go. They must go before the length test, or a short name padded past 20
  // characters would get the dots.
  QString name = playerId;
  while (name.endsWith(QLatin1Char(' '))) name.chop(1);
  // 17 characters plus three dots fill the 20 of the column exactly.
  if (name.size() > 20) name = name.left(17) + QStringLiteral("...");
  // The widths with their gaps add up to 20+1+8+2+10+1+7+2 = 51, so the file name starts in column
  // 52. It comes last because it is the one part with no fixed width.
  return Pad(name, 20) + QLatin1Char(' ') + Pad(StatusWord(pickStatus), 8) + QStringLiteral("  ") +
         DateColumn(pickDate) + QLatin1Char(' ') + TimeColumn(pickTime) + QStringLiteral("  ") + fileName;
}

QString NetworkFolderToTest(const QString& networkerPath) {
  QString path = networkerPath.trimmed();
  // Takes off one separator at most: "/srv/picks/" becomes "/srv/picks", while the size test keeps
  // "/" whole.
  if (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))) path.chop(1);
  return path;
}

bool NetworkFolderExists(const QString& networkerPath) {
  const QString path = NetworkFolderToTest(networkerPath);
  // A blank setting counts as no folder, and so does a path that leads to a plain file.
  return !path.isEmpty() && QFileInfo(path).isDir();
}

namespace {

// A pick file that cannot be read is listed as an Error row, so that it can be deleted from
// the window, and its message is said once for the file as it is (a new file under its
// name is told of again): not at every listing.
bool ListUnreadable(const QString& name, const QString& path, const pool::PickFileHeader* header,
                    const QString& message, NetworkRow* row, bool beep = false) {
  // Size and time written are part of the key, so a file rewritten under the same name gets a new
  // key and is told of again, while an untouched one stays silent.
  const QFileInfo info(path);
  const QString told = path + QLatin1Char('|') + QString::number(info.size()) + QLatin1Char('|') +
                       QString::number(info.lastModified().toMSecsSinceEpoch());
  if (!network().ToldUnreadable.contains(told)) {
    network().ToldUnreadable.insert(told);
    // The beep belongs to the message, so it too comes once for each state of the file.
    if (beep) core::feedbackUi().Beep();
    Inform(message);
  }
  // Without a header the player is unknown: the name stays empty, which sorts the row ahead of the
  // named ones.
  const QString id = header ? header->Text(u"PlayerID") : QString();
  row->Name = id;
  while (row->Name.endsWith(QLatin1Char(' '))) row->Name.chop(1);
  row->Status = StatusWord(QString());
  row->Path = path;
  row->Text = NetworkRowText(id, QString(), header ? header->Text(u"PickDate") : QString(),
                             header ? header->Text(u"PickTime") : QString(), name);
  row->Saved = header ? PickSavedAt(*header) : QDateTime();
  // The result goes straight back through ReadNetworkPickFile, where true means that the row is to
  // be listed.
  return true;
}

}  // namespace

// Checks run from the file to its contents: open, length, stamp, version, team counts. A failure
// in the first three still gives an "Error" row through ListUnreadable. A version or team count
// that differs gives a message and false, and that message returns at each listing because
// ToldUnreadable is not consulted for it. On false the row is left untouched.
bool ReadNetworkPickFile(const QString& name, const QString& path, NetworkRow* row) {
  QFile file(path);
  // Cleared so that a nonzero value after the open comes from this open and not from an earlier
  // call.
  errno = 0;
  if (!file.open(QIODevice::ReadOnly)) {
    return ListUnreadable(name, path, nullptr,
                          QStringLiteral("Error trying to read ") + name + QStringLiteral(".") + core::kTwoBreaks +
                              core::ErrorTail(core::FileErrorStatus(file)) + core::kTwoBreaks + kSkipped,
                          row);
  }
  // One byte past the size tells a longer file from a whole one without reading it all.
  const QByteArray bytes = file.read(pool::kPickFileSize + 1);
  file.close();
  pool::PickFileHeader header;
  const bool headerRead = ReadPickHeader(bytes, header).ok();
  // The stamp is looked at only when the header was read; otherwise its fields would hold nothing
  // from the file.
  const bool marked = headerRead && header.Int(u"Integrity_Stamp") == pool::kIntegrityStamp;
  // Length is tested before the stamp is judged, so a file of the wrong length is called corrupt
  // whatever its stamp. The header is passed on only when the stamp matched, since without it the
  // name and date could be any bytes.
  if (bytes.size() != pool::kPickFileSize) {
    // A cut file whose header is whole still names its player.
    return ListUnreadable(name, path, marked ? &header : nullptr,
                          name + QStringLiteral(" is corrupt.") + core::kTwoBreaks +
                              QStringLiteral("This file cannot be processed."),
                          row);
  }
  if (!marked) {
    return ListUnreadable(name, path, nullptr,
                          name + QStringLiteral(" is not in Brackora Pro format or is an older version.") +
                              core::kTwoBreaks + kSkipped,
                          row, /*beep=*/true);
  }
  const QString version = header.Text(u"Version_Number").trimmed();
  const pool::SetupRecord& setup = pool::state().Setup;
  if (version != pool::kDataFileVersion) {
    core::feedbackUi().Beep();
    Inform(OtherVersionText(name.toUpper(), version) + core::kTwoBreaks + kSkipped);
    return false;
  }
  if (header.Int(u"NumberOfTeams") != setup.NumberOfTeams()) {
    Inform(OtherPoolText(name, header.Int(u"NumberOfTeams")) + core::kTwoBreaks + kSkipped);
    return false;
  }
  if (header.Int(u"NumberOfTeamsPlaying") != setup.NumberOfTeamsPlaying()) {
    Inform(OtherPoolText(name, header.Int(u"NumberOfTeamsPlaying")) + core::kTwoBreaks + kSkipped);
    return false;
  }
  // The raw status is turned into a word for the row; later tests in this file compare that word
  // and not the stored code.
  const QString status = header.Text(u"PickStatus");
  row->Name = header.Text(u"PlayerID");
  while (row->Name.endsWith(QLatin1Char(' '))) row->Name.chop(1);
  row->Status = StatusWord(status);
  row->Path = path;
  row->Text = NetworkRowText(header.Text(u"PlayerID"), status, header.Text(u"PickDate"), header.Text(u"PickTime"), name);
  row->Saved = PickSavedAt(header);
  return true;
}

bool NetworkRowBefore(const NetworkRow& a, const NetworkRow& b) {
  // Letter case is ignored, so "ann" and "Ann" count as one player and their files are ordered by
  // time among each other.
  if (const int byName = QString::compare(a.Name, b.Name, Qt::CaseInsensitive); byName != 0) return byName < 0;
  return SavedBefore(a.Saved, a.Text, b.Saved, b.Text);
}

std::vector<NetworkRow> ListNetworkPickFiles(const QString& networkerPath, bool pendingOnly) {
  std::vector<NetworkRow> rows;
  // Linux names are case-sensitive; the players' program writes "PICK0001.BKP", an older
  // copy or a copied folder may hold "pick0001.bkp".
  QDir folder(NetworkFolderToTest(networkerPath));
  folder.setFilter(QDir::Files);
  // The rows are sorted again below; this order decides in which sequence the messages of
  // ReadNetworkPickFile appear.
  folder.setSorting(QDir::Name | QDir::IgnoreCase);
  if (!folder.exists()) {
    Inform(QStringLiteral("Error trying to locate networked files.") + core::kTwoBreaks +
           QStringLiteral("Error: 76/Path not found"));
    return rows;
  }
  const QFileInfoList files = folder.entryInfoList();
  for (const QFileInfo& info : files) {
    // Only the start and the end of the name are tested, so "pick-old.bkp" gets through as well as
    // "PICK0001.BKP"; the contents decide the rest.
    if (!info.fileName().startsWith(QLatin1String("pick"), Qt::CaseInsensitive) ||
        !info.fileName().endsWith(QLatin1String(".bkp"), Qt::CaseInsensitive)) {
      continue;
    }
    NetworkRow row;
    // The reason has already been shown by the call, so the file is passed over without another
    // word.
    if (!ReadNetworkPickFile(info.fileName(), info.filePath(), &row)) continue;
    // Only "Complete" is dropped, so "Error" rows stay in a pending list and can still be deleted
    // from it.
    if (pendingOnly && row.Status == QLatin1String("Complete")) continue;
    rows.push_back(row);
  }
  std::stable_sort(rows.begin(), rows.end(), NetworkRowBefore);
  return rows;
}

// Outcomes differ in reach. A No, an "Error" row, damaged values or a skipped player end only this
// row, and the run goes on. A read or write error and the player limit set NetworkRunStop and end
// the run.
void ProcessNetworkPickFile(const NetworkRow& row) {
  if (row.Status == QLatin1String("Complete") &&
      core::AppSettings().Value(QStringLiteral("Networker Pick Already Processed Warn")) == QLatin1String("Y")) {
    const int answer = core::AskQuestion(
        QStringLiteral("The entry for ") + row.Name + QStringLiteral(" has already been processed.") + core::kTwoBreaks +
            QStringLiteral("Do you want to process it again?"),
        core::MB_YESNO | core::MB_ICONQUESTION | core::MB_DEFBUTTON2, QStringLiteral("Process Message"), 0);
    if (answer != core::IDYES) return;
  }
  if (row.Status == QLatin1String("Error")) return;

  // Goes through StopWith, so each use of it ends the whole run and not just this row.
  const auto failed = [&](const core::Status& status) {
    StopWith(QStringLiteral("An error occurred trying to process ") + row.Path + QStringLiteral(".") + core::kTwoBreaks +
             core::ErrorTail(status));
  };
  QFile file(row.Path);
  errno = 0;
  if (!file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly)) {
    failed(core::FileErrorStatus(file));
    return;
  }
  const QByteArray bytes = file.readAll();
  file.close();
  pool::PickFileHeader header;
  core::Status read = ReadPickHeader(bytes, header);
  // Fills the shared pool::state().Player. DamagedPickPlayerText and StorePickPlayer work on that
  // record, so both have to come after this call.
  if (read.ok()) read = ReadPickPlayer(bytes, header);
  if (!read.ok()) {
    failed(read);
    return;
  }
  if (const QString damaged = DamagedPickPlayerText(row.Path.toUpper()); !damaged.isEmpty()) {
    Inform(damaged);
    return;
  }
  switch (StorePickPlayer(QStringLiteral("Network"))) {
    // The file is not marked, so it keeps its status and is listed with it again.
    case PickStore::Skipped: return;
    case PickStore::Limit: network().NetworkRunStop = QStringLiteral("Y"); return;
    case PickStore::Stored: break;
  }
  // Marked only once the player is stored, so a file that was not loaded never turns "Complete"
  // here. If marking fails the player stays in the pool while the file keeps its old status.
  if (core::Status marked = MarkPickFileComplete(row.Path, bytes); !marked.ok()) failed(marked);
}

void ProcessNetworkPickFiles(const std::vector<NetworkRow>& chosen) {
  // Sorted on a copy, because the caller's rows may come in another order and are const.
  std::vector<NetworkRow> rows = chosen;
  std::stable_sort(rows.begin(), rows.end(), NetworkRowBefore);
  // Reset first: a "Y" left by an earlier run would end this one after its first row.
  network().NetworkRunStop = QStringLiteral("N");
  poolops::RebuildSortedPlayerList();
  // Emptied so that the warning at the end does not repeat addresses from an earlier load.
  poolops::incoming().UnmailableAddresses.clear();
  // Has to exist before the loop, because MarkPickFileComplete asks whether a batch is running
  // when it decides how to write each file.
  PickMarkBatch marks;
  for (const NetworkRow& row : rows) {
    ProcessNetworkPickFile(row);
    // Leaves the loop only; the files marked so far still reach Finish below.
    if (network().NetworkRunStop == QLatin1String("Y")) break;
  }
  QString failedPath;
  // Puts the marked files on the disk together. An error here concerns the marks: the players are
  // already in the pool.
  if (const core::Status synced = marks.Finish(&failedPath); !synced.ok()) {
    StopWith(QStringLiteral("An error occurred trying to process ") + failedPath + QStringLiteral(".") +
             core::kTwoBreaks + core::ErrorTail(synced));
  }
  poolops::WarnIncomingAddresses(poolops::incoming());
}

bool DeleteNetworkPickFiles(const std::vector<NetworkRow>& rows) {
  if (core::AppSettings().Value(QStringLiteral("Delete Network Entry Confirmation")) == QLatin1String("Y")) {
    const int answer = core::AskQuestion(
        QStringLiteral("You are about to delete %1 pick sheets.").arg(rows.size()) + core::kTwoBreaks +
            QStringLiteral("Are you sure?"),
        core::MB_YESNO | core::MB_ICONQUESTION | core::MB_DEFBUTTON2, QStringLiteral("Delete Pick Sheets"), 0);
    // No is the default button, and false is returned only here, before any file is touched.
    if (answer != core::IDYES) return false;
  }
  network().NetworkRunStop = QStringLiteral("N");
  for (const NetworkRow& row : rows) {
    QFile file(row.Path);
    errno = 0;
    if (!file.remove()) {
      StopWith(QStringLiteral("An error occurred trying to delete ") + row.Path + QStringLiteral(".") + core::kTwoBreaks +
               core::ErrorTail(core::FileErrorStatus(file)));
      // Still true, since earlier rows may be gone already and the caller's list no longer matches
      // the folder.
      return true;
    }
  }
  return true;
}

void DeployNetworkFolder() {
  // The trailing separator must be off: for "/mnt/picks/" QFileInfo would give "/mnt/picks" as the
  // parent and an empty name to create.
  const QString path = NetworkFolderToTest(pool::state().Setup.Text(u"NetworkerPath"));
  if (path == QLatin1String("/") || NetworkFolderExists(path)) return;
  // Only the last folder of the path is made: one above it that is missing (a share not
  // mounted, a mistyped name) is named, and nothing is offered.
  const QString parent = QFileInfo(path).absolutePath();
  if (!QFileInfo(parent).isDir()) {
    QString missing = parent;
    // Climbs to the highest folder that is missing. For "/mnt/office/pool/picks" with only "/mnt"
    // present it goes from "/mnt/office/pool" to "/mnt/office" and names that one. At the root, up
    // equals missing and the loop ends.
    for (QString up = QFileInfo(missing).absolutePath(); up != missing && !QFileInfo(up).isDir();
         up = QFileInfo(missing).absolutePath()) {
      missing = up;
    }
    Inform(QStringLiteral("The network folder ") + path + QStringLiteral(" cannot be created because ") + missing +
           (QFileInfo::exists(missing) ? QStringLiteral(" is a file, not a folder.") : QStringLiteral(" does not exist.")) +
           core::kTwoBreaks + QStringLiteral("Unable to deploy Brackora Pro Remote."));
    deploy().InstallFailed = QStringLiteral("Y");
    return;
  }
  const int answer = core::AskQuestion(
      QStringLiteral("The directory does not exist.  Would you like to create it?"),
      core::MB_YESNO | core::MB_ICONQUESTION | core::MB_DEFBUTTON2, QStringLiteral("Deploy Brackora Pro Remote"), 0);
  // A No counts as a failed installation too, so the flag is raised just as for an error.
  if (answer != core::IDYES) {
    Inform(QStringLiteral("Unable to deploy Brackora Pro Remote."));
    deploy().InstallFailed = QStringLiteral("Y");
    return;
  }
  // One level only, as asked: a missing parent is an error, not a tree of new folders.
  const QFileInfo info(path);
  if (!QDir(info.absolutePath()).mkdir(info.fileName())) {
    // EACCES stands in when errno is zero, so the message still carries an error number and text.
    const core::Status s = core::SystemErrorStatus(errno ? errno : EACCES, path);
    Inform(QStringLiteral("An error has been encountered trying to install Brackora Pro Remote.") + core::kTwoBreaks +
           QStringLiteral("Error number: %1 - ").arg(s.Number) + s.Text);
    deploy().InstallFailed = QStringLiteral("Y");
  }
}

}  // namespace collect
