#pragma once

#include <array>

// What tells the pick-up half of station transfer from the drop-off half: the wire keys of its
// requests and the texts of its pages. The pages of both halves are one code over one of these.
struct KibTransferSide {
    // The trainee's own request.
    const char* statusKey;
    const char* dateKey;
    const char* transportationKey;
    const char* addrKey;
    const char* tripsKey;
    const char* remarkKey;
    const char* acceptDateKey;
    const char* contactNameKey;
    const char* contactPhoneKey;
    // The organiser's record of one trainee (the place with two r).
    const char* userAddrKey;

    // The state page's two drawn states.
    const char* noRequestText;
    const char* createTitle;
    const char* refusedText;
    double refusedImageX;
    double refuseCornerRadius;

    // The request form: its titles, its rows' titles and the keys of their values.
    const char* formNewTitle;
    const char* formUpdateTitle;
    std::array<const char*, 6> formTitles;
    std::array<const char*, 6> valueKeys;
    double submitHeight;
    // Whether leaving the form cancels its running application or change.
    bool formCancelsOnLeave;

    // The own request's detail rows.
    std::array<const char*, 6> detailTitles;

    // The organiser's list: the sections' status order, the empty view, the time column.
    std::array<const char*, 5> listOrder;
    const char* emptyListText;
    const char* timeColumnTitle;
    double sectionTitleWidth;

    // The organiser's detail page.
    const char* userDetailTitle;
    const char* userTimeTitle;

    static const KibTransferSide& pick();
    static const KibTransferSide& send();
};
