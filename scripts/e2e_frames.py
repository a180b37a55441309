#!/usr/bin/env python3
"""The frames the end-to-end runs capture and what each must show.

  e2e_frames.py targets <mode>                           the frame targets of a mode
  e2e_frames.py check <mode> <target> <png> <log file>   checks one captured frame
  e2e_frames.py recording <events file> <frame rate> <target> <png> <log file>
                                                         checks the log of a run through the whole
                                                         recording, replayed at the frame rate, to a
                                                         target past its last frame

Pixels are compared with a tolerance (the wallpaper goes through JPEG), never whole files.
"""
import os
import re
import sys

from PIL import Image

WIDTH, HEIGHT = 1920, 1080
# The counter's white rect, inset by a pixel.
COUNTER_RECT = (25, 26, 95, 49)
# Points of the wallpaper that no widget covers, with the zone's colour.
WALLPAPER_SAMPLES = [((100, 400), (30, 50, 110)), ((1500, 200), (200, 170, 90))]
# Colours of the skins: the hand-built plain skin's Normal look, the button atlases' cells (by state
# and look, as tools/make_test_data paints them), the inactive form window's title and the selected row.
PLAIN_NORMAL = (51, 153, 51)
BUTTON_NORMAL, BUTTON_CLICK = (200, 200, 200), (90, 140, 220)
CHECKED_NORMAL = (110, 210, 110)
WALLPAPER_BLUE = (30, 50, 110)
INACTIVE_TITLE = (12, 14, 20)
SELECTED_ROW = (153, 201, 239)
# The controls drawn only by their hand-built skins: the picture's quadrants, the progress bar filled
# to 60 % of its 300-unit width with its track beyond, the table's header and data cells.
PICTURE_TOP_LEFT, PICTURE_BOTTOM_RIGHT = (220, 60, 60), (60, 170, 80)
PROGRESS_FILL, PROGRESS_TRACK = (40, 120, 220), (225, 225, 232)
TABLE_HEADER, TABLE_CELL = (200, 215, 235), (250, 250, 245)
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
    # The picture box at (1000, 130, 128 x 96), the progress bar at (1000, 250, 300 x 20), the table at
    # (1160, 130) with cells of 80 x 24; table points at the right end of their cells, clear of the text.
    "PictureBox1 top left": (1032, 154),
    "PictureBox1 bottom right": (1096, 202),
    "ProgressBar1 filled": (1170, 260),
    "ProgressBar1 track": (1190, 260),
    "Table1 header": (1310, 143),
    "Table1 data": (1392, 170),
}

# Per mode: frame target -> {point: expected colour}. An event of frame f shows in frame f + 1: the
# scenario presses Button1 at frame 14, checks CheckButton1 and two options in different groups,
# ends the drag of FormWindow1 at 72 and selects ListItem2 at 116.
FRAMES = {
    "software": {
        8: {"PlainWidget1": PLAIN_NORMAL, "Button1": BUTTON_NORMAL, "CheckButton1": BUTTON_NORMAL,
            "FormWindow1 before": INACTIVE_TITLE, "PictureBox1 top left": PICTURE_TOP_LEFT,
            "PictureBox1 bottom right": PICTURE_BOTTOM_RIGHT, "ProgressBar1 filled": PROGRESS_FILL,
            "ProgressBar1 track": PROGRESS_TRACK, "Table1 header": TABLE_HEADER, "Table1 data": TABLE_CELL},
        15: {"Button1": BUTTON_CLICK, "CheckButton1": BUTTON_NORMAL},
        140: {"CheckButton1": CHECKED_NORMAL, "OptionButton1": BUTTON_NORMAL, "OptionButton2": CHECKED_NORMAL,
              "OptionButton3": CHECKED_NORMAL, "FormWindow1 before": WALLPAPER_BLUE,
              "FormWindow1 after": INACTIVE_TITLE, "ListItem2": SELECTED_ROW},
    },
    "gpu": {},
}

# ---- The GPU run.
# The device draws into a plain (UNORM) surface format: every colour the shaders write (texels,
# uniform colours, the clear colour) is stored as it is, as on the software path.
def plain(colour):
    """The 8-bit values of a colour given with channels in [0, 1]."""
    return tuple(round(255 * channel) for channel in colour)


