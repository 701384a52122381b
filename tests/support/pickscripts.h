#pragma once
// What the pick-script tests share: the values an entry page of a pool
// of a size carries, a post of a whole entry encoded as a browser sends it, a generated
// script run by perl as a CGI program (optionally under faketime), and the receipt's pick
// table taken apart into rows and cells.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include "core/codec.h"
#include "platform/net.h"
#include "tests/support/peers.h"
#include "tests/support/support.h"
#include "web/scripts/entryfile.h"
#include "web/scripts/pickscript.h"

namespace scripttest {

inline void Set(webscripts::FieldValues& values, const QString& name, const QString& value) {
  for (auto& [have, v] : values) {
    if (have == name) {
      v = value;
      return;
    }
  }
  values.emplace_back(name, value);
}

// The values a generated page of a bracket ("B") or head-to-head ("H") pool carries.
inline webscripts::FieldValues PageValues(int size, const char* format = "B") {
  webscripts::FieldValues v;
  const auto add = [&](const QString& name, const QString& value) { v.emplace_back(name, value); };
  add("VALID", webscripts::kValidNumber);
  add("VERSION", webscripts::kFormatVersion);
  add("POOLSIZE", QString::number(size));
  add("POOLTYPE", "7");
  add("HEADTOHEAD", format);
  add("USEHOMEAWAY", "N");
  add("TEAMSIZE", QString::number(size));
  const QStringList regions = {"East", "West", "South", "Midwest"};
  for (int k = 1; k <= 4; ++k) add(QString("QUADRANT%1").arg(k), regions[k - 1]);
  for (int k = 1; k <= 4; ++k) add(QString("QUADRANT%1CENTER").arg(k), " " + regions[k - 1] + " ");
  add("WEBSTYLE", "0");
  add("MAINIMAGE", "main1.jpg");
  add("LEFTSTYLE", "400");
  add("RIGHTSTYLE", "190");
  add("STYLEIMAGE", "style1.gif");
  add("SHOWLOGO", "Y");
  add("THEME", "1");
  add("TEMPLATENAME", "College Basketball");
  add("PLAYERIDLAB", "Name");
  const QStringList labels = {"E-Mail", "Phone", "Office", "Paid", "Late"};
  for (int n = 1; n <= 5; ++n) {
    add(QString("PLAYERINFO%1LAB").arg(n), labels[n - 1]);
    add(QString("PLAYERINFO%1REQ").arg(n), "N");
    add(QString("PLAYERINFO%1INC").arg(n), n <= 2 ? "Y" : "N");
  }
  add("INCLUDETIES", "Y");
  add("TITLE", "Enter Your Picks");
  add("TOURNEYNAME", "Spring & Fall <Cup>");
  for (const char* rule : {"TITLESTYLE", "SUBTITLESTYLE", "HEADINGSTYLE", "DATAODDSTYLE", "DATAEVENSTYLE", "DATATABLESTYLE",
                           "INSTRUCTIONSSTYLE", "HYPERLINKSTYLE", "VISITEDSTYLE", "HOVERLINKSTYLE", "LINKLINKSTYLE",
                           "MENUHYPERLINKSTYLE", "MENUHOVERLINKSTYLE", "BODYSTYLE", "BUTTONSTYLE"}) {
    add(rule, QString(".%1 {color: #000000; font-family: 'Arial'}").arg(QString(rule).toLower()));
  }
  add("USEBGIMAGE", "N");
  add("MANAGEREMAIL", "boss@example.com");
  add("ROUTEUSING", "1");
  add("INSTRUCTIONS1", "Pick a winner for every game.");
  add("INSTRUCTIONS2", "Good luck!");
  add("HORIZLINE", "Y");
  add("HORIZLINESIZE", "2");
  add("HORIZLINECOLOR", "#000080");
  add("BRACKETSTYLE", "S");
  add("CONFIDENCE", "N");
  add("PRINTREGIONS", "Y");
  for (int r = 1; r <= 6; ++r) add(QString("ROUND%1NAME").arg(r), QString("Round %1").arg(r));
  add("CHAMPIONNAME", "Champion");
  add("CELLSPACING", "0");
  add("CELLPADDING", "2");
  add("PRINTBUTTON", "Y");
  for (int k = 1; k <= 64; ++k) add(QString("TEAM%1").arg(k), QString("Team %1").arg(k));
  add("TIEBREAKSFLAG", "Tie Breaks:");
  add("TIEBREAK1", "Total points");
  add("TIEBREAK2", "");
  add("TIEBREAK3", "");
  add("TIEBREAKERLABEL", "the final");
  add("SCORINGFLAG", "Scoring:");
  for (int k = 1; k <= 4; ++k) add(QString("SCORINGTYPE%1").arg(k), QString("Round %1: %2 points").arg(k).arg(1 << (k - 1)));
  add("COMMENTS", "N");
  for (int k = 1; k <= 3; ++k) add(QString("COMMENTS%1").arg(k), "");
  add("REDIRECTTYPE", "N");
  add("REDIRECTURL", "");
  const int labelsShown = QLatin1String(format) == QLatin1String("H") ? size : (size == 64 ? 32 : size);
  for (int k = 1; k <= labelsShown; ++k) add(QString("VERSUS%1").arg(k), QString("Label %1").arg(k));
  add("FOOTER", "Made with Brackora Pro");
  add("FOOTERSTYLE", ".footer {font-size: 8pt}");
  add("PREREGISTER", "N");
  return v;
}

inline webscripts::PickScriptSettings Settings(int size, const QString& dataFile, const char* format = "B") {
  webscripts::PickScriptSettings s;
  s.PoolSize = size;
  s.Constants = PageValues(size, format);
  s.DataFile = dataFile;
  s.ImagePath = QStringLiteral("images/");
  s.CssStyle = 1;
  return s;
}

// The team a player picks in a game when the upper team wins every game.
inline int UpperTeam(int game) { return game <= 32 ? 2 * game - 2 : UpperTeam(2 * (game - 32) - 1); }

// A post in the browser's form encoding of the page's code page.
class Post {
 public:
  Post& Add(const QString& name, const QString& value) {
    fields_.append({name, value});
    return *this;
  }
  // Replaces every value of the name (or adds it).
  Post& Set(const QString& name, const QString& value) {
    Remove(name);
    return Add(name, value);
  }
  Post& Remove(const QString& name) {
    fields_.removeIf([&](const auto& f) { return f.first == name; });
    return *this;
  }
  QByteArray Body() const {
    QByteArray body;
    for (const auto& [name, value] : fields_) {
      if (!body.isEmpty()) body += '&';
      body += Encode(name) + '=' + Encode(value);
    }
    return body;
  }
  static QByteArray Encode(const QString& text) {
    return core::ToAnsi(text).toPercentEncoding(" ").replace(' ', '+');
  }

