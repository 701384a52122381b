#pragma once
// Importing players from another pool file: the file's header checked against the open
// pool, its players listed, the region pairing checked, and each chosen player carried into
// the pool with its picks moved region by region (or with player information only).
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class QIODevice;

namespace collect {

struct PoolImportState {
  QString ImportFileTourneyName;
  QString ImportFileContactName;
  std::array<QString, 4> ImportFileRegions;
  bool ImportPlayerInfoOnly = false;
};
PoolImportState& poolImport();

// ImportFilePath opened, its header checked, its players listed (poolops::Incoming's
// ImportPlayerNames / ImportPlayerPositions); StepFailed "Y" when the window must not show.
void StartPoolImport();
// The header's checks on the open file; StepFailed "Y" on a refusal.
void ReadImportFileHeader(QIODevice& file);

// The pairing of this pool's regions 1..4 with the file's regions (1..4 each): "" when it
// may be imported, else the message that refuses it.
QString PairingRefusal(const std::array<int, 4>& pairing);

// Writes the PlayerRecord (one player of the file) into row CurrentPlayer.
void ImportPlayer(const std::array<int, 4>& pairing, bool infoOnly, bool matched);

// One player read into the PlayerRecord: matched or added (source "Import") and written.
// Refused, with the sentence that names why in refusal, when what would be stored holds
// values no pool can have: the player is not stored.
enum class ImportOutcome { Imported, Skipped, Limit, Refused };
ImportOutcome ImportOnePlayer(const std::array<int, 4>& pairing, bool infoOnly, QString* refusal = nullptr);

struct ImportRun {
  int Imported = 0;
  int Selected = 0;       // less the players skipped at the duplicate question
  bool ReadFailed = false;  // a record could not be read: no statistics
  QStringList Refused;      // a sentence for each player refused (an error of the statistics)
};
// Imports the players at the record positions in order; progress(i) after each.
ImportRun RunPoolImport(const std::vector<qint32>& positions, const std::array<int, 4>& pairing, bool infoOnly,
                        const std::function<void(int)>& progress = {});
// "Import statistics..." with the counts, for a file of `players` players, and the refused
// players' sentences.
QString ImportStatisticsText(int players, const ImportRun& run);

}  // namespace collect
