/*
 * Works out a paged list's last page from the totals in a reply, giving 0 when they are missing or
 * unusable.
 */
#include "app/evaluation/EvaluationPaging.h"

#include <cmath>
#include <limits>

#include "platform/foundation/Json.h"

long EvaluationPaging::lastPage(double totalSize, double pageSize) {
    // Written as a negated comparison so that a NaN size is turned away along with zero and
    // negative ones.
    if (!(pageSize > 0) || !std::isfinite(totalSize)) return 0;
    // A partly filled page counts as a page: 41 rows at 20 a page give 2.05, so 3.
    const double pages = std::ceil(totalSize / pageSize);
    if (pages <= 0) return 0;
    // Converting a double beyond long's range is undefined, so a huge or infinite quotient is
    // capped before the cast.
    if (pages >= static_cast<double>(std::numeric_limits<long>::max())) {
        return std::numeric_limits<long>::max();
    }
    return static_cast<long>(pages);
}

long EvaluationPaging::lastPageOf(const nlohmann::json& reply) {
    const auto* page = platform::Json::member(reply, "page");
    if (!page) return 0;
    return lastPage(platform::Json::number(*page, "total_size").value_or(0),
                    platform::Json::number(*page, "page_size").value_or(0));
}
