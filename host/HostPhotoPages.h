#pragma once

#include <optional>
#include <string>

#include "host/HostCommandTable.h"

namespace host {

class HostSession;

// The photo browser shows one page at a time and has no list to scroll, so "scroll" turns its
// pages when it is the front page: right to the next page, left to the previous one, page N to
// page N counted from 0. Nothing when the front page is no photo browser.
class HostPhotoPages {
  public:
    static std::optional<HostCommandResult> turn(HostSession& session, const std::string& way,
                                                 const std::string& rest);
};

}  // namespace host
