#pragma once

#include <memory>

class KibPage;

// How a face-to-face class's paged lists step through the server's pages: they ask from page 1,
// 20 at a time, and the page after a reply is the reply's current_page plus one.
class KibClassPaging {
  public:
    static constexpr long kFirstPage = 1;
    static constexpr long kPageSize = 20;

    // Page 1 of 20.
    static std::shared_ptr<KibPage> firstPage();
    // The page after the reply's (after the page asked for when the reply names none); the
    // reply's page size too when `takeSize` and it gives a usable one.
    static void advance(KibPage& page, const KibPage* reply, bool takeSize);
    // The page size as a count: kPageSize when it is not a positive number.
    static long sizeOf(const KibPage& page);
};
