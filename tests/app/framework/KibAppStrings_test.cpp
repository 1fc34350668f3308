// Every text the app's code looks up in the string table has its entry in
// resources/Localizable.json, so no screen ever shows a bare key.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>

#include "app/support/AppSourceLines.h"
#include "platform/foundation/ProgramTree.h"

namespace {

// Keys the code chooses in a table or a condition and hands on through a variable.
const std::set<std::string> kAppStringsNamedElsewhere = {
    // The refresh header's day words.
    "今天", "昨天", "前天"};

// The quoted first argument of every lookup on the line: localized("…") and
// localizedStringForKey("…").
std::set<std::string> keysInTheAppsCode() {
    const std::regex lookup(R"(\blocalized(StringForKey)?\(\s*\"([^\"]+)\")");
    std::set<std::string> keys;
    app_test::forEachAppSourceLineWith("localized", [&](const std::string& line) {
        for (std::sregex_iterator it(line.begin(), line.end(), lookup), end; it != end; ++it)
            keys.insert((*it)[2]);
    });
    return keys;
}

nlohmann::json stringTable() {
    std::ifstream file(platform::ProgramTree::path("/resources/Localizable.json"));
    return nlohmann::json::parse(file, nullptr, false);
}

TEST(KibAppStringsTest, EveryKeyTheAppAsksForHasItsTextInTheTable) {
    const auto table = stringTable();
    ASSERT_TRUE(table.is_object()) << "resources/Localizable.json is no JSON object";
    auto keys = keysInTheAppsCode();
    ASSERT_FALSE(keys.empty());
    keys.insert(kAppStringsNamedElsewhere.begin(), kAppStringsNamedElsewhere.end());
    for (const auto& key : keys) {
        const auto it = table.find(key);
        ASSERT_NE(it, table.end()) << "no text for \"" << key << "\"";
        EXPECT_TRUE(it->is_string() && !it->get<std::string>().empty()) << key;
    }
}

TEST(KibAppStringsTest, EveryTextOfTheTableIsAText) {
    const auto table = stringTable();
    for (const auto& [key, text] : table.items()) {
        EXPECT_TRUE(text.is_string()) << key;
    }
}

}  // namespace
