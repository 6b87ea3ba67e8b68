"""Checks tools/replay-video.sh: a short recorded session renders to a WebM video of the
recording's screen with one picture for every second game frame (60 fps played, 30 kept), and
a file that is no recording, or a recording of other assets, is refused without leaving a video.
Skipped (status 77) where ffmpeg is not installed.

    replay_video_check.py REPLAY_VIDEO_SH PROGRAM WORK_DIR"""
import os
import shutil
import subprocess
import sys

script, program, work = sys.argv[1:4]
if shutil.which("ffmpeg") is None or shutil.which("ffprobe") is None:
    print("ffmpeg is not installed (tools/setup.sh installs it)")
    sys.exit(77)
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


env = dict(os.environ, VEDEVUZ_BINARY=program)
moves = os.path.join(work, "moves.txt")
with open(moves, "w") as out:
    out.write("0.5 button accept down\n0.6 button accept up\n1.0 press 540 1500\n1.1 release\n")
recording = os.path.join(work, "menu.rec")
subprocess.run([program, "--headless", "--skip-tutorial", "--window-size", "270x480", "--frames", "90",
                "--save-dir", os.path.join(work, "save"), "--script", moves, "--record", recording],
               check=True, capture_output=True)

video = os.path.join(work, "menu.webm")
made = subprocess.run([script, recording, video], env=env, capture_output=True, text=True)
check(made.returncode == 0, "the video was not made: " + made.stderr)
if made.returncode == 0:
    probe = subprocess.run(["ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                            "stream=codec_name,width,height,nb_read_frames", "-of", "default=nw=1", video],
                           capture_output=True, text=True, check=True).stdout
    fields = dict(line.split("=", 1) for line in probe.split())
    check(fields.get("codec_name") == "vp8", "codec " + probe)
    check(fields.get("width") == "270" and fields.get("height") == "480", "size " + probe)
    check(fields.get("nb_read_frames") == "45", "90 frames at 60 fps keep 45 at 30 fps: " + probe)

# Refusals: no recording, another version; neither leaves a video behind.
with open(recording) as source:
    text = source.read()
other = os.path.join(work, "other.rec")
with open(other, "w") as out:
    out.write(text.replace("#@ version ", "#@ version 0.0.0-", 1))
for what, file, said in [("a plain script", moves, "is no recording"),
                         ("another version", other, "recorded by vedevuz 0.0.0-")]:
    target = os.path.join(work, "refused.webm")
    refused = subprocess.run([script, file, target], env=env, capture_output=True, text=True)
    check(refused.returncode != 0, what + ": not refused")
    check(said in refused.stderr, what + ": " + refused.stderr)
    check(not os.path.exists(target), what + ": a video was left behind")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
