# The game's short sound effects, synthesised: taps, whooshes, chimes, jingles, mechanical hums,
# ticks and the chef's cheerful babble. Each recipe returns mono samples at synth.SR.
import numpy as np

from synth import (Mix, band, bell, env_adsr, env_exp, glide, kick, midi_hz, moving_band, noise,
                   osc, seconds, sweep, voice)

C5 = 72


def _note(m):
    return midi_hz(m)


def tap(a, rng):
    d = 0.09
    x = osc(sweep(1250, 700, d), d) * env_exp(d, 0.022, 0.001)
    x += 0.25 * band(noise(d, rng), 2000, 8000) * env_exp(d, 0.004, 0.0005)
    return x


def logo_show(a, rng):
    m = Mix(1.25)
    m.add(0.35 * moving_band(0.6, rng, 300, 900, 2500, 7000) * env_adsr(0.6, 0.2, 0.1, 0.8, 0.3))
    for i, n in enumerate((C5 + 12, C5 + 16, C5 + 19, C5 + 24)):
        m.add(bell(_note(n), 0.6, 0.25), 0.25 + i * 0.08, 0.5)
    return m.buf


def logo_hide(a, rng):
    m = Mix(0.65)
    m.add(0.5 * moving_band(0.5, rng, 2500, 7000, 300, 900) * env_adsr(0.5, 0.05, 0.1, 0.8, 0.3))
    m.add(osc(sweep(520, 220, 0.3), 0.3, 'triangle') * env_exp(0.3, 0.12), 0.25, 0.6)
    return m.buf


def paper(a, rng):
    d = float(a.get('length', 0.32))
    lo, hi = a.get('band', [1500, 6500])
    x = band(noise(d, rng), lo, hi)
    flutter = 0.65 + 0.35 * np.sin(2 * np.pi * float(a.get('flutter', 38)) * seconds(d))
    e = env_adsr(d, 0.03, 0.08, 0.45, d * 0.6)
    out = x * flutter * e
    m = Mix(d + 0.05)
    m.add(out)
    m.add(0.5 * band(noise(0.03, rng), 400, 2500) * env_exp(0.03, 0.008), d - 0.04)
    return m.buf


def arpeggio(a, rng):
    """Rising arpeggio on a chip voice, ending in a bell chord (level up, unlocks, fanfares)."""
    notes = a.get('notes', [0, 4, 7, 12])
    root = C5 + int(a.get('root', 0))
    step = float(a.get('step', 0.075))
    wave = a.get('wave', 'square')
    tail = float(a.get('tail', 0.6))
    dur = step * len(notes) + tail + 0.2
    m = Mix(dur)
    for i, n in enumerate(notes):
        nd = step * 1.6
        m.add(0.35 * osc(_note(root + n), nd, wave, 0.5) * env_exp(nd, step * 0.9), i * step)
    chord = a.get('chord', [0, 4, 7, 12])
    at = step * len(notes)
    for n in chord:
        m.add(0.45 * bell(_note(root + n + 12), tail + 0.2, tail * 0.5), at)
    if a.get('shimmer', True):
        m.add(0.12 * band(noise(tail, rng), 5000, 12000) * env_exp(tail, tail * 0.4), at)
    return m.buf


def curtain(a, rng):
    opening = a.get('direction', 'open') == 'open'
    d = 0.9
    m = Mix(d + 0.2)
    if opening:
        sw = moving_band(d, rng, 250, 800, 1800, 5000)
    else:
        sw = moving_band(d, rng, 1800, 5000, 250, 800)
    ruffle = 0.7 + 0.3 * np.sin(2 * np.pi * 17 * seconds(d))
    m.add(0.8 * sw * ruffle * env_adsr(d, 0.15, 0.2, 0.7, 0.35))
    if not opening:
        m.add(0.7 * kick(0.25, 110, 45), d - 0.1)
    return m.buf


