// Includes point down the floors: a logic folder includes only logic folders listed before
// it and no window; a window folder includes any logic and only windows listed before it;
// nothing includes the program entries, but pooltool a program's wiring. The floors are the
// build's own lists.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include "tests/support/support.h"

namespace {

class Floors {
 public:
  Floors(const QString& root, const QStringList& logic, const QStringList& windows,
         const QStringList& top)
      : root_(QDir(root).absolutePath()), logicCount_(logic.size()) {
    for (const QStringList* list : {&logic, &windows, &top}) {
      for (const QString& folder : *list) {
        rank_.insert(folder, static_cast<int>(rank_.size()));
      }
    }
  }

  // Every "<file>: includes <header> of a higher floor" (and every file in no floor).
  QStringList Violations() {
    QStringList found;
    for (const QString& file : SourceFiles()) {
      const Place from = PlaceOf(file);
      if (!from.known) {
        found << file + ": is in no floor of the build's lists";
        continue;
      }
      for (const QString& header : Includes(file)) {
        if (!Allowed(from, header)) {
          found << file + ": includes " + header + " of a higher floor";
        }
      }
    }
    return found;
  }

 private:
  // Where a project file stands: its floor's rank, or the shared test helpers.
  struct Place {
    bool known = false;
    QString folder;  // the listed folder, or "tests/support"
    int rank = -1;
    bool test = false;     // in <folder>/tests/
    bool support = false;  // in tests/support/
  };

