#pragma once

#include <nlohmann/json.hpp>

// How the results' paged lists know their last page: the reply's "page" record gives
// "total_size" and "page_size", and the last page is their quotient rounded up.
class EvaluationPaging {
  public:
    static constexpr long kFirstPage = 1;

    // ceil(total / size); 0 when the size is not positive.
    static long lastPage(double totalSize, double pageSize);
    // The last page of a reply's "page" record (missing numbers read as 0).
    static long lastPageOf(const nlohmann::json& reply);
};
