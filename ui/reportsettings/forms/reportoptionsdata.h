#pragma once
// What the Report Options dialog edits, tab by tab: its colour lists, fonts, check boxes,
// number and text boxes and other lists with their members and Defaults values.
#include <QString>
#include <QStringList>
#include <vector>

namespace reportsettings_forms::options {

enum Tab { kGeneral = 0, kHeader1, kHeader2, kBody, kFooter, kWeb, kWebFolders, kPaper, kNotReady };

struct TabInfo {
  const char* Caption;
  const char* Letter;
  int Help;
};
extern const TabInfo kTabs[9];
// The order the loaders and savers run in.
extern const int kLoadOrder[9];

struct ColorListInfo {
  const char* List;  // the list's name = the choice member; the custom member adds "Custom"
  int Tab;
  int Default;
  qint64 DefaultCustom;
  const char* Element;  // whose samples its click refreshes; "" for none
};
const std::vector<ColorListInfo>& ColorLists();
const ColorListInfo* FindColorList(const QString& list);

// The default name of a font: the report font, ImpactFontName or VerdanaFontName.
enum class DefaultFace { Report, Impact, Verdana };
struct FontInfo {
  const char* Element;  // the four members begin with it
  int Tab;
  DefaultFace Face;
  bool Bold;
  bool Italic;
  int Size;
};
const std::vector<FontInfo>& Fonts();

struct CheckInfo {
  const char* Control;
  const char* Member;
  int Tab;
  const char* Default;  // "Y" ticked, "N" not, "T" the template's print-regions value
};
const std::vector<CheckInfo>& Checks();

// Number boxes (Integer members) and text boxes.
struct BoxInfo {
  const char* Control;
  const char* Member;
  int Tab;
  const char* Default;  // nullptr: Defaults keeps the box
  bool Number;
  bool AsTyped;      // stored as typed, not trimmed
  bool SetupMember;  // a member of the setup record
  int Width;         // characters the member holds
};
const std::vector<BoxInfo>& Boxes();

// Lists whose entries are fixed texts, stored as their index.
struct ListInfo {
  const char* Control;
  const char* Member;
  int Tab;
  QStringList Entries;
  int Default;
};
const std::vector<ListInfo>& Lists();

extern const char* const kSampleText;
extern const QStringList kThemeEntries;
extern const QStringList kBracketEntries;

}  // namespace reportsettings_forms::options
