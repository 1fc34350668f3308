#pragma once

#include <cstddef>
#include <memory>

class KibPage;

namespace platform {
class ScrollView;
}

// How the server-paged subscription lists take a reply: a refresh replaces the rows when its
// reply comes, the next request asks for the reply's page plus one in the reply's size, and a
// reply shorter than that size ends the footer.
class WyxListPaging {
  public:
    // A first page of `size` rows.
    static std::shared_ptr<KibPage> firstPage(long size);
    // Whether the rows are to be emptied before the reply's are added.
    static bool replaces(const platform::ScrollView& list);
    // After the reply's rows were added: the next page and both refresh controls.
    static void finish(platform::ScrollView& list, KibPage& next,
                       const std::shared_ptr<KibPage>& replyPage, std::size_t received);
    // A failed request ends both refresh controls.
    static void failed(platform::ScrollView& list);
    // The pull-down refresh asks for the first page again.
    static void restart(KibPage& next);
};
