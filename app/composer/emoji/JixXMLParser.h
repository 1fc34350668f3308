#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/XMLParser.h"

// One emoji of the table: the code that stands for it in texts and the bundle picture shown for
// it (kept under "url", as the keyboard and the rich text read it).
struct JixEmojiEntry {
    std::string code;
    std::string url;
    bool operator==(const JixEmojiEntry&) const = default;
};

// Reads the app's emoji table, the resource "arrays.xml": a "string-array" of codes followed by
// an "array" of picture names, matched by position. The list and the map are made once per
// process, by the first reader asked, and shared by every reader after it.
//
// A missing table gives no emoji; a malformed one keeps what was read before the fault. Either
// is logged. A code without a picture (or a blank one) is no emoji and is left out.
class JixXMLParser : public platform::XMLParserDelegate {
  public:
    using EmojiList = std::vector<JixEmojiEntry>;
    using EmojiMap = std::map<std::string, std::string>;

    static constexpr const char* kTableName = "arrays";
    static constexpr const char* kTableType = "xml";

    // Reads the table's bytes; nothing is parsed yet.
    JixXMLParser();
    // Reads and parses the table on the shared work queue, so that the first list that measures
    // a text finds it made. Any thread may read the table; one that asks while it is parsed
    // waits for it.
    static void readInBackground();

    // The emoji in file order; the first call in the process parses the table.
    std::shared_ptr<const EmojiList> getOutputArray();
    // Code to picture name (a later entry with the same code wins).
    std::shared_ptr<const EmojiMap> getOutputDic();

    void parserDidStartElement(std::string_view name, const Attributes& attributes) override;
    void parserDidEndElement(std::string_view name) override;
    void parserFoundCharacters(std::string_view text) override;

  private:
    // With the table's lock held.
    std::shared_ptr<const EmojiList> listLocked();
    std::shared_ptr<const EmojiMap> mapLocked();
    void parseTable();

    std::optional<std::string> xmlData_;
    std::string workingPropertyString_;
    bool storingCharacterData_ = false;
    // An item is open.
    bool workingEntry_ = false;
    std::string currentId_;
    std::int64_t index_ = 0;
    EmojiList read_;
};
