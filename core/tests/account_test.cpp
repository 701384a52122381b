/*
 * Checks where account names, contest ids and connection paths come from: a PoolAccount passed in,
 * the open pool read through the PoolValue hook, or the saved settings. The fixture writes the
 * manager's account to the settings before each of its tests and uninstalls the contest database
 * afterwards, because both are shared by the whole program. Stored procedure calls go to a
 * RecordingDatabase, which keeps the texts it was handed and answers with a fixed value or a fixed
 * error. The parameter escaping needs none of this and is tested without the fixture.
 */
#include <gtest/gtest.h>

#include "core/account.h"
#include "core/services.h"
#include "core/settings.h"

namespace {

class AccountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The blanks at the end are deliberate: the tests expect the name and password without them.
    core::AppSettings().SetValue(QStringLiteral("Account EMail"), QStringLiteral("manager@example.com  "));
    core::AppSettings().SetValue(QStringLiteral("Account Password"), QStringLiteral("s3cret  "));
    core::AppSettings().SetValue(QStringLiteral("Account Verified"), QStringLiteral("Y"));
  }
  // A test's database is a local of its body and is gone by now, so its address must not stay
  // installed for a later ProcToLong to call through.
  void TearDown() override { core::InstallContestDatabase(nullptr); }
};

TEST_F(AccountTest, PoolAccountOrPreferences) {
  core::PoolAccount own;
  own.AccountOverride = QStringLiteral("Y");
  // Padded to 50 characters, while the expected values are not, so the padding must be dropped on
  // the way out.
  own.AccountEmail = QStringLiteral("pool@example.com").leftJustified(50);
  own.AccountPassword = QStringLiteral("poolpass").leftJustified(50);
  own.AccountVerified = QStringLiteral("N");
  core::PoolAccount blankOwn;
  // The override is on but nothing is filled in. The expected values are empty, so a blank pool
  // account does not fall back to the preferences.
  blankOwn.AccountOverride = QStringLiteral("Y");
  blankOwn.AccountEmail = QString(50, QLatin1Char(' '));
  blankOwn.AccountVerified = QStringLiteral(" ");
  core::PoolAccount lowerOverride = own;
  lowerOverride.AccountOverride = QStringLiteral("y");
  const struct {
    const char* name;
    core::PoolAccount pool;
    QString user;
    QString password;
    QString verified;
  } kCases[] = {
      {"own account", own, QStringLiteral("pool@example.com"), QStringLiteral("poolpass"), QStringLiteral("N")},
      {"own but blank", blankOwn, QString(), QString(), QString()},
      {"preferences", core::PoolAccount{}, QStringLiteral("manager@example.com"), QStringLiteral("s3cret"),
       QStringLiteral("Y")},
      {"override must be capital Y", lowerOverride, QStringLiteral("manager@example.com"), QStringLiteral("s3cret"),
       QStringLiteral("Y")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(core::GetAccountUserName(c.pool), c.user);
    EXPECT_EQ(core::GetAccountPassword(c.pool), c.password);
    EXPECT_EQ(core::AccountOptionVerified(c.pool), c.verified);
  }
}

TEST_F(AccountTest, HostedVariantAccountIgnoresCaseAndBlanks) {
  core::PoolAccount pool;
  pool.AccountOverride = QStringLiteral("Y");
  for (const QString& name : {core::kHostedVariantAccount, QStringLiteral("  ") + core::kHostedVariantAccount.toLower() + "  "}) {
    pool.AccountEmail = name;
    EXPECT_TRUE(core::IsHostedVariantAccount(pool)) << name.toStdString();
  }
  // One letter more must not match: the whole name counts, not just its beginning.
  pool.AccountEmail = core::kHostedVariantAccount + QStringLiteral("X");
  EXPECT_FALSE(core::IsHostedVariantAccount(pool));
  EXPECT_FALSE(core::IsHostedVariantAccount(core::PoolAccount{}));
}

TEST_F(AccountTest, ContestIdsAndPaths) {
  core::PoolAccount pool;
  pool.ContestID = 123482;
  // Differs from ContestID so that the results tell which one was used: 0 outside contest-server
  // mode, 123482 in it. The two connection texts differ for the same reason.
  pool.DBPoolID = 0;
  pool.WebDeployDSN = QStringLiteral("DSN=contest");
  pool.DatabaseDSN = QStringLiteral("DSN=local");
  EXPECT_TRUE(core::IsWideLayoutContest(pool));  // outside contest-server mode too
  EXPECT_EQ(core::ContestId(pool), 0);
  EXPECT_EQ(core::ContestPath(pool), QStringLiteral("DSN=local").leftJustified(250));
  pool.ContestServerMode = true;
  EXPECT_EQ(core::ContestId(pool), 123482);
  EXPECT_EQ(core::ContestPath(pool), QStringLiteral("DSN=contest").leftJustified(250));
  EXPECT_EQ(core::ContestPath(pool).size(), 250);
  // Wide and other ids are mixed: 123477 is wide, 123478 is not, 123487 is again. A plain range
  // from 123476 to 123489 would therefore fail the second loop.
  for (qint32 id : {123476, 123477, 123487, 123489}) {
    pool.ContestID = id;
    EXPECT_TRUE(core::IsWideLayoutContest(pool)) << id;
  }
  for (qint32 id : {0, 123478, 123488, 123490}) {
    pool.ContestID = id;
    EXPECT_FALSE(core::IsWideLayoutContest(pool)) << id;
  }
}

TEST_F(AccountTest, OpenPoolValuesComeThroughThePoolHook) {
  // Stands in for an open pool: fields are asked for by name and answered as text, and a name not
  // listed gets a null string.
  core::services().PoolValue = [](const QString& name) -> QString {
    if (name == QLatin1String("AccountOverride")) return QStringLiteral("Y");
    if (name == QLatin1String("AccountEmail")) return QStringLiteral("pool@example.com   ");
    if (name == QLatin1String("ContestID")) return QStringLiteral("123477");
    if (name == QLatin1String("DBPoolID")) return QStringLiteral("12");
    if (name == QLatin1String("ContestServerMode")) return QStringLiteral("Y");
    return {};
  };
  EXPECT_EQ(core::GetAccountUserName(), QStringLiteral("pool@example.com"));
  EXPECT_EQ(core::ContestId(), 123477);
  EXPECT_TRUE(core::IsWideLayoutContest());
  // The hook is shared by the whole program, so clearing it both sets up the no-pool checks and
  // cleans up. The checks above use EXPECT, which lets the test go on to this line after a
  // failure.
  core::services().PoolValue = {};
  EXPECT_EQ(core::GetAccountUserName(), QStringLiteral("manager@example.com"));
  EXPECT_EQ(core::ContestId(), 0);  // no pool: never linked
}

class RecordingDatabase : public core::ContestDatabase {
 public:
  core::ProcResult ProcToLong(const QString& connection, const QString& procedure, const QString& parameters) override {
    // Recorded before the outcome is chosen, so a failing call is listed too.
    calls << QStringList{connection, procedure, parameters};
    core::ProcResult result;
    if (fail) {
      result.Error = core::Status::Error(-2147217900, QStringLiteral("Syntax error"));
      result.Source = QStringLiteral("Provider");
    } else {
      result.Value = 7;
    }
    return result;
  }
  QList<QStringList> calls;
  bool fail = false;
};

// Relies on no database being installed, which TearDown sees to after each test of this fixture.
TEST_F(AccountTest, ProcToLongIsNotAvailableByDefault) {
  const core::ProcResult result = core::ProcToLong(QStringLiteral("SavePlace"), QString());
  EXPECT_FALSE(result.Error.ok());
  EXPECT_EQ(result.Error.Number, 429);
  EXPECT_TRUE(result.Source.startsWith(QStringLiteral("Error in ProcToLong")));
  EXPECT_EQ(result.Value, 0);
}

TEST_F(AccountTest, ProcToLongPassesItsThreeTextsAndKeepsTheError) {
  RecordingDatabase database;
  core::InstallContestDatabase(&database);
  const QString parameters = core::ProcParameter(QStringLiteral("int"), QStringLiteral("3"));
  const core::ProcResult ok = core::ProcToLong(QStringLiteral("SavePlace"), parameters);
  EXPECT_TRUE(ok.Error.ok());
  EXPECT_EQ(ok.Value, 7);
  // ASSERT, because the next check indexes the first call and must not run on an empty list.
  ASSERT_EQ(database.calls.size(), 1);
  // The test passes only the procedure and its parameters; the connection text in front is added
  // by ProcToLong.
  EXPECT_EQ(database.calls[0],
            (QStringList{QStringLiteral("FileDSN=ContestServer"), QStringLiteral("SavePlace"),
                         QStringLiteral("<param type='int'>3</param>")}));
  database.fail = true;
  const core::ProcResult failed = core::ProcToLong(QStringLiteral("SavePlace"), parameters);
  EXPECT_EQ(failed.Error.Number, -2147217900);
  EXPECT_EQ(failed.Error.Text, QStringLiteral("Syntax error"));
  // The database's own source, "Provider", follows the prefix with nothing between them.
  EXPECT_EQ(failed.Source, QStringLiteral("Error in ProcToLongProvider"));
}

// The third row holds markup that would close the parameter and open another; escaped, it stays
// the text of one parameter. In the second row the ampersand that starts an escape must not be
// escaped again.
TEST(ProcParameters, ValuesAreEscaped) {
  const struct {
    const char* type;
    const char* value;
    const char* want;
  } kCases[] = {
      {"int", "12", "<param type='int'>12</param>"},
      {"varchar", "O'Brien & Sons", "<param type='varchar'>O&apos;Brien &amp; Sons</param>"},
      {"varchar", "</param><param type='int'>1", "<param type='varchar'>&lt;/param&gt;&lt;param type=&apos;int&apos;&gt;1</param>"},
      {"char", "\"Y\"", "<param type='char'>&quot;Y&quot;</param>"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(core::ProcParameter(QString::fromLatin1(c.type), QString::fromLatin1(c.value)), QString::fromLatin1(c.want));
  }
}

}  // namespace
