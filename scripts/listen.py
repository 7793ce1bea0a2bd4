#!/usr/bin/python3
"""Says what a recorded window run sounds like (scripts/listen.sh makes the recording).

    listen.py MIX.wav TRACE_FOLDER

MIX.wav is OpenAL Soft's mix of the run; TRACE_FOLDER holds the audio module's trace.txt
(every sound started, every looping voice about every 0.1 s) and the clips as <clip>.wav.
It prints the mix's levels, clipping and silences; for each clip how much it rises above what
was playing just before it, weighted by its own spectrum as the ear hears it (A-weighting); whether
the engine's heard note follows the pitch of its voice, on full-range speakers and on small ones
(nothing below 250 Hz); and sharp steps in the mix that no sound's start explains.
"""
import os
import re
import struct
import sys

import numpy as np


def read_wav(path):
    """16-bit PCM, plain or WAVE_FORMAT_EXTENSIBLE (what OpenAL Soft writes, which the wave module refuses)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        sys.exit(f"listen: {path} is not a WAV file")
    pos, ch, rate, bits, pcm = 12, 0, 0, 0, None
    while pos + 8 <= len(data):
        cid, size = data[pos : pos + 4], struct.unpack("<I", data[pos + 4 : pos + 8])[0]
        if cid == b"fmt ":
            _, ch, rate, _, _, bits = struct.unpack("<HHIIHH", data[pos + 8 : pos + 24])
        elif cid == b"data":
            # a writer that was not closed leaves the size at 0: take the rest of the file
            pcm = data[pos + 8 :] if size == 0 else data[pos + 8 : pos + 8 + size]
            break
        pos += 8 + size + (size & 1)
    if pcm is None or bits != 16 or ch < 1:
        sys.exit(f"listen: {path}: expected 16-bit PCM (channels {ch}, bits {bits})")
    n = len(pcm) // (2 * ch)
    return rate, np.frombuffer(pcm[: n * 2 * ch], dtype="<i2").reshape(-1, ch).astype(np.float64) / 32768.0


def db(v):
    return 20 * np.log10(np.maximum(v, 1e-9))


def a_weight(f):
    """IEC A-weighting: how loud the ear hears each frequency (amplitude factor)."""
    f2 = f * f
    ra = (12194.0**2 * f2 * f2) / ((f2 + 20.6**2) * np.sqrt((f2 + 107.7**2) * (f2 + 737.9**2)) * (f2 + 12194.0**2))
    return ra * 10 ** (2.0 / 20)


def band(sig, rate, lo, hi):
    f = np.fft.rfftfreq(len(sig), 1 / rate)
    return np.fft.irfft(np.fft.rfft(sig) * ((f >= lo) & (f < hi)), len(sig))


def read_trace(folder):
    line_re = re.compile(r"(play|loop) ([\d.]+) (\S+) volume=([\d.]+) pitch=([\d.]+) spatial=(\d) "
                         r"distance=([\d.]+) minDistance=([\d.]+) object=(.*)")
    plays, loops = [], {}
    path = os.path.join(folder, "trace.txt")
    with open(path) as f:
        for n, line in enumerate(f, 1):
            m = line_re.match(line.rstrip("\n"))
            if not m:
                sys.exit(f"listen: {path}:{n}: not a trace line: {line.strip()!r}")
            kind, clock, clip = m[1], float(m[2]), m[3]
            volume, pitch, spatial, dist, mind = float(m[4]), float(m[5]), int(m[6]), float(m[7]), float(m[8])
            gain = volume * (min(1.0, mind / dist) if spatial and dist > 0 else 1.0)
            if kind == "play":
                plays.append((clock, clip, pitch, gain))
            else:
                loops.setdefault((clip, m[9]), []).append((clock, pitch, gain))
    return plays, loops


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    rate, raw = read_wav(sys.argv[1])
    plays, loops = read_trace(sys.argv[2])
    x = raw.mean(axis=1)
    dur = len(x) / rate
    print(f"mix: {dur:.1f} s at {rate} Hz; {len(plays)} sounds started")

    # ---- levels
    blk = int(0.01 * rate)
    pk = np.abs(raw[: len(raw) // blk * blk]).reshape(-1, blk * raw.shape[1]).max(axis=1)
    win = int(0.1 * rate)
    rms = np.sqrt((x[: len(x) // win * win].reshape(-1, win) ** 2).mean(axis=1))
    print(f"peak {db(np.abs(raw).max()):.1f} dBFS; clipped samples {int((np.abs(raw) >= 32767 / 32768).sum())}; "
          f"10 ms blocks over -1 dBFS (OpenAL's limiter at work) {int((pk > 10 ** (-1 / 20)).sum())}, "
          f"over -3 dBFS {int((pk > 10 ** (-3 / 20)).sum())}")
    print(f"RMS per 0.1 s: median {db(np.median(rms)):.1f}, 95th percentile {db(np.percentile(rms, 95)):.1f}, "
          f"loudest {db(rms.max()):.1f} dBFS")
    silent, runs, start = rms < 10 ** (-60 / 20), [], None
    for i, s in enumerate(list(silent) + [False]):
        if s and start is None:
            start = i
        elif not s and start is not None:
            if i - start >= 10:
                runs.append(f"{start / 10:.1f}-{i / 10:.1f}")
            start = None
    print("silent (under -60 dBFS) for 1 s or more:", ", ".join(runs) or "never")

    # ---- the trace's clock against the file's: onsets in 3-10 kHz, where clicks and cracks live
    hop = int(0.005 * rate)
    xh = band(x, rate, 3000, 10000)
    e = np.sqrt((xh[: len(xh) // hop * hop].reshape(-1, hop) ** 2).mean(axis=1))
    before = np.convolve(e, np.ones(6) / 6, mode="full")[: len(e)]
    onset = np.concatenate([[0], np.maximum(db(e[1:]) - db(before[:-1]), 0)])
    sharp = np.array([p[0] for p in plays])
    best, offset = -1.0, 0.0
    for off in np.arange(-3, 3, 0.005):
        idx = ((sharp + off) * rate / hop).astype(int)
        idx = idx[(idx > 4) & (idx < len(onset) - 5)]
        score = sum(onset[i - 2 : i + 4].max() for i in idx)
        if score > best:
            best, offset = score, off
    # the two clocks drift a little (start-up, stalls): refine at every strong onset within 60 ms
    at, offs = [], []
    for t in sharp:
        i0 = int((t + offset) * rate / hop)
        if 12 <= i0 < len(onset) - 13:
            j = int(np.argmax(onset[i0 - 12 : i0 + 13])) - 12
            if onset[i0 + j] > 6:
                at.append(t)
                offs.append(offset + j * hop / rate)
    offs = np.array([np.median(offs[max(0, k - 2) : k + 3]) for k in range(len(offs))])

    def to_file(t):
        return t + (np.interp(t, at, offs) if at else offset)

    print(f"trace clock -> mix: {offset:+.3f} s ({len(at)} onsets matched)")

    def seg(t0, t1):
        return x[int(max(0.0, t0) * rate) : int(min(dur, t1) * rate)]

    # ---- what each clip adds in its own spectrum
    nfft, wlen = 8192, int(0.15 * rate)
    fm = np.fft.rfftfreq(nfft, 1 / rate)
    han = np.hanning(wlen)
    specs = {}
    for clip in {p[1] for p in plays}:
        path = os.path.join(sys.argv[2], clip + ".wav")
        if os.path.exists(path):
            crate, c = read_wav(path)
            c = c[: int(0.15 * crate), 0]
            specs[clip] = (np.fft.rfftfreq(nfft, 1 / crate), np.abs(np.fft.rfft(c * np.hanning(len(c)), nfft)) ** 2)

    def power(t0):
        s = seg(t0, t0 + 0.15)
        return np.abs(np.fft.rfft(s * han, nfft)) ** 2 if len(s) == wlen else None

    print("\neach sound against the 0.15 s before it, in its own spectrum as the ear hears it "
          "(3 dB or more: heard); gain = volume x distance")
    rises = {}
    for t, clip, pitch, gain in plays:
        if clip not in specs:
            continue
        t = to_file(t)
        after, before_it = power(t), power(t - 0.16)
        if after is None or before_it is None:
            continue
        fc, pc = specs[clip]
        w = np.interp(fm / pitch, fc, pc, right=0) * a_weight(fm) ** 2
        w /= max(w.sum(), 1e-20)
        rises.setdefault(clip, []).append((10 * np.log10((w * after).sum() / max((w * before_it).sum(), 1e-20)), gain))
    for clip, v in sorted(rises.items()):
        r, g = np.array(v).T
        print(f"  {clip:10s} {len(r):4d} plays: rise median {np.median(r):+5.1f} dB, 10th percentile "
              f"{np.percentile(r, 10):+5.1f} dB, heard {100 * (r >= 3).mean():3.0f}%; gain median {db(np.median(g)):6.1f} dB")

    # ---- the engine: its heard note against its voice's pitch
    engine_wav = os.path.join(sys.argv[2], "engine.wav")
    engines = sorted(((len(v), k) for k, v in loops.items() if k[0] == "engine"), reverse=True)
    if engines and os.path.exists(engine_wav):
        crate, c = read_wav(engine_wav)
        c = c[:, 0]
        engine_spectrum = np.abs(np.fft.rfft(c * np.hanning(len(c)), 1 << 17))
        freqs = np.fft.rfftfreq(1 << 17, 1 / crate)
        cands = np.arange(20, 130, 0.5)

        def f0_of(spectrum, fr, lowest=0.0):
            s = spectrum * (fr >= lowest)
            k_max = 40 if lowest else 12
            score = [sum(np.interp(k * f, fr, s) / (1 if lowest else k**0.25) for k in range(1, k_max + 1)) for f in cands]
            return cands[int(np.argmax(score))]

        base = f0_of(engine_spectrum, freqs)
        key = engines[0][1]
        lt = to_file(np.array([r[0] for r in loops[key]]))
        lp = np.array([r[1] for r in loops[key]])
        lg = np.array([r[2] for r in loops[key]])
        print(f"\nengine (\"{key[1]}\"): the clip's note {base:.1f} Hz at pitch 1; voice gain median {db(np.median(lg)):.1f} dB "
              f"({db(lg.min()):.1f} to {db(lg.max()):.1f})")
        n = int(0.5 * rate)
        fw = np.fft.rfftfreq(1 << 16, 1 / rate)
        rows = []
        for t in np.arange(lt[0] + 0.5, lt[-1] - 0.5, 0.25):
            s = seg(t, t + 0.5)
            if len(s) < n:
                continue
            sp = np.abs(np.fft.rfft(s * np.hanning(len(s)), 1 << 16))
            rows.append((base * np.interp(t + 0.25, lt, lp), f0_of(sp, fw), f0_of(sp, fw, 250.0)))
        if rows:
            r = np.array(rows)
            for col, label in ((1, "full-range speakers"), (2, "a small speaker (nothing below 250 Hz)")):
                ok = np.abs(r[:, col] - r[:, 0]) < 0.06 * r[:, 0]
                cc = np.corrcoef(r[:, 0], r[:, col])[0, 1] if r[:, 0].std() > 0 else float("nan")
                print(f"  on {label}: heard note within 6% of the voice's in {100 * ok.mean():.0f}% of "
                      f"{len(r)} half-second windows, correlation {cc:.2f}")
            print(f"  the voice's note ran {r[:, 0].min():.1f} to {r[:, 0].max():.1f} Hz")

    # ---- sharp steps that no sound's start explains
    d2 = np.abs(np.diff(x, 2))
    b = int(0.02 * rate)
    nb = len(d2) // b
    blocks = d2[: nb * b].reshape(nb, b)
    step = (blocks.max(axis=1) > 30 * np.maximum(np.median(blocks, axis=1), 1e-5)) & (blocks.max(axis=1) > 0.02)
    bt = np.arange(nb) * b / rate
    attack = np.zeros(nb, bool)
    for t, clip, _, _ in plays:
        t = to_file(t)
        attack |= (bt > t - 0.03) & (bt < t + (0.85 if clip == "explosion" else 0.1))  # a blast crackles
    odd = np.nonzero(step & ~attack)[0]
    print(f"\nsharp steps (a sample step 30x its 20 ms median): {int(step.sum())} blocks, "
          f"{len(odd)} outside a sound's attack" + (": " + ", ".join(f"{bt[i]:.2f} s" for i in odd[:12]) if len(odd) else ""))


main()
