// The generated Perl 5 CGI pick script: its constants, every run-time step from the
// content-type check to the stored entry, and the receipt page.
#include <QCryptographicHash>
#include <QDate>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTime>

#include "core/safefile.h"
#include "core/text.h"
#include "core/codec.h"
#include "core/feedback.h"
#include "web/scripts/entryfile.h"
#include "web/scripts/pickscript.h"
#include "web/scripts/receipt.h"

namespace webscripts {

namespace {

// A Perl string literal holding the text: single quotes with \ and ' escaped; control
// characters joined in from double-quoted escapes.
QString PerlString(const QString& text) {
  // The result is a Perl expression, not necessarily one literal: a CR LF between a and b gives
  // 'a' . "\x0d" . '' . "\x0a" . 'b'. The dot binds tighter than eq, ne and the comma, so callers
  // can put it after those without parentheses. Perl expands neither $ nor @ inside single quotes,
  // so text holding them needs no further escape.
  QString out = QStringLiteral("'");
  for (const QChar c : text) {
    if (c == QLatin1Char('\\') || c == QLatin1Char('\'')) {
      // Without this a backslash at the end of the text would escape the closing quote, and an
      // apostrophe would end the literal early.
      out += QLatin1Char('\\') + c;
    } else if (c.unicode() < 0x20) {
      // Single quotes don't read \x escapes, so the literal is closed, the character joined in
      // from double quotes, and a new literal opened. A line break written this way is also out of
      // reach of the line end conversion in WritePerlPickScript.
      out += QStringLiteral("' . \"\\x%1\" . '").arg(static_cast<int>(c.unicode()), 2, 16, QLatin1Char('0'));
    } else {
      out += c;
    }
  }
  return out + QLatin1Char('\'');
}

// A fixed piece of the page; each "%" comes from $PCT, so no text is taken for a format.
QString PerlHtml(const QString& html) {
  // Splits at each percent sign and puts $PCT back between the pieces: width=50%> becomes
  // 'width=50', $PCT, '>'. The result is a list of print arguments, and empty text gives an empty
  // result, which the caller has to keep out of its list. PerlReceipt declares $PCT ahead of the
  // page's print lines.
  QStringList parts;
  const QStringList pieces = html.split(QLatin1Char('%'));
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    if (i > 0) parts << QStringLiteral("$PCT");
    if (!pieces[i].isEmpty()) parts << PerlString(pieces[i]);
  }
  return parts.join(QStringLiteral(", "));
}

// The code page's letters beyond U+00FF with their bytes, as a Perl hash's pairs.
QString PerlCodePageLetters() {
  QStringList pairs;
  // Only these 32 bytes are asked about, because the script's subs turn a number up to 255
  // straight into the byte of that value.
  for (int byte = 0x80; byte < 0xA0; ++byte) {
    const char b = static_cast<char>(byte);
    const char16_t letter = core::FromAnsi(&b, 1).at(0).unicode();
    // A byte that gives no letter beyond U+00FF gets no pair. In windows-1252 byte 0x80 is U+20AC,
    // so its pair has the key 8364 and the value 128.
    if (letter > 0xFF) pairs << QStringLiteral("%1 => %2").arg(letter).arg(byte);
  }
  return pairs.join(QStringLiteral(", "));
}

// Turns the receipt writer's calls into Perl statements, appended to the caller's list in the
// order of the calls. It keeps a reference to that list, so the list must outlive the page, and
// lines the caller adds in between land between the page's own. Every If call needs one End, or
// the script's braces don't match.
class PerlPage : public PageCode {
 public:
  explicit PerlPage(QStringList& lines) : lines_(lines) {}
  // Gathers the pieces of a line into the arguments of one print statement. A player's text goes
  // through typed(), a team through teamname() and a confidence value through esc(), so that what
  // was posted reaches the page escaped; Html and Expr pieces are taken as they stand.
  void Out(const Line& line, bool lineEnd) override {
    QStringList args;
    for (const Piece& p : line) {
      switch (p.kind) {
        case Piece::Html:
          // An empty piece would add an empty argument; alone on its line it would leave a bare
          // print, with the effect described below.
          if (!p.text.isEmpty()) args << PerlHtml(p.text);
          break;
        case Piece::Player: args << QStringLiteral("typed($qs{") + PerlString(p.text) + QStringLiteral("})"); break;
        case Piece::Team: args << QStringLiteral("teamname(%1)").arg(p.n); break;
        case Piece::Confidence: args << QStringLiteral("esc($confidence[%1])").arg(p.n); break;
        // The text is Perl code here, not a value: nothing quotes it, and any escaping has to be
        // part of the expression.
        case Piece::Expr: args << p.text; break;
      }
    }
    if (lineEnd) args << QStringLiteral("\"\\r\\n\"");
    // A print without arguments is not a no-op in Perl: it prints $_. So an empty line without a
    // line end writes no statement at all.
    if (args.isEmpty()) return;
    Add(QStringLiteral("print ") + args.join(QStringLiteral(", ")) + QLatin1Char(';'));
  }
  // Compares as strings with eq or ne, so "01" and "1" differ. The depth rises after the line is
  // added, which indents the body but not the if itself.
  void IfField(const QString& field, const QString& value, bool equal) override {
    Add(QStringLiteral("if ($qs{") + PerlString(field) + (equal ? QStringLiteral("} eq ") : QStringLiteral("} ne ")) +
        PerlString(value) + QStringLiteral(") {"));
    ++depth_;
  }
  void IfPlayerYes(const QString& field) override { IfField(field, QStringLiteral("Y"), true); }
  void IfBeyondCodePage(const QString& field) override {
    Add(QStringLiteral("if (beyond($qs{") + PerlString(field) + QStringLiteral("})) {"));
    ++depth_;
  }
  // The condition holds for the first half of TEAMSIZE, counted from `first`: with TEAMSIZE 32 and
  // first 32, indexes below 48 pass. The index is fixed while the script is generated, the size is
  // read when it runs. TEAMSIZE is not among @playerfields, so a post cannot change it.
  void IfInTeams(int index, int first) override {
    Add(QStringLiteral("if (%1 < %2 + int($qs{'TEAMSIZE'} / 2)) {").arg(index).arg(first));
    ++depth_;
  }
  // Steps out for the "} else {" line and in again for its body, so the depth is the same before
  // and after the call, and the one End still closes the whole if.
  void Else() override {
    --depth_;
    Add(QStringLiteral("} else {"));
    ++depth_;
  }
  void End() override {
    --depth_;
    Add(QStringLiteral("}"));
  }
  // The line gets the current indentation but leaves the depth alone, even when the code opens or
  // closes a block.
  void Raw(const QString& code) override { Add(code); }

