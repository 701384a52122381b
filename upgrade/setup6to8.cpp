// The setup record's steps to versions 6, 7 and 8.
#include "core/text.h"
#include "pool/colortables.h"
#include "upgrade/carry.h"
#include "upgrade/setupsteps.h"

namespace upgrade::steps {

namespace {

// Base 1 for a template chosen with "M" in Future_Use3, else 51, plus the size's place
// among 64, 32, 16, 8, 4; no type for any other size.
int TemplateTypeOf(int teams, bool marked) {
  // The size's place is added to the base, so 16 teams give 3 for a marked template and 53 for an
  // unmarked one.
  const int base = marked ? 1 : 51;
  switch (teams) {
    case 64:
      return base;
    case 32:
      return base + 1;
    case 16:
      return base + 2;
    case 8:
      return base + 3;
    case 4:
      return base + 4;
    default:
      // Real types start at 1, which leaves 0 free to mean "none"; To7 tests for it and then does
      // not write TemplateType.
      return 0;
  }
}

// A folder's subfolder; a blank folder gives the subfolder at the root, as stored pools of
// this age expect.
QString Subfolder(const QString& folder, const QString& name) {
  // Both separators count, because a stored path may use either, and a second one must not be
  // added. "Pools/" and "Pools" both lead to "Pools/website", while an empty folder leads to
  // "/website".
  if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))) return folder + name;
  return folder + QLatin1Char('/') + name;
}

}  // namespace

void To6(const pool::Record& v5, pool::Record& v6) {
  // The three listed names are written again just below, so their version 6 values do not depend
  // on what version 5 held. The team count in particular becomes 64 whatever it was.
  CarryByName(v5, v6, {"Version_Number", "NumberOfTeams", "WebDeployPickStyle"});
  SetMembers(v6, {Txt("Version_Number", "6.0"),
                  Num("NumberOfTeams", 64),
                  Txt("WebDeployPickStyle", "D"),
                  Txt("Round1_Name", "1st Round"),
                  Txt("Round2_Name", "2nd Round"),
                  Txt("Round3_Name", "Regionals"),
                  Txt("Round4_Name", "Semifinals"),
                  Txt("Round5_Name", "Finals"),
                  Txt("Round6_Name", "Final"),
                  Txt("Champion_Name", "Champion"),
                  Txt("LockPlayers", "N"),
                  Txt("LockDefaultPicks", "N"),
                  Txt("LockResults", "N"),
                  Txt("Use65Teams", "0"),
                  Num("LoadTeamsLong", 1),
                  Num("LoadTeamsShort", 1),
                  Num("LoadRecords", 1),
                  Num("LoadLocsDates", 1),
                  Num("LoadMatchups", 1),
                  Num("Load6465Info", 1),
                  Num("LoadRegion1", 1),
                  Num("LoadRegion2", 2),
                  Num("LoadRegion3", 3),
                  Num("LoadRegion4", 4)});
}

