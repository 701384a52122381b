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
  QByteArray image = to.Image();
  const char* source = from.Image().constData();
  for (const Move& m : MovesBetween(from.Layout(), to.Layout())) {
    if (std::any_of(except.begin(), except.end(), [&](const char* name) { return qstrcmp(name, m.Name) == 0; })) {
      continue;
    }
    MoveOne(m, source, image.data());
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

void ZeroFill(pool::Record& record) { record.SetImage(QByteArray(record.Size(), '\0')); }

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
