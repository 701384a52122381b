#include "bracket/defaults.h"

#include <QSet>
#include <optional>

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

void Apply(const pool::Field& field, pool::Record& record) {
  const std::optional<QString> value = DefaultValue(field, record);
  if (!value) return;
  for (int e = 0; e < field.Count; ++e) record.SetValueOf(field, *value, e);
}

enum class Pass { EveryCaller, PoolManager, Last };

bool InPass(const pool::Field& field, Pass pass) {
  if (field.Default.EveryCaller) return pass == Pass::Last;
  if (EveryCallerMembers().contains(Latin(field.Name))) return pass == Pass::EveryCaller;
  return pass == Pass::PoolManager;
}

void ApplyPass(pool::Record& record, Pass pass) {
  for (const pool::Field& field : record.Layout().Fields()) {
    if (InPass(field, pass)) Apply(field, record);
  }
}

// One column of a tabular report layout: column id -> display position, width, alignment.
struct Column {
  int Id;
  int Position;
  int Width;
};

void SetLayout(pool::ReportRecord& report, int n, std::initializer_list<Column> columns,
               std::initializer_list<int> leftIds) {
  const QString fields = QStringLiteral("Report%1Fields").arg(n);
  const QString widths = QStringLiteral("Report%1FieldWidth").arg(n);
  const QString align = QStringLiteral("Report%1Align").arg(n);
  for (const Column& c : columns) {
    report.SetInt(fields, c.Position, c.Id);
    report.SetInt(widths, c.Width, c.Id);
  }
  for (int id : leftIds) report.SetText(align, QStringLiteral("Left"), id);
}

bool LabelInUse(const pool::SetupRecord& setup, int info) {
  return core::TrimRight(setup.Text(QStringLiteral("PlayerInfo%1LAB").arg(info))) != QLatin1String("(Not used)");
}

}  // namespace

void SetFontInstalledCheck(FontInstalledFn check) { FontCheck() = std::move(check); }

void DefaultReportLayouts(pool::State& pool) {
  pool::ReportRecord& r = pool.Report;
  const pool::SetupRecord& setup = pool.Setup;
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 17}) {
    for (int e = 1; e <= 40; ++e) r.SetInt(QStringLiteral("Report%1Fields").arg(n), 0, e);
  }
  for (int n : {2, 3, 4, 5, 8, 9, 10, 11, 13, 17}) {
    for (int e = 1; e <= 40; ++e) r.SetText(QStringLiteral("Report%1Align").arg(n), QStringLiteral("Center"), e);
  }
  for (int e = 1; e <= 75; ++e) r.SetInt(u"Report99Columns", 1, e);

  const auto standings = {Column{1, 1, 5}, {30, 2, 5}, {2, 3, 20}, {3, 4, 8}, {4, 5, 8}, {31, 6, 10},
                          {5, 7, 13},      {6, 8, 6},  {7, 9, 6},  {8, 10, 14}, {9, 11, 5}};
  SetLayout(r, 2, standings, {1, 2, 5, 9, 27});
  SetLayout(r, 3,
            {{1, 1, 5}, {2, 2, 20}, {3, 3, 8}, {4, 4, 8}, {30, 5, 10}, {5, 6, 15}, {6, 7, 6}, {7, 8, 6},
             {8, 9, 14}, {9, 10, 8}},
            {1, 2, 5, 9, 27});
  SetLayout(r, 4, standings, {1, 2, 5, 9, 27});

  // Player listing: the name takes what the shown player fields leave of the line.
  static constexpr int kInfoWidths[] = {12, 12, 26, 12, 12};
  int position = 2;
  int used = 0;
  for (int info = 1; info <= 5; ++info) {
    if (!LabelInUse(setup, info)) continue;
    const int id = info + 1;
    r.SetInt(u"Report5Fields", position++, id);
    r.SetInt(u"Report5FieldWidth", kInfoWidths[info - 1], id);
    used += kInfoWidths[info - 1];
  }
  SetLayout(r, 5, {{1, 1, 100 - used}}, {1, 2, 3, 4, 5, 6});

  SetLayout(r, 8, {{1, 1, 75}, {2, 2, 25}}, {1});
  SetLayout(r, 9,
            {{1, 1, 6}, {2, 2, 22}, {3, 3, 8}, {4, 4, 8}, {5, 5, 16}, {6, 6, 8}, {7, 7, 8}, {8, 8, 16},
             {9, 9, 8}},
            {1, 2, 5, 9});
  SetLayout(r, 10, {{1, 1, 5}, {2, 2, 16}, {3, 3, 20}, {4, 4, 7}, {5, 5, 16}, {6, 6, 36}}, {1, 2, 3, 5, 6});
  SetLayout(r, 11, {{1, 1, 28}, {2, 2, 12}, {3, 3, 12}, {4, 4, 12}, {5, 5, 12}, {6, 6, 12}, {7, 7, 12}}, {1});
  SetLayout(r, 13,
            {{1, 1, 20}, {2, 2, 5}, {3, 3, 5}, {4, 4, 5}, {5, 5, 5}, {6, 6, 5}, {7, 7, 5}, {8, 8, 50}}, {1, 8});
  SetLayout(r, 17, {{1, 1, 10}, {30, 2, 10}, {2, 3, 50}, {3, 4, 15}, {6, 5, 15}}, {1, 2});

  // Show flags of the pick sheet, player picks and tournament results.
  r.SetInt(u"Report1Fields", 1, 1);
  for (int e = 7; e <= 12; ++e) r.SetInt(u"Report1Fields", 1, e);
  r.SetInt(u"Report6Fields", 1, 1);
  r.SetInt(u"Report6Fields", 0, 7);
  for (int e = 8; e <= 12; ++e) r.SetInt(u"Report6Fields", 1, e);
  for (int info = 1; info <= 5; ++info) {
    const int shown = LabelInUse(setup, info) ? 1 : 0;
    r.SetInt(u"Report1Fields", shown, info + 1);
    r.SetInt(u"Report6Fields", shown, info + 1);
  }
  for (int e = 1; e <= 3; ++e) r.SetInt(u"Report7Fields", 0, e);
  for (int e = 4; e <= 6; ++e) r.SetInt(u"Report7Fields", 1, e);

  const bool tieBreaker = setup.Int(u"TieBreak1") == 1 || setup.Int(u"TieBreak2") == 1 || setup.Int(u"TieBreak3") == 1;
  r.SetInt(u"Report99Columns", tieBreaker ? -1 : 0, 64);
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

}  // namespace bracket
