// Hostile bytes where the account module reads the account service's answers and its own
// files: the answer reader (JSON and JSONP), the error log's records and the page package's MD5
// list. Nothing may crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "account/package/TovraFileManager.h"
#include "account/package/TovraMD5Check.h"
#include "account/request/TovraNewRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto answer = TovraNewRequest::readAnswer(text)) (void)answer->dump();
    if (auto records = TovraFileManager::recordsOf(text)) {
        for (const auto& record : *records) (void)TovraNewRequest::readAnswer(record);
    }
    if (auto list = TovraMD5Check::readMd5List(text)) {
        for (const auto& [key, value] : list->items()) (void)TovraMD5Check::expectedMd5(*list, key);
    }
    return 0;
}
