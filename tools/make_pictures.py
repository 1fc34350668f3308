#!/usr/bin/env python3
"""Writes the app's stand-in pictures into resources/ as small PNGs.

Each picture the app names is a flat tile of its own colour with a darker frame, at its size in
points, written at scale 2 ("<name>@2x.png"; a name that already says "@2x" is written as it is).
The artwork is ours; only the names and sizes matter to the app. Run from anywhere:
    python3 tools/make_pictures.py
"""
import pathlib
import struct
import zlib

# name: (width, height in points, RGB)
PICTURES = {
    "btn_back_normal": (12, 21, (255, 255, 255)),
    "network_broken": (100, 100, (200, 200, 200)),
    "class_certificate_icon": (100, 100, (220, 220, 220)),
    "rev_table_empty_icon": (100, 100, (225, 225, 225)),
    "input_holdon_normal": (100, 35, (87, 108, 137)),
    "input_holdon_press": (100, 35, (60, 80, 110)),
    # The input bar's buttons and its option panel.
    "input_emoji_normal": (30, 30, (250, 200, 60)),
    "input_more_normal": (30, 30, (150, 150, 150)),
    "input_more_press": (30, 30, (120, 120, 120)),
    "input_photo_normal": (60, 60, (90, 170, 230)),
    "input_photo_press": (60, 60, (70, 140, 200)),
    "input_camera_normal": (60, 60, (90, 200, 150)),
    "input_camera_press": (60, 60, (70, 170, 120)),
    "input_option_bg": (320, 216, (244, 244, 244)),
    "input_bg": (320, 44, (245, 245, 245)),
    "input_camera2_normal": (40, 44, (120, 120, 120)),
    "input_camera2_press": (40, 44, (90, 90, 90)),
    "input_voice_normal": (40, 44, (120, 140, 160)),
    "input_keyboard_normal": (40, 44, (160, 140, 120)),
    "rcd_cancel_icon": (100, 100, (200, 60, 60)),
    "voice_rcd_hint": (40, 100, (230, 230, 230)),
    "voice_too_short": (100, 100, (230, 200, 60)),
    "bottleRecordingSignal001": (80, 30, (255, 80, 80)),
    "bottleRecordingSignal002": (80, 30, (255, 100, 80)),
    "bottleRecordingSignal003": (80, 30, (255, 120, 80)),
    "bottleRecordingSignal004": (80, 30, (255, 140, 80)),
    "bottleRecordingSignal005": (80, 30, (255, 160, 80)),
    "bottleRecordingSignal006": (80, 30, (255, 180, 80)),
    "bottleRecordingSignal007": (80, 30, (255, 200, 80)),
    "bottleRecordingSignal008": (80, 30, (255, 220, 80)),
    "blueArrow": (10, 20, (40, 120, 220)),
    "subscribe_share": (22, 22, (255, 255, 255)),
    "kib_share": (60, 60, (30, 140, 210)),
    "navigationbar_btn_add_normal": (22, 22, (255, 255, 255)),
    "navigationbar_btn_funnel": (22, 22, (255, 255, 255)),
    "navigationbar_btn_search": (22, 22, (255, 255, 255)),
    "c_640@2x": (60, 60, (120, 170, 220)),
    "b_640@2x": (60, 60, (220, 170, 120)),
    "guide_btn": (120, 40, (240, 120, 40)),
    "share_wx": (50, 50, (40, 180, 70)),
    "share_wx_f": (50, 50, (90, 200, 110)),
    "share_corvin": (50, 50, (50, 120, 220)),
    "share_corvin_f": (50, 50, (100, 160, 230)),
    "share_download": (50, 50, (120, 120, 120)),
    "share_downloaded": (50, 50, (170, 170, 170)),
    "tanc_1138x640": (142, 80, (250, 250, 250)),
    # The emoji keyboard's delete key.
    "emoji_313": (28, 20, (150, 150, 150)),
    # The training tab, the class lists and the face-to-face class home.
    "sousuo": (30, 30, (255, 255, 255)),
    "saoma": (30, 30, (240, 240, 240)),
    "bangzhu": (30, 30, (230, 230, 230)),
    "zanwu": (60, 60, (210, 210, 210)),
    "list_icon_check": (60, 60, (250, 180, 60)),
    "list_icon_enroll": (60, 60, (60, 170, 90)),
    "jinxing": (60, 60, (3, 169, 244)),
    "signup-analysis": (22, 22, (255, 255, 255)),
    "train_close": (22, 22, (255, 255, 255)),
    "home_btn_schedule_normal": (40, 40, (240, 130, 60)),
    "home_btn_alumni_normal": (40, 40, (90, 160, 230)),
    "home_btn_forum_normal": (40, 40, (120, 190, 90)),
    "home_btn_teach_normal": (40, 40, (200, 120, 200)),
    "home_btn_data_normal": (40, 40, (90, 200, 200)),
    "home_btn_album_normal": (40, 40, (230, 90, 120)),
    "home_btn_car_normal": (40, 40, (100, 120, 220)),
    "home_btn_course_normal": (40, 40, (220, 180, 60)),
    "home_btn_work_normal": (40, 40, (60, 180, 160)),
    "home_btn_sign_normal": (40, 40, (70, 150, 240)),
    "home_btn_evaluate_normal": (40, 40, (240, 160, 80)),
    "home_btn_broadcast_normal": (40, 40, (220, 80, 80)),
    "home_btn_questionaire_normal": (40, 40, (150, 110, 220)),
    # The topic detail's share button and the share sheet's WeChat icons.
    "class_menu_icon_share": (22, 22, (255, 255, 255)),
    "wx_hy@2x": (50, 50, (40, 180, 70)),
    "wx_pyq@2x": (50, 50, (90, 200, 110)),
}

