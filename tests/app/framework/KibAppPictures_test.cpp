// Every picture the app's code asks for by name ships in the bundle: no stand-ins registered,
// only the files in resources/.
#include <gtest/gtest.h>

#include <cctype>
#include <initializer_list>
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

// Names the code builds or hands through helpers whose names say nothing of pictures.
const std::set<std::string> kNamedElsewhere = {
    // The tab shell's items.
    "home_tab_normal", "home_2", "news", "news_2", "My", "My_2",
    // The online class's tab bar.
    "home", "graduation", "graduation_active", "message_normal-1",
    // The share drawer's items.
    "share_wx", "share_wx_f", "share_corvin", "share_corvin_f", "share_download",
    // The home page's help pictures, by screen height.
    "helper_640-1136-1", "helper_640-1136-2", "helper_640-1136-3", "helper_640-1136-4",
    "helper_640-960-1", "helper_640-960-2", "helper_640-960-3", "helper_640-960-4"};

// Texts handed to picture helpers that are not picture names.
const std::set<std::string> kNotPictures = {"MMddHHmmss", "UserDefaultIconUrl", "imageUrl"};

// The app's code as one text, comments cut off, so that a call or a table may span lines.
std::string appCode() {
    std::string code;
    app_test::forEachAppSourceLine([&](const std::string& line) { code += line + "\n"; });
    return code;
}

// What a call hands over, from just after its opening bracket up to its closing one; quoted
// texts are skipped whole, so a bracket inside one counts for nothing.
std::string argumentsFrom(const std::string& code, std::size_t begin) {
    int depth = 1;
    std::size_t end = begin;
    for (; end < code.size() && depth > 0; ++end) {
        if (code[end] == '"') {
            for (++end; end < code.size() && code[end] != '"'; ++end)
                if (code[end] == '\\') ++end;
            continue;
        }
        depth += code[end] == '(' ? 1 : code[end] == ')' ? -1 : 0;
    }
    return code.substr(begin, end - begin);
}

void addQuotedNames(const std::string& code, std::set<std::string>& names) {
    static const std::regex quoted(R"re("((?:[^"\\]|\\.)*)")re");
    // A text a value is compared with (type == "doc" ? …) is a kind, not a picture.
    static const std::regex compared(R"re([=!]=\s*"(?:[^"\\]|\\.)*")re");
    const std::string text = std::regex_replace(code, compared, "");
    for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it) {
        const std::string name = (*it)[1];
        // An extension joined to a named constant, a number, a sentence, an address part.
        if (name.empty() || name.front() == '.' || kNotPictures.count(name) ||
            name.find_first_of(" /%+") != std::string::npos ||
            name.find_first_not_of("0123456789") == std::string::npos)
            continue;
        names.insert(name);
    }
}

bool mentions(const std::string& name, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (name.find(word) != std::string::npos) return true;
    return false;
}

bool endsWithAny(const std::string& name, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (name.ends_with(word)) return true;
    return false;
}

// Every quoted text the code hands to a call whose name speaks of an image, a picture or an
// icon (imageNamed, setImage, templateImage, pictureButton, …; not the ones that take an
// address or a path), and the texts of the picture constants, variables and tables
// (kBackImage, kIcons[] = {…}, pictures[] = {…}, picture = … ? … : …, kReloadNormal, …).
std::set<std::string> pictureNamesInTheAppsCode() {
    const std::string code = appCode();
    const auto isWord = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    };
    const auto skipBlanks = [&](std::size_t at) {
        while (at < code.size() && std::isspace(static_cast<unsigned char>(code[at]))) ++at;
        return at;
    };
    std::set<std::string> names;
    for (std::size_t at = 0; at < code.size();) {
        if (code[at] == '"') {
            for (++at; at < code.size() && code[at] != '"'; ++at)
                if (code[at] == '\\') ++at;
            ++at;
            continue;
        }
        if (!isWord(code[at])) {
            ++at;
            continue;
        }
        const auto begin = at;
        while (at < code.size() && isWord(code[at])) ++at;
        const std::string name = code.substr(begin, at - begin);
        auto next = skipBlanks(at);
        if (next < code.size() && code[next] == '(') {
            if (mentions(name, {"image", "Image", "picture", "Picture", "icon", "Icon"}) &&
                !mentions(name, {"URL", "Url", "Path", "WithResourceId"}))
                addQuotedNames(argumentsFrom(code, next + 1), names);
            continue;
        }
        if (next + 1 < code.size() && code[next] == '[' && code[next + 1] == ']')
            next = skipBlanks(next + 2);
        const bool assigned = next + 1 < code.size() && code[next] == '=' && code[next + 1] != '=';
        if (assigned &&
            endsWithAny(name, {"Image", "image", "Images", "images", "Icon", "icon", "Icons",
                               "icons", "Picture", "picture", "Pictures", "pictures", "Placeholder",
                               "ImageName", "ReloadNormal", "ReloadPressed"}))
            addQuotedNames(code.substr(next + 1, code.find(';', next) - next - 1), names);
    }
    return names;
}

TEST(KibAppPicturesTest, EveryPictureTheAppAsksForResolvesInTheBundle) {
    platform::SharedInstances::resetAll();
    platform::Bundle::main().setResourceRoot(platform::ProgramTree::path("/resources"));
    auto names = pictureNamesInTheAppsCode();
    ASSERT_GT(names.size(), 120u);
    // The task kinds' icons of the online class, kept in a table.
    EXPECT_TRUE(names.count("视频") && names.count("考试"));
    EXPECT_TRUE(names.count("class_personal_details_btn_phone_normal.png"));
    names.insert(kNamedElsewhere.begin(), kNamedElsewhere.end());
    // Each name as the code writes it, extension and all: the loader finds it as the phone does.
    for (const auto& name : names)
        EXPECT_NE(platform::Image::imageNamed(name), nullptr) << "no picture \"" << name << "\"";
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
