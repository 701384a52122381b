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
// same pairs of layouts for every player of a file. Runs does the work of Members with the
// members that lie end to end on both sides, each of one width there, copied together.
struct Moves {
  std::vector<Move> Members;
  std::vector<Move> Runs;
};

std::vector<Move> RunsOf(const std::vector<Move>& members) {
  std::vector<Move> runs;
  for (const Move& m : members) {
    if (m.ToLength != m.FromLength) {
      runs.push_back(m);
      continue;
    }
    const int size = m.Count * m.ToLength;
    if (!runs.empty()) {
      Move& last = runs.back();
      if (last.Name == nullptr && last.To + last.ToLength == m.To && last.From + last.FromLength == m.From) {
        last.ToLength += size;
        last.FromLength += size;
        continue;
      }
    }
    runs.push_back({nullptr, m.To, size, m.From, size, 1, false});
  }
  return runs;
}

const Moves& MovesBetween(const pool::RecordLayout& from, const pool::RecordLayout& to) {
  static QHash<QPair<const void*, const void*>, Moves> cache;
  const auto key = qMakePair(static_cast<const void*>(&from), static_cast<const void*>(&to));
  auto it = cache.find(key);
  if (it != cache.end()) return *it;
  Moves moves;
  for (const pool::Field& f : to.Fields()) {
    if (IsFiller(f.Name)) continue;
    const pool::Field* s = from.Find(QString::fromLatin1(f.Name));
    if (!s || s->Kind != f.Kind) continue;
    const bool text = f.Kind == pool::FieldKind::Text;
    if (!text && s->Length != f.Length) continue;
    moves.Members.push_back(
        {f.Name, to.OffsetOf(f), f.Length, from.OffsetOf(*s), s->Length, std::min(f.Count, s->Count), text});
  }
  // By their places in the target: members found by place, runs joined in order.
  std::sort(moves.Members.begin(), moves.Members.end(), [](const Move& a, const Move& b) { return a.To < b.To; });
  moves.Runs = RunsOf(moves.Members);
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
  const Moves& moves = MovesBetween(from.Layout(), to.Layout());
  const char* held = to.Image().constData();
  QByteArray image = to.Image();
  const char* source = from.Image().constData();
  char* target = image.data();
  for (const Move& m : moves.Runs) MoveOne(m, source, target);
  // The members left out get back what they held: no other move writes their bytes.
  for (const char* name : except) {
    const pool::Field* f = to.Layout().FindLatin1(name);
    if (!f) continue;
    const int at = to.Layout().OffsetOf(*f);
    const auto m = std::lower_bound(moves.Members.begin(), moves.Members.end(), at,
                                    [](const Move& candidate, int offset) { return candidate.To < offset; });
    if (m != moves.Members.end() && m->Name == f->Name) {
      std::memcpy(target + m->To, held + m->To, static_cast<size_t>(m->Count) * static_cast<size_t>(m->ToLength));
    }
  }
  to.SetImage(image);
}

void CarryMember(const pool::Record& from, const char* fromName, pool::Record& to, const char* toName) {
  const pool::Field& s = from.Layout().Get(fromName);
  const pool::Field& f = to.Layout().Get(toName);
  if (s.Kind != f.Kind) qFatal("%s and %s are of different kinds", fromName, toName);
  // The member's new bytes are made apart (the two may be one record) and stored in place.
  const int count = std::min(f.Count, s.Count);
  QByteArray bytes = to.Image().mid(to.Layout().OffsetOf(f), f.Length * count);
  MoveOne({toName, 0, f.Length, from.Layout().OffsetOf(s), s.Length, count, f.Kind == pool::FieldKind::Text},
          from.Image().constData(), bytes.data());
  to.SetStoredOf(f, bytes.constData(), count);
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
