#pragma once

#include <memory>
#include <string>
#include <vector>

class KeyValueModel;

// People grouped and searched by the pinyin initials of their names: a Chinese character gives
// the first letter of its reading, a Latin letter or digit stands for itself, upper-cased. A
// character that gives no printable letter (a symbol, an accented letter, a blank, a character
// outside the table) and an empty name fall under "#", so a section title is always one
// readable character.
class PinyinGrouping {
  public:
    // A record with a "name" text (a KibUser of the address book).
    using Record = std::shared_ptr<KeyValueModel>;
    using Records = std::vector<Record>;
    static constexpr const char* kOtherInitial = "#";

    // The groups in ascending order of their initials, records kept in input order within one.
    struct Sections {
        std::vector<std::string> sectionArray;
        std::vector<Records> dataArray;
    };

    // Types 1 and 2 read the record's name; any other type groups every record under "#".
    static Sections sortData(const Records& records, long type);
    // Every record, in order met, whose name's initials begin with the key's initials.
    static Records searchUserWithKey(const std::string& key, const std::vector<Records>& groups);
    // True when `other` begins with `text` (so an empty text matches everything).
    static bool isString(const std::string& text, const std::string& other);

    // The initial of the text's first character, and the initials of all of them.
    static std::string initialOf(const std::string& text);
    static std::string initialsOf(const std::string& text);

  private:
    static std::string initialOfUnit(char16_t unit);
    static std::string nameOf(const Record& record);
};
