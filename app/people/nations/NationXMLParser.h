#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/XMLParser.h"

// The nations list the app carries (resource "nations" of type "xml") as two lists at the same
// positions: "setting_nation_list_id" with the ids and "setting_nation_list" with the names.
// A list is an element whose attribute "name" names it; its values are the texts of "item"
// elements in document order. An item before any named list is dropped; a fault ends the
// reading and keeps what came before it. Read once per run. Main thread only.
class NationXMLParser : public platform::XMLParserDelegate {
  public:
    static constexpr const char* kIdsKey = "setting_nation_list_id";
    static constexpr const char* kNamesKey = "setting_nation_list";

    // Made on first use with the bundle's resource; SharedInstances::resetAll() drops it and
    // the kept result.
    static std::shared_ptr<NationXMLParser> shared();

    // Over the resource's bytes; nothing read when the resource is missing.
    NationXMLParser();
    // Over the given bytes.
    explicit NationXMLParser(std::optional<std::string> xmlData);

    // The result: the first call reads the document, every later one hands back the same
    // dictionary.
    std::shared_ptr<const nlohmann::json> getOutputDic();

    void parserDidStartElement(std::string_view name, const Attributes& attributes) override;
    void parserDidEndElement(std::string_view name) override;
    void parserFoundCharacters(std::string_view text) override;

  private:
    std::optional<std::string> xmlData_;
    std::string workingPropertyString_;
    bool storingCharacterData_ = false;
    std::string key_;
    nlohmann::json nationIds_ = nlohmann::json::array();
    nlohmann::json nationNames_ = nlohmann::json::array();
    std::shared_ptr<const nlohmann::json> output_;
};
