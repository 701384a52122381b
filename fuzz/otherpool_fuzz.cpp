// Other pool files as the Pool Organizer reads them (the pool's name for its entry and the
// details panel), and a read pool's bytes blanked for a copy meant for players.
#include <QBuffer>
#include <QDateTime>

#include "core/codec.h"
#include "core/state.h"
#include "fuzz/fuzzing.h"
#include "pool/poolfile.h"
#include "pool/poolio.h"
#include "pool/records.h"
#include "poolops/organizer.h"

namespace {

// The same bytes go through three independent checks: the entry's name is read from a file on
// disk, the details from a memory buffer, and the blanking works on a copy. Each expected answer
// is worked out from the raw bytes, by field offset, by file size or by comparing before and
// after. No check alters the input, so none depends on another having run.
void ReadAsOrganizerEntry(const QByteArray& bytes) {
  const QString path = core::state().MyDocumentsFolder + QStringLiteral("/other.bk");
  fuzzing::PutFile(path, bytes);
  core::state().StepFailed = QStringLiteral("N");
  const QString name = poolops::OrganizerPoolName(path);
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  if (!pool::HasPoolFileKind(buffer)) {
    fuzzing::Expect(name == QLatin1String("File Error"), "a file without the pool mark was given a name");
    return;
  }
  const pool::Field& f = pool::SetupLayout().Get("Tourney_Name");
  // mid() stops at the end of the bytes, so a file ending inside the name field expects only the
  // part it holds, and one ending before the field expects an empty name.
  const QString stored = core::FromAnsi(bytes.mid(pool::SetupLayout().OffsetOf(f), f.Length)).trimmed();
  fuzzing::Expect(name == stored, "the entry's name is not the file's tournament name");
}

void ReadDetails(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  poolops::PoolDetails details;
  const QDateTime when(QDate(2013, 3, 10), QTime(13, 5));
  fuzzing::Expect(poolops::ReadPoolDetails(buffer, when, details).ok(), "the details of a file in memory failed");
  fuzzing::Expect(details.Size == QString::number(bytes.size()) + QStringLiteral(" bytes"), "a wrong size");
  // "N/A" is accepted for any file; a number, once given, must be the one that follows from the
  // file's size.
  fuzzing::Expect(details.Players == QLatin1String("N/A") ||
                      details.Players == QString::number(pool::PlayersInFileSize(bytes.size())),
                  "a player count that is not the file's");
  fuzzing::Expect(!details.Contact.isEmpty(), "an empty contact");
}

void BlankForPlayers(const QByteArray& bytes) {
  QByteArray once = bytes;
  pool::BlankSecretsForPlayers(once);
  fuzzing::Expect(once.size() == bytes.size(), "blanking changed the file's length");
  // Below this length the copy must stay untouched, and the return keeps the record checks that
  // follow to longer files.
  if (bytes.size() < pool::kPlayersPosition) {
    fuzzing::Expect(once == bytes, "a file shorter than the records was changed");
    return;
  }
  QByteArray twice = once;
  pool::BlankSecretsForPlayers(twice);
  // Blanking must be repeatable: a second pass over its own result finds nothing left to change.
  fuzzing::Expect(twice == once, "blanking a blanked copy changed it");
  // This compares bytes 20000 to 44999, as 20000 + 25000 = 45000 is the first one left out.
  fuzzing::Expect(once.mid(20000).left(25000) == bytes.mid(20000).left(25000),
                  "blanking touched the pairings or report record");
  pool::SetupRecord setup;
  (void)setup.SetImage(once.left(setup.Size()));
  for (const char* name : pool::kManagerSecrets) {
    // A field filled with spaces counts as blank, hence the trim.
    fuzzing::Expect(setup.Text(QString::fromLatin1(name)).trimmed().isEmpty(), "a secret stayed in the copy");
  }
}

}  // namespace

const fuzzing::Reader kName("poolops::OrganizerPoolName");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The size is tested first, so an oversized input costs no state reset or file write.
  if (fuzzing::TooManyPlayers(size)) return 0;
  fuzzing::FreshState();
  const QByteArray bytes = fuzzing::Bytes(data, size);
  kName.Reached();
  ReadAsOrganizerEntry(bytes);
  ReadDetails(bytes);
  BlankForPlayers(bytes);
  return 0;
}
