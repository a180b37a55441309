#!/usr/bin/python3
"""The end-to-end checker's verdict on the log of a run through the whole recording
(scripts/e2e_frames.py recording), on small logs and events files written here: the run may write
no WARNING or ERROR after start-up but the one that ends it, which must name the frame the events
file ends after at the run's frame rate."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import e2e_frames  # noqa: E402

TARGET = 1000000
# Events due at recorded frames 10, 12 and 27, and a partial trailing event that is never replayed:
# the run ends after frame 27 at 60 frames per second, after frame 13 at 30.
EVENTS = """<?xml version="1.0" encoding="utf-8"?>
<fileHeader format="xml" version="100">
    <info> "" </info>
</fileHeader>
<fileObject class="PallimexData" guid="" version="100" framerate="60">
    <mouseEvents>
        10 0 0 180 776 1
        12 0 0 180 776 2
        27 0 0 0 0 0
        40 0 0
    </mouseEvents>
</fileObject>
"""
NO_EVENT = EVENTS.replace("10 0 0 180 776 1", "").replace("12 0 0 180 776 2", "").replace("27 0 0 0 0 0", "")

HEAD = "7:7 2026-01-01T10:00:00.00Z unknown"
START_UP = [
    f"INFO {HEAD} int main(int, char**): Selected GPU rendering with Vulkan",
    f"INFO {HEAD} int main(int, char**): Creating Vulkan graphics device",
    # Start-up's own warnings are allowed.
    f"WARNING {HEAD} void openFrameRateLog(qor::ApplicationData*): Unable to open log file:/x/log/y.log",
    f"INFO {HEAD} virtual bool_t qor::ResourcesPack::mergeResourcesPack(const qor::IResourcesPack*, "
    "qor::HashMap<guid_t, guid_t>&): Imported resources category:Templates",
]
FRAMES = [f"DEBUG {HEAD} bool_t iterateMainLoop(): Current framerate: 18",
          f"INFO {HEAD} bool_t qor::VulkanGraphicsDevice::refreshMaterial(qor::VulkanMaterial*): Fragment shader:"]
LATE_WARNING = f"WARNING {HEAD} bool_t iterateMainLoop(): Unable to prepare context for rendering"
LATE_ERROR = f"ERROR {HEAD} int main(int, char**): The benchmark ended on a frame that could not be drawn"


def ended(png, frame, target=TARGET):
    return (f'ERROR {HEAD} int main(int, char**): Target frame {target} was not written to "{png}": the recording '
            f"ends after frame {frame}")


class RecordingLog(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.scratch = scratch.name
        self.png = os.path.join(self.scratch, "recording.png")

    def write(self, name, text):
        path = os.path.join(self.scratch, name)
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)
        return path

    def verdict(self, lines, frame_rate, events=EVENTS):
        """The checker's exit status and output on a log of these lines (None: the run left no log)."""
        log = os.path.join(self.scratch, "missing.log")
        if lines is not None:
            log = self.write("run.log", "\n".join(lines) + "\n")
        output = io.StringIO()
        arguments = ["recording", self.write("events.xml", events), str(frame_rate), str(TARGET), self.png, log]
        with contextlib.redirect_stdout(output):
            status = e2e_frames.main(arguments)
        return status, output.getvalue()

    def test_whole_recording_passes_with_only_its_ending_error(self):
        for frame_rate, frame in ((60, 27), (30, 13)):
            with self.subTest(frame_rate=frame_rate):
                status, output = self.verdict(START_UP + FRAMES + [ended(self.png, frame)], frame_rate)
                self.assertEqual(0, status, output)
                self.assertIn(f"passed: whole recording ({frame} frames)", output)

    def test_faults_fail_with_their_reason(self):
        png = self.png
        cases = [
            ("late WARNING", START_UP + FRAMES + [LATE_WARNING] + FRAMES + [ended(png, 27)], 60,
             "Unable to prepare context for rendering' written during the recording"),
            ("late ERROR", START_UP + FRAMES + [LATE_ERROR, ended(png, 27)], 60,
             "could not be drawn' written during the recording"),
            ("the same WARNING twice", START_UP + [LATE_WARNING, LATE_WARNING, ended(png, 27)], 60,
             "2 x 'WARNING bool_t iterateMainLoop(): Unable to prepare context"),
            ("the recording ended early", START_UP + FRAMES + [ended(png, 26)], 60, "naming frame 27"),
            ("the recording ended late", START_UP + FRAMES + [ended(png, 28)], 60, "naming frame 27"),
            # The captures' rate where the run replays at 30 frames per second, and the other way round.
            ("frame of another rate", START_UP + FRAMES + [ended(png, 27)], 30, "naming frame 13"),
            ("frame of another rate", START_UP + FRAMES + [ended(png, 13)], 60, "naming frame 27"),
            ("another target's ending", START_UP + FRAMES + [ended(png, 27, target=30)], 60, "naming frame 27"),
            ("another file's ending", START_UP + FRAMES + [ended(png + ".jpg", 27)], 60, "naming frame 27"),
            ("no ending", START_UP + FRAMES, 60, "naming frame 27"),
            ("no start-up line", FRAMES + [ended(png, 27)], 60, "log has no start-up line"),
            ("no log", None, 60, "log has no start-up line"),
        ]
        for name, lines, frame_rate, reason in cases:
            with self.subTest(name, frame_rate=frame_rate):
                status, output = self.verdict(lines, frame_rate)
                self.assertEqual(1, status, output)
                self.assertIn(reason, output)
                self.assertNotIn("passed", output)

    def test_events_file_without_a_complete_event_fails(self):
        status, output = self.verdict(START_UP + [ended(self.png, 0)], 60, events=NO_EVENT)
        self.assertEqual(1, status, output)
        self.assertIn("holds no complete event", output)


if __name__ == "__main__":
    unittest.main()
