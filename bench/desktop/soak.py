#!/usr/bin/env python3
"""Soak: a long run of window events and key presses through the real tinko, and what tinko
holds before and after.

On a private X server with openbox, tinko runs (headless display, null audio device: its sounds
are really mixed) with a sound for each window opening and closing and for each key press.
The events come from programs on the platform, relayed to tinko's hooks through the window
station (win16demo opening and closing windows and pressing keys in them), and from X11
(desktop_xclient's windows under openbox, key presses through XTEST). Before (after a
warm-up) and after (once tinko has been idle for a moment): tinko's resident memory, descriptors
and threads, and how many of the events reached its hooks (from its hook trace).

usage: soak.py BUILD_BIN_DIR [WINDOW_EVENTS] [KEY_PRESSES]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from desktop_latency import Xtest, cpu_and_wakeups, stop, write_wave
from desktop_storm import openbox_session, resident_kib, wait_for

BIN = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/bin")
WINDOW_EVENTS = int(sys.argv[2]) if len(sys.argv) > 2 else 100_000
KEY_PRESSES = int(sys.argv[3]) if len(sys.argv) > 3 else 1_000_000
STORM_WINDOWS = 250  # X11 windows opened at once, then closed, per round
STORM_PAUSE_MS = 1000  # for openbox to take them all
PLATFORM_KEY_SHARE = 20  # one key press in so many comes from a platform program


class Presses(Xtest):
    def presses(self, count):
        """`count` presses and releases as fast as the server takes them."""
        fake, dpy, key = self.xtst.XTestFakeKeyEvent, self.dpy, self.keycode
        for i in range(count):
            fake(dpy, key, 1, 0)
            fake(dpy, key, 0, 0)
            if i % 500 == 499:
                self.x11.XSync(dpy, 0)
        self.x11.XSync(dpy, 0)


class Tinko:
    def __init__(self, env, tmp):
        self.trace = os.path.join(tmp, "trace.log")
        self.env = dict(env, WIN16_TRACE="hook", WIN16_TRACE_FILE=self.trace)
        self.proc = subprocess.Popen([os.path.join(BIN, "tinko")], env=self.env,
                                     stderr=subprocess.DEVNULL)
        self.pid = self.proc.pid
        self.read_at, self.counts = 0, {"open": 0, "close": 0, "key": 0}

    def hooks(self):
        """Window openings, closings and key presses that reached tinko's hooks so far."""
        with open(self.trace, "rb") as f:
            f.seek(self.read_at)
            data = f.read()
        end = data.rfind(b"\n") + 1
        self.read_at += end
        for line in data[:end].split(b"\n"):
            at = line.find(b" hook ")
            if at < 0:
                continue
            words = line[at + 1:].split()
            if words[1:4] == [b"5", b"code", b"3"]:
                self.counts["open"] += 1
            elif words[1:4] == [b"5", b"code", b"4"]:
                self.counts["close"] += 1
            elif words[1:4] == [b"2", b"code", b"0"] and int(words[7], 16) < 0x80000000:
                self.counts["key"] += 1
        return dict(self.counts)

    def cpu(self):
        return sum(cpu for cpu, _ in cpu_and_wakeups(self.pid).values())

    def settle(self, quiet_s=1.5, within_s=600):
        """Waits until tinko has used no CPU worth counting for `quiet_s`."""
        end = time.time() + within_s
        last, since = self.cpu(), time.time()
        while time.time() < end and time.time() - since < quiet_s:
            time.sleep(0.1)
            now = self.cpu()
            if now - last > 0.002:  # 2 ms in 100 ms: still working
                last, since = now, time.time()

    def holds(self):
        rss = resident_kib(self.pid)
        fds = len(os.listdir(f"/proc/{self.pid}/fd"))
        threads = len(os.listdir(f"/proc/{self.pid}/task"))
        return rss, fds, threads


