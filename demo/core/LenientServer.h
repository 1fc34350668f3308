#pragma once

#include <httplib.h>

namespace demo {

// An HTTP server that also takes request targets with more than one "?", which this version of
// the server library refuses outright although the app's image addresses carry one
// ("...?query_str?&resource_id=..."): every "?" after the first is read as "%3F", so the query
// keeps its text.
class LenientServer : public httplib::Server {
  private:
    bool process_and_close_socket(socket_t sock) override;
    bool waitForNextRequest(socket_t sock) const;
};

// The request line with every "?" of the target after the first written as "%3F".
std::string escapeExtraQuestionMarks(std::string requestLine);

}  // namespace demo
