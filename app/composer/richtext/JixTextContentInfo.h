#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Utf16.h"

// What the rich-text generator hands a view: the text with every emoji code replaced by one
// space, and per code (in text order) that space's range and the code's picture name.
struct JixTextContentInfo {
    std::string cookedContent;
    std::vector<platform::Utf16Range> rangeArray;
    std::vector<std::string> imageUrlArray;
    bool operator==(const JixTextContentInfo&) const = default;
};