 private:
  // The indentation is for readers of the script; Perl gives it no meaning.
  void Add(const QString& line) { lines_ << QString(2 * depth_, QLatin1Char(' ')) + line; }
  QStringList& lines_;
  int depth_ = 0;
};

const QString kHashes = QString(54, QLatin1Char('#'));

// Titles are read as Latin-1, and each becomes one comment line, so a title must not hold a line
// break: what follows the break would be run as code.
void Banner(QStringList& out, std::initializer_list<const char*> titles) {
  out << QString() << kHashes;
  for (const char* t : titles) out << QStringLiteral("# ") + QLatin1String(t);
  out << kHashes;
}

// Returns the items as one string with line breaks in it, so the script's line list gets a single
// entry for the whole Perl list. Perl accepts the comma after the last item, and no items give an
// empty list.
QString PerlList(const QStringList& items) {
  QStringList quoted;
  for (const QString& i : items) quoted << QStringLiteral("  ") + PerlString(i) + QLatin1Char(',');
  return quoted.join(QLatin1Char('\n'));
}

// Quotes both texts for Perl but not for HTML: refuse() prints them as markup, so callers escape
// pool settings first. A null line leaves the second argument out, which the sub sees as
// undefined, while an empty but non-null line would still be printed. refuse() exits, so nothing
// after the call runs.
QString PerlRefuse(const QString& heading, const QString& line = QString()) {
  QString call = QStringLiteral("refuse(") + PerlString(heading);
  if (!line.isNull()) call += QStringLiteral(", ") + PerlString(line);
  return call + QStringLiteral(");");
}

// Every reply names the code page its bytes are in (the script's own texts and the posted
// values): a browser would read a reply that names none in whatever it takes by default.
void PerlHelpers(QStringList& o) {
  // stored() and typed() walk the posted bytes with \G, taking one numeric reference or one byte a
  // step. When a reference names no letter, only its "&" is taken and pos is set just behind it,
  // so the rest is read again as text: typed() turns "&#7;" into "&amp;#7;" but keeps "&#225;".
  // The width in stored() counts bytes. The "\?" in one C++ literal keeps two question marks and a
  // quote from forming a trigraph. The %cp1252 assignment runs where it stands, so it must come
  // before the first call that needs it.
  o << QStringLiteral("# A refusal: the heading, an optional line, nothing stored.")
    << QStringLiteral("sub refuse {")
    << QStringLiteral("  my ($heading, $line) = @_;")
    << QStringLiteral("  print \"Content-type: text/html; charset=windows-1252\\n\\n\";")
    << QStringLiteral("  print \"<HTML>\\r\\n\", '<H4>', $heading, \"</H4>\\r\\n\";")
    << QStringLiteral("  print $line, \"\\r\\n\" if defined $line;")
    << QStringLiteral("  print \"</HTML>\\r\\n\";")
    << QStringLiteral("  exit 1;")
    << QStringLiteral("}")
    << QStringLiteral("sub badtype {")
    << QStringLiteral("  print \"Content-type: text/html; charset=windows-1252\\n\\n\";")
    << QStringLiteral("  print \"<HTML><H1>This is an invalid content-type</H1>\\n\";")
    << QStringLiteral("  print \"</HTML>\\n\";")
    << QStringLiteral("  exit 1;")
    << QStringLiteral("}")
    << QStringLiteral("# A player's value as page text.")
    << QStringLiteral("sub esc {")
    << QStringLiteral("  my $t = shift;")
    << QStringLiteral("  $t = '' unless defined $t;")
    << QStringLiteral("  $t =~ s/&/&amp;/g;")
    << QStringLiteral("  $t =~ s/</&lt;/g;")
    << QStringLiteral("  $t =~ s/>/&gt;/g;")
    << QStringLiteral("  $t =~ s/\"/&quot;/g;")
    << QStringLiteral("  $t =~ s/'/&#39;/g;")
    << QStringLiteral("  return $t;")
    << QStringLiteral("}")
    << QStringLiteral("# The code page's letters beyond U+00FF, by their bytes.")
    << QStringLiteral("our %cp1252 = (") + PerlCodePageLetters() + QStringLiteral(");")
    << QStringLiteral("# A player's text in the code page, for the confirmation mail. A browser sends the letters")
    << QStringLiteral("# its page's code page lacks as numeric references: each is read back, one the code page")
    << QStringLiteral("# cannot hold as \"?\" (\"??\" beyond the first plane), and the text is cut to the width at")
    << QStringLiteral("# whole letters. A reference to a control character stays text.")
    << QStringLiteral("sub stored {")
    << QStringLiteral("  my ($t, $width) = @_;")
    << QStringLiteral("  $t = '' unless defined $t;")
    << QStringLiteral("  my $out = '';")
    << QStringLiteral("  while ($t =~ /\\G(?:&#(?:([0-9]{1,7})|[xX]([0-9A-Fa-f]{1,6}));|(.))/gs) {")
    << QStringLiteral("    my ($piece, $start) = ($3, $-[0]);")
    << QStringLiteral("    if (!defined $piece) {")
    << QStringLiteral("      my $c = defined $1 ? $1 + 0 : hex($2);")
    << QStringLiteral("      if ($c < 32 || ($c >= 127 && $c <= 159) || ($c >= 0xD800 && $c <= 0xDFFF) || $c > 0x10FFFF) {")
    << QStringLiteral("        $piece = '&';")
    << QStringLiteral("        pos($t) = $start + 1;")
    << QStringLiteral("      } else {")
    << QStringLiteral("        $piece = $c <= 255 ? chr($c) : exists $cp1252{$c} ? chr($cp1252{$c}) : $c > 0xFFFF ? '?\?' : '?';")
    << QStringLiteral("      }")
    << QStringLiteral("    }")
    << QStringLiteral("    last if defined $width && length($out) + length($piece) > $width;")
    << QStringLiteral("    $out .= $piece;")
    << QStringLiteral("  }")
    << QStringLiteral("  return $out;")
    << QStringLiteral("}")
    << QStringLiteral("# Whether a reference's number is a letter: no control character, surrogate or number")
    << QStringLiteral("# beyond the last character.")
    << QStringLiteral("sub letter {")
    << QStringLiteral("  my $c = shift;")
    << QStringLiteral("  return !($c < 32 || ($c >= 127 && $c <= 159) || ($c >= 0xD800 && $c <= 0xDFFF) || $c > 0x10FFFF);")
    << QStringLiteral("}")
    << QStringLiteral("# A player's text as he typed it, for the page: a letter the browser sent as a numeric")
    << QStringLiteral("# reference stays a reference, so the page shows the letter; all else is escaped.")
    << QStringLiteral("sub typed {")
    << QStringLiteral("  my $t = shift;")
    << QStringLiteral("  $t = '' unless defined $t;")
    << QStringLiteral("  my $out = '';")
    << QStringLiteral("  while ($t =~ /\\G(?:&#(?:([0-9]{1,7})|[xX]([0-9A-Fa-f]{1,6}));|(.))/gs) {")
    << QStringLiteral("    my ($piece, $start) = ($3, $-[0]);")
    << QStringLiteral("    if (defined $piece) {")
    << QStringLiteral("      $out .= esc($piece);")
    << QStringLiteral("      next;")
    << QStringLiteral("    }")
    << QStringLiteral("    my $c = defined $1 ? $1 + 0 : hex($2);")
    << QStringLiteral("    if (letter($c)) {")
    << QStringLiteral("      $out .= \"&#$c;\";")
    << QStringLiteral("    } else {")
    << QStringLiteral("      $out .= '&amp;';")
    << QStringLiteral("      pos($t) = $start + 1;")
    << QStringLiteral("    }")
    << QStringLiteral("  }")
    << QStringLiteral("  return $out;")
    << QStringLiteral("}")
    << QStringLiteral("# Whether a player's text holds a letter the code page lacks (sent as a reference).")
    << QStringLiteral("sub beyond {")
    << QStringLiteral("  my $t = shift;")
    << QStringLiteral("  $t = '' unless defined $t;")
    << QStringLiteral("  while ($t =~ /&#(?:([0-9]{1,7})|[xX]([0-9A-Fa-f]{1,6}));/g) {")
    << QStringLiteral("    my $c = defined $1 ? $1 + 0 : hex($2);")
    << QStringLiteral("    return 1 if letter($c) && $c > 255 && !exists $cp1252{$c};")
    << QStringLiteral("  }")
    << QStringLiteral("  return 0;")
    << QStringLiteral("}")
    << QStringLiteral("# The team picked at a pick index; a blank for no pick or a pick that is no team.")
    << QStringLiteral("sub teamname {")
    << QStringLiteral("  my $v = $teampicked[$_[0]];")
    << QStringLiteral("  return '&nbsp;' unless defined $v && $v =~ /^[0-9]{1,2}$/ && $v <= 64;")
    << QStringLiteral("  return $v == 64 ? $teams[64] : esc($teams[$v]);")
    << QStringLiteral("}");
}

// Writes the deadline's fields as plain numbers, without a time zone, and compares them with
// localtime on the web server, so the deadline is read in the server's own time. With a deadline
// of 12:00:00, 11:59:59 is accepted because the hour 11 is below 12; at 12:00:00 no field differs,
// the flag stays 0 and the entry is refused. It needs $nowyear and the others, so the current date
// step must come first.
void PerlDeadline(QStringList& o, const QDateTime& at) {
  Banner(o, {"Validate Entry Deadline"});
  const QDate d = at.date();
  const QTime t = at.time();
  o << QStringLiteral("my $DeadYear = %1;").arg(d.year()) << QStringLiteral("my $DeadMon = %1;").arg(d.month())
    << QStringLiteral("my $DeadDay = %1;").arg(d.day()) << QStringLiteral("my $DeadHour = %1;").arg(t.hour())
    << QStringLiteral("my $DeadMin = %1;").arg(t.minute()) << QStringLiteral("my $DeadSec = %1;").arg(t.second())
    << QStringLiteral("my @dead = ($DeadYear, $DeadMon, $DeadDay, $DeadHour, $DeadMin, $DeadSec);")
    << QStringLiteral("my @when = ($nowyear, $nowmon, $nowday, $nowhour, $nowmin, $nowsec);")
    << QStringLiteral("# Met only when strictly earlier: the first field that differs decides.")
    << QStringLiteral("my $MetDeadline = 0;")
    << QStringLiteral("for (my $i = 0; $i < 6; $i++) {")
    << QStringLiteral("  if ($when[$i] != $dead[$i]) {")
    << QStringLiteral("    $MetDeadline = $when[$i] < $dead[$i] ? 1 : 0;")
    << QStringLiteral("    last;")
    << QStringLiteral("  }")
    << QStringLiteral("}")
    << QStringLiteral("if (!$MetDeadline) {")
    << QStringLiteral("  ") + PerlRefuse(QStringLiteral("The entry deadline has passed and the pool manager is no longer accepting entries."),
                                     QStringLiteral("Please contact your pool manager."))
    << QStringLiteral("}");
}

// Writes the checks that must pass before the entry line is put together: required fields, tie
// breaker, forbidden characters and, if there is one, the pool password. The first that fails ends
// the script with its own page, so their order decides which message a player with several
// mistakes sees.
void Validation(QStringList& o, const PickScriptSettings& s) {
  Banner(o, {"Start the validation of the entries"});
  // The label goes into a refusal, which is printed as markup, hence the escaped form.
  const QString idLabel = EscapedConstant(s, kPlayerIdLabel);
  // Comparing with '' is enough for a field that was not posted, because the parsing step gives
  // every name in @playerfields a defined value.
  o << QStringLiteral("if ($qs{'PLAYERID'} eq '') {")
    << QStringLiteral("  ") + PerlRefuse(idLabel + QStringLiteral(" is required."),
                                     QStringLiteral("Please go back to the previous page and enter this information."))
    << QStringLiteral("}") << QStringLiteral("if ($qs{'USEEXISTING'} ne 'Y') {");
  // Only the first three info fields can be required, and a player who uses an existing entry
  // (USEEXISTING is Y) skips the whole block.
  for (int k = 1; k <= 3; ++k) {
    const QString label = EscapedConstant(s, InfoLabelKey(k));
    // arg() replaces both %1 marks: for k = 2 the line tests PLAYERINFO2REQ and PLAYERINFO2. The
    // REQ flag comes from the pool's constants, as it is not a field a post may set.
    o << QStringLiteral("  if ($qs{'PLAYERINFO%1REQ'} eq 'Y' && $qs{'PLAYERINFO%1'} eq '') {").arg(k)
      << QStringLiteral("    ") +
             PerlRefuse(label + QStringLiteral(" is required."),
                    QStringLiteral("The pool manager has specified that this field is required.  Please go back to the previous "
                                   "page and enter your ") +
                        label + QLatin1Char('.'))
      << QStringLiteral("  }");
  }
  // The first brace closes the USEEXISTING block opened before the loop. The scan below covers all
  // of @playerfields, picks and password included. Its key pattern is not anchored, so a key is
  // found inside a longer word too: a comment with "ABC1=" is refused because it holds "C1=".
  o << QStringLiteral("}") << QStringLiteral("if ($qs{'INCLUDETIES'} eq 'Y' && $qs{'TIEBREAKER'} eq '') {")
    << QStringLiteral("  ") + PerlRefuse(QStringLiteral("Tie Breaker entry is required."),
                                     QStringLiteral("You did not enter your tie breaker points for the championship game.  "
                                                    "Please go back to the previous page and enter this information."))
    << QStringLiteral("}")
    << QStringLiteral("# A line break, a NUL, the end of the receipt's comment or an entry key with its \"=\" in")
    << QStringLiteral("# a value would add or change lines and fields of the entry file.")
    << QStringLiteral("foreach my $name (@playerfields) {")
    << QStringLiteral("  my $v = $qs{$name};")
    << QStringLiteral("  if ($v =~ /[\\r\\n\\0]/ || index($v, '-->') >= 0 ||")
    << QStringLiteral("      $v =~ /(?:PLAYERID|PLAYERINFO[1-5]|G[0-9]+|TIEBREAKER|C[0-9]+|PLAYERCOMMENT|SUBMITTED|TIMESTAMP)=/) {")
    << QStringLiteral("    ") + PerlRefuse(QStringLiteral("Your entry contains characters that cannot be accepted."),
                                       QStringLiteral("Please go back to the previous page and correct your entry."))
    << QStringLiteral("  }") << QStringLiteral("}");
  if (!s.Password.isEmpty()) {
    // Drawn anew for every script, so the same settings give a different script text each time,
    // and two pools with the same password show different digests.
    const QString salt = QString::number(QRandomGenerator::system()->generate64(), 16);
    // The script repeats this sum on the posted value: the salt first, then the lowercased
    // password, as code page bytes. Both sides give lowercase hex, which the plain string
    // comparison relies on. A change to the order or the encoding here has to be made in the Perl
    // line as well.
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(core::ToAnsi(salt + s.Password.trimmed().toLower()), QCryptographicHash::Sha256).toHex());
    o << QStringLiteral("# The pool password, as a salted digest.")
      << QStringLiteral("if (sha256_hex(") + PerlString(salt) + QStringLiteral(" . lc($qs{'PLAYERPASSWORD'})) ne ") +
             PerlString(digest) + QStringLiteral(") {")
      << QStringLiteral("  ") + PerlRefuse(QStringLiteral("The pool password that you have entered is not correct.  If you continue to "
                                                      "have problems, please contact your pool manager."))
      << QStringLiteral("}");
  }
}

