// Every picture the app's code asks for by name ships in the bundle: no stand-ins registered,
// only the files in resources/.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/composer/emoji/JixXMLParser.h"
#include "app/support/AppSourceLines.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/Image.h"

namespace {

// Names the code builds or keeps in tables rather than writing them where it asks.
const std::set<std::string> kNamedElsewhere = {
    // The tab shell's items.
    "home_tab_normal", "home_2", "news", "news_2", "My", "My_2",
    // The share drawer's items.
    "share_wx", "share_wx_f", "share_corvin", "share_corvin_f", "share_download",
    // The home page's help pictures, by screen height.
    "helper_640-1136-1", "helper_640-1136-2", "helper_640-1136-3", "helper_640-1136-4",
    "helper_640-960-1", "helper_640-960-2", "helper_640-960-3", "helper_640-960-4"};

// What each call of imageNamed on the line is handed, up to its closing bracket.
std::vector<std::string> argumentsOfImageNamed(const std::string& line) {
    static const std::string call = "imageNamed(";
    std::vector<std::string> arguments;
    for (auto at = line.find(call); at != std::string::npos; at = line.find(call, at + 1)) {
        const auto begin = at + call.size();
        int depth = 1;
        auto end = begin;
        for (; end < line.size() && depth > 0; ++end) {
            depth += line[end] == '(' ? 1 : line[end] == ')' ? -1 : 0;
        }
        arguments.push_back(line.substr(begin, end - begin));
    }
    return arguments;
}

// Quoted texts in what the code hands to imageNamed (a ternary gives two), and the picture
// constants the pages keep (kBackImage, kPlaceholder, kReloadNormal, …).
std::set<std::string> pictureNamesInTheAppsCode() {
    const std::regex constant(
        R"(\bk\w*(Image|Placeholder|ImageName|ReloadNormal|ReloadPressed)\s*=\s*\"([^\"]+)\")");
    const std::regex quoted(R"(\"([^\"]+)\")");
    std::set<std::string> names;
    app_test::forEachAppSourceLine([&](const std::string& line) {
        for (const auto& argument : argumentsOfImageNamed(line)) {
            for (std::sregex_iterator it(argument.begin(), argument.end(), quoted), end; it != end;
                 ++it) {
                // An extension joined to a named constant, which is counted by itself.
                if ((*it)[1].str().front() != '.') names.insert((*it)[1]);
            }
        }
        std::smatch match;
        if (line.find(" k") != std::string::npos && std::regex_search(line, match, constant)) {
            names.insert(match[2]);
        }
    });
    return names;
}

TEST(KibAppPicturesTest, EveryPictureTheAppAsksForResolvesInTheBundle) {
    platform::SharedInstances::resetAll();
    platform::Bundle::main().setResourceRoot(platform::ProgramTree::path("/resources"));
    auto names = pictureNamesInTheAppsCode();
    ASSERT_GT(names.size(), 15u);
    names.insert(kNamedElsewhere.begin(), kNamedElsewhere.end());
    for (auto name : names) {
        // As the phone reads it, a name with the file's extension is the same picture.
        if (name.ends_with(".png")) name.erase(name.size() - 4);
        EXPECT_NE(platform::Image::imageNamed(name), nullptr) << "no picture \"" << name << "\"";
    }
    platform::SharedInstances::resetAll();
}

// The emoji table's pictures ship with it, and its codes keep to what the input bar's delete
// rules expect: 2 or 3 units, no brackets, blanks or "#".
TEST(KibAppPicturesTest, EveryEmojiOfTheTableHasItsPictureAndAFittingCode) {
    platform::SharedInstances::resetAll();
    platform::Bundle::main().setResourceRoot(platform::ProgramTree::path("/resources"));
    const auto emoji = JixXMLParser().getOutputArray();
    ASSERT_GE(emoji->size(), 28u);
    for (const auto& entry : *emoji) {
        EXPECT_NE(platform::Image::imageNamed(entry.url), nullptr) << "no picture " << entry.url;
        const auto units = platform::Utf16::length(entry.code);
        EXPECT_TRUE(units == 2 || units == 3) << entry.code;
        EXPECT_EQ(entry.code.find_first_of("[]# \t\n"), std::string::npos) << entry.code;
    }
    EXPECT_EQ(JixXMLParser().getOutputDic()->size(), emoji->size());
    platform::SharedInstances::resetAll();
}

}  // namespace
