#include "bracket/defaults.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "bracket/geometry.h"
#include "core/clock.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/colortables.h"

namespace bracket {

namespace {

FontInstalledFn& FontCheck() {
  static FontInstalledFn check;
  return check;
}

// Members set by every caller of the step, the upgrade wizard's too: what must never
// carry over from an old pool or a template (dates, deadlines, locks, counters).
const QSet<QString>& EveryCallerMembers() {
  static const QSet<QString> names = [] {
    QSet<QString> n;
    for (const char* name : {
             "Region1_Location", "Region2_Location", "Region3_Location", "Region4_Location", "F4_Location",
             "Region1_Date", "Region2_Date", "Region3_Date", "Region4_Date", "F4_Date",
             "Region1", "Region2", "Region3", "Region4", "UseNetworker", "NetworkerPath",
             "Championship_Points_Default", "LockDefaultPicks", "LockPlayers", "LockResults",
             "WebDeployDeadline", "WebDeployDeadlineDate", "WebDeployDeadlineTime", "WebDeployDeadlineORDate",
             "WebDeployDeadlineORTime", "WebDeployDeadlineORTimeZone", "WebDeployDeadlineOnImport",
             "WebDeployViewListOnImport", "EntryDeadline", "EntryDeadlineDate", "EntryDeadlineTime",
             "GamesPlayedSoFar", "SeasonGamesPlayedSoFar", "SeasonCounter", "GamesPlayedAtLastCalc",
             "GamesPlayedAtLastBaseline", "LastBaselineDate", "LastBaselineTime", "ScheduleInclude",
             "LinkedPoolLabel", "LinkedPoolLink"}) {
      n.insert(QString::fromLatin1(name));
    }
    for (int game = 1; game <= pool::kGames; ++game) n.insert(pool::GameStem(game) + QStringLiteral("_Default"));
    return n;
  }();
  return names;
}

QString Latin(const char* text) { return QString::fromLatin1(text); }

// The value a member's default stands for; none for the column layouts (set apart) and
// members without a default.
std::optional<QString> DefaultValue(const pool::Field& field, const pool::Record& record) {
  const pool::NewPoolDefault& d = field.Default;
  switch (d.Kind) {
    case pool::DefaultKind::None:
    case pool::DefaultKind::ColumnLayout:
      return std::nullopt;
    case pool::DefaultKind::Value:
      return Latin(d.Text);
    case pool::DefaultKind::CurrentYear:
      return QString::number(core::Now().date().year()).rightJustified(4, QLatin1Char('0')) + Latin(d.Text);
    case pool::DefaultKind::Setting: {
      QString value = core::AppSettings().Value(Latin(d.Text));
      if (d.Trimmed) value = value.trimmed();
      if (d.Number > 0) value = value.left(d.Number);
      return value;
    }
    case pool::DefaultKind::PaperColour:
      return QString::number(pool::PaperColorOfIndex(d.Number));
    case pool::DefaultKind::DocumentsFolder: {
      const QString documents = core::state().MyDocumentsFolder;
      if (*d.Text == '\0') return documents;
      // The pool's name is the manager's text: it names one folder inside Documents.
      // An upgraded record can still hold its old NUL padding: only the name itself counts.
      QString name = record.Text(Latin(d.Text));
      name.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
      return core::JoinPath(documents, core::SafeFileComponent(name.trimmed()));
    }
    case pool::DefaultKind::SubfolderOf:
      return core::JoinPath(record.Text(Latin(d.Text)).trimmed(), Latin(d.Extra));
    case pool::DefaultKind::MemberValue:
      return record.Value(Latin(d.Text));
    case pool::DefaultKind::FontIfInstalled:
      return FontCheck() && FontCheck()(Latin(d.Text)) ? Latin(d.Text) : QString();
  }
  return std::nullopt;
}

// The stored bytes of a member's first element, once for each of its elements.
QByteArray FirstElementForEvery(const pool::Record& record, const pool::Field& field) {
  const char* first = record.Image().constData() + record.Layout().OffsetOf(field);
  return QByteArray(first, field.Length).repeated(field.Count);
}

// The stored bytes of every element of a member whose default is a fixed value, none when
// the member refuses that value: the same for every pool, so worked out once per member.
const std::optional<QByteArray>& FixedValueBytes(const pool::Field& field, const pool::RecordLayout& layout) {
  struct Known {
    const pool::RecordLayout* Layout;
    pool::Record Scratch;                          // where a value is converted
    std::vector<std::optional<QByteArray>> Bytes;  // by member, in table order
    std::vector<bool> Done;
  };
  thread_local std::vector<Known> known;
  auto it = std::find_if(known.begin(), known.end(), [&](const Known& k) { return k.Layout == &layout; });
  if (it == known.end()) {
    const size_t members = layout.Fields().size();
    it = known.insert(known.end(), Known{&layout, pool::Record(layout), std::vector<std::optional<QByteArray>>(members),
                                         std::vector<bool>(members, false)});
  }
  const size_t i = static_cast<size_t>(&field - layout.Fields().data());
  if (!it->Done[i]) {
    it->Done[i] = true;
    if (it->Scratch.SetValueOf(field, Latin(field.Default.Text), 0)) it->Bytes[i] = FirstElementForEvery(it->Scratch, field);
  }
  return it->Bytes[i];
}

void Apply(const pool::Field& field, pool::Record& record) {
  if (field.Default.Kind == pool::DefaultKind::Value) {
    const std::optional<QByteArray>& bytes = FixedValueBytes(field, record.Layout());
    if (bytes) record.SetStoredOf(field, bytes->constData(), field.Count);
    return;
  }
  const std::optional<QString> value = DefaultValue(field, record);
  if (!value) return;
  // Every element takes the same value: the first is converted, the others copy its bytes
  // (a value its member refuses is refused for all of them).
  if (!record.SetValueOf(field, *value, 0) || field.Count <= 1) return;
  record.SetStoredOf(field, FirstElementForEvery(record, field).constData(), field.Count);
}

enum class Pass { EveryCaller, PoolManager, Last };

bool InPass(const pool::Field& field, bool everyCaller, Pass pass) {
  if (field.Default.EveryCaller) return pass == Pass::Last;
  if (everyCaller) return pass == Pass::EveryCaller;
  return pass == Pass::PoolManager;
}

// The members of a layout a pass sets, in table order; worked out by name once per layout
// and pass: a new pool goes through two records three times, and most members have no
// default to set.
const std::vector<const pool::Field*>& PassFields(const pool::RecordLayout& layout, Pass pass) {
  thread_local std::vector<std::pair<std::pair<const pool::RecordLayout*, Pass>, std::vector<const pool::Field*>>> known;
  for (const auto& [of, fields] : known) {
    if (of.first == &layout && of.second == pass) return fields;
  }
  std::vector<const pool::Field*> fields;
  for (const pool::Field& field : layout.Fields()) {
    const pool::DefaultKind kind = field.Default.Kind;
    if (kind == pool::DefaultKind::None || kind == pool::DefaultKind::ColumnLayout) continue;  // nothing to set
    if (InPass(field, EveryCallerMembers().contains(Latin(field.Name)), pass)) fields.push_back(&field);
  }
  return known.emplace_back(std::make_pair(&layout, pass), std::move(fields)).second;
}

void ApplyPass(pool::Record& record, Pass pass) {
  for (const pool::Field* field : PassFields(record.Layout(), pass)) Apply(*field, record);
}

// The places in a record image that a run of writes set: offset and length of each.
using WrittenBytes = std::vector<std::pair<int, int>>;

// A report member found by name once, then written element by element with the index
// counted as the by-name setters count it: a new pool's layouts write over a thousand.
// With `written`, each element written is noted there.
class ReportMember {
 public:
  ReportMember(pool::ReportRecord& report, QStringView name, WrittenBytes* written)
      : report_(report), field_(report.Find(name)), written_(written) {}
  void SetInt(qint64 value, int index) {
    const int element = Element(index);
    if (element >= 0 && report_.SetIntOf(*field_, value, element)) Note(element);
  }
  void SetText(const QString& value, int index) {
    const int element = Element(index);
    if (element >= 0 && field_->Kind == pool::FieldKind::Text) {
      report_.SetTextOf(*field_, value, element);
      Note(element);
    }
  }

