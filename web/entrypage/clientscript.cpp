// The start of every report page: server includes, the common head, and on the pick-entry
// page the client script that fills the form, moves picked teams into later rounds and
// checks the entry before it is posted.
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

#include "bracket/geometry.h"
#include "core/numbers.h"
#include "core/state.h"
#include "pool/playertable.h"
#include "reports/html/footer.h"
#include "reports/state.h"
#include "web/entrypage/entrypage.h"
#include "web/entrypage/pagecommon.h"

namespace entrypage {

using reports::pagelines::Write;

namespace {

QString L(const char* text) { return QString::fromLatin1(text); }

// The script is built as text and written line by line.
class Script {
 public:
  // Adds one complete script line per call, so a line made of several pieces has to be joined with
  // + before it is passed. In js << a + b the + binds first, which is what the generators below
  // depend on.
  Script& operator<<(const QString& line) {
    lines_ << line;
    return *this;
  }
  Script& operator<<(const char* line) { return *this << L(line); }
  void Add(std::initializer_list<const char*> lines) {
    for (const char* line : lines) lines_ << L(line);
  }
  const QStringList& Lines() const { return lines_; }

 private:
  QStringList lines_;
};

// What the generated functions are written with, worked out once per page.
struct PageFacts {
  // The starting values describe a 64-team bracket with just the final asked for. Facts()
  // overwrites them from its arguments, the setup and the entry state before a generator reads
  // them.
  int Round = 6;
  int FirstGame = 63;
  int LastGame = 63;
  int Size = 64;
  // Can be smaller than Size. The stored team list and the game numbers that go with it are offset
  // by this count, not by Size.
  int Playing = 64;
  int BracketFirst = 1;
  int FirstRoundLast = 32;
  int LastChecked = 63;  // the last game VerifyPick looks at
  // 0 has the player ID checked as a mail address; 1 to 3 has the player info field of that number
  // checked, if the form includes it. Other values add no address check.
  int Route = 0;
  int PasswordField = 0;
  bool Complete = true;
  bool DropDown = true;
  bool Server = false;
  bool Contest = false;
  bool List = false;
  bool Hiding = false;
  bool Ties = false;
  QString IdLabel;
  // Indexed by the info number 1 to 5 itself, so entry 0 stays empty.
  QString InfoLabel[6];
};

// Gathers the values once, so that the generators for one page agree with each other.
// PlayerChecks() and VerifyPage() in particular must see the same answers, since one writes the
// functions that the other calls.
PageFacts Facts(int round, int firstGame, int lastGame) {
  PageFacts f;
  const pool::SetupRecord& s = Setup();
  f.Round = round;
  f.FirstGame = firstGame;
  f.LastGame = lastGame;
  f.Size = s.NumberOfTeams();
  f.Playing = s.NumberOfTeamsPlaying();
  f.BracketFirst = BracketFirstGame(f.Size);
  f.FirstRoundLast = FirstRoundLastGame(f.Size);
  // In a head-to-head pool the end of the range is pulled back by one game for every two places of
  // the bracket size that no team fills. With Size 64, Playing 60 and lastGame 32 the result is 32
  // - 2 = 30, so VerifyPick does not demand picks for games 31 and 32.
  f.LastChecked = IsHeadToHead() ? lastGame - static_cast<int>(core::RoundHalfEven((f.Size - f.Playing) / 2.0)) : lastGame;
  f.Route = s.Int(u"RouteUsing");
  f.PasswordField = s.Int(u"PlayerPasswordField");
  f.Complete = PairingsComplete();
  f.DropDown = DropDownStyle();
  f.Server = ServerDriven();
  f.Contest = ContestServer();
  f.List = Entry().UsePlayerList;
  f.Hiding = HidingPlayerFields();
  f.Ties = IncludeTies(round);
  f.IdLabel = s.Text(u"PlayerIDLAB").trimmed();
  for (int n = 1; n <= 5; ++n) f.InfoLabel[n] = s.Text(QStringLiteral("PlayerInfo%1LAB").arg(n)).trimmed();
  return f;
}

// The info fields whose spans the player list hides: included, and for info 1..3 not the
// field that holds the player's password.
QStringList HiddenSpanFields(const PageFacts& f) {
  QStringList fields;
  for (int n = 1; n <= 5; ++n) {
    if (!Entry().IncludePlayerInfo[static_cast<size_t>(n)]) continue;
    if (n <= 3 && n == f.PasswordField) continue;
    fields << N(n);
  }
  return fields;
}

// Writes InitWindow(), which puts the form into its starting state. The reset comes first because
// it would wipe out anything filled in before it; stored picks follow, then values from the page
// address. When MovePicksServerClient() finds no stored entry, InitWindow() ends there.
void StartUp(Script& js, const PageFacts& f) {
  js.Add({"function InitWindow() {", "  var form = document.PickEntry;", "  form.reset();"});
  if (f.Server) js.Add({"  if (!MovePicksServerClient()) return;", "  FillPicks();"});
  // A parameter that is absent comes back as an empty string and leaves its field as the reset set
  // it. Info 1 to 3 are copied as text; info 4 and 5 are treated as check boxes and ticked just
  // for the exact value "true". Fields the form lacks are passed over.
  js.Add({"  var v = Querystring_get(\"playerid\", \"\");",
          "  if (v != \"\" && form.PLAYERID) form.PLAYERID.value = v;",
          "  for (var n = 1; n <= 3; n++) {",
          "    v = Querystring_get(\"playerinfo\" + n, \"\");",
          "    if (v != \"\" && form.elements[\"PLAYERINFO\" + n]) form.elements[\"PLAYERINFO\" + n].value = v;",
          "  }",
          "  for (n = 4; n <= 5; n++) {",
          "    var box = form.elements[\"PLAYERINFO\" + n];",
          "    if (box && box.type == \"checkbox\" && Querystring_get(\"playerinfo\" + n, \"\") == \"true\") box.checked = true;",
          "  }",
          "}"});
}

// The stored entry of a database-driven or contest page: team numbers + 1 in game order
// from the bracket's first game, the marker T + 1 when the player has none.
void StoredPicks(Script& js, const PageFacts& f) {
  // Shared by the functions below: MovePicksServerClient() fills it and FillPicks() reads it, so
  // they must run in that order, as InitWindow() does.
  js << "var arrTeams = new Array();";
  js.Add({"function MovePicksServerClient() {", "  var form = document.PickEntry;",
          "  arrTeams = form.strTeams.value.split(\",\");"});
  js << QStringLiteral("  if (arrTeams[0] == \"") + N(f.Playing + 1) + QStringLiteral("\") return false;");
  js << "  form.PICKUPDATE.value = \"Y\";";
  // Game numbers end at 63 whatever the field, so a smaller field starts later. With 64 teams the
  // loop begins at game 1 and reads arrTeams[0]; with 32 teams it begins at 33 and 33 - 32 - 1
  // again gives index 0. Subtracting 1 from the stored number gives the zero-based team kept in
  // the PICK fields.
  js << QStringLiteral("  for (var g = ") + N(65 - f.Playing) + QStringLiteral("; g <= 63; g++) {");
  js << QStringLiteral("    var e = form.elements[\"PICK\" + g];");
  js << QStringLiteral("    var v = parseInt(arrTeams[g - ") + N(64 - f.Playing) + QStringLiteral(" - 1], 10) - 1;");
  js << "    if (!e || isNaN(v)) continue;";
  // Setting a list to a value it has no option for leaves nothing selected, so the index is put
  // back to 0, the no-pick line. The typeof test is needed because PickSelected() is written just
  // for pages whose games are complete. Hidden fields mixed in with the lists simply take the
  // value.
  if (f.DropDown) {
    // A drop-down takes its stored team once the earlier games have moved it there.
    js.Add({"    if (e.options) {", "      e.value = String(v);", "      if (e.selectedIndex < 0) e.selectedIndex = 0;",
            "      if (typeof PickSelected == \"function\") PickSelected(g);", "    } else {", "      e.value = v;", "    }"});
  } else {
    // Without lists this stores values alone; the team names on the page are written afterwards by
    // FillPicks().
    js << "    e.value = v;";
  }
  js.Add({"  }", "  return true;", "}"});
  js.Add({"function FillPicks() {"});
  // Starts from the first-round games: with 64 teams i runs 0 to 31 for games 1 to 32, with 32
  // teams 0 to 15 for games 33 to 48. Later rounds are reached from there by FillPickIt().
  js << QStringLiteral("  for (var i = 0; i <= ") + N(f.Playing / 2 - 1) + QStringLiteral("; i++) FillPickIt(") +
            N(64 - f.Playing + 1) + QStringLiteral(" + i, arrTeams[i]);");
  js << "}";
  // The picks already hold their stored values at this point, so old equals teamid - 1 and the
  // loop's job is to write the name into each later game where the same team was picked. Here
  // teamid counts from 1 to match the TEAM fields, while PICK values count from 0. Lists are left
  // alone, and the typeof tests cover pages where PointAndClickFunctions() was not written.
  js.Add({"function FillPickIt(pickid, teamid) {", "  var form = document.PickEntry;",
          "  var pick = form.elements[\"PICK\" + pickid];", "  if (!pick || pick.options) return;",
          "  var old = pick.value;", "  pick.value = teamid - 1;",
          "  var team = form.elements[\"TEAM\" + teamid];", "  var name = team ? team.value : \"\";",
          "  if (typeof WriteIt == \"function\") WriteIt(\"entry\" + pickid, name, \"text\");",
          "  if (typeof nextgame == \"undefined\") return;",
          "  for (var g = nextgame[pickid]; g && g <= 63; g = nextgame[g]) {",
          "    var e = form.elements[\"PICK\" + g];",
          "    if (e && e.value != 64 && e.value == old && e.value == teamid - 1) {",
          "      e.value = teamid - 1;", "      WriteIt(\"entry\" + g, name, \"text\");", "    }", "  }", "}"});
}

// Wrappers over the browser's own boxes; the title, icon and button arguments are accepted but not
// used. newPrompt() turns a cancelled prompt into an empty string, so AddNewPlayer() needs a
// single test for both cancel and blank input.
void MessageBoxes(Script& js) {
  js.Add({"function oldAlert(mess) {", "  newAlert(\" Entry Error\", mess, 3, 0);", "}",
          "function newAlert(title, mess, icon, mods) {", "  alert(mess);", "}",
          "function newConfirm(title, mess, icon, defbut, mods) {", "  return confirm(mess);", "}",
          "function newPrompt(title, mess, def) {", "  var answer = prompt(mess, def);",
          "  return (answer == null) ? \"\" : answer;", "}"});
}

// Parses the address again on each lookup. A plus sign becomes a space before unescape() runs, so
// an encoded plus survives: playerid=A+B%2B1 gives "A B+1". Pieces without an equals sign are
// skipped, and a repeated name keeps its last value. Names are matched with their case.
void QueryString(Script& js) {
  js.Add({"function Querystring() {", "  var params = new Object();", "  var query = location.search.substring(1);",
          "  var pairs = query.split(\"&\");", "  for (var i = 0; i < pairs.length; i++) {",
          "    var at = pairs[i].indexOf(\"=\");", "    if (at < 0) continue;",
          "    var key = unescape(pairs[i].substring(0, at).replace(/\\+/g, \" \"));",
          "    params[key] = unescape(pairs[i].substring(at + 1).replace(/\\+/g, \" \"));", "  }", "  return params;", "}",
          "function Querystring_get(strKey, strDefault) {", "  var value = Querystring()[strKey];",
          "  return (value == null) ? strDefault : value;", "}"});
}

// escapeVal() copies the visible comment box into the PLAYERCOMMENT field with its line ends
// replaced. The two-character line end is listed first in the pattern so that it yields one
// replacement instead of two. imposeMaxLength() just reports whether the text is within the limit;
// it does not cut it.
void Comments(Script& js) {
  js.Add({"function escapeVal(textarea, replaceWith) {",
          "  document.PickEntry.PLAYERCOMMENT.value = textarea.value.replace(/\\r\\n|\\n|\\r/g, replaceWith);", "}",
          "function imposeMaxLength(Object, MaxLen) {", "  return (Object.value.length <= MaxLen);", "}"});
}

// Writes AddNewPlayer(), which asks for an ID and appends it to the player list. It does nothing
// on a blank answer and refuses an ID already listed, ignoring case and outer spaces.
void NewPlayer(Script& js, const PageFacts& f) {
  js.Add({"function ltrim(s) {", "  return s.replace(/^\\s+/, \"\");", "}", "function rtrim(s) {",
          "  return s.replace(/\\s+$/, \"\");", "}", "function trim(s) {", "  return rtrim(ltrim(s));", "}",
          "function AddNewPlayer() {", "  var list = document.PickEntry.PLAYERID;"});
  js << QStringLiteral("  var id = trim(newPrompt(\"New Player\", ") + JsString(QStringLiteral("Please enter: ") + f.IdLabel) +
            QStringLiteral(", \"\"));");
  // The search starts at 1 because option 0 does not stand for a player. The NewPlayer class is
  // what PlayerIDChange() later recognises the added line by. Selecting an option from script
  // fires no change event, so that function is called by hand, if the page has it.
  js.Add({"  if (id == \"\") return;", "  for (var i = 1; i < list.options.length; i++) {",
          "    if (trim(list.options[i].text).toLowerCase() == id.toLowerCase()) {",
          "      oldAlert(\" An entry with this value is already being used.\");", "      return;", "    }", "  }",
          "  var added = new Option(id, id);", "  added.className = \"NewPlayer\";",
          "  list.options[list.options.length] = added;", "  list.selectedIndex = list.options.length - 1;",
          "  if (typeof PlayerIDChange == \"function\") PlayerIDChange();", "}"});
}

// Writes the functions that carry a picked team forward. PickSelected() passes the choice to
// MoveTeam(), which places it in the next game's list; ParsePick() then clears later rounds that
// relied on a choice now replaced.
void DropDownFunctions(Script& js, const PageFacts& f) {
  js.Add({"function PickSelected(GameNumber) {", "  var list = document.PickEntry.elements[\"PICK\" + GameNumber];",
          "  if (!list || !list.options || list.selectedIndex < 0) return;",
          "  var chosen = list.options[list.selectedIndex];"});
  // Picks from FirstGame onward are not carried further. With FirstGame 63 that stops the final
  // alone.
  js << QStringLiteral("  if (GameNumber >= ") + N(f.FirstGame) + QStringLiteral(") return;");
  // Two neighbouring games feed one: game 5 gives (5 + 1) / 2 + 32 = 35 at position 1, game 6
  // gives 6 / 2 + 32 = 35 at position 2, option 0 being the no-pick line. MoveTeam() must note
  // wasPicked before it replaces the option, since the replacement disturbs the selection. If the
  // replaced team was the pick, ParsePick() resets each following list along the path up to game
  // 63.
  js.Add({"  MoveTeam(GetNextGame(GameNumber), GetGamePosition(GameNumber), chosen.text, chosen.value);", "}",
          "function GetGamePosition(GameNumber) {", "  return (GameNumber % 2 == 1) ? 1 : 2;", "}",
          "function GetNextGame(GameNumber) {", "  if (GameNumber >= 63) return 64;",
          "  return (GameNumber % 2 == 1) ? (GameNumber + 1) / 2 + 32 : GameNumber / 2 + 32;", "}",
          "function MoveTeam(GameNumber, NumOption, TeamToMove, PickedPosition) {",
          "  var list = document.PickEntry.elements[\"PICK\" + GameNumber];", "  if (!list || !list.options) return;",
          "  if (TeamToMove == \"---- No Pick ----\") TeamToMove = \"\";",
          "  var wasPicked = (list.selectedIndex == NumOption);",
          "  var moved = new Option(TeamToMove, TeamToMove == \"\" ? \"\" : PickedPosition);",
          "  if (TeamToMove == \"\") moved.className = \"NoPickMade\";", "  list.options[NumOption] = moved;",
          "  if (wasPicked) {", "    list.selectedIndex = 0;",
          "    if (GameNumber != 63) ParsePick(GetNextGame(GameNumber), GetGamePosition(GameNumber));", "  }", "}",
          "function ParsePick(GameNumber, NumOption) {",
          "  var list = document.PickEntry.elements[\"PICK\" + GameNumber];", "  if (!list || !list.options) return;",
          "  list.selectedIndex = 0;", "  var empty = new Option(\"\", \"\");", "  empty.className = \"NoPickMade\";",
          "  list.options[NumOption] = empty;",
          "  if (GameNumber < 63) ParsePick(GetNextGame(GameNumber), GetGamePosition(GameNumber));", "}"});
}

// Writes the functions for pages where teams are clicked and the picks sit in plain fields. The
// nextgame table gives the same numbers as GetNextGame() on drop-down pages: 5 and 6 both lead to
// 35. Entry 63 is never set, which ends the loops that follow the table. WriteIt() inserts team
// names as plain text; markup is used when the type is not "text".
void PointAndClickFunctions(Script& js, const PageFacts& f) {
  js.Add({"var spacer = \"&nbsp\";", "var nextgame = new Array(64);",
          "for (var ng = 1; ng <= 62; ng++) nextgame[ng] = Math.floor((ng + 1) / 2) + 32;",
          "function WriteIt(id, text, innertype) {", "  var element = document.getElementById(id);",
          "  if (!element) return;", "  if (innertype == \"text\") {", "    element.textContent = text;", "  } else {",
          "    element.innerHTML = text;", "  }", "}", "function PickIt(pickid, teamid) {",
          "  var form = document.PickEntry;", "  var pick = form.elements[\"PICK\" + pickid];", "  if (!pick) return;",
          "  var old = pick.value;"});
  // Past the first round teamid is not a team but the number of the earlier game whose winner is
  // being advanced. For PickIt(35, 5) with PICK5 holding 9, teamid becomes 10, PICK35 is set to 9
  // and the name comes from TEAM10.
  js << QStringLiteral("  if (pickid > ") + N(f.FirstRoundLast) + QStringLiteral(") {");
  // A value of 64 means no pick, so an undecided earlier game advances nobody. When a pick
  // changes, later games that held the old team are handed to the new one instead of being
  // emptied. The test against 64 keeps a first pick, where old is 64, from filling later games
  // that are still open.
  js.Add({"    var from = form.elements[\"PICK\" + teamid];", "    if (!from || from.value == 64) return;",
          "    teamid = parseInt(from.value, 10) + 1;", "  }", "  if (old == teamid - 1) return;",
          "  pick.value = teamid - 1;", "  var name = form.elements[\"TEAM\" + teamid].value;",
          "  WriteIt(\"entry\" + pickid, name, \"text\");",
          "  for (var g = nextgame[pickid]; g && g <= 63; g = nextgame[g]) {",
          "    var later = form.elements[\"PICK\" + g];",
          "    if (later && later.value != 64 && later.value == old && later.value != teamid - 1) {",
          "      later.value = teamid - 1;", "      WriteIt(\"entry\" + g, name, \"text\");", "    }", "  }", "}"});
}

// IsHidden() is false for an element that does not exist, so a check on a field without a span
// still runs. IsMailAddress() asks for an at sign and a dot somewhere in the text and nothing
// more.
void ShowHideHelpers(Script& js) {
  js.Add({"function SetShown(id, shown) {", "  var element = document.getElementById(id);",
          "  if (element) element.style.display = shown ? \"\" : \"none\";", "}", "function IsHidden(id) {",
          "  var element = document.getElementById(id);", "  return element != null && element.style.display == \"none\";",
          "}", "function IsMailAddress(text) {",
          "  return !(text == \" \" || text.indexOf(\"@\") < 0 || text.indexOf(\".\") < 0);", "}"});
}

// Writes PlayerIDChange(), which shows the info fields when no listed player is chosen or the
// chosen one was just added, and hides them for an existing player. The player checks let hidden
// fields 1 to 3 pass, so an existing player need not retype them. USEEXISTING carries the same
// decision with the posted form.
void PlayerIdChange(Script& js, const PageFacts& f) {
  js.Add({"function PlayerIDChange() {", "  var form = document.PickEntry;", "  var index = form.PLAYERID.selectedIndex;",
          "  var chosen = form.PLAYERID.options[index];",
          "  var shown = (index <= 0 || index > parseInt(form.PLAYERIDCOUNT.value, 10) ||",
          "               (chosen && chosen.className == \"NewPlayer\"));", "  SetShown(\"newbut\", shown);"});
  for (const QString& n : HiddenSpanFields(f)) {
    js << QStringLiteral("  SetShown(\"p") + n + QStringLiteral("h\", shown);");
    js << QStringLiteral("  SetShown(\"p") + n + QStringLiteral("d\", shown);");
  }
  js.Add({"  if (shown) {", "    form.USEEXISTING.value = \"N\";", "  } else {"});
  // The same index is used for both lists, so REPICKEMAIL must hold its options in the order of
  // the PLAYERID list.
  if (Entry().EntryMailListMode) js << "    if (form.REPICKEMAIL) form.REPICKEMAIL.selectedIndex = index;";
  js.Add({"    form.USEEXISTING.value = \"Y\";", "  }", "}"});
}

// One check: the failing condition, its message and the field that gets the focus.
void Check(Script& js, const QString& name, const QStringList& body) {
  js << QStringLiteral("function ") + name + QStringLiteral("() {");
  js << "  var form = document.PickEntry;";
  for (const QString& line : body) js << QStringLiteral("  ") + line;
  js << "  return true;";
  js << "}";
}
// Builds a single script line that shows the message, moves the focus and returns false. The focus
// call is wrapped in try because a field that cannot take the focus may throw, and the return must
// still be reached or the failure would be lost.
QString Fail(const QString& condition, const QString& message, const QString& field) {
  QString focus = field.isEmpty() ? QString() : QStringLiteral(" try { form.") + field + QStringLiteral(".focus(); } catch (e) {}");
  return QStringLiteral("if (") + condition + QStringLiteral(") { oldAlert(") + JsString(message) + QStringLiteral(");") + focus +
         QStringLiteral(" return false; }");
}

// Writes one function per check that applies to this page. The conditions here must stay in step
// with those in VerifyPage(): a check called there without being written here would stop the
// script with an error.
void PlayerChecks(Script& js, const PageFacts& f) {
  const reports::WebEntryState& e = Entry();
  // With a player list the first option does not count as a choice, hence the test on the index;
  // otherwise the ID is a typed text and must not be empty.
  if (!f.Contest) {
    Check(js, QStringLiteral("PlayerIDCheck"),
          {f.List ? Fail(QStringLiteral("form.PLAYERID.selectedIndex <= 0"), QStringLiteral(" You must select: ") + f.IdLabel + QLatin1Char('.'),
                         QStringLiteral("PLAYERID"))
                  : Fail(QStringLiteral("form.PLAYERID.value == \"\""), QStringLiteral(" You must enter: ") + f.IdLabel + QLatin1Char('.'),
                         QStringLiteral("PLAYERID"))});
  }
  if (f.Route == 0) {
    Check(js, QStringLiteral("PlayerIDMailCheck"),
          {Fail(QStringLiteral("!IsMailAddress(form.PLAYERID.value)"),
                QStringLiteral(" You must enter a valid e-mail address for the ") + f.IdLabel + QLatin1Char('.'), QStringLiteral("PLAYERID"))});
  }
  if (!e.EntryPassword.trimmed().isEmpty()) {
    // The page carries a salted digest of the password, never the word itself.
    const QString salt = QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, QLatin1Char('0'));
    js << QStringLiteral("var pSalt = ") + JsString(salt) + QLatin1Char(';');
    // PasswordDigest() here and Sha256Hex() in the page must hash the same text: the salt first,
    // then the word in lower case. Because both sides fold the case, "Pool" and "pool" are
    // accepted alike.
    js << QStringLiteral("var pCheck = ") + JsString(PasswordDigest(salt, e.EntryPassword.trimmed().toLower())) + QLatin1Char(';');
    Check(js, QStringLiteral("PlayerPasswordCheck"),
          {Fail(QStringLiteral("form.PLAYERPASSWORD.value == \"\""),
                QStringLiteral(" You must enter the pool password to submit your entry."), QStringLiteral("PLAYERPASSWORD")),
           Fail(QStringLiteral("Sha256Hex(pSalt + form.PLAYERPASSWORD.value.toLowerCase()) != pCheck"),
                QStringLiteral(" The pool password that you have entered is not correct.  If you continue to have problems, "
                               "please contact your pool manager."),
                QStringLiteral("PLAYERPASSWORD"))});
  }
  for (int n = 1; n <= 3; ++n) {
    const QString field = QStringLiteral("PLAYERINFO%1").arg(n);
    const QString span = QStringLiteral("IsHidden(\"p%1d\")").arg(n);
    if (e.RequirePlayerInfo[static_cast<size_t>(n)]) {
      // The hidden test stands first so that a blank field does not block a player whose details
      // are already held.
      Check(js, QStringLiteral("PlayerInfo%1Check").arg(n),
            {QStringLiteral("if (") + span + QStringLiteral(") return true;"),
             Fail(QStringLiteral("form.") + field + QStringLiteral(".value == \"\""),
                  QStringLiteral(" You must enter: ") + f.InfoLabel[n] + QLatin1Char('.'), field)});
    }
    if (f.Route == n && e.IncludePlayerInfo[static_cast<size_t>(n)]) {
      QStringList body = {QStringLiteral("if (") + span + QStringLiteral(") return true;")};
      // An optional address may be left blank but must look right once something is typed. For a
      // required field the line is not needed, because its own check runs earlier and has already
      // refused a blank.
      if (!e.RequirePlayerInfo[static_cast<size_t>(n)]) body << QStringLiteral("if (form.") + field + QStringLiteral(".value == \"\") return true;");
      body << Fail(QStringLiteral("!IsMailAddress(form.") + field + QStringLiteral(".value)"),
                   QStringLiteral(" You must enter a valid e-mail address for the ") + f.InfoLabel[n] + QLatin1Char('.'), field);
      Check(js, QStringLiteral("PlayerInfo%1MailCheck").arg(n), body);
    }
  }
  if (SpecialAccount()) {
    Check(js, QStringLiteral("SendToCheck"),
          {QStringLiteral("if (!form.ADMINEMAIL) return true;"),
           Fail(QStringLiteral("form.ADMINEMAIL.value == \"\""), QStringLiteral(" You must enter: Send Picks To."), QStringLiteral("ADMINEMAIL")),
           Fail(QStringLiteral("!IsMailAddress(form.ADMINEMAIL.value)"),
                QStringLiteral(" You must enter a valid e-mail address for the Send Picks To entry."), QStringLiteral("ADMINEMAIL"))});
  }
}

// Writes the checks on picks, confidence points and tie breaker. It is called just when the
// pairings are complete, the same condition under which VerifyPage() lists these checks.
void GameChecks(Script& js, const PageFacts& f) {
  // The blank test must come before the numeric one, since IsTieBreakerNumeric() finds no wrong
  // character in an empty text and returns true. Digits alone are accepted, so "-3" and "4.5" are
  // refused.
  if (f.Ties) {
    Check(js, QStringLiteral("TieBreakerPointsCheck"),
          {Fail(QStringLiteral("form.TIEBREAKER.value == \"\""), QStringLiteral(" You must enter: Tie Breaker Points."), QStringLiteral("TIEBREAKER")),
           Fail(QStringLiteral("!IsTieBreakerNumeric(form.TIEBREAKER.value)"), QStringLiteral(" Tie Breaker Points must be numeric."),
                QStringLiteral("TIEBREAKER"))});
  }
  js.Add({"function IsTieBreakerNumeric(sText) {", "  var ValidChars = \"0123456789\";",
          "  for (var i = 0; i < sText.length; i++) {", "    if (ValidChars.indexOf(sText.charAt(i)) == -1) return false;",
          "  }", "  return true;", "}"});
  const reports::WebEntryState& e = Entry();
  QStringList fixed;
  // The limit of 63 keeps the index within the game numbers even if LastChecked were larger.
  for (int g = f.BracketFirst; g <= f.LastChecked && g <= 63; ++g) {
    if (e.EntryFixedGame[static_cast<size_t>(g)]) fixed << N(g);
  }
  js << "function VerifyPick() {";
  js.Add({"  var form = document.PickEntry;", "  var missing = 0;", "  var games = 0;"});
  js << QStringLiteral("  for (var g = ") + N(f.BracketFirst) + QStringLiteral("; g <= ") + N(f.LastChecked) + QStringLiteral("; g++) {");
  if (f.DropDown) {
    // Fixed games are skipped and count neither as games nor as missing. Games 3 and 7 give the
    // condition g == 3 || g == 7; with none fixed the word false stands in, because an empty
    // condition would not parse.
    js << QStringLiteral("    if (") + (fixed.isEmpty() ? QStringLiteral("false") : QStringLiteral("g == ") + fixed.join(QStringLiteral(" || g == "))) +
              QStringLiteral(") continue;");
    // Counts just the games whose list is on the page, so a round that is not shown cannot be
    // reported as missing. The no-pick text must match the option text exactly, as it must in
    // MoveTeam().
    js.Add({"    var list = form.elements[\"PICK\" + g];", "    if (!list || !list.options) continue;", "    games++;",
            "    var text = list.selectedIndex < 0 ? \"\" : list.options[list.selectedIndex].text;",
            "    if (text == \"---- No Pick ----\" || text == \"\") missing++;"});
  } else {
    js.Add({"    var pick = form.elements[\"PICK\" + g];", "    if (!pick) continue;", "    games++;",
            "    if (pick.value == 64) {", "      missing++;"});
    // Gives an unpicked game a visible blank mark in place of a name. It contains markup, so
    // WriteIt() is called with "html".
    if (e.UseMissingPicks) {
      js << QStringLiteral("      WriteIt(\"entry\" + g, \"<span class=missingpick>") + QStringLiteral("&nbsp;").repeated(7) +
                QStringLiteral("</span>\", \"html\");");
    }
    js << "    }";
  }
  js << "  }";
  // A survivor entry needs one pick in all: with 10 games on the page, 9 must be missing. In other
  // pools a single missing pick is enough to refuse the entry.
  if (pool::IsSurvivorPool(pool::state())) {
    js << "  if (missing != games - 1) { oldAlert(\" You must enter exactly one selection.\"); return false; }";
  } else {
    js << "  if (missing > 0) { oldAlert(\" You must enter a selection for every game.\"); return false; }";
  }
  js.Add({"  return true;", "}"});
  if (ConfidencePoints()) {
    // One value for each game of the first round, so 64 teams give the values 1 to 32.
    const int values = static_cast<int>(core::RoundHalfEven(f.Playing / 2.0));
    js.Add({"function VerifyConfidence() {", "  var form = document.PickEntry;",
            "  if (!form.elements[\"CONFIDENCE1\"]) return true;"});
    js << QStringLiteral("  for (var v = 1; v <= ") + N(values) + QStringLiteral("; v++) {");
    // For each value the fields are counted from CONFIDENCE1 up to the first number that does not
    // exist, so they have to be numbered without gaps. A count of 0 or of more than 1 stops at
    // that value with its own message.
    js.Add({"    var used = 0;", "    for (var n = 1; form.elements[\"CONFIDENCE\" + n]; n++) {",
            "      if (form.elements[\"CONFIDENCE\" + n].value == v) used++;", "    }",
            "    if (used == 0) { oldAlert(' You must assign a confidence point of ' + v + ' to a game.'); return false; }",
            "    if (used > 1) { oldAlert(' You have assigned a confidence point of ' + v + ' to more than 1 game.'); return false; }",
            "  }", "  return true;", "}"});
  }
}

// Lists the checks in the order the player meets them and writes VerifyPage(), which stops at the
// first one that fails, so one message appears at a time. The conditions repeat those under which
// the check functions were written.
void VerifyPage(Script& js, const PageFacts& f) {
  const reports::WebEntryState& e = Entry();
  QStringList checks;
  if (!f.Contest) checks << QStringLiteral("PlayerIDCheck");
  if (!e.EntryPassword.trimmed().isEmpty()) checks << QStringLiteral("PlayerPasswordCheck");
  if (f.Route == 0) checks << QStringLiteral("PlayerIDMailCheck");
  for (int n = 1; n <= 3; ++n) {
    if (e.RequirePlayerInfo[static_cast<size_t>(n)]) checks << QStringLiteral("PlayerInfo%1Check").arg(n);
    if (f.Route == n && e.IncludePlayerInfo[static_cast<size_t>(n)]) checks << QStringLiteral("PlayerInfo%1MailCheck").arg(n);
  }
  if (SpecialAccount()) checks << QStringLiteral("SendToCheck");
  if (f.Complete) {
    checks << QStringLiteral("VerifyPick");
    if (ConfidencePoints()) checks << QStringLiteral("VerifyConfidence");
    if (f.Ties) checks << QStringLiteral("TieBreakerPointsCheck");
  }
  js << "function VerifyPage() {";
  for (const QString& check : checks) js << QStringLiteral("  if (!") + check + QStringLiteral("()) return false;");
  // Runs after the checks have passed, so the comment is copied into its posted field just before
  // the form goes out. escapeVal() exists under the same AllowComments condition.
  if (e.AllowComments) js << "  escapeVal(document.PickEntry.PLAYERCOMMENTINPUT, \"<br>\");";
  js.Add({"  return true;", "}"});
}

// SHA-256 of the text's UTF-8 bytes as lower-case hex, for the pool password check:
// browsers offer no digest function on pages served over plain http.
void DigestFunction(Script& js) {
  // The inner unescape(encodeURIComponent()) turns the text into one character per UTF-8 byte. The
  // bytes are padded to a multiple of 64: "abc" is 3 bytes, plus the 0x80 mark, zeros up to 56 and
  // 8 length bytes holding 24 bits, which makes one block. The "| 0" after each sum cuts it back
  // to 32 bits; without it the numbers would grow and lose their low bits.
  js.Add({"function Sha256Hex(text) {",
          "  var k = [0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,",
          "    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,",
          "    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,",
          "    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,",
          "    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,",
          "    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,",
          "    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,",
          "    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2];",
          "  var h = [0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19];",
          "  var s = unescape(encodeURIComponent(text));", "  var bytes = [];",
          "  for (var i = 0; i < s.length; i++) bytes.push(s.charCodeAt(i));", "  var bits = bytes.length * 8;",
          "  bytes.push(0x80);", "  while (bytes.length % 64 != 56) bytes.push(0);",
          "  for (i = 7; i >= 0; i--) bytes.push(i >= 4 ? 0 : (bits >>> (8 * i)) & 255);", "  var w = new Array(64);",
          "  for (var at = 0; at < bytes.length; at += 64) {", "    for (i = 0; i < 16; i++) {",
          "      w[i] = (bytes[at + 4 * i] << 24) | (bytes[at + 4 * i + 1] << 16) | (bytes[at + 4 * i + 2] << 8) | bytes[at + 4 * i + 3];",
          "    }", "    for (i = 16; i < 64; i++) {", "      var x = w[i - 15], y = w[i - 2];",
          "      var s0 = ((x >>> 7) | (x << 25)) ^ ((x >>> 18) | (x << 14)) ^ (x >>> 3);",
          "      var s1 = ((y >>> 17) | (y << 15)) ^ ((y >>> 19) | (y << 13)) ^ (y >>> 10);",
          "      w[i] = (w[i - 16] + s0 + w[i - 7] + s1) | 0;", "    }",
          "    var a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];",
          "    for (i = 0; i < 64; i++) {",
          "      var t1 = (hh + (((e >>> 6) | (e << 26)) ^ ((e >>> 11) | (e << 21)) ^ ((e >>> 25) | (e << 7))) +",
          "                ((e & f) ^ (~e & g)) + k[i] + w[i]) | 0;",
          "      var t2 = ((((a >>> 2) | (a << 30)) ^ ((a >>> 13) | (a << 19)) ^ ((a >>> 22) | (a << 10))) +",
          "                ((a & b) ^ (a & c) ^ (b & c))) | 0;",
          "      hh = g; g = f; f = e; e = (d + t1) | 0; d = c; c = b; b = a; a = (t1 + t2) | 0;", "    }",
          "    h[0] = (h[0] + a) | 0; h[1] = (h[1] + b) | 0; h[2] = (h[2] + c) | 0; h[3] = (h[3] + d) | 0;",
          "    h[4] = (h[4] + e) | 0; h[5] = (h[5] + f) | 0; h[6] = (h[6] + g) | 0; h[7] = (h[7] + hh) | 0;", "  }",
          "  var hex = \"\";", "  for (i = 0; i < 8; i++) {",
          "    for (var j = 28; j >= 0; j -= 4) hex += \"0123456789abcdef\".charAt((h[i] >>> j) & 15);", "  }",
          "  return hex;", "}"});
}

// Assembles the script from the parts this page needs. Function declarations are available
// throughout a script block, so their order is free; what must hold is that the conditions here
// match those in StartUp(), PlayerChecks() and VerifyPage().
QStringList EntryScript(int round, int firstGame, int lastGame) {
  const PageFacts f = Facts(round, firstGame, lastGame);
  const reports::WebEntryState& e = Entry();
  const bool games = f.Complete;  // never on the pre-registration page
  Script js;
  StartUp(js, f);
  if (f.Server) StoredPicks(js, f);
  MessageBoxes(js);
  QueryString(js);
  if (e.AllowComments) Comments(js);
  if (f.List && e.AllowNewPlayers) NewPlayer(js, f);
  // One style or the other is written, never both, and neither while the pairings are incomplete.
  // That is why StoredPicks() tests for PickSelected, WriteIt and nextgame before using them.
  if (games && f.DropDown) DropDownFunctions(js, f);
  if (games && !f.DropDown) PointAndClickFunctions(js, f);
  ShowHideHelpers(js);
  if (!f.Contest && f.Hiding) PlayerIdChange(js, f);
  if (!e.EntryPassword.trimmed().isEmpty()) DigestFunction(js);
  PlayerChecks(js, f);
  if (games) GameChecks(js, f);
  VerifyPage(js, f);
  // The comment marks keep browsers without script support from showing the code as text. The
  // closing mark sits behind two slashes so that the script engine skips it.
  QStringList lines = {L("<script language=JavaScript>"), L("<!--")};
  lines << js.Lines();
  lines << L("// -->") << L("</script>");
  return lines;
}

// Naming the main window lets a pop-up address it by that name. The pop-up has a fixed name too,
// so a second call loads into the window already open.
void PopUpScript() {
  Write({"<script language=JavaScript>", "<!--", "window.name = \"mainWin\";", "function popUp(url) {",
         "  window.open(url, \"win\", \"toolbar=0,location=0,directories=0,status=1,menubar=1,scrollbars=1,resizable=1,"
         "width=500,height=450\");",
         "}", "// -->", "</script>"});
}

}  // namespace

