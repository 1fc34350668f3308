/*
 * Runs expat over the stored bytes and passes its C callbacks on to a C++ delegate. Each parse
 * makes a parser of its own, registers the callbacks with the delegate as user data, then feeds
 * the data until it ends or a fault stops it. The fault's text and position are copied out before
 * the parser is freed.
 */
#include "platform/foundation/XMLParser.h"

#include <expat.h>

#include <memory>

namespace platform {

namespace {

struct ParserFree {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

// The pointer must have been stored as an XMLParserDelegate*, as parse does, for this cast back to
// be valid.
XMLParserDelegate& listenerOf(void* data) {
    return *static_cast<XMLParserDelegate*>(data);
}

void onStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    XMLParserDelegate::Attributes map;
    // Expat passes names and values in turn, with a null after the last pair.
    for (const XML_Char** a = attributes; a && a[0] && a[1]; a += 2) map[a[0]] = a[1];
    listenerOf(data).parserDidStartElement(name, map);
}

void onEnd(void* data, const XML_Char* name) {
    listenerOf(data).parserDidEndElement(name);
}

void onCharacters(void* data, const XML_Char* text, int length) {
    // Expat's text has no ending null, so the length must go with it.
    listenerOf(data).parserFoundCharacters({text, static_cast<std::size_t>(length)});
}

void onComment(void* data, const XML_Char* text) {
    listenerOf(data).parserFoundComment(text);
}

// An external entity is refused, which expat reports as a fault.
int refuseExternalEntity(XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*,
                         const XML_Char*) {
    return XML_STATUS_ERROR;
}

}  // namespace

bool XMLParser::parse() {
    fault_ = {};
    std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate("UTF-8"));
    if (!parser) {
        fault_.message = "out of memory";
        return false;
    }
    // Stands in when no delegate is set, so the callbacks need no null check.
    XMLParserDelegate silent;
    XML_SetUserData(parser.get(), delegate_ ? delegate_ : &silent);
    XML_SetElementHandler(parser.get(), onStart, onEnd);
    XML_SetCharacterDataHandler(parser.get(), onCharacters);
    XML_SetCommentHandler(parser.get(), onComment);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetExternalEntityRefHandler(parser.get(), refuseExternalEntity);
    // Fed in pieces an int can count; expat delivers every event before a fault.
    constexpr std::size_t kPiece = 1 << 20;
    std::size_t at = 0;
    // The body runs once even for empty data, so expat sees the end of the document and reports
    // that it holds no element.
    do {
        const std::size_t piece = std::min(kPiece, data_.size() - at);
        // 2.5 MiB goes in as 1, 1 and 0.5 MiB, with only the third marked last.
        const bool last = at + piece == data_.size();
        if (XML_Parse(parser.get(), data_.data() + at, static_cast<int>(piece), last) !=
            XML_STATUS_OK) {
            fault_.message = XML_ErrorString(XML_GetErrorCode(parser.get()));
            fault_.line = XML_GetCurrentLineNumber(parser.get());
            fault_.column = XML_GetCurrentColumnNumber(parser.get());
            if (fault_.message.empty()) fault_.message = "malformed document";
            return false;
        }
        at += piece;
    } while (at < data_.size());
    return true;
}

}  // namespace platform
