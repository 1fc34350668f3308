#pragma once

#include <optional>
#include <vector>

#include "platform/ui/Point.h"

class PullingRefreshTableView;

// The page that owns a pull-to-refresh table: it does the requests and tells the table when they
// are done. Every operation is optional; the table asks only those a listener says it offers.
class PullingRefreshTableViewDelegate {
  public:
    enum class Operation {
        DidStartRefreshing,
        DidStartLoading,
        TouchesBegan,
        RefreshingFinishedDate
    };

    virtual ~PullingRefreshTableViewDelegate() = default;
    virtual bool respondsTo(Operation operation) const { return false; }

    virtual void pullingTableViewDidStartRefreshing(PullingRefreshTableView& table) {}
    virtual void pullingTableViewDidStartLoading(PullingRefreshTableView& table) {}
    // The touch locations in the table.
    virtual void pullingTableViewTouchesBegan(const std::vector<platform::Point>& touches) {}
    // Seconds since 1970; the table never asks for it.
    virtual std::optional<double> pullingTableViewRefreshingFinishedDate() { return std::nullopt; }
};