 private:
  // The element from 0, or -1 when there is no such member or index.
  int Element(int index) const {
    if (!field_) return -1;
    if (!field_->IsArray()) return 0;
    const int element = index - field_->ArrayBase;
    return element >= 0 && element < field_->Count ? element : -1;
  }

  void Note(int element) {
    if (written_) written_->push_back({report_.Layout().OffsetOf(*field_) + element * field_->Length, field_->Length});
  }

  pool::ReportRecord& report_;
  const pool::Field* field_;
  WrittenBytes* written_;
};

// The standings layouts' variants, in the order of their table columns.
enum Variant { kBracket, kBracketTwoTeams, kHeadToHead, kHeadToHeadSeasons };

Variant VariantOf(const LayoutPool& kind) {
  if (!kind.HeadToHead) return kind.TwoTeamsInitially ? kBracketTwoTeams : kBracket;
  return kind.SeasonTimes > 1 ? kHeadToHeadSeasons : kHeadToHead;
}

// A field's position and width in each variant; position 0 = not shown.
struct VariantRow {
  int Field;
  int At[4][2];
};

// Current and Configurable Standings.
constexpr VariantRow kStandings[] = {
    {1, {{1, 5}, {1, 5}, {1, 6}, {1, 6}}},       {30, {{2, 5}, {2, 5}, {2, 5}, {0, 0}}},
    {2, {{3, 20}, {3, 34}, {3, 47}, {2, 52}}},   {3, {{4, 8}, {4, 8}, {4, 8}, {3, 8}}},
    {4, {{5, 8}, {5, 8}, {5, 8}, {4, 8}}},       {31, {{6, 10}, {6, 10}, {6, 10}, {5, 10}}},
    {5, {{7, 13}, {7, 13}, {0, 0}, {0, 0}}},     {6, {{8, 6}, {8, 6}, {7, 8}, {6, 8}}},
    {7, {{9, 6}, {9, 6}, {8, 8}, {7, 8}}},       {8, {{10, 14}, {0, 0}, {0, 0}, {0, 0}}},
    {9, {{11, 5}, {10, 5}, {0, 0}, {0, 0}}},
};

// Projected Standings (a head-to-head pool's seasons make no difference).
constexpr VariantRow kProjected[] = {
    {1, {{1, 5}, {1, 5}, {1, 6}, {1, 6}}},      {2, {{2, 20}, {2, 34}, {2, 52}, {2, 52}}},
    {3, {{3, 8}, {3, 8}, {3, 8}, {3, 8}}},      {4, {{4, 8}, {4, 8}, {4, 8}, {4, 8}}},
    {30, {{5, 10}, {5, 10}, {5, 10}, {5, 10}}}, {5, {{6, 15}, {6, 15}, {0, 0}, {0, 0}}},
    {6, {{7, 6}, {7, 6}, {6, 8}, {6, 8}}},      {7, {{8, 6}, {8, 6}, {7, 8}, {7, 8}}},
    {8, {{9, 14}, {0, 0}, {0, 0}, {0, 0}}},     {9, {{10, 8}, {9, 8}, {0, 0}, {0, 0}}},
};

// Tournament Summary by pool size: the team name's width in a bracket pool and the field
// of the pool's first round; a bracket pool shows that round and the later ones, a
// head-to-head pool that round only.
constexpr struct {
  int Teams;
  int NameWidth;
  int FirstRoundField;
} kSummaryBySize[] = {{64, 28, 2}, {32, 40, 3}, {16, 52, 4}, {8, 64, 5}, {4, 76, 6}, {2, 88, 7}};

// The Player Summary's game rows in a bracket pool: rows First..Last shown from this
// many teams on.
constexpr struct {
  int First;
  int Last;
  int FromTeams;
} kSummaryGames[] = {{1, 32, 64}, {33, 48, 32}, {49, 56, 16}, {57, 60, 8}, {61, 62, 4}, {63, 63, 0}};

// The Player Listing's widths of information fields 1..5.
constexpr int kInfoWidths[] = {12, 12, 26, 12, 12};

const std::vector<int> kStandingsLeft = {1, 2, 5, 9, 27};

std::vector<DefaultColumn> Pick(const VariantRow* rows, size_t count, Variant v) {
  std::vector<DefaultColumn> columns;
  for (size_t k = 0; k < count; ++k) {
    if (rows[k].At[v][0] > 0) columns.push_back({rows[k].Field, rows[k].At[v][0], rows[k].At[v][1]});
  }
  return columns;
}

void SetPositions(pool::ReportRecord& report, int n, const DefaultPositionLayout& layout, WrittenBytes* written) {
  ReportMember fields(report, QStringLiteral("Report%1Fields").arg(n), written);
  ReportMember widths(report, QStringLiteral("Report%1FieldWidth").arg(n), written);
  ReportMember align(report, QStringLiteral("Report%1Align").arg(n), written);
  for (const DefaultColumn& c : layout.Columns) {
    fields.SetInt(c.Position, c.Field);
    widths.SetInt(c.Width, c.Field);
  }
  const QString left = QStringLiteral("Left");
  for (int field : layout.Left) align.SetText(left, field);
}

bool LabelInUse(const pool::SetupRecord& setup, int info) {
  return core::TrimRight(setup.Text(QStringLiteral("PlayerInfo%1LAB").arg(info))) != QLatin1String("(Not used)");
}

}  // namespace

void SetFontInstalledCheck(FontInstalledFn check) { FontCheck() = std::move(check); }

LayoutPool LayoutPoolOf(const pool::SetupRecord& setup) {
  LayoutPool kind;
  kind.HeadToHead = setup.BracketOrHeadToHead().trimmed() != QLatin1String("B");
  kind.TwoTeamsInitially = setup.Int(u"InitialNumberOfTeams") == 2;
  kind.SeasonTimes = setup.Int(u"SeasonTimes");
  kind.NumberOfTeams = setup.Int(u"NumberOfTeams");
  kind.NumberOfTeamsPlaying = setup.Int(u"NumberOfTeamsPlaying");
  kind.TieBreaker = setup.Int(u"TieBreak1") == 1 || setup.Int(u"TieBreak2") == 1 || setup.Int(u"TieBreak3") == 1;
  for (int info = 1; info <= 5; ++info) kind.InfoInUse[static_cast<size_t>(info - 1)] = LabelInUse(setup, info);
  return kind;
}

bool IsWinLossField(int report, int field) {
  return ((report == 2 || report == 4) && field == 32) || ((report == 3 || report == 17) && field == 31);
}

DefaultPositionLayout DefaultPositions(int report, const LayoutPool& kind) {
  const Variant variant = VariantOf(kind);
  switch (report) {
    case 2:
    case 4:
      return {Pick(kStandings, std::size(kStandings), variant), kStandingsLeft};
    case 3:
      return {Pick(kProjected, std::size(kProjected), variant), kStandingsLeft};
    case 5: {
      // The name takes what the shown information fields leave of the line.
      DefaultPositionLayout layout{{}, {1, 2, 3, 4, 5, 6}};
      int position = 2;
      int given = 0;
      for (int info = 1; info <= 5; ++info) {
        if (!kind.InfoInUse[static_cast<size_t>(info - 1)]) continue;
        layout.Columns.push_back({info + 1, position++, kInfoWidths[info - 1]});
        given += kInfoWidths[info - 1];
      }
      layout.Columns.insert(layout.Columns.begin(), DefaultColumn{1, 1, 100 - given});
      return layout;
    }
    case 8:
      return {{{1, 1, 75}, {2, 2, 25}}, {1}};
    case 9:
      if (kind.HeadToHead) return {{{1, 1, 6}, {2, 2, 62}, {3, 3, 8}, {4, 4, 8}, {6, 5, 8}, {7, 6, 8}}, {1, 2, 5, 9}};
      return {{{1, 1, 6}, {2, 2, 22}, {3, 3, 8}, {4, 4, 8}, {5, 5, 16}, {6, 6, 8}, {7, 7, 8}, {8, 8, 16}, {9, 9, 8}},
              {1, 2, 5, 9}};
    case 10:
      return {{{1, 1, 5}, {2, 2, 16}, {3, 3, 20}, {4, 4, 7}, {5, 5, 16}, {6, 6, 36}}, {1, 2, 3, 5, 6}};
    case 11: {
      auto size = kSummaryBySize[0];
      for (const auto& row : kSummaryBySize) {
        if (row.Teams == kind.NumberOfTeams) size = row;
      }
      if (kind.HeadToHead) return {{{1, 1, 88}, {size.FirstRoundField, 2, 12}}, {1}};
      DefaultPositionLayout layout{{{1, 1, size.NameWidth}}, {1}};
      for (int field = size.FirstRoundField; field <= 7; ++field) {
        layout.Columns.push_back({field, field - size.FirstRoundField + 2, 12});
      }
      return layout;
    }
    case 13: {
      DefaultPositionLayout layout{{{1, 1, 20}}, {1, 8}};
      for (int field = 2; field <= 7; ++field) layout.Columns.push_back({field, field, 5});
      layout.Columns.push_back({8, 8, 50});
      return layout;
    }
    case 17:
      return {{{1, 1, 10}, {30, 2, 10}, {2, 3, 50}, {3, 4, 15}, {6, 5, 15}}, kStandingsLeft};
    default:
      return {};
  }
}

std::vector<DefaultFlag> DefaultFlags(int report, const LayoutPool& kind) {
  const auto shown = [](bool on) { return on ? DefaultFlag::Shown : DefaultFlag::Hidden; };
  std::vector<DefaultFlag> flags;
  switch (report) {
    case 1:
    case 6:
      flags.assign(13, DefaultFlag::Shown);
      for (int info = 1; info <= 5; ++info) flags[static_cast<size_t>(info + 1)] = shown(kind.InfoInUse[static_cast<size_t>(info - 1)]);
      if (report == 1) flags[12] = DefaultFlag::Unchanged;  // Entry Deadline
      if (report == 6) flags[7] = DefaultFlag::Hidden;      // Pick Sheet Instructions
      break;
    case 7:
      flags.assign(7, DefaultFlag::Shown);
      for (int e = 1; e <= 3; ++e) flags[static_cast<size_t>(e)] = DefaultFlag::Hidden;
      break;
    case 12: {
      flags.assign(65, DefaultFlag::Hidden);
      if (!kind.HeadToHead) {
        for (const auto& rows : kSummaryGames) {
          if (kind.NumberOfTeams < rows.FromTeams) continue;
          for (int game = rows.First; game <= rows.Last; ++game) flags[static_cast<size_t>(game)] = DefaultFlag::Shown;
        }
      } else {
        const auto [first, last] = HeadToHeadSummaryGames(kind.NumberOfTeams, kind.NumberOfTeamsPlaying);
        for (int game = first; game <= last; ++game) flags[static_cast<size_t>(game)] = DefaultFlag::Shown;
      }
      flags[64] = shown(kind.TieBreaker);
      break;
    }
    default:
      break;
  }
  return flags;
}

namespace {

// The layouts of a new pool written into a report record, each element written noted.
void WriteReportLayouts(pool::ReportRecord& r, const LayoutPool& kind, WrittenBytes* written) {
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 17}) {
    ReportMember fields(r, QStringLiteral("Report%1Fields").arg(n), written);
    for (int e = 1; e <= 40; ++e) fields.SetInt(0, e);
  }
  const QString center = QStringLiteral("Center");
  for (int n : {2, 3, 4, 5, 8, 9, 10, 11, 13, 17}) {
    ReportMember align(r, QStringLiteral("Report%1Align").arg(n), written);
    for (int e = 1; e <= 40; ++e) align.SetText(center, e);
  }