def boing(a, rng):
    d = 0.38
    t = seconds(d)
    f = 190 * (1 + 0.25 * np.exp(-t / 0.08) * np.sin(2 * np.pi * 18 * t))
    x = osc(f, d, 'triangle') * env_exp(d, 0.12, 0.002)
    x += 0.4 * band(noise(d, rng), 800, 3000) * env_exp(d, 0.01, 0.001)
    return x


def hum(a, rng):
    """Loopable conveyor hum: motor tones with whole cycles per loop, circular noise, clacks."""
    d = float(a.get('length', 2.0))
    t = seconds(d)
    n = len(t)
    wob = 0.85 + 0.15 * np.sin(2 * np.pi * (4.0 / 1.0) * t)
    x = 0.5 * np.sin(2 * np.pi * 55 * t) + 0.28 * np.sin(2 * np.pi * 110 * t) \
        + 0.12 * np.sin(2 * np.pi * 165 * t)
    x = x * wob
    x += 0.35 * band(rng.uniform(-1, 1, n), 150, 900)
    m = Mix(d)
    m.buf += x
    clacks = int(a.get('clacks', 8))
    for i in range(clacks):
        c = band(noise(0.05, rng), 1200, 3500) * env_exp(0.05, 0.008, 0.001)
        m.add_wrapped(0.6 * c, i * d / clacks)
    return m.buf


def ready_go(a, rng):
    m = Mix(1.5)
    for at in (0.0, 0.45):
        m.add(0.5 * osc(_note(C5 + 9), 0.16, 'square', 0.4) * env_adsr(0.16, 0.005, 0.04, 0.6, 0.06), at)
    for n in (0, 4, 7, 12):
        m.add(0.25 * osc(_note(C5 + 9 + 12 + n - 12), 0.5, 'square', 0.4) * env_adsr(0.5, 0.005, 0.1, 0.6, 0.25), 0.9)
    m.add(0.4 * bell(_note(C5 + 21), 0.6, 0.3), 0.9)
    return m.buf


def tick(a, rng):
    d = 0.13
    f = float(a.get('freq', 1800))
    x = (np.sin(2 * np.pi * f * seconds(d)) + 0.4 * np.sin(2 * np.pi * f * 1.48 * seconds(d))) \
        * env_exp(d, 0.018, 0.0005)
    x += 0.3 * band(noise(d, rng), 2500, 9000) * env_exp(d, 0.003, 0.0003)
    return x


def times_up(a, rng):
    m = Mix(1.3)
    ring = bell(1320, 0.7, 0.2) * (0.6 + 0.4 * np.sign(np.sin(2 * np.pi * 14 * seconds(0.7))))
    m.add(0.35 * ring * env_adsr(0.7, 0.01, 0.1, 0.8, 0.2))
    for i, n in enumerate((C5 - 5, C5 - 12)):
        t = seconds(0.35)
        f = _note(n) * (1 + 0.02 * np.sin(2 * np.pi * 6 * t))
        m.add(0.45 * osc(f, 0.35, 'square', 0.35) * env_adsr(0.35, 0.01, 0.05, 0.7, 0.12), 0.55 + i * 0.33)
    return m.buf


def plop(a, rng):
    d = 0.17
    x = osc(glide(440, 140, 0.09, d), d) * env_exp(d, 0.05, 0.002)
    x += 0.25 * band(noise(d, rng), 200, 1200) * env_exp(d, 0.02, 0.001)
    return x


def ding(a, rng):
    m = Mix(0.8)
    m.add(0.6 * plop(a, rng))
    m.add(0.55 * bell(_note(C5 + 16), 0.7, 0.35), 0.05)
    m.add(0.35 * bell(_note(C5 + 23), 0.6, 0.25), 0.12)
    return m.buf


def uh_oh(a, rng):
    """A spoiled burger: two falling square notes, the second sagging further, over a soft thud."""
    m = Mix(0.7)
    m.add(0.5 * plop(a, rng))
    for at, n, d, sag in ((0.02, C5 - 5, 0.16, 1.0), (0.2, C5 - 9, 0.42, 0.86)):
        t = seconds(d)
        f = _note(n) * (1 + (sag - 1) * t / d) * (1 + 0.015 * np.sin(2 * np.pi * 7 * t))
        m.add(0.38 * osc(f, d, 'square', 0.4) * env_adsr(d, 0.01, 0.04, 0.75, d * 0.4), at)
    return m.buf