# The emoji of resources/arrays.xml, each a tile of a colour of its own.
for number in range(1, 31):
    PICTURES["emoji_%03d" % number] = (24, 24, ((number * 53) % 200 + 40, (number * 97) % 200 + 40,
                                               (number * 31) % 200 + 40))


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, rgb):
    frame = tuple(max(0, c - 60) for c in rgb)
    rows = []
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            edge = x in (0, width - 1) or y in (0, height - 1)
            row += bytes(frame if edge else rgb) + b"\xff"
        rows.append(bytes(row))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


# The media views: social bar, avatars, attachment rows, the image picker's checkmark.
PICTURES.update({
    "tag_praise_normal": (15, 15, (200, 200, 200)),
    "tag_praise_press": (15, 15, (240, 90, 60)),
    "tag_comments": (15, 15, (200, 200, 200)),
    "tag_collect_normal": (15, 15, (200, 200, 200)),
    "tag_collect_press": (15, 15, (250, 190, 40)),
    "tag_dotted_line": (320, 1, (210, 210, 210)),
    "default_photo_man": (40, 40, (190, 200, 215)),
    # The app icon, and its small form over the centre of the user's QR code.
    "icon": (60, 60, (30, 140, 210)),
    "icon_40": (40, 40, (30, 140, 210)),
    "default_check": (28, 28, (86, 181, 131)),
    "attachment_isExist": (22, 22, (86, 181, 131)),
    "attachment_voice": (39, 39, (80, 160, 230)),
    "attachment_voice_playing": (39, 39, (40, 120, 220)),
    "attachment_doc": (39, 39, (120, 140, 170)),
    "attachment_video": (39, 39, (170, 120, 160)),
    "attachment_audio": (39, 39, (100, 170, 150)),
    "attachment_image": (39, 39, (200, 170, 100)),
})

# The class schedule and the class documents.
PICTURES.update({
    "schedule_icon_time": (20, 20, (3, 169, 244)),
    "class_textbook_default_file": (30, 30, (120, 140, 170)),
    "class_textbook_bg_download_normal": (49, 28, (245, 245, 245)),
    "class_textbook_bg_download_press": (49, 28, (3, 169, 244)),
})


# The course pages: the chapter list's kinds and the course list's card.
PICTURES.update({
    "course_icon_played": (14, 14, (239, 71, 71)),
    "course_icon_text": (14, 14, (47, 179, 255)),
    "address_bg_list": (20, 20, (255, 255, 255)),
})

