#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class PullingRefreshTableView;
class TemplateViewController;
class ZonePage;

// The page record of the circle's two paged lists (pinned topics and subjects): page 1 of 20 at
// first; after each answer the answer's page plus one and its size. The answer for a refresh or
// for page 1 replaces the list, any other adds to it; an answer shorter than the page size ends
// the list.
class WyxCirclePaging {
  public:
    static constexpr long long kPageSize = 20;

    WyxCirclePaging();

    const std::shared_ptr<ZonePage>& page() const { return page_; }
    long long currentPage() const;
    void restart();

    // The received items into the list; `askedPage` is the page the request named. True when
    // the list has reached its end.
    template <class Item>
    bool take(std::vector<std::shared_ptr<Item>>& list,
              const std::optional<std::vector<std::shared_ptr<Item>>>& received,
              const std::shared_ptr<ZonePage>& answerPage, bool refreshing, long long askedPage) {
        if (refreshing || askedPage == 1) list.clear();
        const std::size_t count = received ? received->size() : 0;
        if (received) list.insert(list.end(), received->begin(), received->end());
        return moveOn(answerPage, count);
    }

    // What the page shows once an answer is in: the empty view with the text when the list is
    // empty, the footer's end, the table redrawn, no network-error view.
    static void finish(TemplateViewController& page, PullingRefreshTableView& table, bool empty,
                       const std::string& emptyText, bool atEnd);
    // A failed request: the network-error view over the page, the table's loading ended.
    static void fail(TemplateViewController& page, PullingRefreshTableView& table);

  private:
    bool moveOn(const std::shared_ptr<ZonePage>& answerPage, std::size_t received);

    std::shared_ptr<ZonePage> page_;
};
