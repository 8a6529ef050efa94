#!/usr/bin/env python3
"""Synthesises every clip of the game into assets/Sound/ and prints each one's loudness.

    python3 tools/sound/generate.py [--only name,name] [--jobs N] [--out DIR]

Music and long effects are written as OGG Vorbis (encoded by sox, Debian package "sox" with
libsox-fmt-base), the short effects as 16-bit WAV; all mono at 22.05 kHz. Deterministic: the
synthesis is seeded, and the Ogg stream serial number (random in sox) is fixed afterwards.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import wave
from multiprocessing import Pool

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

import effects  # noqa: E402
import music  # noqa: E402
import oggfix  # noqa: E402
import synth as S  # noqa: E402

MUSIC_RMS = -18.0          # dBFS over the audible part; the effects sit near it (see effects.py)
CEILING = -1.5             # dBFS peak ceiling of every clip
OGG_QUALITY = "2"          # sox -C for Vorbis: about 64 kbit/s mono, plenty for this material
LONG = {"se_typing", "se_map_change", "se_gatya_draw", "se_boss_warning", "se_goal"}


def clips():
    out = [(s.name, ("music", i), MUSIC_RMS) for i, s in enumerate(music.songs())]
    out += [(name, ("effect", i), target) for i, (name, _, target) in enumerate(effects.EFFECTS)]
    return out


def render(job):
    name, (kind, index), target = job
    if kind == "music":
        buf = music.render(music.songs()[index])
    else:
        buf = S.fade(S.trim_silence(effects.EFFECTS[index][1]()), fade_in=0.002, fade_out=0.01)
    buf = S.normalise(buf, target, CEILING)
    if kind == "music":
        buf = _settle_seam(buf)
    return name, kind, buf


def _settle_seam(buf):
    """Starts the loop at the quietest zero crossing near the top, so the seam falls in a calm place."""
    best, best_i = None, 0
    for i in range(1, min(len(buf), int(0.05 * S.RATE))):
        if buf[i - 1] <= 0.0 < buf[i]:
            energy = abs(buf[i]) + abs(buf[i - 1])
            if best is None or energy < best:
                best, best_i = energy, i
    return buf[best_i:] + buf[:best_i]


def write_wav(path, buf):
    frames = bytearray()
    for x in buf:
        v = int(round(max(-1.0, min(1.0, x)) * 32767))
        frames += v.to_bytes(2, "little", signed=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(S.RATE)
        w.writeframes(bytes(frames))


def encode_ogg(wav_path, ogg_path):
    if not shutil.which("sox"):
        raise SystemExit("sox is needed for OGG: apt-get install sox libsox-fmt-base")
    subprocess.run(["sox", wav_path, "-C", OGG_QUALITY, ogg_path], check=True)
    oggfix.fix_serial(ogg_path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--only", default="")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--out", default=os.path.join(ROOT, "assets", "Sound"))
    args = ap.parse_args()
    jobs = clips()
    if args.only:
        wanted = set(args.only.split(","))
        jobs = [j for j in jobs if j[0] in wanted]
    os.makedirs(args.out, exist_ok=True)
    with Pool(args.jobs) as pool:
        results = pool.map(render, jobs, chunksize=1)
    print("%-20s %7s %8s %8s  %s" % ("clip", "seconds", "RMS dB", "peak dB", "file"))
    with tempfile.TemporaryDirectory() as tmp:
        for name, kind, buf in results:
            ogg = kind == "music" or name in LONG
            path = os.path.join(args.out, name + (".ogg" if ogg else ".wav"))
            for stale in (name + ".ogg", name + ".wav"):
                p = os.path.join(args.out, stale)
                if os.path.exists(p) and p != path:
                    os.remove(p)
            if ogg:
                wav = os.path.join(tmp, name + ".wav")
                write_wav(wav, buf)
                encode_ogg(wav, path)
            else:
                write_wav(path, buf)
            print("%-20s %7.2f %8.1f %8.1f  %s" % (name, len(buf) / S.RATE, S.rms_db(buf), S.peak_db(buf),
                                                   os.path.relpath(path, ROOT)))


if __name__ == "__main__":
    main()
