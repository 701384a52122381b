// The template batch: last year's templates carried into the new year's names, the message
// files for the new year's folder, and a batch that can run again with the same result.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/services.h"
#include "poolops/pairingsources.h"
#include "reports/html/colors.h"
#include "tests/support/bytes.h"
#include "tests/support/support.h"
#include "upgrade/reportrecord.h"
#include "upgrade/templates.h"
#include "upgrade/tests/oldfile.h"

namespace {

using fixture::OldFile;

// Counted from zero, as SetupText expects; reading the name back with BytesAt adds one, because
// that counts from one.
constexpr int kTourneyName = 367;  // offset in the setup record, 30 characters

// The tests put template files into a temporary folder, pass a request of the form
// TEMPLATES;folder;old year;new year to the batch, and check the message it shows, the files it
// leaves and their bytes.
class TemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The theme color lookup and the report conversion are hooked in from outside, so both are set
    // before a test converts its first template.
    core::services().ThemeColorValue = &reports::ThemeColorValue;
    upgrade::InstallReportConversion();
    QDir(root.path()).mkpath(QStringLiteral("2012"));
    QDir(root.path()).mkpath(QStringLiteral("2013"));
  }

  // Builds a version 17 file, one step behind the current version, so the batch has real
  // converting to do. Both the bracket and the teams playing are set to 64.
  static OldFile Template(const QByteArray& name) {
    OldFile file(17, 0);
    file.SetupText(kTourneyName, 30, name).SetupInt(78, 64).SetupInt(2476, 64);
    return file;
  }
  QString Path(const QString& name) const { return root.file(name); }
  // Clears the recorded boxes and starts a fresh state, so neither an old message nor an old
  // failure mark can pass for this run's. Returns the text of the last box shown, or an empty
  // string when there was none.
  QString Run(const QString& request) {
    testsupport::answerer().Clear();
    s = upgrade::State();
    upgrade::ConvertTemplates(request, s);
    const auto& boxes = testsupport::answerer().Boxes();
    return boxes.empty() ? QString() : boxes.back().prompt;
  }
  QStringList Files(const QString& folder) const {
    // Hidden files are listed too, so a leftover working file would break the comparison, and
    // sorting by name lets the result be compared with a fixed list.
    return QDir(Path(folder)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }

  testsupport::TempDir root;
  upgrade::State s;
};

const QByteArray kMessage13 = "<MESSAGE>The 2013 template is not yet available.  Please try again later.<END>\r\n";

TEST_F(TemplatesTest, ConvertsIntoTheNewYearsNamesAndWritesTheMessagesAgainOnASecondRun) {
  Template("Tourney A").Write(Path("2012/bk2012a.bkb"));
  Template("Tourney B").Write(Path("2012/bk2012b.bkb"));
  const QString request = QStringLiteral("TEMPLATES;") + Path("2012") + QStringLiteral(";2012;2013");

  EXPECT_EQ(Run(request), "Converted 2 template files.");
  EXPECT_FALSE(s.ConversionFailed);
  // The converted templates land beside the old ones under the new year's names, while the folder
  // for the new year gets message files with those same names.
  EXPECT_EQ(Files("2012"), QStringList({"bk2012a.bkb", "bk2012b.bkb", "bk2013a.bkb", "bk2013b.bkb"}));
  EXPECT_EQ(Files("2013"), QStringList({"bk2013a.bkb", "bk2013b.bkb"}));
  const QByteArray converted = testsupport::ReadBytes(Path("2012/bk2013a.bkb"));
  EXPECT_EQ(converted.size(), 45000);  // no players
  EXPECT_EQ(testsupport::BytesAt(converted, kTourneyName + 1, 30), QByteArray("Tourney A").leftJustified(30, ' '));
  for (const char* name : {"2013/bk2013a.bkb", "2013/bk2013b.bkb"}) {
    EXPECT_EQ(testsupport::ReadBytes(Path(name)), kMessage13) << name;
  }
  // The pool manager shows the message where it expected a template.
  QString shown;
  ASSERT_TRUE(poolops::PairingsMessageText(kMessage13, shown).ok());
  EXPECT_EQ(shown, "The 2013 template is not yet available.  Please try again later.");

  // The whole result of the first run is kept by folder and name. The second run meets its own
  // earlier output and has to replace it with the same bytes, again counting two templates and not
  // the bk2013 files as well.
  QMap<QString, QByteArray> first;
  for (const QString& folder : {QStringLiteral("2012"), QStringLiteral("2013")}) {
    for (const QString& name : Files(folder)) first[folder + u'/' + name] = testsupport::ReadBytes(Path(folder + u'/' + name));
  }
  EXPECT_EQ(Run(request), "Converted 2 template files.");
  for (auto it = first.cbegin(); it != first.cend(); ++it) {
    EXPECT_EQ(testsupport::ReadBytes(Path(it.key())), it.value()) << it.key().toStdString();
  }
  // The loop above compares the files already known; the total shows that the second run added
  // none.
  EXPECT_EQ(Files("2012").size() + Files("2013").size(), first.size());
}

