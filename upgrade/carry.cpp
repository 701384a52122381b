#include "upgrade/carry.h"

#include <QHash>
#include <QPair>
#include <algorithm>
#include <cstring>
#include <vector>

namespace upgrade {
namespace {

bool IsFiller(const char* name) {
  return qstrcmp(name, "SetupFiller") == 0 || qstrcmp(name, "PairingsFiller") == 0 ||
         qstrcmp(name, "PlayerFiller") == 0;
}

// One member carried: where it lies in both images and how it is moved.
struct Move {
  const char* Name;
  int To;
  int ToLength;
  int From;
  int FromLength;
  int Count;
  bool Text;
};

// The moves between two layouts, worked out once per pair: a player record passes the
// same pairs of layouts for every player of a file.
const std::vector<Move>& MovesBetween(const pool::RecordLayout& from, const pool::RecordLayout& to) {
  static QHash<QPair<const void*, const void*>, std::vector<Move>> cache;
  const auto key = qMakePair(static_cast<const void*>(&from), static_cast<const void*>(&to));
  auto it = cache.find(key);
  if (it != cache.end()) return *it;
  std::vector<Move> moves;
  for (const pool::Field& f : to.Fields()) {
    if (IsFiller(f.Name)) continue;
    const pool::Field* s = from.Find(QString::fromLatin1(f.Name));
    if (!s || s->Kind != f.Kind) continue;
    const bool text = f.Kind == pool::FieldKind::Text;
    if (!text && s->Length != f.Length) continue;
    moves.push_back(
        {f.Name, to.OffsetOf(f), f.Length, from.OffsetOf(*s), s->Length, std::min(f.Count, s->Count), text});
  }
  return *cache.insert(key, std::move(moves));
}

void MoveOne(const Move& m, const char* source, char* target) {
  if (m.ToLength == m.FromLength) {
    // Elements of one width lie end to end on both sides: one copy moves them all.
    std::memcpy(target + m.To, source + m.From, static_cast<size_t>(m.Count) * static_cast<size_t>(m.ToLength));
    return;
  }
  for (int e = 0; e < m.Count; ++e) {
    char* to = target + m.To + e * m.ToLength;
    const char* from = source + m.From + e * m.FromLength;
    const int n = std::min(m.ToLength, m.FromLength);
    std::memcpy(to, from, static_cast<size_t>(n));
    if (m.Text && n < m.ToLength) std::memset(to + n, ' ', static_cast<size_t>(m.ToLength - n));
  }
}

}  // namespace

void CarryByName(const pool::Record& from, pool::Record& to, std::initializer_list<const char*> except) {
  // The members left out, by the target layout's own names: a move names its member by
  // the same pointer, so each move is told apart without comparing texts.
  std::vector<const char*> skipped;
  skipped.reserve(except.size());
  for (const char* name : except) {
    if (const pool::Field* f = to.Layout().FindLatin1(name)) skipped.push_back(f->Name);
  }
  QByteArray image = to.Image();
  const char* source = from.Image().constData();
  char* target = image.data();
  for (const Move& m : MovesBetween(from.Layout(), to.Layout())) {
    if (!skipped.empty() && std::find(skipped.begin(), skipped.end(), m.Name) != skipped.end()) continue;
    MoveOne(m, source, target);
  }
  to.SetImage(image);
}

void CarryMember(const pool::Record& from, const char* fromName, pool::Record& to, const char* toName) {
  const pool::Field& s = from.Layout().Get(fromName);
  const pool::Field& f = to.Layout().Get(toName);
  if (s.Kind != f.Kind) qFatal("%s and %s are of different kinds", fromName, toName);
  QByteArray image = to.Image();
  MoveOne({toName, to.Layout().OffsetOf(f), f.Length, from.Layout().OffsetOf(s), s.Length, std::min(f.Count, s.Count),
           f.Kind == pool::FieldKind::Text},
          from.Image().constData(), image.data());
  to.SetImage(image);
}

void ZeroFill(pool::Record& record) { record.SetImage(record.Layout().ZeroImage()); }

void SetText(pool::Record& record, const char* name, const QString& text) {
  const pool::Field& f = record.Layout().Get(name);
  for (int e = 0; e < f.Count; ++e) record.SetTextOf(f, text, e);
}

void SetNumber(pool::Record& record, const char* name, qint64 number) {
  const pool::Field& f = record.Layout().Get(name);
  for (int e = 0; e < f.Count; ++e) {
    if (f.Kind == pool::FieldKind::Double) {
      record.SetDoubleOf(f, static_cast<double>(number), e);
    } else if (!record.SetIntOf(f, number, e)) {
      qFatal("%s cannot hold %lld", name, static_cast<long long>(number));
    }
  }
}

void SetMembers(pool::Record& record, std::initializer_list<MemberValue> members) {
  for (const MemberValue& m : members) {
    if (m.Text) {
      SetText(record, m.Name, m.Text);
    } else {
      SetNumber(record, m.Name, m.Number);
    }
  }
}

}  // namespace upgrade
