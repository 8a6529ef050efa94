"""The seven music tracks: a tiny sequencer (chords, bass, arpeggios, drums) and a melody writer.

Every track is an exact number of bars; notes that ring past the end are folded onto the start
and the reverb runs in loop mode, so the track loops without a seam.
"""
import random

import synth as S

MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]
HARMONIC_MINOR = [0, 2, 3, 5, 7, 8, 11]
LYDIAN = [0, 2, 4, 6, 7, 9, 11]


class Song:
    def __init__(self, name, bpm, tonic, scale, chords, seed, **style):
        self.name, self.bpm, self.tonic, self.scale = name, bpm, tonic, scale
        self.chords = chords            # one chord root (scale degree, 0-based) per bar
        self.seed = seed
        self.style = style

    @property
    def beat(self):
        return 60.0 / self.bpm

    @property
    def bar(self):
        return self.beat * 4

    def pitch(self, degree, octave=0):
        d = degree + 7 * octave
        return self.tonic + self.scale[d % 7] + 12 * (d // 7)


def chord_tones(root):
    return [root, root + 2, root + 4]


# --- melody ------------------------------------------------------------------------------------

RHYTHMS = [   # two bars in eighth notes (16 per phrase); negative = rest
    [2, 1, 1, 2, 2, 2, 2, 4],
    [1, 1, 1, 1, 2, 2, 3, 1, 4],
    [3, 1, 2, 2, 3, 1, 4],
    [2, 2, 1, 1, 2, 4, -2, 2],
    [1, 1, 2, 1, 1, 2, 2, 2, 4],
    [4, 2, 2, 3, 1, 4],
]


def _nearest_chord_tone(prev, root, lo, hi):
    best = None
    for t in chord_tones(root):
        for octave in range(-2, 4):
            d = t + 7 * octave
            if lo <= d <= hi and (best is None or abs(d - prev) < abs(best - prev)):
                best = d
    return best


def phrase(rng, song, bars, start_degree, lo, hi, rhythm, end_on=None):
    """A two-bar phrase over chords bars[0], bars[1]: (time in eighths, length, degree or None)."""
    notes = []
    t = 0
    d = start_degree
    for i, length in enumerate(rhythm):
        if length < 0:
            notes.append((t, -length, None))
            t += -length
            continue
        root = song.chords[bars[0] if t < 8 else bars[1]]
        last = i == len(rhythm) - 1
        strong = t % 4 == 0
        if last and end_on is not None:
            d = _nearest_chord_tone(d, end_on, lo, hi)
        elif strong or last:
            d = _nearest_chord_tone(d + rng.choice([-1, 0, 1]), root, lo, hi)
        else:
            step = rng.choices([1, -1, 2, -2, 0], weights=[30, 30, 12, 12, 10])[0]
            d = max(lo, min(hi, d + step))
        notes.append((t, length, d))
        t += length
    return notes


def melody(song, lo=7, hi=16):
    """Phrases in an A A' B A'' shape per eight bars; a second eight bars bring new material and
    return to the opening for the loop."""
    rng = random.Random(song.seed)
    n_bars = len(song.chords)
    r_a, r_b = rng.sample(RHYTHMS, 2)
    out = []
    a = phrase(rng, song, (0, 1), lo + 2, lo, hi, r_a)
    pairs = [(i, i + 1) for i in range(0, n_bars, 2)]
    for k, bars in enumerate(pairs):
        base = bars[0] * 8
        section, pos = (k // 4) % 2, k % 4
        first = [(t, ln, d) for t, ln, d in a if t < 8]
        start = next((d for _, _, d in reversed(first) if d is not None), lo + 2)
        if section == 0 and pos == 0:
            ph = list(a)
        elif pos == 3 or k == len(pairs) - 1:
            ph = first + phrase(rng, song, bars, start, lo, hi, r_a, end_on=0)[len(first):]
        elif section == 0 and pos == 1:
            ph = first + phrase(rng, song, bars, start, lo, hi, r_a)[len(first):]
        else:
            ph = phrase(rng, song, bars, rng.choice([lo + 4, hi - 2]), lo, hi,
                        r_b if section == 0 else rng.choice(RHYTHMS))
        out += [(base + t, ln, d) for t, ln, d in ph]
    return out


# --- rendering ----------------------------------------------------------------------------------

def render(song):
    st = song.style
    eighth = song.beat / 2
    total = song.bar * len(song.chords)
    n = int(round(total * S.RATE))
    buf = [0.0] * n

    def place(samples, seconds, gain):
        S.mix_into(buf, samples, int(round(seconds * S.RATE)) % n, gain, wrap=True)

    lead = st.get("lead", "marimba")
    lead_gain = st.get("lead_gain", 0.3)
    lead_oct = st.get("lead_octave", 1)
    for t, ln, d in melody(song, *st.get("lead_range", (2, 11))):
        if d is None:
            continue
        f = S.midi_freq(song.pitch(d, lead_oct - 1))
        dur = ln * eighth
        if lead == "marimba":
            s = S.marimba(f, max(dur, 0.5))
        elif lead == "bell":
            s = S.bell(f, max(dur, 0.9), ratio=3.0, index=1.5, half_life=0.3)
        elif lead == "celesta":
            s = S.celesta(f, max(dur, 0.9))
        elif lead == "square":
            s = S.soft_square(f, dur * 0.92, env=S.adsr(int(dur * 0.92 * S.RATE), 0.01, 0.1, 0.65, 0.05))
        else:
            s = S.sine_tone(f, dur * 0.95, vibrato=0.004)
        place(s, t * eighth, lead_gain)
        if st.get("lead_double"):
            place(S.sine_tone(f * 2, dur * 0.9), t * eighth, lead_gain * 0.12)

    for b, root in enumerate(song.chords):
        t0 = b * song.bar
        tones = [song.pitch(x, 0) for x in chord_tones(root)]
        if st.get("pad", True):
            for p in tones:
                place(S.saw_pad(S.midi_freq(p), song.bar * 1.05, harmonics=5, attack=0.2, release=0.25),
                      t0, st.get("pad_gain", 0.07))
        arp = st.get("arp")
        if arp:
            step = song.beat / (4 if arp == "16" else 2)
            seq = tones + [tones[1] + 12, tones[2], tones[1]] if arp == "16" else tones + [tones[0] + 12]
            count = int(round(song.bar / step))
            for i in range(count):
                p = seq[i % len(seq)] + 12 * st.get("arp_octave", 1)
                inst = st.get("arp_inst", "pluck")
                if inst == "pluck":
                    s = S.pluck(S.midi_freq(p), 0.6, rng=random.Random(p * 7 + i))
                else:
                    s = S.celesta(S.midi_freq(p), 0.5)
                place(s, t0 + i * step, st.get("arp_gain", 0.12) * (1.0 if i % 2 == 0 else 0.75))
        bass_pattern = st.get("bass", [0, 4])        # in eighths within the bar
        broot = song.pitch(root, -2) + 12 * st.get("bass_up", 0)
        for k, e in enumerate(bass_pattern):
            p = broot + (12 if st.get("bass_octaves") and k % 2 else 0)
            length = eighth * st.get("bass_len", 1.8)
            place(S.bass(S.midi_freq(p), length), t0 + e * eighth, st.get("bass_gain", 0.34))
        drums = st.get("drums")
        if drums:
            for name, pattern in drums.items():
                for i, ch in enumerate(pattern):
                    if ch == ".":
                        continue
                    at = t0 + i * song.beat / 4
                    v = 1.0 if ch == "x" else 0.55
                    if name == "kick":
                        place(S.kick(v), at, 0.5)
                    elif name == "snare":
                        place(S.snare(v, rng=random.Random(b * 16 + i)), at, 0.28)
                    elif name == "hat":
                        place(S.hat(v, rng=random.Random(b * 16 + i + 1000)), at, 0.5)
                    elif name == "open":
                        place(S.hat(v, open_=True, rng=random.Random(b * 16 + i + 2000)), at, 0.35)
                    elif name == "shaker":
                        place(S.shaker(v, rng=random.Random(b * 16 + i + 3000)), at, 0.55)
                    elif name == "tom":
                        place(S.sweep(140, 70, 0.25, v), at, 0.35)
    if st.get("delay"):
        buf = S.delay(buf, song.beat * 0.75, feedback=0.3, wet=st["delay"], loop=True)
    buf = S.reverb(buf, wet=st.get("reverb", 0.3), loop=True)
    return S.looped(lambda x: S.highpass(x, 30), buf)


def songs():
    four = {"kick": "x.......x.......", "snare": "....x.......x...", "hat": "x.x.x.x.x.x.x.x."}
    drive = {"kick": "x...x...x...x...", "snare": "....x.......x..o", "hat": "xoxoxoxoxoxoxoxo"}
    boss = {"kick": "x..xx...x..xx.x.", "snare": "....x.......x...", "hat": "xxxxxxxxxxxxxxxx",
            "tom": "..............xo"}
    light = {"kick": "x.......x.......", "shaker": "x.o.x.o.x.o.x.o."}
    gentle = {"shaker": "x...o...x...o..."}
    return [
        Song("bgm_home", 112, 65, MAJOR, [0, 5, 3, 4, 0, 5, 1, 4, 3, 4, 2, 5, 1, 4, 0, 0], seed=101,
             lead="marimba", lead_gain=0.34, arp="8", arp_gain=0.1, bass=[0, 4], drums=dict(light, snare="....o.......o..."),
             reverb=0.3, delay=0.15),
        Song("bgm_battle", 140, 57, MINOR, [0, 5, 2, 6, 0, 5, 2, 6, 3, 4, 5, 6, 3, 4, 6, 6], seed=202,
             lead="square", lead_gain=0.22, lead_range=(2, 10), lead_octave=2, bass_up=1, arp="16", arp_gain=0.08, bass=[0, 1, 2, 3, 4, 5, 6, 7],
             bass_len=0.9, bass_octaves=True, drums=drive, reverb=0.22, pad_gain=0.05),
        Song("bgm_boss", 150, 50, HARMONIC_MINOR, [0, 0, 3, 4, 5, 3, 4, 4, 0, 0, 3, 4, 5, 1, 4, 4], seed=303,
             lead="square", lead_gain=0.22, lead_range=(0, 9), lead_octave=2, bass_up=1, arp="16", arp_gain=0.07, arp_octave=0,
             bass=[0, 1, 2, 3, 4, 5, 6, 7], bass_len=0.9, drums=boss, reverb=0.2, pad_gain=0.06),
        Song("bgm_result", 100, 60, MAJOR, [0, 3, 4, 0, 5, 3, 4, 0, 3, 4, 0, 0], seed=404,
             lead="bell", lead_gain=0.3, arp="8", arp_gain=0.09, bass=[0, 4], drums=dict(four, hat="x...x...x...x..."),
             reverb=0.35),
        Song("bgm_mugen", 120, 64, LYDIAN, [0, 1, 0, 1, 5, 1, 3, 4, 0, 1, 0, 1, 5, 3, 4, 4], seed=505,
             lead="sine", lead_gain=0.3, lead_double=True, arp="16", arp_inst="celesta", arp_gain=0.07,
             bass=[0, 3, 6], drums={"kick": "x.....x...x.....", "hat": "..x...x...x...x."}, reverb=0.45, delay=0.2),
        Song("bgm_gatya_result", 128, 67, MAJOR, [0, 4, 5, 3, 0, 4, 3, 0, 3, 4, 2, 5, 3, 4, 0, 0], seed=606,
             lead="celesta", lead_gain=0.3, arp="8", arp_inst="celesta", arp_gain=0.08, bass=[0, 3, 4, 6],
             drums={"kick": "x.......x.......", "snare": "....x.......x...", "shaker": "xoxoxoxoxoxoxoxo"},
             reverb=0.35),
        Song("bgm_title", 96, 62, MAJOR, [0, 2, 3, 4, 5, 3, 0, 4, 0, 2, 3, 4], seed=707,
             lead="celesta", lead_gain=0.32, arp="8", arp_gain=0.11, bass=[0], bass_len=6, drums=gentle, reverb=0.45,
             delay=0.18),
    ]
