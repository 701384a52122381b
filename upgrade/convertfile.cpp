#include "upgrade/convertfile.h"

#include <QFile>
#include <QLocale>
#include <QtEndian>
#include <cmath>
#include <limits>

#include "bracket/byes.h"
#include "bracket/clearing.h"
#include "bracket/defaults.h"
#include "bracket/geometry.h"
#include "bracket/results.h"
#include "core/codec.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "pool/bounds.h"
#include "pool/playertable.h"
#include "pool/poolfile.h"
#include "pool/poolio.h"
#include "upgrade/carry.h"
#include "upgrade/layouts.h"
#include "upgrade/messages.h"
#include "upgrade/pairings.h"
#include "upgrade/players.h"
#include "upgrade/setupchain.h"

namespace upgrade {

namespace {

constexpr int kErrTypeMismatch = 13;
constexpr int kErrOverflow = 6;
constexpr int kErrDeviceIo = 57;
constexpr int kErrPastEnd = 62;

ReportRecordConverter& ReportConverter() {
  static ReportRecordConverter converter;
  return converter;
}

core::Status FileError(const QFileDevice& file) {
  return core::Status::Error(kErrDeviceIo,
                             file.errorString().isEmpty() ? QStringLiteral("Device I/O error") : file.errorString());
}

// The input file, read only; every record is read up to the next record's position or the
// end of the file, and what lies beyond reads as zero bytes.
class InputFile {
 public:
  explicit InputFile(const QString& path) : file_(path) {}
  core::Status Open() { return file_.open(QIODevice::ReadOnly) ? core::Status::Ok() : FileError(file_); }
  qint64 Size() const { return file_.size(); }
  bool HasPoolFileKind() { return pool::HasPoolFileKind(file_); }

  // `size` bytes from file byte `position` (counted from 1), read no further than the byte
  // before `limit`.
  core::Status Read(qint64 position, qint64 size, qint64 limit, QByteArray& bytes) {
    const qint64 available = std::clamp<qint64>(std::min(limit, Size() + 1) - position, 0, size);
    bytes.clear();
    if (available > 0) {
      if (!file_.seek(position - 1)) return FileError(file_);
      bytes = file_.read(available);
      if (bytes.size() != available) return FileError(file_);
    }
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    return core::Status::Ok();
  }

