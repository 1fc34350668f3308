#pragma once

#include <bitset>
#include <string_view>

namespace platform {

// Which bytes of a UTF-8 text stay as they are when it is percent-escaped; every other byte
// becomes "%" and two upper-case hex digits. The named sets are the ones the app's addresses,
// queries and tokens need.
class PercentEscapeSet {
  public:
    // A-Z a-z 0-9 - . _ ~ only. For a key or value inside a query string or a form body: "&",
    // "=", "+", "/", ":" and "%" are escaped, so a value can never break the pairs apart. A blank
    // becomes %20, which every query and form reader takes as a blank.
    static PercentEscapeSet queryValue();
    // What may stand in a URL's query: the unreserved characters and ! $ & ' ( ) * + , / : ; = ? @.
    // Everything else, "%" and non-ASCII included, is escaped, so an existing escape is escaped
    // again.
    static PercentEscapeSet queryAllowed();
    // The older platform's "legal URL characters": unreserved, reserved (; / ? : @ & = + $ ,) and
    // the marks ! * ' ( ). Blanks, " # % < > [ \ ] ^ ` { | }, controls and non-ASCII are escaped.
    // (Over ASCII it is the same set as queryAllowed; it is kept apart because callers name it
    // and extend it with escaping().)
    static PercentEscapeSet legacyURL();
    // legacyURL with ! * ' " ( ) ; : @ & = + $ , / ? % # [ ] and the blank escaped as well: the
    // usual form for putting a Base64 token into a query. Only A-Z a-z 0-9 - . _ ~ stay.
    static PercentEscapeSet legacyReservedEscaped();
    // Keeps every byte, non-ASCII and controls included, except the listed ASCII characters.
    static PercentEscapeSet escapingOnly(std::string_view characters);

    // This set with the listed characters escaped too.
    PercentEscapeSet escaping(std::string_view characters) const;

    bool keeps(unsigned char byte) const { return keep_[byte]; }
    bool operator==(const PercentEscapeSet&) const = default;

  private:
    static PercentEscapeSet keepingOnly(std::string_view characters);
    std::bitset<256> keep_;
};

}  // namespace platform
