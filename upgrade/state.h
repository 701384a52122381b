#pragma once
// The converter's state: what one conversion is asked to do, its results, where the input's
// records lie, and the records themselves (the current four and one setup record of every
// older version). One conversion sets it anew.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "pool/record.h"
#include "pool/state.h"

namespace upgrade {

// One setup record of every version from 2 to 17, and the variable-length
// ScheduleOnlyIfNewer text of versions 9 and 10 (their record images hold it empty).
class OldSetupRecords {
 public:
  OldSetupRecords();
  pool::Record& Of(int version);
  const pool::Record& Of(int version) const;
  QByteArray& VariableText(int version);
  // Every text of code 0 and every number 0.
  void ZeroFill();

 private:
  std::vector<pool::Record> records_;
  QByteArray variableText_[2];
};

struct State {
  // The request: the wizard's pages, or the template batch.
  QString InputPath;
  QString OutputPath;
  bool ConvertPlayers = false;
  bool ConvertPicks = false;
  bool ResetTournament = false;
  // "Use New Information" of the tournament and contact pages, and their texts as typed.
  bool UseNewTourneyInfo = false;
  QString TourneyName;
  QString TourneyYear;
  bool UseNewContactInfo = false;
  QString ContactName;
  QString ContactEmail;

  // The results.
  bool ConversionFailed = false;
  int PlayersConverted = 0;
  int PlayersLeftOut = 0;  // whole old records past the pool's player limit, never read
  // Where the input ends inside a record it should hold whole, as the word says it ("" when
  // the input holds its records whole). Inside the setup, pairings or report record, or in
  // the template batch, the conversion fails; inside a player's record, the players before
  // it are converted.
  QString InputCutShort;
  QStringList ColorsReset;  // colour members whose index lay outside the table
  // The template batch: the templates it tried and the names of those whose conversion
  // failed.
  int TemplatesTried = 0;
  QStringList TemplatesFailed;

  // Where the input's records lie (file bytes from 1) and its version.
  int InputVersion = 0;
  qint32 PairingsOffset = 0;
  qint32 ReportOffset = 0;
  qint32 FirstPlayerOffset = 0;
  qint32 OldPlayerStride = 0;
  // Set by the setup step to version 8 when it reset an invalid pool format or tie-game
  // action; the report record's conversion reads them.
  bool PoolFormatSupplied = false;
  bool TieActionSupplied = false;

  // The current SetupRecord, PairingsRecord, ReportRecord and PlayerRecord.
  pool::State Records;
  OldSetupRecords OldSetup;
};

State& state();

// The setup record of a version 2..18 (18: the current one in Records).
pool::Record& SetupRecordOf(State& s, int version);

// The upgrade kinds of the wizard's list, in list order: which parts of the input a
// conversion keeps.
struct UpgradeKind {
  bool ConvertPlayers;
  bool ConvertPicks;
  bool ResetTournament;
};
inline constexpr UpgradeKind kUpgradeKinds[] = {
    {false, false, true},   // New Tournament
    {true, false, true},    // New Tournament (Convert Players)
    {false, false, false},  // Same Tournament
    {true, false, false},   // Same Tournament (Convert Players)
    {true, true, false},    // Same Tournament (Convert Players & Picks)
};
// Sets the three flags of kind 0..4; any other index changes nothing.
void SetUpgradeKind(int index, State& s);

}  // namespace upgrade
