// Players' e-mail addresses as they are entered: the routed field checked as the mailing
// checks it, a "Name <address>" form kept as the address, and the warning naming the rest.
#include <gtest/gtest.h>

#include "core/settings.h"
#include "pool/playertable.h"
#include "poolops/mailaddress.h"
#include "tests/support/support.h"

namespace {

using testsupport::answerer;

// One player is set up anew for each row, text is put into one information field, and
// CheckPlayerAddress then does two jobs: it returns the text for the warning and may rewrite the
// routed field. The test looks at both. The texts it returns have the form that
// WarnUnmailableAddresses takes as a list, and the last part of the test shows how that list
// becomes a single prompt.
TEST(PlayerAddress, TheRoutedFieldIsCheckedAsTheMailingChecksIt) {
  core::AppSettings().SetDefaults();
  struct Case {
    const char* name;
    // The RouteUsing setting: 1 to 3 choose an information field, 0 the player's ID, and 4 is used
    // here for no field at all.
    int route;
    int field;  // the information field typed into
    QString typed;
    // An address taken out of "Name <address>" replaces what was typed; text that fails the check
    // stays as typed, so the player can still be found and corrected.
    QString stored;  // that field afterwards
    QString named;   // what the warning names, "" for nothing
    bool routed = true;  // the player's Route flag
  };
  const QString carla = QStringLiteral("Carla Lee <carla.lee@example.com>");
  const Case kCases[] = {
      {"a plain address", 3, 3, "carla.lee@example.com", "carla.lee@example.com", ""},
      {"a name and the address", 3, 3, carla, "carla.lee@example.com", ""},
      {"in the first field", 1, 1, carla, "carla.lee@example.com", ""},
      {"two at signs", 3, 3, "bob.jones@@example", "bob.jones@@example", "Carla: bob.jones@@example"},
      {"a name and no usable address", 2, 2, "Bob <bob@@example>", "Bob <bob@@example>", "Carla: Bob <bob@@example>"},
      {"no domain dot", 3, 3, "bob@example", "bob@example", "Carla: bob@example"},
      {"a letter beyond ASCII", 3, 3, "j\u00fcrgen@example.com", "j\u00fcrgen@example.com",
       "Carla: j\u00fcrgen@example.com"},
      {"the list separator", 3, 3, "a@b.com;c@d.com", "a@b.com;c@d.com", "Carla: a@b.com;c@d.com"},
      {"blank", 3, 3, "", "", ""},
      {"a field not routed", 2, 3, "bob.jones@@example", "bob.jones@@example", ""},
      {"no field routed", 4, 3, carla, carla, ""},
      {"a player who gets no mail", 3, 3, "bob.jones@@example", "bob.jones@@example", "", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    pool::State p;
    pool::EmptyPlayerTables(p);
    ASSERT_TRUE(pool::AddPlayerRow(p));
    p.Players.PlayersID.Set(1, QStringLiteral("Carla"));
    p.Players.PlayersRoute.Set(1, c.routed ? QStringLiteral("Y") : QStringLiteral("N"));
    // Chosen by the field typed into, not by the route, so that a row can type into field 3 while
    // field 2 is routed and expect no warning.
    pool::TextColumn& column =
        c.field == 1 ? p.Players.PlayersInfo1 : c.field == 2 ? p.Players.PlayersInfo2 : p.Players.PlayersInfo3;
    column.Set(1, c.typed);
    p.Setup.SetInt(u"RouteUsing", c.route);
    // This call must come before the look at the column, since it is what rewrites it.
    EXPECT_EQ(poolops::CheckPlayerAddress(p, 1), c.named);
    EXPECT_EQ(column[1].trimmed(), c.stored);
  }
  // The player's ID routed: named, never rewritten.
  pool::State p;
  pool::EmptyPlayerTables(p);
  ASSERT_TRUE(pool::AddPlayerRow(p));
  p.Players.PlayersID.Set(1, carla);
  p.Players.PlayersRoute.Set(1, QStringLiteral("Y"));
  p.Setup.SetInt(u"RouteUsing", 0);
  // The ID appears twice, first as the player's name and then as the address that was refused,
  // although the same text in an information field would have been reduced to its address.
  EXPECT_EQ(poolops::CheckPlayerAddress(p, 1), carla + QStringLiteral(": ") + carla);
  EXPECT_EQ(p.Players.PlayersID[1].trimmed(), carla);

  answerer().Clear();
  // An empty list must not bring up a box.
  poolops::WarnUnmailableAddresses({});
  EXPECT_TRUE(answerer().Prompts().isEmpty());
  poolops::WarnUnmailableAddresses({QStringLiteral("Bob: bob.jones@@example"), QStringLiteral("Cy: cy@x")});
  EXPECT_EQ(answerer().Prompts(),
            QStringList{QStringLiteral("These e-mail addresses cannot be used: their players are left out of every "
                                       "mailing until the addresses are corrected.\r\n\r\nBob: bob.jones@@example\r\nCy: "
                                       "cy@x")});
}

}  // namespace
