#pragma once
// The pages of a document going to the printer. A long report hands each finished page to
// a spool on disk and lets it go, so that drawing it costs what one page costs; the printer
// then reads the pages back one at a time. A document held whole (the preview's) is its own
// source.
#include <QString>
#include <QTemporaryFile>
#include <memory>
#include <vector>

#include "platform/pagedoc.h"

namespace platform {

class PageSpool {
 public:
  PageSpool();
  ~PageSpool();
  PageSpool(const PageSpool&) = delete;
  PageSpool& operator=(const PageSpool&) = delete;

  // Adds the page as the spool's next; false with the reason when the disk refused it.
  bool Append(const Page& page, QString* error);
  int Count() const { return static_cast<int>(offsets_.size()); }
  // The page as it was appended; false with the reason when it cannot be read back.
  bool Read(int index, Page* page, QString* error);

 private:
  QTemporaryFile file_;
  std::vector<qint64> offsets_;  // where each page starts; the file's end follows the last
  qint64 end_ = 0;
};

// What a printer is given: the document (its name, pictures and each page's size), and its
// pages, from the document itself or, for pages it let go, from its spool.
class PageSource {
 public:
  explicit PageSource(const PageDocument& document, PageSpool* spool = nullptr)
      : document_(document), spool_(spool) {}
  const PageDocument& Document() const { return document_; }
  int PageCount() const { return static_cast<int>(document_.Pages.size()); }
  // The page to draw, valid until the next call; nullptr with the reason when the spool
  // cannot give it back.
  const Page* PageAt(int index, QString* error);

 private:
  const PageDocument& document_;
  PageSpool* spool_;
  Page read_;
};

}  // namespace platform
