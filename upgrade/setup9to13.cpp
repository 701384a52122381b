// The setup record's steps to versions 9 to 13.
#include "core/codec.h"
#include "core/numbers.h"
#include "upgrade/carry.h"
#include "upgrade/setupsteps.h"

namespace upgrade::steps {

namespace {

// The member itself when its trimmed text is not empty, else blank.
void CopyUnlessBlank(pool::Record& r, const char* from, const char* to) {
  // Trimming serves the test only. When something is left, the member is carried as stored, with
  // any blanks around it, and the source keeps its value because both names are in the same
  // record.
  if (r.Text(QString::fromLatin1(from)).trimmed().isEmpty()) {
    SetBlank(r, to);
  } else {
    CarryMember(r, from, r, to);
  }
}

}  // namespace

// Takes its records from State because this step also sets the variable text of version 9. The
// file date is used only in a batch run.
void To9(State& s, bool batch, const QString& fileDate) {
  const pool::Record& v8 = s.OldSetup.Of(8);
  pool::Record& v9 = s.OldSetup.Of(9);
  CarryByName(v8, v9, {"Version_Number", "WebDeployRetrieved"});
  // This text is kept beside the record and is what To11 finally reads: To10 hands it on, and To11
  // stores its first character in ScheduleOnlyIfNewer. A file from version 8 or older therefore
  // ends up with "Y" there.
  s.OldSetup.VariableText(9) = QByteArrayLiteral("Y");
  // ScheduleOnlyIfNewer is written as the number 1 here, but from version 11 on it is a text that
  // does not come from this number. FTPPort 21 is the standard FTP port.
  SetMembers(v9, {Txt("Version_Number", "9.0"),
                  Num("FTPPort", 21),
                  Num("GamesPlayedAtLastCalc", 0),
                  Txt("BaselineMode", "T"),
                  Txt("BaselineAuto", ""),
                  Num("GamesPlayedAtLastBaseline", 0),
                  Txt("LastBaselineDate", ""),
                  Txt("LastBaselineTime", ""),
                  Txt("ScheduleInclude", "N"),
                  Txt("ScheduleGetResults", "Y"),
                  Txt("ScheduleWhatToDo", "W"),
                  Num("BreakTiesIfBreakerUnknown", 2),
                  Num("ScheduleReportAs", 0),
                  Txt("ScheduleFTP", "N"),
                  Num("ScheduleOnlyIfNewer", 1),
                  Txt("ResultsLastUpdateDate", ""),
                  Num("ResultsLastGamesPlayed", 0),
                  Num("MarginLeft", 1440),
                  Num("MarginRight", 1440),
                  Num("MarginTop", 1440),
                  Num("MarginBottom", 1440),
                  Num("Orientation", 0),
                  Txt("WebSiteUpper", "Y"),
                  Txt("WebDeployInputBackground", "N"),
                  Txt("SurvivorPool", "N"),
                  Txt("SurvivorWinnerOrLoser", "W"),
                  Num("SurvivorEliminationAfter", 1),
                  Txt("SurvivorMissedCountAsLoss", "Y"),
                  Txt("SurvivorDuplicatesAllowed", "N"),
                  Txt("SurvivorName", "Survivor"),
                  Num("FTPUploadImages", 0),
                  Txt("FTPImagesUploaded", "N"),
                  Txt("UsePointSpreads", "N"),
                  Txt("FTPRemoteDataDir", ""),
                  Txt("WebDeployRedirectURL", ""),
                  Txt("WebDeployRedirect", "N"),
                  Txt("MailPicksOnlyWhenPicksExist", "Y"),
                  Txt("FavoriteLabel", "-"),
                  Txt("UnderdogLabel", "+"),
                  Txt("FTPBKHoster", "N"),
                  Txt("WebImagePath", "")});
  // This has to stay below the defaults, which blank the date and set the games to 0 and would
  // wipe out the batch values.
  if (batch) {
    SetText(v9, "ResultsLastUpdateDate", fileDate);
    // The games played are taken as half the teams playing: 64 teams give 32. Dividing by 2.0
    // keeps the fraction for the rounding, which sends a half to the even neighbour, so 5 teams
    // (2.5) give 2 and 7 teams (3.5) give 4.
    SetNumber(v9, "ResultsLastGamesPlayed", core::RoundHalfEven(v9.Int(u"NumberOfTeamsPlaying") / 2.0));
  }
}

void To10(State& s) {
  const pool::Record& v9 = s.OldSetup.Of(9);
  pool::Record& v10 = s.OldSetup.Of(10);
  CarryByName(v9, v10, {"Version_Number", "WebDeployRetrieved"});
  // Each version has its own variable text, so it is handed on by this separate line. Without it
  // To11 would not find the character that To9 or a version 9 file put there.
  s.OldSetup.VariableText(10) = s.OldSetup.VariableText(9);
  // From this version on the version text has no decimal part: "10" follows "9.0".
  SetMembers(v10, {Txt("Version_Number", "10"),
                   Num("Info1Type", 0),
                   Num("Info2Type", 0),
                   Num("Info3Type", 0),
                   Txt("Info1List", ""),
                   Txt("Info2List", ""),
                   Txt("Info3List", ""),
                   Txt("Info1ListType", "T"),
                   Txt("Info2ListType", "T"),
                   Txt("Info3ListType", "T"),
                   Txt("Info1ListFile", ""),
                   Txt("Info2ListFile", ""),
                   Txt("Info3ListFile", ""),
                   Txt("UseTopPicks", "N"),
                   Num("UseTopPicksCount", 1),
                   Num("SeasonGamesPlayedSoFar", 0),
                   Txt("WebCustomInclude", ""),
                   Txt("WebSendMail", "N"),
                   Txt("WebAllowPreRegister", "Y"),
                   Txt("WebDeployIncludeOnPackageReady", "N"),
                   Txt("WebDeployAllowResubmit", "Y"),
                   Txt("ScheduleMail", "N"),
                   Txt("ScheduleMailMessage", ""),
                   Txt("CustomMenuLabel", ""),
                   Txt("CustomMenuLink", ""),
                   Txt("LinkedPoolLabel", ""),
                   Txt("LinkedPoolLink", ""),
                   Txt("SecondChance", "N"),
                   Txt("UnixOrDos", "D")});
  // The sender's address and display name start as the pool's contact. These lines need the carry
  // above, as they read the contact members from v10 itself; a blank contact gives a blank sender.
  CopyUnlessBlank(v10, "Contact_EMail", "SMTPFromEmail");
  CopyUnlessBlank(v10, "Contact_Name", "SMTPFromDisplay");
}

void To11(State& s) {
  const pool::Record& v10 = s.OldSetup.Of(10);
  pool::Record& v11 = s.OldSetup.Of(11);
  CarryByName(v10, v11, {"Version_Number", "ScheduleOnlyIfNewer", "ConvertedFrom", "WebDeployRetrieved"});
  // A reference is enough, since nothing in this step changes the version 10 text.
  const QByteArray& schedule = s.OldSetup.VariableText(10);
  // Only the first character counts. An empty text gives an empty member, because taking one
  // character from the left of nothing yields nothing.
  SetText(v11, "ScheduleOnlyIfNewer", core::FromAnsi(schedule.left(1)));
  // The duplicate actions were renumbered: 1 and 2 moved up one.
  const int duplicate = v11.Int(u"DuplicateAction");
  // The old value is held in a local and tested once, so 1 becomes 2 and is not moved again to 3.
  // A 2 becomes 3, while 0, the value To7 gives, and anything else stay as they are.
  if (duplicate == 1 || duplicate == 2) SetNumber(v11, "DuplicateAction", duplicate + 1);
  // HomePageStandings starts at 0, which the renumbering in To12 leaves alone, so only a stored
  // version 11 value can be changed there.
  SetMembers(v11, {Txt("Version_Number", "11"),
                   Txt("PlayoffExtension", "N"),
                   Txt("PickVerifyOnly1", "N"),
                   Txt("DatabaseConnector", "N"),
                   Num("DatabaseType", 0),
                   Num("ConnectionTimeout", 15),
                   Num("CommandTimeout", 30),
                   Txt("DatabaseDSN", ""),
                   Num("DBPoolID", 0),
                   Num("DBPrompt", 0),
                   Txt("DBConfig", "Y"),
                   Txt("DBPairings", "Y"),
                   Txt("DBReports", "Y"),
                   Txt("DBPlayers", "Y"),
                   Txt("DBStandings", "Y"),
                   Num("HomePageStandings", 0),
                   Num("TopPlayerCount", 10),
                   Txt("HomePageOrder", "NTRPLC"),
                   Num("TopPlayerField", 0),
                   Txt("DBEncrypt", "Y"),
                   Txt("AccountOverride", "N"),
                   Txt("AccountEmail", ""),
                   Txt("AccountPassword", ""),
                   Txt("MailFilter", ""),
                   Txt("WebDeployDeadlineORDate", ""),
                   Txt("WebDeployDeadlineORTime", ""),
                   Txt("WebDeployDeadlineORTimeZone", "")});
}

void To12(const pool::Record& v11, pool::Record& v12) {
  // Of the four listed names, only Version_Number is given a value in this step.
  CarryByName(v11, v12, {"Version_Number", "ConvertedFrom", "DBUpdateFailed", "WebDeployRetrieved"});
  // The value 1 was renumbered to 2; the others keep their meaning. The step must run once per
  // record and after the carry, as it works on the carried value.
  if (v12.Int(u"HomePageStandings") == 1) SetNumber(v12, "HomePageStandings", 2);
  // The entry deadline starts as a copy of the web deadline, and the web members keep their
  // values. Source and target are both v12, so the carry has to come first. A file raised from
  // version 7 or older brings the "N" and the blank date and time that To8 wrote.
  CarryMember(v12, "WebDeployDeadline", v12, "EntryDeadline");
  CarryMember(v12, "WebDeployDeadlineDate", v12, "EntryDeadlineDate");
  CarryMember(v12, "WebDeployDeadlineTime", v12, "EntryDeadlineTime");
  // The mail port is a text here, unlike the numeric FTPPort of To9; 25 is the standard SMTP port.
  // With "-t" sendmail takes the recipients from the message's own headers, so none are needed on
  // its command line. The report file names are stored without an extension.
  SetMembers(v12, {Txt("Version_Number", "12"),
                   Txt("WebMailFileName", ""),
                   Txt("WebMailCC", ""),
                   Txt("WebMailBCC", ""),
                   Txt("WebMailCDORemote", "N"),
                   Txt("WebMailCDOSendUsing", "2"),
                   Txt("WebMailCDOSMTPServer", "YourSMTPHost"),
                   Txt("WebMailCDOSMTPPort", "25"),
                   Txt("WebMailSendMailPath", "/bin/sendmail"),
                   Txt("WebMailSendMailOptions", "-t"),
                   Txt("PlayerListFile", "playerlisting"),
                   Txt("PlayerScenariosFile", "playerscenarios"),
                   Txt("PlayerSummaryFile", "playersummary"),
                   Txt("CurrentStandingsFile", "currentstandings"),
                   Txt("ProjectedStandingsFile", "projectedstandings"),
                   Txt("ConfigurableStandingsFile", "configurablestandings"),
                   Txt("TournamentSummaryFile", "tournamentsummary"),
                   Txt("ReportPackageFile", "reportpackage"),
                   Txt("ChampionsSummaryFile", "championssummary"),
                   Txt("ScenariosFile", "tournamentscenarios"),
                   Txt("TourneyPickSheetFile", "tournamentpicksheet"),
                   Txt("TourneyResultsFile", "tournamentresults"),
                   Txt("PlayerPickSheetFile", "playerpicks"),
                   Txt("TournamentHistoryFile", "tournamenthistory"),
                   Txt("TourneyEntryFile", "tournamententry"),
                   Txt("TournamentRulesFile", "tournamentrules"),
                   Txt("TournamentPrizesFile", "tournamentprizes"),
                   Txt("TournamentNewsFile", "tournamentnews"),
                   Txt("SeasonStandingsFile", "seasonstandings"),
                   Txt("FilePrefix", ""),
                   Txt("FilePostfix", ""),
                   Txt("WebTeamsFromDB", "N"),
                   Txt("WebDeployDB", "N"),
                   Txt("WebDeployDSN", ""),
                   Txt("EntryPassword", ""),
                   Num("EmailImageFormat", 0)});
}

void To13(const pool::Record& v12, pool::Record& v13) {
  CarryByName(v12, v13, {"Version_Number", "ConvertedFrom", "DBUpdateFailed", "WebDeployRetrieved"});
  // Version 13 adds just two members to what version 12 has. AccountVerified starts at "N", also
  // for a record whose account members were already filled in.
  SetMembers(v13, {Txt("Version_Number", "13"), Txt("WebDeployViewListOnImport", "Y"), Txt("AccountVerified", "N")});
}

}  // namespace upgrade::steps
