// The web site's readers of outside bytes: the Deploy via Web page into which the menu is
// put (only the marker may change, and one line end is added), and the deadline texts the
// package run reads (either a moment or the failure, never a crash). The first byte picks
// which reader the rest goes to: odd the deadline (date, line feed, time), even the page.
#include <QDateTime>

#include "core/codec.h"
#include "core/text.h"
#include "fuzz/fuzzing.h"
#include "pool/state.h"
#include "web/site/package.h"
#include "web/scripts/pagetext.h"
#include "web/site/sitemenu.h"

namespace {

void EntryPage(const QByteArray& page) {
  const QString path = fuzzing::Root() + QStringLiteral("/site/tournamententry.html");
  fuzzing::PutFile(path, page);
  website::state().SiteMenu = {{QStringLiteral("Home"), QStringLiteral("default.html")},
                               {QStringLiteral("Reports"), QStringLiteral("reportpackage.html")}};
  fuzzing::Expect(website::InsertSiteMenu(path).ok(), "the page could not be rewritten");
  const QByteArray bar = core::ToAnsi(webscripts::AsciiPageText(website::WriteNavigationBar(), webscripts::PageKind::Html));
  const QByteArray written = fuzzing::FileBytes(path);
  // Every byte outside the markers is where it was; each marker became the bar.
  QByteArray expected;
  qsizetype from = 0;
  for (qsizetype at = page.indexOf(website::kMenuMarker); at >= 0; at = page.indexOf(website::kMenuMarker, from)) {
    expected += page.mid(from, at - from) + bar;
    from = at + website::kMenuMarker.size();
  }
  expected += page.mid(from) + "\r\n";
  fuzzing::Expect(written == expected, "a byte outside the marker changed");
  fuzzing::Expect(!written.contains(website::kMenuMarker) || bar.contains(website::kMenuMarker),
                  "a marker was left in the page");
}

void DeadlineTexts(const QByteArray& bytes) {
  // The date up to the first line feed, the time after it.
  const qsizetype split = bytes.contains('\n') ? bytes.indexOf('\n') : bytes.size();
  pool::SetupRecord& setup = pool::state().Setup;
  setup.SetText(u"EntryDeadline", QStringLiteral("Y"));
  setup.SetText(u"EntryDeadlineDate", core::FromAnsi(bytes.left(split)));
  setup.SetText(u"EntryDeadlineTime", core::FromAnsi(bytes.mid(split + 1)));
  bool holdsBack = false;
  const QDateTime now(QDate(2013, 3, 14), QTime(12, 0));
  const core::Status read = website::DeadlineHoldsBack(setup, now, &holdsBack);
  fuzzing::Expect(read.ok() || !holdsBack, "an unreadable deadline held reports back");
  if (read.ok() && holdsBack) {
    const QDateTime deadline = core::ReadDateTimeText(core::TrimRight(setup.Text(u"EntryDeadlineDate")) + QLatin1Char(' ') +
                                                      core::TrimRight(setup.Text(u"EntryDeadlineTime")));
    fuzzing::Expect(deadline.isValid() && now < deadline, "a deadline held reports back after it passed");
  }
}

}  // namespace

const fuzzing::Reader kDeadline("website::DeadlineHoldsBack");
const fuzzing::Reader kMenu("website::InsertSiteMenu");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FreshState();
  const QByteArray bytes = fuzzing::Bytes(data, size);
  if (bytes.isEmpty()) return 0;
  if (bytes[0] & 1) {
    kDeadline.Reached();
    DeadlineTexts(bytes.mid(1));
  } else {
    kMenu.Reached();
    EntryPage(bytes.mid(1));
  }
  return 0;
}
