// The site's copy of an Advanced deployment's entry page: the page Deploy via Web wrote,
// copied into the site and its form pointed at the pick script's address from the site.
// The input's first line is the address, the rest the deployed page's bytes. Only the
// first form's address changes, to the address escaped as a value (so it cannot end the
// attribute); every other byte stays where it was, and pointing the copy at the same
// address again changes nothing.
#include "core/codec.h"
#include "core/text.h"
#include "fuzz/fuzzing.h"
#include "web/scripts/pagetext.h"
#include "web/site/sitemenu.h"

namespace {

// What the copy's rewrite looks for: the form head the entry page writer writes.
const QByteArray kFormHead = QByteArrayLiteral("<form Name=PickEntry method=POST action=\"");

// The page with the first form's address (between the head and the next quote) replaced.
QByteArray Pointed(const QByteArray& page, const QByteArray& value) {
  const qsizetype start = page.indexOf(kFormHead);
  if (start < 0) return page;
  const qsizetype from = start + kFormHead.size();
  const qsizetype end = page.indexOf('"', from);
  if (end < 0) return page;
  return page.left(from) + value + page.mid(end);
}

}  // namespace

const fuzzing::Reader kPoint("website::PointEntryFormAt");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FreshState();
  const QByteArray bytes = fuzzing::Bytes(data, size);
  const qsizetype split = bytes.contains('\n') ? bytes.indexOf('\n') : bytes.size();
  const QString action = core::FromAnsi(bytes.left(split));
  const QByteArray page = bytes.mid(split + 1);
  const QString copy = fuzzing::Root() + QStringLiteral("/site/tournamententry.html");
  fuzzing::PutFile(copy, page);

  kPoint.Reached();
  fuzzing::Expect(website::PointEntryFormAt(copy, action).ok(), "the copy could not be rewritten");
  const QByteArray value = core::ToAnsi(webscripts::AsciiPageText(core::HtmlEscape(action), webscripts::PageKind::Html));
  fuzzing::Expect(!value.contains('"'), "the address can end the form's attribute");
  const QByteArray written = fuzzing::FileBytes(copy);
  fuzzing::Expect(written == Pointed(page, value), "a byte outside the form's address changed");
  fuzzing::Expect(website::PointEntryFormAt(copy, action).ok(), "the rewritten copy could not be rewritten");
  fuzzing::Expect(fuzzing::FileBytes(copy) == written, "pointing the copy at its address again changed it");
  return 0;
}
