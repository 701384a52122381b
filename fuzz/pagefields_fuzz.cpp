// The entry page as Deploy via Web reads it back from its output folder: its lines, the
// pool values its hidden fields carry (never a player's own field, each name once), the
// pick-script settings made from them for a pool whose bracket the first byte chooses, and
// the Perl and ASP scripts written from those settings, in which no value ends a line.
#include <QRegularExpression>

#include "core/state.h"
#include "fuzz/fuzzing.h"
#include "pool/state.h"
#include "reports/run/linefile.h"
#include "web/scripts/pickscript.h"

namespace {

// The line ends of a script's text.
qsizetype LineEnds(const QStringList& lines) {
  const QString text = lines.join(QLatin1Char('\n'));
  return text.count(QLatin1Char('\n')) + text.count(QLatin1Char('\r'));
}

// A pool value's control characters (line breaks among them) never end a line of a script:
// the scripts of the values as read have the line ends of the same values with each
// control character made a letter.
void ExpectValuesStayInTheirLines(const webscripts::PickScriptSettings& settings) {
  webscripts::PickScriptSettings plain = settings;
  bool changed = false;
  for (auto& [name, value] : plain.Constants) {
    for (QChar& c : value) {
      if (c.unicode() >= 0x20) continue;
      c = QLatin1Char('x');
      changed = true;
    }
  }
  // Without a control character the scripts are the same; writing them shows the writers'
  // own faults all the same.
  if (!changed) {
    webscripts::PerlPickScriptLines(settings);
    webscripts::AspPickScriptLines(settings);
    return;
  }
  fuzzing::Expect(LineEnds(webscripts::PerlPickScriptLines(settings)) == LineEnds(webscripts::PerlPickScriptLines(plain)),
                  "a pool value's control character ended a line of the Perl script");
  fuzzing::Expect(LineEnds(webscripts::AspPickScriptLines(settings)) == LineEnds(webscripts::AspPickScriptLines(plain)),
                  "a pool value's control character ended a line of the ASP script");
}

}  // namespace

const fuzzing::Reader kSettings("webscripts::PickScriptSettingsOf");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzzing::FreshState();
  pool::State& p = pool::state();
  p = pool::State{};
  const int sizes[4] = {64, 32, 16, 4};
  p.Setup.SetNumberOfTeams(sizes[data[0] & 3]);
  p.Setup.SetText(u"WebDeployDB", QLatin1String(data[0] & 4 ? "Y" : "N"));
  p.Setup.SetText(u"WebSendMail", QLatin1String(data[0] & 8 ? "Y" : "N"));
  p.Setup.SetText(u"EntryPassword", QLatin1String(data[0] & 16 ? "secret" : ""));
  const QString page = core::state().MyDocumentsFolder + QStringLiteral("/entry.htm");
  fuzzing::PutFile(page, fuzzing::Bytes(data + 1, size - 1));

  QStringList lines;
  reports::LineFile file;
  if (!file.OpenForInput(page, &lines).ok()) return 0;
  for (const QString& line : lines) {
    fuzzing::Expect(!line.contains(QLatin1Char('\n')), "a page line read back holds a line end");
  }
  kSettings.Reached();
  const webscripts::PickScriptSettings settings = webscripts::PickScriptSettingsOf(p, lines);
  static const QRegularExpression kName(QStringLiteral("^[A-Za-z0-9_]+$"));
  QStringList names;
  for (const auto& [name, value] : settings.Constants) {
    fuzzing::Expect(kName.match(name).hasMatch(), "a field name that is no plain name");
    fuzzing::Expect(!webscripts::IsPlayerField(name), "a player's own field was taken as a pool value");
    fuzzing::Expect(!names.contains(name), "a field name taken twice");
    names << name;
  }
  fuzzing::Expect(settings.PoolSize == p.Setup.NumberOfTeams(), "the settings lost the pool's size");
  ExpectValuesStayInTheirLines(settings);
  return 0;
}
