"""Builds one of the tutorial's videos as MP4 (H.264 pictures, AAC sound when it has a bed).

    make_video.py NAME OUT.mp4 FRAMES_TOOL RESOURCE_ROOT [BED.mp3]

The pictures come from FRAMES_TOOL (brellum-videoframes), which plays the video's recipe in the 3D
stadium; the ffmpeg command line encodes them, with the bed cut to the pictures' length and faded out.

A finished video is kept in a cache ($BRELLUM_VIDEO_CACHE, else the user's cache folder) under a
digest of everything that makes it: the recipes' sources, the art they show, the bed and the encoder.
Another build folder or clone then copies it instead of rendering it again; BRELLUM_VIDEO_CACHE=off
turns the cache off.
"""

import hashlib
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = [os.path.join(HERE, f) for f in ("make_video.py", "video_frames.cpp")] + [
    os.path.join(HERE, "..", "stadium_scene", f) for f in ("stadium_scene.cpp", "stadium_scene.h")
]
# What the pictures read below the resource root.
ART = ["assets/models/stadiums/theme_grass", "assets/sprites", "assets/textures", "assets/ui/ui_login.lib",
       "resources/stadiums.json"]
# What the tool writes: the stage painted at the scale of a 1920 by 1080 window. What ships is half
# as big again as the stage (1.4 screen pixels a picture pixel there, and sharp from the larger
# pictures): 1920 by 1080 would cost six times the decoding of 640 by 360 and three times the bytes.
PICTURE = "1920x1080"
WIDTH, HEIGHT, RATE = 1280, 720, 25
CACHE_LIMIT = 512 << 20  # bytes; the oldest videos go first


def cache_folder():
    chosen = os.environ.get("BRELLUM_VIDEO_CACHE")
    if chosen == "off":
        return None
    if chosen:
        return chosen
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(base, "brellum", "videos")


def files_below(path):
    if os.path.isfile(path):
        return [path]
    out = []
    for folder, _, names in os.walk(path):
        out += [os.path.join(folder, n) for n in names]
    return sorted(out)


def digest(name, root, bed):
    h = hashlib.sha256()

    def add(label, data):
        h.update(label.encode() + b"\0" + data + b"\0")

    add("video", name.encode())
    for path in SOURCES + ([bed] if bed else []):
        with open(path, "rb") as f:
            add(os.path.basename(path), f.read())
    for part in ART:
        for path in files_below(os.path.join(root, part)):
            with open(path, "rb") as f:
                add(os.path.relpath(path, root), f.read())
    ffmpeg = shutil.which("ffmpeg")
    st = os.stat(ffmpeg)
    add("ffmpeg", ("%s %s %s" % (ffmpeg, st.st_size, st.st_mtime_ns)).encode())
    return h.hexdigest()


def copy_atomically(source, target):
    os.makedirs(os.path.dirname(os.path.abspath(target)), exist_ok=True)
    part = "%s.%d.part" % (target, os.getpid())
    shutil.copyfile(source, part)
    os.replace(part, target)


def prune(folder):
    entries = []
    for entry in os.scandir(folder):
        if entry.name.endswith(".mp4"):
            st = entry.stat()
            entries.append((st.st_mtime, st.st_size, entry.path))
    total = sum(size for _, size, _ in entries)
    for _, size, path in sorted(entries):
        if total <= CACHE_LIMIT:
            break
        try:
            os.remove(path)
        except OSError:
            pass
        total -= size


def build(name, out, tool, root, bed):
    seconds = int(subprocess.run([tool, name, root, "--length"], capture_output=True, text=True,
                                 check=True).stdout) / 1000
    cmd = ["ffmpeg", "-y", "-v", "error", "-f", "rawvideo", "-pix_fmt", "bgra", "-s", PICTURE, "-r", str(RATE),
           "-i", "-"]
    if bed:
        cmd += ["-i", bed]
    cmd += ["-vf", "scale=%d:%d:flags=lanczos" % (WIDTH, HEIGHT)]
    if bed:
        cmd += ["-af", "apad,afade=t=out:st=%.2f:d=1.2" % max(0.0, seconds - 1.2), "-c:a", "aac",
                "-b:a", "128k", "-ar", "44100", "-ac", "2", "-t", "%.3f" % seconds]
    # A quality that keeps the five videos near 18 MB, the turning camera changing every pixel, with
    # the grid and the characters crisp. Encoded for a cheap decode (no arithmetic coding nor
    # deblocking): at 1280 by 720 the usual encoding took a sixth of a core to play. A key picture a
    # second: seeking back to the start to loop lands at once.
    cmd += ["-c:v", "libx264", "-preset", "slow", "-tune", "animation,fastdecode", "-crf", "25", "-pix_fmt", "yuv420p",
            "-g", str(RATE), "-movflags", "+faststart"]
    with tempfile.TemporaryDirectory() as work:
        part = os.path.join(work, "video.mp4")
        encoder = subprocess.Popen(cmd + [part], stdin=subprocess.PIPE)
        pictures = subprocess.run([tool, name, root], stdout=encoder.stdin)
        encoder.stdin.close()
        if encoder.wait() != 0 or pictures.returncode != 0:
            sys.exit("make_video: %s failed" % name)
        copy_atomically(part, out)


def main():
    name, out, tool, root = sys.argv[1:5]
    bed = sys.argv[5] if len(sys.argv) > 5 else None
    folder = cache_folder()
    kept = os.path.join(folder, digest(name, root, bed) + ".mp4") if folder else None
    if kept and os.path.exists(kept):
        os.utime(kept)  # recently used: pruned last
        copy_atomically(kept, out)
        return
    build(name, out, tool, root, bed)
    if kept:
        try:
            copy_atomically(out, kept)
            prune(folder)
        except OSError as e:  # a cache that cannot be written only costs time
            print("video cache: %s" % e, file=sys.stderr)


if __name__ == "__main__":
    main()
