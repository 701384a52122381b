// Every report of the series exported from pools whose texts look like markup, quoting,
// entities and formulas: XML that Qt's reader parses, delimited files that a reader of
// their delimiter and qualifier splits, each giving the texts back whole; and no run, also
// one cancelled at its first yield or one whose files cannot be written, changes the pool.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include "core/codec.h"
#include "tests/support/support.h"
#include "tools/tests/hostilepools.h"

namespace {

using tooltest::kSeriesReports;
using tooltest::SeriesReport;

// The records of delimited text, each ended by CR LF: fields split at the delimiter
// outside the qualifier (a null qualifier: none); inside it a doubled qualifier stands for
// one and line breaks are the field's own. "" in *problem unless the text is well formed.
QList<QStringList> ReadDelimited(const QString& text, QChar delimiter, QChar qualifier, QString* problem) {
  QList<QStringList> records;
  QStringList fields;
  QString field;
  qsizetype i = 0;
  const auto atRecordEnd = [&] { return text.mid(i, 2) == QLatin1String("\r\n"); };
  while (i < text.size()) {
    if (!qualifier.isNull() && text[i] == qualifier) {
      for (++i;; ++i) {
        if (i >= text.size()) {
          *problem = QStringLiteral("unclosed qualifier in record %1").arg(records.size() + 1);
          return records;
        }
        if (text[i] != qualifier) {
          field += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == qualifier) {
          field += qualifier;
          ++i;
        } else {
          ++i;
          break;
        }
      }
      if (i < text.size() && text[i] != delimiter && !atRecordEnd()) {
        *problem = QStringLiteral("text after a closing qualifier in record %1").arg(records.size() + 1);
        return records;
      }
    } else {
      while (i < text.size() && text[i] != delimiter && !atRecordEnd()) field += text[i++];
    }
    fields << field;
    field.clear();
    if (i < text.size() && text[i] == delimiter) {
      ++i;
      continue;
    }
    records << fields;
    fields.clear();
    i += 2;  // CR LF
  }
  return records;
}

// The text of every element of an XML file; "" in *problem unless it parses whole.
QStringList ReadXmlTexts(const QByteArray& bytes, QString* problem) {
  QXmlStreamReader xml(bytes);
  QStringList texts;
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::Characters && !xml.isWhitespace()) texts << xml.text().toString();
  }
  if (xml.hasError()) *problem = xml.errorString() + QStringLiteral(" at line %1").arg(xml.lineNumber());
  return texts;
}

// The file a run exported ("export <path>").
QString ExportedFile(const tooltest::ToolRun& run) {
  for (const QString& line : run.lines) {
    if (line.startsWith(QLatin1String("export "))) return line.mid(7);
  }
  return {};
}

struct Format {
  const char* Name;
  const char* Letter;
  const char* Delimiter;  // typed into the Export window; "" for none
  const char* Qualifier;
  char ReadDelimiter;  // what the file is split at; 0 not delimited
  char ReadQualifier;
};

void PrintTo(const Format& format, std::ostream* os) { *os << format.Name; }

class SeriesExportTest : public ::testing::TestWithParam<Format> {
 protected:
  tooltest::HostilePools pools;
};