CLEAR_COLOUR = plain((0.3647059, 0.41960785, 0.6))
# The form window skin's client fill (tools/make_test_data's form window atlas).
WINDOW_BACKGROUND = (236, 236, 240)
# The GPU page's form windows (tools/make_test_data's layout) and the skin's frame around the client
# page (left, top, right, bottom), which holds the application's shader rect.
GPU_FORM_WINDOWS = {"FormWindow1": (100, 120, 820, 560), "FormWindow2": (1000, 120, 820, 560)}
FORM_WINDOW_FRAME = (15, 37, 18, 14)
GPU_WALLPAPER_SAMPLES = [((50, 300), (30, 50, 110)), ((1870, 300), (200, 170, 90))]
# One frame of the GPU run, after the scenario has clicked Button1 and checked CheckButton1 (released
# at frame 28): each frame on lavapipe costs a lot even scissored to a pixel, and CI has two cores.
POINTS.update({"GPU Button1": (180, 776), "GPU CheckButton1": (428, 776)})
GPU_FRAMES = {30: {"GPU Button1": BUTTON_NORMAL, "GPU CheckButton1": CHECKED_NORMAL}}
FRAMES["gpu"] = GPU_FRAMES
WALLPAPER_SAMPLES_BY_MODE = {"software": WALLPAPER_SAMPLES, "gpu": GPU_WALLPAPER_SAMPLES}


# What tells the two pictures apart (app/shaders): the ball circles over a dark grid, most of it dark
# whatever the time; the landscape has sky along its top and a green bank along its bottom.
def dark_grid(rows):
    samples = [p for row in rows for p in row]
    return sum(1 for p in samples if max(p) < 120) >= 0.6 * len(samples)


def sky_over_bank(rows):
    return all(p[2] - p[0] > 40 for p in rows[0]) and all(p[1] > max(p[0], p[2]) for p in rows[-1])


SHADER_PICTURES = {"FormWindow1": ("the ball over a dark grid", dark_grid),
                   "FormWindow2": ("the landscape's sky over its green bank", sky_over_bank)}


def check_shader_windows(image):
    """Each form window's client area shows its shader picture: on a grid of samples most pixels are
    neither the clear colour nor the window background, the picture is not one flat colour, and it
    is the window's own picture."""
    failures = []
    for name, (x, y, width, height) in GPU_FORM_WINDOWS.items():
        left, top, right, bottom = FORM_WINDOW_FRAME
        x0, y0, x1, y1 = x + left + 4, y + top + 4, x + width - right - 4, y + height - bottom - 4
        rows = [[image.getpixel((sx, sy)) for sx in range(x0, x1, 16)] for sy in range(y0, y1, 16)]
        samples = [p for row in rows for p in row]
        description, shows_picture = SHADER_PICTURES[name]
        if not shows_picture(rows):
            failures.append(f"{name}'s client area does not show {description}")
        foreign = [p for p in samples if near(p, CLEAR_COLOUR, 6) or near(p, WINDOW_BACKGROUND, 6)]
        if len(foreign) > len(samples) // 20:
            failures.append(f"{name}'s client area shows the clear colour or the window background at "
                            f"{len(foreign)} of {len(samples)} samples")
        if len(set(samples)) < 8:
            failures.append(f"{name}'s client area shows {len(set(samples))} colours, no shader picture")
    return failures


# Log lines every run of a mode must or must not have.
LOG_REQUIRED = {"gpu": ["Selected GPU rendering with Vulkan", "Creating Vulkan graphics device"]}
LOG_FORBIDDEN = {"gpu": ["Unable to initialize vulkan module. Fallback to Cairo software rendering"]}


# The lines start-up writes before the first frame (the device chosen and created, the documented
# vulkan fallback and frame-rate log failure, and the merge of the page's embedded resources, which
# comes last); the replayed frames follow the last of them and write no WARNING or ERROR.
START_UP_LINES = ["Selected software rendering with Cairo", "Selected GPU rendering with Vulkan",
                  "Creating Cairo graphics device", "Creating Vulkan graphics device",
                  "Unable to initialize vulkan module. Fallback to Cairo software rendering",
                  "Unable to open log file:", "mergeResourcesPack"]


def written_after_start_up(lines):
    """The WARNING and ERROR lines written after start-up's last line, each as "LEVEL signature:
    message", or None when the log has no start-up line."""
    last = max((index for index, line in enumerate(lines) if any(text in line for text in START_UP_LINES)),
               default=None)
    if last is None:
        return None
    written = []
    for line in lines[last + 1:]:
        if line.startswith(("WARNING ", "ERROR ")):
            # "LEVEL pid:tid time source signature: message": the level, signature and message.
            fields = line.split(" ", 4)
            written.append(fields[0] + " " + (fields[4] if len(fields) == 5 else line))
    return written