  for (int n : {2, 3, 4, 5, 8, 9, 10, 11, 13, 17}) SetPositions(r, n, DefaultPositions(n, kind), written);
  // The season standings' centred champion columns of a new pool.
  ReportMember seasonAlign(r, u"Report17Align", written);
  for (int field : {5, 9, 27}) seasonAlign.SetText(center, field);

  for (int n : {1, 6, 7}) {
    const std::vector<DefaultFlag> flags = DefaultFlags(n, kind);
    ReportMember fields(r, QStringLiteral("Report%1Fields").arg(n), written);
    for (size_t e = 1; e < flags.size(); ++e) fields.SetInt(flags[e] == DefaultFlag::Hidden ? 0 : 1, static_cast<int>(e));
  }
  // The Player Summary's flags: every game; the Tie column marked -1 when a tie breaker asks
  // for the final's points.
  ReportMember summary(r, u"Report99Columns", written);
  for (int e = 1; e <= 75; ++e) summary.SetInt(1, e);
  summary.SetInt(kind.TieBreaker ? -1 : 0, 64);
}

// What the layouts leave in a report record: the bytes of every place they write, as they
// stand after the last write, in runs of adjacent places.
struct LayoutBytes {
  struct Run {
    int Offset;
    int Length;
  };
  std::vector<Run> Runs;
  QByteArray Bytes;  // the runs' bytes one after the other
};

