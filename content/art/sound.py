"""Synthesised sound clips and music loops, written as Ogg Vorbis (oggenc)."""

import math
import os
import random
import struct
import subprocess
import tempfile
import wave

RATE = 44100


def note(n):
    """Frequency of a note number (0 = A4)."""
    return 440.0 * 2 ** (n / 12.0)


NOTES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def hz(name):
    """'C5', 'F#4' -> frequency."""
    base = NOTES[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        base += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        base -= 1
        rest = rest[1:]
    return note(base + (int(rest) - 4) * 12)


class Track:
    def __init__(self, seconds):
        self.buf = [0.0] * int(seconds * RATE)

    def add(self, start, samples, gain=1.0):
        i0 = int(start * RATE)
        n = min(len(samples), len(self.buf) - i0)
        for i in range(max(0, n)):
            self.buf[i0 + i] += samples[i] * gain

    def normalise(self, peak=0.85):
        m = max(1e-9, max(abs(x) for x in self.buf))
        k = peak / m
        self.buf = [x * k for x in self.buf]
        # short fade at both ends so clips never click
        fade = min(len(self.buf) // 4, int(0.005 * RATE))
        for i in range(fade):
            t = i / float(fade)
            self.buf[i] *= t
            self.buf[-1 - i] *= t


def env(i, n, attack=0.005, decay=None):
    t = i / float(RATE)
    a = min(1.0, t / attack) if attack > 0 else 1.0
    if decay is None:
        d = 1.0 - i / float(n)
    else:
        d = math.exp(-t / decay)
    return a * d


def tone(freq, dur, shape="sine", attack=0.005, decay=None, vibrato=0.0, glide=0.0):
    n = int(dur * RATE)
    out = []
    ph = 0.0
    for i in range(n):
        f = freq * (1 + glide * i / float(n)) * (1 + vibrato * math.sin(2 * math.pi * 5.5 * i / RATE))
        ph += 2 * math.pi * f / RATE
        if shape == "sine":
            v = math.sin(ph)
        elif shape == "tri":
            v = 2 / math.pi * math.asin(math.sin(ph))
        elif shape == "soft_square":
            v = math.tanh(3 * math.sin(ph)) * 0.7
        else:  # bright: a few harmonics
            v = math.sin(ph) + 0.35 * math.sin(2 * ph) + 0.18 * math.sin(3 * ph) + 0.08 * math.sin(5 * ph)
            v *= 0.6
        out.append(v * env(i, n, attack, decay))
    return out


def bell(freq, dur, decay=0.6):
    n = int(dur * RATE)
    partials = [(1.0, 1.0), (2.01, 0.5), (3.02, 0.25), (4.17, 0.15), (5.43, 0.08)]
    out = []
    for i in range(n):
        t = i / float(RATE)
        v = 0.0
        for k, a in partials:
            v += a * math.sin(2 * math.pi * freq * k * t) * math.exp(-t * k / decay)
        out.append(v * min(1.0, t / 0.002) * 0.5)
    return out


def fm(freq, dur, ratio=2.0, index=3.0, decay=0.3):
    n = int(dur * RATE)
    out = []
    for i in range(n):
        t = i / float(RATE)
        e = math.exp(-t / decay)
        v = math.sin(2 * math.pi * freq * t + index * e * math.sin(2 * math.pi * freq * ratio * t))
        out.append(v * e * min(1.0, t / 0.003))
    return out


def noise(dur, rng, lowpass=0.2, attack=0.01, decay=None, sweep=0.0, gain=1.0):
    """Filtered noise; sweep moves the filter over the clip (positive opens it)."""
    n = int(dur * RATE)
    out = []
    y = 0.0
    for i in range(n):
        a = max(0.01, min(0.99, lowpass + sweep * i / float(n)))
        y += a * (rng.uniform(-1, 1) - y)
        out.append(y * env(i, n, attack, decay) * gain)
    return out


def kick(dur=0.3):
    n = int(dur * RATE)
    out = []
    ph = 0.0
    for i in range(n):
        t = i / float(RATE)
        f = 50 + 120 * math.exp(-t * 30)
        ph += 2 * math.pi * f / RATE
        out.append(math.sin(ph) * math.exp(-t * 9))
    return out


# ------------------------------------------------------------------ clips


def clip(name, rng):
    if name == "sfx_tap":
        t = Track(0.08); t.add(0, tone(1400, 0.05, "sine", 0.001, 0.012)); t.add(0, noise(0.02, rng, 0.6, 0.001, 0.004), 0.4)
    elif name == "tap_item":
        t = Track(0.15); t.add(0, tone(700, 0.12, "sine", 0.002, 0.03, glide=0.8))
    elif name == "tap_category":
        t = Track(0.14); t.add(0, fm(520, 0.12, 1.5, 2.0, 0.03)); t.add(0, noise(0.02, rng, 0.5, 0.001, 0.005), 0.3)
    elif name == "item_deselect":
        t = Track(0.2); t.add(0, tone(500, 0.16, "tri", 0.003, 0.05, glide=-0.4))
    elif name == "open_popup":
        t = Track(0.3); t.add(0, tone(hz("C5"), 0.12, "sine", 0.004, 0.06)); t.add(0.07, tone(hz("G5"), 0.2, "sine", 0.004, 0.08))
    elif name == "close_popup":
        t = Track(0.3); t.add(0, tone(hz("G5"), 0.12, "sine", 0.004, 0.06)); t.add(0.07, tone(hz("C5"), 0.2, "sine", 0.004, 0.08))
    elif name == "open_popup_find":
        t = Track(0.4); [t.add(i * 0.07, tone(hz(n), 0.2, "tri", 0.003, 0.07)) for i, n in enumerate(["E5", "A5", "C#6"])]
    elif name == "open_popup_result":
        t = Track(0.8)
        for n in ("C5", "E5", "G5", "C6"):
            t.add(0, tone(hz(n), 0.7, "bright", 0.02, 0.25), 0.5)
        t.add(0, noise(0.4, rng, 0.05, 0.05, None, sweep=0.5), 0.3)
    elif name in ("open_loading", "bullet_fly", "move_model", "zoom_item"):
        dur = {"open_loading": 0.7, "bullet_fly": 0.35, "move_model": 0.5, "zoom_item": 0.45}[name]
        t = Track(dur); t.add(0, noise(dur, rng, 0.02, dur * 0.6, None, sweep=0.5))
        if name == "zoom_item":
            t.add(0, tone(400, dur, "sine", 0.05, None, glide=1.2), 0.3)
        if name == "bullet_fly":
            t.add(0, tone(900, dur, "sine", 0.02, None, glide=1.5), 0.25)
    elif name == "close_loading":
        t = Track(0.7); t.add(0, noise(0.7, rng, 0.5, 0.02, None, sweep=-0.48))
    elif name == "camera1":
        t = Track(0.35); t.add(0, noise(0.05, rng, 0.8, 0.001, 0.01)); t.add(0.09, noise(0.08, rng, 0.4, 0.001, 0.02), 0.8)
        t.add(0.09, tone(180, 0.06, "tri", 0.001, 0.02), 0.5)
    elif name == "claim_gem":
        t = Track(0.9); t.add(0, bell(hz("E6"), 0.8, 0.5)); t.add(0.09, bell(hz("B6"), 0.8, 0.5), 0.8)
    elif name == "claim_key":
        t = Track(0.8); t.add(0, fm(hz("A5"), 0.7, 3.5, 4, 0.3)); t.add(0.12, fm(hz("E6"), 0.6, 3.5, 4, 0.25), 0.7)
    elif name == "confetti":
        t = Track(1.0)
        t.add(0, noise(0.06, rng, 0.7, 0.001, 0.02))
        for _ in range(24):
            t.add(rng.uniform(0.05, 0.8), tone(rng.uniform(2000, 5000), 0.05, "sine", 0.001, 0.01), 0.2)
    elif name == "display_text_winner":
        t = Track(1.3)
        for i, n in enumerate(["G4", "C5", "E5", "G5"]):
            t.add(i * 0.12, fm(hz(n), 0.5 if i < 3 else 1.0, 1.0, 2.5, 0.4 if i < 3 else 0.6), 0.6)
    elif name == "drumroll":
        t = Track(2.3)
        k = 0.0
        while k < 1.9:
            t.add(k, noise(0.05, rng, 0.5, 0.001, 0.015), 0.3 + 0.5 * k / 1.9)
            k += 0.045
        t.add(1.95, noise(0.35, rng, 0.8, 0.001, 0.15), 1.0)
        t.add(1.95, kick(0.3), 0.8)
    elif name == "find_opponent_start":
        t = Track(0.6); t.add(0, tone(300, 0.55, "tri", 0.02, None, glide=1.5))
    elif name == "find_opponent_done":
        t = Track(0.7); t.add(0, bell(hz("C6"), 0.4, 0.3)); t.add(0.15, bell(hz("G6"), 0.55, 0.35))
    elif name == "random_topic_start":
        t = Track(1.0)
        for i in range(14):
            t.add(i * 0.07, tone(1200 + 40 * i, 0.03, "sine", 0.001, 0.008), 0.6)
    elif name == "random_topic_done":
        t = Track(0.9); t.add(0, bell(hz("A5"), 0.9, 0.45))
    elif name == "got_best_reward":
        t = Track(1.4)
        for i, n in enumerate(["C5", "E5", "G5", "C6", "E6", "G6"]):
            t.add(i * 0.08, bell(hz(n), 0.8, 0.4), 0.6)
        for _ in range(16):
            t.add(rng.uniform(0.4, 1.1), tone(rng.uniform(3000, 6000), 0.05, "sine", 0.001, 0.01), 0.15)
    elif name == "open_chest_result":
        t = Track(1.2)
        for n in ("F4", "A4", "C5", "F5"):
            t.add(0, tone(hz(n), 1.1, "bright", 0.3, None), 0.4)
        t.add(0.6, bell(hz("F6"), 0.6, 0.3), 0.5)
    elif name == "open_one_chest":
        t = Track(0.8); t.add(0, noise(0.05, rng, 0.6, 0.001, 0.015)); t.add(0.05, bell(hz("D6"), 0.7, 0.35))
    elif name == "bgm_open_chest":
        t = Track(3.2)
        seq = ["C5", "E5", "G5", "E5", "F5", "A5", "C6", "A5", "G5", "B5", "D6", "B5", "C6"]
        for i, n in enumerate(seq):
            t.add(i * 0.2, bell(hz(n), 0.6, 0.3), 0.5)
            if i % 4 == 0:
                t.add(i * 0.2, tone(hz(n) / 4, 0.7, "tri", 0.01, 0.3), 0.5)
        t.add(2.4, tone(hz("C4"), 0.8, "bright", 0.01, 0.4), 0.4)
    elif name == "spin":
        t = Track(0.5)
        for i in range(6):
            t.add(i * 0.07, noise(0.015, rng, 0.7, 0.0005, 0.004), 0.6)
            t.add(i * 0.07, tone(2200, 0.015, "sine", 0.0005, 0.004), 0.3)
    elif name == "spin_wheel":
        t = Track(3.6)
        k, gap = 0.0, 0.04
        while k < 3.4:
            t.add(k, noise(0.012, rng, 0.7, 0.0005, 0.004), 0.6)
            t.add(k, tone(1800, 0.012, "sine", 0.0005, 0.003), 0.3)
            k += gap
            gap *= 1.045
    elif name == "tool_select":
        t = Track(0.25); t.add(0, tone(900, 0.2, "sine", 0.003, 0.06, glide=0.6))
    elif name == "tool_end":
        t = Track(0.6)
        for i, n in enumerate(["E6", "C6", "A5"]):
            t.add(i * 0.08, bell(hz(n), 0.4, 0.2), 0.5)
    elif name == "you_win":
        t = Track(1.8)
        for i, n in enumerate(["C5", "E5", "G5"]):
            t.add(i * 0.14, tone(hz(n), 0.3, "bright", 0.01, 0.15), 0.6)
        for n in ("C5", "E5", "G5", "C6"):
            t.add(0.45, tone(hz(n), 1.2, "bright", 0.01, 0.5), 0.35)
        t.add(0.45, bell(hz("C7"), 1.0, 0.4), 0.2)
    elif name == "you_lose":
        t = Track(1.8)
        for i, n in enumerate(["G4", "F#4", "F4"]):
            t.add(i * 0.35, tone(hz(n), 0.4, "soft_square", 0.02, 0.2, vibrato=0.004), 0.5)
        t.add(1.05, tone(hz("E4"), 0.75, "soft_square", 0.02, None, vibrato=0.01, glide=-0.05), 0.5)
    elif name == "collect_trophy":
        t = Track(1.0); t.add(0, fm(hz("G5"), 0.9, 2.0, 3.0, 0.35))
        for _ in range(10):
            t.add(rng.uniform(0.1, 0.7), tone(rng.uniform(3000, 6000), 0.04, "sine", 0.001, 0.01), 0.15)
    elif name == "open_gift_box":
        t = Track(1.1); t.add(0, noise(0.08, rng, 0.6, 0.001, 0.02))
        for i, n in enumerate(["G5", "B5", "D6", "G6"]):
            t.add(0.08 + i * 0.07, bell(hz(n), 0.6, 0.3), 0.5)
    elif name == "unlock_new_city":
        t = Track(2.4)
        for i, chord in enumerate([("C5", "E5", "G5"), ("F5", "A5", "C6"), ("G5", "B5", "D6"), ("C6", "E6", "G6")]):
            for n in chord:
                t.add(i * 0.4, tone(hz(n), 0.8 if i < 3 else 1.3, "bright", 0.02, 0.35), 0.35)
            t.add(i * 0.4, tone(hz(chord[0]) / 4, 0.5, "tri", 0.01, 0.25), 0.5)
    elif name == "sfx_roadmap_bar_moving":
        t = Track(1.2); t.add(0, tone(400, 1.2, "tri", 0.1, None, glide=1.0), 0.5)
        t.add(0, noise(1.2, rng, 0.05, 0.3, None, sweep=0.3), 0.2)
    elif name == "increase_currency":
        t = Track(0.9)
        for i in range(8):
            t.add(i * 0.09, bell(hz("E6") * (1 + 0.02 * i), 0.2, 0.08), 0.5)
    elif name == "appear_model":
        t = Track(1.0)
        t.add(0, noise(0.8, rng, 0.02, 0.4, None, sweep=0.4), 0.4)
        for i, n in enumerate(["C6", "E6", "G6", "C7"]):
            t.add(0.2 + i * 0.08, bell(hz(n), 0.5, 0.2), 0.35)
    else:
        raise ValueError(name)
    return t


CLIPS = ["appear_model", "bgm_open_chest", "bullet_fly", "camera1", "claim_gem", "claim_key", "close_loading",
         "close_popup", "confetti", "display_text_winner", "drumroll", "find_opponent_done", "find_opponent_start",
         "got_best_reward", "move_model", "open_chest_result", "open_loading", "open_one_chest", "open_popup",
         "open_popup_find", "open_popup_result", "random_topic_done", "random_topic_start", "sfx_tap", "item_deselect",
         "spin", "spin_wheel", "tap_category", "tap_item", "tool_end", "tool_select", "you_lose", "you_win", "zoom_item",
         "collect_trophy", "open_gift_box", "unlock_new_city", "sfx_roadmap_bar_moving", "increase_currency"]


def music(name):
    """A gentle loop: pad chords, bass, arpeggio and soft drums."""
    if name == "bgm_home":
        bpm, prog, arp_oct = 96, [("C", "E", "G"), ("A", "C", "E"), ("F", "A", "C"), ("G", "B", "D")], 5
    else:
        bpm, prog, arp_oct = 118, [("A", "C", "E"), ("F", "A", "C"), ("C", "E", "G"), ("G", "B", "D")], 5
    beat = 60.0 / bpm
    bars = 8
    t = Track(bars * 4 * beat)
    rng = random.Random(name)
    for bar in range(bars):
        chord = prog[bar % 4]
        start = bar * 4 * beat
        for n in chord:
            t.add(start, tone(hz(n + "4"), 4 * beat, "tri", 0.3, None), 0.12)
        t.add(start, tone(hz(chord[0] + "2"), 2 * beat, "sine", 0.01, beat), 0.4)
        t.add(start + 2 * beat, tone(hz(chord[0] + "2"), 2 * beat, "sine", 0.01, beat), 0.35)
        pattern = [0, 1, 2, 1, 0, 2, 1, 2]
        for k in range(8):
            n = chord[pattern[k]] + str(arp_oct + (1 if k == 5 else 0))
            t.add(start + k * beat / 2, bell(hz(n), beat, 0.25), 0.18)
        for k in range(4):
            t.add(start + k * beat, kick(0.2), 0.35 if k % 2 == 0 else 0.0)
            t.add(start + k * beat + beat / 2, noise(0.04, rng, 0.8, 0.001, 0.01), 0.08)
            if k % 2 == 1:
                t.add(start + k * beat, noise(0.12, rng, 0.35, 0.001, 0.04), 0.2)
    return t


def write_ogg(track, path, quality, serial):
    track.normalise()
    fd, tmp = tempfile.mkstemp(suffix=".wav")
    os.close(fd)
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, x)) * 32767)) for x in track.buf))
    subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", str(serial), "-o", path, tmp], check=True)
    os.remove(tmp)


def write_sounds(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for i, name in enumerate(CLIPS):
        write_ogg(clip(name, random.Random(name)), os.path.join(out_dir, name + ".ogg"), 4, 1000 + i)
    for i, name in enumerate(["bgm_home", "bgm_play"]):
        write_ogg(music(name), os.path.join(out_dir, name + ".ogg"), 3, 2000 + i)
