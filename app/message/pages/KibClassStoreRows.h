#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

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
    // The store page `page` above the rows shown.
    void readPage(const std::string& trainId);
    // The top header was pulled: the next older page, the rows in view kept in place.
    void loadOlder(const std::string& trainId);
    void scrollToLastRow();

  private:
    Rows rows_;
    std::shared_ptr<PullingRefreshTableView> table_;
    long page_ = 0;
};
