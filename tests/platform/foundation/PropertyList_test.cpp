/*
 * Checks that property lists in XML and binary form are turned into the same JSON. One document is
 * the source for both: libplist converts it to binary, and each form is read and compared with one
 * expected value. The file readers are tried on a temporary sandbox, where reading as an array
 * falls back to an empty list.
 */
#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdlib>
#include <string>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"

namespace platform {
namespace {

using nlohmann::json;

constexpr const char* kDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<array>
  <dict><key>name</key><string>汉族</string><key>code</key><string>01</string></dict>
  <dict><key>n</key><integer>-3</integer><key>r</key><real>2.5</real><key>b</key><true/>
        <key>list</key><array><integer>7</integer></array><key>blob</key><data>AAE=</data></dict>
</array>
</plist>
)";

// Binary data has no JSON counterpart and reads as null, while its key stays. The code "01"
// remains a string, so its leading zero survives.
const json kRead = json::array(
    {{{"name", "汉族"}, {"code", "01"}},
     {{"n", -3}, {"r", 2.5}, {"b", true}, {"list", json::array({7})}, {"blob", nullptr}}});

// The same document in the binary form, written by the library itself.
std::string binaryForm(const std::string& xml) {
    plist_t root = nullptr;
    plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    // The binary form contains zero bytes, so the copy needs the explicit length, and it has to be
    // made before the buffer is freed.
    std::string out(bytes, length);
    std::free(bytes);
    plist_free(root);
    return out;
}

TEST(PropertyListTest, ReadsTheXmlAndBinaryFormsAlike) {
    EXPECT_EQ(PropertyList::objectWithData(kDocument), kRead);
    EXPECT_EQ(PropertyList::objectWithData(binaryForm(kDocument)), kRead);
}

TEST(PropertyListTest, BadDocumentsGiveNothing) {
    const std::string document = kDocument;
    const std::string binary = binaryForm(kDocument);
    // The binary sample loses 12 bytes of the 32-byte trailer that locates its objects; the last
    // sample has a key without a value.
    for (const std::string& bad :
         {std::string(), std::string("not a plist"), document.substr(0, document.size() / 2),
          binary.substr(0, binary.size() - 12), std::string("<plist><dict><key>a</key></plist>")}) {
        EXPECT_FALSE(PropertyList::objectWithData(bad).has_value()) << bad;
    }
}

TEST(PropertyListTest, AFileThatHoldsNoListReadsAsAnEmptyList) {
    auto box = Sandbox::makeTemporary();
    const auto list = box->root() / "list.plist";
    const auto dict = box->root() / "dict.plist";
    ASSERT_TRUE(FileManager::writeFile(list, kDocument).ok());
    ASSERT_TRUE(
        FileManager::writeFile(
            dict, "<plist version=\"1.0\"><dict><key>a</key><string>b</string></dict></plist>")
            .ok());
    EXPECT_EQ(PropertyList::arrayWithFile(list), kRead);
    EXPECT_EQ(PropertyList::objectWithFile(dict), (json{{"a", "b"}}));
    // A dictionary and a missing file both give an empty array, so a caller who must tell them
    // apart needs objectWithFile.
    EXPECT_EQ(PropertyList::arrayWithFile(dict), json::array());
    EXPECT_EQ(PropertyList::arrayWithFile(box->root() / "missing.plist"), json::array());
}

}  // namespace
}  // namespace platform
