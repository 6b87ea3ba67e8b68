# Background music: a few bars of gentle ukulele strums, a chip-tune lead, a soft bass and light
# percussion, rendered into a buffer whose tails wrap round to the start so the loop is seamless.
import numpy as np

from synth import Mix, band, bell, env_adsr, env_exp, kick, midi_hz, noise, osc, pluck, seconds

KEYS = {'C': 60, 'C#': 61, 'Db': 61, 'D': 62, 'Eb': 63, 'E': 64, 'F': 65, 'F#': 66, 'G': 67,
        'Ab': 68, 'A': 69, 'Bb': 70, 'B': 71}
MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]
NUMERALS = ['i', 'ii', 'iii', 'iv', 'v', 'vi', 'vii']
RHYTHMS = [  # two bars (8 beats) of note lengths; None is a rest
    [1, 0.5, 0.5, 1, 1, 1, 0.5, 0.5, 2],
    [0.5, 0.5, 1, 0.5, 0.5, 1, 1.5, 0.5, 2],
    [1.5, 0.5, 1, 1, 0.5, 0.5, 0.5, 0.5, 2],
    [1, 1, 0.5, 0.5, 0.5, 0.5, 1, None, 1, 1],
]


def chord_tones(symbol, scale_root, mode):
    """'I', 'vi', 'IV', 'V7', 'bVII', 'ii7' -> (root midi offset, intervals)."""
    s = symbol
    flat = s.startswith('b')
    if flat:
        s = s[1:]
    seventh = s.endswith('7')
    if seventh:
        s = s[:-1]
    minor = s.islower()
    degree = NUMERALS.index(s.lower())
    scale = MAJOR if mode == 'major' else MINOR
    # a flat numeral is a half step below the major scale's degree (bVII of A is G, in any mode)
    root = MAJOR[degree] - 1 if flat else scale[degree]
    tones = [0, 3, 7] if minor else [0, 4, 7]
    if s.lower() == 'vii' and mode == 'major' and minor:
        tones = [0, 3, 6]
    if seventh:
        tones.append(10 if (minor or degree == 4) else 11)
    return scale_root + root, tones


def _melody(rng, chords, key, scale, rhythms):
    """A four-phrase melody A A' B A'' over the chords (one phrase per two bars)."""
    low, high = key + 10, key + 26
    pitches = [key + 12 + s for s in scale] + [key + 24 + s for s in scale] + [key + s for s in scale]
    pitches = sorted(p for p in set(pitches) if low <= p <= high)

    def nearest(targets, near):
        return min(targets or pitches, key=lambda p: (abs(p - near), p))

    def phrase(rhythm, chord, start):
        root, tones = chord
        ctones = [p for p in pitches if (p - root) % 12 in [t % 12 for t in tones]]
        notes, beat, prev = [], 0.0, start
        for length in rhythm:
            if length is None:
                notes.append((beat, 0.5, None))
                beat += 0.5
                continue
            if beat % 2 == 0:
                prev = nearest(ctones, prev + int(rng.integers(-3, 4)))
            else:
                i = pitches.index(nearest(pitches, prev))
                i = int(np.clip(i + int(rng.choice([-2, -1, -1, 1, 1, 2])), 0, len(pitches) - 1))
                prev = pitches[i]
            notes.append((beat, length, prev))
            beat += length
        return notes

    def refit(notes, chord):
        root, tones = chord
        ctones = [p for p in pitches if (p - root) % 12 in [t % 12 for t in tones]]
        return [(b, l, nearest(ctones, p) if (p is not None and b % 2 == 0) else p) for b, l, p in notes]

    r1 = rhythms[int(rng.integers(len(rhythms)))]
    r2 = rhythms[int(rng.integers(len(rhythms)))]
    a = phrase(r1, chords[0], key + 16)
    out = [a, refit(a, chords[1]), phrase(r2, chords[2], a[-1][2] or key + 16),
           refit(a, chords[3])]
    last = out[3]
    root, _ = chords[3]
    b, l, p = last[-1]
    tonic = nearest([x for x in pitches if (x - key) % 12 == 0], p or key + 12)
    out[3] = last[:-1] + [(b, l, tonic if chords[3][0] % 12 == key % 12 else nearest(
        [x for x in pitches if (x - root) % 12 == 0], p or key + 12))]
    return out