  QStringList SourceFiles() const {
    QStringList files;
    QDirIterator it(root_, {"*.h", "*.hpp", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString rel = QDir(root_).relativeFilePath(it.next());
      if (rel.startsWith("build") || rel.startsWith('.')) continue;
      files << rel;
    }
    files.sort();
    return files;
  }

  Place PlaceOf(const QString& rel) const {
    Place place;
    if (rel.startsWith("tests/support/")) {
      place.known = true;
      place.folder = "tests/support";
      place.support = true;
      return place;
    }
    if (rel.startsWith("tests/layering/")) {  // this test reads files, it includes no floor
      place.known = true;
      place.folder = "tests/layering";
      place.rank = static_cast<int>(rank_.size());
      place.test = true;
      return place;
    }
    // The longest listed folder that holds the file: "core/forms/x.h" is in core/forms.
    for (auto it = rank_.cbegin(); it != rank_.cend(); ++it) {
      const QString& folder = it.key();
      if (!rel.startsWith(folder + '/')) continue;
      if (place.known && place.folder.size() >= folder.size()) continue;
      const QString rest = rel.mid(folder.size() + 1);
      // A folder's own tests stand with it; "forms/" below it is another floor.
      if (rest.startsWith("forms/") && rank_.contains(folder + "/forms")) continue;
      place.known = true;
      place.folder = folder;
      place.rank = it.value();
      // A library inside a floor ("web/scripts/") keeps its tests beside it too.
      place.test = rest.startsWith("tests/") || rest.contains("/tests/");
    }
    return place;
  }

  // The project headers a file includes with quotes, as paths from the project root.
  QStringList Includes(const QString& rel) {
    auto cached = includes_.constFind(rel);
    if (cached != includes_.cend()) return *cached;
    static const QRegularExpression line(R"(^\s*#\s*include\s*\"([^\"]+)\")",
                                         QRegularExpression::MultilineOption);
    QFile file(QDir(root_).filePath(rel));
    QStringList headers;
    if (file.open(QIODevice::ReadOnly)) {
      const QString text = QString::fromLatin1(file.readAll());
      auto matches = line.globalMatch(text);
      while (matches.hasNext()) {
        const QString name = matches.next().captured(1);
        // Beside the file first, then from the project root; others are generated or system.
        const QString beside = QDir::cleanPath(QFileInfo(rel).path() + '/' + name);
        if (QFileInfo::exists(QDir(root_).filePath(beside))) {
          headers << beside;
        } else if (QFileInfo::exists(QDir(root_).filePath(name))) {
          headers << QDir::cleanPath(name);
        }
      }
    }
    includes_.insert(rel, headers);
    return headers;
  }

  bool Allowed(const Place& from, const QString& header) {
    const Place to = PlaceOf(header);
    if (!to.known) return false;
    // The program entries stand on everything; nothing stands on them, but for the developers'
    // tool, which runs a program's own wiring.
    if (to.folder.startsWith("programs/") && to.folder != from.folder) {
      return from.folder == QLatin1String("tools") && !to.test && header.endsWith(QLatin1String("/wiring.h"));
    }
    // The shared test helpers stand just below every test that uses them, and on any floor.
    if (to.support) return from.test || from.support;
    if (from.support) return true;
    if (to.test && !(from.test && to.folder == from.folder)) return false;
    if (to.folder == from.folder) return true;
    if (to.rank > from.rank) return false;
    // A logic floor stands on logic alone.
    const bool fromLogic = from.rank < logicCount_;
    const bool toLogic = to.rank < logicCount_;
    return !(fromLogic && !toLogic);
  }

  QString root_;
  int logicCount_;
  QHash<QString, int> rank_;
  QHash<QString, QStringList> includes_;
};

QStringList List(const char* commaSeparated) {
  return QString::fromLatin1(commaSeparated).split(',', Qt::SkipEmptyParts);
}

TEST(Layering, IncludesPointDownTheFloors) {
  Floors floors(testsupport::SourceDir(), List(BRACKORA_LOGIC_FLOORS), List(BRACKORA_WINDOW_FLOORS),
                List(BRACKORA_TOP_FLOORS));
  const QStringList violations = floors.Violations();
  EXPECT_TRUE(violations.isEmpty()) << violations.join('\n').toStdString();
}

// A small tree shows each rule: one file with one include, and what the test says of it.
TEST(Layering, SaysWhichFileReachesUp) {
  struct Case {
    const char* name;
    const char* file;
    const char* include;
    const char* expected;  // "" when the include is allowed
  };
  const Case kCases[] = {
      {"logic on a lower floor", "pool/a.cpp", "core/c.h", ""},
      {"logic on a higher floor", "pool/a.cpp", "scoring/s.h",
       "pool/a.cpp: includes scoring/s.h of a higher floor"},
      {"logic on a window", "pool/a.cpp", "core/forms/f.h",
       "pool/a.cpp: includes core/forms/f.h of a higher floor"},
      {"logic on the main window", "scoring/b.cpp", "ui/main/m.h",
       "scoring/b.cpp: includes ui/main/m.h of a higher floor"},
      {"window on any logic", "core/forms/f.cpp", "scoring/s.h", ""},
      {"window on a lower window", "ui/main/m.cpp", "core/forms/f.h", ""},
      {"window on a higher window", "core/forms/f.cpp", "ui/main/m.h",
       "core/forms/f.cpp: includes ui/main/m.h of a higher floor"},
      {"anything on a program entry", "tools/t.cpp", "programs/bkpro2013/p.h",
       "tools/t.cpp: includes programs/bkpro2013/p.h of a higher floor"},
      {"the tool on a program's wiring", "tools/t.cpp", "programs/bkpro2013/wiring.h", ""},
      {"a library on a program's wiring", "ui/main/m.cpp", "programs/bkpro2013/wiring.h",
       "ui/main/m.cpp: includes programs/bkpro2013/wiring.h of a higher floor"},
      {"beside itself", "scoring/b.cpp", "s.h", ""},
      {"a test on its own floor's helper", "pool/tests/t.cpp", "pool/tests/fixture.h", ""},
      {"product code on a test helper", "pool/a.cpp", "pool/tests/fixture.h",
       "pool/a.cpp: includes pool/tests/fixture.h of a higher floor"},
      {"a test on a shared helper below it", "pool/tests/t.cpp", "tests/support/low.h", ""},
      {"a test on a shared helper reaching up", "pool/tests/t.cpp", "tests/support/high.h", ""},
      {"a test of a library inside a floor", "pool/inner/tests/t.cpp", "tests/support/low.h", ""},
      {"a test on another floor's helper", "scoring/tests/t.cpp", "pool/tests/fixture.h",
       "scoring/tests/t.cpp: includes pool/tests/fixture.h of a higher floor"},
      {"product code on a shared helper", "scoring/b.cpp", "tests/support/low.h",
       "scoring/b.cpp: includes tests/support/low.h of a higher floor"},
      {"a generated header", "core/forms/f.cpp", "ui_f.h", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    const QStringList files = {"core/c.h",         "pool/p.h",
                               "scoring/s.h",      "core/forms/f.h",
                               "ui/main/m.h",      "programs/bkpro2013/p.h",
                               "programs/bkpro2013/wiring.h",
                               "pool/tests/fixture.h", "tests/support/low.h",
                               "tests/support/high.h"};
    for (const QString& f : files) testsupport::WriteBytes(dir.file(f), "#pragma once\n");
    testsupport::WriteBytes(dir.file("tests/support/low.h"), "#include \"core/c.h\"\n");
    testsupport::WriteBytes(dir.file("tests/support/high.h"), "#include \"scoring/s.h\"\n");
    testsupport::WriteBytes(dir.file(c.file),
                            QByteArray("#include \"") + c.include + "\"\n");
    Floors floors(dir.path(), {"core", "pool", "scoring"},
                  {"core/forms", "scoring/forms", "ui/main"},
                  {"programs/bkpro2013", "tools"});
    const QStringList violations = floors.Violations();
    if (*c.expected) {
      EXPECT_EQ(violations, QStringList{c.expected});
    } else {
      EXPECT_TRUE(violations.isEmpty()) << violations.join('\n').toStdString();
    }
  }
}

TEST(Layering, AFileOutsideEveryFloorIsNamed) {
  testsupport::TempDir dir;
  testsupport::WriteBytes(dir.file("stray/x.cpp"), "int x;\n");
  Floors floors(dir.path(), {"core"}, {"core/forms"}, {"tools"});
  EXPECT_EQ(floors.Violations(), QStringList{"stray/x.cpp: is in no floor of the build's lists"});
}

}  // namespace