void To7(const pool::Record& v6, pool::Record& v7) {
  CarryByName(v6, v7, {"Version_Number", "Future_Use3"});
  // This must follow the carry, which brings the count into v7. A record that came through To6 has
  // 64 here.
  const int teams = v7.Int(u"NumberOfTeams");
  SetMembers(v7, {Txt("Version_Number", "7.0"), Txt("Future_Use3", "")});
  // To3 turns a BreakTies of 0 into a first tie breaker of 1. The opposite value, 1, therefore
  // clears all three breakers here, whatever the older record had in them.
  if (v7.Int(u"BreakTies") == 1) SetMembers(v7, {Num("TieBreak1", 0), Num("TieBreak2", 0), Num("TieBreak3", 0)});
  SetNumber(v7, "NumberOfTeamsPlaying", teams);
  // The mark is read from v6 because the v7 member has just been blanked. Only an exact "M"
  // counts, and To5 writes one, so a file raised from version 4 or older arrives with 64 teams and
  // the mark and gets type 1. Without the mark, 64 teams give 51.
  if (const int type = TemplateTypeOf(teams, v6.Text(u"Future_Use3") == QLatin1String("M"))) {
    SetNumber(v7, "TemplateType", type);
  }
  SetNumber(v7, "InitialNumberOfTeams", teams);
  // Each round's seed multiplier starts as the round number. The "B" for BracketOrHeadToHead and
  // the "P" for TieGameAction are among the letters To8 accepts, so a record filled here passes
  // its repair unchanged; changing either default means checking the tests there.
  SetMembers(v7, {Num("LoadSeeds", 1),
                  Num("Round1_Seedplier", 1),
                  Num("Round2_Seedplier", 2),
                  Num("Round3_Seedplier", 3),
                  Num("Round4_Seedplier", 4),
                  Num("Round5_Seedplier", 5),
                  Num("Round6_Seedplier", 6),
                  Txt("FTPHostName", ""),
                  Txt("FTPUserName", ""),
                  Txt("FTPPassword", ""),
                  Txt("FTPRemoteDir", ""),
                  Txt("FTPUploadType", "C"),
                  Num("FTPChunkSize", 2048),
                  Num("FTPPrompt", 0),
                  Txt("FTPWebReports", "N"),
                  Txt("FTPPDFReports", "N"),
                  Txt("FTPExportFiles", "N"),
                  Txt("FTPRelatedURL", ""),
                  Txt("FTPLaunchIt", "N"),
                  Txt("FTPWebDeploy", "N"),
                  Txt("FTPRemoteScriptDir", ""),
                  Txt("RoundByRound", "N"),
                  Txt("ReSeedPairings", "N"),
                  Num("GamesPlayedSoFar", 0),
                  Num("RoundsAtATime", 0),
                  Num("DuplicateAction", 0),
                  Num("NoDuplicateAction", 2),
                  Txt("Use_Ties", "N"),
                  Txt("PairingsFromTemplate", "Y"),
                  Txt("WebDeployPlayerNotes", "Y"),
                  Txt("WebInComments", "Y"),
                  Txt("Rules", ""),
                  Txt("RulesType", "T"),
                  Txt("RulesFile", ""),
                  Txt("Prizes", ""),
                  Txt("PrizesType", "T"),
                  Txt("PrizesFile", ""),
                  Num("WebPoolID", 0),
                  Txt("WebReceiptMode", "F"),
                  Txt("WebPlayerCopy", "N"),
                  Num("BreakTiesType", 0),
                  Txt("FutureUse8", ""),
                  Txt("WebDeployIncludeOnPackage", "N"),
                  Num("WebSiteHome", 0),
                  Num("WebSitePageUsage", 75),
                  Txt("WebSiteIncludeNews", "Y"),
                  Txt("WebSiteIncludeRules", "Y"),
                  Txt("WebSiteIncludePrizes", "Y"),
                  Txt("WebSiteIncludeTopPlayers", "Y"),
                  Txt("WebSiteIncludeCustomSites", "Y"),
                  Txt("WebSiteIncludeReportLinks", "Y"),
                  Txt("WebSiteIncludeMenu", "Y"),
                  Txt("News", ""),
                  Txt("NewsType", "T"),
                  Txt("NewsFile", ""),
                  Txt("FTPWebSite", "N"),
                  Txt("DeployEmailType", "A"),
                  Txt("BracketOrHeadToHead", "B"),
                  Txt("UseHomeAway", "N"),
                  Txt("TieBreakerLabel", "Final Game"),
                  Num("SeasonTimes", 0),
                  Txt("SeasonLabel", ""),
                  Num("SeasonCounter", 0),
                  Txt("TieGameAction", "P")});
}

