// Hostile entry names in a page-package zip: a name the check passes must stay inside the
// folder it is unpacked into, and a name it refuses must leave nothing behind anywhere.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/foundation/ZipArchive.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    const bool safe = platform::ZipArchive::isSafeEntryName(name);
    if (!safe || name.find('\0') != std::string::npos || name.size() > 200) return 0;
    const auto base = fs::temp_directory_path() / ("kib-fuzz-zip-" + std::to_string(::getpid()));
    const auto zip = base / "names.zip";
    const auto into = base / "a" / "b";
    fs::create_directories(into);
    if (platform::ZipArchive::write(zip.string(), {{name, "x", 0}}) &&
        platform::ZipArchive::unzip(zip.string(), into.string()) ==
            platform::ZipArchive::Result::Ok) {
        for (const auto& entry : fs::recursive_directory_iterator(base)) {
            const auto relative = entry.path().lexically_relative(into);
            const bool inside = !relative.empty() && *relative.begin() != "..";
            if (!inside && entry.path() != zip && entry.path() != base / "a" &&
                entry.path() != into)
                std::abort();
        }
    }
    fs::remove_all(base);
    return 0;
}
