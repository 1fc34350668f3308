#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace demo {

// What an account-module sign carries: "_expire=<ms>" and then "&name=value" for every field of
// the module's result, in the order the app wrote them.
struct CellularSign {
    long long expireMillis = 0;
    std::vector<std::pair<std::string, std::string>> fields;

    // The first field of that name.
    std::optional<std::string> field(std::string_view name) const;
};

// The sign read back: Base64 of AES-128-CBC with PKCS#7 padding under the sign-on key and the
// vector (16 bytes each). Nothing when either is not 16 bytes, the text is not Base64 of whole
// blocks, does not decrypt, or does not begin with a decimal "_expire". A "+" that arrived as a
// blank is read as "+".
std::optional<CellularSign> readCellularSign(std::string_view base64, std::string_view key,
                                             std::string_view iv);

}  // namespace demo
