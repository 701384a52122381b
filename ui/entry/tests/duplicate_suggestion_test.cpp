// Duplicate Found suggests the incoming name with " (2)": a suggestion the manager can type
// into the name box whole, and that Try Again then takes as a player who is not on file.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <vector>

#include "poolops/incoming.h"
#include "ui/entry/frmDuplicate.h"
#include "ui/entry/tests/entryfixture.h"

namespace entrytest {
namespace {

using testsupport::Click;
using testsupport::ControlAs;

using Act = std::function<void(ui_entry::frmDuplicate*)>;

class DuplicateSuggestionTest : public EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    ui_entry::InstallDuplicateDialog();
    poolops::incoming() = poolops::Incoming{};
    P().Setup.SetInt(u"DuplicateAction", 2);    // always warn
    P().Setup.SetInt(u"NoDuplicateAction", 0);  // always warn
  }
  void TearDown() override {
    poolops::SetDuplicateDialog({});
    poolops::incoming() = poolops::Incoming{};
    EntryWindowTest::TearDown();
  }
  void OnFile(const QString& name) {
    pool::AddPlayerRow(P());
    P().Players.PlayersID.Set(P().PlayerCount, name);
    poolops::RebuildSortedPlayerList();
  }
  // Matches the incoming name while the acts run on the dialog in turn; the captions shown.
  QStringList Match(const QString& name, std::vector<Act> acts) {
    P().Player.SetText(u"PlayerID", name);
    QStringList captions;
    size_t shown = 0;
    poolops::SetDuplicateDialog([&](poolops::Incoming& in) {
      ui_entry::frmDuplicate dialog(in, pool::state());
      dialog.show();
      captions << dialog.windowTitle();
      ASSERT_LT(shown, acts.size()) << "an unexpected showing";
      acts[shown++](&dialog);
    });
    poolops::MatchIncomingPlayer(QStringLiteral("TEST"));
    return captions;
  }
  // The name the message suggests, between its blank lines.
  static QString Suggested(ui_entry::frmDuplicate* d) {
    return ControlAs<QLabel>(d, QStringLiteral("LAB_Message"))->text().split(QStringLiteral("\n\n")).value(3);
  }
  // Types the suggestion into the name box as the manager would and tries it.
  static Act TrySuggestion(QString* suggested, const char* shot = nullptr) {
    return [suggested, shot](ui_entry::frmDuplicate* d) {
      *suggested = Suggested(d);
      if (shot) testsupport::Screenshot(d, QLatin1String(shot));
      ControlAs<QComboBox>(d, QStringLiteral("txt_NewPlayerID"))->setEditText(*suggested);
      Click(d, QStringLiteral("BUT_TryAgain"));
    };
  }
  static void AddNew(ui_entry::frmDuplicate* d) { Click(d, QStringLiteral("BUT_AddUpdate")); }
};

QString Repeat(const char* piece, int size) {
  QString text;
  while (text.size() < size) text += QLatin1String(piece);
  return text.left(size);
}

TEST_F(DuplicateSuggestionTest, TheSuggestionFitsTheNameBoxAndIsANewPlayer) {
  const QString fifty = Repeat("Alexandra Konstantinopoulou-", 50);
  const struct {
    const char* name;
    QString onFile;
    QString suggested;
  } kCases[] = {
      {"a short name", QStringLiteral("Smith"), QStringLiteral("Smith (2)")},
      {"a name that fits with the mark", fifty.left(46), fifty.left(46) + QStringLiteral(" (2)")},
      {"a name one over", fifty.left(47), fifty.left(46) + QStringLiteral(" (2)")},
      {"a full name", fifty, fifty.left(46) + QStringLiteral(" (2)")},
      // The cut falls after a blank: the name keeps no blank of its own before the mark.
      {"a full name cut at a blank", QStringLiteral("Maximilian Wolfgang Eberhard von Hohenzollern Sigm"),
       QStringLiteral("Maximilian Wolfgang Eberhard von Hohenzollern (2)")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    pool::state().PlayerCount = 0;
    OnFile(c.onFile);
    QString suggested;
    const QStringList captions = Match(c.onFile, {TrySuggestion(&suggested), &DuplicateSuggestionTest::AddNew});
    EXPECT_EQ(suggested, c.suggested);
    EXPECT_LE(suggested.size(), 50);
    EXPECT_EQ(captions, (QStringList{"Duplicate Found", "Duplicate Not Found"})) << "the suggestion is nobody on file";
    EXPECT_EQ(poolops::incoming().IncomingUpdate, "N");
    EXPECT_EQ(P().Player.PlayerID().trimmed(), c.suggested);
  }
}

// The third entry under a full name: its suggestion is the second's name, so Try Again meets
// that player, whose own suggestion is not himself again.
TEST_F(DuplicateSuggestionTest, ATakenSuggestionLeadsToThatPlayerAndAFurtherOne) {
  const QString fifty = Repeat("Alexandra Konstantinopoulou-", 50);
  const QString second = fifty.left(46) + QStringLiteral(" (2)");
  OnFile(fifty);
  OnFile(second);
  QString first;
  QString further;
  const QStringList captions =
      Match(fifty, {TrySuggestion(&first), TrySuggestion(&further, "duplicate_found_long_name"),
                    &DuplicateSuggestionTest::AddNew});
  EXPECT_EQ(first, second);
  EXPECT_EQ(further, fifty.left(42) + QStringLiteral(" (2) (2)"));
  EXPECT_EQ(captions, (QStringList{"Duplicate Found", "Duplicate Found", "Duplicate Not Found"}));
  EXPECT_EQ(P().Player.PlayerID().trimmed(), further);
}

}  // namespace
}  // namespace entrytest
