#!/usr/bin/env python3
"""Kills the real game at random moments of a pay-out and checks the stored data afterwards.

Each trial prepares a data folder, runs `zentavo --script` through the pay-out under strace, which
only slows the writes of the data (every pwrite, fsync, rename and write is held a few milliseconds
on entry, so that the moments between two writes of one pay-out last long enough to be hit), and
sends SIGKILL at a moment drawn uniformly from the time between the step that starts the pay-out
(read from the game's own step lines) and the end of the run, as measured once per pay-out. The
game then starts again on the same folder, and the preferences store (opened read-only) and the
progress file tell whether the reward was paid once, is still offered and unpaid, was lost (marked
used or won, but unpaid) or is paid twice (paid and still offered, or paid more than it gives).

The ranking reward needs the game server: each of its trials starts zentavo-server on 127.0.0.1 with a
database of its own, has this device's player win a period's first place over HTTP, and starts the
server again with its ranking moved one period back, so that the period has finished with the reward
waiting; the game then talks to that server, and it is stopped at the end of the trial.

Exit status 1 when any trial lost or doubled a reward (with --strict), 2 when a trial could not
reach its pay-out.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import random
import re
import select
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import urllib.request

CLOCK = 1767268800  # noon UTC of a Thursday
START = ["clock %d" % CLOCK, "waitfor btnPlay", "wait 60"]
DELAYED_CALLS = "pwrite64,write,fsync,fdatasync,rename,renameat,renameat2,ftruncate,unlink"


SERVER_KEY = "kill-harness-key-0123456789abcdefgh"
DEVICE = "headless-device-0001"  # the headless backend's device
RANK_PERIOD = 7 * 24 * 3600


class GameServer:
    """zentavo-server on 127.0.0.1 and a free port, its database and log in `folder`, its ranking
    periods starting at `start`."""

    def __init__(self, binary, folder, start):
        config = os.path.join(folder, "server.json")
        with open(config, "w", encoding="utf-8") as f:
            json.dump({"key": SERVER_KEY, "threads": 2,
                       "ranking": {"startTime": start, "period": RANK_PERIOD, "userLevel": 2}}, f)
        self.log = os.path.join(folder, "server.log")
        # The log goes on from an earlier server of the trial: only what this one writes names its port.
        start_of_log = os.path.getsize(self.log) if os.path.exists(self.log) else 0
        with open(self.log, "ab") as log:
            self.process = subprocess.Popen(
                [binary, "--listen", "127.0.0.1:0", "--db", "sqlite:" + os.path.join(folder, "server.db"),
                 "--config", config], stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        listening = re.compile(rb"listening on 127\.0\.0\.1:([0-9]+)")
        end = time.monotonic() + 20
        found = None
        while found is None and time.monotonic() < end and self.process.poll() is None:
            time.sleep(0.02)
            with open(self.log, "rb") as log:
                log.seek(start_of_log)
                found = listening.findall(log.read())
            found = found[-1] if found else None
        if found is None:
            self.stop()
            raise RuntimeError("zentavo-server did not start")
        self.url = "http://127.0.0.1:%d/api/" % int(found)

    def post(self, path, body):
        """A POST of this device, signed as the game signs it; the answer's "data"."""
        signature = hashlib.md5(("%s:%s:%s" % (DEVICE, SERVER_KEY, body)).encode()).hexdigest().upper()
        request = urllib.request.Request(self.url + path, data=body.encode(), method="POST", headers={
            "Device-Token": DEVICE, "Bundle-Identifier": "com.kestrune.zentavo", "Api-Signature": signature})
        with urllib.request.urlopen(request, timeout=10) as answer:
            return json.load(answer)["data"]

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(15)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def upload_record(stars, star_reward):
    """The game's upload record of a player with these best stars per open level."""
    records = [[i, n, 0, n, CLOCK] for i, n in enumerate(stars)]
    return json.dumps({"uuid": 0, "stagesInfoStatus": "update", "name": "Killed", "rename": 0, "coin": 0,
                       "stage": len(stars), "items": [3, 0, 0], "signDay": 1, "signTime": 0, "levelReward": 10,
                       "starReward": star_reward, "starSchedule": 0, "is_get_rank": 0, "background": 0,
                       "backgourndList": [0], "onlyGold": False, "stagesInfo": records}, separators=(",", ":"))


def finished_first_place(binary, folder):
    """The server of a trial: this device's player won the first place of a period that has just
    ended, and its reward waits."""
    start = int(time.time()) - 600
    server = GameServer(binary, folder, start)
    try:
        server.post("uploadData", upload_record([3, 3, 0], 0))
        if server.post("uploadData", upload_record([3, 3, 3, 0], 3))["self_rank"] != 1:
            raise RuntimeError("the seeded player has no place")
    finally:
        server.stop()
    return GameServer(binary, folder, start - RANK_PERIOD)


