#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// The one attachment type: a picture ("image"), a voice clip or audio file ("audio"), a video
// ("video") or any other file ("doc") of a topic, a review, an album page or an article. Its
// dictionary sends the six keys the server knows, only those that are set; its archive keeps
// five of them. attachmentPath is local state, never sent nor archived.
class KibAttachment : public KibJsonObject {
  public:
    // height / width of a picture from its desc "width_height"; 0.75 when desc does not split at
    // "_" into exactly two parts, or when they are not two positive numbers.
    double imageRatio() const;
    // The desc of a picked picture: half its width and half its height, each cut to a whole
    // number, joined by "_".
    static std::string descWithImageSize(double width, double height);
    // The desc of a voice clip: its length in whole seconds, in milliseconds.
    static std::string descWithVoiceDuration(double seconds);
    // Whether the type is "image", read in place: rows ask it of every attachment they lay out.
    bool isPicture() const {
        const auto* type = attachmentType_.get_ptr<const std::string*>();
        return type && *type == "image";
    }
    // The upload's file type: "4" for "doc", "6" for "image", "0" for every other kind.
    std::string uploadFileType() const;

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, attachmentType, AttachmentType);
    // The file's address on the resource proxy (for a voice clip recorded on a reply page, its
    // local MP3 path until the upload replaces it).
    MODEL_PROPERTY(nlohmann::json, attachmentUrl, AttachmentUrl);
    MODEL_PROPERTY(nlohmann::json, attachmentPath, AttachmentPath);
    MODEL_PROPERTY(nlohmann::json, fileName, FileName);
    // A picture's "width_height", a voice clip's length in milliseconds.
    MODEL_PROPERTY(nlohmann::json, desc, Desc);
    MODEL_PROPERTY(nlohmann::json, resourceId, ResourceId);
    MODEL_PROPERTY(nlohmann::json, fileSize, FileSize);
    MODEL_PROPERTY(nlohmann::json, clickCount, ClickCount);
    MODEL_PROPERTY(bool, isTranscoding, IsTranscoding);
};