// Writes the steps that open and lock the entries file and give a new one its header. The handle
// $fh stays open and locked at the end, and AppendEntry must follow to write the entry and close
// it.
void FileStore(QStringList& o, const PickScriptSettings& s) {
  Banner(o, {"File Processing"});
  const QString fileName = ServerFileName(s.DataFile);
  // The rule is used in two ways: its first line is the mark searched for in .htaccess, and all
  // its lines are the block appended when that mark is missing.
  const QString rule = ApacheDenyRule(fileName);
  // The folder is the path up to the last separator: ../data/playerpicks.bkw gives ../data and the
  // rules file ../data/.htaccess, and a bare file name gives ./.htaccess. makedatafolder() has to
  // run before the open, which creates a missing file but not a missing folder. A failure in
  // either sub is only logged and the script goes on; a failed open or lock refuses the entry. The
  // path in the refusal is HTML-escaped because it is printed as markup. binmode keeps Windows
  // from turning the written CR LF into CR CR LF.
  o << QStringLiteral("our $POOLFILE = ") + PerlString(s.DataFile) + QLatin1Char(';')
    << QStringLiteral("# A new entries file gets Apache's deny rule beside it, unless the folder's rules have one:")
    << QStringLiteral("# browsers are refused every player's picks and e-mail address.")
    << QStringLiteral("our $DENYRULE = ") + PerlString(rule.section(QLatin1Char('\n'), 0, 0)) + QLatin1Char(';')
    << QStringLiteral("our $DENYBLOCK = join(\"\\n\", ") +
           [&] {
             QStringList lines;
             // Empty lines are dropped, the one behind a final line break included; the block gets
             // its single closing line break in the Perl code.
             for (const QString& line : rule.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) lines << PerlString(line);
             return lines.join(QStringLiteral(", "));
           }() +
           QStringLiteral(") . \"\\n\";")
    << QStringLiteral("sub denyweb {") << QStringLiteral("  my ($dir) = $POOLFILE =~ m{^(.*)[/\\\\]};")
    << QStringLiteral("  my $rules = (defined $dir ? $dir : '.') . '/.htaccess';") << QStringLiteral("  my $have = '';")
    << QStringLiteral("  if (open(my $in, '<', $rules)) {") << QStringLiteral("    local $/;")
    << QStringLiteral("    $have = <$in>;") << QStringLiteral("    $have = '' unless defined $have;")
    << QStringLiteral("    close($in);") << QStringLiteral("  }")
    << QStringLiteral("  return if index($have, $DENYRULE) >= 0;") << QStringLiteral("  my $out;")
    << QStringLiteral("  if (!open($out, '>>', $rules)) {")
    << QStringLiteral("    print STDERR \"Unable to write the deny rule $rules: $!\\n\";") << QStringLiteral("    return;")
    << QStringLiteral("  }") << QStringLiteral("  print $out \"\\n\" if $have ne '' && $have !~ /\\n\\z/;")
    << QStringLiteral("  print $out $DENYBLOCK;") << QStringLiteral("  close($out);") << QStringLiteral("}")
    << QStringLiteral("# A missing folder of the entries file is made, for the server's user alone, so that the")
    << QStringLiteral("# first entry is not lost to a folder nobody made; why one cannot be goes to the log.")
    << QStringLiteral("sub makedatafolder {") << QStringLiteral("  my ($dir) = $POOLFILE =~ m{^(.*)[/\\\\]};")
    << QStringLiteral("  return if !defined $dir || $dir eq '' || -d $dir;") << QStringLiteral("  require File::Path;")
    << QStringLiteral("  File::Path::make_path($dir, { mode => 0700, error => \\my $failed });")
    << QStringLiteral("  foreach my $failure (@$failed) {") << QStringLiteral("    my ($path, $why) = %$failure;")
    << QStringLiteral("    print STDERR 'Unable to make the folder ', ($path eq '' ? $dir : $path), \": $why\\n\";")
    << QStringLiteral("  }") << QStringLiteral("}") << QStringLiteral("makedatafolder();")
    << QStringLiteral("# Held locked from the test for a new file to the close: one header block, whole lines.")
    << QStringLiteral("my $fh;")
    << QStringLiteral("if (!open($fh, '>>', $POOLFILE) || !flock($fh, LOCK_EX)) {")
    << QStringLiteral("  print STDERR \"Unable to open $POOLFILE: $!\\n\";")
    << QStringLiteral("  ") + PerlRefuse(QStringLiteral("Unable to open pool data file at ") + core::HtmlEscape(s.DataFile),
                                     kEntryNotStored + QStringLiteral("\r\n") +
                                     QStringLiteral(
                                         "This probably means that you do not have appropriate access to write files to the "
                                         "location specified. This is more than likely caused by not entering a valid output "
                                         "location to the file or your do not have appropriate permissions on the web server to "
                                         "write files.<p>\r\n"
                                         "This is <b><i>not</i></b> a problem with Brackora Pro but rather a problem related to the "
                                         "information that you supplied during the Deploy via Web process.<p>\r\n"
                                         "Make sure the output path specified in the Deploy via Web settings is the RELATIVE to the "
                                         "location where the script is running. So let's say you have the following folders:<P>\r\n"
                                         "/cgi-bin (for your script)<BR>/data (for your output file, outside the folders of "
                                         "your web pages)<p>\r\n"
                                         "Your script path would be: /cgi-bin/pickentry.pl<br>Your data path would be: "
                                         "../data/playerpicks.bkw<p>\r\n"
                                         "Also make sure that this folder has appropriate permissions to write files.  This can be "
                                         "done by executing CHMOD 755 on this folder.<p>\r\n"
                                         "Please go back through the Deploy via Web process and review the settings again.  Pay "
                                         "special attention to the Path Location settings."))
    << QStringLiteral("}") << QStringLiteral("binmode($fh);");
  Banner(o, {"If the file does not exist then put the header data in it"});
  // The size is read after the lock is held, and the seek moves to where the file ends by then. If
  // two posts find no file, the second waits for the lock, then sees a position above 0 and adds
  // no second header. The deny rule is tried under the same lock, and only for a file that was
  // empty.
  o << QStringLiteral("seek($fh, 0, 2);") << QStringLiteral("if (tell($fh) == 0) {")
    << QStringLiteral("  print $fh $_, \"\\r\\n\" foreach @header;") << QStringLiteral("  denyweb();") << QStringLiteral("}");
}

