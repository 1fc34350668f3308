#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace platform {

// What an event parser tells its listener, in document order. Every method is optional.
class XMLParserDelegate {
  public:
    using Attributes = std::map<std::string, std::string>;
    virtual ~XMLParserDelegate() = default;
    virtual void parserDidStartElement(std::string_view name, const Attributes& attributes) {}
    virtual void parserDidEndElement(std::string_view name) {}
    // Character data, possibly in several pieces for one text.
    virtual void parserFoundCharacters(std::string_view text) {}
    virtual void parserFoundComment(std::string_view text) {}
};

// An event parser over XML bytes, on expat. It stops at the first fault: the events before it
// have been delivered and `parse` reports the fault. It never reads an external entity or DTD,
// and the library's own guard against entity expansion bombs stays on.
class XMLParser {
  public:
    struct Fault {
        std::string message;
        std::size_t line = 0;
        std::size_t column = 0;
    };

    explicit XMLParser(std::string data) : data_(std::move(data)) {}

    void setDelegate(XMLParserDelegate* delegate) { delegate_ = delegate; }
    // True when the whole document was read without a fault.
    bool parse();
    // The fault that stopped the last parse; empty message when there was none.
    const Fault& parserError() const { return fault_; }

  private:
    std::string data_;
    XMLParserDelegate* delegate_ = nullptr;
    Fault fault_;
};

}  // namespace platform
