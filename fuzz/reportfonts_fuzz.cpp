// The report fonts a pool file names, checked against the installed families as the pool
// manager opens the pool. The input is the report record's 17 font-name members (50 bytes
// each, in the order the file holds them), laid into a pool file the program saved itself;
// the members past a short input keep the names that pool holds. The pool is opened with
// the check the pool manager's wiring installs, over the faces the program registers. After
// it every member names a font the rule accepts: a name it accepts kept as it was, any other
// the fallback, every refused name told in one notice, and a second check changes nothing.
#include <QGuiApplication>
#include <algorithm>
#include <functional>

#include "core/services.h"
#include "core/state.h"
#include "core/text.h"
#include "fuzz/fuzzing.h"
#include "fuzz/poolinput.h"
#include "platform/fonts.h"
#include "pool/poolfile.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "ui/main/fontcheck.h"
#include "ui/reportsettings/reportfonts.h"

namespace {

constexpr int kMembers = static_cast<int>(std::size(reportsettings::kReportFontMembers));

// The faces and the fallback font as the pool manager has them once its window is up.
void StartFonts() {
  static const bool started = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_reportfonts";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    platform::InstallCompatibleFonts();
    ui_main::ChooseProgramFonts();
    return true;
  }();
  (void)started;
}

// A new pool saved as the manager saves one, made once: its report record names the fonts a
// pool made here names.
const QByteArray& SavedPool() {
  static const QByteArray bytes = [] {
    ui_main::ChooseProgramFonts();  // the "Report Font Name" setting a new pool takes
    poolops::NewPool();
    const QString path = core::state().MyDocumentsFolder + QStringLiteral("/new.bk");
    pool::state().PoolFilePath = path;
    poolops::SavePool(QStringLiteral("TEMP"));
    fuzzing::Expect(core::state().StepFailed != QLatin1String("Y"), "a new pool could not be saved");
    QByteArray saved = fuzzing::FileBytes(path);
    fuzzing::Expect(saved.size() == pool::kPlayersPosition, "a new pool was not saved whole");
    fuzzing::ResetPool();
    return saved;
  }();
  return bytes;
}

qsizetype MemberPosition(int k) {
  const pool::RecordLayout& layout = pool::ReportLayout();
  return pool::kReportPosition + layout.OffsetOf(layout.Get(reportsettings::kReportFontMembers[k]));
}

QString Member(const pool::ReportRecord& record, int k) {
  return record.Text(QString::fromLatin1(reportsettings::kReportFontMembers[k]));
}

bool NamesNoFont(const QString& text) {
  return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isNull() || c.isSpace(); });
}

}  // namespace

const fuzzing::Reader kCheck("reportsettings::ValidateReportFonts");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StartFonts();
  const fuzzing::Input scope(fuzzing::ResetPool);
  QByteArray file = SavedPool();
  const size_t used = std::min<size_t>(size, static_cast<size_t>(kMembers) * 50);
  for (size_t at = 0; at < used; at += 50) {
    const qsizetype n = static_cast<qsizetype>(std::min<size_t>(50, used - at));
    file.replace(MemberPosition(static_cast<int>(at / 50)), n, reinterpret_cast<const char*>(data + at), n);
  }
  pool::ReportRecord held;
  fuzzing::Expect(held.SetImage(file.mid(pool::kReportPosition, held.Size())).ok(), "the report record was cut");
  const QString path = core::state().MyDocumentsFolder + QStringLiteral("/input.bk");
  fuzzing::PutFile(path, file);

  // The check the pool manager installs, told apart from the rest of the open: the input
  // reaches it when the open hands the record over, and the boxes it shows are its own.
  ui_main::InstallReportFontCheck();
  const std::function<void()> check = core::services().ValidateReportFonts;
  fuzzing::Expect(static_cast<bool>(check), "the pool manager installs no report font check");
  int told = -1;
  QString notice;
  core::services().ValidateReportFonts = [&] {
    kCheck.Reached();
    const int before = fuzzing::Complaints();
    check();
    told = fuzzing::Complaints() - before;
    notice = told > 0 ? fuzzing::LastComplaint() : QString();
  };
  core::state().StepFailed = QStringLiteral("N");
  poolops::OpenPool(path);
  fuzzing::Expect(core::state().StepFailed != QLatin1String("Y"), "a pool that differs in its font names alone was refused");
  fuzzing::Expect(told >= 0, "the open did not check the report fonts");
  fuzzing::Expect(told <= 1, "the missing fonts were told in more than one notice");

  const pool::ReportRecord& checked = pool::state().Report;
  const QString fallback = platform::FallbackFontName();
  QStringList refused;
  for (int k = 0; k < kMembers; ++k) {
    const QString asked = core::TrimRight(Member(held, k));
    const QString now = core::TrimRight(Member(checked, k));
    fuzzing::Expect(platform::FontPresent(now), "a report font the rule refuses was left in the pool");
    if (NamesNoFont(asked)) {
      fuzzing::Expect(now == fallback, "a member naming no font did not take the fallback font");
    } else if (platform::FontPresent(asked)) {
      fuzzing::Expect(Member(checked, k) == Member(held, k), "an installed report font was changed");
    } else {
      fuzzing::Expect(now == fallback, "a missing report font was not replaced by the fallback font");
      if (!refused.contains(asked, Qt::CaseInsensitive)) refused << asked;
    }
  }
  fuzzing::Expect(told == (refused.isEmpty() ? 0 : 1), "missing fonts were not told, or fonts were told missing");
  for (const QString& name : refused) {
    const QString bracketed = QLatin1Char('[') + name + QLatin1Char(']');
    fuzzing::Expect(notice.contains(bracketed), "the notice does not name a missing font");
  }

  // What the check leaves, checked again, stays as it is and tells nothing.
  const QByteArray image = checked.Image();
  const int before = fuzzing::Complaints();
  check();
  fuzzing::Expect(fuzzing::Complaints() == before && pool::state().Report.Image() == image,
                  "a second check changed the checked fonts or told them missing");
  return 0;
}
