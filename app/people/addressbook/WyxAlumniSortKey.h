#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

class KibUser;

// The address book's sort keys: every unit of a text by its pinyin initial, upper-cased, so
// 张三 gives ZS and 3M中国 gives 3MZG. ASCII stands for itself (a blank stays, so "Li Lei" gives
// "LI LEI"); any other unit outside the pinyin table gives "#", as the name groups have it, so
// a key is always text that can be written out. A missing or empty text gives the empty key,
// which sorts first.
class WyxAlumniSortKey {
  public:
    // The orders of the list: by region (province, then city), company, department.
    enum Mode : unsigned long { kRegion = 0, kCompany = 1, kDepartment = 2, kGroups = 3 };

    static std::string initialsKey(std::string_view text);
    static std::string initialsKeyOf(const nlohmann::json& text);
    // The mode's two keys of a member (the second empty outside the region order).
    static std::pair<std::string, std::string> keysOf(const KibUser& user, unsigned long mode);
    // Writes the mode's keys on the member: both for the region, the first alone otherwise.
    static void writeKeys(KibUser& user, unsigned long mode);
    static void writeKeys(KibUser& user, unsigned long mode,
                          const std::pair<std::string, std::string>& keys);
};