def prefs(folder):
    db = sqlite3.connect("file:%s?mode=ro" % os.path.join(folder, "preferences.db"), uri=True)
    try:
        rows = db.execute("SELECT key, int_value, text_value FROM prefs").fetchall()
    finally:
        db.close()
    return {key: (text if text is not None else number) for key, number, text in rows}


def level_one_stars(folder):
    try:
        with open(os.path.join(folder, "data", "PlayerLocalData.json"), encoding="utf-8") as f:
            return json.load(f)["stagesInfo"][0][1]
    except (OSError, ValueError, KeyError, IndexError):
        return 0


def seed(open_levels=1, **values):
    """Stores these values before the pay-out; today's daily reward counts as claimed unless named,
    so that its window does not cover the main page. With `open_levels` the progress file holds that
    many open levels, all but the newest won with three stars."""
    values = {"isDailyReward": 1, "dailyDateTime": "2026-01-01 00:00:00", **values}

    def apply(folder):
        if open_levels > 1:
            records = [[i, 3 if i + 1 < open_levels else 0, 0, 0, CLOCK] for i in range(open_levels)]
            with open(os.path.join(folder, "data", "PlayerLocalData.json"), "w", encoding="utf-8") as f:
                json.dump({"stagesInfo": records}, f)
            values["totalLevelNum"] = open_levels
        db = sqlite3.connect(os.path.join(folder, "preferences.db"))
        with db:
            for key, value in values.items():
                column = "text_value" if isinstance(value, str) else "int_value"
                db.execute("UPDATE prefs SET %s = ? WHERE key = ?" % column, (value, key))
        db.close()

    return apply


# name: the steps of the pay-out, the step that starts it, what is stored before it is started
# (`seed`), whether the reward counts as used or won (`used`; a chest whose opening began and whose
# prize is noted as pending is still offered), and what it may pay.
ROWS = {
    "daily": dict(
        steps=["clock %d" % CLOCK, "waitfor btnReward", "tap btnReward", "wait 60"],
        marker="tap btnReward",
        used=lambda f, p: p.get("isDailyReward") == 1,
        amounts={(20, 0)},
    ),
    "game-over": dict(
        steps=START[:2] + ["tap btnPlay", "waitfor btnPrompt", "drag 2,0>2,4", "waitfor btnContinue",
                           "tap btnContinue", "wait 300"],
        marker="drag 2,0>2,4",
        seed=seed(),
        used=lambda f, p: level_one_stars(f) > 0,
        amounts={(50, 0)},
    ),
    "level-chest": dict(
        steps=START[:2] + ["tap btnLevelChest", "waitfor btnOpen", "tap btnOpen", "wait 120"],
        marker="tap btnLevelChest",
        seed=seed(boxLevelNum=1),
        used=lambda f, p: p.get("boxLevelNum", 1) > 1 and not p.get("pendingChests", 0) & 1,
        amounts={(100, 0), (150, 0), (200, 0)},
    ),
    "star-chest": dict(
        steps=START[:2] + ["tap btnStarChest", "waitfor btnOpen", "tap btnOpen", "wait 120"],
        marker="tap btnStarChest",
        seed=seed(boxStarNum=20),
        used=lambda f, p: p.get("boxStarNum", 20) < 20 and not p.get("pendingChests", 0) & 2,
        amounts={(100, 0), (150, 0), (200, 0)},
    ),
    # Thursday's task (four solves used) is complete and waits to be claimed.
    "task": dict(
        steps=START[:2] + ["waitfor btnTask", "tap btnTask", "waitfor btnReward", "tap btnReward", "wait 60"],
        marker="tap btnReward",
        seed=seed(open_levels=5, taskValue=4, isTaskReward=0),
        used=lambda f, p: p.get("isTaskReward") == 1,
        amounts={(60, 0)},
    ),
    # Level 6 won makes level 7 the newest, where the rating prompt comes; its gift is what the
    # kill may cut, the level's 50 coins having been paid before (`before`).
    "rating": dict(
        steps=START[:2] + ["tap btnPlay", "waitfor btnPrompt", "drag 0,3>0,0", "drag 2,3>0,3", "drag 2,0>2,4",
                           "waitfor btnContinue", "tap btnContinue", "waitfor btnComment 1200", "tap btnComment",
                           "wait 60"],
        marker="tap btnComment",
        seed=seed(open_levels=6, isComment=0),
        before=(50, 0),
        used=lambda f, p: p.get("isComment") == 1,
        amounts={(50, 0)},
    ),
    "store-free-coins": dict(
        steps=START[:2] + ["tap btnStore", "wait 180", "tap btn", "wait 960", "tap btnClose", "wait 120"],
        marker="tap btn",
        seed=seed(),
        used=lambda f, p: p.get("coinFreeNum", 5) < 5,
        amounts={(50, 0)},
    ),
    # The reward of a finished period's first place, which the server grants and the game pays with
    # its mark that the reward was collected.
    "ranking-reward": dict(
        steps=START[:2] + ["waitfor btnRank", "tap btnRank", "waitfor n44", "tap n44", "wait 60"],
        marker="tap n44",
        server=finished_first_place,
        # The game keeps the server's calendar, so today's daily reward is claimed on the server's day.
        seed=seed(dailyDateTime=time.strftime("%Y-%m-%d 00:00:00")),
        used=lambda f, p: p.get("isRankReward") == 1,
        amounts={(500, 0)},
    ),
    # A spin is a watched house ad (loaded within 3 s, 15 s of count-down), then the wheel turns.
    "roulette": dict(
        steps=START[:2] + ["tap btnRoulette", "waitfor btnStart", "wait 180", "tap btnStart", "wait 960",
                           "tap btnClose", "wait 600"],
        marker="tap btnClose",
        seed=seed(),
        used=lambda f, p: p.get("rouletteNum", 5) < 5,
        amounts={(0, 1), (200, 0), (150, 0), (100, 0), (50, 0), (30, 0)},
    ),
}


