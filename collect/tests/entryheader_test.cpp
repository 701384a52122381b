// The header checks of the analyse pass: the questions and messages of a mismatch, their
// answers and the labels they mark, and the missing-header questions.
#include "tests/support/webinfixture.h"

namespace {

using collecttest::WebInFixture;
using testsupport::answerer;

// Short names for the two answers keep the case tables readable; each one is queued as the user's
// reply to one question box.
constexpr int Y = core::IDYES;
constexpr int N = core::IDNO;

// Builds faulty header files for the tests. The fixture base supplies the pool, the session, the
// fake view that records label texts and colours, and the default header that the pool accepts.
class EntryHeaderTest : public WebInFixture {
 protected:
  // The header lines with the line of a key replaced (or removed when line is empty).
  QStringList HeaderWith(const std::vector<std::pair<QString, QString>>& changes) {
    // The default header is the starting point, so a case holds just the faults it names.
    QStringList lines = webscripts::HeaderLines(Header());
    for (const auto& [key, line] : changes) {
      for (qsizetype i = 0; i < lines.size(); ++i) {
        // The = is part of the match, so a key that is only the beginning of a longer key does not
        // hit the wrong line. A key that is not found changes nothing and raises no error, so a
        // misspelt key leaves the header intact.
        if (!lines[i].startsWith(key + QLatin1Char('='))) continue;
        // Emptiness is judged on the whole line, not on the value: "PLAYERINFO5REQ=" keeps the
        // line with an empty value, while "" removes the line itself.
        if (line.isEmpty()) {
          lines.removeAt(i);
        } else {
          lines[i] = line;
        }
        // Leaving after the first hit also keeps the index valid, because removeAt has just
        // shifted the later lines down by one.
        break;
      }
    }
    return lines;
  }
};

// The trailing blank that causes this mismatch does not appear in the message: "VERSION=2013 " is
// reported as VERSION=2013, so expected and found text look alike.
const QString kA = QStringLiteral(
    "An invalid version number was found.\n\nExpecting: VERSION=2013 instead found:\n\nVERSION=2013\n\nContinue anyway?");

// Each row lays a file with its changes, queues the answers, runs Analyze and then compares the
// boxes, the import button and the labels. Rows with an answer end in a question the user may
// override; rows titled as a message are refusals that no answer can lift.
TEST_F(EntryHeaderTest, MismatchesAskOrRefuse) {
  // Gives region 2 a known name that differs from the North used in the mismatch row, and that the
  // QUADRANT2 prompt quotes as "Your Region".
  P().Setup.SetText(u"Region2", QStringLiteral("West"));
  const struct Case {
    const char* name;
    // Each pair is a key and the complete line that takes its place, key included.
    std::vector<std::pair<QString, QString>> changes;
    // One answer for each question, in the order asked. It stays empty when the file is accepted
    // silently or refused outright.
    std::vector<int> answers;
    // The expected result of Analyze, and also the expected state of the import button.
    bool passes;
    QString prompt;  // the last box's text
    QString title;
    QString label;   // the label marked red, and its text ("" when only coloured)
    QString labelText;
  } kCases[] = {
      {"A, Yes: a blank after the version is a mismatch", {{"VERSION", "VERSION=2013 "}}, {Y}, true, kA,
       "Load Web Picks", "", ""},
      {"A, No", {{"VERSION", "VERSION=2013 "}}, {N}, false, kA, "Load Web Picks", "LAB_Version", "* 2013 *"},
      {"B", {{"POOLTYPE", "POOLTYPE=7"}}, {}, false,
       "An invalid pool type was found.\n\nExpecting: POOLTYPE=1 instead found:\n\nPOOLTYPE=7\n\nThe pool types must "
       "match in order to load the file into your pool.",
       "Brackora Pro Message", "", ""},
      {"C", {{"POOLSIZE", "POOLSIZE=32"}}, {}, false,
       "An inconsistent pool size was found.\n\nExpecting: POOLSIZE=64 instead found:\n\nPOOLSIZE=32\n\nThe pool sizes "
       "must match in order to load the file into your pool.",
       "Brackora Pro Message", "LAB_PoolSize", "* 32 *"},
      {"D, No", {{"TEAMSIZE", "TEAMSIZE=60"}}, {N}, false,
       "An inconsistent pool size was found.\n\nExpecting: TEAMSIZE=64 instead found:\n\nTEAMSIZE=60\n\nLoading picks "
       "where the sizes do not match will cause errors.\n\nContinue anyway?",
       "Load Web Picks", "LAB_PoolSize", "* 60 *"},
      {"E: case and blanks do not count", {{"QUADRANT1", "QUADRANT1=east "}}, {}, true, "", "", "", ""},
      {"E, No", {{"QUADRANT2", "QUADRANT2=North"}}, {N}, false,
       "The QUADRANT2 setting in the file does not match the region specified in the pool your are trying to load "
       "into.\n\nLoad Region: North\nYour Region: West\n\nLoading picks where the regions do not align will cause "
       "errors.\n\nContinue anyway?",
       "Load Web Picks", "LAB_Region2", ""},
      {"F, No", {{"INCLUDETIES", "INCLUDETIES=X"}}, {N}, false,
       "An invalid Include Ties value was found.\n\nExpecting: INCLUDETIES=Y or INCLUDETIES=N instead "
       "found:\n\nINCLUDETIES=X\n\nContinue anyway?",
       "Load Web Picks", "LAB_IncTies", "* X *"},
      {"G, No", {{"PLAYERINFO3INC", "PLAYERINFO3INC=maybe"}}, {N}, false,
       "An invalid Include Player Info3 value was found.\n\nExpecting: PLAYERINFO3INC=Y or PLAYERINFO3INC=N instead "
       "found:\n\nPLAYERINFO3INC=maybe\n\nContinue anyway?",
       "Load Web Picks", "LAB_Inc3", "* maybe *"},
      {"H for field 2, No", {{"PLAYERINFO2REQ", "PLAYERINFO2REQ=q"}}, {N}, false,
       "An invalid require Player Info2 value was found.\n\nExpecting: PLAYERINFO2REQ=Y or PLAYERINFO2REQ=N instead "
       "found:\n\nPLAYERINFO2REQ=q\n\nContinue anyway?",
       "Load Web Picks", "LAB_Req2", "* q *"},
      {"H for field 5, Yes", {{"PLAYERINFO5REQ", "PLAYERINFO5REQ="}}, {Y}, true,
       "An invalid Require Player Info5 value was found.\n\nExpecting: PLAYERINFO5REQ=Y or PLAYERINFO5REQ=N instead "
       "found:\n\nPLAYERINFO5REQ=\n\nContinue anyway?",
       "Load Web Picks", "", ""},
      {"a missing pool type after Yes to the version", {{"VERSION", "VERSION=2012"}, {"POOLTYPE", ""}}, {Y}, false,
       "No pool type was found.\n\nExpecting: POOLTYPE=1\n\nThe pool type is required in order to load the file into "
       "your pool.",
       "Brackora Pro Message", "", ""},
      {"a missing pool size", {{"POOLSIZE", ""}}, {}, false,
       "No pool size was found.\n\nExpecting: POOLSIZE=64\n\nThe pool size is required in order to load the file into "
       "your pool.",
       "Brackora Pro Message", "LAB_PoolSize", "* NONE *"},
      {"a missing version, No", {{"VERSION", ""}}, {N}, false,
       "No version number was found.\n\nExpecting: VERSION=2013\n\nContinue anyway?", "Load Web Picks", "LAB_Version",
       "* NONE *"},
      {"a missing team size, No", {{"TEAMSIZE", ""}}, {N}, false,
       "No pool size was found.\n\nExpecting: TEAMSIZE=64\n\nLoading picks may cause errors.\n\nContinue anyway?",
       "Load Web Picks", "LAB_PoolSize", "* NONE *"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    // A new view ensures that red labels and texts found below were set by this case and not by
    // the row before it.
    view = collecttest::FakeWebInView{};
    Lay(HeaderWith(c.changes) + QStringList{Line(QStringLiteral("Ann"))});
    // The answers must be queued before Analyze, which asks its questions while it runs.
    for (int answer : c.answers) answerer().ExpectQuestion(answer);
    EXPECT_EQ(Session().Analyze(), c.passes);
    // No answer may be left over; a leftover would mean that an expected question was never asked.
    EXPECT_EQ(answerer().PendingAnswers(), 0u);
    // A refusal opens a box without using up an answer. The row with a wrong version and no pool
    // type answers Yes once and is then refused, so it expects 1 + 1 = 2 boxes, and the last one
    // is the refusal.
    const size_t messages = c.title == QLatin1String("Brackora Pro Message") ? 1 : 0;
    EXPECT_EQ(answerer().Boxes().size(), c.answers.size() + messages);
    // The row that passes silently opens no box, and calling back() on an empty list would be
    // undefined.
    if (!c.prompt.isEmpty()) {
      EXPECT_EQ(answerer().Boxes().back().prompt, c.prompt);
      EXPECT_EQ(answerer().Boxes().back().title, c.title);
    }
    EXPECT_EQ(view.enabled.value(QStringLiteral("BUT_Import")), c.passes);
    if (!c.label.isEmpty()) {
      EXPECT_TRUE(view.red.contains(c.label));
      if (!c.labelText.isEmpty()) {
        EXPECT_EQ(view.text.value(c.label), c.labelText);
      }
    }
    // Answering Yes must leave no label red, so a pass is checked for no colouring at all rather
    // than for one label.
    if (c.passes) {
      EXPECT_TRUE(view.red.isEmpty());
    } else {
      EXPECT_EQ(view.text.value(QStringLiteral("LAB_DataSource")), QStringLiteral("* ERROR FOUND IN INPUT FILE *"));
    }
  }
  // A region answered No colours both of its labels.
  answerer().Clear();
  // The header alone is enough here, since the No ends the analysis. The view still holds the last
  // row's marks, none of which touch region 2.
  Lay(HeaderWith({{"QUADRANT2", "QUADRANT2=North"}}));
  answerer().ExpectQuestion(N);
  Session().Analyze();
  EXPECT_TRUE(view.red.contains(QStringLiteral("LAB_YourRegion2")));
  // The pool's side of the pair shows the name set at the top of the test, behind the prefix
  // "Yours: ".
  EXPECT_EQ(view.text.value(QStringLiteral("LAB_YourRegion2")), QStringLiteral("Yours: West"));
}

TEST_F(EntryHeaderTest, MissingHeaderLinesAreAskedInOrder) {
  Lay(HeaderWith({{"TITLE", ""}, {"QUADRANT3", ""}, {"INCLUDETIES", ""}, {"PLAYERINFO1INC", ""}, {"PLAYERINFO5REQ", ""}}) +
      QStringList{Line(QStringLiteral("Ann"))});
  // Each Yes lets the check move on to the next missing line, so five gaps give five questions;
  // the final No makes the analysis fail.
  for (int answer : {Y, Y, Y, Y, N}) answerer().ExpectQuestion(answer);
  EXPECT_FALSE(Session().Analyze());
  const QString go = QStringLiteral("\n\nContinue anyway?");
  // Comparing the whole list pins the order as well as the wording. A missing QUADRANT3 line is
  // reported as REGION3.
  EXPECT_EQ(answerer().Prompts(),
            QStringList({"No TITLE entry was found." + go, "No REGION3 entry was found." + go,
                         "No INCLUDETIES entry was found." + go, "No PLAYERINFO1INC entry was found." + go,
                         "No PLAYERINFO5REQ entry was found." + go}));
  EXPECT_EQ(view.text.value(QStringLiteral("LAB_Req5")), QStringLiteral("NONE"));
  EXPECT_TRUE(view.red.contains(QStringLiteral("LAB_Req5")));

  // Each No marks its own label (the failed analysis then writes its error over LAB_DataSource).
  const struct Case {
    const char* key;
    const char* label;
    // The region label gets its NONE between asterisks, the include labels get the bare word.
    const char* mark;
  } kCases[] = {{"QUADRANT3", "LAB_Region3", "* NONE *"},
                {"INCLUDETIES", "LAB_IncTies", "NONE"},  {"PLAYERINFO1INC", "LAB_Inc1", "NONE"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.key);
    answerer().Clear();
    Lay(HeaderWith({{c.key, ""}}));
    answerer().ExpectQuestion(N);
    EXPECT_FALSE(Session().Analyze());
    EXPECT_EQ(view.text.value(QString::fromLatin1(c.label)), QString::fromLatin1(c.mark));
    EXPECT_TRUE(view.red.contains(QString::fromLatin1(c.label)));
  }
  // Without SECTION=DATA the question marks nothing.
  answerer().Clear();
  QStringList noData = webscripts::HeaderLines(Header());
  // Relies on SECTION=DATA being the last of the header lines; a line added after it would make
  // this remove the wrong one.
  noData.removeLast();
  Lay(noData);
  answerer().ExpectQuestion(N);
  EXPECT_FALSE(Session().Analyze());
  EXPECT_EQ(answerer().Prompts(), QStringList({"No SECTION=DATA entry was found." + go}));
}

// No answers are queued, because an acceptable header must pass without a question. The changed
// fields show that the labels follow the file, the others show the defaults.
TEST_F(EntryHeaderTest, HeaderValuesAreShown) {
  webscripts::EntryHeader h = Header();
  h.Title = QStringLiteral("BRACKORA PRO WEB WIZARD");
  // The array counts from 0 and the labels from 1, so index 0 appears in LAB_PlayerInfo1 and
  // LAB_Inc1.
  h.InfoLabel[0] = QStringLiteral("E-Mail");
  h.InfoIncluded[0] = QStringLiteral("Y");
  Lay(testsupport::EntryFileLines(h, {Line("Ann"), Line("Bob")}));
  // A failed analysis would write its error text over LAB_DataSource, so the label checks make
  // sense only after a pass.
  ASSERT_TRUE(Session().Analyze());
  EXPECT_EQ(view.text.value(QStringLiteral("LAB_DataSource")), QStringLiteral("BRACKORA PRO WEB WIZARD"));
  EXPECT_EQ(view.text.value(QStringLiteral("LAB_Version")), QStringLiteral("2013"));
  EXPECT_EQ(view.text.value(QStringLiteral("LAB_PoolSize")), QStringLiteral("64"));
  EXPECT_EQ(view.text.value(QStringLiteral("LAB_Region4")), QStringLiteral("Midwest"));
  EXPECT_EQ(view.text.value(QStringLiteral("LAB_YourRegion1")), QStringLiteral("Yours: East"));
  EXPECT_EQ(view.text.value(QStringLiteral("LAB_IncTies")), QStringLiteral("Y"));
  EXPECT_EQ(view.text.value(QStringLiteral("LAB_ReqTies")), QStringLiteral("Y"));
  EXPECT_EQ(view.text.value(QStringLiteral("LAB_PlayerInfo1")), QStringLiteral("E-Mail"));
  EXPECT_EQ(view.text.value(QStringLiteral("LAB_Inc1")), QStringLiteral("Y"));
  EXPECT_EQ(view.text.value(QStringLiteral("LAB_Req3")), QStringLiteral("N"));
  EXPECT_EQ(view.text.value(QStringLiteral("TotalCount")), QStringLiteral("2"));
  // Besides filling the labels, Analyze leaves header values in the session.
  EXPECT_EQ(session->TiesIncluded, QStringLiteral("Y"));
  EXPECT_EQ(session->EntryFileKind, QStringLiteral("DATA"));
}

}  // namespace
