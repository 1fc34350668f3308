#pragma once

#include <string>
#include <string_view>

namespace demo {

// The page a first-time user completes before the app lets them on: a few lines of text and, as
// its last link, `doneText` leading to the app link that brings up the main shell.
std::string registrationPage(std::string_view doneText);

// That app link.
inline constexpr const char* kMainShellLink = "kib://jump?id='inner'&link='13,,,,,'";

}  // namespace demo