# The class drawer's bar buttons and menu, the menu header's icons.
PICTURES.update({
    "btn_popup_normal": (21, 21, (255, 255, 255)),
    "icon_head": (40, 40, (190, 200, 215)),
    "class_icon_audit": (20, 20, (250, 190, 40)),
    "class_menu_bg": (273, 600, (60, 70, 90)),
    "class_menu_icon_people": (15, 15, (255, 255, 255)),
    "class_menu_icon_message": (15, 15, (255, 255, 255)),
    "class_menu_btn_selected_normal": (16, 16, (200, 200, 200)),
    "class_menu_btn_selected_press": (16, 16, (86, 181, 131)),
    "class_menu_bg_entertheclass_normal": (120, 30, (3, 169, 244)),
    "class_menu_bg_entertheclass_press": (120, 30, (2, 136, 209)),
})
for entry in ("signin", "schedule", "announcement", "textbook", "assessment", "certificate",
              "data", "alumni", "photo"):
    PICTURES["class_menu_btn_%s_normal" % entry] = (91, 76, (70, 80, 100))
    PICTURES["class_menu_btn_%s_press" % entry] = (91, 76, (3, 169, 244))
PICTURES.update({
    "class_menu_btn_station_normal_1": (91, 76, (70, 80, 100)),
    "class_menu_btn_station_normal_2": (91, 76, (239, 71, 71)),
    "class_menu_btn_station_press": (91, 76, (3, 169, 244)),
})


# Station transfer: the wide buttons, the declined mark, the form rows and the phone button.
PICTURES.update({
    "icon_green_normal": (40, 40, (69, 170, 119)),
    "icon_white_normal": (40, 40, (255, 255, 255)),
    "icon_exit_normal": (40, 40, (3, 169, 244)),
    "pick_needless": (24, 24, (180, 180, 180)),
    "textView_bg": (30, 30, (250, 250, 250)),
    "class_personal_details_btn_phone_normal": (30, 30, (69, 170, 119)),
    "class_personal_details_btn_phone_press": (30, 30, (50, 130, 90)),
})


# The message tab: its rows' icons, the class card, the private-message bubble.
PICTURES.update({
    "subscribe_message": (40, 40, (80, 160, 230)),
    "subscribe_reply-1": (40, 40, (86, 181, 131)),
    "Subscribe_list": (40, 40, (200, 205, 215)),
    "Subcribe_Plus": (22, 22, (255, 255, 255)),
    "default_photo_class": (60, 60, (190, 200, 215)),
    "list_great_normal": (40, 40, (250, 250, 250)),
    "list_bg": (40, 48, (240, 240, 240)),
    "chat_talk_bg_other": (50, 40, (255, 255, 255)),
})


# The community's topic rows and featured cards.
PICTURES.update({
    "attachment_video_dax": (39, 39, (170, 120, 160)),
    "lantern": (30, 30, (220, 60, 50)),
    "mine_icon_perfect": (22, 22, (240, 150, 40)),
    "rev_default_man": (36, 36, (190, 200, 215)),
})


# The online class: the finished task ring and the marking popup; the task kinds' icons (the
# task row's 30-point icon), the praise button of the details tab and the class's tab bar.
PICTURES.update({
    "视频": (30, 30, (3, 169, 244)),
    "文档": (30, 30, (90, 160, 230)),
    "案例": (30, 30, (240, 150, 60)),
    "问卷": (30, 30, (120, 190, 90)),
    "外链": (30, 30, (150, 120, 220)),
    "作业": (30, 30, (230, 90, 120)),
    "考试": (30, 30, (200, 80, 60)),
    "Fabulous3": (22, 22, (255, 255, 255)),
    "Fabulous4": (22, 22, (255, 220, 120)),
    "home": (25, 25, (186, 226, 249)),
    "graduation": (25, 25, (186, 226, 249)),
    "graduation_active": (25, 25, (255, 255, 255)),
    "message_normal-1": (25, 25, (186, 226, 249)),
    "details_icon_complete": (30, 30, (89, 179, 121)),
    "score_icon_1": (60, 60, (3, 169, 244)),
    "score_icon_close": (30, 30, (255, 255, 255)),
    "kong": (40, 40, (220, 220, 220)),
    "shi": (40, 40, (255, 190, 0)),
})

# The older class tab: the "mine" bar button and the card's enrolment state.
PICTURES.update({
    "nav_btn_me_normal": (27, 27, (255, 255, 255)),
    "course_icon_check": (44, 20, (86, 181, 131)),
    "course_icon_enroll": (44, 20, (250, 150, 40)),
})


# The circle's filter menu and the two panes of its forums.
PICTURES.update({
    "circle_menu_bg": (200, 667, (60, 70, 90)),
    "zone_menu_seg_left": (180, 45, (80, 95, 120)),
    "zone_menu_seg_right": (180, 45, (95, 80, 120)),
    "zone_menu_bg_left": (180, 150, (80, 95, 120)),
    "zone_menu_bg_right": (180, 150, (95, 80, 120)),
    "zone_menu_selected_icon": (12, 9, (255, 204, 0)),
    "rev_classification_arrow": (7, 12, (40, 120, 220)),
    "rev_classification_down": (15, 9, (150, 150, 150)),
})


