#pragma once

#include <string>
#include <vector>

#include "platform/ui/Rect.h"

class KibTrain;

// The class menu's entries and where they sit: a grid of three columns, 91 × 76 pt each, with
// thin separators between rows and columns.
class MenusEntries {
  public:
    enum Tag : int {
        kSignIn = 0,
        kSchedule = 1,
        kAnnouncement = 2,
        kTextbook = 3,
        kAssessment = 4,
        kCertificate = 5,
        kData = 6,
        kAlumni = 7,
        kPhoto = 8,
        kStation = 9,
        kTopics = 10,
    };

    struct Entry {
        std::string title;
        std::string normalImage;
        std::string pressedImage;
    };

    static constexpr double kWidth = 273;
    static constexpr double kCellWidth = 91;
    static constexpr double kCellHeight = 76;
    static constexpr double kSeparator = 0.5;
    static constexpr const char* kStationPlainImage = "class_menu_btn_station_normal_1";
    static constexpr const char* kStationNoticeImage = "class_menu_btn_station_normal_2";

    // Nine fixed entries, and "接送站" when the class offers station transfer ("isPick" "1");
    // its image shows an unread notice while "newMsg" is on.
    static std::vector<Entry> entriesFor(const KibTrain* train);
    static platform::Rect frameOfEntry(int index);
    static int rowsFor(int entries);
    // Horizontal ones under each row, then the three vertical ones.
    static std::vector<platform::Rect> separatorsFor(int entries);
};
