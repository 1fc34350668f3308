/*
 * Builds nested JSON from the events of an XML parse. A stack holds the elements still open: a
 * start pushes a node, text gathers in the innermost one, and an end pops the node and files its
 * value under its name in the parent. The popped root becomes the result, which is handed out only
 * after the parse has succeeded.
 */
#include "platform/foundation/XMLDictionary.h"

#include <vector>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/WhiteSpace.h"
#include "platform/foundation/XMLParser.h"

namespace platform {

namespace {

using nlohmann::json;

class TreeBuilder : public XMLParserDelegate {
  public:
    void parserDidStartElement(std::string_view name, const Attributes&) override {
        open_.push_back({std::string(name), {}, json::object()});
    }

    void parserFoundCharacters(std::string_view text) override {
        // Text with no element open has no node to go to.
        if (!open_.empty()) open_.back().text.append(text);
    }

    // The stack is never empty here, because expat reports an end only for an element it has
    // started.
    void parserDidEndElement(std::string_view) override {
        Node node = std::move(open_.back());
        open_.pop_back();
        // Trimmed only now, since the text may have come in pieces and around children:
        // "one<b>x</b>two" gathers as "onetwo".
        const std::string text = WhiteSpace::trimmed(node.text);
        // The root stays an object even with text alone: <a>x</a> gives
        // {"__name":"a","__text":"x"}. The name is set last, so it wins over a child called
        // "__name".
        if (open_.empty()) {
            if (!text.empty()) node.children[XMLDictionary::kTextKey] = text;
            node.children[XMLDictionary::kNameKey] = node.name;
            root_ = std::move(node.children);
            return;
        }
        json value;
        if (node.children.empty()) {
            if (text.empty()) return;
            value = text;
        } else {
            if (!text.empty()) node.children[XMLDictionary::kTextKey] = text;
            value = std::move(node.children);
        }
        add(open_.back().children, node.name, std::move(value));
    }

    // Moves the tree out, so it is good for one call.
    std::optional<json> root() { return std::move(root_); }

  private:
    struct Node {
        std::string name;
        std::string text;
        json children;
    };

    // Values are texts or objects, so a list already there is the repeated children's.
    static void add(json& children, const std::string& name, json value) {
        auto it = children.find(name);
        if (it == children.end()) {
            children[name] = std::move(value);
        } else if (it->is_array()) {
            it->push_back(std::move(value));
        } else {
            // The second child of a name turns the single value into a list, the earlier one
            // first; a third is then appended above.
            json list = json::array({std::move(*it), std::move(value)});
            *it = std::move(list);
        }
    }

    std::vector<Node> open_;
    std::optional<json> root_;
};

}  // namespace

std::optional<json> XMLDictionary::dictionaryWithXMLData(std::string data) {
    TreeBuilder builder;
    XMLParser parser(std::move(data));
    parser.setDelegate(&builder);
    // A fault can come after the root has closed, so a tree may exist even when the parse failed;
    // it is dropped.
    if (!parser.parse()) return std::nullopt;
    return builder.root();
}

std::optional<json> XMLDictionary::dictionaryWithXMLFile(const std::filesystem::path& path) {
    auto bytes = FileManager::readFile(path);
    if (!bytes) return std::nullopt;
    return dictionaryWithXMLData(std::move(*bytes.value));
}

json XMLDictionary::arrayValueForKey(const json& dictionary, std::string_view key) {
    if (!dictionary.is_object()) return json::array();
    auto it = dictionary.find(key);
    if (it == dictionary.end()) return json::array();
    return it->is_array() ? *it : json::array({*it});
}

}  // namespace platform
