#pragma once

#include <string>
#include <vector>

#include "platform/ui/AttributedString.h"

namespace platform {

// Whole-text work on an attributed string's runs in one pass over its characters, where a run at
// a time would walk the text from its start for each.
class AttributedRuns {
  public:
    // Each run's characters, in order.
    static std::vector<std::string> texts(const AttributedString& text);
    // The text with each change's attributes added over its range, as one addAttributes after
    // another gives it; in one pass when the ranges come in order without overlapping.
    static AttributedString withAdded(const AttributedString& text,
                                      const std::vector<AttributedString::Run>& changes);
};

}  // namespace platform