// Relies on the handle from FileStore and on $sPickData, which carries its own CR LF. Closing
// flushes the buffered text and gives up the lock, so the next waiting post sees a whole line.
void AppendEntry(QStringList& o) {
  Banner(o, {"Append to the file the entry information"});
  o << QStringLiteral("print $fh $sPickData;") << QStringLiteral("close($fh);");
}

// Stores the entry, and for a pool's first entry also the header, in one transaction. AutoCommit
// is off and the commit comes last, so a failure at any statement rolls both back through
// dbfail(), which then refuses and exits.
void DatabaseStore(QStringList& o, const PickScriptSettings& s) {
  Banner(o, {"Save Picks To Database"});
  // Written into the Perl code without quotes, which works because it is a number; the texts are
  // bound to placeholders instead.
  const QString pool = QString::number(s.PoolId);
  // $dbh is declared before dbfail() because strict refuses an undeclared name, and the sub tests
  // it since the connection itself may have failed. PrintError and RaiseError are off, so a
  // failing call says nothing by itself: each new statement needs its own "or dbfail". For SQLite
  // the driver is told to take character strings, which is what dbtext() returns for text beyond
  // ASCII.
  o << QStringLiteral("our $dbh;")
    << QStringLiteral("# A failed connection or statement stores nothing; the driver's words go to the server's log.")
    << QStringLiteral("sub dbfail {") << QStringLiteral("  print STDERR $_[0], \"\\n\";")
    << QStringLiteral("  if ($dbh) { $dbh->rollback; $dbh->disconnect; }")
    << QStringLiteral("  refuse('Failed to write entry to database.');") << QStringLiteral("}")
    << QStringLiteral("# Values go in as text of the page's code page; the login, if any, comes from the")
    << QStringLiteral("# server's DBI_USER and DBI_PASS.")
    << QStringLiteral("# Encode costs a post a third of its time to load, and plain ASCII needs no decoding.")
    << QStringLiteral("sub dbtext {") << QStringLiteral("  return $_[0] unless $_[0] =~ /[\\x80-\\xFF]/;")
    << QStringLiteral("  require Encode;") << QStringLiteral("  return Encode::decode('cp1252', $_[0]);") << QStringLiteral("}")
    << QStringLiteral("$dbh = DBI->connect('dbi:' . ") + PerlString(s.DbiDriver) + QStringLiteral(" . ':' . ") +
           PerlString(s.DataSource) +
           QStringLiteral(", undef, undef, { PrintError => 0, RaiseError => 0, AutoCommit => 0") +
           (s.DbiDriver.trimmed() == QLatin1String("SQLite") ? QStringLiteral(", sqlite_unicode => 1") : QString()) +
           QStringLiteral(" });")
    << QStringLiteral("dbfail(\"Can't connect to the database: \" . $DBI::errstr) unless $dbh;")
    << QStringLiteral("my $sth = $dbh->prepare('INSERT INTO webdeployData (PoolID, PlayerID, PickData, Processed, EntryDate) "
                      "Values(?, ?, ?, ?, ?)')")
    << QStringLiteral("  or dbfail(\"Can't prepare SQL statement: \" . $dbh->errstr);")
    << QStringLiteral("$sth->execute(") + pool +
           QStringLiteral(", dbtext($qs{'PLAYERID'}), dbtext($sPickData), 'N', $entrydate)")
    << QStringLiteral("  or dbfail(\"Can't execute SQL statement: \" . $sth->errstr);");
  Banner(o, {"Save the Webdeploy Header"});
  // A row with SequenceNo 1 stands for the whole header, so later entries of the pool skip the
  // inserts. The loop stores exactly 28 lines, $dbheader[0] to $dbheader[27] under the numbers 1
  // to 28; if the header ever changes its length, this number must change too.
  o << QStringLiteral("$sth = $dbh->prepare('SELECT PoolID FROM webdeployHeader WHERE SequenceNo = 1 AND PoolID = ?')")
    << QStringLiteral("  or dbfail(\"Can't prepare SQL statement: \" . $dbh->errstr);")
    << QStringLiteral("$sth->execute(") + pool + QStringLiteral(") or dbfail(\"Can't execute SQL statement: \" . $sth->errstr);")
    << QStringLiteral("my @found = $sth->fetchrow_array;") << QStringLiteral("$sth->finish;") << QStringLiteral("if (!@found) {")
    << QStringLiteral("  $sth = $dbh->prepare('INSERT INTO webdeployHeader (PoolID, SequenceNo, HeaderLine) VALUES (?, ?, ?)')")
    << QStringLiteral("    or dbfail(\"Can't prepare SQL statement: \" . $dbh->errstr);")
    << QStringLiteral("  for (my $n = 1; $n <= 28; $n++) {")
    << QStringLiteral("    $sth->execute(") + pool +
           QStringLiteral(", $n, dbtext($dbheader[$n - 1])) or dbfail(\"Can't execute SQL statement: \" . $sth->errstr);")
    << QStringLiteral("  }") << QStringLiteral("}")
    << QStringLiteral("$dbh->commit or dbfail(\"Can't commit: \" . $dbh->errstr);") << QStringLiteral("$dbh->disconnect;");
}

