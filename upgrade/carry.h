#pragma once
// Moving members between the records of two versions: by name, as stored. A text is
// left-aligned and cut or filled with blanks to its new width; numbers and arrays keep
// their values element by element.
#include <QString>
#include <initializer_list>

#include "pool/record.h"

namespace upgrade {

// Every member that both records' layouts have, except the named ones and the fillers
// (SetupFiller, PairingsFiller, PlayerFiller), which no step carries.
void CarryByName(const pool::Record& from, pool::Record& to, std::initializer_list<const char*> except = {});
// One member into another of the same kind (a text cut or blank-filled to its width).
void CarryMember(const pool::Record& from, const char* fromName, pool::Record& to, const char* toName);

// Every text of code 0 and every number 0: a record no step has written yet.
void ZeroFill(pool::Record& record);

// Every element of a member set to a text (blank-filled) or a number; the member must exist.
void SetText(pool::Record& record, const char* name, const QString& text);
void SetNumber(pool::Record& record, const char* name, qint64 number);
inline void SetText(pool::Record& record, const char* name, const char* text) {
  SetText(record, name, QString::fromLatin1(text));
}
inline void SetBlank(pool::Record& record, const char* name) { SetText(record, name, QString()); }

// A member and the value a step gives it: a text, or a number when Text is null.
struct MemberValue {
  const char* Name;
  const char* Text;
  qint64 Number;
};
inline MemberValue Txt(const char* name, const char* text) { return {name, text, 0}; }
inline MemberValue Num(const char* name, qint64 number) { return {name, nullptr, number}; }
void SetMembers(pool::Record& record, std::initializer_list<MemberValue> members);

}  // namespace upgrade
