#pragma once

#include <string>

// One titled text of the enrolment details: "培训对象：" and what the class says of it.
struct QptKeyValueModel {
    std::string key;
    std::string value;
};