# The class discussion: the two avatar placeholders (their names differ by case only), the
# comment bar button and the opened arrow of a comment's detail.
PICTURES.update({
    "commenthead": (30, 30, (200, 210, 220)),
    "commentHead": (30, 30, (190, 200, 215)),
    "comment": (18, 18, (255, 255, 255)),
    "opened": (18, 18, (3, 169, 244)),
})


# Attendance: the period icons, the rows' marks, the scan results and the class menu's ticket.
PICTURES.update({
    "sign_icon_morning": (22, 22, (250, 190, 60)),
    "sign_icon_afternoon": (22, 22, (240, 140, 60)),
    "sign_icon_night": (22, 22, (80, 90, 160)),
    "sign_icon_code": (20, 20, (60, 60, 60)),
    "sign_icon_scanning": (20, 20, (3, 169, 244)),
    "sign_icon_upload": (80, 80, (89, 179, 121)),
    "sign_icon_lose": (80, 80, (230, 90, 80)),
    "sign_button": (270, 40, (3, 169, 244)),
    "ticket_slot": (290, 20, (70, 80, 90)),
    "ticket_highlight": (290, 10, (200, 210, 220)),
    "ticket_up": (250, 160, (107, 134, 147)),
    "ticket_down": (250, 40, (90, 110, 120)),
    "class_signin_btn_input": (280, 50, (240, 240, 240)),
    "Default_head_portrait_1": (40, 40, (190, 200, 215)),
})


# The enrolment pages: the scanner's cover and moving line, the detail cells' state and place
# icons, the warning of the card form, the header of the details and the enrolment tab's search.
PICTURES.update({
    "signup-qr-cover": (375, 667, (30, 30, 30)),
    "signup-qr-line": (220, 2, (3, 169, 244)),
    "enroll_icon_address": (12, 15, (240, 120, 60)),
    "enroll_icon_warnning": (15, 15, (240, 180, 40)),
    "enroll_icon_course": (40, 40, (3, 169, 244)),
    "enroll_icon_coursing": (40, 40, (90, 200, 150)),
    "enroll_icon_coursed": (40, 40, (170, 170, 170)),
    "evaluation-header-bg": (375, 150, (3, 140, 210)),
    "list_icon_search": (60, 60, (90, 170, 230)),
})
# The subscription pages: the content page's bar, the article's bars.
PICTURES.update({
    "Subcirbe_person": (22, 22, (255, 255, 255)),
    "triangle": (15, 15, (160, 160, 160)),
    "emoji_btn": (30, 30, (250, 200, 60)),
    "keyboard_btn": (30, 30, (160, 140, 120)),
    "subscribe_comment_edit": (20, 20, (150, 150, 150)),
    "subscribe_comment": (20, 20, (120, 120, 120)),
    "subscribe_collect": (20, 20, (200, 200, 200)),
    "subscribe_collect_press": (20, 20, (250, 180, 40)),
})

# Pictures a page template loads from its own bundle folder: (folder, name) as above.
BUNDLE_PICTURES = {
    ("SubscribeBottomView.bundle", "subscribe_praise@2x"): (16, 16, (190, 190, 190)),
    ("SubscribeBottomView.bundle", "subscribe_praise_press@2x"): (16, 16, (240, 80, 60)),
}


# The evaluation pages: the entries' kinds, the stars, the marks, the publish switch and the
# detail rows' icons.
PICTURES.update({
    "kecheng": (30, 30, (3, 169, 244)),
    "gexing": (30, 30, (240, 140, 60)),
    "xuexiceng": (30, 30, (120, 190, 90)),
    "zhengti": (30, 30, (230, 90, 90)),
    "assessment_btn_star_normal": (25, 25, (220, 220, 220)),
    "assessment_btn_star_press": (25, 25, (250, 180, 30)),
    "assessment_btn_chose_normal": (20, 20, (210, 210, 210)),
    "assessment_btn_chose_press": (20, 20, (3, 169, 244)),
    "wfb-640": (55, 20, (190, 190, 190)),
    "yfb-640": (55, 20, (90, 200, 120)),
    "assessment_icon_whole": (20, 20, (250, 150, 0)),
    "assessment_icon_yijian": (20, 20, (120, 160, 230)),
    "assessment_icon_mudi": (20, 20, (90, 170, 230)),
    "assessment_icon_shezhi": (20, 20, (140, 120, 220)),
    "assessment_icon_content": (20, 20, (90, 200, 160)),
    "assessment_icon_jiaocai": (20, 20, (230, 170, 80)),
    "assessment_icon_anpai": (20, 20, (220, 110, 140)),
    "assessment_icon_zhusu": (20, 20, (120, 180, 120)),
    "assessment_icon_yongcan": (20, 20, (230, 130, 90)),
    "assessment_icon_shouke": (20, 20, (100, 150, 200)),
    "advice_icon_face": (36, 36, (250, 200, 90)),
})