LayoutBytes LayoutBytesFor(const LayoutPool& kind) {
  pool::ReportRecord scratch;
  WrittenBytes written;
  WriteReportLayouts(scratch, kind, &written);
  std::sort(written.begin(), written.end());
  LayoutBytes bytes;
  for (const auto& [offset, length] : written) {
    if (!bytes.Runs.empty() && offset <= bytes.Runs.back().Offset + bytes.Runs.back().Length) {
      LayoutBytes::Run& last = bytes.Runs.back();
      last.Length = std::max(last.Length, offset + length - last.Offset);
    } else {
      bytes.Runs.push_back({offset, length});
    }
  }
  for (const LayoutBytes::Run& run : bytes.Runs) bytes.Bytes.append(scratch.Image().mid(run.Offset, run.Length));
  return bytes;
}

}  // namespace

void DefaultReportLayouts(pool::State& pool) {
  // A new pool is laid out as a 64-team bracket pool, whatever its format and size: only the
  // information labels in use and the tie breaker reach the layouts. Each of those 64 kinds
  // is written once; its places are copied into the pool's record.
  const LayoutPool of = LayoutPoolOf(pool.Setup);
  LayoutPool kind;
  kind.HeadToHead = false;
  kind.TwoTeamsInitially = false;
  kind.NumberOfTeams = 64;
  kind.TieBreaker = of.TieBreaker;
  kind.InfoInUse = of.InfoInUse;
  int key = kind.TieBreaker ? 1 : 0;
  for (size_t info = 0; info < kind.InfoInUse.size(); ++info) key |= (kind.InfoInUse[info] ? 2 : 0) << info;
  thread_local std::array<std::optional<LayoutBytes>, 64> known;
  std::optional<LayoutBytes>& bytes = known[static_cast<size_t>(key)];
  if (!bytes) bytes = LayoutBytesFor(kind);
  QByteArray image = pool.Report.Image();
  char* data = image.data();
  const char* from = bytes->Bytes.constData();
  for (const LayoutBytes::Run& run : bytes->Runs) {
    std::memcpy(data + run.Offset, from, static_cast<size_t>(run.Length));
    from += run.Length;
  }
  (void)pool.Report.SetImage(image);
}