// Must give the same result as Sha256Hex() in the page: UTF-8 bytes and lower-case hex. The word
// is hashed as it is passed, so trimming and lower-casing are up to the caller.
QString PasswordDigest(const QString& salt, const QString& word) {
  return QString::fromLatin1(QCryptographicHash::hash((salt + word).toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Writes the top of a page in its fixed order: server includes and access calls, the common head,
// the client script, then the end of the head, the start of the body and the custom header.
void WriteEntryPageScript(int entryRound, int firstGame, int lastGame) {
  const QString code = reports::state().ReportCode;
  const bool entryPage = code == QLatin1String("TE");
  if (entryPage && SpecialAccount()) Write(QStringLiteral("<!--#include file=\"simpleentry2013_common.asp\" -->"));
  if (ContestServer()) {
    Write({"<!--#include VIRTUAL=\"/SysIncludes/pagetop.asp\" -->", "<!--#include file=\"key.asp\" -->",
           "<!--#include VIRTUAL=\"/ContestIncludes/contestserver_common.asp\" -->"});
    if (entryPage) Write(QStringLiteral("<%SecurePage(\"tournamententry.asp\")%>"));
    if (code == QLatin1String("PL")) Write(QStringLiteral("<%SecureAdminPage(\"\")%>"));
    // Report codes NW, PZ, RU and RP go without this call. The entry page and PL get it in
    // addition to their own call above.
    if (!reports::pagelines::Is(code, {"NW", "PZ", "RU", "RP"})) Write(QStringLiteral("<%SiteSecurePage(thisPage)%>"));
  }
  WriteEntryPageAspHead();
  // Tested after the common head has been written; an abort leaves the page at that point, with no
  // script and no body started.
  if (core::state().AbortRequested == QLatin1String("Y")) return;
  // The form script goes to the full entry form alone, so other report pages pay nothing for it.
  if (entryPage && FullForm()) {
    for (const QString& line : EntryScript(entryRound, firstGame, lastGame)) Write(line);
  }
  if (code == QLatin1String("TR") && Report().Text(u"GameSummary") == QLatin1String("Y")) PopUpScript();
  Write(QStringLiteral("</head>"));
  Write(QStringLiteral("<body>"));
  // Comes after the body has been opened, since the custom header is page content. A blank file
  // name leaves it out.
  if (!Report().Text(u"HeaderHTMLFile").trimmed().isEmpty()) reports::IncludeCustomHtml(QStringLiteral("header"), false);
}

}  // namespace entrypage