TEST_P(SeriesExportTest, EveryExportGivesTheTextsBackAndLeavesThePoolAlone) {
  const Format& f = GetParam();
  ASSERT_TRUE(pools.Make());
  QList<QStringList> runs;
  std::vector<const SeriesReport*> exported;
  for (const SeriesReport& r : kSeriesReports) {
    if (!r.Export) continue;
    QStringList args = pools.ReportArgs(r, pools.Folder(QString::fromStdString(r.Name())));
    args << "--mode" << "export" << "--export" << f.Letter << "--fields" << "*";
    if (*f.Delimiter) args << "--delimiter" << f.Delimiter << "--qualifier" << f.Qualifier;
    runs << args;
    exported.push_back(&r);
  }
  const std::vector<tooltest::ToolRun> results = pools.Run(runs);
  for (size_t i = 0; i < results.size(); ++i) {
    const SeriesReport& r = *exported[i];
    SCOPED_TRACE(r.Name());
    ASSERT_EQ(results[i].exitCode, 0) << qPrintable(results[i].err);
    EXPECT_EQ(tooltest::PoolChange(results[i]), QString());
    const QByteArray bytes = testsupport::ReadBytes(ExportedFile(results[i]));
    ASSERT_FALSE(bytes.isEmpty());
    QString problem;
    QStringList values;
    if (QLatin1String(f.Letter) == QLatin1String("X")) {
      values = ReadXmlTexts(bytes, &problem);
    } else if (f.ReadDelimiter) {
      const QChar qualifier = f.ReadQualifier ? QChar(QLatin1Char(f.ReadQualifier)) : QChar();
      for (const QStringList& record :
           ReadDelimited(core::FromAnsi(bytes), QLatin1Char(f.ReadDelimiter), qualifier, &problem)) {
        values << record;
      }
    } else {
      values = core::FromAnsi(bytes).split(QStringLiteral("\r\n"));
    }
    ASSERT_EQ(problem, QString());
    const QString all = values.join(QLatin1Char('\n'));
    for (const QString& hostile : tooltest::HostileTextsOf(r.Export)) {
      EXPECT_TRUE(all.contains(hostile)) << "missing " << qPrintable(hostile) << " in\n" << qPrintable(all);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, SeriesExportTest,
                         // A spreadsheet file is tab-delimited without a qualifier, whatever is typed.
                         ::testing::Values(Format{"Xml", "X", "", "", 0, 0},
                                           Format{"DelimitedQuote", "D", ",", "\"", ',', '"'},
                                           Format{"DelimitedApostrophe", "D", ";", "'", ';', '\''},
                                           Format{"Spreadsheet", "E", ";", "'", '\t', 0},
                                           Format{"FixedWidth", "F", "", "", 0, 0}),
                         [](const ::testing::TestParamInfo<Format>& info) { return std::string(info.param.Name); });

struct Stop {
  const char* Name;
  QStringList Options;
  const char* Said;  // what the run says; "" nothing but "not printed"
};

void PrintTo(const Stop& stop, std::ostream* os) { *os << stop.Name; }

class SeriesStopTest : public ::testing::TestWithParam<Stop> {};

TEST_P(SeriesStopTest, ACancelAtTheFirstYieldOrAFailedWriteStopsEveryReportWithThePoolAsItWas) {
  const Stop& stop = GetParam();
  tooltest::HostilePools pools;
  ASSERT_TRUE(pools.Make());
  QList<QStringList> runs;
  std::vector<const SeriesReport*> cases;
  for (const SeriesReport& r : kSeriesReports) {
    if (stop.Options.contains("export") && !r.Export) continue;
    runs << pools.ReportArgs(r, pools.Folder(QString::fromStdString(r.Name()))) + stop.Options;
    cases.push_back(&r);
  }
  const std::vector<tooltest::ToolRun> results = pools.Run(runs);
  for (size_t i = 0; i < results.size(); ++i) {
    SCOPED_TRACE(cases[i]->Name());
    EXPECT_EQ(results[i].exitCode, 1) << qPrintable(results[i].out);
    EXPECT_EQ(tooltest::PoolChange(results[i]), QString());
    if (*stop.Said) {
      EXPECT_TRUE(results[i].err.contains(QLatin1String(stop.Said))) << qPrintable(results[i].err);
    } else {
      EXPECT_FALSE(results[i].err.contains(QLatin1String("not printed"))) << qPrintable(results[i].err);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stops, SeriesStopTest,
    ::testing::Values(Stop{"Cancel", {"--cancel-at-yield", "1"}, ""},
                      Stop{"PageWrite", {"--fail-writes-after", "0"}, "An error occurred"},
                      Stop{"ExportWrite",
                           {"--fail-writes-after", "0", "--mode", "export", "--export", "X", "--fields", "*"},
                           "Error trying to close"}),
    [](const ::testing::TestParamInfo<Stop>& info) { return std::string(info.param.Name); });

}  // namespace
