#include "ui/main/fontcheck.h"

#include "core/feedback.h"
#include "core/services.h"
#include "core/settings.h"
#include "platform/fonts.h"
#include "pool/state.h"
#include "ui/reportsettings/reportfonts.h"

namespace ui_main {

namespace {

enum class Announce { Never, OncePerFamily, Always };

bool CheckFont(QString& FontName, Announce announce) {
  QString substitute;
  if (platform::FontPresent(FontName, &substitute)) return true;
  QString name = FontName;
  while (!name.isEmpty() && name.back().isSpace()) name.chop(1);
  QStringList& announced = platform::fontNames().AnnouncedFonts;
  const bool tell = announce == Announce::Always ||
                    (announce == Announce::OncePerFamily && !announced.contains(name, Qt::CaseInsensitive));
  if (tell) {
    if (!announced.contains(name, Qt::CaseInsensitive)) announced << name;
    core::ShowMessage(QStringLiteral("A font used by the program [") + name +
                          QStringLiteral("] was not found on your computer.  ") + substitute +
                          QStringLiteral(" will be used instead."),
                      core::MB_OK | core::MB_ICONINFORMATION, core::kMessageTitle);
  }
  FontName = substitute;
  return false;
}

}  // namespace

bool IsValidFont(QString& FontName, bool announce) {
  return CheckFont(FontName, announce ? Announce::OncePerFamily : Announce::Never);
}

void ChooseProgramFonts() {
  platform::ChooseDefaultFonts();
  core::Settings& settings = core::AppSettings();
  if (settings.Value(QStringLiteral("Report Font Name")).trimmed().isEmpty()) {
    settings.SetValue(QStringLiteral("Report Font Name"), platform::fontNames().DefaultFontName);
  }
}

void InstallReportFontCheck() {
  core::services().ValidateReportFonts = [] {
    reportsettings::ValidateReportFonts(pool::state().Report, [](QString& name) {
      // Every member that names a missing font is reported, each time a pool is read.
      return CheckFont(name, Announce::Always);
    }, platform::FallbackFontName());
  };
}

}  // namespace ui_main
