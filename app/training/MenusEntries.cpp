/*
 * Turns a class record into the ordered list of menu entries, and entry counts into grid geometry.
 * An entry's place in the list serves as its tag elsewhere, so the order below has to stay in step
 * with the Tag enum.
 */
#include "app/training/MenusEntries.h"

#include "app/training/model/KibTrain.h"
#include "platform/foundation/Json.h"

std::vector<MenusEntries::Entry> MenusEntries::entriesFor(const KibTrain* train) {
    std::vector<Entry> entries = {
        {"签到", "class_menu_btn_signin_normal", "class_menu_btn_signin_press"},
        {"日程", "class_menu_btn_schedule_normal", "class_menu_btn_schedule_press"},
        {"公告", "class_menu_btn_announcement_normal", "class_menu_btn_announcement_press"},
        {"教材", "class_menu_btn_textbook_normal", "class_menu_btn_textbook_press"},
        {"评估", "class_menu_btn_assessment_normal", "class_menu_btn_assessment_press"},
        {"证书", "class_menu_btn_certificate_normal", "class_menu_btn_certificate_press"},
        {"资料", "class_menu_btn_data_normal", "class_menu_btn_data_press"},
        {"同学录", "class_menu_btn_alumni_normal", "class_menu_btn_alumni_press"},
        {"相册", "class_menu_btn_photo_normal", "class_menu_btn_photo_press"},
    };
    // Appended last, so that it lands on index 9, which is kStation. Without a record the class
    // gets the nine fixed entries.
    if (train && platform::Json::text(train->isPick()) == "1") {
        entries.push_back(
            {"接送站", KibTrain::isOn(train->hasMsg()) ? kStationNoticeImage : kStationPlainImage,
             "class_menu_btn_station_press"});
    }
    return entries;
}

platform::Rect MenusEntries::frameOfEntry(int index) {
    // Index 4 is column 1 of row 1, so its cell starts at x 91, y 76.
    return {(index % 3) * kCellWidth, (index / 3) * kCellHeight, kCellWidth, kCellHeight};
}

int MenusEntries::rowsFor(int entries) {
    // Rounds up, so a part-filled row still counts: 9 entries give 11 / 3 = 3 rows, 10 give 4.
    return (entries + 2) / 3;
}

std::vector<platform::Rect> MenusEntries::separatorsFor(int entries) {
    const int rows = rowsFor(entries);
    std::vector<platform::Rect> lines;
    for (int r = 1; r <= rows; ++r) lines.emplace_back(0, r * kCellHeight, kWidth, kSeparator);
    for (int c = 1; c <= 3; ++c) {
        lines.emplace_back(c * kCellWidth, 0, kSeparator, rows * kCellHeight);
    }
    return lines;
}
