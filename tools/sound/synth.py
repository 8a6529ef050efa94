"""A small synthesiser: oscillators, envelopes, a few instruments, filters and a reverb.

Plain Python (standard library only); buffers are lists of floats at RATE samples per second.
Every random choice takes a seeded random.Random, so a rerun gives the same samples.
"""
import math
import random

RATE = 22050
TAU = 2 * math.pi


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix_into(buf, samples, start, gain=1.0, wrap=False):
    """Adds samples into buf from sample index start; wrap folds overflow onto the start (loops)."""
    n = len(buf)
    for i, v in enumerate(samples):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += v * gain


def note_freq(name):
    """'A4' -> 440 Hz; sharps with '#', flats with 'b'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest and rest[0] == "#":
        semis += 1
        rest = rest[1:]
    elif rest and rest[0] == "b":
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + (octave - 4) * 12) / 12.0)


def midi_freq(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


# --- envelopes --------------------------------------------------------------------------------

def adsr(n, attack, decay, sustain, release, hold=None):
    """Envelope of n samples; times in seconds; the release starts at hold (default: n - release)."""
    a, d, r = int(attack * RATE), int(decay * RATE), int(release * RATE)
    rel_start = n - r if hold is None else min(n, int(hold * RATE))
    env = [0.0] * n
    level = 0.0
    for i in range(n):
        if i < rel_start:
            if i < a:
                level = i / max(1, a)
            elif i < a + d:
                level = 1.0 - (1.0 - sustain) * (i - a) / max(1, d)
            else:
                level = sustain
            env[i] = level
        else:
            k = (i - rel_start) / max(1, r)
            env[i] = level * max(0.0, 1.0 - k)
    return env


def expo(n, half_life, attack=0.003):
    """A struck envelope: quick rise, exponential fall with the given half-life in seconds."""
    a = max(1, int(attack * RATE))
    k = math.log(0.5) / (half_life * RATE)
    return [(i / a) if i < a else math.exp(k * (i - a)) for i in range(n)]


# --- instruments: each returns the samples of one note ---------------------------------------

def sine_tone(freq, dur, vel=1.0, env=None, vibrato=0.0, vib_rate=5.5):
    n = int(dur * RATE)
    env = env or adsr(n, 0.01, 0.05, 0.8, 0.05)
    out = [0.0] * n
    ph = 0.0
    w = TAU * freq / RATE
    for i in range(n):
        f = w * (1 + vibrato * math.sin(TAU * vib_rate * i / RATE)) if vibrato else w
        ph += f
        out[i] = math.sin(ph) * env[i] * vel
    return out


def bell(freq, dur, vel=1.0, ratio=3.5, index=2.2, half_life=0.35):
    """FM bell: a bright strike that rings down."""
    n = int(dur * RATE)
    env = expo(n, half_life)
    out = [0.0] * n
    w, wm = TAU * freq / RATE, TAU * freq * ratio / RATE
    for i in range(n):
        e = env[i]
        out[i] = math.sin(w * i + index * e * math.sin(wm * i)) * e * vel
    return out


def marimba(freq, dur, vel=1.0):
    n = int(dur * RATE)
    env = expo(n, 0.16, attack=0.002)
    env2 = expo(n, 0.03, attack=0.001)
    out = [0.0] * n
    w = TAU * freq / RATE
    for i in range(n):
        out[i] = (math.sin(w * i) * env[i] + 0.35 * math.sin(4 * w * i) * env2[i]) * vel
    return out


def celesta(freq, dur, vel=1.0):
    return bell(freq, dur, vel, ratio=2.0, index=1.2, half_life=0.5)


def pluck(freq, dur, vel=1.0, rng=None, damp=0.996):
    """Karplus-Strong string: a soft harp or guitar pluck."""
    rng = rng or random.Random(int(freq * 100))
    n = int(dur * RATE)
    period = max(2, int(RATE / freq))
    line = [rng.uniform(-1, 1) for _ in range(period)]
    # soften the excitation so the pluck is warm, not scratchy
    for _ in range(2):
        line = [(line[i] + line[i - 1]) * 0.5 for i in range(period)]
    out = [0.0] * n
    for i in range(n):
        j = i % period
        v = line[j]
        line[j] = damp * 0.5 * (v + line[(j + 1) % period])
        out[i] = v * vel
    fade = min(n, int(0.02 * RATE))
    for i in range(fade):
        out[n - 1 - i] *= i / fade
    return out


def soft_square(freq, dur, vel=1.0, env=None, harmonics=6, vibrato=0.004, duty_soft=0.7):
    """A mellow square lead built from a few odd harmonics."""
    n = int(dur * RATE)
    env = env or adsr(n, 0.008, 0.08, 0.7, 0.06)
    out = [0.0] * n
    ph = 0.0
    w = TAU * freq / RATE
    amps = [(k, (duty_soft ** (k // 2)) / k) for k in range(1, harmonics * 2, 2)]
    norm = 1.0 / sum(a for _, a in amps)
    for i in range(n):
        ph += w * (1 + vibrato * math.sin(TAU * 5.0 * i / RATE)) if i > RATE * 0.12 else w
        s = 0.0
        for k, a in amps:
            s += a * math.sin(k * ph)
        out[i] = s * norm * env[i] * vel
    return out


def saw_pad(freq, dur, vel=1.0, detune=0.006, attack=0.25, release=0.3, harmonics=7):
    """Two slightly detuned soft saws with a slow swell: a warm pad."""
    n = int(dur * RATE)
    env = adsr(n, attack, 0.2, 0.85, release)
    out = [0.0] * n
    ws = [TAU * freq * (1 + d) / RATE for d in (-detune, detune)]
    amps = [((-1) ** (k + 1)) / k * (0.8 ** k) for k in range(1, harmonics + 1)]
    norm = 1.0 / (2 * sum(abs(a) for a in amps))
    for i in range(n):
        s = 0.0
        for w in ws:
            x = w * i
            for k, a in enumerate(amps, 1):
                s += a * math.sin(k * x)
        out[i] = s * norm * env[i] * vel
    return out


def bass(freq, dur, vel=1.0):
    """A round plucked bass: sine and triangle-ish overtone with a quick fall."""
    n = int(dur * RATE)
    env = adsr(n, 0.005, 0.15, 0.6, 0.05)
    out = [0.0] * n
    w = TAU * freq / RATE
    for i in range(n):
        x = w * i
        out[i] = (math.sin(x) + 0.3 * math.sin(2 * x) + 0.12 * math.sin(3 * x)) * env[i] * vel * 0.7
    return out


def kick(vel=1.0, dur=0.32):
    n = int(dur * RATE)
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / RATE
        f = 45 + 110 * math.exp(-t * 28)
        ph += TAU * f / RATE
        out[i] = math.sin(ph) * math.exp(-t * 9) * vel
    return out


def snare(vel=1.0, dur=0.2, rng=None):
    rng = rng or random.Random(11)
    n = int(dur * RATE)
    out = [0.0] * n
    lp = 0.0
    for i in range(n):
        t = i / RATE
        noise = rng.uniform(-1, 1)
        lp += 0.5 * (noise - lp)
        tone = math.sin(TAU * 190 * t) * math.exp(-t * 30)
        out[i] = (lp * 0.8 * math.exp(-t * 18) + tone * 0.5) * vel
    return out


def hat(vel=1.0, dur=0.06, rng=None, open_=False):
    rng = rng or random.Random(12)
    n = int((0.25 if open_ else dur) * RATE)
    out = [0.0] * n
    prev = 0.0
    decay = 14 if open_ else 60
    for i in range(n):
        t = i / RATE
        v = rng.uniform(-1, 1)
        hp = v - prev  # a crude high-pass keeps the hiss on top
        prev = v
        out[i] = hp * 0.35 * math.exp(-t * decay) * vel
    return out


def shaker(vel=1.0, dur=0.08, rng=None):
    rng = rng or random.Random(13)
    n = int(dur * RATE)
    env = adsr(n, 0.02, 0.02, 0.6, 0.04)
    out = [0.0] * n
    prev = 0.0
    for i in range(n):
        v = rng.uniform(-1, 1)
        out[i] = (v - prev) * 0.25 * env[i] * vel
        prev = v
    return out


def noise(dur, rng, color=0.5):
    """Filtered noise: color 0 = dark rumble, 1 = bright hiss."""
    n = int(dur * RATE)
    out = [0.0] * n
    lp = 0.0
    for i in range(n):
        lp += color * (rng.uniform(-1, 1) - lp)
        out[i] = lp
    return out


def sweep(f0, f1, dur, vel=1.0, shape="sine", env=None, curve=1.0):
    """A tone gliding from f0 to f1 (exponential glide)."""
    n = int(dur * RATE)
    env = env or adsr(n, 0.005, 0.03, 0.8, min(0.05, dur / 3))
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = (i / max(1, n - 1)) ** curve
        f = f0 * (f1 / f0) ** t
        ph += TAU * f / RATE
        if shape == "square":
            s = math.sin(ph) + math.sin(3 * ph) / 3 + math.sin(5 * ph) / 5
            s *= 0.75
        elif shape == "tri":
            s = (2 / math.pi) * math.asin(math.sin(ph))
        else:
            s = math.sin(ph)
        out[i] = s * env[i] * vel
    return out


# --- processing -------------------------------------------------------------------------------

def lowpass(buf, cutoff):
    a = 1 - math.exp(-TAU * cutoff / RATE)
    out = [0.0] * len(buf)
    y = 0.0
    for i, x in enumerate(buf):
        y += a * (x - y)
        out[i] = y
    return out


def highpass(buf, cutoff):
    low = lowpass(buf, cutoff)
    return [x - l for x, l in zip(buf, low)]


def reverb(buf, wet=0.25, size=1.0, damp=0.35, loop=False):
    """A Schroeder reverb (four combs, two all-passes). loop=True wraps the tail onto the start,
    which is what a seamlessly looping track needs."""
    n = len(buf)
    tail = int(2.0 * RATE) if not loop else 0
    src = buf + [0.0] * tail
    if loop:
        src = buf + buf  # a second pass lets the tail of the end ring into the start
    m = len(src)
    combs = [int(d * size) for d in (1116, 1188, 1277, 1356)]
    combs = [int(c * RATE / 44100) for c in combs]
    feedback = 0.78
    acc = [0.0] * m
    for d in combs:
        line = [0.0] * d
        idx = 0
        filt = 0.0
        for i in range(m):
            y = line[idx]
            filt = y * (1 - damp) + filt * damp
            line[idx] = src[i] + filt * feedback
            idx += 1
            if idx == d:
                idx = 0
            acc[i] += y
    for d in (int(556 * RATE / 44100), int(441 * RATE / 44100)):
        line = [0.0] * d
        idx = 0
        out = [0.0] * m
        for i in range(m):
            b = line[idx]
            x = acc[i]
            y = -x + b
            line[idx] = x + b * 0.5
            idx += 1
            if idx == d:
                idx = 0
            out[i] = y
        acc = out
    if loop:
        acc = acc[n:]  # the steady-state pass: its start already carries the end's tail
        return [x + wet * 0.25 * r for x, r in zip(buf, acc)]
    return [x + wet * 0.25 * r for x, r in zip(src, acc)]


def delay(buf, seconds, feedback=0.3, wet=0.3, loop=False):
    """Echoes; with loop=True the echoes of the end come back at the start, as in a loop."""
    d = int(seconds * RATE)
    n = len(buf)
    echo = [0.0] * n
    for _ in range(3 if loop else 1):
        for i in range(n):
            j = i - d
            if j < 0 and not loop:
                continue
            echo[i] = buf[j % n] + echo[j % n] * feedback
    return [x + wet * e for x, e in zip(buf, echo)]


def looped(fn, buf):
    """Runs a filter as if the buffer repeated forever: over two copies, keeping the second."""
    n = len(buf)
    return fn(buf + buf)[n:]


def fade(buf, fade_in=0.0, fade_out=0.0):
    n = len(buf)
    a, b = int(fade_in * RATE), int(fade_out * RATE)
    out = list(buf)
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(min(b, n)):
        out[n - 1 - i] *= i / b
    return out


def trim_silence(buf, threshold=1e-4):
    end = len(buf)
    while end > 1 and abs(buf[end - 1]) < threshold:
        end -= 1
    return buf[:end]


def rms_db(buf, gate_db=-50.0):
    """RMS of the audible part (blocks quieter than the gate are left out), in dBFS."""
    block = int(0.05 * RATE)
    gate = 10 ** (gate_db / 20)
    total, count = 0.0, 0
    for s in range(0, len(buf), block):
        chunk = buf[s:s + block]
        if not chunk:
            continue
        e = sum(x * x for x in chunk) / len(chunk)
        if math.sqrt(e) > gate:
            total += e * len(chunk)
            count += len(chunk)
    if count == 0:
        return -120.0
    return 10 * math.log10(total / count + 1e-20)


def peak_db(buf):
    p = max(abs(x) for x in buf) if buf else 0.0
    return 20 * math.log10(p + 1e-20)


def normalise(buf, target_rms_db, ceiling_db=-1.5):
    """Scales to a loudness target, then rounds off peaks above the ceiling with a soft knee."""
    gain = 10 ** ((target_rms_db - rms_db(buf)) / 20)
    ceiling = 10 ** (ceiling_db / 20)
    knee = ceiling * 0.7
    out = [0.0] * len(buf)
    for i, x in enumerate(buf):
        y = x * gain
        a = abs(y)
        if a > knee:
            over = (a - knee) / (ceiling - knee)
            a = knee + (ceiling - knee) * math.tanh(over)
            y = math.copysign(a, y)
        out[i] = y
    return out
