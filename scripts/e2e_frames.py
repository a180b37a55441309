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
WALLPAPER_SAMPLES = [((100, 400), (30, 50, 110)), ((1700, 100), (200, 170, 90))]
# The looks of the hand-built skin of the plain widgets.
NORMAL, MOUSE_ON, CLICK = (51, 153, 51), (229, 204, 25), (204, 25, 25)
PLAIN_WIDGETS = {"PlainWidget1": (320, 210), "PlainWidget2": (720, 210), "PlainWidget3": (1160, 500)}

# Per mode: frame target -> {widget: expected colour at its centre}.
FRAMES = {
    "software": {
        8: {"PlainWidget1": NORMAL, "PlainWidget2": NORMAL, "PlainWidget3": NORMAL},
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
        for widget, colour in FRAMES[mode].get(target, {}).items():
            point = PLAIN_WIDGETS[widget]
            if not near(image.getpixel(point), colour, 3):
                failures.append(f"{widget} at {point} is {image.getpixel(point)}, expected {colour}")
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
