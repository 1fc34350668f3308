#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/WeakRef.h"

class KibPage;
class WyxTemplateViewController;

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
    // The list's two refresh controls: pulling down restarts the page record `next` gives and
    // fetches, pulling up fetches the next page; neither runs once `owner` is gone.
    static void addRefreshControls(platform::ScrollView& list,
                                   const platform::WeakRef<platform::Object>& owner,
                                   std::function<KibPage&()> next, std::function<void()> fetch);

    // One reply's rows on a page's list: taken as above, the network-error view removed, the
    // list reloaded and the no-content view shown exactly while there are no rows.
    template <class Row>
    static void showReply(WyxTemplateViewController& page, platform::TableView& list,
                          std::vector<std::shared_ptr<Row>>& rows,
                          const std::vector<std::shared_ptr<Row>>& received, KibPage& next,
                          const std::shared_ptr<KibPage>& replyPage) {
        if (replaces(list)) rows.clear();
        for (const auto& row : received)
            if (row) rows.push_back(row);
        // The table takes its new rows before the refresh controls end: their ending scrolls the
        // table, which then asks only for rows it knows.
        shown(page, list, rows.empty());
        finish(list, next, replyPage, received.size());
    }

  private:
    static void shown(WyxTemplateViewController& page, platform::TableView& list, bool empty);
};
