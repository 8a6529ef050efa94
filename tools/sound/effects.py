"""The sound effects, each a short function of the synthesiser's pieces."""
import random

import synth as S
from synth import RATE, midi_freq, note_freq


def _seq(parts, length=None):
    """parts: (start seconds, samples, gain); returns one buffer holding them all."""
    end = max(int(t * RATE) + len(s) for t, s, _ in parts)
    buf = [0.0] * (length and int(length * RATE) or end)
    for t, s, g in parts:
        S.mix_into(buf, s, int(t * RATE), g)
    return buf


def confirm():
    return _seq([(0.0, S.bell(note_freq("E6"), 0.25, ratio=2.0, index=1.0, half_life=0.06), 0.6),
                 (0.06, S.bell(note_freq("A6"), 0.3, ratio=2.0, index=1.0, half_life=0.08), 0.7)])


def cancel():
    return _seq([(0.0, S.sine_tone(note_freq("A5"), 0.1, env=S.expo(int(0.1 * RATE), 0.04)), 0.6),
                 (0.07, S.sine_tone(note_freq("E5"), 0.16, env=S.expo(int(0.16 * RATE), 0.05)), 0.6)])


def drag():
    return S.sweep(500, 1100, 0.09, 0.8, env=S.expo(int(0.09 * RATE), 0.03))


def summon():
    rng = random.Random(3)
    whoosh = S.lowpass(S.noise(0.35, rng, 0.6), 2500)
    whoosh = [x * e for x, e in zip(whoosh, S.adsr(len(whoosh), 0.12, 0.1, 0.5, 0.12))]
    notes = [(0.10 + i * 0.05, S.celesta(midi_freq(m), 0.5), 0.35) for i, m in enumerate((72, 76, 79, 84))]
    return S.reverb(_seq([(0.0, whoosh, 0.35)] + notes), wet=0.3)


def purchase():
    coin = [(0.0, S.bell(note_freq("B6"), 0.25, ratio=3.0, index=1.5, half_life=0.05), 0.5),
            (0.08, S.bell(note_freq("E7"), 0.6, ratio=3.0, index=1.5, half_life=0.15), 0.55)]
    rng = random.Random(4)
    shimmer = [(0.1 + i * 0.035, S.sine_tone(midi_freq(rng.choice([96, 100, 103, 108])), 0.1,
                                              env=S.expo(int(0.1 * RATE), 0.03)), 0.12) for i in range(8)]
    return S.reverb(_seq(coin + shimmer), wet=0.25)


def fusion():
    arp = [(i * 0.06, S.soft_square(midi_freq(m), 0.14, env=S.expo(int(0.14 * RATE), 0.06)), 0.35)
           for i, m in enumerate((60, 64, 67, 72, 76, 79, 84))]
    ring = [(0.42, S.bell(midi_freq(84), 0.9, ratio=2.0, index=1.2, half_life=0.25), 0.45),
            (0.42, S.bell(midi_freq(88), 0.9, ratio=2.0, index=1.2, half_life=0.25), 0.3)]
    return S.reverb(_seq(arp + ring), wet=0.3)


def sortie():
    stab = []
    for m in (60, 64, 67, 72):
        stab.append((0.0, S.soft_square(midi_freq(m), 0.16, env=S.expo(int(0.16 * RATE), 0.08)), 0.18))
        stab.append((0.2, S.soft_square(midi_freq(m + 5), 0.5, env=S.adsr(int(0.5 * RATE), 0.01, 0.1, 0.7, 0.2)),
                     0.18))
    drum = [(0.0, S.kick(), 0.5), (0.2, S.kick(), 0.5), (0.2, S.snare(rng=random.Random(5)), 0.3)]
    return S.reverb(_seq(stab + drum), wet=0.25)


def chest_open():
    pop = S.sweep(200, 700, 0.08, 0.9, env=S.expo(int(0.08 * RATE), 0.03))
    rng = random.Random(6)
    sparkles = [(0.06 + i * 0.045, S.celesta(midi_freq(rng.choice([84, 88, 91, 96, 100])), 0.4), 0.22)
                for i in range(9)]
    return S.reverb(_seq([(0.0, pop, 0.6)] + sparkles), wet=0.3)


def refused():
    tone = lambda: S.sweep(150, 140, 0.11, 1.0, shape="square", env=S.adsr(int(0.11 * RATE), 0.005, 0.02, 0.8, 0.02))
    return _seq([(0.0, tone(), 0.35), (0.15, tone(), 0.35)])