void NewPoolDefaults(const QString& caller, pool::State& pool) {
  ApplyPass(pool.Setup, Pass::EveryCaller);
  ApplyPass(pool.Report, Pass::EveryCaller);
  if (caller == kPoolManagerCaller) {
    ApplyPass(pool.Setup, Pass::PoolManager);
    ApplyPass(pool.Report, Pass::PoolManager);
    DefaultReportLayouts(pool);
  }
  ApplyPass(pool.Setup, Pass::Last);
  ApplyPass(pool.Report, Pass::Last);
}

void NewPoolDefaults(const QString& caller) { NewPoolDefaults(caller, pool::state()); }

namespace {

// Whether the pool's one-sided paper bracket fits on one page, in the orientation it prints
// in, at the data font size a new pool has (8 points).
bool OneSidedBracketFitsAtDefaultFont(const pool::State& pool) {
  const pool::ReportRecord& r = pool.Report;
  // Without the report's own orientation the printer's is used, which starts portrait.
  const bool landscape = r.Text(u"OrientationType").trimmed() == QLatin1String("R") &&
                         r.Text(u"SingleSidedBracketsOrientation").trimmed() == QLatin1String("L");
  // A one-sided bracket stacks all its first-round games down one page; measured with the
  // page engine's faces and margins at 8 points, a 64- or 32-team one needs more than a
  // letter page holds, and in landscape so does a 16-team one.
  switch (pool.Setup.NumberOfTeams()) {
    case 64:
    case 32: return false;
    case 16: return !landscape;
    default: return true;
  }
}

}  // namespace

void ApplyNewPoolBracketStyle(pool::State& pool) {
  if (pool.Setup.BracketOrHeadToHead().trimmed() != QLatin1String("B")) return;
  if (pool.Report.Text(u"PaperBracketStyle").trimmed() != QLatin1String("S")) return;
  if (!OneSidedBracketFitsAtDefaultFont(pool)) pool.Report.SetText(u"PaperBracketStyle", QStringLiteral("D"));
}

void FillEmptyFolders(pool::State& pool) {
  for (pool::Record* record : {static_cast<pool::Record*>(&pool.Setup), static_cast<pool::Record*>(&pool.Report)}) {
    // In table order: a subfolder's parent is filled before it.
    for (const pool::Field& field : record->Layout().Fields()) {
      const pool::DefaultKind kind = field.Default.Kind;
      if (kind != pool::DefaultKind::DocumentsFolder && kind != pool::DefaultKind::SubfolderOf) continue;
      // Read as Text(name) reads it: the member's only or first element.
      const QString text = field.Kind == pool::FieldKind::Text ? record->TextOf(field, 0) : QString();
      if (text.trimmed().isEmpty()) Apply(field, *record);
    }
  }
}

}  // namespace bracket