def song(a, rng):
    tempo = float(a.get('tempo', 108))
    key = KEYS[a.get('key', 'C')]
    mode = a.get('mode', 'major')
    scale = MAJOR if mode == 'major' else MINOR
    progression = a.get('progression', ['I', 'vi', 'IV', 'V'])
    if len(progression) != 4:
        raise ValueError(f'progression must have 4 chords (two bars each), not {progression}')
    bars_per_chord = 2
    lead_wave = a.get('lead', 'square')
    drums = a.get('drums', 'light')
    swing = float(a.get('swing', 0.0))
    spb = 60.0 / tempo
    bars = len(progression) * bars_per_chord
    total = bars * 4 * spb
    mix = Mix(total)
    chords = [chord_tones(c, key, mode) for c in progression]

    def at(beat):
        whole = np.floor(beat)
        frac = beat - whole
        if swing and abs(frac - 0.5) < 1e-6:
            frac += swing
        return (whole + frac) * spb

    # ukulele strums
    cache = {}

    def string(m):
        if m not in cache:
            cache[m] = [pluck(midi_hz(m), 1.4, rng, brightness=0.45, decay=0.9955) for _ in range(2)]
        return cache[m][int(rng.integers(2))]

    pattern = a.get('strum', [[0, 1.0], [1, 0.55], [1.5, 0.45], [2.5, 0.55], [3, 0.8], [3.5, 0.45]])
    for ci, (root, tones) in enumerate(chords):
        voicing = sorted(((root + t - 60) % 12) + 60 for t in tones[:3])
        voicing = voicing + [voicing[0] + 12]
        for bar in range(bars_per_chord):
            b0 = (ci * bars_per_chord + bar) * 4
            for beat, gain in pattern:
                down = (beat % 1) == 0
                order = voicing if down else list(reversed(voicing))
                for si, m in enumerate(order):
                    mix.add_wrapped(0.16 * gain * string(m), at(b0 + beat) + si * 0.012)
    # bass
    for ci, (root, tones) in enumerate(chords):
        r = 36 + (root - 36) % 12
        for bar in range(bars_per_chord):
            b0 = (ci * bars_per_chord + bar) * 4
            for beat, m in ((0, r), (2, r + 7), (3.5, r + 12 if bar % 2 else r + 7)):
                d = spb * (0.9 if beat < 3 else 0.45)
                x = osc(midi_hz(m), d, 'triangle') * env_adsr(d, 0.008, 0.1, 0.6, 0.06)
                mix.add_wrapped(0.34 * x, at(b0 + beat))
    # lead melody with a soft echo
    phrases = _melody(rng, chords, key, scale, RHYTHMS)
    for pi, notes in enumerate(phrases):
        b0 = pi * 8  # one two-bar phrase per chord
        for beat, length, m in notes:
            if m is None:
                continue
            d = spb * length * 0.92
            t = seconds(d)
            vib = 1 + 0.006 * np.sin(2 * np.pi * 5.2 * t) * np.clip((t - 0.15) / 0.2, 0, 1)
            if lead_wave == 'bell':
                x = 0.8 * bell(midi_hz(m), d + 0.3, 0.35)
            else:
                x = osc(midi_hz(m) * vib, d, lead_wave, 0.3) * env_adsr(d, 0.01, 0.08, 0.65, min(0.08, d / 3))
            mix.add_wrapped(0.2 * x, at(b0 + beat))
            mix.add_wrapped(0.07 * x, at(b0 + beat) + spb * 0.75)
    # percussion
    if drums != 'none':
        for bar in range(bars):
            b0 = bar * 4
            kicks = (0, 2) if drums != 'busy' else (0, 2, 2.5)
            for beat in kicks:
                mix.add_wrapped(0.34 * kick(0.22, 120, 46), at(b0 + beat))
            for beat in ((1, 3) if drums != 'soft' else (2,)):
                s = band(noise(0.09, rng), 1400, 5200) * env_exp(0.09, 0.03, 0.001)
                mix.add_wrapped(0.13 * s, at(b0 + beat))
            if drums in ('light', 'busy'):
                for e in range(8):
                    h = band(noise(0.03, rng), 6000, 13000) * env_exp(0.03, 0.01, 0.001)
                    mix.add_wrapped((0.05 if e % 2 else 0.03) * h, at(b0 + e * 0.5))
    return mix.buf


RECIPES = {'song': song}