 private:
  QList<QPair<QString, QString>> fields_;
};

// A whole entry of a pool of the size: every game the upper team, tie breaker 140.
inline Post EntryPost(int size, const QString& id) {
  Post p;
  p.Add("VALID", webscripts::kValidNumber).Add("VERSION", "2013").Add("POOLSIZE", QString::number(size));
  p.Add("PLAYERID", id).Add("PLAYERINFO1", "al@example.com").Add("PLAYERINFO2", "555-1234");
  p.Add("PLAYERINFO3", "D").Add("PLAYERINFO4", "D").Add("PLAYERINFO5", "D");
  for (int g = 1; g <= 63; ++g) p.Add(QString("PICK%1").arg(g), QString::number(g > 64 - size ? UpperTeam(g) : 64));
  p.Add("TIEBREAKER", "140");
  return p;
}

struct CgiReply {
  QByteArray Out;
  QByteArray Err;
  int Exit = -1;
  // The page after the CGI header and its empty line.
  QByteArray Body() const {
    const qsizetype at = Out.indexOf("\n\n");
    return at < 0 ? QByteArray() : Out.mid(at + 2);
  }
};

// Runs the script as the web server would for a POST; prefix runs before perl (faketime).
inline CgiReply RunCgi(const QString& script, const QByteArray& body,
                       const QByteArray& type = "application/x-www-form-urlencoded", const QStringList& prefix = {},
                       qint64 announced = -1) {
  QProcess perl;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("REQUEST_METHOD", "POST");
  env.insert("GATEWAY_INTERFACE", "CGI/1.1");
  env.insert("CONTENT_TYPE", QString::fromLatin1(type));
  env.insert("CONTENT_LENGTH", QString::number(announced >= 0 ? announced : body.size()));
  perl.setProcessEnvironment(env);
  perl.setWorkingDirectory(QFileInfo(script).absolutePath());
  QStringList args = prefix;
  args << "perl" << script;
  perl.start(args.takeFirst(), args);
  CgiReply reply;
  if (!perl.waitForStarted()) return reply;
  perl.write(body);
  perl.closeWriteChannel();
  perl.waitForFinished(20000);
  reply.Out = perl.readAllStandardOutput();
  reply.Err = perl.readAllStandardError();
  reply.Exit = perl.exitStatus() == QProcess::NormalExit ? perl.exitCode() : -2;
  return reply;
}

// A POST through libcurl: the reply's status and body.
inline std::pair<int, QByteArray> PostHttp(const QString& url, const QByteArray& type, const QByteArray& body) {
  platform::HttpExchange post;
  post.Verb = "POST";
  post.Url = url;
  post.Body = body;
  post.Headers << "Content-Type: " + type;
  return testsupport::HttpReply(post);
}

// "perl -c" of the script: "" when it compiles, else perl's words.
inline QString PerlCheck(const QString& script) {
  QProcess perl;
  perl.setWorkingDirectory(QFileInfo(script).absolutePath());
  perl.start("perl", {"-c", script});
  perl.waitForFinished(20000);
  const QString said = QString::fromLocal8Bit(perl.readAllStandardError());
  return perl.exitCode() == 0 && said.contains("syntax OK") ? QString() : said;
}

// One cell of the pick table.
struct Cell {
  QString Class;
  QString RowSpan;  // "" without the attribute
  QString Text;     // the cell's HTML, blanks and line breaks folded
};
using Rows = std::vector<std::vector<Cell>>;

// The rows of the receipt's table of class "datatable".
inline Rows PickTableRows(const QString& page) {
  Rows rows;
  const qsizetype start = page.indexOf("<table class=\"datatable\"");
  if (start < 0) return rows;
  const qsizetype end = page.indexOf("</table>", start);
  const QString table = page.mid(start, end - start);
  static const QRegularExpression row(R"(<tr[^>]*>(.*?)</tr>)", QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression cell(R"(<t([dh])([^>]*)>(.*?)</t\1>)", QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression cls(R"re(class="([^"]*)")re");
  static const QRegularExpression span(R"(rowspan=([0-9]+))");
  for (auto r = row.globalMatch(table); r.hasNext();) {
    std::vector<Cell> cells;
    const QString body = r.next().captured(1);
    for (auto c = cell.globalMatch(body); c.hasNext();) {
      const QRegularExpressionMatch m = c.next();
      Cell x;
      x.Class = cls.match(m.captured(2)).captured(1);
      x.RowSpan = span.match(m.captured(2)).captured(1);
      x.Text = m.captured(3).simplified();
      cells.push_back(x);
    }
    rows.push_back(cells);
  }
  return rows;
}

// A Perl script of a pool written into a folder of its own, its entry file beside it.
class ScriptTest : public ::testing::Test {
 protected:
  QString Script() const { return dir.file("cgi-bin/pickentry.pl"); }
  QString DataFile() const { return dir.file("data/playerpicks.bkw"); }
  void Write(const webscripts::PickScriptSettings& s) {
    QDir().mkpath(dir.file("cgi-bin"));
    QDir().mkpath(dir.file("data"));
    ASSERT_TRUE(webscripts::WritePerlPickScript(Script(), s).ok());
  }
  webscripts::PickScriptSettings Settings(int size = 16, const char* format = "B") {
    return scripttest::Settings(size, DataFile(), format);
  }
  QStringList FileLines() const {
    const QByteArray bytes = testsupport::ReadBytes(DataFile());
    EXPECT_FALSE(bytes.contains("\r\n\r\n")) << "an empty line";
    QStringList lines = core::FromAnsi(bytes).split("\r\n");
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  // The entry line's value of a key (up to the next ",KEY=" of the line's own keys).
  static QString Value(const QString& line, const QString& key, const QString& next) {
    const qsizetype from = line.indexOf(key + "=");
    const qsizetype to = next.isEmpty() ? line.size() : line.indexOf("," + next + "=", from);
    return line.mid(from + key.size() + 1, to - from - key.size() - 1);
  }
  testsupport::TempDir dir;
};

}  // namespace scripttest