def hit():
    rng = random.Random(7)
    thump = S.sweep(260, 90, 0.08, 1.0, env=S.expo(int(0.08 * RATE), 0.025))
    click = S.lowpass(S.noise(0.05, rng, 0.9), 4000)
    click = [x * e for x, e in zip(click, S.expo(len(click), 0.008))]
    return _seq([(0.0, thump, 0.7), (0.0, click, 0.5)])


def typing(seconds=3.6):
    """Soft ticks, one per shown character; the talk screen stops it when its line is complete."""
    rng = random.Random(8)
    parts = []
    t = 0.0
    while t < seconds - 0.05:
        f = midi_freq(rng.choice([79, 81, 83, 84]))
        parts.append((t, S.sine_tone(f, 0.035, env=S.expo(int(0.035 * RATE), 0.01)), 0.45))
        t += 0.06 + (0.02 if rng.random() < 0.15 else 0.0)
    return _seq(parts, length=seconds)


def map_change():
    rng = random.Random(9)
    whoosh = S.noise(0.45, rng, 0.35)
    env = S.adsr(len(whoosh), 0.15, 0.1, 0.6, 0.2)
    whoosh = [x * e for x, e in zip(whoosh, env)]
    chime = [(0.18, S.celesta(note_freq("G5"), 0.6), 0.3), (0.26, S.celesta(note_freq("D6"), 0.6), 0.3)]
    return S.reverb(_seq([(0.0, whoosh, 0.45)] + chime), wet=0.3)


def gatya_draw():
    """Rising shimmer under the warp animation, ending on a bright chord."""
    rng = random.Random(10)
    parts = []
    riser = S.sweep(200, 1600, 2.0, 0.6, shape="tri", env=S.adsr(int(2.0 * RATE), 1.2, 0.2, 0.8, 0.3), curve=1.5)
    parts.append((0.0, riser, 0.25))
    for i in range(28):
        t = i * 0.07
        m = 72 + int(i * 0.9) + rng.choice([0, 4, 7])
        parts.append((t, S.celesta(midi_freq(m), 0.35), 0.08 + 0.006 * i))
    for m in (72, 76, 79, 84):
        parts.append((2.0, S.bell(midi_freq(m), 1.0, ratio=2.0, index=1.0, half_life=0.35), 0.22))
    return S.reverb(_seq(parts), wet=0.35)


def boss_warning():
    """A two-tone alarm for the three seconds of the warning banner."""
    parts = []
    for i in range(6):
        f = 620 if i % 2 == 0 else 470
        tone = S.sweep(f, f * 0.97, 0.46, 1.0, shape="square", env=S.adsr(int(0.46 * RATE), 0.02, 0.05, 0.85, 0.08))
        parts.append((i * 0.5, S.lowpass(tone, 2200), 0.35))
    parts.append((0.0, S.kick(1.0, 0.5), 0.5))
    parts.append((1.0, S.kick(1.0, 0.5), 0.5))
    parts.append((2.0, S.kick(1.0, 0.5), 0.5))
    return S.reverb(_seq(parts), wet=0.2)


def goal():
    """An enemy got through: a sad falling tone and a thud."""
    fall = S.sweep(660, 220, 0.45, 1.0, shape="square", env=S.adsr(int(0.45 * RATE), 0.01, 0.1, 0.7, 0.15))
    return S.reverb(_seq([(0.0, S.lowpass(fall, 1800), 0.35), (0.0, S.kick(1.0, 0.4), 0.55),
                          (0.12, S.sweep(330, 110, 0.4, 1.0, shape="tri"), 0.25)]), wet=0.25)


# (resource name, function, loudness target in dBFS RMS). Short clicks sit a little lower so
# that a stream of them never shouts over the music.
EFFECTS = [
    ("se_confirm", confirm, -17), ("se_cancel", cancel, -17), ("se_drag", drag, -19),
    ("se_summon", summon, -17), ("se_purchase", purchase, -17), ("se_fusion", fusion, -16),
    ("se_sortie", sortie, -16), ("se_chest_open", chest_open, -17), ("se_refused", refused, -17),
    ("se_hit", hit, -19),
    ("se_typing", typing, -20), ("se_map_change", map_change, -18), ("se_gatya_draw", gatya_draw, -17),
    ("se_boss_warning", boss_warning, -16), ("se_goal", goal, -16),
]
