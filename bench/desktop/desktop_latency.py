#!/usr/bin/env python3
"""Event-to-sound latency and CPU per key press of tinko on a private X server.

For each display driver (SDL, then headless):
- latency: key presses injected through XTEST (and window events with wmctrl) while the real
  tinko runs with capture audio; the sound log's start times are matched with the times the
  requests were made;
- CPU: the same presses fed at once to tinko (its sounds really playing, on SDL's dummy audio
  device) and to bucklespring (on OpenAL's null device), with another program's window
  focused, in rounds; each round gives a ratio, and the median of the ratios is the figure, since
  on a shared machine whole rounds vary twofold;
- beside them key_reader, which only reads the key events: the floor any such program pays;
  tinko's CPU and wake-ups are shown by thread as well;
- the CPU comparison once more with both programs on a sound server, as on a user's desktop: a
  private PulseAudio with a null sink (when pulseaudio is installed), whose own CPU is shown.

usage: desktop_latency.py BUILD_BIN_DIR [PRESSES]
"""
import ctypes
import json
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
ROUNDS = int(os.environ.get("WIN16_BENCH_ROUNDS", "3"))
GAP_S = 0.012  # between presses: faster than any typist, slower than the click sound's start
BUCKLE = shutil.which("buckle") or "/usr/games/buckle"


