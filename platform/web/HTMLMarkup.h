#pragma once

#include <string>

namespace platform {

class HTMLElement;

// A node written back as HTML (innerHTML and outerHTML as scripts read them): text and
// attribute values escaped, void elements without an end tag, script and style text as it is.
class HTMLMarkup {
  public:
    static std::string inner(const HTMLElement& element);
    static std::string outer(const HTMLElement& element);
};

}  // namespace platform
