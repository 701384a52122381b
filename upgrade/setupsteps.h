#pragma once
// The steps of the setup record's chain, one file per range of versions.
#include <QString>

#include "core/status.h"
#include "upgrade/state.h"

namespace upgrade::steps {

void To3(const pool::Record& v2, pool::Record& v3);
void To4(const pool::Record& v3, pool::Record& v4);
core::Status To5(const pool::Record& v4, pool::Record& v5);
void To6(const pool::Record& v5, pool::Record& v6);
void To7(const pool::Record& v6, pool::Record& v7);
void To8(pool::Record& v7, pool::Record& v8, State& s);
void To9(State& s, bool batch, const QString& fileDate);
void To10(State& s);
void To11(State& s);
void To12(const pool::Record& v11, pool::Record& v12);
void To13(const pool::Record& v12, pool::Record& v13);

// Version_Number as a step writes it: "3.0" .. "9.0", then "10" .. "18".
QString VersionText(int version);

}  // namespace upgrade::steps