// The version 7 record is not const because the repair writes into it. The two flags in State are
// set on each run, to true when a value had to be replaced and to false when the stored one was
// good.
void To8(pool::Record& v7, pool::Record& v8, State& s) {
  // The version 7 record is repaired first, also when it was read from the file: exact
  // letters only, a lower-case or zero character is invalid.
  const QString format = v7.Text(u"BracketOrHeadToHead");
  s.PoolFormatSupplied = format != QLatin1String("B") && format != QLatin1String("H");
  if (s.PoolFormatSupplied) {
    // The season and home/away members go back together with the format, so that none of them is
    // left over from an unreadable one. The six values are the same ones To7 gives a new version 7
    // record, and the two lists should stay equal.
    SetMembers(v7, {Txt("BracketOrHeadToHead", "B"), Txt("UseHomeAway", "N"), Txt("TieBreakerLabel", "Final Game"),
                    Num("SeasonTimes", 0), Txt("SeasonLabel", ""), Num("SeasonCounter", 0)});
  }
  const QString action = v7.Text(u"TieGameAction");
  // An empty text matches none of the three letters either, so it is replaced by "P" like any
  // other unknown value.
  s.TieActionSupplied = action != QLatin1String("L") && action != QLatin1String("P") && action != QLatin1String("W");
  if (s.TieActionSupplied) SetText(v7, "TieGameAction", "P");

  // The carry has to come after both repairs; done earlier, it would copy the invalid letters into
  // version 8.
  CarryByName(v7, v8, {"Version_Number"});
  // The hover colour is stored twice, as index 1 and as the colour value of that same index in
  // WebDeployHoverColorCustom. A change to one default needs the same change to the other.
  SetMembers(v8, {Txt("Version_Number", "8.0"),
                  Txt("OverIsOut", "N"),
                  Txt("ContestServer", "N"),
                  Num("ContestID", 0),
                  Txt("ContestKey", ""),
                  Txt("MailPicks", "A"),
                  Num("MainWID", 1950),
                  Num("MainW1", 1250),
                  Num("MainW2", 1250),
                  Num("MainW3", 1250),
                  Num("MainW4", 1250),
                  Num("MainW5", 1250),
                  Num("MainW6", 1250),
                  Txt("ConfidenceScoring", "N"),
                  Txt("CustomTeams", ""),
                  Num("SeedFactor", 0),
                  Num("MinSeed", 1),
                  Txt("UnderdogSeedCriteria", "A"),
                  Txt("UnderdogR1", "Y"),
                  Txt("UnderdogR2", "Y"),
                  Txt("UnderdogR3", "Y"),
                  Txt("UnderdogR4", "Y"),
                  Txt("UnderdogR5", "Y"),
                  Txt("UnderdogR6", "Y"),
                  Txt("WebDeployPlayerList", "N"),
                  Txt("WebDeployAllowNewPlayers", "Y"),
                  Num("PlayerPasswordField", 0),
                  Txt("WebSiteTimeStamp", "Y"),
                  Txt("WebDeployDeadline", "N"),
                  Txt("WebDeployDeadlineDate", ""),
                  Txt("WebDeployDeadlineTime", ""),
                  Txt("WebDeployDeadlineOnImport", "N"),
                  Txt("WebDeployTitle", "Enter Your Picks"),
                  Txt("HomePageTitle", "Home"),
                  Txt("WebDeployUserHover", "Y"),
                  Num("WebDeployHoverColor", 1),
                  Txt("WebDeployHoverFontBold", "Y"),
                  Txt("WebDeployHoverFontItalic", "N"),
                  Num("WebDeployHoverColorCustom", pool::PaperColorOfIndex(1))});
  // Trailing blanks are cut first, since Subfolder looks at the last character to decide on a
  // separator and would otherwise append the name after the padding. A stored "Pools/Spring"
  // followed by blanks gives "Pools/Spring/website" and "Pools/Spring/reportpackage".
  const QString reports = core::TrimRight(v8.Text(u"ReportDefaultDir"));
  SetText(v8, "ReportWebDefaultDir", Subfolder(reports, QStringLiteral("website")));
  SetText(v8, "ReportPackageDefaultDir", Subfolder(reports, QStringLiteral("reportpackage")));
}

}  // namespace upgrade::steps
