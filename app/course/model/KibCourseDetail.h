#pragma once

#include <nlohmann/json.hpp>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// One item of a course's resource bag, as every course page and player knows it. Its kind
// (type) says how playList reads: stream quality to address for a video, page number text to
// page image for a document, "index" to the page address for web content. progress is the
// player's: minutes for video and web items, the highest page seen for a document.
class KibCourseDetail : public KibJsonObject {
  public:
    static constexpr long long kWebType = 1;
    static constexpr long long kWebPageType = 3;
    static constexpr long long kDocumentType = 4;
    static constexpr long long kVideoType = 7;

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, id, Id);
    MODEL_PROPERTY(nlohmann::json, name, Name);
    // The resource id that study and progress records name.
    MODEL_PROPERTY(nlohmann::json, resourceid, Resourceid);
    MODEL_PROPERTY(long long, type, Type);
    MODEL_PROPERTY(long long, duration, Duration);
    MODEL_PROPERTY(long long, sortNo, SortNo);
    MODEL_PROPERTY(long long, isForMobile, IsForMobile);
    MODEL_PROPERTY(nlohmann::json, speaker, Speaker);
    MODEL_PROPERTY(long long, downloadNum, DownloadNum);
    MODEL_PROPERTY(nlohmann::json, playList, PlayList);
    MODEL_PROPERTY(nlohmann::json, coverImg, CoverImg);
    MODEL_PROPERTY(double, progress, Progress);
};
