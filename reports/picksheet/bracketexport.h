#pragma once
// The export rows of the bracket reports: the chosen captions mapped back to their tags and
// values, recomputed from the pool once per call.
namespace reports {

// Writes nothing unless the run exports.
void WriteBracketExport();

}  // namespace reports
