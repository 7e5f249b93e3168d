#!/usr/bin/env python3
"""Event-to-sound latency and CPU per key press of tinko on a private X server.

Injects key presses through XTEST (and window events with wmctrl) while the real tinko runs
with capture audio, then matches the sound log's start times with the injection times. The same
presses are fed to bucklespring (audio to OpenAL's null device) for a CPU comparison.

usage: desktop_latency.py BUILD_BIN_DIR [PRESSES]
"""
import ctypes
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
import wave

BIN = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/bin")
PRESSES = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
GAP_S = 0.012  # between presses: faster than any typist, slower than the click sound's start


def write_wave(path, ms):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(22050)
        w.writeframes(bytes([128]) * (22050 * ms // 1000))


def cpu_and_wakeups(pid):
    """CPU seconds and times scheduled in, summed over the process's threads: the scheduler's
    own account, to the nanosecond (/proc/PID/stat counts in 10 ms ticks, too coarse for a
    thousand short wake-ups)."""
    cpu = wakeups = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                run_ns, _, slices = f.read().split()[:3]
        except OSError:
            continue  # the thread ended
        cpu += int(run_ns)
        wakeups += int(slices)
    return cpu / 1e9, wakeups


def cpu_seconds(pid):
    return cpu_and_wakeups(pid)[0]


ROUNDS = 3


def measure(programs, xt):
    """Feeds the same presses to every program running at once (so each pays for the same
    machine, the other one and the X server included), in ROUNDS rounds of PRESSES presses, and
    prints each one's median CPU time and wake-ups per press."""
    feed(xt, 20)
    time.sleep(0.3)
    rounds = {label: [] for label in programs}
    for _ in range(ROUNDS):
        before = {label: cpu_and_wakeups(pid) for label, pid in programs.items()}
        feed(xt, PRESSES)
        time.sleep(0.5)
        for label, pid in programs.items():
            cpu1, wake1 = cpu_and_wakeups(pid)
            cpu0, wake0 = before[label]
            rounds[label].append(((cpu1 - cpu0) * 1e6 / PRESSES, (wake1 - wake0) / PRESSES))
    for label, figures in rounds.items():
        cpu = statistics.median(f[0] for f in figures)
        wakeups = statistics.median(f[1] for f in figures)
        spread = ", ".join(f"{f[0]:.1f}" for f in figures)
        print(f"  {label}: {cpu:.1f} ms per 1000 presses (rounds: {spread}), "
              f"{wakeups:.2f} wake-ups per press")


def start_xvfb(tmp):
    out = open(os.path.join(tmp, "xvfb.out"), "w+")
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24",
                             "-nolisten", "tcp"], stdout=out, stderr=subprocess.DEVNULL)
    for _ in range(200):
        out.seek(0)
        number = out.read().strip()
        if number:
            return xvfb, ":" + number
        time.sleep(0.05)
    raise SystemExit("Xvfb did not start")


class Xtest:
    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.dpy = self.x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise SystemExit("cannot open " + display)
        self.keycode = self.x11.XKeysymToKeycode(self.dpy, 0x61)  # 'a'

    def press(self):
        """Presses and releases the key; returns the wall-clock ms of the press."""
        self.xtst.XTestFakeKeyEvent(self.dpy, self.keycode, 1, 0)
        self.x11.XSync(self.dpy, 0)
        t = time.time() * 1000.0
        self.xtst.XTestFakeKeyEvent(self.dpy, self.keycode, 0, 0)
        self.x11.XSync(self.dpy, 0)
        return t


def sound_starts(capture, wave_name):
    import json
    starts = []
    with open(os.path.join(capture, "sound.log")) as f:
        for line in f:
            r = json.loads(line)
            if r["event"] == "start" and r["source"].endswith(wave_name):
                starts.append(r["t"])
    return starts


def percentile(values, p):
    values = sorted(values)
    return values[min(len(values) - 1, int(round(p / 100.0 * (len(values) - 1))))]


def feed(xt, n):
    times = []
    for _ in range(n):
        times.append(xt.press())
        time.sleep(GAP_S)
    return times