 private:
  QFile file_;
};

QByteArray Fit(QByteArray bytes, int size) {
  bytes.truncate(size);
  bytes.append(QByteArray(size - bytes.size(), '\0'));
  return bytes;
}

QString Bytes(qint64 first, qint64 last) {
  return QStringLiteral("bytes ") + pool::GroupedNumber(first) + QStringLiteral(" to ") + pool::GroupedNumber(last);
}

// Where an input of `size` bytes ends inside a record its layout gives it: "" when it holds
// every record whole. The setup, pairings and report records fill the slots up to the next
// record's position; a player record is cut when the input ends before its last byte.
QString WhereInputIsCut(qint64 size, const OldPoolFileRow& row) {
  const QString end = QStringLiteral("The input file ends at byte ") + pool::GroupedNumber(size) + QStringLiteral(", ");
  const struct {
    qint32 First;
    qint32 Next;
    const char* Name;
  } kRecords[] = {{1, row.PairingsOffset, "setup"},
                  {row.PairingsOffset, row.ReportOffset, "pairings"},
                  {row.ReportOffset, row.FirstPlayerOffset, "report"}};
  for (const auto& r : kRecords) {
    if (size >= r.Next - 1) continue;
    return end + QStringLiteral("inside its ") + QLatin1String(r.Name) + QStringLiteral(" record (") +
           Bytes(r.First, r.Next - 1) +
           QStringLiteral("), so that record and every record after it, the players among them, could not be read.");
  }
  const qint64 playerBytes = size - (row.FirstPlayerOffset - 1);
  const qint64 recordSize = PlayerLayoutOf(row.Player).Size();
  const qint64 whole = playerBytes / row.OldPlayerStride;
  if (playerBytes - whole * row.OldPlayerStride == 0 ||
      playerBytes - whole * row.OldPlayerStride >= recordSize) {
    return {};
  }
  const qint64 first = row.FirstPlayerOffset + whole * row.OldPlayerStride;
  return end + QStringLiteral("inside the record of player ") + pool::GroupedNumber(whole + 1) + QStringLiteral(" (") +
         Bytes(first, first + recordSize - 1) + QStringLiteral("), so that player and any player after it could not be read.");
}

void StartFresh(State& s) {
  s.OldSetup.ZeroFill();
  for (pool::Record* r : std::initializer_list<pool::Record*>{&s.Records.Setup, &s.Records.Pairings, &s.Records.Report,
                                                              &s.Records.Player}) {
    ZeroFill(*r);
  }
  s.PoolFormatSupplied = false;
  s.TieActionSupplied = false;
}

// The setup record of the input's version; versions 9 and 10 keep the characters of their
// variable text apart and their image as if that text were empty.
core::Status ReadSetup(InputFile& in, State& s) {
  QByteArray area;
  if (core::Status st = in.Read(1, s.PairingsOffset - 1, s.PairingsOffset, area); !st.ok()) return st;
  pool::Record& record = SetupRecordOf(s, s.InputVersion);
  if (IsVariableTextVersion(s.InputVersion)) {
    constexpr int kText = kVariableTextOffset + 2;
    const int length = qFromLittleEndian<quint16>(area.constData() + kVariableTextOffset);
    s.OldSetup.VariableText(s.InputVersion) = Fit(area.mid(kText, length), length);
    area = area.left(kText) + area.mid(kText + length);
  }
  return record.SetImage(Fit(area, record.Size()));
}

void ApplyNewInformation(State& s) {
  pool::SetupRecord& setup = s.Records.Setup;
  if (s.UseNewTourneyInfo) {
    setup.SetText(u"Tourney_Name", s.TourneyName);
    setup.SetText(u"Year_Of_Tourney", s.TourneyYear);
  }
  if (s.UseNewContactInfo) {
    setup.SetText(u"Contact_Name", s.ContactName);
    setup.SetText(u"Contact_EMail", s.ContactEmail);
  }
}

core::Status ConvertPlayers(InputFile& in, QIODevice& out, State& s) {
  const pool::RecordLayout& layout = PlayerLayoutOf(OldPoolFileLayout(s.InputVersion)->Player);
  pool::Record stored(layout);
  QByteArray bytes;
  for (qint64 position = s.FirstPlayerOffset; position - 1 + layout.Size() <= in.Size();
       position += s.OldPlayerStride) {
    if (s.PlayersConverted == pool::PlayerLimit) {
      // A pool holds no more: the rest is counted, not read.
      s.PlayersLeftOut = static_cast<int>(std::min<qint64>(
          (in.Size() - (position - 1) - layout.Size()) / s.OldPlayerStride + 1, std::numeric_limits<int>::max()));
      break;
    }
    if (core::Status st = in.Read(position, layout.Size(), position + layout.Size(), bytes); !st.ok()) return st;
    stored.SetImage(bytes);
    ConvertPlayerRecord(s, stored);
    if (s.ConversionFailed) return core::Status::Ok();
    if (core::Status st = pool::WriteRecordAt(out, pool::PlayerPosition(s.PlayersConverted + 1), s.Records.Player);
        !st.ok()) {
      return st;
    }
    ++s.PlayersConverted;
  }
  return core::Status::Ok();
}

// The steps of a conversion. A converter that fails shows its own message and sets
// ConversionFailed; every other failure comes back as the status.
core::Status Convert(State& s, bool batch, const QString& fileDate) {
  InputFile in(s.InputPath);
  if (core::Status st = in.Open(); !st.ok()) return st;
  core::SafeFile out(s.OutputPath);
  // Unbuffered: a write that fails fails at once, not later at the commit.
  if (core::Status st = out.Open(QIODevice::Unbuffered); !st.ok()) return st;

  // The template batch comes here without the wizard's page check: the kind mark is checked
  // for every input, so nothing but a pool file is ever converted.
  if (!in.HasPoolFileKind()) {
    ShowUpgradeMessage(pool::NotPoolFileMessage(kProductName));
    s.ConversionFailed = true;
    return core::Status::Ok();
  }
  QByteArray versionText;
  if (core::Status st = in.Read(pool::kVersionNumberPosition + 1, 3, in.Size() + 1, versionText); !st.ok()) return st;
  if (core::Status st = ParseVersion(versionText, s.InputVersion); !st.ok()) return st;
  const OldPoolFileRow* row = OldPoolFileLayout(s.InputVersion);
  if (!row) {
    ShowUpgradeMessage(BadVersionMessage());
    s.ConversionFailed = true;
    return core::Status::Ok();
  }
  s.PairingsOffset = row->PairingsOffset;
  s.ReportOffset = row->ReportOffset;
  s.FirstPlayerOffset = row->FirstPlayerOffset;
  s.OldPlayerStride = row->OldPlayerStride;
  // An input cut short is said, never converted as if the missing bytes were zeros; a
  // template is carried whole or not at all.
  s.InputCutShort = WhereInputIsCut(in.Size(), *row);
  if (!s.InputCutShort.isEmpty() && (batch || in.Size() < s.FirstPlayerOffset - 1)) {
    return core::Status::Error(kErrPastEnd, QStringLiteral("Input past end of file"));
  }
  StartFresh(s);

  if (core::Status st = ReadSetup(in, s); !st.ok()) return st;
  ConvertSetupRecord(s, batch, fileDate);
  if (s.ConversionFailed) return core::Status::Ok();
  ApplyNewInformation(s);

  QByteArray bytes;
  if (core::Status st = in.Read(s.PairingsOffset, s.Records.Pairings.Size(), s.ReportOffset, bytes); !st.ok()) {
    return st;
  }
  s.Records.Pairings.SetImage(bytes);
  ConvertPairingsRecord(s, bytes);
  if (s.ConversionFailed) return core::Status::Ok();

  if (core::Status st = in.Read(s.ReportOffset, s.Records.Report.Size(), s.FirstPlayerOffset, bytes); !st.ok()) {
    return st;
  }
  s.Records.Report.SetImage(bytes);
  if (ReportConverter()) ReportConverter()(s);
  if (s.ConversionFailed) return core::Status::Ok();

  if (s.ResetTournament) ClearTournament(s);

  // A bracket no pool can have would be written whole and then refused by every reader.
  if (core::Status st = pool::CheckPoolSizes(s.Records.Setup); !st.ok()) return st;
  QIODevice& device = out.device();
  if (core::Status st = pool::WriteSetupSlot(device, s.Records.Setup); !st.ok()) return st;
  if (core::Status st = pool::WriteRecordAt(device, pool::kPairingsPosition, s.Records.Pairings); !st.ok()) return st;
  if (core::Status st = pool::WriteRecordAt(device, pool::kReportPosition, s.Records.Report); !st.ok()) return st;
  if (s.ConvertPlayers) {
    if (core::Status st = ConvertPlayers(in, device, s); !st.ok() || s.ConversionFailed) return st;
  }
  return out.Commit();
}

}  // namespace

core::Status ParseVersion(const QByteArray& stored, int& version) {
  bool ok = false;
  const double value = QLocale::c().toDouble(core::FromAnsi(stored).trimmed(), &ok);
  if (!ok || !std::isfinite(value)) return core::Status::Error(kErrTypeMismatch, QStringLiteral("Type mismatch"));
  const qint64 rounded = core::RoundHalfEven(value);
  if (rounded < -32768 || rounded > 32767) return core::Status::Error(kErrOverflow, QStringLiteral("Overflow"));
  version = static_cast<int>(rounded);
  return core::Status::Ok();
}

QString BadVersionMessage() {
  return QStringLiteral(
             "Bad version number found.  The input file version cannot be converted because it was "
             "created with a new version of ") +
         kWizardTitle + QStringLiteral(".  You must upgrade to the latest version to use this file.");
}

void SetReportRecordConverter(ReportRecordConverter converter) { ReportConverter() = std::move(converter); }

bool HasReportRecordConverter() { return static_cast<bool>(ReportConverter()); }

void ClearTournament(State& s) {
  pool::State& p = s.Records;
  bracket::NewPoolDefaults(QStringLiteral("FU"), p);
  const int teams = p.Setup.NumberOfTeams();
  // The regional rounds by the bracket size that starts with them: the first round the
  // bracket plays advances its byes, every later one is not played yet.
  static constexpr struct { int Size, First, Last; } kRounds[] = {{64, 1, 32}, {32, 33, 48}, {16, 49, 56}, {8, 57, 60}};
  const auto blankScores = [&](int first, int last) {
    for (int game = first; game <= last; ++game) p.Pairings.SetGameScores(game, QString(), QString());
  };
  for (const auto& round : kRounds) {
    if (teams < round.Size) continue;
    if (teams == round.Size || round.Size == 64) {
      bracket::AdvanceByeTeams(bracket::STORE_RESULTS, 0, p);
    } else {
      for (int game = round.First; game <= round.Last; ++game) p.Pairings.SetWinner(game, bracket::GAME_NOT_PLAYED);
    }
    blankScores(round.First, round.Last);
  }
  if (teams >= 4) {
    p.Pairings.SetWinner(61, bracket::FINAL_FOUR_NOT_PLAYED);
    p.Pairings.SetWinner(62, bracket::FINAL_FOUR_NOT_PLAYED);
    blankScores(61, 62);
  }
  p.Pairings.SetWinner(63, bracket::FINAL_FOUR_NOT_PLAYED);
  p.Pairings.SetInt(u"Championship_Points", 0);
  blankScores(63, 63);
  bracket::ClearPairings(-1, p);
  for (int game = 1; game <= pool::kGames; ++game) p.Setup.SetDefaultPick(game, p.Pairings.Winner(game));
}

void ConvertFile(State& s, bool batch, const QString& fileDate) {
  s.ConversionFailed = false;
  s.PlayersConverted = 0;
  s.PlayersLeftOut = 0;
  s.InputCutShort.clear();
  s.ColorsReset.clear();
  if (core::IsSameFile(s.InputPath, s.OutputPath)) {
    ShowUpgradeMessage(kSameFileMessage);
    s.ConversionFailed = true;
    return;
  }
  if (const core::Status status = Convert(s, batch, fileDate); !status.ok()) {
    s.ConversionFailed = true;
    ShowConversionError(QStringLiteral("ConvertFile"), status,
                        status.Number == kErrPastEnd ? s.InputCutShort : QString());
  }
}

}  // namespace upgrade
