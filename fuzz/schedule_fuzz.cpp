// schedule.dat: read as every start reads it. A schedule that could not be read is never
// written over; any other is written and read again, and must come back the same.
#include "core/paths.h"
#include "core/safefile.h"
#include "core/schedule.h"
#include "core/text.h"
#include "fuzz/fuzzing.h"

namespace {

bool Same(const core::ScheduleState& a, const core::ScheduleState& b) {
  const core::ScheduleSettingsRecord& x = a.ScheduleSettings;
  const core::ScheduleSettingsRecord& y = b.ScheduleSettings;
  return x.Enabled == y.Enabled && core::TrimRight(x.ScheduleTime) == core::TrimRight(y.ScheduleTime) &&
         x.RunVisible == y.RunVisible && x.Recurrence == y.Recurrence && x.Hours == y.Hours &&
         core::TrimRight(x.FromTime) == core::TrimRight(y.FromTime) &&
         core::TrimRight(x.ToTime) == core::TrimRight(y.ToTime) && x.OnlyRunBetween == y.OnlyRunBetween &&
         x.RunDays == y.RunDays && a.ScheduledPools == b.ScheduledPools;
}

}  // namespace

const fuzzing::Reader kRead("core::ReadScheduleFile");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FreshState();
  const QString path = core::AppFilePath(core::FILE_SCHEDULE);
  const QByteArray input = fuzzing::Bytes(data, size);
  fuzzing::PutFile(path, input);
  kRead.Reached();
  core::ReadScheduleFile();
  if (core::IsUnreadFile(path)) {
    core::WriteScheduleFile();
    fuzzing::Expect(fuzzing::FileBytes(path) == input, "a schedule that could not be read was written over");
    return 0;
  }
  // What was read (a header that was reset, a vanished pool dropped) is now the schedule.
  const core::ScheduleState read = core::schedule();
  core::WriteScheduleFile();
  const QByteArray written = fuzzing::FileBytes(path);
  const int complaints = fuzzing::Complaints();
  core::schedule() = core::ScheduleState{};
  core::ReadScheduleFile();
  fuzzing::Expect(fuzzing::Complaints() == complaints, "a written schedule could not be read");
  fuzzing::Expect(Same(read, core::schedule()), "the schedule changed on its way through the file");
  core::WriteScheduleFile();
  fuzzing::Expect(fuzzing::FileBytes(path) == written, "writing a schedule read back changed its bytes");
  return 0;
}
