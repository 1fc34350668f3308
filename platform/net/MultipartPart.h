#pragma once

#include <string>

namespace platform::net {

// A data part of a multipart form: the bytes, the form field they belong to, their content type
// and the file name the server sees.
struct MultipartPart {
    std::string data;
    std::string fieldName;
    std::string contentType;
    std::string fileName;
};

}  // namespace platform::net
