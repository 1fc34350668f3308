#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/web/ScriptValue.h"

namespace platform {

class HTMLDocument;

// The globals a page declares for the app to read: an inline script made only of
// `var name = literal;` statements (a quoted string, a number, true, false or null) gives its
// names and values. A page's other scripts still never run, so a script holding anything else
// declares nothing, as if it had stopped at its first statement the stand-in cannot run.
class ScriptDeclarations {
  public:
    using Declaration = std::pair<std::string, ScriptValue>;

    // Nothing when the script is not made only of such declarations.
    static std::optional<std::vector<Declaration>> read(std::string_view script);
    // Every inline script's declarations, in document order (a later one replaces an earlier).
    static std::vector<Declaration> ofDocument(HTMLDocument& document);
};

}  // namespace platform
