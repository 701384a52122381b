// What the pick-script writers share: the page's values as the scripts' constants, and the
// lines that run the send-mail script and the manager's own include.
#include <QFile>
#include <QRegularExpression>

#include "core/codec.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "web/scripts/entryfile.h"
#include "web/scripts/pagetext.h"
#include "web/scripts/pickscript.h"
#include "web/scripts/receipt.h"

namespace webscripts {

// The whole name must match, in capitals, with numbers limited to the fields that exist: PICK63
// and CONFIDENCE32 match, PICK64 and CONFIDENCE33 do not.
bool IsPlayerField(const QString& name) {
  static const QRegularExpression kPlayer(QStringLiteral(
      "^(PLAYERID|PLAYERINFO[1-5]|USEEXISTING|PICK([1-9]|[1-5][0-9]|6[0-3])|CONFIDENCE([1-9]|[12][0-9]|3[0-2])|TIEBREAKER|"
      "PLAYERCOMMENT|PLAYERPASSWORD)$"));
  return kPlayer.match(name).hasMatch();
}

FieldValues PageFieldValues(const QStringList& pageLines) {
  // The page writers put each hidden field on a line of its own, its value escaped once.
  static const QRegularExpression kHidden(QStringLiteral("<input type=hidden name=([A-Za-z0-9_]+) value=\"([^\"]*)\">"),
                                          QRegularExpression::CaseInsensitiveOption);
  FieldValues values;
  for (const QString& line : pageLines) {
    auto it = kHidden.globalMatch(line);
    while (it.hasNext()) {
      const QRegularExpressionMatch m = it.next();
      const QString name = m.captured(1);
      // What the player fills in must not become a constant of the script.
      if (IsPlayerField(name)) continue;
      // The first field of a name wins, and the list keeps the page's order.
      bool seen = false;
      for (const auto& [have, value] : values) seen = seen || have == name;
      // Unescaping comes after the match because the pattern ends a value at the first quote; a
      // quote inside the value has to be still escaped then.
      if (!seen) values.emplace_back(name, UnescapedPageText(m.captured(2)));
    }
  }
  return values;
}

// The pool size comes from the settings' number, not from the page's constants, and the version
// keeps the default of EntryHeader. A constant that is absent gives an empty value, so its line is
// still written and the block keeps its length.
QStringList ScriptHeaderLines(const PickScriptSettings& s, const QString& title) {
  const auto value = [&](const QString& name) {
    QString v = FieldValue(s.Constants, name);
    for (QChar& c : v) {
      // A line end inside a value would split its header line and move all the lines after it, so
      // each such character becomes a blank; CR LF becomes two.
      if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 0) c = QLatin1Char(' ');
    }
    return v;
  };
  EntryHeader h;
  h.Title = title;
  h.PoolSize = QString::number(s.PoolSize);
  h.PoolType = value(kPoolType);
  h.TeamSize = value(kTeamSize);
  for (int r = 0; r < 4; ++r) h.Quadrant[static_cast<size_t>(r)] = value(QuadrantKey(r + 1));
  h.IncludeTies = value(kIncludeTies);
  h.PlayerIdLabel = value(kPlayerIdLabel);
  for (int n = 0; n < 5; ++n) {
    h.InfoLabel[static_cast<size_t>(n)] = value(InfoLabelKey(n + 1));
    h.InfoIncluded[static_cast<size_t>(n)] = value(InfoIncludedKey(n + 1));
    h.InfoRequired[static_cast<size_t>(n)] = value(InfoRequiredKey(n + 1));
  }
  return HeaderLines(h);
}

// An absent name and an empty value give the same result, so callers can't tell them apart.
QString FieldValue(const FieldValues& values, const QString& name) {
  for (const auto& [have, value] : values) {
    if (have == name) return value;
  }
  return {};
}

// Also trims the caller's string in place. The extension starts at the last dot and includes it:
// "picks.asp" gives ".asp". Without a dot the whole trimmed name is returned.
QString FileExtensionOf(QString& fileName) {
  fileName = fileName.trimmed();
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? fileName : fileName.mid(dot);
}

QString SendMailScriptName(const QString& mailFileName, const QString& scriptFileName) {
  if (!mailFileName.trimmed().isEmpty()) return mailFileName.trimmed();
  // A copy, because FileExtensionOf changes its argument. With no mail name given, "picks.pl"
  // leads to "bksendmail.pl".
  QString script = scriptFileName;
  return QStringLiteral("bksendmail") + FileExtensionOf(script);
}

QStringList InsertSendMailInclude(bool asp, const QString& sendMailScript, const QString& customInclude) {
  QStringList lines;
  const QString mail = sendMailScript.trimmed();
  if (!mail.isEmpty()) {
    lines << QString();
    // An ASP include directive must stand outside server code, so the line closes the block and
    // opens it again; it therefore belongs where a "<%" block is open. The other scripts load the
    // file with a Perl require.
    lines << (asp ? QStringLiteral("%><!-- #include file=\"") + mail + QStringLiteral("\" --><%")
                  : QStringLiteral("require \"") + mail + QStringLiteral("\";"));
    lines << QString();
  }
  const QString custom = customInclude.trimmed();
  if (!custom.isEmpty()) {
    lines << QString();
    // In ASP the custom text is placed outside the server code, as page text; in Perl it goes in
    // as a line of the script itself.
    lines << (asp ? QStringLiteral("%>") + custom + QStringLiteral("<%") : custom);
    lines << QString();
  }
  return lines;
}

// The file is read anew at each call. Its absence quietly means ODBC; a file that exists but can't
// be opened gives ODBC too, after a message.
QString PerlDbiDriver() {
  QFile file(core::AppFilePath(core::FILE_PERL_DBI));
  if (!file.exists()) return QStringLiteral("ODBC");
  if (!file.open(QIODevice::ReadOnly)) {
    const core::Status why = core::FileErrorStatus(file);
    core::ShowMessage(QStringLiteral("An error occurred trying to set the PerlDBI parameter.  Defaulting to ODBC.\nError: ") +
                          QString::number(why.Number) + QLatin1Char('/') + why.Text,
                      core::MB_ICONINFORMATION);
    return QStringLiteral("ODBC");
  }
  return core::FromAnsi(file.readAll());
}

}  // namespace webscripts
