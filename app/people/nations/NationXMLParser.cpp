/*
 * Turns an XML document into two parallel JSON arrays, ids and names, through parser callbacks.
 * getOutputDic() makes this object the parser's delegate: a start element selects the list or
 * opens an item, its characters gather in a working string, and the end element files the trimmed
 * text under the current key. The finished dictionary is kept for later calls.
 */
#include "app/people/nations/NationXMLParser.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/WhiteSpace.h"

std::shared_ptr<NationXMLParser> NationXMLParser::shared() {
    static std::shared_ptr<NationXMLParser> instance;
    // The reset hook is registered once; after it has run, the next call builds a fresh parser.
    static const bool registered = [] {
        platform::SharedInstances::registerReset("NationXMLParser", [] { instance.reset(); });
        return true;
    }();
    (void)registered;
    if (!instance) instance = std::make_shared<NationXMLParser>();
    return instance;
}

NationXMLParser::NationXMLParser()
    : NationXMLParser(platform::Bundle::main().contentsOfResource("nations", "xml")) {}

NationXMLParser::NationXMLParser(std::optional<std::string> xmlData)
    : xmlData_(std::move(xmlData)) {}

std::shared_ptr<const nlohmann::json> NationXMLParser::getOutputDic() {
    if (output_) return output_;
    if (xmlData_) {
        platform::XMLParser parser(std::move(*xmlData_));
        parser.setDelegate(this);
        parser.parse();
        // The bytes were moved into the parser, so the optional is emptied to mark them as used.
        xmlData_.reset();
    }
    output_ = std::make_shared<const nlohmann::json>(
        nlohmann::json{{kIdsKey, nationIds_}, {kNamesKey, nationNames_}});
    return output_;
}

void NationXMLParser::parserDidStartElement(std::string_view name, const Attributes& attributes) {
    const auto list = attributes.find("name");
    if (list != attributes.end() && (list->second == kIdsKey || list->second == kNamesKey)) {
        key_ = list->second;
        storingCharacterData_ = false;
    } else if (name == "item") {
        storingCharacterData_ = true;
    }
}

void NationXMLParser::parserFoundCharacters(std::string_view text) {
    // One text may arrive in several pieces, so each is appended.
    if (storingCharacterData_) workingPropertyString_ += text;
}

void NationXMLParser::parserDidEndElement(std::string_view) {
    // With no item open, as at a list's own end tag, nothing is filed.
    if (!storingCharacterData_) return;
    std::string value = platform::WhiteSpace::trimmed(workingPropertyString_);
    workingPropertyString_.clear();
    storingCharacterData_ = false;
    if (key_ == kNamesKey) {
        nationNames_.push_back(std::move(value));
    } else if (key_ == kIdsKey) {
        nationIds_.push_back(std::move(value));
    }
}