// Builds $sPickData, the one line that the file, the database and the receipt's comment all
// receive. Posted values go in as they came, so Validation has to run first: it keeps out line
// breaks and texts that look like keys.
void EntryLineCode(QStringList& o, const PickScriptSettings& s) {
  const int n = s.PoolSize;
  // A pool of n teams has n - 1 games, and they use the last n - 1 picks. For 64 the loop runs
  // from 0 to 62 with offset 0, so G1 is PICK1; for 32 it runs from 0 to 30 with offset 32, so G1
  // is PICK33 and G31 is PICK63. The confidence block always writes 32 values, whatever the pool
  // size. SUBMITTED and TIMESTAMP come from the same clock reading.
  o << QStringLiteral("our $sPickData = 'PLAYERID=' . $qs{'PLAYERID'};")
    << QStringLiteral("$sPickData .= ',PLAYERINFO1=' . $qs{'PLAYERINFO1'} . ',PLAYERINFO2=' . $qs{'PLAYERINFO2'} .")
    << QStringLiteral("  ',PLAYERINFO3=' . $qs{'PLAYERINFO3'};") << QStringLiteral("if ($qs{'USEEXISTING'} eq 'Y') {")
    << QStringLiteral("  $sPickData .= ',PLAYERINFO4=X,PLAYERINFO5=X';") << QStringLiteral("} else {")
    << QStringLiteral("  $sPickData .= ',PLAYERINFO4=' . $qs{'PLAYERINFO4'} . ',PLAYERINFO5=' . $qs{'PLAYERINFO5'};")
    << QStringLiteral("}")
    << QStringLiteral("for (my $i = 0; $i <= %1; $i++) {").arg(n - 2)
    << QStringLiteral("  $sPickData .= ',G' . ($i + 1) . '=' . $teampicked[$i + %1];").arg(64 - n) << QStringLiteral("}")
    << QStringLiteral("$sPickData .= ',TIEBREAKER=' . $qs{'TIEBREAKER'};") << QStringLiteral("if ($qs{'CONFIDENCE'} eq 'Y') {")
    << QStringLiteral("  for (my $i = 0; $i < 32; $i++) {")
    << QStringLiteral("    $sPickData .= ',C' . ($i + 1) . '=' . $confidence[$i];") << QStringLiteral("  }")
    << QStringLiteral("}") << QStringLiteral("$sPickData .= ',PLAYERCOMMENT=' . $qs{'PLAYERCOMMENT'};")
    << QStringLiteral("$sPickData .= ',SUBMITTED=' . \"$nowmon/$nowday/$nowyear $nowhour:$nowmin:$nowsec\";")
    << QStringLiteral("$sPickData .= ',TIMESTAMP=' . scalar(localtime($now)) . \"\\r\\n\";");
}