# The circle screen's tab icons and the circle home header's backgrounds (the themed circle's
# own and everybody else's).
PICTURES.update({
    "tabbarcontroller_icon_house_normal": (25, 25, (150, 150, 150)),
    "tabbarcontroller_icon_house_press": (25, 25, (3, 169, 244)),
    "tabbarcontroller_icon_distillate_normal": (25, 25, (150, 150, 150)),
    "tabbarcontroller_icon_pencil": (40, 40, (240, 120, 40)),
    "tabbarcontroller_icon_classify_normal": (25, 25, (150, 150, 150)),
    "tabbarcontroller_icon_classify_press": (25, 25, (3, 169, 244)),
    "tabbarcontroller_icon_star_normal": (25, 25, (150, 150, 150)),
    "tabbarcontroller_icon_star_press": (25, 25, (3, 169, 244)),
    "circle_header_bg": (375, 94, (3, 140, 210)),
    "heartWish": (375, 94, (220, 80, 90)),
})

# The course comments: the round avatar placeholder, the grey praise button's two states, the
# class card's reply button and the replies line's two arrows.
PICTURES.update({
    "set_icon_touxiang": (30, 30, (200, 205, 215)),
    "home_icon_good": (14, 14, (170, 170, 170)),
    "home_icon_good_press": (14, 14, (230, 90, 80)),
    "home_icon_comment": (14, 14, (170, 170, 170)),
    "arrow_down": (10, 6, (170, 170, 170)),
    "arrow_right": (6, 10, (170, 170, 170)),
})

# The topic posting pages: the tool bars' buttons and the document picker's mark.
PICTURES.update({
    "publish_btn_camera_normal": (40, 40, (150, 150, 150)),
    "publish_btn_camera_press": (40, 40, (3, 169, 244)),
    "publish_btn_photo_normal": (40, 40, (150, 150, 150)),
    "publish_btn_photo_press": (40, 40, (3, 169, 244)),
    "publish_btn_voice_normal": (40, 40, (150, 150, 150)),
    "publish_btn_voice_press": (40, 40, (3, 169, 244)),
    "publish_btn_face_normal": (40, 40, (150, 150, 150)),
    "publish_btn_face_press": (40, 40, (3, 169, 244)),
    "docList_btn_select_normal": (22, 22, (200, 200, 200)),
    "docList_btn_select_press": (22, 22, (89, 179, 121)),
})

# The class address book: the role row's drop-down mark.
PICTURES.update({
    "address_icon_dropdown": (12, 8, (150, 150, 150)),
    "class_personal_details_btn_message_normal": (30, 30, (3, 169, 244)),
    "class_personal_details_btn_message_press": (30, 30, (2, 136, 209)),
})

# The older mine page's row icons.
PICTURES.update({
    "mine_icon_topic": (25, 25, (3, 169, 244)),
    "mine_icon_preview": (25, 25, (89, 179, 121)),
    "mine_icon_collect": (25, 25, (240, 170, 40)),
    "mine_icon_set": (25, 25, (150, 150, 150)),
})


def main():
    resources = pathlib.Path(__file__).resolve().parent.parent / "resources"
    for name, (width, height, rgb) in PICTURES.items():
        file = name if name.endswith("@2x") else name + "@2x"
        (resources / (file + ".png")).write_bytes(png(width * 2, height * 2, rgb))
    for (folder, file), (width, height, rgb) in BUNDLE_PICTURES.items():
        (resources / folder).mkdir(exist_ok=True)
        (resources / folder / (file + ".png")).write_bytes(png(width * 2, height * 2, rgb))


if __name__ == "__main__":
    main()