PENTATONIC = [0, 2, 4, 7, 9, 12, 14]


def chime(a, rng):
    """Perfect burger chime; step 1..7 climbs a scale, 7 adds a sparkling chord."""
    step = int(a.get('step', 1))
    base = C5 + 7 + PENTATONIC[min(step, 7) - 1]
    m = Mix(1.0)
    m.add(0.55 * bell(_note(base), 0.9, 0.4))
    m.add(0.3 * bell(_note(base + 12), 0.7, 0.25), 0.06)
    m.add(0.2 * osc(_note(base), 0.12, 'square', 0.4) * env_exp(0.12, 0.05), 0.0)
    if step >= 7:
        for i, n in enumerate((4, 7, 12, 16)):
            m.add(0.3 * bell(_note(base + n), 0.6, 0.3), 0.12 + i * 0.05)
        m.add(0.12 * band(noise(0.6, rng), 6000, 14000) * env_exp(0.6, 0.2), 0.1)
    return m.buf


def blip_up(a, rng):
    m = Mix(0.3)
    m.add(0.6 * osc(sweep(520, 1250, 0.1), 0.1, 'triangle') * env_exp(0.1, 0.06), 0.0)
    m.add(0.5 * osc(sweep(800, 1800, 0.08), 0.08, 'triangle') * env_exp(0.08, 0.05), 0.09)
    return m.buf


def power_up(a, rng):
    m = Mix(1.7)
    d = 0.85
    t = seconds(d)
    f = sweep(200, 1600, d) * (1 + 0.03 * np.sin(2 * np.pi * 9 * t))
    m.add(0.3 * osc(f, d, 'square', 0.35) * env_adsr(d, 0.02, 0.1, 0.8, 0.05))
    m.add(0.35 * moving_band(d, rng, 400, 1200, 4000, 10000) * env_adsr(d, 0.3, 0.1, 0.8, 0.1))
    for n in (0, 4, 7, 12, 16):
        m.add(0.25 * bell(_note(C5 + 12 + n), 0.8, 0.4), d)
        m.add(0.12 * osc(_note(C5 + n), 0.6, 'saw', 0.4) * env_adsr(0.6, 0.01, 0.1, 0.6, 0.3), d)
    return m.buf


def motor(a, rng):
    rising = a.get('kind', 'start') == 'start'
    d = float(a.get('length', 0.7))
    if rising:
        f = sweep(60, 190, d)
        e = env_adsr(d, 0.05, 0.1, 0.8, 0.2)
    else:
        f = 150 * (1 + 0.02 * np.sin(2 * np.pi * 7 * seconds(d)))
        e = env_adsr(d, 0.15, 0.1, 0.9, 0.3)
    x = 0.35 * osc(f, d, 'saw', 0.3)
    lo, hi = (500, 2500) if rising else (800, 4000)
    x += (0.3 if rising else 0.6) * band(noise(d, rng), lo, hi) * (0.8 + 0.2 * np.sin(2 * np.pi * 11 * seconds(d)))
    return x * e


def thwup(a, rng):
    d = 0.3
    m = Mix(d)
    m.add(0.6 * moving_band(0.25, rng, 400, 1500, 2500, 8000) * env_adsr(0.25, 0.02, 0.05, 0.8, 0.1))
    m.add(0.5 * osc(sweep(300, 900, 0.12), 0.12, 'triangle') * env_exp(0.12, 0.06), 0.12)
    return m.buf


def rolling(a, rng):
    d = float(a.get('length', 1.0))
    rate = float(a.get('rate', 30))
    m = Mix(d + 0.05)
    count = int(d * rate)
    for i in range(count):
        f = 1500 + 700 * i / count
        x = np.sin(2 * np.pi * f * seconds(0.025)) * env_exp(0.025, 0.006, 0.0005)
        m.add(0.55 * x * (1.0 if i < count - 3 else 0.6), i / rate)
    return m.buf