def unexpected_lines(written, when):
    """Failures for the lines written, counted by their text."""
    if written is None:
        return ["log has no start-up line"]
    counts = {}
    for text in written:
        counts[text] = counts.get(text, 0) + 1
    return [f"{count} x '{text}' written {when}" for text, count in counts.items()]


def log_lines(log):
    """The lines of a main log; none when the run left no log."""
    if not os.path.isfile(log):
        return []
    with open(log, encoding="utf-8", errors="replace") as file:
        return file.read().splitlines()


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
        for point, colour in WALLPAPER_SAMPLES_BY_MODE[mode]:
            if not near(image.getpixel(point), colour, 16):
                failures.append(f"wallpaper at {point} is {image.getpixel(point)}, expected {colour}")
        for name, colour in FRAMES[mode].get(target, {}).items():
            point = POINTS[name]
            if not near(image.getpixel(point), colour, 3):
                failures.append(f"{name} at {point} is {image.getpixel(point)}, expected {colour}")
        if mode == "gpu":
            failures += check_shader_windows(image)
    lines = log_lines(log)
    text = "\n".join(lines)
    failures += [f"log lacks '{line}'" for line in LOG_REQUIRED.get(mode, []) if line not in text]
    failures += [f"log has '{line}'" for line in LOG_FORBIDDEN.get(mode, []) if line in text]
    failures += unexpected_lines(written_after_start_up(lines), "during the frames")
    for failure in failures:
        print(f"FAILED: {mode} frame {target}: {failure}")
    if not failures:
        print(f"passed: {mode} frame {target}")
    return not failures


# A run to a target past the recording's last frame replays every event and then ends the run with
# the ERROR of a target frame not written, naming the frame the recording ends after.
RECORDING_ENDED = 'ERROR .*: Target frame {target} was not written to "{png}": the recording ends after frame {frame}'
# The events file holds six integers an event, its frame first, in its "mouseEvents" element; the
# frames count at 60 frames per second.
MOUSE_EVENTS = re.compile(r"<mouseEvents>(.*?)</mouseEvents>", re.DOTALL)
EVENT_VALUES = 6
RECORDED_FRAME_RATE = 60


def recording_end(events_file, frame_rate):
    """The frame a run at the frame rate ends after, None when the file holds no complete event: the
    replay hands an event on once its frame (halved at 30 frames per second) has come, never before
    the events ahead of it, and the run ends on the pass that hands on the last one."""
    with open(events_file, encoding="utf-8") as file:
        found = MOUSE_EVENTS.search(file.read())
    values = [int(value) for value in found.group(1).split()] if found else []
    # A partial trailing event is never replayed.
    frames = values[:len(values) - len(values) % EVENT_VALUES:EVENT_VALUES]
    if not frames:
        return None
    return max(frame // (RECORDED_FRAME_RATE // frame_rate) for frame in frames)


def check_recording(events_file, frame_rate, target, png, log):
    """The whole recording wrote no WARNING or ERROR after start-up but the target's own ERROR, which
    names the frame the events file ends after at the run's frame rate."""
    last_frame = recording_end(events_file, frame_rate)
    written = written_after_start_up(log_lines(log))
    ended = RECORDING_ENDED.format(target=target, png=re.escape(png), frame=last_frame)
    reason = next((text for text in written or [] if re.fullmatch(ended, text)), None)
    if reason is not None:
        written.remove(reason)
    failures = unexpected_lines(written, "during the recording")
    if last_frame is None:
        failures.append(f"{events_file} holds no complete event")
    elif written is not None and reason is None:
        failures.append(f"log lacks the target frame's ERROR naming frame {last_frame}, where the recording "
                        f"ends at {frame_rate} frames per second")
    for failure in failures:
        print(f"FAILED: whole recording: {failure}")
    if not failures:
        print(f"passed: whole recording ({last_frame} frames)")
    return not failures


def main(arguments):
    if len(arguments) == 2 and arguments[0] == "targets":
        print(" ".join(str(target) for target in sorted(FRAMES[arguments[1]])))
        return 0
    if len(arguments) == 5 and arguments[0] == "check":
        return 0 if check(arguments[1], int(arguments[2]), arguments[3], arguments[4]) else 1
    if len(arguments) == 6 and arguments[0] == "recording":
        events_file, frame_rate, target, png, log = arguments[1:]
        return 0 if check_recording(events_file, int(frame_rate), int(target), png, log) else 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
