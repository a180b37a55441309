#!/usr/bin/env python3
"""The frames the end-to-end runs capture and what each must show.

  e2e_frames.py targets <mode>                           the frame targets of a mode
  e2e_frames.py check <mode> <target> <png> <log file>   checks one captured frame

Pixels are compared with a tolerance (the wallpaper goes through JPEG), never whole files.
"""
import sys

from PIL import Image

WIDTH, HEIGHT = 1920, 1080
# The counter's white rect, inset by a pixel.
COUNTER_RECT = (25, 26, 95, 49)
# Points of the wallpaper that no widget covers, with the zone's colour.
WALLPAPER_SAMPLES = [((100, 400), (30, 50, 110)), ((1500, 200), (200, 170, 90))]
# Colours of the skins: the hand-built plain skin's Normal look, the button atlases' cells (by state
# and look, as tools/make_test_data paints them), the gray form window title and the selected row.
PLAIN_NORMAL = (51, 153, 51)
BUTTON_NORMAL, BUTTON_CLICK = (200, 200, 200), (90, 140, 220)
CHECKED_NORMAL = (110, 210, 110)
WALLPAPER_BLUE = (30, 50, 110)
WINDOW_GRAY = (150, 150, 160)
SELECTED_ROW = (153, 201, 239)
# Points inside the widgets of the generated CPU page, clear of their captions.
POINTS = {
    "PlainWidget1": (1780, 120),
    "Button1": (126, 86),
    "CheckButton1": (266, 86),
    "OptionButton1": (124, 142),
    "OptionButton2": (124, 172),
    "OptionButton3": (124, 216),
    # FormWindow1's frame at its first place and, dragged by (120, 60), at its new one.
    "FormWindow1 before": (710, 310),
    "FormWindow1 after": (830, 370),
    "ListItem2": (200, 638),
}

# Per mode: frame target -> {point: expected colour}. An event of frame f shows in frame f + 1: the
# scenario presses Button1 at frame 14, checks CheckButton1 and two options in different groups,
# ends the drag of FormWindow1 at 72 and selects ListItem2 at 116.
FRAMES = {
    "software": {
        8: {"PlainWidget1": PLAIN_NORMAL, "Button1": BUTTON_NORMAL, "CheckButton1": BUTTON_NORMAL,
            "FormWindow1 before": WINDOW_GRAY},
        15: {"Button1": BUTTON_CLICK, "CheckButton1": BUTTON_NORMAL},
        140: {"CheckButton1": CHECKED_NORMAL, "OptionButton1": BUTTON_NORMAL, "OptionButton2": CHECKED_NORMAL,
              "OptionButton3": CHECKED_NORMAL, "FormWindow1 before": WALLPAPER_BLUE,
              "FormWindow1 after": WINDOW_GRAY, "ListItem2": SELECTED_ROW},
    },
    "gpu": {},
}
# Log lines every run of a mode must or must not have.
LOG_REQUIRED = {"gpu": ["Selected GPU rendering with Vulkan", "Creating Vulkan graphics device"]}
LOG_FORBIDDEN = {"gpu": ["Unable to initialize vulkan module. Fallback to Cairo software rendering"]}


def near(actual, expected, tolerance):
    return all(abs(a - e) <= tolerance for a, e in zip(actual, expected))


def check(mode, target, png, log):
    failures = []
    image = Image.open(png).convert("RGB")
    if image.size != (WIDTH, HEIGHT):
        failures.append(f"size {image.size}, expected {(WIDTH, HEIGHT)}")
    else:
        x0, y0, x1, y1 = COUNTER_RECT
        counter = [image.getpixel((x, y)) for y in range(y0, y1) for x in range(x0, x1)]
        if sum(1 for p in counter if near(p, (255, 255, 255), 8)) < len(counter) // 2:
            failures.append("the frame counter's rect is not white")
        if sum(1 for p in counter if max(p) < 100) < 20:
            failures.append("the frame counter shows no dark text")
        for point, colour in WALLPAPER_SAMPLES:
            if not near(image.getpixel(point), colour, 16):
                failures.append(f"wallpaper at {point} is {image.getpixel(point)}, expected {colour}")
        for name, colour in FRAMES[mode].get(target, {}).items():
            point = POINTS[name]
            if not near(image.getpixel(point), colour, 3):
                failures.append(f"{name} at {point} is {image.getpixel(point)}, expected {colour}")
    text = open(log, encoding="utf-8", errors="replace").read()
    failures += [f"log lacks '{line}'" for line in LOG_REQUIRED.get(mode, []) if line not in text]
    failures += [f"log has '{line}'" for line in LOG_FORBIDDEN.get(mode, []) if line in text]
    for failure in failures:
        print(f"FAILED: {mode} frame {target}: {failure}")
    if not failures:
        print(f"passed: {mode} frame {target}")
    return not failures


def main(arguments):
    if len(arguments) == 2 and arguments[0] == "targets":
        print(" ".join(str(target) for target in sorted(FRAMES[arguments[1]])))
        return 0
    if len(arguments) == 5 and arguments[0] == "check":
        return 0 if check(arguments[1], int(arguments[2]), arguments[3], arguments[4]) else 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