class Run:
    """One run of the game under strace, its output read line by line through a terminal."""

    def __init__(self, zentavo, folder, steps, delay_us, server=None):
        self.script = os.path.join(folder, "run.script")
        with open(self.script, "w", encoding="utf-8") as f:
            f.write("\n".join(steps) + "\n")
        master, slave = os.openpty()
        command = [zentavo, "--script", self.script, "--data-dir", os.path.join(folder, "")]
        if server is not None:
            command += ["--server", server.url, "--server-key", SERVER_KEY]
        if delay_us > 0:
            command = ["strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + DELAYED_CALLS,
                       "-e", "inject=%s:delay_enter=%d" % (DELAYED_CALLS, delay_us), "--"] + command
        self.process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=slave, stderr=slave)
        os.close(slave)
        self.master = master
        self.text = b""

    def wait_for_step(self, step, timeout):
        """Reads until the game has printed the line of `step`, the whole step."""
        line = re.compile(rb"step [0-9]+: " + re.escape(step.encode()) + rb"\r?\n")
        end = time.monotonic() + timeout
        while not line.search(self.text):
            if not self.read(end - time.monotonic()):
                return False
        return True

    def read(self, timeout):
        if timeout <= 0:
            return False
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return False
        try:
            chunk = os.read(self.master, 65536)
        except OSError:
            return False
        self.text += chunk
        return bool(chunk)

    def game_pid(self):
        # Under strace the game is strace's child; alone it is the process itself.
        if not self.process.args[0].endswith("strace"):
            return self.process.pid
        try:
            with open("/proc/%d/task/%d/children" % (self.process.pid, self.process.pid)) as f:
                children = f.read().split()
            return int(children[0]) if children else None
        except OSError:
            return None

    def kill(self):
        pid = self.game_pid()
        if pid is not None:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass

    def finish(self, timeout=60):
        end = time.monotonic() + timeout
        while self.process.poll() is None and time.monotonic() < end:
            self.read(0.05)
        while self.read(0.01):
            pass
        if self.process.poll() is None:
            self.kill()
            self.process.wait()
        os.close(self.master)
        return self.process.returncode


def prepare(zentavo, server_binary, row, folder):
    """The first start on a fresh folder, and the row's seed; the row's game server, or None."""
    server = row["server"](server_binary, folder) if "server" in row else None
    try:
        run = Run(zentavo, folder, START, 0, server)
        if run.finish() != 0:
            raise RuntimeError("the first start failed:\n" + run.text.decode(errors="replace"))
        if "seed" in row:
            row["seed"](folder)
    except BaseException:
        if server is not None:
            server.stop()
        raise
    return server


def timed_pay_out(zentavo, row, folder, delay_us, server):
    """Runs the pay-out to its end; the seconds from its first step to the end."""
    run = Run(zentavo, folder, row["steps"], delay_us, server)
    if not run.wait_for_step(row["marker"], 60):
        run.finish(1)
        raise RuntimeError("the pay-out's step never came:\n" + run.text.decode(errors="replace"))
    started = time.monotonic()
    code = run.finish()
    if code != 0:
        raise RuntimeError("the pay-out's run failed:\n" + run.text.decode(errors="replace"))
    return time.monotonic() - started


