#pragma once

#include <memory>
#include <optional>
#include <string>

// A picture a thumbnail view shows, from one of four sources.
class KibPhoto {
  public:
    enum PhotoType : int { kImageName = 0, kImageUrl = 1, kImagePath = 2, kImageData = 3 };

    // No source yet, type 0.
    KibPhoto() = default;
    static std::shared_ptr<KibPhoto> initWithImageName(std::string imageName);
    static std::shared_ptr<KibPhoto> initWithImageUrl(std::string imageUrl);
    // Reads the file at once (see setImagePath).
    static std::shared_ptr<KibPhoto> initWithImagePath(std::string imagePath);
    static std::shared_ptr<KibPhoto> initWithImageData(std::string imageData);

    int photoType() const { return photoType_; }
    void setPhotoType(int photoType) { photoType_ = photoType; }
    long long index() const { return index_; }
    void setIndex(long long index) { index_ = index; }
    const std::optional<std::string>& imageName() const { return imageName_; }
    void setImageName(std::optional<std::string> imageName) { imageName_ = std::move(imageName); }
    const std::optional<std::string>& imageUrl() const { return imageUrl_; }
    void setImageUrl(std::optional<std::string> imageUrl) { imageUrl_ = std::move(imageUrl); }
    const std::optional<std::string>& imagePath() const { return imagePath_; }
    // Keeps the path and reads the whole local file into imageData; a file that cannot be read,
    // or a path that is no absolute local path (callers also keep addresses here), leaves
    // imageData unset.
    void setImagePath(std::optional<std::string> imagePath);
    // The picture's bytes.
    const std::optional<std::string>& imageData() const { return imageData_; }
    void setImageData(std::optional<std::string> imageData) { imageData_ = std::move(imageData); }
    // The image loader's cache key for imageUrl; unset to cache the address under itself.
    const std::optional<std::string>& filter() const { return filter_; }
    void setFilter(std::optional<std::string> filter) { filter_ = std::move(filter); }

  private:
    int photoType_ = kImageName;
    long long index_ = 0;
    std::optional<std::string> imageName_;
    std::optional<std::string> imageUrl_;
    std::optional<std::string> imagePath_;
    std::optional<std::string> imageData_;
    std::optional<std::string> filter_;
};