// Runs after the entry is stored. The redirect has to be decided before any output, because
// Location is a header and the page's own header ends the header part. The entry is repeated
// unescaped inside an HTML comment, which holds together because Validation refuses a value with
// the comment's end in it.
void PerlReceipt(QStringList& o, const PickScriptSettings& s) {
  Banner(o, {"Return HTML page back to player"});
  o << QStringLiteral("if ($qs{'REDIRECTTYPE'} eq 'I' && $qs{'REDIRECTURL'} ne '') {")
    << QStringLiteral("  print 'Location: ', $qs{'REDIRECTURL'}, \"\\n\\n\";") << QStringLiteral("  exit 1;") << QStringLiteral("}")
    << QStringLiteral("my $PCT = '%';") << QStringLiteral("print \"Content-type: text/html; charset=windows-1252\\n\\n\";")
    << QStringLiteral("print \"<HTML>\\r\\n\";") << QStringLiteral("print \"<!-- WEB PICK DATA\\r\\n\";")
    << QStringLiteral("print $_, \"\\r\\n\" foreach @header;") << QStringLiteral("print $sPickData;")
    << QStringLiteral("print \"END OF PICK DATA -->\\r\\n\";");
  // The page writes to the same list, so the receipt body follows the lines above and comes before
  // the final exit.
  PerlPage page(o);
  WriteReceiptBody(page, s, false);
  o << QStringLiteral("exit 0;");
}

}  // namespace