def main():
    tmp = tempfile.mkdtemp(prefix="desktop-bench-")
    procs = []
    try:
        xvfb, display = start_xvfb(tmp)
        procs.append(xvfb)
        env = dict(os.environ, DISPLAY=display)
        procs.append(subprocess.Popen(["openbox"], env=env, stderr=subprocess.DEVNULL))
        time.sleep(1.0)
        for d in ("run", "win", "cap", "snd"):
            os.mkdir(os.path.join(tmp, d))
        os.chmod(os.path.join(tmp, "run"), 0o700)
        snd = os.path.join(tmp, "snd")
        for key in ("KeyClick", "AppMaximize", "AppUnZoom"):
            write_wave(os.path.join(snd, key + ".wav"), 5)
        with open(os.path.join(tmp, "win", "tinko.ini"), "w") as f:
            f.write(f"[systemsounds]\nKeyClick={snd}/KeyClick.wav\n[appsounds]\n"
                    f"AppMaximize={snd}/AppMaximize.wav\nAppUnZoom={snd}/AppUnZoom.wav\n")
        capture = os.path.join(tmp, "cap")
        tenv = dict(env, WIN16_DISPLAY="headless", WIN16_AUDIO="capture:" + capture,
                    XDG_RUNTIME_DIR=os.path.join(tmp, "run"), WIN16_WINDIR=os.path.join(tmp, "win"))
        tinko = subprocess.Popen([os.path.join(BIN, "tinko")], env=tenv, stderr=subprocess.DEVNULL)
        procs.append(tinko)
        time.sleep(2.5)
        xt = Xtest(display)

        # Keys.
        feed(xt, 20)  # warm-up: the click cache fills, pages fault in
        time.sleep(0.5)
        before = len(sound_starts(capture, "KeyClick.wav"))
        cpu0, wall0 = cpu_seconds(tinko.pid), time.time()
        times = feed(xt, PRESSES)
        time.sleep(0.5)
        tinko_cpu = cpu_seconds(tinko.pid) - cpu0
        wall = time.time() - wall0
        # The same time without presses: what the process spends anyway (audio clock, mixer).
        cpu0 = cpu_seconds(tinko.pid)
        time.sleep(wall)
        idle_cpu = cpu_seconds(tinko.pid) - cpu0
        starts = sound_starts(capture, "KeyClick.wav")[before:]
        lat = [s - t for t, s in zip(times, starts)]
        print(f"key presses: {PRESSES} injected, {len(starts)} click sounds started")
        if lat:
            print(f"  key press -> sound start: median {statistics.median(lat):.3f} ms, "
                  f"p99 {percentile(lat, 99):.3f} ms, max {max(lat):.3f} ms")
        print(f"  tinko CPU with the capture device (it logs and keeps every sound): "
              f"{tinko_cpu * 1000.0 / PRESSES * 1000.0:.1f} ms per 1000 presses "
              f"({idle_cpu * 1000.0:.1f} ms in the same {wall:.1f} s without presses)")

        # Window events: maximize and un-maximize an xlogo, timed from the request.
        logo = subprocess.Popen(["xlogo"], env=env)
        procs.append(logo)
        time.sleep(1.5)
        wid = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "XLogo"], env=env,
                             capture_output=True, text=True).stdout.split()[0]
        wtimes = []
        for i in range(20):
            action = "add" if i % 2 == 0 else "remove"
            wtimes.append(time.time() * 1000.0)
            subprocess.run(["wmctrl", "-i", "-r", wid, "-b",
                            action + ",maximized_vert,maximized_horz"], env=env)
            time.sleep(0.6)
        wstarts = sorted(sound_starts(capture, "AppMaximize.wav") +
                         sound_starts(capture, "AppUnZoom.wav"))
        wlat = [s - t for t, s in zip(wtimes, wstarts)]
        print(f"window events: 20 requested, {len(wstarts)} sounds started")
        if wlat:
            print(f"  wmctrl request -> sound start (window manager included): median "
                  f"{statistics.median(wlat):.3f} ms, p99 {percentile(wlat, 99):.3f} ms")

        # CPU side by side with bucklespring, both fed the same presses at the same time, each
        # sound going to a null device (OpenAL's for bucklespring).
        tinko.send_signal(signal.SIGTERM)
        tinko.wait(10)
        nenv = dict(tenv, WIN16_AUDIO="null")
        quiet = subprocess.Popen([os.path.join(BIN, "tinko")], env=nenv, stderr=subprocess.DEVNULL)
        procs.append(quiet)
        programs = {"tinko CPU with the null audio device": quiet.pid}
        buckle = shutil.which("buckle") or "/usr/games/buckle"
        if os.path.exists(buckle):
            benv = dict(env, ALSOFT_DRIVERS="null")
            b = subprocess.Popen([buckle], env=benv, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
            procs.append(b)
            programs["bucklespring CPU"] = b.pid
        else:
            print("  bucklespring is not installed; no comparison")
        time.sleep(2.5)
        if "bucklespring CPU" in programs and b.poll() is not None:
            print("  bucklespring did not keep running; no comparison")
            del programs["bucklespring CPU"]
        measure(programs, xt)
    finally:
        for p in reversed(procs):
            if p.poll() is None:
                p.send_signal(signal.SIGTERM)
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
