/*
 * Reads the place texts of a standings table, hands the table to WalkPendingTies through a small
 * adapter and stores the ranges and spreads that come out. The range texts are cleared first, and
 * the walk starts only if every place could be read. The adapter holds a reference to the caller's
 * State, so results and unmarked places are written straight into it.
 */
#include "scoring/tieranges.h"

#include "scoring/ordering.h"

namespace scoring {
namespace {

// The standings table as the walk sees it; place texts are read once.
class StandingsWalk {
 public:
  // Trimming comes before the test for the t because place texts may be padded. `ok` is only ever
  // set to false here, so the caller must start it at true.
  StandingsWalk(State& out, bool* ok) : out_(out) {
    const int rows = Rows();
    number_.assign(static_cast<size_t>(rows) + 1, 0);
    tied_.assign(static_cast<size_t>(rows) + 1, false);
    for (int r = 1; r <= rows; ++r) {
      QString place = Row(r).StandingsPlace.trimmed();
      const bool tied = place.endsWith(QLatin1Char('t'));
      if (tied) place.chop(1);
      bool parsed = false;
      number_[static_cast<size_t>(r)] = place.toInt(&parsed);
      tied_[static_cast<size_t>(r)] = tied;
      if (!parsed) *ok = false;
    }
  }
  // Index 0 is a filler. An empty table gives -1, and loops counting from 1 then do nothing.
  int Rows() const { return static_cast<int>(out_.StandingsTable.size()) - 1; }
  int Guess(int r) const { return Row(r).StandingsTieBreakerGuess; }
  int PlaceNumber(int r) const { return number_[static_cast<size_t>(r)]; }
  bool Tied(int r) const { return tied_[static_cast<size_t>(r)]; }
  int Player(int r) const { return Row(r).StandingsPlayerNumber; }
  void Untie(int r) {
    tied_[static_cast<size_t>(r)] = false;
    out_.StandingsTable[static_cast<size_t>(r)].StandingsPlace = PlaceText(PlaceNumber(r), false);
  }
  void SetRange(int player, int low, int high) {
    if (!Valid(player)) return;
    out_.TieRangeLow[static_cast<size_t>(player)] = TieRangeLowText(low);
    out_.TieRangeText[static_cast<size_t>(player)] = TieRangeHighText(high);
  }
  void SetNoHighEnd(int player) {
    if (Valid(player)) out_.TieRangeText[static_cast<size_t>(player)] = TieRangeHighText(kNoHighEnd);
  }
  // Checked against its own vector, which may be longer than the range vectors.
  void SetSpread(int player, int spread) {
    if (player >= 0 && static_cast<size_t>(player) < out_.TieSpread.size()) {
      out_.TieSpread[static_cast<size_t>(player)] = static_cast<qint16>(spread);
    }
  }

 private:
  const StandingsRow& Row(int r) const { return out_.StandingsTable[static_cast<size_t>(r)]; }
  bool Valid(int player) const { return player >= 0 && static_cast<size_t>(player) < out_.TieRangeLow.size(); }

  State& out_;
  std::vector<int> number_;
  std::vector<bool> tied_;
};

}  // namespace

QString TieRangeLowText(int low) { return QString::number(low); }

// The two markers must be caught before the number is formatted; -99 would otherwise come out as
// "--99".
QString TieRangeHighText(int high) {
  if (high == kNoHighEnd) return QStringLiteral("-+");
  if (high == kNeverWins) return QString();
  return QLatin1Char('-') + QString::number(high);
}

core::Status ResolvePendingTieRanges(const pool::State& pool, State& out) {
  const size_t players = static_cast<size_t>(std::max(pool.PlayerCount, 0)) + 1;
  out.TieRangeLow.assign(players, QString());
  out.TieRangeText.assign(players, QString());
  // Grown but not cleared: the walk writes spreads for tied rows, and other players keep the value
  // they came with.
  if (out.TieSpread.size() < players) out.TieSpread.resize(players, 0);
  bool ok = true;
  StandingsWalk walk(out, &ok);
  // Leaving here means no place text has been rewritten yet.
  if (!ok) return core::Status::Error(13, QStringLiteral("Type mismatch"));
  WalkPendingTies(walk, pool.Setup.Text(u"OverIsOut").trimmed().startsWith(QLatin1Char('Y'), Qt::CaseInsensitive));
  return core::Status();
}

}  // namespace scoring
