#pragma once
// Checks of generated HTML pages shared by the writers' tests: the table elements (table,
// tr, td/th) and forms open and close in order, and a headless Chromium renders a page to
// a screenshot or hands back the document it built (tests/support/chromium.cpp).
#include <QString>

namespace testsupport {

// "" when every table, tr, td, th and form element is closed in order (letter case
// ignored; comments and scripts skipped); otherwise what went wrong first.
QString TagBalanceProblem(const QString& html);

// The Chromium program, "" when it is not installed (the browser tests then skip).
QString ChromiumPath();
// Renders the page in a window of the size to <build>/screenshots/<name>.png; the path, or
// "" when Chromium failed (the test then fails too, with the page and the reason).
QString ChromiumScreenshot(const QString& htmlPath, const QString& name, int width, int height);
// The document Chromium built from the page once it had loaded, its load handlers run; ""
// when it failed (the test then fails too, with the page and the reason). A page may frame
// and read the files beside it.
QString ChromiumDom(const QString& htmlPath);

}  // namespace testsupport
