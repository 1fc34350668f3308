#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class KibMessageCustom;
class PullingRefreshTableView;

// A class's stored topic messages on a list that loads older rows above: pages of ten, the
// newest page first, each older page put on top of the rows shown, the list's end reached by a
// short page, and the rows in view kept in place as older ones come. The page that shows them
// keeps its rows in the form it draws them.
class KibClassStoreRows {
  public:
    static constexpr long kPageSize = 10;

    struct Rows {
        std::function<std::size_t()> count;
        std::function<void()> clear;
        // A stored row put on top of those shown.
        std::function<void(const std::shared_ptr<KibMessageCustom>&)> insertOnTop;
    };

    explicit KibClassStoreRows(Rows rows) : rows_(std::move(rows)) {}

    void setTable(std::shared_ptr<PullingRefreshTableView> table) { table_ = std::move(table); }
    long page() const { return page_; }

    // The store read again from its newest page, scrolled to the newest row.
    void showFromTop(const std::string& trainId);
    // A class's fresh board written into the store on the store's own queue, then shown from
    // the top; the class counts as known once every row went in (else its board is asked for
    // again next time). Nothing is shown when these rows are gone by then.
    void storeThenShow(const std::vector<std::shared_ptr<KibMessageCustom>>& board,
                       const std::string& trainId);
    // The store page `page` above the rows shown.
    void readPage(const std::string& trainId);
    // The top header was pulled: the next older page, the rows in view kept in place.
    void loadOlder(const std::string& trainId);
    void scrollToLastRow();

  private:
    Rows rows_;
    std::shared_ptr<PullingRefreshTableView> table_;
    long page_ = 0;
    // Lets a write that ends after the page left find these rows gone.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>();
};
