/*
 * Decides whether a named font can be used and puts a substitute in its place when it cannot.
 * CheckFont makes the test, changes the caller's name and tells the user according to the announce
 * mode. IsValidFont uses it for one font, while the check of a pool's report fonts keeps it silent
 * and gathers the missing names into a single message. The families already announced are kept in
 * the platform's font names, so the callers share them.
 */
#include "ui/main/fontcheck.h"

#include "core/feedback.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/text.h"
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
    // A notice shown under Always is recorded too, so a later OncePerFamily check of the same
    // family stays quiet.
    if (!announced.contains(name, Qt::CaseInsensitive)) announced << name;
    core::ShowMessage(QStringLiteral("A font used by the program [") + name +
                          QStringLiteral("] was not found on your computer.  ") + substitute +
                          QStringLiteral(" will be used instead."),
                      core::MB_OK | core::MB_ICONINFORMATION, core::kMessageTitle);
  }
  // The caller's string changes on a miss whether or not it was announced; a caller that still
  // needs the name it asked for must copy it first.
  FontName = substitute;
  return false;
}

// The notice of the report fonts a pool names that this computer lacks, and the one used instead.
QString MissingFontsNotice(const QStringList& names, const QString& substitute) {
  const auto bracketed = [](const QString& name) { return QLatin1Char('[') + name + QLatin1Char(']'); };
  if (names.size() == 1) {
    return QStringLiteral("A font used by the program ") + bracketed(names.front()) +
           QStringLiteral(" was not found on your computer.  ") + substitute + QStringLiteral(" will be used instead.");
  }
  QStringList listed;
  for (const QString& name : names) listed << bracketed(name);
  // One name has returned above, and an empty list must not come here because takeLast needs an
  // entry. A, B and C read "[A], [B] and [C]".
  const QString last = listed.takeLast();
  return QStringLiteral("Fonts used by the program ") + listed.join(QStringLiteral(", ")) + QStringLiteral(" and ") +
         last + QStringLiteral(" were not found on your computer.  ") + substitute +
         QStringLiteral(" will be used instead.");
}

}  // namespace

bool IsValidFont(QString& FontName, bool announce) {
  return CheckFont(FontName, announce ? Announce::OncePerFamily : Announce::Never);
}

void ChooseProgramFonts() {
  // The default font has to be chosen first, because an empty report font setting takes it over.
  platform::ChooseDefaultFonts();
  core::Settings& settings = core::AppSettings();
  if (settings.Value(QStringLiteral("Report Font Name")).trimmed().isEmpty()) {
    settings.SetValue(QStringLiteral("Report Font Name"), platform::fontNames().DefaultFontName);
  }
}

void InstallReportFontCheck() {
  core::services().ValidateReportFonts = [] {
    // Each time a pool is read its missing fonts are told, each once, all in one notice.
    QStringList missing;
    QString substitute;
    reportsettings::ValidateReportFonts(pool::state().Report, [&](QString& name) {
      const QString asked = core::TrimRight(name);
      if (CheckFont(name, Announce::Never)) return true;
      if (!missing.contains(asked, Qt::CaseInsensitive)) missing << asked;
      substitute = name;
      return false;
    }, platform::FallbackFontName());
    if (missing.isEmpty()) return;
    core::ShowMessage(MissingFontsNotice(missing, substitute), core::MB_OK | core::MB_ICONINFORMATION,
                      core::kMessageTitle);
  };
}

}  // namespace ui_main
