#include "app/gateway/model/ModelLog.h"

#include <cstdio>
#include <utility>

namespace {
ModelLog::Sink& testSink() {
    static ModelLog::Sink sink;
    return sink;
}
}  // namespace

void ModelLog::setSinkForTesting(Sink sink) {
    testSink() = std::move(sink);
}

void ModelLog::write(Kind kind, const std::string& message, const char* file, const char* function,
                     int line) {
    if (testSink()) return testSink()(kind, message);
    std::fprintf(stderr, "%s %s(%s)[line %d] %s\n", kind == Kind::Error ? "[ERROR]" : "[INFO]",
                 file, function, line, message.c_str());
}
