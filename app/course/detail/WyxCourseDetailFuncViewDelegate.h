#pragma once

#include <cstdint>
#include <memory>

namespace platform {
class View;
}

class WyxCourseDetailFuncView;

// Supplies a tab strip's pages. A listener that leaves the operation out gives no page (null),
// and the strip's titles still switch.
class WyxCourseDetailFuncViewDelegate {
  public:
    virtual ~WyxCourseDetailFuncViewDelegate() = default;
    virtual std::shared_ptr<platform::View> courseDetailFuncView_viewForContentAtIndex(
        WyxCourseDetailFuncView& view, std::uint64_t index) {
        return nullptr;
    }
};
