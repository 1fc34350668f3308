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
    "tanc_1138x640": (569, 320, (250, 250, 250)),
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
}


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


def main():
    resources = pathlib.Path(__file__).resolve().parent.parent / "resources"
    for name, (width, height, rgb) in PICTURES.items():
        file = name if name.endswith("@2x") else name + "@2x"
        (resources / (file + ".png")).write_bytes(png(width * 2, height * 2, rgb))


if __name__ == "__main__":
    main()
