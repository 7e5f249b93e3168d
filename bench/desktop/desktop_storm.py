#!/usr/bin/env python3
"""A storm of windows: how many openings and closings tinko hears, and what it holds.

On a private X server with openbox, the tests' own X client opens COUNT top-level windows at
once, then closes them all, ROUNDS times, while the real tinko runs. Each round prints how many
openings and closings reached tinko's window hook (the goal is all of them); before and after,
tinko's X connections as the server counts them and its resident memory.

usage: desktop_storm.py BUILD_BIN_DIR [COUNT] [ROUNDS]
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

BIN = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/bin")
COUNT = int(sys.argv[2]) if len(sys.argv) > 2 else 200
ROUNDS = int(sys.argv[3]) if len(sys.argv) > 3 else 3
PAUSE_MS = 6000  # each phase of a round: long enough for the window manager to take them all


def start_xvfb(tmp):
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24",
                             "-nolisten", "tcp"], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL)
    number = xvfb.stdout.readline().decode().strip()
    if not number.isdigit():
        raise SystemExit("Xvfb did not start")
    return xvfb, ":" + number


def wait_for(pred, timeout):
    end = time.time() + timeout
    while time.time() < end:
        if pred():
            return True
        time.sleep(0.02)
    return False


def connections(env, pid):
    out = subprocess.run([os.path.join(BIN, "desktop_xclient"), "clients", str(pid)], env=env,
                         capture_output=True, text=True).stdout.strip()
    return int(out) if out.isdigit() else -1


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return -1


def hook_calls(trace):
    """CBT window creations and destructions that reached tinko's hook, so far."""
    opened = closed = 0
    try:
        with open(trace, errors="replace") as f:
            for line in f:
                if "hook 5 code 3 " in line:
                    opened += 1
                elif "hook 5 code 4 " in line:
                    closed += 1
    except OSError:
        pass
    return opened, closed


def settled(trace, within):
    """The hook counts once they have not changed for 1.5 s (or `within` seconds have passed)."""
    end = time.time() + within
    last, since = hook_calls(trace), time.time()
    while time.time() < end and time.time() - since < 1.5:
        time.sleep(0.05)
        now = hook_calls(trace)
        if now != last:
            last, since = now, time.time()
    return last


def openbox_session(tmp, procs):
    """Xvfb with openbox, and the Windows and runtime directories under `tmp`; the environment
    of a program on that display. The servers are added to `procs`."""
    xvfb, display = start_xvfb(tmp)
    procs.append(xvfb)
    env = dict(os.environ, DISPLAY=display)
    procs.append(subprocess.Popen(["openbox"], env=env, stderr=subprocess.DEVNULL))
    wait_for(lambda: subprocess.run(["wmctrl", "-m"], env=env, capture_output=True)
             .returncode == 0, 10)
    for d in ("win", "run"):
        os.makedirs(os.path.join(tmp, d), mode=0o700)
    return env


def main():
    if not shutil.which("Xvfb") or not shutil.which("openbox"):
        print("Xvfb or openbox is not installed: no storm figures")
        return
    tmp = tempfile.mkdtemp(prefix="tinko-storm-")
    procs = []
    try:
        env = openbox_session(tmp, procs)
        trace = os.path.join(tmp, "trace.log")
        tenv = dict(env, WIN16_DISPLAY="headless", WIN16_AUDIO="null", WIN16_FAULTS="none",
                    WIN16_WINDIR=os.path.join(tmp, "win"), XDG_RUNTIME_DIR=os.path.join(tmp, "run"),
                    WIN16_TRACE="hook", WIN16_TRACE_FILE=trace)
        tinko = subprocess.Popen([os.path.join(BIN, "tinko")], env=tenv, stderr=subprocess.DEVNULL)
        procs.append(tinko)
        if not wait_for(lambda: connections(env, tinko.pid) >= 2, 15):
            raise SystemExit("tinko did not connect to the X server")
        time.sleep(0.5)
        conns0, rss0 = connections(env, tinko.pid), resident_kib(tinko.pid)
        base_open, base_close = hook_calls(trace)
        first_open, first_close = base_open, base_close

        out = os.path.join(tmp, "storm.out")
        with open(out, "w") as f:
            storm = subprocess.Popen([os.path.join(BIN, "desktop_xclient"), "storm", str(COUNT),
                                      str(ROUNDS), str(PAUSE_MS)], env=env, stdout=f)
        procs.append(storm)

        def seen(line):
            return wait_for(lambda: line + "\n" in open(out).read(), 60)

        print(f"  {COUNT} windows opened and closed, {ROUNDS} rounds, under openbox:")
        for r in range(ROUNDS):
            seen(f"opened {r}")
            settled(trace, PAUSE_MS * 0.9 / 1000)
            seen(f"closed {r}")
            # A window manager that lags may list some windows only while they are closed.
            opened, closed = settled(trace, PAUSE_MS * 0.9 / 1000)
            round_open, round_close = opened - base_open, closed - base_close
            base_open, base_close = opened, closed
            print(f"  round {r + 1}: opens heard {round_open}/{COUNT}, "
                  f"closes heard {round_close}/{COUNT}")
        storm.wait(timeout=30)
        total_open, total_close = settled(trace, 10)
        total_open -= first_open
        total_close -= first_close
        conns1, rss1 = connections(env, tinko.pid), resident_kib(tinko.pid)
        print(f"  all rounds, once all is settled: opens heard {total_open}/{COUNT * ROUNDS}, "
              f"closes heard {total_close}/{COUNT * ROUNDS}")
        print(f"  tinko's X connections: {conns0} before, {conns1} after")
        print(f"  tinko's resident memory: {rss0} KiB before, {rss1} KiB after")
    finally:
        for p in reversed(procs):
            if p.poll() is None:
                p.send_signal(signal.SIGTERM)
                try:
                    p.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    p.kill()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