def wealth(values):
    return (values.get("totalCoinNum", 0), values.get("totalSolveNum", 0))


def verdict(row, folder, before):
    after = prefs(folder)
    gained = tuple(a - b - c for a, b, c in zip(wealth(after), before, row.get("before", (0, 0))))
    used = row["used"](folder, after)
    if used and gained in row["amounts"]:
        return "paid"
    if not used and gained == (0, 0):
        return "offered"
    if used and gained == (0, 0):
        return "lost"
    return "twice"


def trial(zentavo, server_binary, name, window, delay_us, seed_value):
    row = ROWS[name]
    rng = random.Random(seed_value)
    folder = tempfile.mkdtemp(prefix="zentavo-kill-")
    server = None
    try:
        server = prepare(zentavo, server_binary, row, folder)
        before = wealth(prefs(folder))
        run = Run(zentavo, folder, row["steps"], delay_us, server)
        if not run.wait_for_step(row["marker"], 60):
            run.finish(1)
            raise RuntimeError("the pay-out's step never came:\n" + run.text.decode(errors="replace"))
        moment = rng.uniform(0, window)
        deadline = time.monotonic() + moment
        while time.monotonic() < deadline and run.process.poll() is None:
            run.read(min(0.005, max(deadline - time.monotonic(), 0.0001)))
        run.kill()
        run.finish(10)
        # The next start on the same folder finishes whatever the game keeps pending.
        restart = Run(zentavo, folder, START, 0, server)
        if restart.finish() != 0:
            raise RuntimeError("the start after the kill failed:\n" + restart.text.decode(errors="replace"))
        return verdict(row, folder, before), moment
    finally:
        if server is not None:
            server.stop()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--zentavo", required=True)
    parser.add_argument("--server", help="zentavo-server, which the ranking reward needs")
    parser.add_argument("--trials", type=int, default=200, help="trials per pay-out")
    parser.add_argument("--rows", default=",".join(ROWS), help="pay-outs, comma-separated: " + ", ".join(ROWS))
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--delay-us", type=int, default=2000, help="how long each write is held")
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--strict", action="store_true", help="exit 1 when a reward was lost or doubled")
    parser.add_argument("--verbose", action="store_true", help="name the moment of every fault")
    args = parser.parse_args()
    if args.delay_us > 0 and shutil.which("strace") is None:
        print("kill harness: strace is needed to slow the writes (or --delay-us 0)", file=sys.stderr)
        return 2
    seeds = random.Random(args.seed)
    names = [n for n in args.rows.split(",") if n]
    unknown = [n for n in names if n not in ROWS]
    if unknown:
        print("kill harness: no pay-out named " + ", ".join(unknown), file=sys.stderr)
        return 2
    if any("server" in ROWS[n] for n in names) and not args.server:
        print("kill harness: the ranking reward needs --server", file=sys.stderr)
        return 2
    faulty = False
    print("%-12s %7s %7s %8s %7s %6s %9s" % ("pay-out", "trials", "paid", "offered", "twice", "lost", "window"))
    for name in names:
        folder = tempfile.mkdtemp(prefix="zentavo-kill-")
        server = None
        try:
            server = prepare(args.zentavo, args.server, ROWS[name], folder)
            window = timed_pay_out(args.zentavo, ROWS[name], folder, args.delay_us, server)
        except RuntimeError as error:
            print("kill harness: %s: %s" % (name, error), file=sys.stderr)
            return 2
        finally:
            if server is not None:
                server.stop()
            shutil.rmtree(folder, ignore_errors=True)
        counts = {"paid": 0, "offered": 0, "twice": 0, "lost": 0}
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            futures = [pool.submit(trial, args.zentavo, args.server, name, window, args.delay_us, seeds.random())
                       for _ in range(args.trials)]
            for future in futures:
                try:
                    result, moment = future.result()
                except RuntimeError as error:
                    print("kill harness: %s: %s" % (name, error), file=sys.stderr)
                    return 2
                counts[result] += 1
                if args.verbose and result in ("twice", "lost"):
                    print("  %s: %s when killed %.4f s after \"%s\"" % (name, result, moment, ROWS[name]["marker"]))
        faulty = faulty or counts["twice"] > 0 or counts["lost"] > 0
        print("%-12s %7d %7d %8d %7d %6d %8.3fs" % (name, args.trials, counts["paid"], counts["offered"],
                                                    counts["twice"], counts["lost"], window), flush=True)
    return 1 if faulty and args.strict else 0


if __name__ == "__main__":
    sys.exit(main())