def write_wave(path, ms):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(22050)
        w.writeframes(bytes([128]) * (22050 * ms // 1000))


def cpu_and_wakeups(pid):
    """CPU seconds and times scheduled in of each of the process's threads, by thread name: the
    scheduler's own account, to the nanosecond (/proc/PID/stat counts in 10 ms ticks, too coarse
    for a thousand short wake-ups)."""
    threads = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                name = f.read().strip()
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                run_ns, _, slices = f.read().split()[:3]
        except OSError:
            continue  # the thread ended
        cpu, wakeups = threads.get(name, (0.0, 0))
        threads[name] = (cpu + int(run_ns) / 1e9, wakeups + int(slices))
    return threads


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
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.dpy = self.x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise SystemExit("cannot open " + display)
        self.keycode = self.x11.XKeysymToKeycode(self.dpy, 0x61)  # 'a'

    def press(self):
        """Presses and releases the key; returns the wall-clock ms at which the press was asked
        for (taken after the server answered, it could come after the sound had started)."""
        t = time.time() * 1000.0
        self.xtst.XTestFakeKeyEvent(self.dpy, self.keycode, 1, 0)
        self.x11.XSync(self.dpy, 0)
        self.xtst.XTestFakeKeyEvent(self.dpy, self.keycode, 0, 0)
        self.x11.XSync(self.dpy, 0)
        return t


def feed(xt, n):
    times = []
    for _ in range(n):
        times.append(xt.press())
        time.sleep(GAP_S)
    return times


def sound_starts(capture, wave_name):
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


def matched(requests, starts, window_ms):
    """Latency of each request to the first sound that started after it, within the window."""
    lat, i = [], 0
    for t in requests:
        while i < len(starts) and starts[i] < t:
            i += 1
        if i < len(starts) and starts[i] - t <= window_ms:
            lat.append(starts[i] - t)
            i += 1
    return lat


class Desktop:
    """A private X server with openbox, the sounds, and tinko's Windows directory."""

    def __init__(self, tmp, sound_server=False):
        self.tmp = tmp
        self.procs = []
        xvfb, self.display = start_xvfb(tmp)
        self.procs.append(xvfb)
        self.env = dict(os.environ, DISPLAY=self.display)
        self.spawn(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)
        for d in ("run", "win", "snd"):
            os.mkdir(os.path.join(tmp, d))
        os.chmod(os.path.join(tmp, "run"), 0o700)
        self.pulse = None
        self.sdl_audio, self.openal = "dummy", "null"
        if sound_server:
            self.env["XDG_RUNTIME_DIR"] = os.path.join(tmp, "run")
            self.pulse = self.spawn(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                                     "--load=module-null-sink",
                                     "--load=module-native-protocol-unix"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.sdl_audio, self.openal = "pulseaudio", "pulse"
            time.sleep(1.5)
        snd = os.path.join(tmp, "snd")
        for key in ("KeyClick", "AppMaximize", "AppUnZoom"):
            write_wave(os.path.join(snd, key + ".wav"), 5)
        with open(os.path.join(tmp, "win", "tinko.ini"), "w") as f:
            f.write(f"[systemsounds]\nKeyClick={snd}/KeyClick.wav\n[appsounds]\n"
                    f"AppMaximize={snd}/AppMaximize.wav\nAppUnZoom={snd}/AppUnZoom.wav\n")
        self.xt = Xtest(self.display)
        # Another program has the keyboard focus, as when a user types into it.
        self.logo = self.spawn(["xlogo"])
        time.sleep(1.5)
        self.logo_id = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "XLogo"],
                                      env=self.env, capture_output=True,
                                      text=True).stdout.split()[0]

    def spawn(self, argv, env=None, **kw):
        p = subprocess.Popen(argv, env=env or self.env, **kw)
        self.procs.append(p)
        return p

    def focus_logo(self):
        subprocess.run(["xdotool", "windowactivate", "--sync", self.logo_id], env=self.env,
                       stderr=subprocess.DEVNULL)

    def tinko(self, display, audio):
        env = dict(self.env, WIN16_DISPLAY=display, WIN16_AUDIO=audio, SDL_AUDIODRIVER=self.sdl_audio,
                   XDG_RUNTIME_DIR=os.path.join(self.tmp, "run"),
                   WIN16_WINDIR=os.path.join(self.tmp, "win"))
        p = self.spawn([os.path.join(BIN, "tinko")], env=env, stderr=subprocess.DEVNULL)
        subprocess.run([os.path.join(BIN, "win16ctl"), "wait", "TinkoClass", "5000"], env=env,
                       stdout=subprocess.DEVNULL)
        time.sleep(1.0)
        return p

    def close(self):
        for p in reversed(self.procs):
            stop(p)


def stop(p):
    if p.poll() is None:
        p.send_signal(signal.SIGTERM)
        try:
            p.wait(10)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()


def latency(desk, display):
    capture = os.path.join(desk.tmp, "cap-" + display)
    tinko = desk.tinko(display, "capture:" + capture)
    desk.focus_logo()
    feed(desk.xt, 20)  # warm-up: the click cache fills, pages fault in
    time.sleep(0.5)
    before = len(sound_starts(capture, "KeyClick.wav"))
    times = feed(desk.xt, PRESSES)
    time.sleep(0.5)
    starts = sound_starts(capture, "KeyClick.wav")[before:]
    lat = matched(times, starts, 1000)
    print(f"  key presses: {PRESSES} injected, {len(starts)} click sounds started")
    if lat:
        print(f"  key press -> sound start: median {statistics.median(lat):.2f} ms, "
              f"p99 {percentile(lat, 99):.2f} ms, max {max(lat):.2f} ms")

    # Window events: maximize and un-maximize the xlogo, timed from the request.
    wtimes = []
    for i in range(10):
        action = "add" if i % 2 == 0 else "remove"
        wtimes.append(time.time() * 1000.0)
        subprocess.run(["wmctrl", "-i", "-r", desk.logo_id, "-b",
                        action + ",maximized_vert,maximized_horz"], env=desk.env)
        time.sleep(0.6)
    wstarts = sorted(sound_starts(capture, "AppMaximize.wav") +
                     sound_starts(capture, "AppUnZoom.wav"))
    wlat = matched(wtimes, wstarts, 600)
    print(f"  window events: 10 requested, {len(wstarts)} sounds started")
    if wlat:
        print(f"  wmctrl request -> sound start (window manager included): median "
              f"{statistics.median(wlat):.2f} ms, max {max(wlat):.2f} ms")
    stop(tinko)


def cpu(desk, display):
    tinko = desk.tinko(display, "sdl")
    programs = {"tinko": tinko}
    if os.path.exists(BUCKLE):
        programs["bucklespring"] = desk.spawn([BUCKLE], env=dict(desk.env, ALSOFT_DRIVERS=desk.openal),
                                              stdout=subprocess.DEVNULL,
                                              stderr=subprocess.DEVNULL)
        time.sleep(2.0)
        if programs["bucklespring"].poll() is not None:
            print("  bucklespring did not keep running; no comparison")
            del programs["bucklespring"]
    else:
        print("  bucklespring is not installed; no comparison")
    # The floor: a program that reads the key events and does nothing else.
    programs["key_reader"] = desk.spawn([os.path.join(BIN, "key_reader")])
    time.sleep(0.5)
    desk.focus_logo()
    feed(desk.xt, 20)
    time.sleep(0.5)
    if desk.pulse:
        programs["pulseaudio"] = desk.pulse
    rounds = {label: [] for label in programs}
    tinko_threads = {}  # thread name: [(ms per 1000 presses, wake-ups per press)] by round
    for _ in range(ROUNDS):
        before = {label: cpu_and_wakeups(p.pid) for label, p in programs.items()}
        feed(desk.xt, PRESSES)
        time.sleep(0.5)
        for label, p in programs.items():
            spent = {}
            for name, (cpu1, wake1) in cpu_and_wakeups(p.pid).items():
                cpu0, wake0 = before[label].get(name, (0.0, 0))
                spent[name] = ((cpu1 - cpu0) * 1e6 / PRESSES, (wake1 - wake0) / PRESSES)
            rounds[label].append((sum(f[0] for f in spent.values()),
                                  sum(f[1] for f in spent.values())))
            if label == "tinko":
                for name, f in spent.items():
                    tinko_threads.setdefault(name, []).append(f)
    for label, figures in rounds.items():
        median = statistics.median(f[0] for f in figures)
        wakeups = statistics.median(f[1] for f in figures)
        spread = ", ".join(f"{f[0]:.1f}" for f in figures)
        print(f"  {label} CPU: {median:.1f} ms per 1000 presses (rounds: {spread}), "
              f"{wakeups:.2f} wake-ups per press")
    busy = [(name, statistics.median(f[0] for f in figures),
             statistics.median(f[1] for f in figures))
            for name, figures in tinko_threads.items()]
    print("    tinko's threads: " + ", ".join(f"{name} {ms:.1f} ms, {w:.2f} wake-ups a press"
                                             for name, ms, w in busy if w >= 0.01))
    if "bucklespring" in rounds:
        ratios = [t[0] / b[0] for t, b in zip(rounds["tinko"], rounds["bucklespring"]) if b[0]]
        print(f"  tinko / bucklespring CPU: median of round ratios {statistics.median(ratios):.2f} "
              f"(rounds: {', '.join(f'{r:.2f}' for r in ratios)})")
        floor = [k[0] / b[0] for k, b in zip(rounds["key_reader"], rounds["bucklespring"]) if b[0]]
        print(f"  key_reader / bucklespring CPU (the floor of any program that sees each press "
              f"and release): median {statistics.median(floor):.2f} "
              f"(rounds: {', '.join(f'{r:.2f}' for r in floor)})")
    for p in programs.values():
        if p is not desk.pulse:
            stop(p)


def main():
    print(f"load average before: {' '.join(open('/proc/loadavg').read().split()[:3])} "
          f"on {os.cpu_count()} cores")
    runs = [("sdl", False), ("headless", False)]
    if shutil.which("pulseaudio"):
        runs.append(("sdl", True))
    else:
        print("pulseaudio is not installed: no figures on a sound server")
    for display, sound_server in runs:
        tmp = tempfile.mkdtemp(prefix="desktop-bench-")
        desk = None
        try:
            desk = Desktop(tmp, sound_server)
            if sound_server:
                print(f"display {display}, another program focused, both on PulseAudio (null sink):")
            else:
                print(f"display {display}, another program focused:")
                latency(desk, display)
            where = "PulseAudio" if sound_server else "SDL's dummy audio device"
            print(f"  CPU side by side, {ROUNDS} rounds of {PRESSES} presses, tinko on {where}:")
            cpu(desk, display)
        finally:
            if desk:
                desk.close()
            shutil.rmtree(tmp, ignore_errors=True)
    print(f"load average after: {' '.join(open('/proc/loadavg').read().split()[:3])}")


if __name__ == "__main__":
    main()
