/*
 * Parses the emoji table into a process-wide list and derives the code map from it, one mutex
 * guarding both. The getters and the background read take the lock, then mapLocked builds on
 * listLocked, and that on parseTable, each filling only what is missing. During the parse this
 * object is its own delegate: codes are collected in read_ first, then picture names are filled in
 * by position. A reset empties the shared table, and the next request parses again.
 */
#include "app/composer/emoji/JixXMLParser.h"

#include <cstdint>
#include <mutex>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/WhiteSpace.h"
#include "platform/foundation/WorkQueue.h"
#include "platform/ui/Image.h"

namespace {

constexpr const char* kCodeId = "code";
constexpr const char* kUrlId = "url";

struct SharedTable {
    std::shared_ptr<const JixXMLParser::EmojiList> list;
    std::shared_ptr<const JixXMLParser::EmojiMap> map;
    // Counts the resets, so that a table read in the background for an earlier start is not
    // kept by a later one.
    std::uint64_t generation = 0;
};

// Held while the table is read, so that a reader on another thread waits for a parse under way
// instead of parsing it again.
std::mutex& tableMutex() {
    static std::mutex mutex;
    return mutex;
}

SharedTable& shared() {
    static SharedTable table;
    // A static initialiser runs once, so the reset is registered a single time however often
    // shared() is called.
    static const bool registered = [] {
        platform::SharedInstances::registerReset("JixXMLParser", [] {
            std::lock_guard lock(tableMutex());
            // The new value is built before the assignment, so the count goes on from the old one
            // while list and map become null. Callers still holding the old pointers keep their
            // data.
            table = {.generation = table.generation + 1};
        });
        return true;
    }();
    (void)registered;
    return table;
}

}  // namespace

JixXMLParser::JixXMLParser()
    : xmlData_(platform::Bundle::main().contentsOfResource(kTableName, kTableType)) {}

void JixXMLParser::readInBackground() {
    std::uint64_t generation = 0;
    {
        (void)shared();
        // The number is noted before the task is queued, so a reset in between shows up as a
        // difference when the task runs.
        std::lock_guard lock(tableMutex());
        generation = shared().generation;
    }
    platform::WorkQueue::global().async([generation] {
        // The bytes are read before the lock is taken, so other readers are not kept waiting for
        // the file.
        JixXMLParser parser;
        std::lock_guard lock(tableMutex());
        // getOutputDic would lock the mutex a second time on this thread, and std::mutex does not
        // allow that.
        if (shared().generation == generation) parser.mapLocked();
    });
}

std::shared_ptr<const JixXMLParser::EmojiList> JixXMLParser::getOutputArray() {
    // The reset is registered before the lock is taken: a reset takes the lock too.
    (void)shared();
    std::lock_guard lock(tableMutex());
    return listLocked();
}

std::shared_ptr<const JixXMLParser::EmojiList> JixXMLParser::listLocked() {
    // parseTable stores a list even when it is empty, so a missing table is not tried again on
    // each call.
    if (!shared().list) parseTable();
    return shared().list;
}

std::shared_ptr<const JixXMLParser::EmojiMap> JixXMLParser::getOutputDic() {
    (void)shared();
    std::lock_guard lock(tableMutex());
    return mapLocked();
}

std::shared_ptr<const JixXMLParser::EmojiMap> JixXMLParser::mapLocked() {
    if (!shared().map) {
        auto map = std::make_shared<EmojiMap>();
        // For a repeated code, [] overwrites where insert would keep the first picture; the list
        // still holds both entries.
        for (const auto& entry : *listLocked()) (*map)[entry.code] = entry.url;
        shared().map = std::move(map);
    }
    return shared().map;
}

void JixXMLParser::parseTable() {
    read_.clear();
    if (!xmlData_) {
        KIB_LOG_ERROR("the emoji table arrays.xml is missing: no emoji");
    } else {
        platform::XMLParser parser(*xmlData_);
        parser.setDelegate(this);
        // The callbacks run inside parse(), so read_ is filled by the time it returns.
        if (!parser.parse()) {
            const auto& fault = parser.parserError();
            KIB_LOG_ERROR("the emoji table arrays.xml is malformed at line " +
                          std::to_string(fault.line) + " (" + fault.message +
                          "): " + std::to_string(read_.size()) + " codes read before it kept");
        }
    }
    auto list = std::make_shared<EmojiList>();
    for (auto& entry : read_) {
        if (!entry.code.empty() && !entry.url.empty()) list->push_back(std::move(entry));
    }
    // Moving entries out does not shrink read_, so the difference is the number left out: 100 read
    // and 98 kept gives 2.
    if (list->size() < read_.size()) {
        KIB_LOG_WARN("the emoji table has " + std::to_string(read_.size() - list->size()) +
                     " codes without a picture; they are no emoji");
    }
    read_.clear();
    shared().list = std::move(list);
}

void JixXMLParser::parserDidStartElement(std::string_view name, const Attributes&) {
    if (name == "string-array") {
        currentId_ = kCodeId;
        index_ = 0;
    } else if (name == "array") {
        currentId_ = kUrlId;
        // Pictures start again at the first code, whatever the count was before.
        index_ = 0;
    } else if (name == "item") {
        workingEntry_ = true;
        storingCharacterData_ = true;
    }
}

void JixXMLParser::parserFoundCharacters(std::string_view text) {
    // A parser may deliver one item's text in several pieces, so they are joined here and used at
    // the end tag.
    if (storingCharacterData_) workingPropertyString_.append(text);
}

void JixXMLParser::parserDidEndElement(std::string_view) {
    // The closing tags of the lists themselves arrive with no item open and must not add an entry.
    if (!workingEntry_) return;
    // Line breaks and indentation between items collect in the buffer too; trimming drops them.
    const std::string text = platform::WhiteSpace::trimmed(workingPropertyString_);
    workingPropertyString_.clear();
    workingEntry_ = false;
    if (currentId_ == kCodeId) {
        // The url stays empty until a picture reaches this position. A picture past the last code
        // is ignored: with three codes, a fourth finds index_ at 3.
        read_.push_back({text, ""});
    } else if (currentId_ == kUrlId && index_ < static_cast<std::int64_t>(read_.size())) {
        // Loaded once here, so that the keyboard and the rich text find it in the image cache.
        (void)platform::Image::imageNamed(text);
        read_[static_cast<std::size_t>(index_)].url = text;
        // A blank name moves the index on as well, so later pictures still meet their own codes.
        ++index_;
    }
}
