/*
 * Raises a setup record from the input's version to the current one by running one step per
 * version. ConvertSetupRecord drives the loop, UpgradeSetupStep picks the step for a version, and
 * the steps from 14 on share one copy by member name. The records live in the State and each step
 * reads what the step before it wrote, so the versions must be taken in ascending order. The first
 * failing step ends the chain.
 */
#include "upgrade/setupchain.h"

#include "pool/colortables.h"
#include "upgrade/carry.h"
#include "upgrade/layouts.h"
#include "upgrade/messages.h"
#include "upgrade/setupsteps.h"

namespace upgrade {

namespace steps {

QString VersionText(int version) {
  return version < 10 ? QStringLiteral("%1.0").arg(version) : QString::number(version);
}

}  // namespace steps

namespace {

// The steps to versions 14 to 18 share one layout pair each and differ only in what they
// set after the copy.
void CopyToNextVersion(State& s, int version) {
  // For version 18 SetupRecordOf gives the current record in Records, so the last step writes
  // straight into the output's record.
  const pool::Record& older = SetupRecordOf(s, version - 1);
  pool::Record& newer = SetupRecordOf(s, version);
  // The three names are left out of the copy, so these members keep what the newer record already
  // holds. ConvertedFrom is written once, after the whole chain.
  CarryByName(older, newer, {"WebDeployRetrieved", "ConvertedFrom", "DBUpdateFailed"});
  SetText(newer, "Version_Number", steps::VersionText(version));
  SetText(newer, "FTPImagesUploaded", "N");
  // Set after the copy, so the steps to 17 and 18 replace the value they have just carried: an
  // input of version 16 ends with "0" whatever it held.
  if (version >= 16) SetText(newer, "Use65Teams", "0");
}

}  // namespace

void UpgradeSetupTo14(State& s) { CopyToNextVersion(s, 14); }

void UpgradeSetupTo15(State& s) {
  CopyToNextVersion(s, 15);
  pool::Record& r = SetupRecordOf(s, 15);
  SetNumber(r, "MassPlayerWidth", 9870);
  SetNumber(r, "MassPlayerHeight", 6585);
  SetNumber(r, "MassPlayerWindowState", 0);
  SetText(r, "WebIncludeResetButton", "Y");
  SetText(r, "WebIncludePrintButton", "Y");
  SetText(r, "WebUseMissingPicks", "Y");
  SetNumber(r, "WebMissingPicksColor", 12);
  // The custom colour starts as the paper colour of index 12, the index stored just above; change
  // both together.
  SetNumber(r, "WebMissingPicksColorCustom", pool::PaperColorOfIndex(12));
  SetText(r, "MassPlayerMissingEmails", "Y");
}

void UpgradeSetupTo16(State& s) { CopyToNextVersion(s, 16); }
void UpgradeSetupTo17(State& s) { CopyToNextVersion(s, 17); }
void UpgradeSetupTo18(State& s) { CopyToNextVersion(s, 18); }

namespace {

// The step that builds the record of `version` from the one below it.
core::Status UpgradeSetupStep(int version, State& s, bool batch, const QString& fileDate) {
  // Looked up on call, and not const because the step to version 8 takes the version 7 record as
  // mutable.
  const auto from = [&]() -> pool::Record& { return SetupRecordOf(s, version - 1); };
  pool::Record& to = SetupRecordOf(s, version);
  switch (version) {
    case 3:
      steps::To3(from(), to);
      break;
    case 4:
      steps::To4(from(), to);
      break;
    case 5:
      // The one step that can fail; its status goes straight back to the loop, which then stops.
      return steps::To5(from(), to);
    case 6:
      steps::To6(from(), to);
      break;
    case 7:
      steps::To7(from(), to);
      break;
    case 8:
      steps::To8(from(), to, s);
      break;
    case 9:
      steps::To9(s, batch, fileDate);
      break;
    case 10:
      steps::To10(s);
      break;
    case 11:
      steps::To11(s);
      break;
    case 12:
      steps::To12(from(), to);
      break;
    case 13:
      steps::To13(from(), to);
      break;
    case 14:
      UpgradeSetupTo14(s);
      break;
    case 15:
      UpgradeSetupTo15(s);
      break;
    case 16:
      UpgradeSetupTo16(s);
      break;
    case 17:
      UpgradeSetupTo17(s);
      break;
    case 18:
      UpgradeSetupTo18(s);
      break;
    default:
      break;
  }
  return core::Status::Ok();
}

}  // namespace

void ConvertSetupRecord(State& s, bool batch, const QString& fileDate) {
  // An input of version 12 runs steps 13 to 18; one of version 18 runs none and gets only
  // ConvertedFrom below.
  for (int version = s.InputVersion + 1; version <= kCurrentVersion; ++version) {
    if (const core::Status status = UpgradeSetupStep(version, s, batch, fileDate); !status.ok()) {
      s.ConversionFailed = true;
      ShowConversionError(QStringLiteral("ConvertSetupRecord"), status);
      return;
    }
  }
  SetNumber(s.Records.Setup, "ConvertedFrom", s.InputVersion);
}

}  // namespace upgrade