def board_show(a, rng):
    m = Mix(1.3)
    m.add(0.4 * moving_band(0.35, rng, 500, 1500, 2500, 7000) * env_adsr(0.35, 0.05, 0.1, 0.7, 0.15))
    for i, n in enumerate((0, 4, 7)):
        m.add(0.35 * bell(_note(C5 + n), 0.8, 0.45), 0.25 + i * 0.04)
    return m.buf


def fanfare(a, rng):
    m = Mix(2.0)
    seq = [(0.0, 67, 0.12), (0.14, 72, 0.12), (0.28, 76, 0.12), (0.42, 79, 0.22), (0.7, 76, 0.12),
           (0.84, 84, 0.8)]
    for at, n, d in seq:
        t = seconds(d)
        bright = np.exp(-t / 0.25)
        x = osc(_note(n) * (1 + 0.004 * np.sin(2 * np.pi * 5.5 * t)), d, 'saw', 0.5)
        m.add(0.35 * x * env_adsr(d, 0.015, 0.05, 0.7, min(0.08, d / 2)) * (0.6 + 0.4 * bright), at)
    for n in (72, 76, 79):
        m.add(0.22 * bell(_note(n + 12), 1.0, 0.5), 0.84)
    m.add(0.15 * band(noise(1.0, rng), 5000, 14000) * env_exp(1.0, 0.35), 0.84)
    return m.buf


def coin(a, rng):
    m = Mix(0.45)
    m.add(0.35 * osc(_note(83), 0.07, 'square', 0.5) * env_adsr(0.07, 0.002, 0.02, 0.8, 0.01))
    m.add(0.35 * osc(_note(88), 0.35, 'square', 0.5) * env_exp(0.35, 0.12), 0.07)
    m.add(0.25 * bell(_note(88), 0.35, 0.15), 0.07)
    return m.buf


def sparkle(a, rng):
    m = Mix(0.75)
    for i in range(7):
        f = rng.uniform(1800, 4200)
        m.add(0.3 * bell(f, 0.35, 0.12, 0.6), i * 0.05)
    m.add(0.12 * band(noise(0.6, rng), 7000, 15000) * env_exp(0.6, 0.2))
    return m.buf


def babble(a, rng):
    """Cheerful chef babble: short sung syllables with a bouncing pitch."""
    count = int(a.get('syllables', 7))
    base = float(a.get('pitch', 150))
    m = Mix(count * 0.17 + 0.3)
    at = 0.0
    vowels = list('aeiou')
    for i in range(count):
        d = rng.uniform(0.1, 0.17)
        t = seconds(d)
        rise = 1.0 + 0.35 * (i == count - 1)
        f0 = base * rng.uniform(0.9, 1.25) * (1 + 0.18 * t / d * rise) * (1 + 0.01 * np.sin(2 * np.pi * 6 * t))
        v = voice(vowels[int(rng.integers(5))], f0, d)
        v *= env_adsr(d, 0.015, 0.03, 0.8, 0.04)
        m.add(0.2 * v, at)
        m.add(0.25 * band(noise(0.015, rng), 1500, 5000) * env_exp(0.015, 0.004), at)
        at += d + rng.uniform(0.01, 0.04)
    return m.buf


RECIPES = {
    'tap': tap, 'logo_show': logo_show, 'logo_hide': logo_hide, 'paper': paper,
    'arpeggio': arpeggio, 'curtain': curtain, 'boing': boing, 'hum': hum, 'ready_go': ready_go,
    'tick': tick, 'times_up': times_up, 'plop': plop, 'ding': ding, 'uh_oh': uh_oh, 'chime': chime,
    'blip_up': blip_up, 'power_up': power_up, 'motor': motor, 'thwup': thwup, 'rolling': rolling,
    'board_show': board_show, 'fanfare': fanfare, 'coin': coin, 'sparkle': sparkle,
    'babble': babble,
}
