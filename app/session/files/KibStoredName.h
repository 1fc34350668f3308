#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Names the file store gives the files it writes. Resource ids and file names come from the
// server, so each is reduced to one plain path component before it touches the disk: it can
// never climb out of the folder, name a hidden file, or be too long for the file system (with
// room left for the download's temporary name next to it).
class KibStoredName {
  public:
    // Between the resource id and the file name of a downloaded document.
    static constexpr std::string_view kSeparator = "_|_|_";
    // The longest name written; the transfer's ".<name>.part-XXXXXX" must still fit in 255.
    static constexpr std::size_t kMaxBytes = 200;

    // "/", "\", NUL and other control bytes become "_", as does a leading "."; the empty text
    // becomes "_". Cut at a character boundary to `maxBytes`, keeping a short extension.
    static std::string component(std::string_view name, std::size_t maxBytes = kMaxBytes);
    // id + separator + file name, the id cleared of "|" so the separator is found first, the
    // whole at most kMaxBytes (the file name gives way).
    static std::string document(std::string_view resourceId, std::string_view fileName);
    // A voice clip's name: its resource id, or, for a clip that has none, one made from its
    // address, so that two such clips never share a file and each is found again.
    static std::string voiceClip(std::string_view resourceId, std::string_view address);
    // The file name a document was stored under: what follows the first separator, or the
    // whole name when it holds none.
    static std::string displayName(std::string_view storedName);
};
