# Sound synthesis primitives with numpy: oscillators, envelopes, filtered noise, plucked strings,
# bells, a formant voice, mixing, and writing 16-bit mono WAV files that lame turns into mp3.
import io
import subprocess
import wave

import numpy as np

SR = 44100


def seconds(n):
    return np.arange(int(round(n * SR))) / SR


def samples(dur):
    return int(round(dur * SR))


def phase_of(freq, n):
    """Phase (radians) of an oscillator whose frequency is a number or an array of n values."""
    f = np.broadcast_to(np.asarray(freq, dtype=np.float64), (n,))
    return 2 * np.pi * np.cumsum(f) / SR


def sweep(f0, f1, dur, curve='exp'):
    n = samples(dur)
    x = np.linspace(0.0, 1.0, n, endpoint=False)
    if curve == 'exp':
        return f0 * (f1 / f0) ** x
    return f0 + (f1 - f0) * x


def glide(f0, f1, glide_time, dur):
    """Frequency sliding from f0 to f1 over glide_time, then held until dur."""
    g = sweep(f0, f1, glide_time)
    return np.concatenate([g, np.full(max(0, samples(dur) - len(g)), float(f1))])[:samples(dur)]


def osc(freq, dur, wave='sine', brightness=1.0):
    """sine, triangle, square, saw (band-limited additive) or pulse (25% duty)."""
    n = samples(dur)
    ph = phase_of(freq, n)
    if wave == 'sine':
        return np.sin(ph)
    fmax = float(np.max(freq)) if np.ndim(freq) else float(freq)
    kmax = max(1, int(min(12000.0, 6000.0 * brightness) / max(fmax, 1.0)))
    out = np.zeros(n)
    if wave == 'triangle':
        for k in range(1, kmax + 1, 2):
            out += ((-1) ** ((k - 1) // 2)) * np.sin(k * ph) / (k * k)
        return out * 8 / np.pi ** 2
    if wave == 'square':
        for k in range(1, kmax + 1, 2):
            out += np.sin(k * ph) / k
        return out * 4 / np.pi
    if wave == 'saw':
        for k in range(1, kmax + 1):
            out += np.sin(k * ph) / k
        return out * 2 / np.pi
    if wave == 'pulse':
        for k in range(1, kmax + 1):
            out += np.sin(np.pi * k * 0.25) * np.cos(k * ph) / k
        return out * 2 / np.pi
    raise KeyError(wave)


def env_exp(dur, decay, attack=0.003):
    t = seconds(dur)
    e = np.exp(-t / max(decay, 1e-4))
    if attack > 0:
        e *= np.clip(t / attack, 0, 1)
    return e


def env_adsr(dur, a=0.01, d=0.05, s=0.7, r=0.1):
    n = samples(dur)
    t = seconds(dur)
    e = np.full(n, s)
    e = np.where(t < a, t / max(a, 1e-4), e)
    dm = (t >= a) & (t < a + d)
    e = np.where(dm, 1 - (1 - s) * (t - a) / max(d, 1e-4), e)
    rel = t > dur - r
    e = np.where(rel, e * np.clip((dur - t) / max(r, 1e-4), 0, 1), e)
    return e


def noise(dur, rng):
    return rng.uniform(-1.0, 1.0, samples(dur))


def band(x, lo, hi, soft=0.3):
    """FFT band-pass with soft edges; the filter is circular, so a loop stays seamless."""
    n = len(x)
    spectrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(n, 1.0 / SR)
    g = np.ones_like(f)
    if lo > 0:
        g *= np.clip((f - lo * (1 - soft)) / max(lo * soft, 1e-6), 0, 1)
    if hi < SR / 2:
        g *= np.clip((hi * (1 + soft) - f) / max(hi * soft, 1e-6), 0, 1)
    return np.fft.irfft(spectrum * g, n)


def moving_band(dur, rng, lo0, hi0, lo1, hi1, steps=12):
    """Noise whose band slides from (lo0, hi0) to (lo1, hi1), by cross-faded slices."""
    n = samples(dur)
    src = noise(dur, rng)
    out = np.zeros(n)
    for i in range(steps):
        k = i / (steps - 1)
        lo = lo0 * (lo1 / lo0) ** k
        hi = hi0 * (hi1 / hi0) ** k
        w = np.clip(1 - np.abs(np.linspace(0, steps - 1, n) - i), 0, 1)
        out += band(src, lo, hi) * w
    return out


def pluck(freq, dur, rng, brightness=0.6, decay=0.996):
    """Karplus-Strong string, computed one period at a time."""
    n = samples(dur)
    period = max(2, int(round(SR / freq)))
    out = np.zeros(n + 2 * period)
    burst = rng.uniform(-1, 1, period)
    for _ in range(int(3 * (1 - brightness)) + 1):
        burst = 0.5 * (burst + np.roll(burst, 1))
    out[:period] = burst
    for start in range(period, n + period, period):
        prev = out[start - period:start]
        prev2 = out[start - period - 1:start - 1] if start - period - 1 >= 0 else np.concatenate(([0.0], prev[:-1]))
        out[start:start + period] = decay * 0.5 * (prev + prev2)
    y = out[:n]
    return y * np.clip(seconds(dur) / 0.002, 0, 1)


def bell(freq, dur, decay=0.5, bright=1.0):
    """A bell or chime: a few inharmonic partials with their own decays."""
    t = seconds(dur)
    out = np.zeros_like(t)
    for ratio, amp, dk in ((1.0, 1.0, 1.0), (2.0, 0.45 * bright, 0.6), (2.76, 0.28 * bright, 0.45),
                           (5.4, 0.12 * bright, 0.25), (8.9, 0.05 * bright, 0.15)):
        if freq * ratio < SR / 2 - 500:
            out += amp * np.sin(2 * np.pi * freq * ratio * t) * np.exp(-t / (decay * dk))
    return out * np.clip(t / 0.002, 0, 1)


def kick(dur=0.25, f0=140.0, f1=48.0):
    f = sweep(f0, f1, dur)
    return np.sin(phase_of(f, len(f))) * env_exp(dur, dur / 4, 0.002)


VOWELS = {'a': (800, 1200, 2500), 'e': (480, 1900, 2550), 'i': (320, 2250, 3000),
          'o': (500, 880, 2400), 'u': (340, 780, 2300)}


def voice(vowel, f0, dur):
    """A sung vowel: harmonics of f0 (number or array) shaped by three formants."""
    n = samples(dur)
    f0a = np.broadcast_to(np.asarray(f0, dtype=np.float64), (n,))
    ph = phase_of(f0a, n)
    formants = VOWELS[vowel]
    out = np.zeros(n)
    kmax = int(5000 / float(np.min(f0a)))
    for k in range(1, kmax + 1):
        fk = k * f0a
        amp = np.zeros(n)
        for i, (F, bw) in enumerate(zip(formants, (90, 120, 160))):
            amp += (1.0, 0.6, 0.25)[i] * np.exp(-((fk - F) / (bw * 1.6)) ** 2)
        amp *= k ** -0.3
        out += amp * np.sin(k * ph)
    return out


class Mix:
    """A buffer that sounds are added into at given times."""

    def __init__(self, dur):
        self.buf = np.zeros(samples(dur))

    def add(self, x, at=0.0, gain=1.0):
        i = samples(at)
        if i >= len(self.buf):
            return
        m = min(len(x), len(self.buf) - i)
        self.buf[i:i + m] += gain * x[:m]

    def add_wrapped(self, x, at=0.0, gain=1.0):
        """Adds x, wrapping whatever runs past the end round to the start (for loops)."""
        n = len(self.buf)
        i = samples(at) % n
        idx = (np.arange(len(x)) + i) % n
        np.add.at(self.buf, idx, gain * x)


def fade(x, fin=0.0, fout=0.0):
    y = x.copy()
    a, b = samples(fin), samples(fout)
    if a > 0:
        y[:a] *= np.linspace(0, 1, a)
    if b > 0:
        y[-b:] *= np.linspace(1, 0, b)
    return y


def normalize(x, peak=0.89):
    m = float(np.max(np.abs(x))) if len(x) else 0.0
    return x * (peak / m) if m > 0 else x


def wav_bytes(x):
    pcm = np.clip(np.round(x * 32767.0), -32768, 32767).astype('<i2')
    buf = io.BytesIO()
    with wave.open(buf, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())
    return buf.getvalue()


def encode_mp3(wav_path, mp3_path, bitrate=96):
    subprocess.run(['lame', '--silent', '-b', str(bitrate), wav_path, mp3_path], check=True)


def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)