def demo(env, *commands):
    subprocess.run([os.path.join(BIN, "win16demo"), *commands], env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def storm(env, events):
    rounds = max(1, events // (2 * STORM_WINDOWS))
    subprocess.run([os.path.join(BIN, "desktop_xclient"), "storm", str(STORM_WINDOWS), str(rounds),
                    str(STORM_PAUSE_MS)], env=env, check=True, stdout=subprocess.DEVNULL)
    return rounds * STORM_WINDOWS * 2


def run_events(env, xtest, tinko, window_events, key_presses, report=False):
    """The window events half from platform programs, half from X11; the key presses mostly from
    X11 (a platform program presses a key in some milliseconds: a relayed hook call each for the
    press and the release). Returns what was sent."""
    pairs = window_events // 4
    platform_keys = key_presses // PLATFORM_KEY_SHARE
    phases = [
        ("platform windows", lambda: demo(env, "repeat", str(pairs), "open", "close") or pairs * 2),
        ("platform keys", lambda: demo(env, "repeat", str(platform_keys), "key") or platform_keys),
        ("X11 windows", lambda: storm(env, window_events // 2)),
        ("X11 keys", lambda: xtest.presses(key_presses - platform_keys) or key_presses - platform_keys),
    ]
    sent = []
    for name, run in phases:
        started = time.time()
        sent.append(run())
        tinko.settle()
        if report:
            print(f"  {name}: {sent[-1]} in {time.time() - started:.1f} s")
    return {"open": pairs + sent[2] // 2, "close": pairs + sent[2] // 2, "key": key_presses}


def main():
    for tool in ("Xvfb", "openbox"):
        if not shutil.which(tool):
            print(f"{tool} is not installed: no soak figures")
            return
    tmp = tempfile.mkdtemp(prefix="tinko-soak-")
    procs = []
    try:
        env = openbox_session(tmp, procs)
        click = os.path.join(tmp, "click.wav")
        write_wave(click, 20)
        with open(os.path.join(tmp, "win", "tinko.ini"), "w") as f:
            f.write(f"[systemsounds]\nSystemStart=\nSystemExit=\nKeyClick={click}\n"
                    f"[appsounds]\nAppOpen={click}\nAppClose={click}\n")
        tenv = dict(env, WIN16_DISPLAY="headless", WIN16_AUDIO="null", WIN16_FAULTS="none",
                    WIN16_WINDIR=os.path.join(tmp, "win"), XDG_RUNTIME_DIR=os.path.join(tmp, "run"))
        tinko = Tinko(tenv, tmp)
        procs.append(tinko.proc)
        denv = dict(tenv, WIN16_TRACE="")
        if not wait_for(lambda: subprocess.run([os.path.join(BIN, "win16ctl"), "wait", "TinkoClass",
                                                "1000"], env=denv, capture_output=True)
                        .returncode == 0, 20):
            raise SystemExit("tinko did not start")
        xtest = Presses(env["DISPLAY"])

        run_events(denv, xtest, tinko, 400, 2000)  # warm-up: every path used once
        before = tinko.holds()
        heard_before = tinko.hooks()
        print(f"  {WINDOW_EVENTS} window events and {KEY_PRESSES} key presses, from platform "
              f"programs and from X11 under openbox:")
        sent = run_events(denv, xtest, tinko, WINDOW_EVENTS, KEY_PRESSES, report=True)
        after = tinko.holds()
        heard = {k: v - heard_before[k] for k, v in tinko.hooks().items()}

        for kind in ("open", "close", "key"):
            print(f"  {kind:5} heard by tinko's hooks: {heard[kind]}/{sent[kind]}")
        print(f"  resident memory: {before[0]} KiB before, {after[0]} KiB after "
              f"({after[0] - before[0]:+d} KiB)")
        print(f"  descriptors: {before[1]} before, {after[1]} after; "
              f"threads: {before[2]} before, {after[2]} after")
    finally:
        for p in reversed(procs):
            stop(p)
        shutil.rmtree(tmp, ignore_errors=True)

if __name__ == "__main__":
    main()
