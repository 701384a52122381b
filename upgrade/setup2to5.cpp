// The setup record's steps to versions 3, 4 and 5.
#include <QByteArray>
#include <array>

#include "core/paths.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/stems.h"
#include "upgrade/carry.h"
#include "upgrade/setupsteps.h"

namespace upgrade::steps {

namespace {
// An old record pads its texts with NULs: only the name itself names the folder.
QString StoredName(QString text) {
  text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
  return text.trimmed();
}
}  // namespace

void To3(const pool::Record& v2, pool::Record& v3) {
  CarryByName(v2, v3,
              {"Version_Type", "SeedScoringType", "Version_Number", "Future_Use1", "Future_Use2", "NumberOfTeams",
               "FutureUse4"});
  SetText(v3, "Version_Type", " ");
  SetNumber(v3, "SeedScoringType", 0);
  SetText(v3, "Version_Number", VersionText(3));
  // The old flag "break ties" becomes the first tie breaker: on (1) when it was off.
  SetNumber(v3, "TieBreak1", v2.Int(u"BreakTies") == 0 ? 1 : 0);
  SetNumber(v3, "TieBreak2", 0);
  SetNumber(v3, "TieBreak3", 0);
  SetText(v3, "PlayerInfo1LAB", "Phone Number");
  SetText(v3, "PlayerInfo2LAB", "Fax Number");
  SetText(v3, "PlayerInfo3LAB", "(Not used)");
  SetText(v3, "StandardScoring", "Y");
  SetText(v3, "SeedScoring", "N");
  SetText(v3, "UnderdogScoring", "N");
  SetText(v3, "UnderdogScoringType", "R");
  SetText(v3, "UnderdogSeedScoringType", "P");
  const char* const underdogPoints[] = {"Underdog_First_Round_Points", "Underdog_Second_Round_Points",
                                        "Underdog_Third_Round_Points", "Underdog_Fourth_Round_Points",
                                        "Underdog_Fifth_Round_Points", "Underdog_Sixth_Round_Points"};
  for (int round = 1; round <= 6; ++round) SetNumber(v3, underdogPoints[round - 1], round);
  SetBlank(v3, "Print_Comments");
  SetText(v3, "UseNetworker", "N");
  SetBlank(v3, "NetworkerPath");
  SetText(v3, "NetworkPicks", "Y");
}

void To4(const pool::Record& v3, pool::Record& v4) {
  // Version 3's two-character Future_Use2 keeps its first character.
  CarryByName(v3, v4, {"Version_Number", "FutureUse6"});
  SetText(v4, "FutureUse6", "Y");
  SetText(v4, "Version_Number", VersionText(4));
  SetText(v4, "PlayerInfo4LAB", "(Not used)");
  SetText(v4, "PlayerInfo5LAB", "(Not used)");
  SetText(v4, "NetworkViewReports", "Y");
  SetBlank(v4, "Contact_EMail");
  SetNumber(v4, "RouteUsing", 3);
  SetNumber(v4, "RouteEmailDefault", 0);
  SetNumber(v4, "PlayerInfo4Default", 0);
  SetNumber(v4, "PlayerInfo5Default", 0);
  SetText(v4, "CompanyPromo", "Y");
}

core::Status To5(const pool::Record& v4, pool::Record& v5) {
  CarryByName(v4, v5, {"Version_Number", "FutureUse6"});
  // A player field was added in front of the ones RouteUsing counts.
  if (!v5.SetInt(u"RouteUsing", qint64(v4.Int(u"RouteUsing")) + 1)) {
    return core::Status::Error(6, QStringLiteral("Overflow"));
  }
  SetBlank(v5, "FutureUse6");
  SetText(v5, "Version_Number", VersionText(5));
  SetBlank(v5, "WebEntryCommentsBefore");
  for (int info = 1; info <= 5; ++info) {
    SetText(v5, qPrintable(QStringLiteral("WebIncludeInfo%1").arg(info)), "N");
    SetText(v5, qPrintable(QStringLiteral("WebRequireInfo%1").arg(info)), "N");
  }
  SetText(v5, "WebDeployType", "B");
  SetText(v5, "WebScriptType", "P");
  for (const char* name : {"WebPerlBin", "WebScriptFile", "WebDataFile", "WebScriptPath", "WebDataPath"}) {
    SetBlank(v5, name);
  }
  SetText(v5, "WebSaveSettings", "Y");
  // The documents folder, not the program's folder: an installed program's folder is not
  // the user's to write in.
  const QString documents = core::state().MyDocumentsFolder.trimmed();
  SetText(v5, "WebFolderDir", documents);
  // Named once: every conversion from the oldest versions passes here.
  static const std::array<QByteArray, 60> kDefaults = [] {
    std::array<QByteArray, 60> names;
    for (int game = 1; game <= 60; ++game) {
      names[static_cast<size_t>(game - 1)] = (pool::GameStem(game) + QStringLiteral("_Default")).toLocal8Bit();
    }
    return names;
  }();
  for (const QByteArray& name : kDefaults) SetNumber(v5, name.constData(), 16);
  SetNumber(v5, "Final4_Game1_Default", 2);
  SetNumber(v5, "Final4_Game2_Default", 2);
  SetNumber(v5, "Championship_Default", 2);
  SetNumber(v5, "Championship_Points_Default", 0);
  SetText(v5, "ReportDefaultDir", documents + QLatin1Char('/') + core::SafeFileComponent(StoredName(v5.Text(u"Tourney_Name"))));
  SetText(v5, "Future_Use3", "M");
  SetBlank(v5, "WebEntryCommentsAfter");
  CarryMember(v4, "Contact_EMail", v5, "FutureUse7");
  SetText(v5, "PlayerIDLAB", "Name Last,First");
  return core::Status::Ok();
}

}  // namespace upgrade::steps
