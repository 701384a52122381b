#include "tools/historytool.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "core/feedback.h"
#include "core/text.h"
#include "reports/history.h"
#include "tools/toolstreams.h"

namespace pooltool {
namespace {

// Boxes printed; every question is answered No, as a manager who does not confirm.
class PrintedBoxes : public core::WindowlessFeedbackUi {
 public:
  int MessageBox(const QString& prompt, int buttons, const QString& title) override {
    Out() << title << ": " << prompt << "\n";
    return (buttons & 7) == core::MB_OK ? core::IDOK : core::IDNO;
  }
};

// The window's Add: checks, the replace question (answered No), the entry in its place.
bool AddEntry(reports::HistoryTable& table, const QString& entry) {
  const QStringList parts = entry.split(QLatin1Char('|'));
  if (parts.size() != 8) {
    Err() << "--add takes YEAR|CHAMPION|COACH|RUNNER-UP|MOP|MOP TEAM|W|L\n";
    return false;
  }
  QString texts[reports::HIST_FIELDS];
  texts[reports::HIST_YEAR] = parts[0];
  texts[reports::HIST_WINNER] = parts[1];
  texts[reports::HIST_COACH] = parts[2];
  texts[reports::HIST_LOSER] = parts[3];
  // An empty MOP is the window's "No MOP selected this year".
  const bool noMop = parts[4].trimmed().isEmpty();
  texts[reports::HIST_MVP] = noMop ? reports::kNoMop : parts[4];
  texts[reports::HIST_MVP_TEAM] = noMop ? QString() : parts[5];
  texts[reports::HIST_WINNER_SCORE] = parts[6];
  texts[reports::HIST_LOSER_SCORE] = parts[7];
  const reports::HistoryProblem problem = reports::ValidateHistoryEntry(texts);
  if (!problem.ok()) {
    core::ShowMessage(problem.Message, core::MB_ICONINFORMATION, core::kMessageTitle);
    return false;
  }
  const QString year = core::TrimRight(texts[reports::HIST_YEAR]);
  int place = reports::FindHistoryYear(table, year);
  if (place > 0) {
    const int answer = core::AskQuestion(QStringLiteral("An entry for ") + year + QStringLiteral(" already exists.\n\nReplace existing entry?"),
                                         core::MB_YESNO | core::MB_ICONQUESTION, QStringLiteral("Existing Entry Found"), 0);
    if (answer != core::IDYES) return false;
  } else {
    place = reports::InsertHistoryPlace(table, year);
  }
  reports::SetHistoryEntry(table, place, texts);
  return true;
}

// A history file is lines of text: a control character other than the line ends and a tab
// says the file is something else (a pool file given by mistake), which must not be
// listed as rows or written over.
bool HoldsOnlyText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return true;  // the reader says why it cannot be read
  const QByteArray bytes = file.readAll();
  return std::none_of(bytes.begin(), bytes.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 && u != '\r' && u != '\n' && u != '\t';
  });
}

}  // namespace

const char* const kHistoryArguments = "FILE [--add \"YEAR|CHAMPION|COACH|RUNNER-UP|MOP|MOP TEAM|W|L\"] [--delete YEAR]";

int History(const QStringList& args) {
  if (args.isEmpty()) {
    Err() << "usage: pooltool history " << kHistoryArguments << "\n";
    return 2;
  }
  const QString path = args[0];
  QString add;
  QString remove;
  for (int i = 1; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == QLatin1String("--add") && hasValue) {
      add = args[++i];
    } else if (args[i] == QLatin1String("--delete") && hasValue) {
      remove = args[++i];
    } else {
      Err() << "usage: pooltool history " << kHistoryArguments << "\n";
      return 2;
    }
  }
  if (!HoldsOnlyText(path)) {
    Err() << "pooltool: " << path << " is not a tournament history file\n";
    return 1;
  }
  PrintedBoxes boxes;
  core::InstallFeedbackUi(&boxes);
  const QString name = QFileInfo(path).fileName();
  reports::HistoryTable table;
  reports::ReadHistoryPath(path, name, table);
  bool refused = false;
  if (!add.isNull()) refused = !AddEntry(table, add);
  if (!refused && !remove.isNull() && !reports::DeleteHistoryYear(table, remove.trimmed())) {
    core::ShowError(QStringLiteral("No entry was found for ") + remove.trimmed() + QStringLiteral("."));
    refused = true;
  }
  // A refused change leaves the window open: nothing has reached the file. A listing
  // changes nothing and writes nothing.
  const bool changing = !add.isNull() || !remove.isNull();
  const bool listed = QFileInfo::exists(path) && !table.ReadIncomplete;
  const bool written = !refused && (changing ? reports::WriteHistoryPath(path, name, table) : listed);
  core::InstallFeedbackUi(nullptr);
  for (int i = table.HistoryCount; i >= 1; --i) {
    Out() << core::TrimRight(table.Entry(i).Field[reports::HIST_YEAR]) << " "
          << core::TrimRight(table.Entry(i).Field[reports::HIST_WINNER]) << "\n";
  }
  Out().flush();
  return refused || !written ? 1 : 0;
}

}  // namespace pooltool