TEST_F(TemplatesTest, CountsWhatItFoundAndNeverLosesATemplate) {
  struct Case {
    const char* Name;
    QStringList Inputs;  // files in the "templates" folder before the run
    QString Years;
    QString Shown;
    QStringList After;
  };
  // The year rows guard the old templates against the batch's own deleting. With 2012 turned into
  // 201, the new prefix bk201 also begins bk2012a.bkb, so clearing files by that prefix would take
  // the template with it. With equal years, old and new name are the same file.
  const Case kCases[] = {
      {"no old files", {"bk2011a.bkb"}, "2012;2013", "Converted 0 template files.", {"bk2011a.bkb"}},
      // The folder holds no year: the message would be the converted file, so it is not written.
      {"no year in the folder", {"bk2012a.bkb"}, "2012;2013", "Converted 1 template files.",
       {"bk2012a.bkb", "bk2013a.bkb"}},
      // A template whose new name is its own is not converted onto itself.
      {"equal years delete nothing", {"bk2012a.bkb"}, "2012;2012",
       "Converted 0 template files.\n\nThis template file was not converted:\n\nbk2012a.bkb", {"bk2012a.bkb"}},
      {"a new year that begins the old one", {"bk2012a.bkb"}, "2012;201", "Converted 1 template files.",
       {"bk2012a.bkb", "bk201a.bkb"}},
      // Only what was converted is counted; what was not is named.
      {"a failed conversion is named, not counted", {"bk2012a.bkb", "bk2012z.bkb"}, "2012;2013",
       "Converted 1 template files.\n\nThis template file was not converted:\n\nbk2012z.bkb",
       {"bk2012a.bkb", "bk2012z.bkb", "bk2013a.bkb"}},
      {"a template cut short is not converted", {"bk2012a.bkb", "bk2012y.bkb", "bk2012z.bkb"}, "2012;2013",
       "Converted 1 template files.\n\nThese 2 template files were not converted:\n\nbk2012y.bkb\nbk2012z.bkb",
       {"bk2012a.bkb", "bk2012y.bkb", "bk2012z.bkb", "bk2013a.bkb"}},
      {"another letter case of the prefix", {"BK2012a.bkb"}, "2012;2013",
       "Converted 0 template files.\n\nThis template file was not converted:\n\nBK2012a.bkb", {"BK2012a.bkb"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    testsupport::TempDir folder;
    QMap<QString, QByteArray> before;
    for (const QString& name : c.Inputs) {
      const QString path = folder.file(name);
      // The letter in the file name picks its content: z gives bytes that are no pool file, y a
      // template cut short, and other names a whole one.
      if (name.contains(u'z')) {
        testsupport::WriteBytes(path, "not a pool file");
      } else if (name.contains(u'y')) {
        Template("Tourney").Truncate(25000).Write(path);  // inside its pairings record
      } else {
        Template("Tourney").Write(path);
      }
      // Read back from disk after writing, so that the check after the run covers each input byte
      // for byte, including those that fail to convert.
      before[name] = testsupport::ReadBytes(path);
    }
    EXPECT_EQ(Run(QStringLiteral("TEMPLATES;") + folder.path() + u';' + c.Years), c.Shown);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), c.After);
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
      EXPECT_EQ(testsupport::ReadBytes(folder.file(it.key())), it.value()) << it.key().toStdString();
    }
    for (const QString& name : c.After) {
      if (before.contains(name)) continue;
      // A file that was not there before must be a converted pool file; a message file or a
      // half-written one would not hold this number at position 72.
      EXPECT_EQ(testsupport::Int16At(testsupport::ReadBytes(folder.file(name)), 72), 17174) << name.toStdString();
    }
  }
}

TEST_F(TemplatesTest, ARequestWithoutItsFieldsFailsWithTheBatchsMessage) {
  // The new year is missing altogether, not merely empty, and that gives error 9; a field that is
  // present but unusable gives error 5 in the next test.
  EXPECT_EQ(Run(QStringLiteral("TEMPLATES;") + Path("2012") + QStringLiteral(";2012")),
            "An error occurred tryuig to convert the template files.\n\nError: 9/Subscript out of range");
  EXPECT_TRUE(s.ConversionFailed);
}

// The years name the files the batch deletes and writes, the folder where: a field that is
// no year or no folder fails the batch before it touches a file.
TEST_F(TemplatesTest, AFieldThatIsNoYearOrFolderFailsBeforeAnyFileIsTouched) {
  Template("Tourney").Write(Path("2012/bk2012a.bkb"));
  // An earlier result and a file with the same first letters lie beside the template. An empty
  // year would leave the bare prefix bk, which begins all three names, so deleting before checking
  // the years would lose them.
  testsupport::WriteBytes(Path("2012/bk2013a.bkb"), "an earlier run's");
  testsupport::WriteBytes(Path("2012/bkhelp.txt"), "kept");
  QMap<QString, QByteArray> before;
  for (const QString& name : Files("2012")) before[name] = testsupport::ReadBytes(Path("2012/" + name));
  const QString folder = Path("2012");
  for (const QString& request : {"TEMPLATES;" + folder + ";2012;", "TEMPLATES;" + folder + ";;2013",
                                 "TEMPLATES;" + folder + ";2012;../2013", "TEMPLATES;" + folder + ";2012;20 13",
                                 "TEMPLATES;" + folder + ";2012;2013/x", QStringLiteral("TEMPLATES; ;2012;2013")}) {
    SCOPED_TRACE(request.toStdString());
    EXPECT_EQ(Run(request), "An error occurred tryuig to convert the template files.\n\nError: 5/Invalid procedure call or argument");
    EXPECT_TRUE(s.ConversionFailed);
    // The map's keys come out sorted, the same order in which Files lists the names.
    EXPECT_EQ(Files("2012"), before.keys());
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
      EXPECT_EQ(testsupport::ReadBytes(Path("2012/" + it.key())), it.value()) << it.key().toStdString();
    }
    // The folder above must stay without files too, since a year such as ../2013 contains a step
    // upwards.
    EXPECT_TRUE(Files("").isEmpty());
  }
}

}  // namespace
