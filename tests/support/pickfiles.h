#pragma once
// Pick files as the players' program writes them, made for a pool: the header of that pool
// copy and a player whose picks follow the upper team, with any header member changed.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>

#include "pool/pickfile.h"
#include "pool/poolfile.h"
#include "pool/state.h"
#include "tests/support/support.h"

namespace testsupport {

struct PickFileRecipe {
  QString playerId = QStringLiteral("Alice");
  QString status = QStringLiteral("I");
  QString version = QStringLiteral("18");
  QString date = QStringLiteral("03-07-2013");
  QString time = QStringLiteral("14:05:09");
  QString contact;  // empty: the pool's administrator
  int teams = 0;    // 0: the pool's sizes
  int playing = 0;
  int stamp = pool::kIntegrityStamp;
  int pick = 0;  // every game's pick (a position within the region, or the side)
  int tieBreaker = 120;
  std::function<void(pool::PlayerRecord&)> player;  // a last change to the player record
  QString address;  // the third information field, the player then routed

  PickFileRecipe& Id(const QString& v) { playerId = v; return *this; }
  PickFileRecipe& Status(const QString& v) { status = v; return *this; }
  PickFileRecipe& Version(const QString& v) { version = v; return *this; }
  PickFileRecipe& When(const QString& d, const QString& t) { date = d; time = t; return *this; }
  PickFileRecipe& Contact(const QString& v) { contact = v; return *this; }
  PickFileRecipe& Teams(int v) { teams = v; return *this; }
  PickFileRecipe& Playing(int v) { playing = v; return *this; }
  PickFileRecipe& Stamp(int v) { stamp = v; return *this; }
  PickFileRecipe& Pick(int v) { pick = v; return *this; }
  PickFileRecipe& TieBreaker(int v) { tieBreaker = v; return *this; }
  PickFileRecipe& Player(std::function<void(pool::PlayerRecord&)> v) { player = std::move(v); return *this; }
  PickFileRecipe& Address(const QString& v) { address = v; return *this; }
};

inline QByteArray PickFileBytes(const pool::State& p, const PickFileRecipe& s) {
  pool::PickFileHeader h;
  h.Clear();
  h.SetText(u"PlayerID", s.playerId);
  h.SetInt(u"Integrity_Stamp", s.stamp);
  h.SetText(u"Version_Number", s.version);
  h.SetText(u"PickStatus", s.status);
  h.SetText(u"PickDate", s.date);
  h.SetText(u"PickTime", s.time);
  h.SetText(u"Contact_Name", s.contact.isEmpty() ? p.Setup.Text(u"Contact_Name") : s.contact);
  h.SetInt(u"NumberOfTeams", s.teams ? s.teams : p.Setup.NumberOfTeams());
  h.SetInt(u"NumberOfTeamsPlaying", s.playing ? s.playing : p.Setup.NumberOfTeamsPlaying());
  pool::PlayerRecord r;
  r.Clear();
  r.SetText(u"PlayerID", s.playerId);
  for (int game = 1; game <= 63; ++game) r.SetPick(game, game > 60 ? s.pick % 2 : s.pick);
  r.SetInt(u"Tie_Breaker", s.tieBreaker);
  r.SetInt(u"SurvivorOutAt", 100);
  if (!s.address.isEmpty()) {
    r.SetText(u"PlayerInfo3", s.address);
    r.SetText(u"Route", QStringLiteral("Y"));
  }
  if (s.player) s.player(r);
  return pool::PickFileImage(h, r);
}

inline QString WritePickFile(const QString& path, const QByteArray& bytes) {
  WriteBytes(path, bytes);
  return path;
}

}  // namespace testsupport