// Builds the whole script in the order it runs: declarations and helper subs, reading the post,
// checks that the page belongs to this script, the time and deadline, the pick arrays, validation,
// the entry line, storage, mail and receipt. Each refusal exits, so nothing is stored until all
// checks have passed. Lines may hold line breaks of their own; WritePerlPickScript sorts those
// out.
QStringList PerlPickScriptLines(const PickScriptSettings& s) {
  QStringList o;
  // On Unix the interpreter line works only as the very first line of the file. Nothing here puts
  // "#!" in front, so the setting has to contain it.
  o << s.PerlBin.trimmed() << QString();
  o << QStringLiteral("use strict;") << QStringLiteral("use Fcntl qw(:flock);");
  // Loaded only for a database pool, so that a script writing to a file also runs on a server
  // without the module.
  if (s.Database) o << QStringLiteral("use DBI;");
  // The same test as in Validation, which is where sha256_hex is called; the two must stay in
  // step.
  if (!s.Password.isEmpty()) o << QStringLiteral("use Digest::SHA qw(sha256_hex);");
  // The send-mail script is required by its bare name from the script's own folder.
  if (!s.SendMailScript.trimmed().isEmpty()) o << QStringLiteral("use FindBin;") << QStringLiteral("use lib $FindBin::Bin;");
  o << QString() << QStringLiteral("# The pool's values, as its entry page carries them.") << QStringLiteral("our %qs = (");
  for (const auto& [name, value] : s.Constants) {
    QString v = value;
    // This value is printed in the Location header, where a line break would end the header and
    // begin another.
    if (name == QLatin1String("REDIRECTURL")) v.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    o << QStringLiteral("  ") + PerlString(name) + QStringLiteral(" => ") + PerlString(v) + QLatin1Char(',');
  }
  // This list decides what a post can reach: the copying loop below takes these names from %post
  // and ignores all others, so a posted REDIRECTURL or TEAMSIZE changes nothing.
  o << QStringLiteral(");") << QStringLiteral("# The fields a post may set: the player's own.")
    << QStringLiteral("our @playerfields = ('PLAYERID', (map { \"PLAYERINFO$_\" } 1..5), 'USEEXISTING', (map { \"PICK$_\" } "
                      "1..63),")
    << QStringLiteral("  (map { \"CONFIDENCE$_\" } 1..32), 'TIEBREAKER', 'PLAYERCOMMENT', 'PLAYERPASSWORD');")
    << QStringLiteral("our @header = (") << PerlList(ScriptHeaderLines(s, kWizardTitle)) << QStringLiteral(");");
  if (s.Database) {
    o << QStringLiteral("our @dbheader = (") << PerlList(ScriptHeaderLines(s, kDatabaseWizardTitle)) << QStringLiteral(");");
  }
  // Declared ahead of the helper subs, because teamname() uses two of these arrays and strict
  // rejects undeclared names when the script is compiled.
  o << QStringLiteral("our (@teampicked, @teams, @confidence);");
  o << QString();
  PerlHelpers(o);
  Banner(o, {"First parse the variables coming in and make sure", "it is valid content type"});
  // The content type must match exactly, so one with a charset added is refused, and a body may
  // have at most 1048576 bytes. read() can return less than asked for, hence the loop; a body that
  // ends early is refused. Plus signs become spaces before the %XX codes are decoded, so that %2B
  // remains a plus. A repeated name is joined: PICK1=3 and PICK1=5 give "3, 5", while an earlier
  // empty value or 0 is replaced.
  o << QStringLiteral("badtype() unless defined $ENV{'CONTENT_TYPE'} && $ENV{'CONTENT_TYPE'} eq "
                      "'application/x-www-form-urlencoded';")
    << QStringLiteral("my $length = $ENV{'CONTENT_LENGTH'};")
    << QStringLiteral("badtype() unless defined $length && $length =~ /^[0-9]{1,7}$/ && $length <= 1048576;")
    << QStringLiteral("binmode(STDIN);") << QStringLiteral("binmode(STDOUT);") << QStringLiteral("my $body = '';")
    << QStringLiteral("while (length($body) < $length) {")
    << QStringLiteral("  my $got = read(STDIN, $body, $length - length($body), length($body));")
    << QStringLiteral("  last unless $got;") << QStringLiteral("}") << QStringLiteral("badtype() if length($body) < $length;")
    << QStringLiteral("my %post;") << QStringLiteral("foreach my $pair (split(/&/, $body)) {")
    << QStringLiteral("  $pair =~ tr/+/ /;") << QStringLiteral("  $pair =~ s/%([0-9A-Fa-f]{2})/chr(hex($1))/eg;")
    << QStringLiteral("  my ($name, $value) = split(/=/, $pair, 2);") << QStringLiteral("  $value = '' unless defined $value;")
    << QStringLiteral("  if (defined $post{$name} && $post{$name} ne '' && $post{$name} ne '0') {")
    << QStringLiteral("    $post{$name} .= ', ' . $value;") << QStringLiteral("  } else {")
    << QStringLiteral("    $post{$name} = $value;") << QStringLiteral("  }") << QStringLiteral("}");
  // A field that was not posted becomes '', replacing any constant of the same name, so later
  // comparisons don't meet an undefined value.
  o << QStringLiteral("foreach my $name (@playerfields) {")
    << QStringLiteral("  $qs{$name} = defined $post{$name} ? $post{$name} : '';") << QStringLiteral("}");
  Banner(o, {"Make sure that the calling html page was built by BK"});
  // Tested in %post, because VALID, like VERSION and POOLSIZE below, is not copied into %qs.
  o << QStringLiteral("if (!defined $post{'VALID'} || $post{'VALID'} ne ") + PerlString(kValidNumber) + QStringLiteral(") {")
    << QStringLiteral("  ") + PerlRefuse(QStringLiteral("You can only execute this script from a web page generated by Brackora Pro."))
    << QStringLiteral("}");
  Banner(o, {"Make sure that the calling html page was built by the correct version"});
  o << QStringLiteral("if (!defined $post{'VERSION'} || $post{'VERSION'} ne ") + PerlString(kFormatVersion) +
           QStringLiteral(") {")
    << QStringLiteral("  ") + PerlRefuse(QStringLiteral("The version of the pick sheet page does not match the program version."))
    << QStringLiteral("}");
  Banner(o, {"Make sure that the calling html page was built using the same pool size"});
  // The size decides which picks go into the entry line: a 32-team script reads PICK33 to PICK63,
  // so from a 64-team page it would drop the first 32 picks.
  o << QStringLiteral("if (!defined $post{'POOLSIZE'} || $post{'POOLSIZE'} ne '%1') {").arg(s.PoolSize)
    << QStringLiteral("  ") + PerlRefuse(QStringLiteral("The pool size of the pick sheet page does not match the pool size of this script."),
                                     QStringLiteral("Please contact your pool manager."))
    << QStringLiteral("}");
  Banner(o, {"Get Current Date"});
  // The clock is read once, so the deadline test, the entry line and the database date agree.
  // localtime counts years from 1900 and months from 0, hence the + 1900 and + 1.
  o << QStringLiteral("my $now = time;") << QStringLiteral("my @lt = localtime($now);")
    << QStringLiteral("our ($nowyear, $nowmon, $nowday, $nowhour, $nowmin, $nowsec) = ($lt[5] + 1900, $lt[4] + 1, $lt[3], "
                      "$lt[2], $lt[1], $lt[0]);")
    << QStringLiteral("my $entrydate = sprintf('%04d/%02d/%02d %02d:%02d:%02d', $nowyear, $nowmon, $nowday, $nowhour, $nowmin, "
                      "$nowsec);");
  if (s.Deadline) PerlDeadline(o, *s.Deadline);
  Banner(o, {"Establish teampicked() array"});
  // PICK1 to PICK63 go to indexes 0 to 62. The no-pick text becomes 64, the index of the blank in
  // @teams; an unposted pick stays empty, which teamname() also shows as a blank.
  o << QStringLiteral("for (my $i = 0; $i < 63; $i++) {") << QStringLiteral("  my $pick = $qs{'PICK' . ($i + 1)};")
    << QStringLiteral("  $teampicked[$i] = $pick eq '---- No Pick ----' ? 64 : $pick;") << QStringLiteral("}");
  Banner(o, {"Establish teams() array"});
  // A pick is an index into this array, so pick 0 means TEAM1 and pick 63 means TEAM64. Entry 64
  // is already markup, which is why teamname() returns it without escaping, unlike the names.
  o << QStringLiteral("for (my $i = 0; $i < 64; $i++) {")
    << QStringLiteral("  $teams[$i] = defined $qs{'TEAM' . ($i + 1)} ? $qs{'TEAM' . ($i + 1)} : '';") << QStringLiteral("}")
    << QStringLiteral("$teams[64] = '&nbsp;';");
  Banner(o, {"Establish confidence() array"});
  o << QStringLiteral("for (my $i = 0; $i < 32; $i++) {") << QStringLiteral("  $confidence[$i] = $qs{'CONFIDENCE' . ($i + 1)};")
    << QStringLiteral("}");
  // Must stay ahead of EntryLineCode and the store, which take the player's values as they are.
  Validation(o, s);
  EntryLineCode(o, s);
  if (s.Database) {
    DatabaseStore(o, s);
  } else {
    FileStore(o, s);
    AppendEntry(o);
  }
  // Placed after the store, so a refused entry doesn't get here, and before the receipt, where a
  // redirect or the final exit ends the script.
  o << InsertSendMailInclude(false, s.SendMailScript, s.CustomInclude);
  PerlReceipt(o, s);
  return o;
}

// Puts the complete script together in memory before the file is touched. A failure is shown to
// the user here and also returned, so a caller need not show it again.
core::Status WritePerlPickScript(const QString& path, const PickScriptSettings& s) {
  QByteArray bytes;
  // With CR LF on a Unix server the carriage return would count as part of the interpreter's name
  // in the first line, so the script would not start.
  const QByteArray end = s.UnixLineEnds ? QByteArray("\n") : QByteArray("\r\n");
  for (const QString& line : PerlPickScriptLines(s)) {
    // A line of the manager's own text may hold line breaks of its own.
    QString text = line;
    // Every kind of break becomes a plain LF first, so that the next step can turn each into the
    // chosen ending; replacing LF directly would make CR CR LF out of CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    bytes += core::ToAnsi(text).replace('\n', end) + end;
  }
  const core::Status written = core::WriteFileSafely(path, [&](QIODevice& out) { return core::WriteAll(out, bytes); });
  if (!written.ok()) core::ShowError(QStringLiteral("Error trying to create the Perl web script.\n\n") + core::ErrorTail(written));
  return written;
}

}  // namespace webscripts
