/*
 * Tests the event-driven XMLParser and the XMLDictionary reader that turns a document into JSON.
 * For the parser, a delegate records or counts the events, and the tests compare them with the
 * document, also when parsing stops at a fault. Two documents with hostile entities must be
 * refused. For the dictionary, the tests fix how elements, repeats and blank text map to JSON, and
 * that bad input gives no value.
 */
#include "platform/foundation/XMLParser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/XMLDictionary.h"

namespace platform {
namespace {

using nlohmann::json;

// Writes the events down as "<a k=v>", "text", "</a>", "#comment".
class EventLog : public XMLParserDelegate {
  public:
    void parserDidStartElement(std::string_view name, const Attributes& attributes) override {
        std::string e = "<" + std::string(name);
        for (const auto& [k, v] : attributes) e += " " + k + "=" + v;
        events.push_back(e + ">");
    }
    void parserDidEndElement(std::string_view name) override {
        events.push_back("</" + std::string(name) + ">");
    }
    void parserFoundCharacters(std::string_view text) override {
        // One run of text may arrive in several pieces, for instance around an entity. A piece
        // that follows another is put in before the closing quote, so 'x ' and then "&" become 'x
        // &', and the log does not depend on how the text was split. Only text events start with a
        // quote.
        if (!events.empty() && events.back().starts_with("'")) {
            events.back().insert(events.back().size() - 1, text);
        } else {
            events.push_back("'" + std::string(text) + "'");
        }
    }
    void parserFoundComment(std::string_view text) override {
        events.push_back("#" + std::string(text));
    }
    std::vector<std::string> events;
};

TEST(XMLParserTest, DeliversEventsInDocumentOrder) {
    EventLog log;
    XMLParser parser(R"(<r a="1"><i>x &amp; y</i><!--c--><e/></r>)");
    parser.setDelegate(&log);
    EXPECT_TRUE(parser.parse());
    EXPECT_EQ(log.events, (std::vector<std::string>{"<r a=1>", "<i>", "'x & y'", "</i>", "#c",
                                                    "<e>", "</e>", "</r>"}));
    EXPECT_TRUE(parser.parserError().message.empty());
}

TEST(XMLParserTest, StopsAtTheFirstFaultKeepingWhatWasRead) {
    // Each text is sound up to the first closing "i" tag, so the same four events must come before
    // any of the three faults.
    const std::vector<std::string> faulty = {
        "<r><i>a</i><i>b</r>",  // mismatched tag
        "<r><i>a</i><i>b",      // truncated
        "<r><i>a</i>\x01</r>",  // a byte no document holds
    };
    for (const auto& text : faulty) {
        SCOPED_TRACE(text);
        EventLog log;
        XMLParser parser(text);
        parser.setDelegate(&log);
        EXPECT_FALSE(parser.parse());
        EXPECT_FALSE(parser.parserError().message.empty());
        // Guards the begin() + 4 below, which would run past the end of a shorter log.
        ASSERT_GE(log.events.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(log.events.begin(), log.events.begin() + 4),
                  (std::vector<std::string>{"<r>", "<i>", "'a'", "</i>"}));
    }
    EventLog none;
    XMLParser empty("");
    empty.setDelegate(&none);
    EXPECT_FALSE(empty.parse());
    EXPECT_TRUE(none.events.empty());
}

// The entity points at a file that exists and can be read, so the text is not absent merely
// because the file is missing.
TEST(XMLParserTest, NeverReadsAnExternalEntity) {
    auto box = Sandbox::makeTemporary();
    const auto secret = box->root() / "secret.txt";
    ASSERT_TRUE(FileManager::writeFile(secret, "TOP-SECRET").ok());
    const std::string document = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file://" +
                                 secret.string() + "\">]><r>&x;</r>";
    EventLog log;
    XMLParser parser(document);
    parser.setDelegate(&log);
    EXPECT_FALSE(parser.parse());
    for (const auto& event : log.events) EXPECT_EQ(event.find("TOP-SECRET"), std::string::npos);
}

// The entity "a" holds ten characters, and each of the nine from "b" to "j" refers ten times to
// the one before. Fully expanded, "&j;" would be 10 * 10^9 = 10^10 characters, so the parser has
// to give up long before the end.
TEST(XMLParserTest, AnEntityBombIsRefused) {
    std::string document = "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">";
    for (char c = 'b'; c <= 'j'; ++c) {
        const std::string prev(1, static_cast<char>(c - 1));
        document += "<!ENTITY " + std::string(1, c) + " \"";
        for (int i = 0; i < 10; ++i) document += "&" + prev + ";";
        document += "\">";
    }
    document += "]><r>&j;</r>";
    std::size_t bytes = 0;
    // Adds up sizes without keeping the text, so the test itself uses little memory however much
    // is delivered.
    struct Counter : XMLParserDelegate {
        std::size_t* bytes;
        void parserFoundCharacters(std::string_view text) override { *bytes += text.size(); }
    } counter;
    counter.bytes = &bytes;
    XMLParser parser(document);
    parser.setDelegate(&counter);
    EXPECT_FALSE(parser.parse());
    // The limit is a hundredth of the full expansion: some text may be delivered before the
    // refusal, but not the bulk of it.
    EXPECT_LT(bytes, 100'000'000u);
}

// The root's name goes under "__name" and attributes are left out. Text is trimmed, a repeated
// element becomes a list while a single one stays as it is, and elements with no text or only
// blanks leave no key. Text beside child elements goes under "__text".
TEST(XMLDictionaryTest, ReadsTheListsTheAppCarries) {
    const auto dictionary = XMLDictionary::dictionaryWithXMLData(R"(<?xml version="1.0"?>
<stations version="2">
  <!-- a comment plays no part -->
  <city name="ignored">
     北京
  </city>
  <station>
    <name>
      北京南站
    </name>
    <code>BJN</code>
  </station>
  <station><name>北京西站</name><code>BJX</code></station>
  <only><name>上海虹桥</name></only>
  <empty></empty>
  <blank>
     </blank>
  <nested><gone/><kept>1</kept>text</nested>
</stations>)");
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(*dictionary, json::parse(R"({
        "__name": "stations",
        "city": "北京",
        "station": [{"name": "北京南站", "code": "BJN"}, {"name": "北京西站", "code": "BJX"}],
        "only": {"name": "上海虹桥"},
        "nested": {"kept": "1", "__text": "text"}
    })"));
    EXPECT_EQ(XMLDictionary::arrayValueForKey(*dictionary, "station").size(), 2u);
    // A single element is wrapped in a list of one, so callers can loop without caring how often
    // it occurred. An absent key, or a value that is no object, gives an empty list.
    EXPECT_EQ(XMLDictionary::arrayValueForKey(*dictionary, "only"),
              json::array({{{"name", "上海虹桥"}}}));
    EXPECT_EQ(XMLDictionary::arrayValueForKey(*dictionary, "empty"), json::array());
    EXPECT_EQ(XMLDictionary::arrayValueForKey(json("text"), "x"), json::array());
}

TEST(XMLDictionaryTest, AMissingOrMalformedFileGivesNothing) {
    auto box = Sandbox::makeTemporary();
    EXPECT_FALSE(XMLDictionary::dictionaryWithXMLFile(box->root() / "missing.xml"));
    const auto malformed = box->root() / "bad.xml";
    // The first child is complete before the text breaks off, yet nothing of it is returned.
    ASSERT_TRUE(FileManager::writeFile(malformed, "<r><a>1</a><b>").ok());
    EXPECT_FALSE(XMLDictionary::dictionaryWithXMLFile(malformed));
    const auto good = box->root() / "good.xml";
    ASSERT_TRUE(FileManager::writeFile(good, "<r><a>1</a></r>").ok());
    EXPECT_EQ(XMLDictionary::dictionaryWithXMLFile(good), json({{"__name", "r"}, {"a", "1"}}));
}

}  // namespace
}  // namespace platform
