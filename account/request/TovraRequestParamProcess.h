#pragma once

#include <string>
#include <vector>

#include "account/request/TovraMutableRequest.h"

// The account service's wire format: the encrypted form (the caller's pairs only inside
// "paras", XXTEA under the app secret, beside an HMAC-SHA1 "sign"), the plain signed form (every
// value signed in ascending key order), the outside-built form (a finished parameter text), the
// query, the multipart body and the time-out. Class operations only, no state; any thread.
//
// Query keys and values are percent-encoded (every byte but letters, digits and "-._~"), so a
// server-given code holding "&", "=" or "#" cannot change the request; hex and plain values
// travel unchanged. The pairs inside "paras" keep the service's unescaped "k=v&k=v" text.
class TovraRequestParamProcess {
  public:
    static constexpr const char* kClientType = "30300";
    static constexpr const char* kFormat = "json";
    static constexpr const char* kBoundary = "8G1oOY9aX1vxeTvvnH1_2pBNRNpO4xRu8-yJL6wg";
    static constexpr const char* kPicKey = "pic";
    static constexpr const char* kTimeIntervalKey = "timeInterval";
    static constexpr double kDefaultTimeout = 6;

    // The encrypted form (flag set) or the caller's pairs, in the query; a POST also carries the
    // multipart body, and its headers only when there is a picture.
    static TovraMutableRequest requestNetData(const std::string& url, const TovraParams& params,
                                              bool encrypt, const std::string& method);
    static TovraMutableRequest requestNetDataWithPostButNoBody(const std::string& url,
                                                               const TovraParams& params,
                                                               bool encrypt,
                                                               const std::string& method);
    // The plain form in the query, no body.
    static TovraMutableRequest gatewayRequestNetData(const std::string& url,
                                                     const TovraParams& params, bool encrypt,
                                                     const std::string& method);
    // URL, "?" (always) and the finished text; no body. The flag is not used.
    static TovraMutableRequest gatewayRequestNetDataInCpp(const std::string& url,
                                                          const std::string& paramString,
                                                          bool encrypt, const std::string& method);

    static TovraParams handleRequestParams(const TovraParams& params, const std::string& appKey,
                                           const std::string& secret);
    static TovraParams gatewayHandleRequestParams(const TovraParams& params,
                                                  const std::string& appKey,
                                                  const std::string& secret, bool encrypt);
    // Ascending byte order: upper-case letters before lower-case ones.
    static std::vector<std::string> arraySort(std::vector<std::string> keys);
    // "k=v&k=v" in the pairs' order, "pic" left out, nothing escaped (the service's own text).
    static std::string pairString(const TovraParams& params);
    static std::string serializeURL(const std::string& url, const TovraParams& params,
                                    const std::string& method);
    static TovraParams getRequestPicDataParams(const TovraParams& params);
    static std::string getBodyData(const TovraParams& fields, const TovraParams& picture);
    static void setRequest(TovraMutableRequest& request, const std::string& body);
    // "timeInterval" of the user defaults in seconds; 6 when absent or 0.
    static double timeoutInterval();
    // Every byte outside letters, digits and "-._~" as %XX.
    static std::string queryEncode(const std::string& text);
    // Bytes that may not stand in an address (blanks, controls, non-ASCII, quotes, "<>{}|\^`")
    // as %XX; reserved characters and "%" stay.
    static std::string escapeIllegal(const std::string& url);
};
