#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string_view>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/TextReading.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/JPEGCodec.h"
#include "platform/ui/PNGCodec.h"

namespace platform {

namespace {

// The named-image cache, as the platform keeps one, safe from any thread; dropped between test
// cases. Beside the pictures found, the names the bundle had no file for, each under the
// resource root it was looked for in: the bundle's files do not change while the app runs, so a
// name asked for again is not searched for on disk again (a picture registered under it later
// still wins). And the names that found no picture, in the order first asked.
struct NamedImages {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Image>> found;
    std::set<std::pair<std::string, std::string>> notInBundle;
    std::vector<std::string> missing;
};

NamedImages& namedImages() {
    static auto* cache = [] {
        auto* made = new NamedImages();
        SharedInstances::registerReset("Image.named", [made] {
            std::lock_guard lock(made->mutex);
            made->found.clear();
            made->notInBundle.clear();
            made->missing.clear();
        });
        return made;
    }();
    return *cache;
}

// The signature and the header chunk's length, type, width and height.
constexpr std::size_t kPNGHeaderBytes = 24;

// Width and height from a PNG's header chunk, when the bytes begin as a PNG does.
std::optional<Size> pngPixelSize(const std::string& bytes) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 24 || bytes.compare(0, 8, kSignature, 8) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    const auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return Size(be32(16), be32(20));
}

bool dropSuffix(std::string& text, std::string_view suffix) {
    if (!text.ends_with(suffix) || text.size() == suffix.size()) return false;
    text.erase(text.size() - suffix.size());
    return true;
}

// The files a name may stand for, as the phone reads it: the name with or without its
// extension and its "@2x" or "@3x", the sharper file first; a PNG before a JPEG unless the name
// says which.
struct Candidate {
    std::string file;
    std::string type;
    double scale;
};

std::vector<Candidate> candidatesFor(const std::string& name) {
    std::string stem = name;
    std::vector<std::string> types = {"png", "jpg"};
    for (const char* type : {"png", "jpg", "jpeg"}) {
        if (dropSuffix(stem, std::string(".") + type)) {
            types = {type};
            break;
        }
    }
    double asked = 0;
    if (dropSuffix(stem, "@2x"))
        asked = 2;
    else if (dropSuffix(stem, "@3x"))
        asked = 3;
    std::vector<Candidate> candidates;
    for (const auto& type : types) {
        if (asked == 3) candidates.push_back({stem + "@3x", type, 3});
        candidates.push_back({stem + "@2x", type, 2});
        candidates.push_back({stem, type, 1});
    }
    return candidates;
}

std::shared_ptr<const Image> fromFile(const std::string& name, const Candidate& c) {
    const auto path = Bundle::main().pathForResource(c.file, c.type);
    if (!path) return nullptr;
    // A PNG is known by its header: only that is read now, and the rest of the file waits with
    // its pixels until something draws it. One that does not decode then has none, as one found
    // broken now would.
    const auto head = FileManager::readChunk(*path, 0, kPNGHeaderBytes);
    if (!head) return nullptr;
    if (PNGCodec::looksLikePNG(*head)) {
        const auto pixels = pngPixelSize(*head);
        if (!pixels) return nullptr;
        Image::Description d;
        d.name = name;
        d.scale = c.scale;
        d.size = {pixels->width / c.scale, pixels->height / c.scale};
        d.deferred = std::make_shared<const DeferredBitmap>(*path);
        return std::make_shared<const Image>(d);
    }
    const auto bytes = FileManager::readFile(*path);
    if (!bytes) return nullptr;
    auto decoded = Image::imageWithData(*bytes, c.scale);
    if (!decoded) return nullptr;
    Image::Description d{.name = name, .size = decoded->size(), .scale = c.scale};
    d.orientation = decoded->imageOrientation();
    d.bitmap = decoded->bitmap();
    return std::make_shared<const Image>(d);
}

std::shared_ptr<const Image> fromBundle(const std::string& name) {
    for (const Candidate& c : candidatesFor(name)) {
        if (auto image = fromFile(name, c)) return image;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<const Image> Image::imageNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    auto& cache = namedImages();
    {
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.found.find(name); it != cache.found.end()) return it->second;
    }
    // Made only for a name not found yet: a text's emoji ask for theirs at every draw.
    auto lookedFor = std::make_pair(Bundle::main().resourceRoot().string(), name);
    {
        std::lock_guard lock(cache.mutex);
        if (cache.notInBundle.count(lookedFor)) return nullptr;
    }
    // The files are read without the lock; of two threads that read the same name, the first to
    // come back is kept (as is a picture registered meanwhile).
    auto image = fromBundle(name);
    std::lock_guard lock(cache.mutex);
    if (image) return cache.found.emplace(name, std::move(image)).first->second;
    cache.notInBundle.insert(std::move(lookedFor));
    if (std::find(cache.missing.begin(), cache.missing.end(), name) == cache.missing.end())
        cache.missing.push_back(name);
    return nullptr;
}

std::vector<std::string> Image::missingNamedImages() {
    auto& cache = namedImages();
    std::lock_guard lock(cache.mutex);
    return cache.missing;
}

void Image::registerNamedImage(const std::string& name, Size size, double scale) {
    Description d;
    d.name = name;
    d.size = size;
    d.scale = scale;
    auto& cache = namedImages();
    std::lock_guard lock(cache.mutex);
    cache.found[name] = std::make_shared<const Image>(d);
}

std::shared_ptr<const Image> Image::solid(Color color, Size size, double scale) {
    Description d;
    d.size = size;
    d.scale = scale;
    d.solidColor = color;
    return std::make_shared<const Image>(d);
}

std::shared_ptr<const Image> Image::imageWithRenderingMode(ImageRenderingMode mode) const {
    Description d = d_;
    d.renderingMode = mode;
    return std::make_shared<const Image>(d);
}

std::shared_ptr<const Image> Image::resizableImageWithCapInsets(EdgeInsets insets) const {
    Description d = d_;
    d.capInsets = insets;
    return std::make_shared<const Image>(d);
}

std::shared_ptr<const Image> Image::stretchableImageWithLeftCapWidth(double left,
                                                                     double top) const {
    const double right = left > 0 ? d_.size.width - left - 1 : 0;
    const double bottom = top > 0 ? d_.size.height - top - 1 : 0;
    return resizableImageWithCapInsets({top, left, bottom < 0 ? 0 : bottom, right < 0 ? 0 : right});
}

std::string Image::description() const {
    if (!d_.name.empty()) return d_.name;
    if (d_.solidColor) return "solid " + d_.solidColor->description();
    return TextReading::numberText(d_.size.width) + "x" + TextReading::numberText(d_.size.height);
}

namespace {

double scaleFromFileName(const std::string& path) {
    const std::string stem = std::filesystem::path(path).stem().string();
    if (stem.ends_with("@3x")) return 3;
    if (stem.ends_with("@2x")) return 2;
    return 1;
}

std::size_t roundedUp(double value) {
    const double n = std::ceil(value - 1e-9);
    return n > 0 && std::isfinite(n) ? static_cast<std::size_t>(n) : 0;
}

}  // namespace

std::shared_ptr<const Image> Image::imageWithData(std::string_view bytes, double scale) {
    if (JPEGCodec::looksLikeJPEG(bytes)) {
        auto decoded = JPEGCodec::decode(bytes);
        if (!decoded) return nullptr;
        return imageWithBitmap(std::move(decoded->bitmap), scale, decoded->orientation);
    }
    return imageWithBitmap(PNGCodec::decode(bytes), scale);
}

std::shared_ptr<const Image> Image::imageWithContentsOfFile(const std::string& path) {
    const auto bytes = FileManager::readFile(path);
    if (!bytes) return nullptr;
    return imageWithData(*bytes, scaleFromFileName(path));
}

std::shared_ptr<const Image> Image::imageWithBitmap(std::shared_ptr<const Bitmap> bitmap,
                                                    double scale, ImageOrientation orientation) {
    if (!bitmap || !(scale > 0)) return nullptr;
    const double w = double(bitmap->width()) / scale, h = double(bitmap->height()) / scale;
    Description d;
    d.size = imageOrientationSwapsSides(orientation) ? Size(h, w) : Size(w, h);
    d.scale = scale;
    d.orientation = orientation;
    d.bitmap = std::move(bitmap);
    return std::make_shared<const Image>(d);
}

const std::shared_ptr<const Bitmap>& Image::bitmap() const {
    return d_.bitmap || !d_.deferred ? d_.bitmap : d_.deferred->bitmap();
}

std::shared_ptr<const Bitmap> Image::renderedBitmap() const {
    if (const auto& pixels = bitmap()) return pixels;
    const Size pixels = pixelSize();
    return Bitmap::make(roundedUp(pixels.width), roundedUp(pixels.height), uniformFill());
}

Size Image::renderedPixelSize() const {
    if (const auto& pixels = bitmap())
        return Size(double(pixels->width()), double(pixels->height()));
    const Size pixels = pixelSize();
    const std::size_t w = roundedUp(pixels.width), h = roundedUp(pixels.height);
    if (!Bitmap::sizeIsAcceptable(w, h)) return {};
    return Size(double(w), double(h));
}

std::optional<Pixel> Image::uniformPixel() const {
    if (bitmap() || renderedPixelSize().width == 0) return std::nullopt;
    return uniformFill();
}

Pixel Image::uniformFill() const {
    return d_.solidColor ? Pixel::fromColor(*d_.solidColor) : Pixel();
}

void Image::drawInRect(const Rect& rect) const {
    auto context = Graphics::getCurrentContext();
    if (!context) return;
    auto self = std::make_shared<const Image>(d_);
    context->drawImageInRect(self, rect);
}

}  // namespace platform
